// The cards that run on this desktop say what their Linux lines do, in this desktop's words: a
// walk over every card with a Linux side, in both languages.
#include "Velmoras/actions/engine/catalog/ActionCatalog.h"
#include "Velmoras/actions/engine/catalog/HostFacts.h"
#include "Velmoras/actions/engine/catalog/linux/LinuxSides.h"
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace velmoras {
namespace {

struct LanguageCase {
    const char* name;
    QString setting;
};

void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }

HostFacts hostWithEverything() {
    HostFacts host;
    host.desktop = u"ubuntu:GNOME"_s;
    host.systemd = host.networkManager = host.soundServer = host.battery = host.wifi = true;
    host.rootFileSystemType = u"btrfs"_s;
    host.hasProgram = [](const QString&) { return true; };
    host.hasSchema = [](const QString&) { return true; };
    return host;
}

bool runsHere(const OptimizerAction& action) {
    return !action.availability.macOSOnly && !action.steps.isEmpty() && action.steps.first().table == CommandTable::linuxDesktop;
}

class LinuxCardWordsTest : public ::testing::TestWithParam<LanguageCase> {
protected:
    void SetUp() override { SettingsStore::standard().setValue(appLanguageDefaultsKey, GetParam().setting); }
    void TearDown() override { SettingsStore::standard().setValue(appLanguageDefaultsKey, u"english"_s); }
};

// The macOS things that have a counterpart here (the file indexer, the file manager, the Trash,
// the keyring, the sound server, systemd, a backup, this computer, the antivirus, the package
// archive…) are named by that counterpart on every card that runs here; nor does a card promise
// the permission popups this desktop does not have.
TEST_P(LinuxCardWordsTest, NoCardThatRunsHereNamesAMacOSThing) {
    static const QRegularExpression notion(
        uR"(\b(Library|APFS|Spotlight|QuickLook|Quick Look|Keychain|Trousseau d'accès|CoreAudio|LaunchD|launchd|LaunchAgents?|LaunchDaemons?|MacBook|Mac|Macs|Finder|Dock|Time Machine|Recycle Bin|Bibliothèque|XProtect|pmset|Xcode|App Store|Safari|LaunchServices|Retina|Bonjour|popup)\b)"_s,
        QRegularExpression::UseUnicodePropertiesOption);
    const QList<OptimizerAction> actions = buildLinuxActionCatalog(hostWithEverything());
    int walked = 0;
    for (qsizetype i = 0; i < actions.size(); ++i) {
        const OptimizerAction& action = actions.at(i);
        if (!runsHere(action)) continue;
        ++walked;
        for (const QString& text : {action.title, action.subtitle}) {
            const QRegularExpressionMatch found = notion.match(text);
            EXPECT_FALSE(found.hasMatch()) << "card " << i + 1 << " says \"" << found.captured(1).toStdString()
                                           << "\": " << text.toStdString();
        }
    }
    EXPECT_GT(walked, 100);
}

INSTANTIATE_TEST_SUITE_P(Languages, LinuxCardWordsTest,
                         ::testing::Values(LanguageCase{"English", u"english"_s}, LanguageCase{"French", u"french"_s}),
                         [](const ::testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmoras
