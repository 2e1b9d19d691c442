// Commands of the catalogue whose first form did the wrong thing, in their corrected form, and
// the checks written out from their description.
#include "Velmoras/actions/engine/catalog/ActionCatalog.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace velmoras {
namespace {

TEST(CatalogCommandFixesTest, ForcedTrashRemovalUsesTheInvokingUsersId) {
    const CommandStep step = buildCleanupActions()[1].steps[1];
    ASSERT_TRUE(step.requiresAdmin);
    EXPECT_TRUE(step.command.startsWith(uR"(uid="${SUDO_UID:-$(id -u)}"; removed=0;)"_s));
    EXPECT_TRUE(step.command.contains(uR"(for d in /Volumes/*/.Trashes/"$uid"; do)"_s));
    EXPECT_TRUE(step.command.endsWith(u"then exit 15; fi"_s));
}

TEST(CatalogCommandFixesTest, CacheEmptyingSkipsLinksAndRemovesFoldersByName) {
    for (const CommandStep& step : {buildCachesActions()[1].steps[1], buildMacOS26Actions()[13].steps[1]}) {
        EXPECT_TRUE(step.command.startsWith(uR"(for D in ~/Library/Caches/*/; do [ -L "${D%/}" ] && continue; N=$(basename "$D");)"_s))
            << step.command.toStdString();
        EXPECT_TRUE(step.command.contains(uR"(esac; rm -rf "${D%/}" 2>/dev/null; done;)"_s));
        EXPECT_FALSE(step.command.contains(uR"(rm -rf "$D")"_s));
        EXPECT_TRUE(step.command.contains(u"com.ervik.velmora*) continue ;; esac"_s));
    }
}

TEST(CatalogCommandFixesTest, HiddenApplicationNamesReachAppleScriptAsArguments) {
    const QString quit =
        uR"(osascript -e 'on run argv' -e 'try' -e 'tell application (item 1 of argv) to quit' -e 'end try' -e 'end run' "$app")"_s;
    for (const CommandStep& step : {buildCachesActions()[4].steps[1], buildRamActions()[5].steps[2]}) {
        EXPECT_TRUE(step.requiresAdmin);
        EXPECT_TRUE(step.command.contains(quit)) << step.command.toStdString();
    }
    // No command anywhere pastes a shell variable into AppleScript text.
    for (const OptimizerAction& action : buildActionCatalog())
        for (const CommandStep& step : action.steps)
            EXPECT_FALSE(step.command.contains(uR"(tell application \"$)"_s)) << action.title.toStdString();
}

TEST(CatalogCommandFixesTest, NoFileNameTravelsThroughXargsToRm) {
    for (const OptimizerAction& action : buildActionCatalog()) {
        for (const CommandStep& step : action.steps) {
            EXPECT_FALSE(step.command.contains(u"xargs rm"_s)) << action.title.toStdString();
            EXPECT_FALSE(step.command.contains(u"xargs -I{} rm"_s)) << action.title.toStdString();
        }
    }
    const QString temporary = buildMacOS26Actions()[12].steps[4].command;
    EXPECT_TRUE(temporary.contains(
        uR"(find /private/tmp -maxdepth 1 -type f \( -name '*.pkg' -o -name '*.dmg' \) -mtime +7 -delete 2>/dev/null; echo 'Fichiers temporaires nettoyés')"_s));

    const CommandStep icons = buildTweaksActions()[29].steps[1];
    EXPECT_TRUE(icons.requiresAdmin);
    EXPECT_EQ(icons.command,
              uR"(n=0; find /private/var/folders/ -name com.apple.iconservices -prune -print0 2>/dev/null | while IFS= read -r -d '' p && [ "$n" -lt 10 ]; do rm -rf -- "$p" 2>/dev/null; n=$((n+1)); done; echo 'Cache iconservices vidé')"_s);
}

TEST(CatalogCommandFixesTest, DescribedChecksAreWrittenOut) {
    const QList<OptimizerAction> tweaks = buildTweaksActions();
    ASSERT_TRUE(tweaks[26].toggleInfo && tweaks[28].toggleInfo);
    // The boot chime: an unset variable reads as off, like every unwritten preference.
    EXPECT_EQ(tweaks[26].toggleInfo->checkCommand,
              uR"(v=$(nvram StartupMute 2>/dev/null | awk '{print $2}'); [ "$v" = "%00" ] && echo 1 || echo 0)"_s);
    EXPECT_EQ(tweaks[26].steps[0].command, u"nvram StartupMute=%00"_s);
    EXPECT_EQ(tweaks[26].toggleInfo->disableCommand, u"nvram StartupMute=%01"_s);
    EXPECT_TRUE(tweaks[26].toggleInfo->requiresAdmin);
    EXPECT_EQ(tweaks[28].toggleInfo->checkCommand, u"pgrep -x NotificationCenter >/dev/null && echo 0 || echo 1"_s);
}

TEST(CatalogCommandFixesTest, KeptAsWritten) {
    // Time Machine reads as on when its key is missing.
    const QList<OptimizerAction> timeMachine = buildTimeMachineActions();
    ASSERT_TRUE(timeMachine[4].toggleInfo);
    EXPECT_EQ(timeMachine[4].toggleInfo->checkCommand,
              u"defaults read /Library/Preferences/com.apple.TimeMachine AutoBackup 2>/dev/null || echo 1"_s);
    // The crash reporter's root daemon goes through the sensitive fragment.
    EXPECT_EQ(buildDeveloperActions()[5].steps[2].command,
              u"sudo launchctl unload -w /System/Library/LaunchDaemons/com.apple.ReportCrash.Root.plist 2>/dev/null && echo 'ReportCrash Root désactivé' || echo 'Déjà désactivé ou non trouvé'"_s);
    // Gatekeeper's off command.
    const QList<OptimizerAction> tweaks = buildTweaksActions();
    EXPECT_EQ(tweaks[7].toggleInfo->disableCommand, u"spctl --master-disable && echo 'Gatekeeper désactivé'"_s);
    EXPECT_TRUE(tweaks[7].toggleInfo->requiresAdmin);
    EXPECT_TRUE(tweaks[8].toggleInfo->requiresAdmin);
}

}  // namespace
}  // namespace velmoras
