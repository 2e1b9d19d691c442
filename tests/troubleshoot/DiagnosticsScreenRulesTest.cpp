/*
 * Checks the rules behind the diagnostics screen as plain functions: states, events, repairs and
 * sizes go in, and indexes, texts, symbols, tones or decisions come out. No QML, engine or clock
 * is involved. Most tests are tables of cases whose name or input is followed by the expected
 * result. Texts are checked as French and English pairs, where pick(true) gives the French. The
 * small builders at the top make steps, questions and a three-step category for the tests to vary.
 */
#include "Velmoras/troubleshoot/screen/DiagnosticsScreenRules.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;

namespace velmoras::diagnostics {
namespace {

// The command, the flag and the key are fixed fillers: the rules tested here look at titles, ids
// and prompts.
DiagnosticStep step(const QString& fr, const QString& en, std::optional<UserPrompt> prompt = std::nullopt) {
    return DiagnosticStep(fr, en, u"true"_s, false, u"key"_s, std::nullopt, std::move(prompt));
}

// The choices default to none, even for a multiple-choice question; PromptsAndNotes relies on that
// to test the fallback to yes and no.
UserPrompt question(const QString& fr, const QString& en, UserPrompt::UserPromptType type,
                    QList<UserPrompt::PromptChoice> choices = {}) {
    return UserPrompt(fr, en, type, UserPrompt::PromptOutcome::continueFlow(), UserPrompt::PromptOutcome::problem(),
                      std::move(choices));
}

// Callers that need a step's id read it from the value returned here; they do not call this again
// and expect the same ids.
DiagnosticCategory threeSteps() {
    DiagnosticCategory category;
    category.id = u"audio"_s;
    category.diagnoseSteps = {step(u"Un"_s, u"One"_s), step(u"Deux"_s, u"Two"_s), step(u"Trois"_s, u"Three"_s)};
    return category;
}

// The index comes from the state, is clamped to the steps of the category, and never falls below
// the furthest step that has started. An id that matches no step contributes 0.
TEST(DiagnosticsScreenRulesTest, StepIndexFollowsTheStateClampedToTheCategory) {
    const DiagnosticCategory category = threeSteps();
    const QUuid second = category.diagnoseSteps.at(1).id;
    // Steps 0 and 1 have started, so the furthest index is 1. The closing stepOK is there to show
    // that an event of another kind does not hide the start before it.
    const QList<TroubleshootEvent> startedSecond{TroubleshootEvent::stepStarted(category.diagnoseSteps.at(0).id, {}, {}),
                                                 TroubleshootEvent::stepStarted(second, {}, {}),
                                                 TroubleshootEvent::stepOK(second, u"ok"_s)};
    struct Case {
        const char* name;
        SmartTroubleshootState state;
        QList<TroubleshootEvent> events;
        int expected;
    };
    // The total held in a running state is ignored: running(1, 99) stays at 1 with three steps,
    // running(7, 3) is cut to 2 and running(-4, 3) raised to 0. In the cases that go back, step 0
    // asks or starts again after step 1 has started, and the index stays at 1.
    const QList<Case> cases{
        {"running in range", SmartTroubleshootState::running(1, 99), {}, 1},
        {"running past the end shows the last step", SmartTroubleshootState::running(7, 3), {}, 2},
        {"running below zero", SmartTroubleshootState::running(-4, 3), {}, 0},
        {"approval before any stepStarted", SmartTroubleshootState::waitingForUser(QUuid::createUuid()), {}, 0},
        {"approval after the most recent stepStarted", SmartTroubleshootState::waitingForUser(QUuid::createUuid()),
         startedSecond, 1},
        {"approval after a stepStarted of an unknown step", SmartTroubleshootState::waitingForUser(QUuid::createUuid()),
         {TroubleshootEvent::stepStarted(QUuid::createUuid(), {}, {})}, 0},
        {"question of a known step", SmartTroubleshootState::waitingForPrompt(second), {}, 1},
        {"question of an unknown step", SmartTroubleshootState::waitingForPrompt(QUuid::createUuid()), {}, 0},
        // A branch that goes back to an earlier step (its precheck, a question after a repair)
        // never takes the counter back.
        {"question of an earlier step after a later one started",
         SmartTroubleshootState::waitingForPrompt(category.diagnoseSteps.at(0).id), startedSecond, 1},
        {"approval after an earlier step started again", SmartTroubleshootState::waitingForUser(QUuid::createUuid()),
         startedSecond + QList<TroubleshootEvent>{TroubleshootEvent::stepStarted(category.diagnoseSteps.at(0).id, {}, {})}, 1},
        {"running an earlier index after a later step started", SmartTroubleshootState::running(0, 3), startedSecond, 1},
        {"completed", SmartTroubleshootState::completed(false), {}, 2},
        {"idle", SmartTroubleshootState::idle(), {}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(diagnosticStepIndex(c.state, category, c.events), c.expected) << c.name;
}

// Counting one step where there are none keeps the progress from being divided by zero and gives
// the clamped index a range of 0 to 0.
TEST(DiagnosticsScreenRulesTest, ACategoryWithoutStepsCountsOneStepWithAFullBarAndNoTitle) {
    DiagnosticCategory empty;
    EXPECT_EQ(totalSteps(empty), 1);
    const auto running = SmartTroubleshootState::running(5, 0);
    const int index = diagnosticStepIndex(running, empty, {});
    EXPECT_EQ(index, 0);
    // Progress counts the current step as reached: (0 + 1) / 1 is a full bar here, and (0 + 1) / 3
    // is a third for the first of three steps.
    EXPECT_DOUBLE_EQ(diagnosticProgress(running, index, totalSteps(empty)), 1.0);
    EXPECT_EQ(diagnosticStepTitle(std::nullopt, empty, index), TextPair{});
    // A pending question brings its own text, so it has a title even where no step could supply
    // one.
    const SmartPendingPrompt pending(QUuid::createUuid(), question(u"Q ?"_s, u"Q?"_s, UserPrompt::UserPromptType::info));
    EXPECT_EQ(diagnosticStepTitle(pending, empty, index).pick(false), u"Q?"_s);

    const DiagnosticCategory three = threeSteps();
    EXPECT_DOUBLE_EQ(diagnosticProgress(SmartTroubleshootState::running(0, 3), 0, 3), 1.0 / 3.0);
    // A completed run fills the bar whatever index is passed in.
    EXPECT_DOUBLE_EQ(diagnosticProgress(SmartTroubleshootState::completed(true), 0, 3), 1.0);
    EXPECT_EQ(diagnosticStepTitle(std::nullopt, three, 9).pick(true), u"Trois"_s) << "never past the last step";
}

TEST(DiagnosticsScreenRulesTest, LastDetailsSearchFromTheEnd) {
    const QUuid s = QUuid::createUuid();
    // Problems and errors count alike as a problem detail, so searching from the end finds "later
    // error" before "first problem", passing over the OK event in between.
    const QList<TroubleshootEvent> events{TroubleshootEvent::stepProblem(s, u"first problem"_s),
                                          TroubleshootEvent::stepOK(s, u"first ok"_s),
                                          TroubleshootEvent::stepError(s, u"later error"_s),
                                          TroubleshootEvent::stepOK(s, u"later ok"_s)};
    EXPECT_EQ(lastStepProblemDetail(events), u"later error"_s);
    EXPECT_EQ(lastStepOKDetail(events), u"later ok"_s);
    EXPECT_EQ(lastStepProblemDetail({}), std::nullopt);
    // No detail of the wanted kind gives nullopt, not an empty string, so a caller can tell it
    // from a detail that is empty.
    EXPECT_EQ(lastStepOKDetail({TroubleshootEvent::stepProblem(s, u"x"_s)}), std::nullopt);
}

TEST(DiagnosticsScreenRulesTest, TheFirstRunningRepairOfTheListIsInProgressNeverAProactiveOne) {
    DiagnosticCategory category = threeSteps();
    // The results are keyed by repair id, so these default-built repairs are told apart by their
    // ids, not by their titles.
    DiagnosticRepair first, second, proactive;
    first.titleEN = u"First"_s;
    second.titleEN = u"Second"_s;
    category.repairs = {first, second};
    category.proactiveRepairs = {proactive};
    DiagnosticRepairResultMap results;
    // A proactive repair is running and still nothing is reported, because the search goes through
    // the category's repairs list.
    results.insert(proactive.id, ActionRunState::running(0, {}));
    EXPECT_FALSE(repairInProgress(category, results).has_value());
    // Second is entered before first on purpose: the order of the category's list decides, not the
    // order of the results.
    results.insert(second.id, ActionRunState::running(0, {}));
    results.insert(first.id, ActionRunState::running(0, {}));
    ASSERT_TRUE(repairInProgress(category, results).has_value());
    EXPECT_EQ(repairInProgress(category, results)->titleEN, u"First"_s);
    // With the first one finished, the search moves on to the next repair that is still running.
    results.insert(first.id, ActionRunState::success(1));
    EXPECT_EQ(repairInProgress(category, results)->titleEN, u"Second"_s);
    EXPECT_EQ(fixInProgressText(second).pick(false), u"Fix in progress: Second…"_s);
}

TEST(DiagnosticsScreenRulesTest, ShellStepLineShowsTheLastRunningStepOrWhileWaitingTheLastOne) {
    const QList<SmartShellTimelineStep> finished{{u"A"_s, u"A"_s, SmartShellStepStatus::success},
                                                 {u"B"_s, u"B"_s, SmartShellStepStatus::failure}};
    QList<SmartShellTimelineStep> withRunning = finished;
    // Put at the front, ahead of two finished steps, so that taking the last entry would give B
    // and fail.
    withRunning.insert(0, {u"R"_s, u"R"_s, SmartShellStepStatus::running});
    EXPECT_EQ(currentShellStepLine(withRunning, SmartTroubleshootState::running(0, 1))->title.fr, u"R"_s);
    // While a run is going on, finished steps alone give no line: there is nothing in progress to
    // name.
    EXPECT_FALSE(currentShellStepLine(finished, SmartTroubleshootState::running(0, 1)).has_value());
    // While the run waits for the user, the last entry is shown with the status it ended on. The
    // null id does no harm, since the line does not depend on which step asks.
    const auto waiting = currentShellStepLine(finished, SmartTroubleshootState::waitingForPrompt(QUuid()));
    ASSERT_TRUE(waiting.has_value());
    EXPECT_EQ(waiting->title.fr, u"B"_s);
    EXPECT_EQ(waiting->status, SmartShellStepStatus::failure);
    EXPECT_FALSE(currentShellStepLine({}, SmartTroubleshootState::waitingForUser(QUuid())).has_value());
}

TEST(DiagnosticsScreenRulesTest, StartLabelsAndIdleTexts) {
    struct Case {
        bool isDisk;
        bool completed;
        const char* fr;
        const char* en;
        const char* symbol;
    };
    // The disk category keeps its drive symbol for a first and a repeated run, and only the
    // wording changes. The others change both, from the stethoscope to the round arrow.
    const Case cases[] = {
        {true, false, "Analyser ce disque", "Analyze this disk", "internaldrive.fill"},
        {true, true, "Ré-analyser ce disque", "Re-analyze this disk", "internaldrive.fill"},
        {false, false, "Dépanner", "Troubleshoot", "stethoscope"},
        {false, true, "Re-dépanner", "Re-troubleshoot", "arrow.clockwise"},
    };
    for (const Case& c : cases) {
        const LabeledSymbol label = diagnosisStartLabel(c.isDisk, c.completed);
        EXPECT_EQ(label.text, (TextPair{QString::fromUtf8(c.fr), QString::fromUtf8(c.en)}));
        EXPECT_EQ(label.symbol, QString::fromUtf8(c.symbol));
    }
    // The general hint quotes the label of the start button, so the two wordings have to be
    // changed together.
    EXPECT_EQ(idleHint(false).pick(false), u"Click \"Troubleshoot\" to start automatic analysis"_s);
    EXPECT_EQ(idleHint(true).pick(true), u"Choisissez un disque ci-dessus puis lancez l'analyse ciblée."_s);
}

TEST(DiagnosticsScreenRulesTest, CardMarksBordersAndTaps) {
    EXPECT_EQ(cardStatusMark(SmartTroubleshootState::idle()).kind, CardMarkKind::none);
    EXPECT_EQ(cardStatusMark(SmartTroubleshootState::running(0, 2)).kind, CardMarkKind::spinner);
    EXPECT_EQ(cardStatusMark(SmartTroubleshootState::waitingForUser(QUuid())).symbol, u"hand.raised.fill"_s);
    EXPECT_EQ(cardStatusMark(SmartTroubleshootState::waitingForPrompt(QUuid())).symbol, u"questionmark.circle.fill"_s);
    EXPECT_EQ(cardStatusMark(SmartTroubleshootState::completed(true)).size, 15);
    EXPECT_EQ(cardStatusMark(SmartTroubleshootState::completed(false)).symbol, u"exclamationmark.triangle.fill"_s);

    // A running card keeps the border of an idle one; its spinner is what sets it apart. The two
    // completed outcomes each get a colour of their own.
    EXPECT_EQ(cardBorderColor(SmartTroubleshootState::idle()), cardBorderColor(SmartTroubleshootState::running(0, 1)));
    EXPECT_NE(cardBorderColor(SmartTroubleshootState::completed(true)), cardBorderColor(SmartTroubleshootState::idle()));
    EXPECT_NE(cardBorderColor(SmartTroubleshootState::completed(true)),
              cardBorderColor(SmartTroubleshootState::completed(false)));
    // Qt writes such colours as #AARRGGBB. 6 % of 255 is 15.3, cut to 15, which is 0F in front of
    // the white FFFFFF.
    EXPECT_TRUE(cardBorderColor(SmartTroubleshootState::idle()).startsWith(u"#0FFFFFFF"_s)) << "white at 6 %";

    EXPECT_EQ(cardTapEffect(u"disk"_s, SmartTroubleshootState::idle()), CardTapEffect::refreshDiskTargets);
    // The disk category refreshes its volumes even after a completed run, where another category
    // would just open.
    EXPECT_EQ(cardTapEffect(u"disk"_s, SmartTroubleshootState::completed(true)), CardTapEffect::refreshDiskTargets);
    EXPECT_EQ(cardTapEffect(u"audio"_s, SmartTroubleshootState::idle()), CardTapEffect::startDiagnosis);
    EXPECT_EQ(cardTapEffect(u"applications"_s, SmartTroubleshootState::idle()), CardTapEffect::startDiagnosis);
    // The four states other than idle: a tap must neither start a second run over a current one
    // nor discard a finished result.
    for (const auto& busy : {SmartTroubleshootState::running(0, 1), SmartTroubleshootState::waitingForUser(QUuid()),
                             SmartTroubleshootState::waitingForPrompt(QUuid()), SmartTroubleshootState::completed(false)})
        EXPECT_EQ(cardTapEffect(u"audio"_s, busy), CardTapEffect::openOnly);
}

// The widths fit columns of 300 with gaps of 14: two need 2 × 300 + 14 = 614, three need 3 × 300 +
// 2 × 14 = 928, and 613 is one short of two.
TEST(DiagnosticsScreenRulesTest, GridColumnsFitThreeHundredPointsEachAndNeverFewerThanOne) {
    EXPECT_EQ(diagnosticGridColumns(0), 1);
    EXPECT_EQ(diagnosticGridColumns(299), 1);
    EXPECT_EQ(diagnosticGridColumns(614), 2);
    EXPECT_EQ(diagnosticGridColumns(613), 1);
    EXPECT_EQ(diagnosticGridColumns(928), 3);
    // NaN compares false with every number and has no valid conversion to int, so it needs an
    // answer of its own: one column.
    EXPECT_EQ(diagnosticGridColumns(std::numeric_limits<double>::quiet_NaN()), 1);
}

// The used share picks the gauge colour, with both limits exclusive: above 0.70 is yellow and
// above 0.85 is orange. The percentage is cut, not rounded, so a nearly full disk does not read as
// 100%.
TEST(DiagnosticsScreenRulesTest, DiskUsageRingTruncatesAndColoursOnTheUnclampedRatio) {
    struct Case {
        const char* name;
        qint64 total;
        qint64 free;
        GaugeTone gauge;
        int percent;
        qint64 used;
    };
    // Used bytes are total minus free, held between 0 and the total: 1000 - 2000 gives 0, and 1000
    // + 500 gives 1000, not 1500. A total of 0 must not be divided by. In the last case the
    // largest total minus the smallest free value does not fit in 64 bits, so a plain subtraction
    // would overflow.
    const Case cases[] = {
        {"empty volume figures", 0, 0, GaugeTone::category, 0, 0},
        {"exactly 70 % keeps the category colour", 1000, 300, GaugeTone::category, 70, 700},
        {"80 % is yellow", 1000, 200, GaugeTone::yellow, 80, 800},
        {"exactly 85 % is yellow", 1000, 150, GaugeTone::yellow, 85, 850},
        {"90 % is orange", 1000, 100, GaugeTone::orange, 90, 900},
        {"99.9 % shows 99", 1000, 1, GaugeTone::orange, 99, 999},
        {"free above total: nothing used", 1000, 2000, GaugeTone::category, 0, 0},
        {"negative free: above 0.85, ring full", 1000, -500, GaugeTone::orange, 100, 1000},
        {"64-bit bounds", std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min(), GaugeTone::orange, 100,
         std::numeric_limits<qint64>::max()},
    };
    for (const Case& c : cases) {
        DiagnosticDiskTarget target;
        target.totalBytes = c.total;
        target.freeBytes = c.free;
        const DiskUsage usage = diskUsage(target);
        EXPECT_EQ(usage.gauge, c.gauge) << c.name;
        EXPECT_EQ(usage.percent, c.percent) << c.name;
        EXPECT_EQ(usage.usedBytes, c.used) << c.name;
        // The fraction draws the ring, so it stays between 0 and 1 even for figures that put the
        // ratio outside.
        EXPECT_GE(usage.fraction, 0.0) << c.name;
        EXPECT_LE(usage.fraction, 1.0) << c.name;
    }
}

TEST(DiagnosticsScreenRulesTest, OutcomeCountsRestartAdviceAndForceOffer) {
    const QUuid r = QUuid::createUuid();
    // One applied network reset and two summaries that disagree, 2 and then 5, to show which one
    // is counted.
    const QList<TroubleshootEvent> network{TroubleshootEvent::repairApplied(r, u"Réinitialiser la configuration réseau"_s,
                                                                            u"Reset network configuration"_s),
                                           TroubleshootEvent::summaryProblemsRemain(2),
                                           TroubleshootEvent::summaryProblemsRemain(5)};
    EXPECT_TRUE(networkResetApplied(network));
    EXPECT_FALSE(bluetoothResetApplied(network));
    EXPECT_EQ(remainingCount(network), 2) << "the first summary counts";
    // The French title is a mere "x", so the English title alone is enough to recognise the reset.
    EXPECT_TRUE(bluetoothResetApplied({TroubleshootEvent::repairApplied(r, u"x"_s, u"Reset Bluetooth module"_s)}));
    EXPECT_FALSE(bluetoothResetApplied({TroubleshootEvent::repairSuggested(r, u"Réinitialiser le module Bluetooth"_s,
                                                                           u"Reset Bluetooth module"_s,
                                                                           ActionRisk::safe)}))
        << "only applied repairs count";

    // No events at all: the count falls back to 0 and is still put into the title.
    const OutcomeSummary unresolved = outcomeSummary(false, {});
    EXPECT_EQ(unresolved.title.pick(true), u"0 problème(s) non résolu(s)"_s);
    EXPECT_FALSE(unresolved.showsStatusLine);
    // Two kinds of success are kept apart: nothing found gets the plain check mark, while a run in
    // which a fix was applied gets the seal and says that the problems were corrected.
    const OutcomeSummary clean = outcomeSummary(true, {TroubleshootEvent::summaryNoProblem()});
    EXPECT_EQ(clean.symbol, u"checkmark.circle.fill"_s);
    EXPECT_EQ(clean.title.pick(false), u"No problems detected"_s);
    const OutcomeSummary fixed =
        outcomeSummary(true, {TroubleshootEvent::autoFixApplied(QUuid::createUuid(), u"f"_s, u"f"_s)});
    EXPECT_EQ(fixed.symbol, u"checkmark.seal.fill"_s);
    EXPECT_EQ(fixed.title.pick(true), u"Tous les problèmes ont été corrigés"_s);
    EXPECT_TRUE(hasNoProblemSummary({TroubleshootEvent::summaryNoProblem()}));
    // All clear is not the same as no problem: the first does not count as the second.
    EXPECT_FALSE(hasNoProblemSummary({TroubleshootEvent::summaryAllClear()}));
}

// Covers the symbol, tone, weight and both texts of a row in the details list. Most of the texts
// come from the event itself, and some get a prefix such as "Suggestion: ".
TEST(DiagnosticsScreenRulesTest, EventRowsFollowTheirTable) {
    const QUuid s = QUuid::createUuid();
    struct Case {
        const char* name;
        TroubleshootEvent event;
        QString symbol;
        QString tone;
        QString fr;
        QString en;
        TextWeight weight;
    };
    // The tones are computed from the system colours by the same helper as the rules, so a change
    // of shade does not break the table.
    const QString green = tone::of(SystemColor::green), orange = tone::of(SystemColor::orange),
                  red = tone::of(SystemColor::red), blue = tone::of(SystemColor::blue);
    // A detail is recorded as a single text and repeated in both languages, as with "Muted". The
    // exception is the not-checked sentence, which is recognised in either language and given in
    // both, with its reason in brackets: "program missing: nmcli, ip" becomes "programme absent :
    // nmcli, ip". It must match in full, so "Not checked on this system yet" is left as it is.
    const QList<Case> cases{
        {"stepStarted", TroubleshootEvent::stepStarted(s, u"Début"_s, u"Start"_s), u"circle.dotted"_s, tone::tertiary,
         u"Début"_s, u"Start"_s, TextWeight::regular},
        {"stepProblem shown as stored", TroubleshootEvent::stepProblem(s, u"Muted"_s), u"exclamationmark.triangle.fill"_s,
         orange, u"Muted"_s, u"Muted"_s, TextWeight::medium},
        {"stepError", TroubleshootEvent::stepError(s, u""_s), u"xmark.circle.fill"_s, red, u""_s, u""_s,
         TextWeight::medium},
        {"branch", TroubleshootEvent::branchActivated(u"k"_s, u"Wi-Fi"_s, u"Wi-Fi"_s),
         u"point.bottomleft.forward.to.point.topright.scurvepath.fill"_s, tone::of(SystemColor::indigo),
         u"Branche active: Wi-Fi"_s, u"Active branch: Wi-Fi"_s, TextWeight::semibold},
        {"recheck", TroubleshootEvent::recheck(s, u"Son"_s, u"Sound"_s), u"arrow.clockwise.circle"_s, blue,
         u"Re-vérification : Son"_s, u"Re-checking: Sound"_s, TextWeight::regular},
        {"recheck failed", TroubleshootEvent::recheckResult(s, false, u"d"_s), u"exclamationmark.triangle.fill"_s, orange,
         u"d"_s, u"d"_s, TextWeight::regular},
        {"aggressive suggestion",
         TroubleshootEvent::repairSuggested(s, u"Purger"_s, u"Purge"_s, ActionRisk::aggressive), riskSymbolName(ActionRisk::aggressive),
         red, u"Suggestion : Purger"_s, u"Suggestion: Purge"_s, TextWeight::regular},
        {"repair applied", TroubleshootEvent::repairApplied(s, u"R"_s, u"R"_s), u"hammer.fill"_s,
         tone::of(SystemColor::purple), u"R"_s, u"R"_s, TextWeight::semibold},
        {"repair failed", TroubleshootEvent::repairResult(s, false, u"no"_s), u"xmark.circle.fill"_s, red, u"no"_s,
         u"no"_s, TextWeight::regular},
        // Our own not-checked words, recorded in either language, follow the window's.
        {"not checked, recorded in French", TroubleshootEvent::stepNotChecked(s, u"Non vérifié sur ce système"_s),
         u"minus.circle.fill"_s, tone::secondary, u"Non vérifié sur ce système"_s, u"Not checked on this system"_s,
         TextWeight::regular},
        {"not checked, a program missing",
         TroubleshootEvent::stepNotChecked(s, u"Not checked on this system (program missing: nmcli, ip)"_s),
         u"minus.circle.fill"_s, tone::secondary, u"Non vérifié sur ce système (programme absent : nmcli, ip)"_s,
         u"Not checked on this system (program missing: nmcli, ip)"_s, TextWeight::regular},
        {"repair that could not run",
         TroubleshootEvent::repairResult(s, false, u"Non vérifié sur ce système (nécessite NetworkManager)"_s),
         u"xmark.circle.fill"_s, red, u"Non vérifié sur ce système (nécessite NetworkManager)"_s,
         u"Not checked on this system (requires NetworkManager)"_s, TextWeight::regular},
        {"fix that could not run",
         TroubleshootEvent::autoFixResult(s, false, u"Not checked on this system (requires NetworkManager)"_s),
         u"xmark.circle.fill"_s, red, u"Non vérifié sur ce système (nécessite NetworkManager)"_s,
         u"Not checked on this system (requires NetworkManager)"_s, TextWeight::regular},
        {"a detail that only starts like ours stays",
         TroubleshootEvent::stepProblem(s, u"Not checked on this system yet"_s), u"exclamationmark.triangle.fill"_s,
         orange, u"Not checked on this system yet"_s, u"Not checked on this system yet"_s, TextWeight::medium},
        {"answer no", TroubleshootEvent::userPromptAnswer(s, false), u"exclamationmark.triangle.fill"_s, orange,
         u"Problème confirmé par l'utilisateur"_s, u"Issue confirmed by user"_s, TextWeight::regular},
        {"answer yes", TroubleshootEvent::userPromptAnswer(s, true), u"checkmark.circle.fill"_s, green,
         u"Confirmé par l'utilisateur"_s, u"Confirmed by user"_s, TextWeight::regular},
        {"choice", TroubleshootEvent::userPromptChoice(s, u"Micro"_s, u"Mic"_s), u"list.bullet.circle.fill"_s, blue,
         u"Micro"_s, u"Mic"_s, TextWeight::regular},
        {"escalation", TroubleshootEvent::escalation(u"Hé"_s, u"Hey"_s), u"arrow.up.circle.fill"_s, orange, u"Hé"_s,
         u"Hey"_s, TextWeight::semibold},
    };
    for (const Case& c : cases) {
        const auto row = troubleshootEventRow(c.event);
        // Asserted, not expected, since the lines below dereference the row.
        ASSERT_TRUE(row.has_value()) << c.name;
        EXPECT_EQ(row->symbol, c.symbol) << c.name;
        EXPECT_EQ(row->tone, c.tone) << c.name;
        EXPECT_EQ(row->text, (TextPair{c.fr, c.en})) << c.name;
        EXPECT_EQ(row->weight, c.weight) << c.name;
    }
    // Summaries give no row, which is how a list made of one step event and two summaries ends up
    // with a count of 1 in the screen model.
    EXPECT_FALSE(troubleshootEventRow(TroubleshootEvent::summaryAllClear()).has_value());
    EXPECT_FALSE(troubleshootEventRow(TroubleshootEvent::summaryNoProblem()).has_value());
    EXPECT_FALSE(troubleshootEventRow(TroubleshootEvent::summaryProblemsRemain(3)).has_value());
}

// The mark and the capsule follow the reading of the run, whatever raw state text was recorded.
TEST(DiagnosticsScreenRulesTest, CommandRowFollowsTheReadingNeverTheRawState) {
    const QString green = tone::of(SystemColor::green), red = tone::of(SystemColor::red);
    struct Case {
        const char* name;
        bool success;
        const char* parsedState;
        // Left empty for a command recorded without a reading; the success flag then decides.
        std::optional<CommandReading> reading;
        const char* symbol;
        QString tone;
        TextPair label;
    };
    // The raw text loses in both directions: "OK" with a failed reading is a red failure, and "KO"
    // with success and no reading is a green OK.
    for (const Case& c : std::initializer_list<Case>{
             {"okProbe", true, "OK", CommandReading::ok, "checkmark.circle.fill", green, {u"OK"_s, u"OK"_s}},
             {"dnsFailPrintedWithExitZero", true, "OK", CommandReading::failed, "xmark.circle.fill", red,
              {u"ÉCHEC"_s, u"FAILED"_s}},
             {"notCheckedHere", true, "OK", CommandReading::notChecked, "minus.circle.fill", tone::secondary,
              {u"NON VÉRIFIÉ"_s, u"NOT CHECKED"_s}},
             {"unparseableFailure", false, "UNPARSEABLE", std::nullopt, "xmark.circle.fill", red, {u"ÉCHEC"_s, u"FAILED"_s}},
             {"koOfASuccessfulRepair", true, "KO", std::nullopt, "checkmark.circle.fill", green, {u"OK"_s, u"OK"_s}},
         }) {
        // When the case has no reading the argument is left out altogether, so that what the
        // constructor makes of its absence is tested too.
        const TroubleshootCommandExecution execution =
            c.reading ? TroubleshootCommandExecution(u"t"_s, u"t"_s, u"cmd"_s, c.success, QString::fromUtf8(c.parsedState), {},
                                                     *c.reading)
                      : TroubleshootCommandExecution(u"t"_s, u"t"_s, u"cmd"_s, c.success, QString::fromUtf8(c.parsedState), {});
        const CommandRow row = troubleshootCommandRow(execution);
        EXPECT_EQ(row.markSymbol, QString::fromUtf8(c.symbol)) << c.name;
        EXPECT_EQ(row.markTone, c.tone) << c.name;
        // The mark and the state capsule share one expected tone, so they cannot drift apart.
        EXPECT_EQ(row.stateTone, c.tone) << c.name;
        EXPECT_EQ(row.state, c.label) << c.name;
        EXPECT_EQ(execution.parsedState, QString::fromUtf8(c.parsedState)) << "the record keeps its state text";
    }
}

TEST(DiagnosticsScreenRulesTest, ApprovalCardResolveRuleAndFolderLine) {
    DiagnosticRepair plain;
    // A repair that needs no folder can be resolved at once, with neither path nor check.
    EXPECT_TRUE(canResolve(plain, std::nullopt, std::nullopt));
    DiagnosticRepair folder;
    folder.requiresFolderSelection = true;
    const FolderPermissionCheck running(u"/a"_s, FolderPermissionCheckState::running, {}, {}, false, false, false);
    const FolderPermissionCheck ok(u"/a"_s, FolderPermissionCheckState::ok, {}, {}, true, true, true);
    const FolderPermissionCheck problemElsewhere(u"/b"_s, FolderPermissionCheckState::problem, {}, {}, false, false,
                                                 false);
    // A check left over from another folder, still running. It is the case where the two rules
    // part: it blocks the button but shows no line.
    const FolderPermissionCheck runningElsewhere(u"/b"_s, FolderPermissionCheckState::running, {}, {}, false, false,
                                                 false);
    struct Case {
        const char* name;
        std::optional<QString> path;
        std::optional<FolderPermissionCheck> check;
        bool resolves;
        bool showsLine;
    };
    // Resolving needs a path that is not empty and no running check, whichever folder that check
    // is for. The line needs a check for the chosen path: a finished one for /b neither blocks /a
    // nor shows beside it.
    const QList<Case> cases{
        {"no folder", std::nullopt, std::nullopt, false, false},
        {"empty path counts as none", u""_s, ok, false, false},
        {"chosen, no check", u"/a"_s, std::nullopt, true, false},
        {"check running", u"/a"_s, running, false, true},
        {"check done", u"/a"_s, ok, true, true},
        {"check of another path", u"/a"_s, problemElsewhere, true, false},
        {"running check of another path still blocks", u"/a"_s, runningElsewhere, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(canResolve(folder, c.path, c.check), c.resolves) << c.name;
        EXPECT_EQ(showsFolderCheckLine(c.path, c.check), c.showsLine) << c.name;
    }

    // A missing French warning stays empty; it is not filled with the English one, so no warning
    // appears in the French window.
    DiagnosticRepair englishOnly;
    englishOnly.warningEN = u"Careful"_s;
    EXPECT_EQ(repairWarning(englishOnly).pick(true), QString());
    EXPECT_EQ(repairWarning(englishOnly).pick(false), u"Careful"_s);
    EXPECT_EQ(riskLabel(ActionRisk::advanced).pick(false), u"Advanced"_s);
    EXPECT_EQ(riskLabel(ActionRisk::safe).pick(true), u"Sûr"_s);
    EXPECT_EQ(riskLabel(ActionRisk::safe).pick(false), u"Safe"_s);
}

TEST(DiagnosticsScreenRulesTest, PromptsAndNotes) {
    // Declared as multiple choice but given no choices. Choice buttons would leave the user
    // nothing to press, so it falls back to yes and no.
    const auto multiple = question(u"Quel problème ?"_s, u"Which problem?"_s, UserPrompt::UserPromptType::multipleChoice);
    EXPECT_FALSE(showsChoiceButtons(multiple)) << "no choices: yes/no";
    auto withChoice = multiple;
    withChoice.choices = {UserPrompt::PromptChoice(u"a"_s, u"A"_s, u"A"_s, UserPrompt::PromptOutcome::continueFlow())};
    EXPECT_TRUE(showsChoiceButtons(withChoice));
    EXPECT_FALSE(showsChoiceButtons(question(u"?"_s, u"?"_s, UserPrompt::UserPromptType::yesNo)));

    // The two cases cross the languages: the first has the telling words in French alone, the
    // second has "Fixed?" in English alone and does not count.
    EXPECT_TRUE(isPostFixQuestion(question(u"Corrigé ? Réessayez"_s, u"Try again"_s, UserPrompt::UserPromptType::yesNo)))
        << "decided on the French text, whatever the language";
    EXPECT_FALSE(isPostFixQuestion(question(u"Ça marche ?"_s, u"Fixed?"_s, UserPrompt::UserPromptType::yesNo)));
    EXPECT_EQ(fixedConfirmationText(std::nullopt).pick(false), u"Fixed! Write permission is now OK."_s);
    // A recorded text replaces the standard sentence and is shown as it stands in both languages,
    // here French words in the English window.
    EXPECT_EQ(fixedConfirmationText(u"Écriture OK"_s).pick(false), u"Écriture OK"_s);

    // With the first argument true the detail is dropped and the note takes the category's tone.
    // With false the detail is shown if there is one, and a general sentence if not.
    EXPECT_EQ(anomalyNote(true, u"ignored"_s).symbol, u"wand.and.stars"_s);
    EXPECT_EQ(anomalyNote(true, u"ignored"_s).tone, tone::category);
    EXPECT_EQ(anomalyNote(false, std::nullopt).text.pick(false), u"It looks like an issue was detected at this step."_s);
    EXPECT_EQ(anomalyNote(false, u"Muted"_s).text.pick(true), u"Muted"_s);

    DiagnosticCategory choiceFirst = threeSteps();
    EXPECT_FALSE(firstStepIsChoice(choiceFirst));
    // This question has no choices, so the type of the prompt is what counts here, unlike for the
    // choice buttons above.
    choiceFirst.diagnoseSteps[0].userPrompt = multiple;
    EXPECT_TRUE(firstStepIsChoice(choiceFirst));
    // A category without steps has no first step to look at and must answer false.
    EXPECT_FALSE(firstStepIsChoice(DiagnosticCategory{}));
}

// At time zero the frame is at rest, which gives fixed numbers to compare: no rotation, and the
// dots at their starting places, the first at x = 60, the second at x = -75, the third straight
// along y at 45.
TEST(DiagnosticsScreenRulesTest, EmblemAtTimeZero) {
    const EmblemFrame f = diagnosisEmblemFrame(0);
    EXPECT_DOUBLE_EQ(f.rotation, 0);
    EXPECT_DOUBLE_EQ(f.pulse, 0.96);
    EXPECT_DOUBLE_EQ(f.dot1x, 60);
    // Compared with a tolerance because sine and cosine of multiples of pi are not exact in
    // floating point: a cosine that should be 0 comes out near 6e-17.
    EXPECT_NEAR(f.dot2x, -75, 1e-9);
    EXPECT_NEAR(f.dot3y, 45, 1e-9);
    EXPECT_NEAR(f.dot3x, 0, 1e-9);
}

}  // namespace
}  // namespace velmoras::diagnostics
