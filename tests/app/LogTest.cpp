/*
 * Checks how lines handed to appendLog reach the general log, and how some of them drive the
 * memory and uninstall states. Lines collect during a main-loop turn and one flush on the next
 * turn publishes them, so the tests append, run a turn and compare what came after the start-up
 * lines. Status texts change inside the append call itself, without waiting for that flush.
 * Markers and phase lines are obeyed only while the matching busy flag is set, which the tests do
 * by hand.
 */
#include "tests/app/ViewModelTestSupport.h"
#include "Velmoras/app/AppViewModel.h"
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using velmoras::test::logLines;
using velmoras::test::runOneMainTurn;
using velmoras::test::settle;

namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        vm = std::make_unique<AppViewModel>();
        // The start-up may log lines of its own, so it has to settle before they are counted; a
        // late one would shift the indexes built on startupLines.
        settle(*vm);
        startupLines = vm->general()->logs().size();
    }
    // Skips the entries that were there when SetUp finished. This holds as long as nothing has
    // been dropped from the front of the log, so the 5000-entry test reads logs() directly.
    QStringList newLines() const { return logLines(*vm).mid(startupLines); }

    std::unique_ptr<AppViewModel> vm;
    qsizetype startupLines = 0;
};

TEST_F(LogTest, LinesArePublishedOnceOnTheNextMainLoopTurn) {
    int changes = 0;
    QObject::connect(vm->general(), &GeneralState::logsChanged, [&changes] { ++changes; });
    vm->appendLog(u"first"_s);
    vm->appendLog(u"  second, untrimmed "_s, true);
    // A null string is a line too: it takes up an entry of its own and compares equal to an empty
    // one.
    vm->appendLog(QString());
    EXPECT_TRUE(newLines().isEmpty()) << "nothing is published inside the turn that adds the lines";
    EXPECT_TRUE(vm->general()->logFlushScheduled);
    runOneMainTurn();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(newLines(), (QStringList{u"first"_s, u"  second, untrimmed "_s, QString()}));
    // startupLines is the index of the first new entry, so one further on is the line appended
    // with the error flag.
    const LogEntry& second = vm->general()->logs().at(startupLines + 1);
    EXPECT_TRUE(second.isError);
    EXPECT_FALSE(vm->general()->logs().at(startupLines).isError);
    EXPECT_NE(vm->general()->logs().at(startupLines).id, second.id);
    EXPECT_FALSE(vm->general()->logFlushScheduled);

    vm->appendLog(u"later"_s);
    runOneMainTurn();
    EXPECT_EQ(changes, 2) << "a line added in a later turn queues a flush of its own";
}

TEST_F(LogTest, KeepsTheLast5000Entries) {
    for (int i = 0; i < 5001; ++i) vm->appendLog(u"line "_s + QString::number(i));
    runOneMainTurn();
    const LogEntryList& logs = vm->general()->logs();
    ASSERT_EQ(logs.size(), 5000);
    EXPECT_EQ(logs.last().line, u"line 5000"_s);
    EXPECT_EQ(logs.first().line, u"line 1"_s) << "the oldest entries are dropped";
}

TEST_F(LogTest, FlushAfterTheViewModelIsGoneDoesNothing) {
    vm->appendLog(u"orphan"_s);
    // A flush was scheduled for the line, and the view model goes before the turn that would run
    // it.
    vm.reset();
    runOneMainTurn();  // must not touch the released object
    SUCCEED();
}

struct MarkerCase {
    const char* name;
    QString line;
    double progressBefore;
    double expectedProgress;
    bool logged;
};

class RAMMarkerTest : public LogTest, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(RAMMarkerTest, ProgressMarkers) {
    const MarkerCase& c = GetParam();
    vm->memory()->setRamOptimizationBusy(true);  // markers speak only for a running optimisation
    // Starting from 0.5 tells the outcomes apart: a refused marker leaves 0.5, while a clamped one
    // gives 0 or 1.
    vm->memory()->setRamOptimizationProgress(c.progressBefore);
    vm->appendLog(c.line);
    runOneMainTurn();
    EXPECT_DOUBLE_EQ(vm->memory()->ramOptimizationProgress(), c.expectedProgress);
    EXPECT_EQ(newLines().contains(c.line), c.logged);
}

// Numbers outside 0 to 1 are clamped, so 1.5 becomes 1 and -2 becomes 0, but nan and inf are
// refused. The value is not trimmed, so a leading space makes it unusable. A line with the exact
// prefix stays out of the log even when its kind or value means nothing; the lower-case prefix
// does not match, so that line is logged.
INSTANTIATE_TEST_SUITE_P(
    Markers, RAMMarkerTest,
    ::testing::Values(MarkerCase{"plain", u"RAMOPT_MARKER|PROGRESS|0.36"_s, 0.5, 0.36, false},
                      MarkerCase{"above_one", u"RAMOPT_MARKER|PROGRESS|1.5"_s, 0.5, 1.0, false},
                      MarkerCase{"negative", u"RAMOPT_MARKER|PROGRESS|-2"_s, 0.5, 0.0, false},
                      MarkerCase{"leading_space", u"RAMOPT_MARKER|PROGRESS| 0.7"_s, 0.5, 0.5, false},
                      MarkerCase{"not_a_number", u"RAMOPT_MARKER|PROGRESS|abc"_s, 0.5, 0.5, false},
                      MarkerCase{"nan", u"RAMOPT_MARKER|PROGRESS|nan"_s, 0.5, 0.5, false},
                      MarkerCase{"infinity", u"RAMOPT_MARKER|PROGRESS|inf"_s, 0.5, 0.5, false},
                      MarkerCase{"bare_prefix", u"RAMOPT_MARKER|"_s, 0.5, 0.5, false},
                      MarkerCase{"kind_only", u"RAMOPT_MARKER|PROGRESS"_s, 0.5, 0.5, false},
                      MarkerCase{"other_kind", u"RAMOPT_MARKER|BEFORE|1234"_s, 0.5, 0.5, false},
                      MarkerCase{"lower_case", u"ramopt_marker|PROGRESS|0.9"_s, 0.5, 0.5, true}),
    [](const ::testing::TestParamInfo<MarkerCase>& info) { return std::string(info.param.name); });

TEST_F(LogTest, StatusMarkersMapStepCodesAndKeepTheRestOfTheLine) {
    SettingsStore::standard().setString(appLanguageDefaultsKey, u"french"_s);
    vm->language()->setAppLanguage(AppLanguage::french);
    vm->memory()->setRamOptimizationBusy(true);
    // The status is read without running a turn, because the marker is applied during the append.
    vm->appendLog(u"RAMOPT_MARKER|STATUS|MEASURE_BEFORE"_s);
    EXPECT_EQ(vm->memory()->ramOptimizationStatus(), u"Mesure mémoire avant optimisation"_s);
    vm->language()->setAppLanguage(AppLanguage::english);
    vm->appendLog(u"RAMOPT_MARKER|STATUS|Optimisation RAM terminée"_s);
    EXPECT_EQ(vm->memory()->ramOptimizationStatus(), u"RAM optimization complete"_s) << "the French text stands for its code";
    // Only the first two bars separate fields. What follows is the status text, bars included, and
    // a text that matches no step is shown as it came.
    vm->appendLog(u"RAMOPT_MARKER|STATUS|custom|with|bars"_s);
    EXPECT_EQ(vm->memory()->ramOptimizationStatus(), u"custom|with|bars"_s);
    runOneMainTurn();
    EXPECT_TRUE(newLines().isEmpty());
}

TEST_F(LogTest, MarkerTextOutsideAnOptimisationIsAnOrdinaryLine) {
    vm->memory()->setRamOptimizationProgress(0.4);
    vm->memory()->setRamOptimizationStatus(u"idle"_s);
    vm->appendLog(u"RAMOPT_MARKER|PROGRESS|0.9"_s);
    vm->appendLog(u"RAMOPT_MARKER|STATUS|OPTIMIZATION_COMPLETE"_s);
    runOneMainTurn();
    EXPECT_DOUBLE_EQ(vm->memory()->ramOptimizationProgress(), 0.4);
    EXPECT_EQ(vm->memory()->ramOptimizationStatus(), u"idle"_s);
    EXPECT_TRUE(newLines().contains(u"RAMOPT_MARKER|PROGRESS|0.9"_s));
}

TEST_F(LogTest, UninstallPhaseLinesSetTheStatusOnlyWhileAnUninstallRuns) {
    vm->uninstaller()->setUninstallStatusText(u"before"_s);
    vm->appendLog(u"Phase 2/3: scanning"_s);
    EXPECT_EQ(vm->uninstaller()->uninstallStatusText(), u"before"_s);

    vm->uninstaller()->setUninstallBusy(true);
    vm->appendLog(u"Phase 2/3: scanning"_s);
    EXPECT_EQ(vm->uninstaller()->uninstallStatusText(), u"Phase 2/3: targeted trace scan"_s);
    // The trailing tab does not reach the status text.
    vm->appendLog(u"Targets found: 12\t"_s);
    EXPECT_EQ(vm->uninstaller()->uninstallStatusText(), u"Detected items: 12"_s);
    vm->language()->setAppLanguage(AppLanguage::french);
    vm->appendLog(u"Targets found: 7"_s);
    EXPECT_EQ(vm->uninstaller()->uninstallStatusText(), u"Éléments détectés : 7"_s);
    vm->appendLog(u"===== DONE ====="_s);
    EXPECT_EQ(vm->uninstaller()->uninstallStatusText(), u"Finalisation..."_s);
    vm->appendLog(u"unrelated"_s);
    EXPECT_EQ(vm->uninstaller()->uninstallStatusText(), u"Finalisation..."_s);
    runOneMainTurn();
    // Six takes in the phase line sent before the uninstall was busy and the unrelated line,
    // besides the four that changed the status.
    EXPECT_EQ(newLines().size(), 6) << "phase lines are logged as well";
}

}  // namespace
