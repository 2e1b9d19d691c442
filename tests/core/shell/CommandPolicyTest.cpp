/*
 * Checks which verdict CommandPolicy gives a command line, in what language it words a refusal,
 * and which system it starts from. The two tables build a fresh policy for each case, while the
 * last test changes the shared instance and must put it back. The language comes from the
 * process-wide settings store, so the tests on wording write it there before they ask for text.
 * Together the cases fix an order: an empty line is reported first, then an unfilled placeholder,
 * then the wrong system.
 */
#include "Velmoras/core/shell/CommandPolicy.h"
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>

using namespace Qt::StringLiterals;
using velmoras::CommandPolicy;
using velmoras::CommandVerdict;
using Kind = velmoras::CommandVerdict::Kind;
using System = velmoras::CommandPolicy::System;

namespace {

// Has no braces and is not blank, so the verdict on it depends on the system alone: execute on
// macOS, unavailable elsewhere.
const QString quickDiagnostic = u"sw_vers; sysctl -n machdep.cpu.brand_string; pmset -g batt"_s;

// The name becomes the suffix of the test's name, so it must be unique in the table and use
// letters, digits or underscores.
struct VerdictCase {
    const char* name;
    QString line;
    System system;
    Kind expected;
};

class CommandPolicyVerdictTest : public testing::TestWithParam<VerdictCase> {};

TEST_P(CommandPolicyVerdictTest, KindFollowsTheLineAndTheSystem) {
    const VerdictCase& c = GetParam();
    CommandPolicy policy;
    policy.setSystem(c.system);
    const CommandVerdict verdict = policy.verdictForCatalogCommand(c.line);
    EXPECT_EQ(verdict.kind, c.expected);
    EXPECT_EQ(verdict.mayExecute(), c.expected == Kind::execute);
    // Every refusal says why; a line that may run carries no text.
    EXPECT_EQ(verdict.reason.isEmpty(), c.expected == Kind::execute) << verdict.reason.toStdString();
    // The static check sees the line without a system, so it has to agree with the verdict on both
    // systems; it is false for an empty line too.
    EXPECT_EQ(CommandPolicy::hasUnfilledPlaceholder(c.line), c.expected == Kind::unfilledPlaceholder);
}

// Double braces count as a placeholder when they hold a name, with blanks allowed around it, as in
// {{ app name }}. Shell and tool syntax must still run, so {{.Names}}, {{print $1}}, {{}} and an
// unclosed {{name are let through. In echo {{}} {{target}} the search has to go on past the empty
// pair. The line killall {{process}} on the other system gets the placeholder verdict, which shows
// that this check comes before the one on the system.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandPolicyVerdictTest,
    testing::Values(
        VerdictCase{"macOSLineOnOtherSystem", quickDiagnostic, System::other, Kind::unavailableOnThisSystem},
        VerdictCase{"macOSLineOnForcedMacOS", quickDiagnostic, System::macOS, Kind::execute},
        VerdictCase{"rootLineOnOtherSystem", u"sudo launchctl stop com.apple.cupsd; sudo rm -rf /var/spool/cups/*"_s,
                    System::other, Kind::unavailableOnThisSystem},
        VerdictCase{"placeholderOnMacOS", u"defaults write com.apple.dock {{key}} -bool true"_s, System::macOS,
                    Kind::unfilledPlaceholder},
        VerdictCase{"placeholderWinsOverSystem", u"killall {{process}}"_s, System::other, Kind::unfilledPlaceholder},
        VerdictCase{"placeholderWithSpaces", u"open -a {{ app name }}"_s, System::macOS, Kind::unfilledPlaceholder},
        VerdictCase{"placeholderWithTabAndDottedName", u"echo {{\tbundle.id-v2 }}"_s, System::macOS,
                    Kind::unfilledPlaceholder},
        VerdictCase{"placeholderInsideExtraBraces", u"echo {{{name}}}"_s, System::macOS, Kind::unfilledPlaceholder},
        VerdictCase{"secondPairIsThePlaceholder", u"echo {{}} {{target}}"_s, System::macOS, Kind::unfilledPlaceholder},
        VerdictCase{"frenchPlaceholderName", u"rm -f {{fichier_à_effacer}}"_s, System::macOS, Kind::unfilledPlaceholder},
        VerdictCase{"awkBracesAreNoPlaceholder", u"ps aux | awk '{print $1}'"_s, System::macOS, Kind::execute},
        VerdictCase{"awkDoubleBracesAreNoPlaceholder", u"awk '{{print $1}}' list"_s, System::macOS, Kind::execute},
        VerdictCase{"awkOnOtherSystem", u"ps aux | awk '{print $1}'"_s, System::other, Kind::unavailableOnThisSystem},
        VerdictCase{"parameterExpansion", u"echo ${HOME}/Library"_s, System::macOS, Kind::execute},
        VerdictCase{"toolTemplateWithDot", u"docker ps --format '{{.Names}}'"_s, System::macOS, Kind::execute},
        VerdictCase{"emptyBraces", u"echo {{}}"_s, System::macOS, Kind::execute},
        VerdictCase{"blankBraces", u"echo {{   }}"_s, System::macOS, Kind::execute},
        VerdictCase{"unclosedPlaceholder", u"echo {{name"_s, System::macOS, Kind::execute},
        VerdictCase{"singleClosingBrace", u"echo {{name}"_s, System::macOS, Kind::execute},
        VerdictCase{"nameBrokenByPunctuation", u"echo {{a;b}}"_s, System::macOS, Kind::execute},
        VerdictCase{"nameAcrossLines", u"echo {{a\nb}}"_s, System::macOS, Kind::execute},
        VerdictCase{"emptyOnMacOS", QString(), System::macOS, Kind::empty},
        VerdictCase{"emptyOnOtherSystem", u""_s, System::other, Kind::empty},
        VerdictCase{"whitespaceOnly", u"  \t\n  "_s, System::macOS, Kind::empty}),
    [](const testing::TestParamInfo<VerdictCase>& info) { return std::string(info.param.name); });

struct TextCase {
    const char* name;
    const char* language;
    QString line;
    System system;
    QString expected;
};

class CommandPolicyTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(CommandPolicyTextTest, ReasonFollowsTheLanguage) {
    const TextCase& c = GetParam();
    // Must come before the verdict, which words its reason in the language stored at that time.
    velmoras::SettingsStore::standard().setString(velmoras::appLanguageDefaultsKey, QString::fromLatin1(c.language));
    CommandPolicy policy;
    policy.setSystem(c.system);
    EXPECT_EQ(policy.verdictForCatalogCommand(c.line).reason, c.expected);
}

// placeholderEnglish and emptyFrench run on the other system and still expect the more specific
// text, so the wording keeps the same order of checks as the kind.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandPolicyTextTest,
    testing::Values(
        TextCase{"unavailableFrench", "french", quickDiagnostic, System::other, u"Indisponible sur ce système"_s},
        TextCase{"unavailableEnglish", "english", quickDiagnostic, System::other, u"Unavailable on this system"_s},
        TextCase{"placeholderFrench", "french", u"open {{path}}"_s, System::macOS,
                 u"Paramètre non renseigné dans la commande"_s},
        TextCase{"placeholderEnglish", "english", u"open {{path}}"_s, System::other, u"Unfilled parameter in the command"_s},
        TextCase{"emptyFrench", "french", u" "_s, System::other, u"Commande vide"_s},
        TextCase{"emptyEnglish", "english", u" "_s, System::macOS, u"Empty command"_s}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// Both calls are made in one process with the setting changed between them, so a text kept from
// the first call would fail the second check.
TEST(CommandPolicyText, UnavailableTextIsReadAfreshInEachLanguage) {
    auto& settings = velmoras::SettingsStore::standard();
    settings.setString(velmoras::appLanguageDefaultsKey, u"french"_s);
    EXPECT_EQ(CommandPolicy::unavailableText(), u"Indisponible sur ce système"_s);
    settings.setString(velmoras::appLanguageDefaultsKey, u"english"_s);
    EXPECT_EQ(CommandPolicy::unavailableText(), u"Unavailable on this system"_s);
}

TEST(CommandPolicySystem, StartsAtTheBuildsSystemAndTheTestResetRestoresIt) {
#ifdef Q_OS_MACOS
    EXPECT_EQ(CommandPolicy::currentSystem(), System::macOS);
#else
    EXPECT_EQ(CommandPolicy::currentSystem(), System::other);
#endif
    EXPECT_EQ(CommandPolicy().system(), CommandPolicy::currentSystem());
    EXPECT_EQ(CommandPolicy::shared().system(), CommandPolicy::currentSystem());
    EXPECT_EQ(&CommandPolicy::shared(), &CommandPolicy::shared());

    // Picks the system the build does not have, so the change is visible on either platform and
    // can't pass by matching the default.
    const System forced = CommandPolicy::currentSystem() == System::macOS ? System::other : System::macOS;
    CommandPolicy::shared().setSystem(forced);
    EXPECT_EQ(CommandPolicy::shared().system(), forced);
    EXPECT_EQ(CommandPolicy::shared().verdictForCatalogCommand(quickDiagnostic).mayExecute(), forced == System::macOS);
    // Undoes the change to the process-wide instance; without it, later tests in the same process
    // could see the forced system.
    velmoras::test::resetGlobalState();
    EXPECT_EQ(CommandPolicy::shared().system(), CommandPolicy::currentSystem());
}

}  // namespace
