// The monitor's tick schedule, its in-flight guards and its publishing rules, on scripted readers.
#include "Velmoras/monitor/DashboardMonitor.h"
#include "tests/monitor/FakeMonitorReaders.h"

#include <QCoreApplication>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

using namespace velmoras;
using namespace velmoras::test;
using namespace Qt::StringLiterals;

namespace {

// Each test gets a monitor on its own scripted readers, with a poll interval of an hour so that
// ticks come from the test and not from the timer.
class DashboardMonitorTest : public ::testing::Test {
protected:
    // Borrowed: the monitor owns the readers, so this pointer dies with it. After make() it points
    // to the new fake, whose call counts start at zero.
    FakeMonitorReaders* readers = nullptr;
    std::unique_ptr<DashboardMonitor> monitor;

    void SetUp() override { make(false); }
    // Can be called again in the middle of a test to start afresh. The host type is set before the
    // monitor takes the readers, so it already holds at the first tick.
    void make(bool appleSilicon) {
        auto fake = std::make_unique<FakeMonitorReaders>();
        fake->appleSilicon = appleSilicon;
        readers = fake.get();
        monitor = std::make_unique<DashboardMonitor>(std::move(fake));
        monitor->setPollIntervalMs(3600 * 1000);  // the test drives the ticks
    }
    // Runs one tick and waits up to 5 seconds for the polls it started, so the checks that follow
    // see settled values. A failed ASSERT leaves this helper but not the test that called it.
    void tick() {
        monitor->sample();
        ASSERT_TRUE(monitor->waitForPolls(5000));
    }
    // start() runs the first tick itself, which is why loops over later ticks begin at 2.
    void startAndSettle() {
        monitor->start();
        ASSERT_TRUE(monitor->waitForPolls(5000));
    }
    // The field order matters: the expected rows below are filled by position.
    struct Counts {
        int io, processes, gpu, fans, thermal;
        bool operator==(const Counts&) const = default;
    };
    Counts counts() const {
        return {readers->calls(u"io"_s), readers->calls(u"processes"_s), readers->calls(u"gpu"_s), readers->calls(u"fans"_s),
                readers->calls(u"thermal"_s)};
    }
    // The byte figures are fixed and unrelated to `percent`; usedBytes is what the monitor shows
    // as ramActiveBytes.
    static MemorySnapshot memory(double percent) {
        MemorySnapshot m;
        m.usagePercent = percent;
        m.availableBytes = 100;
        m.usedBytes = 300;
        m.pressureLabel = u"Moderate"_s;
        return m;
    }
};

TEST_F(DashboardMonitorTest, PollsAreStaggeredOverTheTicks) {
    make(true);  // the fan poll runs only on Apple silicon
    startAndSettle();
    // Tick n starts: disk/network on 1 and even ticks, processes on 1 and multiples of 5,
    // graphics on 1 and multiples of 4, fans every tick, thermal on 1 and multiples of 3.
    const QList<Counts> expected = {{1, 1, 1, 1, 1}, {2, 1, 1, 2, 1}, {2, 1, 1, 3, 2}, {3, 1, 2, 4, 2},
                                    {3, 2, 2, 5, 2}, {4, 2, 2, 6, 3}, {4, 2, 2, 7, 3}, {5, 2, 3, 8, 3},
                                    {5, 2, 3, 9, 4}, {6, 3, 3, 10, 4}, {6, 3, 3, 11, 4}, {7, 3, 4, 12, 5}};
    EXPECT_TRUE(counts() == expected[0]);
    // Row n - 1 holds the running totals after tick n. By tick 6, disk/network ran on 1, 2, 4 and
    // 6, processes on 1 and 5, graphics on 1 and 4, fans on all six and thermal on 1, 3 and 6,
    // giving {4, 2, 2, 6, 3}.
    for (int n = 2; n <= 12; ++n) {
        tick();
        const Counts c = counts();
        EXPECT_TRUE(c == expected[n - 1]) << "tick " << n << ": " << c.io << ' ' << c.processes << ' ' << c.gpu << ' '
                                          << c.fans << ' ' << c.thermal;
    }
}

TEST_F(DashboardMonitorTest, AProcessPollStillRunningIsNotStartedAgain) {
    // Must come before start(), whose first tick already polls the processes.
    readers->holdProcesses(true);
    monitor->start();
    for (int n = 2; n <= 10; ++n) monitor->sample();
    // Must come before the wait, which would otherwise run into its time limit with the process
    // poll still held. The six io calls (ticks 1, 2, 4, 6, 8 and 10) show that the held poll did
    // not block the others.
    readers->holdProcesses(false);
    ASSERT_TRUE(monitor->waitForPolls(5000));
    EXPECT_EQ(readers->calls(u"processes"_s), 1);  // ticks 5 and 10 found the first one in flight
    EXPECT_EQ(readers->calls(u"io"_s), 6);
    EXPECT_EQ(readers->calls(u"fans"_s), 0);       // not Apple silicon
    EXPECT_TRUE(monitor->processesLoaded());
}

// Load is the busy share of the counters' rise between two ticks, so the first tick can give just
// 0. Here the counters rise by 300, 0, 100 and 100, which is 500 in all; with 100 of them idle,
// the load is 400 / 500 = 80%.
TEST_F(DashboardMonitorTest, ProcessorLoadAndMemoryEveryTick) {
    readers->set([](auto& s) {
        s.ticks = CPUTicks{1000, 1000, 8000, 0};
        s.memory = memory(75);
    });
    startAndSettle();
    EXPECT_EQ(monitor->cpuUsage(), 0);  // no earlier counters
    EXPECT_EQ(monitor->ramUsage(), 75);
    EXPECT_EQ(monitor->ramPressureLabel(), u"Moderate"_s);
    readers->set([](auto& s) {
        s.ticks = CPUTicks{1300, 1000, 8100, 100};
        s.memory.reset();  // unreadable this time
    });
    tick();
    EXPECT_DOUBLE_EQ(monitor->cpuUsage(), 80.0);
    EXPECT_EQ(monitor->ramUsage(), 75);  // kept, and appended again
    EXPECT_EQ(monitor->ramHistory().size(), DashboardMonitor::historyLimit);
    // mid(30) returns everything from index 30 on, so two values here also fix historyLimit at 32.
    // The history has its full length after two ticks because it is filled from the outset.
    EXPECT_EQ(monitor->ramHistory().mid(30), (QList<double>{75, 75}));
    EXPECT_EQ(monitor->cpuHistory().last(), 80.0);
    EXPECT_EQ(monitor->ramActiveBytes(), 300);
}

TEST_F(DashboardMonitorTest, StartStopAndTheOneTimeSummary) {
    HardwareSummary summary;
    summary.modelName = u"Framework Laptop 13"_s;
    summary.osVersion = u"Debian GNU/Linux 12 (bookworm) (6.1.0)"_s;
    summary.logicalCoreCount = 8;
    readers->set([&](auto& s) { s.summary = summary; });
    int running = 0;
    const QObject countingScope;  // the count goes with this test's body; the fixture stops the monitor later
    // countingScope is declared after `running` and so is destroyed first, which cuts the
    // connection before the captured counter goes away.
    QObject::connect(monitor.get(), &DashboardMonitor::runningChanged, &countingScope, [&running] { ++running; });
    // The model name shown until the summary has been read.
    EXPECT_EQ(monitor->modelName(), u"Mac"_s);
    monitor->start();
    // A second start() on a running monitor does nothing: there is no second signal, and
    // sampleCount stays at 1.
    monitor->start();
    EXPECT_EQ(running, 1);
    ASSERT_TRUE(monitor->waitForPolls(5000));
    EXPECT_EQ(monitor->modelName(), u"Framework Laptop 13"_s);
    EXPECT_EQ(monitor->logicalCoreCount(), QVariant::fromValue<qint64>(8));
    EXPECT_EQ(monitor->sampleCount(), 1);
    monitor->stop();
    EXPECT_FALSE(monitor->isRunning());
    // Restarting takes a new sample but does not read the summary again.
    monitor->start();
    ASSERT_TRUE(monitor->waitForPolls(5000));
    EXPECT_EQ(readers->calls(u"summary"_s), 1);
    EXPECT_EQ(monitor->sampleCount(), 2);  // the schedule goes on from the old count
}

TEST_F(DashboardMonitorTest, TheSummaryIsReadAgainOnceTheAdministratorSessionOpens) {
    readers->summaryUsesPrivilegedReads = true;
    // The script needs a summary, even an empty one: the fake adds the storage figures to an
    // existing summary and passes nullopt through unchanged.
    readers->set([](auto& s) { s.summary = HardwareSummary{}; });
    startAndSettle();
    EXPECT_EQ(readers->calls(u"summary"_s), 1);
    EXPECT_EQ(monitor->storageHealthText(), u"Unavailable"_s) << "no privileged read without the session";
    monitor->setPrivilegedReadsAllowed(true);  // opened while shown: read at once
    ASSERT_TRUE(monitor->waitForPolls(5000));
    EXPECT_EQ(readers->calls(u"summary"_s), 2);
    EXPECT_EQ(monitor->storageHealthText(), u"SMART verified"_s);
    monitor->setPrivilegedReadsAllowed(false);
    monitor->setPrivilegedReadsAllowed(true);  // the figures are in: nothing more to read
    ASSERT_TRUE(monitor->waitForPolls(5000));
    EXPECT_EQ(readers->calls(u"summary"_s), 2);

    // Opened while the monitor is stopped: read at the next start, not before.
    make(false);
    // make() brought new readers with default flags and an empty script, so both are set again.
    readers->summaryUsesPrivilegedReads = true;
    readers->set([](auto& s) { s.summary = HardwareSummary{}; });
    startAndSettle();
    monitor->stop();
    monitor->setPrivilegedReadsAllowed(true);
    ASSERT_TRUE(monitor->waitForPolls(5000));
    EXPECT_EQ(readers->calls(u"summary"_s), 1);
    startAndSettle();
    EXPECT_EQ(readers->calls(u"summary"_s), 2);

    // Readers whose summary needs no privilege are never asked twice.
    make(false);
    startAndSettle();
    monitor->setPrivilegedReadsAllowed(true);
    ASSERT_TRUE(monitor->waitForPolls(5000));
    EXPECT_EQ(readers->calls(u"summary"_s), 1);
}

// The text is built from the stored SMART status and not from the reader's own wording, which is
// set to a phrase that must not appear. An empty status gives "Unavailable", and the 90% life left
// does not show in the text.
TEST_F(DashboardMonitorTest, StorageHealthReadOnceIsWrittenAgainInTheNewLanguage) {
    const struct {
        QString status;
        std::optional<qint64> life;
        QString english;
        QString french;
    } cases[] = {
        {QString(), std::nullopt, u"Unavailable"_s, u"Non disponible"_s},
        {u"Verified"_s, 90, u"SMART verified"_s, u"SMART vérifié"_s},
        {u"Failing"_s, std::nullopt, u"SMART warning"_s, u"SMART en alerte"_s},
    };
    for (const auto& c : cases) {
        auto fake = std::make_unique<FakeMonitorReaders>();
        HardwareSummary summary;
        summary.storageSmartStatus = c.status;
        summary.storageLifeRemainingPercent = c.life;
        summary.storageHealth = u"texte lu en français"_s;  // as the reader wrote it at the time
        fake->set([&summary](auto& s) { s.summary = summary; });
        DashboardMonitor m(std::move(fake));
        m.setPollIntervalMs(3600 * 1000);
        bool french = false;
        m.setLanguageSource([&french] { return french; });
        m.start();
        ASSERT_TRUE(m.waitForPolls(5000));
        EXPECT_EQ(m.storageHealthText(), c.english);
        french = true;
        // No tick runs between the switch and the check, so the new text can come just from what
        // the monitor already holds.
        m.languageDidChange();
        EXPECT_EQ(m.storageHealthText(), c.french) << "without reading the disk again";
        french = false;
        m.languageDidChange();
        EXPECT_EQ(m.storageHealthText(), c.english);
        // The language source refers to `french`, which is destroyed before `m`, so the monitor is
        // stopped and its polls are finished while the flag still exists.
        m.stop();
        m.waitForPolls(5000);
    }
}

TEST_F(DashboardMonitorTest, ResultsOfAStoppedMonitorAreDroppedExceptTheProcessLists) {
    readers->set([](auto& s) {
        s.io.diskReadMBs = 5;
        s.gpu = 40;
        s.processes.byCPU = {{42, u"worker"_s, 12.5, 100}};
        s.thermal.cpuTemp = 50;
        s.thermal.source = u"hwmon"_s;
    });
    // This counts as tick 1, when the io, process, graphics and thermal polls are all due.
    monitor->sample();  // ticks without start(): the monitor is stopped
    ASSERT_TRUE(monitor->waitForPolls(5000));
    EXPECT_EQ(monitor->diskReadMBs(), 0);
    EXPECT_FALSE(monitor->gpuUsage().isValid());
    EXPECT_FALSE(monitor->cpuTemperatureC().isValid());
    ASSERT_EQ(monitor->busiestProcesses().size(), 1);
    EXPECT_EQ(monitor->topProcessesList().first().toMap().value(u"name"_s), u"worker"_s);
    EXPECT_TRUE(monitor->processesLoaded());
    // The thermal guard was cleared anyway: the next due tick (the third) polls again.
    monitor->start();
    // start() was tick 2, when thermal is not due, so this is tick 3. Had the dropped result left
    // the in-flight guard set, no temperature would arrive here.
    tick();
    EXPECT_EQ(monitor->cpuTemperatureC(), QVariant(50.0));
}

// The current value is published as read, 140, while its history entry is limited to 100. The
// reading overwrites the newest entry, so the history keeps its length.
TEST_F(DashboardMonitorTest, GraphicsReadingReplacesTheNewestSample) {
    readers->set([](auto& s) { s.gpu = 140; });
    startAndSettle();
    EXPECT_EQ(monitor->gpuUsage(), QVariant(140.0));
    EXPECT_EQ(monitor->gpuHistory().last(), 100);  // clamped
    EXPECT_EQ(monitor->gpuHistory().size(), DashboardMonitor::historyLimit);
    readers->set([](auto& s) { s.gpu.reset(); });
    // Graphics is polled on ticks 1 and 4, so the empty reading is first met on tick 4.
    for (int n = 2; n <= 4; ++n) tick();
    EXPECT_EQ(monitor->gpuUsage(), QVariant(140.0));  // no value leaves the last one
}

// A missing temperature or power value keeps the last one, but a missing battery percentage clears
// what is shown. The thermal source text is replaced even when the values beside it are kept.
TEST_F(DashboardMonitorTest, ThermalAbsentValuesKeepAndBatteryAbsentValuesClear) {
    readers->set([](auto& s) {
        s.thermal.cpuTemp = 55;
        s.thermal.fanRPM = 1200;
        s.thermal.packagePowerW = 12;
        s.thermal.source = u"hwmon"_s;
        BatterySnapshot b;
        b.hasBattery = true;
        b.percent = 80;
        b.status = u"On battery"_s;
        s.battery = b;
    });
    startAndSettle();
    EXPECT_EQ(monitor->cpuTemperatureC(), QVariant(55.0));
    EXPECT_EQ(monitor->allFansList().size(), 1);  // single-fan fallback
    EXPECT_EQ(monitor->fans().first(), (FanSpeed{u"Fan"_s, 1200}));
    EXPECT_EQ(monitor->batteryPercent(), QVariant::fromValue<qint64>(80));

    readers->set([](auto& s) {
        s.thermal = ThermalSnapshot{};
        s.battery->percent.reset();
    });
    // Two ticks reach tick 3, the next one on which thermal is due.
    tick();
    tick();
    EXPECT_EQ(monitor->cpuTemperatureC(), QVariant(55.0));
    EXPECT_EQ(monitor->packagePowerW(), QVariant(12.0));
    EXPECT_EQ(monitor->thermalSource(), u"Capteurs non disponibles"_s);
    EXPECT_FALSE(monitor->batteryPercent().isValid());
    EXPECT_TRUE(monitor->batteryHasBattery());
}

// `published` is the list the thermal poll delivers first and `reading` is what the fan poll
// brings next. `speed` and `fans` are the expected results, with nullopt for a speed that must
// stay invalid.
struct FanCase {
    const char* name;
    FanList published;
    FanReading reading;
    std::optional<qint64> speed;
    FanList fans;
};
class FanRule : public ::testing::TestWithParam<FanCase> {};
// The two sources are kept apart by the schedule. On tick 1 the thermal poll publishes its list
// while the fan poll has nothing; on tick 2 thermal is not due, so the fan reading alone decides
// the result. The host must be Apple silicon, or the fan poll would not run.
TEST_P(FanRule, FastFanReadings) {
    auto fake = std::make_unique<FakeMonitorReaders>();
    fake->appleSilicon = true;
    FakeMonitorReaders* readers = fake.get();
    DashboardMonitor monitor(std::move(fake));
    monitor.setPollIntervalMs(3600 * 1000);
    readers->set([&](auto& s) {
        s.thermal.allFans = GetParam().published;
        s.thermal.source = u"x"_s;
    });
    monitor.start();
    ASSERT_TRUE(monitor.waitForPolls(5000));
    readers->set([&](auto& s) {
        s.thermal = ThermalSnapshot{};
        s.fans = GetParam().reading;
    });
    monitor.sample();
    ASSERT_TRUE(monitor.waitForPolls(5000));
    // Validity is checked apart from the value, because an invalid QVariant converts to 0 and
    // would look like a stopped fan.
    EXPECT_EQ(monitor.fanSpeedRPM().isValid(), GetParam().speed.has_value());
    if (GetParam().speed) {
        EXPECT_EQ(monitor.fanSpeedRPM().toLongLong(), *GetParam().speed);
    }
    EXPECT_EQ(monitor.fans(), GetParam().fans);
}
// A speed without a list updates the fan list if it has at most one fan, which then gets the name
// "Fan". With two fans, 1500 cannot be assigned to either, so they stay at 1000 and 1100. A list
// without a speed replaces the list and leaves the speed alone.
INSTANTIATE_TEST_SUITE_P(
    Readings, FanRule,
    ::testing::Values(
        FanCase{"speedAloneLeavesTwoFans", {{u"Left"_s, 1000}, {u"Right"_s, 1100}}, {1500, {}}, 1500,
                {{u"Left"_s, 1000}, {u"Right"_s, 1100}}},
        FanCase{"unnamedSingleFanGetsItsName", {{QString(), 900}}, {1200, {}}, 1200, {{u"Fan"_s, 1200}}},
        FanCase{"noFanYet", {}, {1200, {}}, 1200, {{u"Fan"_s, 1200}}},
        FanCase{"listWithoutSpeedLeavesTheSpeed", {}, {std::nullopt, {{u"F1"_s, 650}, {u"F2"_s, 660}}}, std::nullopt,
                {{u"F1"_s, 650}, {u"F2"_s, 660}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DashboardMonitorTest, ReleasedWhileAPollRuns) {
    readers->holdProcesses(true);
    monitor->start();
    // Destroying the monitor cancels and waits for its poll thread; the late result goes nowhere.
    std::thread release([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        readers->holdProcesses(false);
    });
    // release() empties the fixture's pointer, so its teardown does not delete the monitor a
    // second time.
    auto* raw = monitor.release();
    delete raw;
    release.join();
    // Delivers events still queued for this thread, so a late result that reached the deleted
    // monitor would show up here. The test passes by getting this far without a crash or a hang.
    QCoreApplication::processEvents();
    SUCCEED();
}

}  // namespace
