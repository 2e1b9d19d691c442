/*
 * Checks the value types that describe an optimizer action and its run: steps, parameters,
 * toggles, catalogue items and progress. The table part drives isAnalysisOnly, which takes an
 * explicit flag first, then the category, then the steps with their commands. The rest pins the
 * list of mutating words, the fresh id given to each newly built record, and comparison by value.
 * Since ids take part in equality, two steps built from the same arguments differ while a copied
 * action equals its source.
 */
#include "Velmoras/model/CommandCatalogItem.h"
#include "Velmoras/model/ExecutionProgress.h"
#include "Velmoras/model/OptimizerAction.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

using velmoras::ActionCategory;
using velmoras::ActionParameter;
using velmoras::ActionRisk;
using velmoras::CommandStep;
using velmoras::OptimizerAction;

struct AnalysisCase {
    const char* name;
    ActionCategory category;
    QList<CommandStep> steps;
    // A value here settles the answer by itself, and nullopt leaves it to the category and the
    // steps.
    std::optional<bool> analyzeOnly;
    bool expected;
};

// The title is the same everywhere, so the outcome depends on the command text and the last
// argument, which marks a step that needs administrator rights.
CommandStep plain(const QString& command) { return CommandStep(u"step"_s, command, false); }
CommandStep admin(const QString& command) { return CommandStep(u"step"_s, command, true); }

// Failure messages name the case rather than dumping its bytes.
void PrintTo(const AnalysisCase& c, std::ostream* os) { *os << c.name; }

class AnalysisOnlyTest : public testing::TestWithParam<AnalysisCase> {};

TEST_P(AnalysisOnlyTest, DecidesFromFlagCategoryAndCommands) {
    const AnalysisCase& c = GetParam();
    // The nullopt stands for the toggle, which has to be passed explicitly to reach the
    // analyzeOnly argument behind it.
    const OptimizerAction action(u"Title"_s, u"Subtitle"_s, c.category, ActionRisk::safe, c.steps, std::nullopt,
                                 c.analyzeOnly);
    EXPECT_EQ(action.isAnalysisOnly(), c.expected);
}

// The first three rows fix the precedence: an explicit false wins over diagnostics, an explicit
// true wins over an admin step, and diagnostics wins over an admin step running sudo. Otherwise
// one admin step or one mutating word in any step is enough for false. Words are matched as
// substrings regardless of case, so "networksetup" and "settings" both hit "set". "echo confirm"
// stays read-only because "rm" ends the text and the listed word is "rm" plus a blank.
INSTANTIATE_TEST_SUITE_P(
    Table, AnalysisOnlyTest,
    testing::Values(
        AnalysisCase{"explicitFalseInDiagnostics", ActionCategory::diagnostics, {plain(u"uptime"_s)}, false, false},
        AnalysisCase{"explicitTrueWithAdminStep", ActionCategory::maintenance, {admin(u"periodic daily"_s)}, true, true},
        AnalysisCase{"diagnosticsWithAdminSteps", ActionCategory::diagnostics, {admin(u"sudo powermetrics -n 1"_s)},
                     std::nullopt, true},
        AnalysisCase{"noStepsNoFlag", ActionCategory::cleanup, {}, std::nullopt, true},
        AnalysisCase{"readOnlyCommands", ActionCategory::network, {plain(u"scutil --dns"_s),
                                                                   plain(u"defaults read com.apple.dock"_s)},
                     std::nullopt, true},
        // A read-only listing whose program name holds "set" still counts as mutating.
        AnalysisCase{"substringInProgramName", ActionCategory::network,
                     {plain(u"networksetup -listallnetworkservices"_s)}, std::nullopt, false},
        AnalysisCase{"adminStepMutates", ActionCategory::network, {plain(u"ifconfig"_s), admin(u"ls /"_s)},
                     std::nullopt, false},
        AnalysisCase{"resetInAnyCase", ActionCategory::tweaks, {plain(u"tccutil RESET All"_s)}, std::nullopt, false},
        AnalysisCase{"settingsPrintCounts", ActionCategory::tweaks, {plain(u"echo settings"_s)}, std::nullopt, false},
        AnalysisCase{"killallIsKill", ActionCategory::finder, {plain(u"killall Finder"_s)}, std::nullopt, false},
        AnalysisCase{"rmWithBlank", ActionCategory::caches, {plain(u"rm -rf ~/Library/Caches/x"_s)}, std::nullopt,
                     false},
        AnalysisCase{"rmAtEndWithoutBlank", ActionCategory::caches, {plain(u"echo confirm"_s)}, std::nullopt, true},
        AnalysisCase{"laterStepMutates", ActionCategory::storage, {plain(u"df -h"_s), plain(u"tmutil deletelocalsnapshots /"_s)},
                     std::nullopt, false},
        AnalysisCase{"launchctlKickstart", ActionCategory::services, {plain(u"launchctl KICKSTART -k system/x"_s)},
                     std::nullopt, false}),
    [](const testing::TestParamInfo<AnalysisCase>& info) { return std::string(info.param.name); });

// The whole list is compared, order included, so adding or moving a word means changing this test
// too. The blank after "rm" belongs to the word: without it, commands such as "echo confirm" would
// count as mutating.
TEST(OptimizerActionTest, MutatingWordsInOrder) {
    EXPECT_EQ(velmoras::optimizerActionMutatingWords(),
              (QList<QString>{u"sudo"_s, u"rm "_s, u"kill"_s, u"write"_s, u"set"_s, u"enable"_s, u"disable"_s,
                              u"restart"_s, u"reboot"_s, u"purge"_s, u"clean"_s, u"delete"_s, u"flush"_s,
                              u"bootout"_s, u"kickstart"_s, u"repair"_s, u"update"_s, u"install"_s,
                              u"rebuild"_s}));
}

TEST(OptimizerActionTest, EveryBuiltRecordGetsAFreshId) {
    const CommandStep a(u"t"_s, u"ls"_s, false), b(u"t"_s, u"ls"_s, false);
    EXPECT_FALSE(a.id.isNull());
    EXPECT_NE(a.id, b.id);
    // All the given fields match, so only the id can make the two steps unequal.
    EXPECT_NE(a, b);
    const OptimizerAction x(u"T"_s, u"S"_s, ActionCategory::ram, ActionRisk::advanced, {a});
    // Both actions hold the same step a, with the same step id, so the difference asserted next is
    // in the actions' own ids.
    const OptimizerAction y(u"T"_s, u"S"_s, ActionCategory::ram, ActionRisk::advanced, {a});
    EXPECT_NE(x.id, y.id);
    // The trailing constructor arguments were left out, and they must default to no toggle, no
    // explicit flag and no parameters.
    EXPECT_FALSE(x.toggleInfo.has_value());
    EXPECT_FALSE(x.analyzeOnly.has_value());
    EXPECT_TRUE(x.parameters.isEmpty());
    const ActionParameter p(u"k"_s, u"l"_s, ActionParameter::ParameterType::text(), u"v"_s);
    const ActionParameter q(u"k"_s, u"l"_s, ActionParameter::ParameterType::text(), u"v"_s);
    EXPECT_NE(p.id, q.id);
    const velmoras::CommandCatalogItem i(u"ls"_s, u"ls -la"_s, u"d"_s, ActionRisk::safe, ActionCategory::finder);
    const velmoras::CommandCatalogItem j(u"ls"_s, u"ls -la"_s, u"d"_s, ActionRisk::safe, ActionCategory::finder);
    EXPECT_NE(i.id, j.id);
    // A copy keeps its id.
    const OptimizerAction copy = x;
    EXPECT_EQ(copy, x);
}

TEST(OptimizerActionTest, ParameterTypesCarryTheirPayloads) {
    using Type = ActionParameter::ParameterType;
    // Each pair is a label followed by its value, so the second option carries 86400 as its value
    // and "Un jour" as its label.
    const Type picker = Type::picker({{u"Une heure"_s, u"3600"_s}, {u"Un jour"_s, u"86400"_s}});
    ASSERT_TRUE(picker.is<Type::Picker>());
    EXPECT_EQ(picker.as<Type::Picker>()->options.at(1).value, u"86400"_s);
    const Type stepper = Type::intStepper(1, 60, 5, u"min"_s);
    // The typed accessor returns a pointer that is null for another kind, so it is asserted before
    // the two lines below dereference it.
    ASSERT_NE(stepper.as<Type::IntStepper>(), nullptr);
    EXPECT_EQ(stepper.as<Type::IntStepper>()->max, 60);
    EXPECT_EQ(stepper.as<Type::IntStepper>()->unit, u"min"_s);
    // Only the step differs, 5 against 1, so equality must look into the payload and not just at
    // the kind.
    EXPECT_NE(stepper, Type::intStepper(1, 60, 1, u"min"_s));
    EXPECT_EQ(Type::time(), Type::time());
    EXPECT_NE(Type::time(), Type::weekdays());
    // A default-built type is text, not an empty state that callers would have to handle.
    EXPECT_TRUE(Type().is<Type::Text>());
}

TEST(OptimizerActionTest, ToggleAndProgressCompareByValue) {
    const velmoras::ToggleInfo toggle(u"defaults read com.apple.dock autohide"_s,
                                      u"defaults write com.apple.dock autohide -bool false"_s, false);
    const OptimizerAction action(u"Masquer le Dock"_s, u"Auto"_s, ActionCategory::tweaks, ActionRisk::safe,
                                 {CommandStep(u"Activer"_s, u"defaults write com.apple.dock autohide -bool true"_s, false)},
                                 toggle);
    // Reading an empty optional is undefined, so a missing toggle has to end the test here.
    ASSERT_TRUE(action.toggleInfo.has_value());
    EXPECT_EQ(*action.toggleInfo, toggle);
    // There is no flag and the category is not diagnostics, so the step decides: its "defaults
    // write" holds the mutating word "write".
    EXPECT_FALSE(action.isAnalysisOnly());
    // One fixed start time is shared by all three progress values; reading the clock for each
    // could make equal ones differ.
    const QDateTime start = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);
    const velmoras::ExecutionProgress progress(u"Masquer le Dock"_s, 1, 3, u"Activer"_s, start);
    EXPECT_EQ(progress, velmoras::ExecutionProgress(u"Masquer le Dock"_s, 1, 3, u"Activer"_s, start));
    EXPECT_NE(progress, velmoras::ExecutionProgress(u"Masquer le Dock"_s, 2, 3, u"Activer"_s, start));
}

}  // namespace
