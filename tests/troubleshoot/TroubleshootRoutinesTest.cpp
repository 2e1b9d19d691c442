/*
 * Checks the building blocks of a guided repair: running a probe again after a repair, choosing
 * which repairs to offer, waiting for the user's approval, and shortening command output for
 * display. Probes go through the scripted runner, and their printed text decides the outcome more
 * than their exit code does. A re-check leaves its result in several places of the model, namely
 * the step results, the timeline, the events, the command history and the log, and the tests
 * compare these with each other. The last group needs no model: it turns output into a record and
 * the record into a row in both languages.
 */
#include "tests/troubleshoot/TroubleshootRunFixture.h"

#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/troubleshoot/engine/TroubleshootCommandRunner.h"
#include "Velmoras/troubleshoot/screen/DiagnosticsScreenRules.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// Nothing is added to the run fixture; the type exists so that the tests get a fresh model and
// runner each time.
struct RoutinesTest : testing::Test, test::TroubleshootRunFixture {};

// Builds a step with fixed French and English titles, so a test varies the command, the diagnostic
// key that selects how the output is read, and the administrator flag.
DiagnosticStep probe(const QString& command, const QString& key, bool admin = false) {
    return DiagnosticStep(u"Sonde"_s, u"Probe"_s, command, admin, key);
}

TEST_F(RoutinesTest, RecheckOkWhenTheProbeNowPrintsTheHealthyMarker) {
    // The key is a part of the command, which is enough for a match; the output is the marker that
    // the reading of "audio.daemon_running" takes as healthy.
    runner->answers.insert(u"pgrep coreaudiod"_s, CommandResult{0, u"RUNNING"_s, {}});
    const DiagnosticStep step = probe(u"pgrep coreaudiod && echo RUNNING"_s, u"audio.daemon_running"_s);
    EXPECT_EQ(finish(model->smartRecheckStep(step, u"audio"_s)), std::optional(true));
    // The step result holds the readable detail, not the raw marker "RUNNING".
    EXPECT_EQ(model->diagnosticStepResults().value(step.id), DiagnosticStepResult::ok(u"coreaudiod active"_s));
    const auto timeline = model->smartTroubleshootShellTimeline().value(u"audio"_s);
    ASSERT_EQ(timeline.size(), 1);
    // The prefix sets the entry apart from the first run of the same probe.
    EXPECT_EQ(timeline.first().titleEN, u"Re-check: Probe"_s);
    EXPECT_EQ(timeline.first().status, SmartShellStepStatus::success);
    const auto events = model->smartTroubleshootEvents().value(u"audio"_s);
    // Two events for one re-check; the last one carries the result together with the same detail
    // as the step result.
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events.last(), TroubleshootEvent::recheckResult(step.id, true, u"coreaudiod active"_s));
    // The raw output reaches the log as well, through the line handler that the runner calls
    // before it completes.
    EXPECT_TRUE(std::any_of(log.cbegin(), log.cend(), [](const auto& l) { return l.first == u"RUNNING"_s; }));
}

TEST_F(RoutinesTest, RecheckCleanExitStillReportingTheProblemIsNotResolved) {
    // Exit code 0 with a text that reports the problem. "NOT_RUNNING" also contains "RUNNING", so
    // a plain search for the healthy marker would misread it.
    runner->answers.insert(u"probe"_s, CommandResult{0, u"NOT_RUNNING"_s, {}});
    const DiagnosticStep step = probe(u"probe"_s, u"audio.daemon_running"_s);
    EXPECT_EQ(finish(model->smartRecheckStep(step, u"audio"_s)), std::optional(false));
    const auto history = model->smartTroubleshootCommandHistory().value(u"audio"_s);
    ASSERT_EQ(history.size(), 1);
    // The history keeps the two facts apart: the command itself succeeded, while the state read
    // from its output is KO. The timeline follows the second and shows a failure.
    EXPECT_TRUE(history.first().success);
    EXPECT_EQ(history.first().parsedState, u"KO"_s);
    EXPECT_TRUE(model->diagnosticStepResults().value(step.id).is<DiagnosticStepResult::Problem>());
    EXPECT_EQ(model->smartTroubleshootShellTimeline().value(u"audio"_s).first().status, SmartShellStepStatus::failure);
}

TEST_F(RoutinesTest, RecheckOfADiskStepRunsOnTheSelectedDiskAsAdministratorWhenAsked) {
    DiagnosticDiskTarget target;
    // The id and the device name are the same text here; the selection below goes by the id.
    target.id = target.deviceIdentifier = u"disk3s1"_s;
    // The apostrophe is the point of this mount point: it would end the single-quoted argument
    // early if it were inserted as it is.
    target.mountPoint = u"/Volumes/It's Data"_s;
    model->setDiagnosticDiskTargets({target});
    model->setDiagnosticSelectedDiskId(u"disk3s1"_s);
    // The placeholder already stands between single quotes, so the value has to be escaped for
    // that position.
    const DiagnosticStep step = probe(u"df -h '{{DISK_TARGET_MOUNT}}' | tail -n 1"_s, u"disk.space_ok"_s, true);
    finish(model->smartRecheckStep(step, u"disk"_s));
    ASSERT_EQ(runner->commands.size(), 1);
    // In the result each apostrophe of the value becomes '"'"': close the quote, add a
    // double-quoted apostrophe, open the quote again. The shell then reads /Volumes/It's Data as
    // one argument.
    EXPECT_EQ(runner->commands.first(), u"df -h '/Volumes/It'\"'\"'s Data' | tail -n 1"_s);
    EXPECT_TRUE(runner->adminFlags.first());
    // The history shows the command with the disk filled in, exactly as it was run, not the
    // template.
    EXPECT_EQ(model->smartTroubleshootCommandHistory().value(u"disk"_s).first().command, runner->commands.first());
}

TEST_F(RoutinesTest, RecheckHereOfAMacLineIsNotCheckedAndRunsNothing) {
    // Overrides the macOS setting of the fixture after the model was given its policy, which works
    // because the model holds a pointer to it.
    policy.setSystem(CommandPolicy::System::other);
    const DiagnosticStep step = probe(u"pgrep coreaudiod"_s, u"audio.daemon_running"_s);
    // "Not checked" comes back as false, the same as "not resolved"; the step result is where the
    // two differ.
    EXPECT_EQ(finish(model->smartRecheckStep(step, u"audio"_s)), std::optional(false));
    EXPECT_TRUE(runner->commands.isEmpty());
    EXPECT_EQ(model->diagnosticStepResults().value(step.id), DiagnosticStepResult::notChecked(CommandPolicy::unavailableText()));
}

// Builds a repair with one harmless step and a single diagnostic key; the tests vary titles, risk
// and that key.
DiagnosticRepair repair(const QString& fr, const QString& en, ActionRisk risk, const QString& key) {
    return DiagnosticRepair(fr, en, {}, {}, risk, {CommandStep(u"s"_s, u"true"_s, false)}, {key});
}

TEST_F(RoutinesTest, CandidatesSafestFirstThenByTitleInTheInterfaceLanguage) {
    DiagnosticCategory category;
    // The riskiest repair is listed first on purpose, so the expected order can't be the order of
    // the catalogue. The last one answers another key and has to be left out.
    category.repairs = {repair(u"Réinitialiser la configuration réseau"_s, u"Reset network configuration"_s,
                               ActionRisk::aggressive, u"network.has_ip"_s),
                        repair(u"Renouveler le bail DHCP"_s, u"Renew DHCP lease"_s, ActionRisk::safe, u"network.has_ip"_s),
                        repair(u"Redémarrer l'interface réseau active"_s, u"Restart active network interface"_s,
                               ActionRisk::safe, u"network.has_ip"_s),
                        repair(u"Autre"_s, u"Other"_s, ActionRisk::safe, u"network.other"_s)};
    // Reads the titles in the language of the moment, so a failed comparison shows the same words
    // that were sorted.
    const auto titles = [&](const QList<DiagnosticRepair>& list) {
        QStringList t;
        for (const auto& r : list) t.append(language == u"fr" ? r.titleFR : r.titleEN);
        return t;
    };
    language = u"fr"_s;
    // The two safe repairs change places with the language: "Redémarrer" sorts before
    // "Renouveler", but "Renew" before "Restart". The aggressive one stays last in both, as risk
    // is compared before the title.
    EXPECT_EQ(titles(model->smartCandidateRepairs(category, u"network"_s, u"network.has_ip"_s)),
              (QStringList{u"Redémarrer l'interface réseau active"_s, u"Renouveler le bail DHCP"_s,
                           u"Réinitialiser la configuration réseau"_s}));
    language = u"en"_s;
    const auto english = model->smartCandidateRepairs(category, u"network"_s, u"network.has_ip"_s);
    EXPECT_EQ(titles(english),
              (QStringList{u"Renew DHCP lease"_s, u"Restart active network interface"_s, u"Reset network configuration"_s}));
    // A repair that was tried is no longer offered for that category and key, so three candidates
    // become two. The list for "network.other" keeps its one entry.
    model->smartMarkRepairTried(english.first().id, u"network"_s, u"network.has_ip"_s);
    EXPECT_EQ(model->smartCandidateRepairs(category, u"network"_s, u"network.has_ip"_s).size(), 2);
    EXPECT_EQ(model->smartCandidateRepairs(category, u"network"_s, u"network.other"_s).size(), 1);
    // Keys are compared with their case: "Network.has_ip" matches no repair.
    EXPECT_TRUE(model->smartCandidateRepairs(category, u"network"_s, u"Network.has_ip"_s).isEmpty());
}

TEST_F(RoutinesTest, ApprovalWaitsAndRestoresTheRunningState) {
    const DiagnosticRepair r = repair(u"R"_s, u"R"_s, ActionRisk::advanced, u"k"_s);
    // Step 2 of 5 is the state expected back once the user has answered.
    model->setSmartTroubleshootStates({{u"audio"_s, SmartTroubleshootState::running(2, 5)}});
    auto result = std::make_shared<std::optional<SmartApprovalDecision>>();
    // The routine runs up to its wait inside this call, so the state, the pending repair and the
    // event can be checked without turning the event loop.
    troubleshoot::startDetached(collect(model->smartRequestUserApproval(r, u"audio"_s), result));
    EXPECT_EQ(model->smartTroubleshootStates().value(u"audio"_s), SmartTroubleshootState::waitingForUser(r.id));
    EXPECT_EQ(model->smartTroubleshootPendingRepair().value(u"audio"_s), r);
    EXPECT_EQ(model->smartTroubleshootEvents().value(u"audio"_s),
              QList<TroubleshootEvent>{TroubleshootEvent::repairSuggested(r.id, u"R"_s, u"R"_s, ActionRisk::advanced)});
    model->resolvePendingRepairApproval(u"audio"_s, false);
    // The answer must not run the rest of the routine on the caller's stack; the continuation is
    // resumed by a later turn of the event loop.
    EXPECT_FALSE(result->has_value()) << "resumed from inside the answer";
    waitUntil([&] { return result->has_value(); });
    EXPECT_EQ(*result, std::optional(SmartApprovalDecision::declined));
    // After the decision nothing is left over: the state is restored, and both the pending repair
    // and the stored continuation are gone.
    EXPECT_EQ(model->smartTroubleshootStates().value(u"audio"_s), SmartTroubleshootState::running(2, 5));
    EXPECT_FALSE(model->smartTroubleshootPendingRepair().contains(u"audio"_s));
    EXPECT_TRUE(model->smartTroubleshootContinuations.isEmpty());
}

TEST_F(RoutinesTest, ApprovalOfACancelledRunIsCancelledAndAWaitingStateStays) {
    const DiagnosticRepair r = repair(u"R"_s, u"R"_s, ActionRisk::safe, u"k"_s);
    const auto token = std::make_shared<CancellationToken>();
    // The routine consults the token in the slot of its category, so it has to be registered
    // before the start.
    model->smartTroubleshootTasks.insert(u"audio"_s, token);
    // Not a running state, which is what makes the last check of this test differ from the one
    // before.
    model->setSmartTroubleshootStates({{u"audio"_s, SmartTroubleshootState::waitingForPrompt(QUuid::createUuid())}});
    auto result = std::make_shared<std::optional<SmartApprovalDecision>>();
    troubleshoot::startDetached(collect(model->smartRequestUserApproval(r, u"audio"_s), result));
    // Cancelled before the approval is given: the "yes" that follows must not count, or a repair
    // would go ahead in a run that has been stopped.
    token->cancel();
    model->resolvePendingRepairApproval(u"audio"_s, true);
    waitUntil([&] { return result->has_value(); });
    EXPECT_EQ(*result, std::optional(SmartApprovalDecision::cancelled));
    // The state is put back when it was a running one. Here the earlier state was a question, so
    // the category stays at waitingForUser.
    EXPECT_EQ(model->smartTroubleshootStates().value(u"audio"_s), SmartTroubleshootState::waitingForUser(r.id));
}

TEST(CommandOutputSnippetTest, JoinedTrimmedAndCut) {
    // Output and error text are trimmed and joined by a line break, and "\r\n" becomes "\n". Two
    // empty texts give an empty string, without a stray break.
    EXPECT_EQ(TroubleshootModel::commandOutputSnippet(u"  a\r\nb"_s, u"c \n"_s), u"a\nb\nc"_s);
    EXPECT_EQ(TroubleshootModel::commandOutputSnippet({}, {}), QString());
    // 300 characters are cut to exactly 220, with nothing added for the cut.
    EXPECT_EQ(TroubleshootModel::commandOutputSnippet(QString(300, u'x'), {}).size(), 220);
}

// The technical details of a line that could not check anything here show the words the
// step's state gives, in the window's language of the moment (the record made in either
// language), never the line's marker; a line that names what it needs is said so.
TEST(CommandOutputSnippetTest, NotCheckedMarkerReadsAsWords) {
    // One output as a command might print it, and the text its row should show in French and in
    // English.
    struct Case {
        QString output;
        QString fr;
        QString en;
    };
    const QList<Case> cases{
        {u"NOT_CHECKED_HERE\n"_s, u"Non vérifié sur ce système"_s, u"Not checked on this system"_s},
        {u"NOT_CHECKED_HERE:NetworkManager"_s, u"Non vérifié sur ce système (nécessite NetworkManager)"_s,
         u"Not checked on this system (requires NetworkManager)"_s},
        {u"IFACE=eth0\nNOT_CHECKED_HERE:NetworkManager"_s, u"IFACE=eth0\nNon vérifié sur ce système (nécessite NetworkManager)"_s,
         u"IFACE=eth0\nNot checked on this system (requires NetworkManager)"_s},
        // A refused line's reason, made in the language of its moment.
        {u"Non vérifié sur ce système (programme absent : getent)"_s, u"Non vérifié sur ce système (programme absent : getent)"_s,
         u"Not checked on this system (program missing: getent)"_s},
        {u"Not checked on this system"_s, u"Non vérifié sur ce système"_s, u"Not checked on this system"_s},
        // Output that only looks like our words stays as printed.
        {u"Not checked on this system: see README"_s, u"Not checked on this system: see README"_s,
         u"Not checked on this system: see README"_s},
    };
    // Making the record and reading it are tested under both settings: the row must give both
    // languages whichever one was active when the record was made.
    for (const char* language : {"english", "french"}) {
        // The setting lives in the shared store, where the code under test looks up the language.
        SettingsStore::standard().setString(appLanguageDefaultsKey, QString::fromLatin1(language));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.output.toStdString());
            // The snippet is made first and stored in the record, so the row has to recognise the
            // marker or the sentence in text that was already trimmed and joined.
            const TroubleshootCommandExecution record(u"Réseau"_s, u"Network"_s, u"probe"_s, false, u"OK"_s,
                                                      TroubleshootModel::commandOutputSnippet(c.output, {}),
                                                      CommandReading::notChecked);
            const diagnostics::CommandRow row = diagnostics::troubleshootCommandRow(record);
            // pick(true) gives the French text and pick(false) the English one.
            EXPECT_EQ(row.snippet.pick(true), c.fr) << language;
            EXPECT_EQ(row.snippet.pick(false), c.en) << language;
        }
    }
    // The store outlives this test, so the language is set back for those that run after it.
    SettingsStore::standard().setString(appLanguageDefaultsKey, u"english"_s);
}

}  // namespace
