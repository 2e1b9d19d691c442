// The Memory screen's decisions, read from its values without drawing, and the macOS optimiser's
// use of the administrator runner.
#include "Velmoras/core/shell/CommandPolicy.h"
#include "Velmoras/monitor/DashboardMonitor.h"
#include "Velmoras/monitor/MemoryModel.h"
#include "Velmoras/monitor/MemoryScreen.h"
#include "Velmoras/monitor/engine/MemoryOptimizer.h"
#include "tests/monitor/FakeMonitorReaders.h"

#include <gtest/gtest.h>

using namespace velmoras;
using namespace velmoras::monitor;
using namespace velmoras::test;
using namespace Qt::StringLiterals;

namespace {

struct GaugeCase {
    const char* name;
    double usage;
    // The label as the reader delivers it, in whatever spelling; the screen maps it to its own
    // words and colours.
    std::optional<QString> label;
    QString value;
    QString gaugeColor;
    QString pressureEnglish;
    QString pressureColor;
};

class MemoryGaugeTest : public ::testing::TestWithParam<GaugeCase> {};

TEST_P(MemoryGaugeTest, ValueColourAndPressure) {
    const GaugeCase& c = GetParam();
    auto fake = std::make_unique<FakeMonitorReaders>();
    // The values must be set before the fake is moved into the monitor, which owns it from then
    // on.
    fake->set([&c](auto& s) {
        MemorySnapshot m;
        m.usagePercent = c.usage;
        m.pressureLabel = c.label;
        s.memory = m;
        s.ticks = CPUTicks{1, 1, 1, 0};
    });
    DashboardMonitor monitor(std::move(fake));
    // The screen reads what the monitor has already collected, so a sample has to be taken first.
    monitor.sample();
    MemoryScreen screen(&monitor);
    const QVariantMap t = screen.texts();
    EXPECT_EQ(t.value(u"gaugeValue"_s).toString(), c.value);
    EXPECT_EQ(t.value(u"gaugeColor"_s).toString(), c.gaugeColor);
    EXPECT_EQ(t.value(u"pressureText"_s).toString(), c.pressureEnglish);
    EXPECT_EQ(t.value(u"pressureColor"_s).toString(), c.pressureColor);
    // Background polls may still be using the monitor and its readers, so they are given up to 5
    // seconds to end before both are destroyed.
    monitor.waitForPolls(5000);
}

// The colour follows the exact figure and the text the cut one: 86.1 is orange but reads 86%, and
// 99.9 reads 99%. Pressure is judged from the label alone, ignoring case, so a usage of 50 can
// still show Heavy. A label that is not recognised falls back to Nominal.
INSTANTIATE_TEST_SUITE_P(
    Cases, MemoryGaugeTest,
    ::testing::Values(GaugeCase{"exactly_86_is_mint", 86.0, u"Nominal"_s, u"86%"_s, u"mint"_s, u"Nominal"_s, u"green"_s},
                      GaugeCase{"above_86_is_orange", 86.1, u"Heavy"_s, u"86%"_s, u"orange"_s, u"Heavy"_s, u"orange"_s},
                      GaugeCase{"cut_toward_zero", 99.9, u"Critical"_s, u"99%"_s, u"orange"_s, u"Critical"_s, u"red"_s},
                      GaugeCase{"serious_reads_heavy", 50, u"serious"_s, u"50%"_s, u"mint"_s, u"Heavy"_s, u"orange"_s},
                      GaugeCase{"fair_reads_moderate", 50, u"FAIR"_s, u"50%"_s, u"mint"_s, u"Moderate"_s, u"yellow"_s},
                      GaugeCase{"unexpected_reads_nominal", 50, u""_s, u"50%"_s, u"mint"_s, u"Nominal"_s, u"green"_s}),
    [](const auto& info) { return std::string(info.param.name); });

class StartupRowsTest : public ::testing::Test {
protected:
    JobPool pool{1};
    std::unique_ptr<MemoryModel> memory;
    // The screen is built without a dashboard monitor, since the startup rows come from the memory
    // model. It is declared after the model and so destroyed first, which keeps its pointer valid
    // until the end.
    MemoryScreen screen{nullptr};

    void SetUp() override {
        FeatureContext context;
        context.appendLog = [](const QString&, bool) {};
        context.languageCode = [] { return u"en"_s; };
        context.jobPool = &pool;
        memory = std::make_unique<MemoryModel>(context);
        screen.setMemory(memory.get());
    }
    // Puts a list straight into the model, without running an audit. The shape callback runs after
    // the defaults are set and can override them; the refresh then makes the screen rebuild its
    // texts.
    void publish(int count, const std::function<void(int, StartupItem&)>& shape) {
        QList<StartupItem> items;
        for (int i = 0; i < count; ++i) {
            StartupItem item;
            item.entry.label = u"item%1"_s.arg(i);
            item.entry.binaryExists = true;
            shape(i, item);
            items.append(item);
        }
        memory->publishStartupAgentsScan(items);
        screen.refresh();
    }
};

TEST_F(StartupRowsTest, FirstTwentyRowsAndCountsOverTheWholeList) {
    // Twenty items fill the shown rows exactly, so there must be no overflow line; the 21 items of
    // the second half give "+ 1 more…".
    publish(20, [](int, StartupItem&) {});
    EXPECT_EQ(screen.texts().value(u"startupRows"_s).toList().size(), 20);
    EXPECT_TRUE(screen.texts().value(u"overflowText"_s).toString().isEmpty());
    EXPECT_TRUE(screen.texts().value(u"missingText"_s).toString().isEmpty()) << "no counts line for low and medium items";

    publish(21, [](int i, StartupItem& item) {
        if (i == 20) {
            item.entry.binaryExists = false;  // beyond the shown rows, still counted
            item.entry.severity = ZombieAppSeverity::high;
        }
        if (i == 0) item.entry.severity = ZombieAppSeverity::high;  // orphaned, program present
        // 80 MB is the last value shown in the normal colour, and 81 MB the first in orange.
        if (i == 1) item.entry.memoryMB = 80;
        if (i == 2) item.entry.memoryMB = 81;
        if (i == 2) item.entry.cpuPercent = 3.0;
    });
    const QVariantMap t = screen.texts();
    const QVariantList rows = t.value(u"startupRows"_s).toList();
    ASSERT_EQ(rows.size(), 20);
    EXPECT_EQ(t.value(u"overflowText"_s).toString(), u"+ 1 more…"_s);
    // Orphans are counted by the missing program: item 20 counts and item 0 does not, although
    // both have high severity. The critical count goes by severity and therefore includes both,
    // although item 20 has no row.
    EXPECT_EQ(t.value(u"missingText"_s).toString(), u"1 orphan(s)"_s);
    EXPECT_EQ(t.value(u"criticalText"_s).toString(), u"2 critical"_s);
    EXPECT_EQ(rows[0].toMap().value(u"dotColor"_s).toString(), u"red"_s);
    EXPECT_FALSE(rows[0].toMap().value(u"labelOrange"_s).toBool()) << "an orphan whose program exists keeps a white label";
    EXPECT_EQ(rows[1].toMap().value(u"memoryText"_s).toString(), u"80 MB"_s);
    EXPECT_FALSE(rows[1].toMap().value(u"memoryOrange"_s).toBool());
    EXPECT_TRUE(rows[2].toMap().value(u"memoryOrange"_s).toBool());
    EXPECT_EQ(rows[2].toMap().value(u"cpuText"_s).toString(), u"3.0%"_s);
    // A missing reading shows a dash, so it cannot be mistaken for 0.
    EXPECT_EQ(rows[3].toMap().value(u"memoryText"_s).toString(), u"—"_s);
    EXPECT_EQ(rows[3].toMap().value(u"cpuText"_s).toString(), u"—"_s);
}

TEST_F(StartupRowsTest, ReasonsAndUnitsFollowTheLanguageAfterTheAudit) {
    bool french = false;
    // The screen asks this callback for the language, so changing the variable and refreshing is
    // enough to switch it.
    screen.setLanguageSource([&french] { return french; });
    // Each row pairs a reason with its text in both languages. An empty path must read "not
    // specified" instead of leaving the sentence open, and the French figures use a decimal comma
    // and no-break spaces. The memory of the registered item (5 MB) does not appear in its text.
    const struct {
        StartupReasonKind kind;
        std::optional<qint64> mb;
        QString path;
        QString english;
        QString french;
    } cases[] = {
        {StartupReasonKind::missingExecutable, std::nullopt, u"/opt/tool/bin/agent"_s,
         u"Executable not found on disk: /opt/tool/bin/agent"_s, u"Executable introuvable sur disque : /opt/tool/bin/agent"_s},
        {StartupReasonKind::missingExecutable, std::nullopt, QString(), u"Executable not found on disk: not specified"_s,
         u"Executable introuvable sur disque : non spécifié"_s},
        {StartupReasonKind::orphaned, std::nullopt, u"/usr/bin/x"_s, u"Startup agent without a matching installed application"_s,
         u"Agent de démarrage sans application correspondante installée"_s},
        {StartupReasonKind::heavyProcess, 120, u"/usr/bin/x"_s, u"Active process using 120 MB RAM (CPU 3.0%)"_s,
         u"Processus actif consommant 120\u00A0Mo de RAM (CPU 3,0\u00A0%)"_s},
        {StartupReasonKind::backgroundProcess, 50, u"/usr/bin/x"_s, u"Active background process (50 MB RAM)"_s,
         u"Processus actif en arrière-plan (50\u00A0Mo de RAM)"_s},
        {StartupReasonKind::registered, 5, u"/usr/bin/x"_s, u"Registered at startup"_s, u"Enregistré au démarrage"_s},
        {StartupReasonKind::idle, std::nullopt, u"/usr/bin/x"_s, u"Registered at startup, not running"_s,
         u"Enregistré au démarrage, non lancé"_s},
        {StartupReasonKind::switchedOff, std::nullopt, u"/usr/bin/x"_s, u"Disabled at startup"_s, u"Désactivé au démarrage"_s},
    };
    const int count = int(std::size(cases));
    publish(count, [&cases](int i, StartupItem& item) {
        item.reasonKind = cases[i].kind;
        item.entry.executablePath = cases[i].path;
        item.entry.memoryMB = cases[i].mb;
        // The processor share is set where there is a memory figure, as for a running process; the
        // other items have neither.
        if (cases[i].mb) item.entry.cpuPercent = 3.0;
        item.entry.reason = u"le texte français du relevé"_s;  // the record's text is not what the row shows
        item.entry.label = u"nc-notes-sync"_s;
        if (i == 0) {  // a desktop entry with its names; the others have none
            item.name = u"Notes Sync"_s;
            item.frenchName = u"Synchro des notes"_s;
        }
    });
    // The rows are fetched anew at each call, so the same helper shows the French texts after the
    // refresh.
    const auto rows = [this] { return screen.texts().value(u"startupRows"_s).toList(); };
    // Must stop the test on a mismatch, because the loops below index the list up to count.
    ASSERT_EQ(rows().size(), count);
    for (int i = 0; i < count; ++i) EXPECT_EQ(rows()[i].toMap().value(u"reason"_s).toString(), cases[i].english) << i;
    EXPECT_EQ(rows()[3].toMap().value(u"memoryText"_s).toString(), u"120 MB"_s);
    EXPECT_EQ(rows()[3].toMap().value(u"cpuText"_s).toString(), u"3.0%"_s);
    EXPECT_EQ(rows()[0].toMap().value(u"label"_s).toString(), u"Notes Sync"_s) << "the entry's Name=, not its file";
    EXPECT_EQ(rows()[1].toMap().value(u"label"_s).toString(), u"nc-notes-sync"_s);

    // The same audit, the window switched to French: nothing is scanned again.
    french = true;
    // The texts are built again from the kind, path and figures kept with each item, which is why
    // no new audit is needed. Storing finished sentences would fix them in the language of the
    // scan.
    screen.refresh();
    for (int i = 0; i < count; ++i) EXPECT_EQ(rows()[i].toMap().value(u"reason"_s).toString(), cases[i].french) << i;
    EXPECT_EQ(rows()[3].toMap().value(u"memoryText"_s).toString(), u"120\u00A0Mo"_s);
    EXPECT_EQ(rows()[3].toMap().value(u"cpuText"_s).toString(), u"3,0\u00A0%"_s);
    EXPECT_EQ(rows()[0].toMap().value(u"label"_s).toString(), u"Synchro des notes"_s);
    EXPECT_EQ(rows()[1].toMap().value(u"label"_s).toString(), u"nc-notes-sync"_s);
}

class ScriptOptimizerTest : public ::testing::Test {
protected:
    // The policy is one object for the whole process. Restoring it here and not at the end of the
    // test keeps a failed assertion from leaving a false system to the tests that follow.
    void TearDown() override { CommandPolicy::shared().setSystem(CommandPolicy::currentSystem()); }
};

TEST_F(ScriptOptimizerTest, RunsTheScriptsOnMacOSOnlyAndNeverInDryRun) {
    QStringList scripts;
    ScriptMemoryOptimizer optimizer([&scripts](const QString& script, const OptimizerLineHandler& onLine) {
        scripts.append(script);
        // The handler may be empty, as in the calls that pass {}, and calling an empty
        // std::function would throw.
        if (onLine) onLine(u"RAMOPT_MARKER|PROGRESS|1.0"_s, false);
        return CommandResult{0, u"RAMOPT_PREVIEW|5|300|a|b"_s, {}};
    });
    CommandPolicy::shared().setSystem(CommandPolicy::System::other);
    // The system is checked before the runner is used: the refusal has its own exit code, and the
    // list of scripts stays empty.
    EXPECT_EQ(optimizer.preview().exitCode, CommandPolicy::refusedExitCode);
    EXPECT_EQ(optimizer.run({731}, false, {}).exitCode, CommandPolicy::refusedExitCode);
    EXPECT_TRUE(scripts.isEmpty()) << "a macOS script never runs elsewhere";

    CommandPolicy::shared().setSystem(CommandPolicy::System::macOS);
    EXPECT_EQ(optimizer.preview().output, u"RAMOPT_PREVIEW|5|300|a|b"_s);
    ASSERT_EQ(scripts.size(), 1);
    // The script itself must print the prefix that the preview parser looks for, so the two have
    // to change together.
    EXPECT_TRUE(scripts[0].contains(u"RAMOPT_PREVIEW|"_s));
    QStringList lines;
    EXPECT_EQ(optimizer.run({731}, false, [&lines](const QString& l, bool) { lines.append(l); }).exitCode, 0);
    ASSERT_EQ(scripts.size(), 2);
    // The chosen pids are written into the shell loop of the script, here a single one.
    EXPECT_TRUE(scripts[1].contains(u"for pid in 731; do"_s));
    // Lines reach the caller's handler as they are, markers included; telling markers from log
    // text is left to the model.
    EXPECT_EQ(lines, QStringList{u"RAMOPT_MARKER|PROGRESS|1.0"_s});

    // Checked under the macOS setting, where a script would otherwise run, so the unchanged count
    // is due to the dry-run flag and not to the policy.
    const CommandResult dry = optimizer.run({731}, true, {});
    EXPECT_EQ(scripts.size(), 2) << "a dry run only shows the script";
    EXPECT_TRUE(dry.output.startsWith(u"[DRY-RUN] "_s));
}

}  // namespace
