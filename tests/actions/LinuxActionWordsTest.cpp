// The cards of the actions that run on this desktop say this desktop's words: their titles,
// descriptions and step titles name no macOS thing (the Finder, the Mac, Time Machine, launch
// agents…). An action without a Linux side keeps its text, marked as having no meaning here.
#include "LinuxWordsSupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

TEST(LinuxActionWordsTest, ActionsThatRunHereNameNoMacOSThing) {
    for (const QString& setting : {u"french"_s, u"english"_s}) {
        int runnable = 0;
        QStringList found;
        for (const OptimizerAction& action : test::linuxActions(setting)) {
            ++runnable;
            QStringList texts{action.title, action.subtitle};
            for (const CommandStep& step : action.steps) texts.append(step.title);
            // Homebrew also runs here where it is installed: its own steps, and texts that say so,
            // keep its name.
            QStringList homebrew{u"Homebrew : nettoyage"_s, u"Homebrew: cleanup"_s, u"Homebrew : diagnostic"_s,
                                 u"Homebrew: diagnosis"_s};
            for (const QString& text : texts)
                if (text.contains(u"Homebrew"_s) && (text.contains(u"s'il est installé"_s) || text.contains(u"when installed"_s) ||
                                                     text.contains(u"when it is installed"_s)))
                    homebrew.append(text);
            for (const QString& finding : test::macOSWords(texts, homebrew)) found.append(action.title + u": "_s + finding);
        }
        EXPECT_GT(runnable, 100);
        EXPECT_TRUE(found.isEmpty()) << setting.toStdString() << "\n" << found.join(u'\n').toStdString();
    }
}

}  // namespace
