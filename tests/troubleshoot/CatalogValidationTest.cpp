/*
 * Checks the rule that a problem the catalogue can report must also have a way out: a safe or
 * advanced repair, or an automatic fix. A small category built by hand shows which keys are
 * collected and what counts as cover, and the tests bend a copy of it to provoke a warning. The
 * macOS catalogue is then held to the same validation, along with a few rules on its steps and
 * repairs.
 */
#include "Velmoras/troubleshoot/engine/DiagnosticCatalog.h"
#include "Velmoras/troubleshoot/engine/StepOutputEvaluator.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using Outcome = UserPrompt::PromptOutcome;

namespace {

// Just the key and the risk matter to validation; the texts and the command are fillers.
DiagnosticRepair repairFor(const QString& key, ActionRisk risk) {
    return DiagnosticRepair(u"R"_s, u"R"_s, {}, {}, risk, {CommandStep(u"s"_s, u"true"_s, false)}, {key});
}

// A small category whose keys are each covered in one way.
DiagnosticCategory sampleCategory() {
    // No repair lists this step's own key, yet the category must give no warning, so
    // "x.issue_type_user" is one of the exempt keys. Its first choice raises "x.chosen", which has
    // a safe repair.
    DiagnosticStep asked(u"q"_s, u"q"_s, u"echo 'USER_X'"_s, false, u"x.issue_type_user"_s, std::nullopt,
                         UserPrompt(u"?"_s, u"?"_s, UserPrompt::UserPromptType::multipleChoice, Outcome::continueFlow(),
                                    Outcome::continueFlow(),
                                    {UserPrompt::PromptChoice(u"a"_s, u"a"_s, u"a"_s, Outcome::problemKey(u"x.chosen"_s)),
                                     UserPrompt::PromptChoice(u"b"_s, u"b"_s, u"b"_s, Outcome::problem())}));
    // Covered by its automatic fix alone; no repair lists "x.fixed".
    DiagnosticStep fixed(u"f"_s, u"f"_s, u"true"_s, false, u"x.fixed"_s, AutoFix(u"true"_s, false, u"d"_s, u"d"_s));
    // Brings in two keys: its own, covered by an advanced repair, and "x.only_in_no", which no
    // step has as its key and which is found solely in the prompt's second outcome.
    DiagnosticStep noPrompt(u"n"_s, u"n"_s, u"true"_s, false, u"x.no_answer"_s, std::nullopt,
                            UserPrompt(u"?"_s, u"?"_s, UserPrompt::UserPromptType::yesNo, Outcome::resolved(),
                                       Outcome::problemKey(u"x.only_in_no"_s)));
    // The order of the steps and repairs counts, since a test below changes the third of each by
    // index. The proactive repair has a key found nowhere else, so it would show up if such
    // repairs were collected.
    DiagnosticCategory category(u"xcat"_s, u"i"_s, AccentColor(), u"X"_s, u"X"_s, {}, {}, {asked, fixed, noPrompt},
                                {repairFor(u"x.chosen"_s, ActionRisk::safe), repairFor(u"x.no_answer"_s, ActionRisk::advanced),
                                 repairFor(u"x.only_in_no"_s, ActionRisk::safe)},
                                {repairFor(u"x.proactive_only"_s, ActionRisk::aggressive)},
                                {{u"x.chosen"_s, {u"x.fixed"_s}}});
    return category;
}

TEST(ReferencedProblemKeysTest, StepsPromptsRepairsAndFallbacksButNotProactiveRepairs) {
    EXPECT_EQ(troubleshoot::referencedProblemKeys(sampleCategory()),
              (QSet<QString>{u"x.issue_type_user"_s, u"x.chosen"_s, u"x.fixed"_s, u"x.no_answer"_s, u"x.only_in_no"_s}));
}

TEST(ValidateCatalogTest, CoveredCategoryGivesNoWarning) {
    EXPECT_TRUE(troubleshoot::validate({sampleCategory()}).isEmpty());
}

TEST(ValidateCatalogTest, AggressiveRepairAloneDoesNotCoverAKey) {
    DiagnosticCategory category = sampleCategory();
    // The third repair is the one for "x.only_in_no". Once it is aggressive, the key has nothing
    // milder left and is reported.
    category.repairs[2].risk = ActionRisk::aggressive;
    EXPECT_EQ(troubleshoot::validate({category}),
              QStringList{u"[xcat] Problem key 'x.only_in_no' has no safe/advanced repair or auto-fix."_s});
    // The aggressive repair stays as it is. The key now belongs to the third step, whose automatic
    // fix is enough to clear the warning.
    category.diagnoseSteps[2].evaluatorKey = u"x.only_in_no"_s;
    category.diagnoseSteps[2].autoFix = AutoFix(u"true"_s, false, u"d"_s, u"d"_s);
    category.repairs.append(repairFor(u"x.no_answer"_s, ActionRisk::safe));
    EXPECT_TRUE(troubleshoot::validate({category}).isEmpty());
}

// None of the three keys has a repair. "c.lonely" is there to prove that the other two are skipped
// by rule and that validation did look at this category.
TEST(ValidateCatalogTest, ExemptKeysAndSuffixesAreSkipped) {
    DiagnosticCategory category(u"c"_s, u"i"_s, AccentColor(), u"C"_s, u"C"_s, {}, {},
                                {DiagnosticStep(u"a"_s, u"a"_s, u"true"_s, false, u"audio.sound_test"_s),
                                 DiagnosticStep(u"b"_s, u"b"_s, u"true"_s, false, u"usb.device_present_user"_s),
                                 DiagnosticStep(u"c"_s, u"c"_s, u"true"_s, false, u"c.lonely"_s)},
                                {});
    EXPECT_EQ(troubleshoot::validate({category}),
              QStringList{u"[c] Problem key 'c.lonely' has no safe/advanced repair or auto-fix."_s});
}

TEST(DiagnosticCatalogTest, BuiltOnceWithStableIdsAndValid) {
    const QList<DiagnosticCategory>& first = diagnosticCatalog(CommandTable::macOS);
    const QList<DiagnosticCategory>& second = diagnosticCatalog(CommandTable::macOS);
    // Compares addresses, not contents: both calls must return the same object. A catalogue built
    // anew on each call could give its entries new ids, and results stored by id would no longer
    // be found.
    EXPECT_EQ(&first, &second);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_TRUE(validateDiagnosticCatalog().isEmpty()) << validateDiagnosticCatalog().join(u'\n').toStdString();
    for (const DiagnosticCategory& category : first) {
        EXPECT_TRUE(category.proactiveRepairs.isEmpty()) << category.id.toStdString();
        for (const DiagnosticStep& step : category.diagnoseSteps) {
            // Looking for a problem must not ask for administrator rights; those are left to
            // repairs.
            EXPECT_FALSE(step.requiresAdmin) << step.titleEN.toStdString();
        }
        for (const DiagnosticRepair& repair : category.repairs) {
            EXPECT_EQ(repair.folderTemplateKey, u"TARGET_FOLDER_PATH"_s);
        }
    }
}

TEST(DiagnosticCatalogTest, ApplicationsCategoryHasOneStepOneRepairAndNoFallback) {
    const auto& catalog = diagnosticCatalog(CommandTable::macOS);
    const auto it = std::find_if(catalog.cbegin(), catalog.cend(),
                                 [](const DiagnosticCategory& c) { return c.id == u"applications"_s; });
    // Stops the test when the category is missing, since the lines below read through the
    // iterator.
    ASSERT_NE(it, catalog.cend());
    EXPECT_EQ(it->diagnoseSteps.size(), 1);
    EXPECT_EQ(it->repairs.size(), 1);
    EXPECT_TRUE(it->fallbackProblemKeys.isEmpty());
    // The category's single step needs a rule for its key, or its output could not be judged.
    EXPECT_TRUE(troubleshoot::hasEvaluationRule(it->diagnoseSteps.first().evaluatorKey));
}

}  // namespace
