// The macOS monitor assembled: the thermal precedence over its sources, and the kernel readings
// through a scripted Mach host.
#include "tests/support/FakeMachHost.h"
#include "Velmoras/monitor/engine/MacMonitorReaders.h"
#include "Velmoras/monitor/engine/MacSamplerReader.h"
#include "Velmoras/monitor/engine/MacThermalMerge.h"

#include <gtest/gtest.h>

using namespace velmoras;
using namespace velmoras::monitor;
using namespace velmoras::monitor::mac;
using namespace Qt::StringLiterals;

namespace {

// The single speed and the fan list are set independently, so a case can describe a source that
// gives a speed but no named fans.
ThermalSnapshot snapshot(std::optional<double> cpu, std::optional<double> gpu, std::optional<qint64> fan = {},
                         FanList fans = {}) {
    ThermalSnapshot s;
    s.cpuTemp = cpu;
    s.gpuTemp = gpu;
    s.fanRPM = fan;
    s.allFans = std::move(fans);
    return s;
}

// On Apple Silicon the sampler comes first, and powermetrics only fills in powers the sampler
// lacks. The sources carry different numbers, so each expected value shows which one it came from.
TEST(MacThermalMerge, AppleSiliconPrecedence) {
    ThermalSources in;
    in.appleSilicon = true;
    ThermalSnapshot sampler = snapshot(55, 44, 1200, {{u"Fan 0"_s, 1200}});
    sampler.cpuPowerW = 3;
    sampler.thermalPressure = u"Nominal"_s;
    ThermalSnapshot power = snapshot(70, 71, 2000, {{u"Fan 0"_s, 2000}});
    power.cpuPowerW = 9;
    power.gpuPowerW = 4;
    in.sampler = sampler;
    in.powermetrics = power;
    ThermalSnapshot out = mergeThermalSources(in);
    EXPECT_EQ(out.cpuTemp, 55.0);
    EXPECT_EQ(out.gpuTemp, 44.0);
    EXPECT_EQ(out.fanRPM, 1200);
    EXPECT_EQ(out.cpuPowerW, 3.0);
    EXPECT_EQ(out.gpuPowerW, 4.0);  // the sampler has none: powermetrics'
    EXPECT_EQ(out.source, samplerSourceLabel);

    // With the sampler gone, powermetrics still gives the powers and the label, but its 70 and 71
    // degrees and its 2000 rpm must not appear.
    in.sampler.reset();
    out = mergeThermalSources(in);
    EXPECT_FALSE(out.cpuTemp);  // powermetrics' temperatures are not used here
    EXPECT_FALSE(out.fanRPM);
    EXPECT_EQ(out.source, u"powermetrics"_s);

    in.powermetrics.reset();
    // The sensor tool's fans are the last fallback here. The single speed is that of the first fan
    // in the list, 650.
    in.sensorToolFans.fans = {{u"F1"_s, 650}, {u"F2"_s, 660}};
    out = mergeThermalSources(in);
    EXPECT_EQ(out.fanRPM, 650);
    EXPECT_EQ(out.source, sensorToolFanSourceLabel);

    // Temperatures out of range with no fan: powers keep the snapshot, the label says nothing
    // answered.
    ThermalSources hot;
    hot.appleSilicon = true;
    // One value lies above the accepted range and the other below it, so both are discarded while
    // the 0.2 W reading survives.
    ThermalSnapshot implausible = snapshot(150, 0.5);
    implausible.anePowerW = 0.2;
    hot.sampler = implausible;
    out = mergeThermalSources(hot);
    EXPECT_FALSE(out.cpuTemp);
    EXPECT_EQ(out.anePowerW, 0.2);
    EXPECT_EQ(out.source, noSensorsSourceLabel);
    // The limits themselves are excluded: exactly 1.0 and 130.0 are rejected, so the fan alone
    // earns the sampler its label. The next case, 1.0001 and 129.99, lies just inside.
    hot.sampler = snapshot(1.0, 130.0, 1200);
    EXPECT_EQ(mergeThermalSources(hot).source, samplerSourceLabel);
    hot.sampler = snapshot(1.0001, 129.99);
    EXPECT_EQ(mergeThermalSources(hot).cpuTemp, 1.0001);
}

// appleSilicon keeps its default here, which selects the Intel rules: SMC temperatures come first,
// and the other sources fill in what is missing.
TEST(MacThermalMerge, IntelPrecedenceAndLabels) {
    ThermalSources all;
    all.smcCPU = 40;
    all.smcGPU = 41;
    all.sensorToolTemps = {45, 46};
    all.powermetrics = snapshot(66, 77, 2000, {{u"Exhaust Fan"_s, 2000}});
    ThermalSnapshot sampler = snapshot(55, 44);
    sampler.packagePowerW = 12;
    all.sampler = sampler;
    int registryReads = 0;
    // The registry is passed as a callback so that it is queried only when no better GPU
    // temperature exists. The counter proves this: with the SMC's 41 present it stays at 0.
    all.registryGPU = [&] { ++registryReads; return std::optional<double>(50); };
    ThermalSnapshot out = mergeThermalSources(all);
    EXPECT_EQ(out.cpuTemp, 40.0);
    EXPECT_EQ(out.gpuTemp, 41.0);
    EXPECT_EQ(out.allFans, (FanList{{u"Exhaust Fan"_s, 2000}}));
    EXPECT_EQ(out.packagePowerW, 12.0);
    // Temperatures and fans may come from different sources. The label then names both, with
    // "(fan)" marking the one that gave only the speeds.
    EXPECT_EQ(out.source, u"SMC + powermetrics (fan)"_s);
    EXPECT_EQ(registryReads, 0);

    ThermalSources iStats;
    // CPU and GPU are resolved separately: 45 comes from the sensor tool and the GPU value from
    // the SMC, yet the label names only the SMC.
    iStats.sensorToolTemps = {45, std::nullopt};
    iStats.smcGPU = 50;
    EXPECT_EQ(mergeThermalSources(iStats).cpuTemp, 45.0);
    EXPECT_EQ(mergeThermalSources(iStats).source, u"SMC"_s);

    ThermalSources fanOnly;
    // A speed without a list becomes a single entry called "Fan", and it takes precedence over the
    // SMC's 1500.
    fanOnly.powermetrics = snapshot(std::nullopt, std::nullopt, 2000);
    fanOnly.smcFans = {{u"Fan 0"_s, 1500}};
    out = mergeThermalSources(fanOnly);
    EXPECT_EQ(out.allFans, (FanList{{u"Fan"_s, 2000}}));
    EXPECT_EQ(out.source, u"powermetrics (fan)"_s);

    // powermetrics has a temperature but no fan, so the SMC's 1500 fills the gap without changing
    // the label. Once powermetrics is removed, SMC fans alone still leave the no-sensors label.
    ThermalSources smcFans;
    smcFans.powermetrics = snapshot(60, std::nullopt);
    smcFans.smcFans = {{u"Fan 0"_s, 1500}};
    out = mergeThermalSources(smcFans);
    EXPECT_EQ(out.fanRPM, 1500);
    EXPECT_EQ(out.source, u"powermetrics"_s);
    smcFans.powermetrics.reset();
    EXPECT_EQ(mergeThermalSources(smcFans).source, noSensorsSourceLabel);

    ThermalSources registry;
    registry.registryGPU = [] { return std::optional<double>(50); };
    out = mergeThermalSources(registry);
    EXPECT_EQ(out.gpuTemp, 50.0);
    EXPECT_EQ(out.source, u"IORegistry"_s);

    // Cluster temperatures are kept only alongside an accepted temperature. Alone they are dropped
    // and do not count as an answer.
    ThermalSources clustersOnly;
    ThermalSnapshot onlyClusters;
    onlyClusters.cpuClusterTemps = {{u"P-cores"_s, 50}};
    clustersOnly.sampler = onlyClusters;
    out = mergeThermalSources(clustersOnly);
    EXPECT_TRUE(out.cpuClusterTemps.isEmpty());
    EXPECT_EQ(out.source, noSensorsSourceLabel);
}

// Time in seconds that moves only when a test changes it, so rates and back-off delays can be
// checked exactly without waiting.
struct Clock {
    double now = 100;
};

// The returned readers hold a reference to the clock, so the Clock must outlive them. Without a
// runner, every command fails and only the scripted host can answer.
MacMonitorReaders readers(std::shared_ptr<test::FakeMachHost> host, Clock& clock, CommandRunner run = {}) {
    if (!run) run = [](const QString&, const QStringList&, bool, double) { return std::optional<QString>(); };
    return MacMonitorReaders({host, std::move(run), [&clock] { return clock.now; }, {}, {}});
}

TEST(MacMonitorReaders, KernelFiguresThroughTheHost) {
    auto host = std::make_shared<test::FakeMachHost>();
    Clock clock;
    // 16 GiB, 1.5 GiB free and 2.5 GiB inactive in 16 KiB pages: 12 GiB used, "Moderate".
    host->vm = MachHost::VMStatistics{98304, 163840, 1000, 2000};
    host->page = 16384;
    host->physical = 16ull << 30;
    host->swap = MachHost::SwapUsage{2ull << 30, 1ull << 30, 1ull << 30};
    host->load = MachHost::CPULoad{10, 20, 30, 40};
    host->sysctl.insert("hw.optional.arm64", 1);
    MacMonitorReaders r = readers(host, clock);
    EXPECT_TRUE(r.isAppleSiliconHost());
    EXPECT_EQ(r.cpuCounterBits(), 32);
    const auto memory = r.readMemorySnapshot();
    ASSERT_TRUE(memory);
    // Free and inactive pages both count as available: (16 - 1.5 - 2.5) / 16 = 75%.
    EXPECT_DOUBLE_EQ(memory->usagePercent, 75.0);
    EXPECT_EQ(memory->pressureLabel, u"Moderate"_s);
    EXPECT_EQ(memory->swapUsedBytes, qint64{1} << 30);
    EXPECT_EQ(r.readCPUTicks()->nice, 40u);

    // With no physical size there is no total to divide by, so the whole snapshot is absent. A
    // missing swap reading, by contrast, is reported as a pair of zeros.
    host->physical = 0;
    EXPECT_FALSE(r.readMemorySnapshot());
    host->swap.reset();
    EXPECT_EQ(r.readSwapUsage(), (std::pair<qint64, qint64>{0, 0}));
    EXPECT_FALSE(readers(std::make_shared<test::FakeMachHost>(), clock).isAppleSiliconHost());
}

TEST(MacMonitorReaders, ProcessTableSharesAndNames) {
    auto host = std::make_shared<test::FakeMachHost>();
    Clock clock;
    // Process 0 must not be listed, which is why three of the four rows are expected. The row with
    // neither name nor path is shown by its number, as "[1234]".
    host->processes = {
        {1234, "", 100 << 20, 0, {}},
        {77, "Safari", 300 << 20, 0, "/Applications/Safari.app/Contents/MacOS/Safari"},
        {88, "worker", 50 << 20, 0, "/usr/local/bin/worker"},
        {0, "kernel_task", 1 << 20, 0, {}},
    };
    host->tooSmallAnswers = 2;  // the third read, at four times the size, succeeds
    MacMonitorReaders r = readers(host, clock);
    TopProcesses first = r.readTopProcesses(10);
    ASSERT_EQ(first.byMemory.size(), 3);
    EXPECT_EQ(first.byMemory[0].name, u"Safari"_s);
    EXPECT_EQ(first.byMemory[1].name, u"[1234]"_s);
    // CPU share needs two readings of the counters, so the first call can only report 0.
    for (const ProcessInfo& p : first.byCPU) EXPECT_EQ(p.cpuPercent, 0);

    clock.now += 2;
    host->processes[2].cpuNanoseconds = 16'000'000'000;  // eight cores for two seconds
    // Indexes follow the host's table, so 1 is Safari. Its 100 s of CPU time over 2 s would be
    // 5000%, which is capped at 999.9; the worker's 16 s over 2 s gives 800%.
    host->processes[1].cpuNanoseconds = 100'000'000'000;
    TopProcesses second = r.readTopProcesses(2);
    ASSERT_EQ(second.byCPU.size(), 2);
    EXPECT_EQ(second.byCPU[0].name, u"Safari"_s);
    EXPECT_EQ(second.byCPU[0].cpuPercent, 999.9);
    EXPECT_EQ(second.byCPU[1].name, u"worker"_s);
    EXPECT_DOUBLE_EQ(second.byCPU[1].cpuPercent, 800.0);

    // Three refusals use up the attempts, since the third read is the last one tried. The result
    // is then empty instead of repeating the previous table.
    host->tooSmallAnswers = 3;
    EXPECT_TRUE(r.readTopProcesses(10).byCPU.isEmpty());
}

TEST(MacMonitorReaders, ThroughputBaselineAndGraphics) {
    auto host = std::make_shared<test::FakeMachHost>();
    Clock clock;
    QString netstat;
    const CommandRunner run = [&](const QString& program, const QStringList& arguments, bool, double) -> std::optional<QString> {
        if (program == u"/usr/sbin/netstat"_s) return netstat;
        // Answers for one registry class only, so the GPU reader has to get past queries for other
        // classes that return nothing.
        if (program == u"/usr/sbin/ioreg"_s && arguments.last() == u"IOGPU"_s)
            return u"\"PerformanceStatistics\" = {\"GPUBusy\"=0.42}"_s;
        return std::nullopt;
    };
    MacMonitorReaders r = readers(host, clock, run);
    // Builds a table with a single address row, the kind whose bytes are counted, placing in and
    // out in the Ibytes and Obytes columns.
    const auto table = [](quint64 in, quint64 out) -> QString {
        return u"Name Mtu Network Address Ipkts Ierrs Ibytes Opkts Oerrs Obytes Coll\n"
               "en0 1500 192.168.1 192.168.1.20 9 0 "_s + QString::number(in) + u" 8 0 "_s + QString::number(out) +
               u" 0\n"_s;
    };
    netstat = table(1000, 1000);
    EXPECT_EQ(r.readIOSnapshot().netDownKBs, 0);  // first reading
    clock.now += 0.05;                            // elapsed floor: 0.1 s
    netstat = table(1000 + 10240, 1000 + 1024);
    IOSnapshot io = r.readIOSnapshot();
    // The floor replaces the real 0.05 s: 10240 bytes are 10 KB, and over 0.1 s that is 100 KB/s.
    // Without it the result would be 200.
    EXPECT_DOUBLE_EQ(io.netDownKBs, 100.0);
    EXPECT_DOUBLE_EQ(io.netUpKBs, 10.0);
    clock.now += 1;
    // Counters lower than the previous ones give 0, not a negative or wrapped rate. The low value
    // still becomes the new baseline, so the next 2048 bytes over one second read as 2.0 KB/s.
    netstat = table(10, 10);  // counter reset
    EXPECT_EQ(r.readIOSnapshot().netDownKBs, 0);
    clock.now += 1;
    netstat = table(10 + 2048, 10);
    EXPECT_DOUBLE_EQ(r.readIOSnapshot().netDownKBs, 2.0);
    EXPECT_DOUBLE_EQ(*r.readGPUUsage(), 42.0);
}

TEST(MacMonitorReaders, IntelThermalReadsTheControllerAndRegistry) {
    auto host = std::make_shared<test::FakeMachHost>();
    Clock clock;
    host->smcKeys.insert(u"TC0P"_s, {"sp78", QByteArray("\x2D\x80", 2)});
    // FNum gives the number of fans. With a count of 1, F0Ac is the one speed to read, and it
    // becomes "Fan 0".
    host->smcKeys.insert(u"FNum"_s, {"ui8 ", QByteArray("\x01", 1)});
    host->smcKeys.insert(u"F0Ac"_s, {"fpe2", QByteArray("\x1F\x40", 2)});
    QStringList programs;
    const CommandRunner run = [&](const QString& program, const QStringList& arguments, bool, double) -> std::optional<QString> {
        // Records the program with its second argument, which for sudo is the tool being run.
        // value(1) gives an empty string when there are fewer arguments, where at(1) would be out
        // of range.
        programs.append(program + u' ' + arguments.value(1));
        if (program == u"/usr/sbin/ioreg"_s && arguments.last() == u"IOAccelerator"_s) return u"\"Temperature\" = 5125\n"_s;
        return std::nullopt;
    };
    MacMonitorReaders r = readers(host, clock, run);
    const ThermalSnapshot t = r.thermalSnapshot();
    // sp78 has eight fractional bits: 0x2D is 45 and 0x80 / 256 is 0.5. The fan's fpe2 has two:
    // 0x1F40 is 8000, and 8000 / 4 = 2000.
    EXPECT_EQ(t.cpuTemp, 45.5);
    // The controller has no GPU key here, so the registry answers, with 5125 read as hundredths of
    // a degree.
    EXPECT_EQ(t.gpuTemp, 51.25);
    EXPECT_EQ(t.allFans, (FanList{{u"Fan 0"_s, 2000}}));
    EXPECT_EQ(t.source, u"SMC"_s);
    // sudo only once the administrator session is open.
    EXPECT_FALSE(programs.contains(u"/usr/bin/sudo /usr/bin/powermetrics"_s));
    r.setPrivilegedReadsAllowed(true);
    (void)r.thermalSnapshot();
    EXPECT_TRUE(programs.contains(u"/usr/bin/sudo /usr/bin/powermetrics"_s));
    programs.clear();
    // The log is cleared and the back-off has expired, so the absence of sudo below can only come
    // from the withdrawn permission, not from a delayed retry.
    clock.now += 30;  // past the back-off of the refused round
    r.setPrivilegedReadsAllowed(false);
    (void)r.thermalSnapshot();
    EXPECT_FALSE(programs.contains(u"/usr/bin/sudo /usr/bin/powermetrics"_s));
}

}  // namespace
