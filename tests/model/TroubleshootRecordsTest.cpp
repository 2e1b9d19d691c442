/*
 * Checks how the troubleshooting value types compare, what their constructors fill in and how
 * their payloads can be read back. A table of named lambdas, each returning the result of one
 * operator== call, feeds a single parameterized test, and plain tests after it look at generated
 * ids, defaults and stored payloads. The lambdas run inside the test body, not while the table is
 * registered, and some of them share two random ids fixed at program start. Many unequal pairs
 * differ in one argument only, so a field left out of a comparison shows up as a named failing
 * case.
 */
#include "Velmoras/model/DiagnosticActiveBranch.h"
#include "Velmoras/model/DiagnosticCategory.h"
#include "Velmoras/model/DiagnosticCategoryState.h"
#include "Velmoras/model/DiagnosticRunningApp.h"
#include "Velmoras/model/DiagnosticStepResult.h"
#include "Velmoras/model/FolderPermissionCheck.h"
#include "Velmoras/model/SmartApprovalDecision.h"
#include "Velmoras/model/SmartPendingPrompt.h"
#include "Velmoras/model/SmartPromptResponse.h"
#include "Velmoras/model/SmartShellTimelineStep.h"
#include "Velmoras/model/SmartTroubleshootMode.h"
#include "Velmoras/model/SmartTroubleshootState.h"
#include "Velmoras/model/TroubleshootCommandExecution.h"

#include <QHash>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

using namespace velmoras;
using Outcome = UserPrompt::PromptOutcome;

// Everything but lastActionSucceeded is constant, so two results built from the same argument are
// expected to be equal. The argument has three states, and runningAppAbsentAgainstFalse holds that
// no value at all is not the same as false.
DiagnosticRunningApp app(std::optional<bool> lastActionSucceeded) {
    return DiagnosticRunningApp(7, 4242, u"Safari"_s, u"com.apple.Safari"_s, std::nullopt, u"Actif"_s, u"Active"_s,
                                false, lastActionSucceeded);
}

// The two flags before canTouch are fixed at true, so a pair built with true and false differs in
// the last argument alone.
FolderPermissionCheck check(bool canTouch) {
    return FolderPermissionCheck(u"/home/u/Documents"_s, FolderPermissionCheckState::problem, u"Écriture refusée"_s,
                                 u"Write denied"_s, true, true, canTouch);
}

// Random for each run, so tests may rely on these two being different but never on their text.
// They live at namespace scope, which lets the captureless lambdas in the table use them.
const QUuid someId = QUuid::createUuid();
const QUuid otherId = QUuid::createUuid();

// Wrapping the comparison in a function returning bool lets one table hold pairs of many unrelated
// record types, since only the lambda knows the types it compares.
struct EqualityCase {
    // Becomes the last part of the test name, so it must be unique in the table and hold only
    // letters, digits or underscores; googletest rejects other names.
    const char* name;
    std::function<bool()> equal;
    bool expected;
};

// Failure messages name the case rather than dumping its bytes.
void PrintTo(const EqualityCase& c, std::ostream* os) { *os << c.name; }

// Holds no state; it only ties the parameter type to the suite.
class TroubleshootEqualityTest : public testing::TestWithParam<EqualityCase> {};

// Both sides are plain bools, so a failure prints true or false and not the records. The case name
// is what tells which pair went wrong.
TEST_P(TroubleshootEqualityTest, ComparesEveryField) {
    EXPECT_EQ(GetParam().equal(), GetParam().expected);
}

// The lambda that closes the table turns each case name into a test name, so a single pair can be
// run alone by filter, for example
// Table/TroubleshootEqualityTest.ComparesEveryField/runningAppSame.
INSTANTIATE_TEST_SUITE_P(
    Table, TroubleshootEqualityTest,
    testing::Values(
        EqualityCase{"runningAppAbsentAgainstFalse", [] { return app(std::nullopt) == app(false); }, false},
        EqualityCase{"runningAppSame", [] { return app(true) == app(true); }, true},
        EqualityCase{"runningAppIconDiffers",
                     [] {
                         // Starting from the same helper call as the other side keeps every other
                         // field equal, so the icon alone has to make the records differ.
                         auto withIcon = app(true);
                         withIcon.icon = u"safari"_s;
                         return withIcon == app(true);
                     },
                     false},
        EqualityCase{"problemKeysDiffer", [] { return Outcome::problemKey(u"a"_s) == Outcome::problemKey(u"b"_s); },
                     false},
        EqualityCase{"problemKeysSame", [] { return Outcome::problemKey(u"a"_s) == Outcome::problemKey(u"a"_s); }, true},
        EqualityCase{"continueFlowEqual", [] { return Outcome::continueFlow() == Outcome(); }, true},
        EqualityCase{"problemIsNotProblemKey", [] { return Outcome::problem() == Outcome::problemKey(u""_s); }, false},
        EqualityCase{"stepResultCasesDiffer",
                     [] { return DiagnosticStepResult::ok(u"x"_s) == DiagnosticStepResult::problem(u"x"_s); }, false},
        EqualityCase{"stepResultDetailsDiffer",
                     [] { return DiagnosticStepResult::error(u"x"_s) == DiagnosticStepResult::error(u"y"_s); }, false},
        EqualityCase{"stepResultPendingDefault", [] { return DiagnosticStepResult() == DiagnosticStepResult::pending(); },
                     true},
        EqualityCase{"categoryStateRepairOutcomeDiffers",
                     [] {
                         // Both sides carry the same id and differ in the flag, so comparing the
                         // case and the id would not be enough.
                         return DiagnosticCategoryState::repairComplete(someId, true) ==
                                DiagnosticCategoryState::repairComplete(someId, false);
                     },
                     false},
        EqualityCase{"categoryStateRepairsDiffer",
                     [] {
                         // The mirror of the pair above: same case, different id.
                         return DiagnosticCategoryState::repairing(someId) == DiagnosticCategoryState::repairing(otherId);
                     },
                     false},
        EqualityCase{"categoryStateIdleDefault", [] { return DiagnosticCategoryState() == DiagnosticCategoryState::idle(); },
                     true},
        EqualityCase{"smartStateTotalsDiffer",
                     [] { return SmartTroubleshootState::running(1, 4) == SmartTroubleshootState::running(1, 5); }, false},
        EqualityCase{"smartStateWaitsDiffer",
                     [] {
                         // The same id sits in both states, so the comparison has to look at which
                         // kind of wait it is and not just at the payload.
                         return SmartTroubleshootState::waitingForUser(someId) ==
                                SmartTroubleshootState::waitingForPrompt(someId);
                     },
                     false},
        EqualityCase{"smartStateCompletedSame",
                     [] { return SmartTroubleshootState::completed(true) == SmartTroubleshootState::completed(true); }, true},
        EqualityCase{"folderCheckTouchDiffers", [] { return check(true) == check(false); }, false},
        EqualityCase{"folderCheckSame", [] { return check(true) == check(true); }, true},
        EqualityCase{"timelineStepsBuiltApartDiffer",
                     [] {
                         // The arguments are identical and the result must still be false: each
                         // construction yields a step of its own, and equal text does not make two
                         // steps equal.
                         return SmartShellTimelineStep(u"a"_s, u"a"_s, SmartShellStepStatus::success) ==
                                SmartShellTimelineStep(u"a"_s, u"a"_s, SmartShellStepStatus::success);
                     },
                     false},
        EqualityCase{"timelineStepStatusDiffers",
                     [] {
                         // The second step is a copy, not a new construction. Steps built apart
                         // already differ, so without the copy this case would pass even if status
                         // were ignored.
                         const SmartShellTimelineStep step(u"a"_s, u"a"_s, SmartShellStepStatus::running);
                         SmartShellTimelineStep done = step;
                         done.status = SmartShellStepStatus::failure;
                         return step == done;
                     },
                     false},
        EqualityCase{"promptResponsesDiffer",
                     [] {
                         // An optional flag again: a value of true must differ from no value, with
                         // the outcome the same on both sides.
                         return SmartPromptResponse(Outcome::resolved(), true) ==
                                SmartPromptResponse(Outcome::resolved(), std::nullopt);
                     },
                     false}),
    [](const testing::TestParamInfo<EqualityCase>& info) { return std::string(info.param.name); });

// Equality of these records depends on ids generated at construction, so the test builds the same
// content twice and also copies it, to show which of the two keeps the id.
TEST(TroubleshootRecordsTest, CatalogueRecordsGetFreshIdsAndDefaults) {
    // Both steps get exactly the same arguments, so the difference in id can't come from their
    // content.
    const DiagnosticStep a(u"Volume"_s, u"Volume"_s, u"echo VOLUME=50"_s, false, u"audio.not_muted"_s);
    const DiagnosticStep b(u"Volume"_s, u"Volume"_s, u"echo VOLUME=50"_s, false, u"audio.not_muted"_s);
    EXPECT_FALSE(a.id.isNull());
    EXPECT_NE(a.id, b.id);
    EXPECT_FALSE(a.autoFix.has_value());
    EXPECT_FALSE(a.userPrompt.has_value());

    // Stops after the problems list, leaving the later members to their defaults, which the next
    // three checks pin down.
    const DiagnosticRepair repair(u"Relancer coreaudiod"_s, u"Restart coreaudiod"_s, u"d"_s, u"d"_s,
                                  ActionRisk::advanced,
                                  {CommandStep(u"Relance"_s, u"killall coreaudiod"_s, true)}, {u"audio.daemon"_s});
    EXPECT_EQ(repair.folderTemplateKey, u"TARGET_FOLDER_PATH"_s);
    EXPECT_FALSE(repair.requiresFolderSelection);
    EXPECT_FALSE(repair.warningFR.has_value());
    // A copy is the same repair; a repair built again is another one.
    EXPECT_EQ(DiagnosticRepair(repair), repair);
    // Every argument is read from the first repair, so the two agree in content and only the
    // generated id can tell them apart.
    EXPECT_NE(DiagnosticRepair(repair.titleFR, repair.titleEN, repair.descriptionFR, repair.descriptionEN, repair.risk,
                               repair.steps, repair.addressesProblems)
                  .id,
              repair.id);

    const DiagnosticCategory category(u"audio"_s, u"speaker.wave.2.fill"_s, AccentColor::system(SystemColor::pink),
                                      u"Audio"_s, u"Audio"_s, u"Son"_s, u"Sound"_s, {a, b}, {repair}, {},
                                      {{u"audio.muted"_s, {u"audio.daemon"_s}}});
    // Copying the category must carry over the ids of its nested steps and repairs. If a copy made
    // new ones, the two categories would no longer be equal.
    const DiagnosticCategory copy = category;
    EXPECT_EQ(copy, category);
    // Position 1 still holds b, which shows that the steps keep the order they were passed in.
    EXPECT_EQ(copy.diagnoseSteps.at(1).id, b.id);
    EXPECT_EQ(copy.fallbackProblemKeys.value(u"audio.muted"_s), QStringList{u"audio.daemon"_s});
}

// detail() hands back the text given to a case that has one and an empty string for a case such as
// running, so callers need not check the case first.
TEST(TroubleshootRecordsTest, StepResultDetail) {
    EXPECT_EQ(DiagnosticStepResult::problem(u"Volume à 0"_s).detail(), u"Volume à 0"_s);
    EXPECT_TRUE(DiagnosticStepResult::running().detail().isEmpty());
    EXPECT_TRUE(DiagnosticStepResult::problem(u""_s).is<DiagnosticStepResult::Problem>());
}

// Follows outcomes from the constructor into the prompt: those passed for the whole prompt and
// those attached to each choice.
TEST(TroubleshootRecordsTest, PromptChoicesKeepTheirOutcomes) {
    const UserPrompt prompt(u"Quelle sortie ?"_s, u"Which output?"_s, UserPrompt::UserPromptType::multipleChoice,
                            Outcome::continueFlow(), Outcome::cancelled(),
                            {UserPrompt::PromptChoice(u"hp"_s, u"Casque"_s, u"Headphones"_s,
                                                      Outcome::problemKey(u"audio.output.headphones"_s)),
                             UserPrompt::PromptChoice(u"none"_s, u"Aucune"_s, u"None"_s, Outcome::resolved())});
    // Stops the test on a wrong count, because at(0) below must be in range.
    ASSERT_EQ(prompt.choices.size(), 2);
    // as() gives a pointer to the payload if the outcome holds that case and null otherwise, hence
    // the fatal check before key is dereferenced.
    const auto* key = prompt.choices.at(0).outcome.as<Outcome::ProblemKey>();
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->key, u"audio.output.headphones"_s);
    // The fifth constructor argument is the one that lands in noOutcome; swapping it with the
    // fourth would give continueFlow here.
    EXPECT_TRUE(prompt.noOutcome.is<Outcome::Cancelled>());
}

TEST(TroubleshootRecordsTest, SessionRecordsCompareByValue) {
    const TroubleshootCommandExecution run(u"Route"_s, u"Route"_s, u"route -n get default"_s, true, u"OK"_s, u"gateway"_s);
    EXPECT_FALSE(run.id.isNull());
    // Same command, same output, yet a new id: running a command twice gives two distinct records.
    EXPECT_NE(run.id, TroubleshootCommandExecution(u"Route"_s, u"Route"_s, u"route -n get default"_s, true, u"OK"_s,
                                                   u"gateway"_s)
                          .id);
    // One prompt object serves both sides of the next two comparisons, so their result hangs on
    // the id passed with it.
    const UserPrompt prompt(u"Q ?"_s, u"Q?"_s, UserPrompt::UserPromptType::yesNo, Outcome::problem(), Outcome::resolved());
    EXPECT_EQ(SmartPendingPrompt(someId, prompt), SmartPendingPrompt(someId, prompt));
    EXPECT_NE(SmartPendingPrompt(someId, prompt), SmartPendingPrompt(otherId, prompt));
    // Key and English text agree; the French text alone makes the branches unequal.
    EXPECT_NE(DiagnosticActiveBranch(u"wifi.off"_s, u"Wi-Fi coupé"_s, u"Wi-Fi off"_s),
              DiagnosticActiveBranch(u"wifi.off"_s, u"Wi-Fi éteint"_s, u"Wi-Fi off"_s));
    // Using the mode as a hash key needs both equality and a hash for it, so this line fails to
    // compile if either is lacking.
    QHash<SmartTroubleshootMode, int> modes{{SmartTroubleshootMode::forceResolve, 1}};
    EXPECT_EQ(modes.value(SmartTroubleshootMode::forceResolve), 1);
    EXPECT_NE(SmartApprovalDecision::approved, SmartApprovalDecision::declined);
}

}  // namespace
