// The cards that run on this desktop say what their Linux lines do, in this desktop's words: a
// walk over every card with a Linux side, in both languages.
#include "LinuxWordsSupport.h"

#include "Velmoras/actions/engine/catalog/linux/LinuxSides.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace velmoras {
namespace {

struct LanguageCase {
    const char* name;
    QString setting;
};

void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }

// A card of an action with a Linux side: a card kept for macOS alone says it has no meaning here.
bool runsHere(const OptimizerAction& action) { return !action.availability.macOSOnly && test::runsHere(action); }

class LinuxCardWordsTest : public ::testing::TestWithParam<LanguageCase> {
protected:
    void SetUp() override { SettingsStore::standard().setValue(appLanguageDefaultsKey, GetParam().setting); }
    void TearDown() override { SettingsStore::standard().setValue(appLanguageDefaultsKey, u"english"_s); }
};

// The macOS things that have a counterpart here (the file indexer, the file manager, the Trash,
// the keyring, the sound server, systemd, a backup, this computer, the antivirus, the package
// archive…) are named by that counterpart on every card that runs here; nor does a card promise
// the permission popups this desktop does not have. A notion that is also a plain word is looked
// for in the forms that name the macOS thing: as a path (~/Library, Library/), with its capital
// inside a sentence (" Library", " Dock") or as a title's subject ("Dock:"); the desktop's dock
// and the shared-library cache (ldconfig) say the plain words.
TEST_P(LinuxCardWordsTest, NoCardThatRunsHereNamesAMacOSThing) {
    static const QStringList notions{
        u"~/Library"_s,      u"Library/"_s,     u" Library"_s,      u"~/Bibliothèque"_s, u" Bibliothèque"_s, u" Dock"_s,
        u"Dock:"_s,          u"APFS"_s,         u"Spotlight"_s,     u"QuickLook"_s,     u"Quick Look"_s,  u"Keychain"_s,
        u"Trousseau d'accès"_s, u"CoreAudio"_s, u"LaunchD"_s,       u"launchd"_s,       u"LaunchAgent"_s, u"LaunchAgents"_s,
        u"LaunchDaemon"_s,   u"LaunchDaemons"_s, u"MacBook"_s,      u"Mac"_s,           u"Macs"_s,        u"Finder"_s,
        u"Time Machine"_s,   u"Recycle Bin"_s,  u"XProtect"_s,      u"pmset"_s,         u"Xcode"_s,       u"App Store"_s,
        u"Safari"_s,         u"LaunchServices"_s, u"Retina"_s,      u"Bonjour"_s,       u"popup"_s,
    };
    const QList<OptimizerAction> actions = buildLinuxActionCatalog(test::hostWithEverything(u"ubuntu:GNOME"_s));
    int walked = 0;
    for (qsizetype i = 0; i < actions.size(); ++i) {
        const OptimizerAction& action = actions.at(i);
        if (!runsHere(action)) continue;
        ++walked;
        for (const QString& found : test::wordsFound({action.title, action.subtitle}, notions))
            ADD_FAILURE() << "card " << i + 1 << " says " << found.toStdString();
    }
    EXPECT_GT(walked, 100);
}

INSTANTIATE_TEST_SUITE_P(Languages, LinuxCardWordsTest,
                         ::testing::Values(LanguageCase{"English", u"english"_s}, LanguageCase{"French", u"french"_s}),
                         [](const ::testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmoras
