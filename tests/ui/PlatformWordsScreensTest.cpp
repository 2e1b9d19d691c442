// The screens' words for macOS things: as written on macOS, this desktop's counterpart here
// (sidebar help, action categories, the file manager button).
#include "Velmoras/actions/ActionScreenRules.h"
#include "Velmoras/core/shell/CommandPolicy.h"
#include "Velmoras/ui/AppTab.h"
#include "Velmoras/kit/PlatformWordsView.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// The command policy is one shared object, so switching its system here would be seen by later
// tests in the same program unless it is put back.
class PlatformWordsScreensTest : public ::testing::Test {
protected:
    // Runs after a failed assertion too, so the real system returns on every way out of a test.
    void TearDown() override { CommandPolicy::shared().setSystem(CommandPolicy::currentSystem()); }
    static void on(CommandPolicy::System system) { CommandPolicy::shared().setSystem(system); }
};

TEST_F(PlatformWordsScreensTest, MacOSTextsOnMacOSCounterpartsHere) {
    using S = CommandPolicy::System;
    // One row for each system. The columns mix English and French, so both languages are touched
    // without doubling the table.
    const struct {
        S system;
        QString systemHelpEn;
        QString diagnosticsHelpFr;
        QString finderCategoryEn;
        QString timeMachineCategoryFr;
        QString fileManagerButtonEn;
    } cases[] = {
        {S::macOS, u"CPU, RAM, GPU, temperature, fans and Mac details"_s,
         u"Dépannage audio, réseau, Bluetooth, disques, Finder et plus"_s, u"Finder & UI"_s, u"Time Machine"_s, u"Finder"_s},
        {S::other, u"CPU, RAM, GPU, temperature, fans and computer details"_s,
         u"Dépannage audio, réseau, Bluetooth, disques, gestionnaire de fichiers et plus"_s, u"Files & UI"_s, u"Sauvegardes"_s,
         u"File manager"_s},
    };
    for (const auto& c : cases) {
        // The switch must come before the lookups. Since both rows run in one test, a text kept
        // from the first system would fail in the second row.
        on(c.system);
        EXPECT_EQ(appTabSubtitle(AppTab::system, u"en"_s), c.systemHelpEn);
        EXPECT_EQ(appTabSubtitle(AppTab::diagnostics, u"fr"_s), c.diagnosticsHelpFr);
        EXPECT_EQ(actionscreen::categoryTitle(ActionCategory::finder, u"en"_s), c.finderCategoryEn);
        EXPECT_EQ(actionscreen::categoryTitle(ActionCategory::timeMachine, u"fr"_s), c.timeMachineCategoryFr);
        // Safari has no counterpart: its category keeps its name everywhere.
        EXPECT_EQ(actionscreen::categoryTitle(ActionCategory::safari, u"en"_s), u"Safari"_s);
        EXPECT_EQ(PlatformWordsView::fileManager(false), c.fileManagerButtonEn);
        // Must be true for the first row and false for the second, in step with the words checked
        // above.
        EXPECT_EQ(PlatformWordsView::macOS(), c.system == S::macOS);
    }
}

}  // namespace
