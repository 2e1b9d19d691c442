// The Linux load readers on small /proc and /sys trees, then once on this machine's own.
#include "Velmoras/monitor/engine/LinuxLoadReaders.h"
#include "Velmoras/monitor/engine/LinuxMonitorReaders.h"
#include "Velmoras/monitor/engine/LinuxProcessReader.h"
#include "Velmoras/monitor/engine/LinuxThroughputReader.h"
#include "Velmoras/monitor/engine/SysfsFiles.h"
#include "tests/support/FixtureTree.h"

#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace velmoras;
using namespace velmoras::monitor;
using namespace velmoras::test;
using namespace Qt::StringLiterals;

namespace {

// Readers are pointed at small hand-written proc and sys trees, or their parsers are given text
// directly, and the figures they return are compared with values worked out from that text. Disk,
// network and CPU shares are rates, so those tests write counters, read once for a baseline, move
// a fake clock, write new counters and read again. The fixtures own both the tree and the clock,
// and the reader calls back into the fixture for the time, so no test has to sleep. The last test
// runs the same kind of readers on the real /proc and can only check plausibility.
TEST(ProcStat, MapsTheKernelCountersOntoFourTicks) {
    // The ninth and tenth figures are guest time, which the kernel already includes in user and
    // nice; user therefore stays 100 and not 109. The cpu0 line must not replace or add to the
    // total line.
    const auto ticks = parseProcStatCPU("cpu  100 20 30 400 50 6 7 8 9 10\ncpu0 1 2 3 4\n");
    ASSERT_TRUE(ticks);
    EXPECT_EQ(ticks->user, 100u);
    EXPECT_EQ(ticks->nice, 20u);
    EXPECT_EQ(ticks->system, 30u + 6 + 7 + 8);  // irq, softirq and steal are system time
    EXPECT_EQ(ticks->idle, 400u + 50);          // waiting for I/O is idle
    // Text without the total cpu line gives no value, so a caller can tell it from a machine with
    // zero ticks.
    EXPECT_FALSE(parseProcStatCPU("intr 1 2 3\n"));
    EXPECT_FALSE(parseProcStatCPU(""));
}

TEST(Meminfo, AvailableIsMemAvailableAndCompressedCountsZram) {
    FixtureTree tree;
    tree.writeFile(u"proc/meminfo"_s,
                   "MemTotal:       16000000 kB\nMemFree:         1000000 kB\nMemAvailable:    6000000 kB\n"
                   "Inactive:        5000000 kB\nUnevictable:       10000 kB\nSUnreclaim:        20000 kB\n"
                   "KernelStack:       30000 kB\nPageTables:        40000 kB\nZswap:             50000 kB\n"
                   "SwapTotal:       2000000 kB\nSwapFree:        1500000 kB\n");
    // The expected share of zram is 2048000, the memory it really occupies, not the 4096000 bytes
    // stored in it or their 1024000 compressed size.
    tree.writeFile(u"sys/block/zram0/mm_stat"_s, "4096000 1024000 2048000 0 2048000 10 0 0\n");
    // A block device without mm_stat adds nothing to the compressed figure.
    tree.writeFile(u"sys/block/sda/stat"_s, "0\n");
    const LinuxMemoryReader reader(tree.path(u"proc"_s), tree.path(u"sys"_s));
    const auto m = reader.read();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->availableBytes, 6000000LL * 1024);  // not MemFree + Inactive
    // Used is total minus available: 16000000 - 6000000 = 10000000 kB, which is also the 62.5 %
    // checked next.
    EXPECT_EQ(m->usedBytes, 10000000LL * 1024);
    EXPECT_DOUBLE_EQ(m->usagePercent, 62.5);
    EXPECT_EQ(m->pressureLabel, u"Nominal"_s);
    // Wired is the sum of four lines: Unevictable 10000, SUnreclaim 20000, KernelStack 30000 and
    // PageTables 40000 kB.
    EXPECT_EQ(m->wiredBytes, 100000LL * 1024);
    EXPECT_EQ(m->compressedBytes, 50000LL * 1024 + 2048000);
    EXPECT_EQ(m->swapTotalBytes, 2000000LL * 1024);
    EXPECT_EQ(m->swapUsedBytes, 500000LL * 1024);

    const LinuxMemoryReader missing(tree.path(u"nowhere"_s), tree.path(u"sys"_s));
    EXPECT_FALSE(missing.read());
    // MemFree alone is not enough for a snapshot; the result is empty and not filled with zeros.
    EXPECT_FALSE(parseMeminfo("MemFree: 10 kB\n", 0));
}

// Gives each test a reader with two real disks and two real network interfaces among virtual ones.
// Member order matters: the reader is initialised from the tree, so the tree must be declared
// first. The reader also exists before SetUp creates the directories, so it has to find the
// devices when it reads, not when it is built.
class ThroughputTest : public ::testing::Test {
protected:
    FixtureTree tree;
    double now = 100;
    void SetUp() override {
        // The device entry is what marks hardware here: sda, nvme0n1, eth0 and wlp2s0 have one,
        // while the loop, mapping, zram, md and virtual network entries do not.
        for (const char* disk : {"sda", "nvme0n1"}) tree.makeDir(u"sys/block/"_s + QLatin1StringView(disk) + u"/device"_s);
        for (const char* other : {"loop0", "dm-0", "zram0", "md0"}) tree.makeDir(u"sys/block/"_s + QLatin1StringView(other));
        for (const char* nic : {"eth0", "wlp2s0"}) tree.makeDir(u"sys/class/net/"_s + QLatin1StringView(nic) + u"/device"_s);
        for (const char* virt : {"lo", "docker0", "veth1"}) tree.makeDir(u"sys/class/net/"_s + QLatin1StringView(virt));
    }
    // Sectors read and written per device, bytes received and sent per interface.
    void write(quint64 sdaRead, quint64 sdaWrite, quint64 rx, quint64 tx) {
        // After the name come reads, merged reads, sectors read and read time, then the same four
        // for writes, so the sector counts are the third and seventh figures. The device numbers
        // are the same on each line; only the name tells devices apart.
        const auto disk = [](const char* name, quint64 r, quint64 w) -> QByteArray {
            return QByteArray("   8       0 ") + name + " 10 0 " + QByteArray::number(r) + " 0 20 0 " + QByteArray::number(w) +
                   " 0 0 0 0 0 0 0 0 0 0\n";
        };
        // The partition sda1 repeats the counters of sda, so counting both would double the disk
        // rates.
        tree.writeFile(u"proc/diskstats"_s, disk("sda", sdaRead, sdaWrite) + disk("sda1", sdaRead, sdaWrite) +
                                                disk("dm-0", 999999, 999999) + disk("loop0", 5555, 0) + disk("nvme0n1", 0, 0));
        const auto nic = [](const char* name, quint64 r, quint64 t) -> QByteArray {
            // Eight receive columns precede the eight transmit columns, which makes sent bytes the
            // ninth figure after the colon.
            return QByteArray(name) + ": " + QByteArray::number(r) + " 0 0 0 0 0 0 0 " + QByteArray::number(t) + " 0 0 0 0 0 0 0\n";
        };
        // Two heading lines come first, as in the real file, and must be skipped. eth0 and wlp2s0
        // get equal counters, hence the factor 2 in the expected rates.
        tree.writeFile(u"proc/net/dev"_s, QByteArray("Inter-|   Receive\n face |bytes\n") + nic("lo", 999999, 999999) +
                                              nic("eth0", rx, tx) + nic("wlp2s0", rx, tx) + nic("docker0", 77777, 77777) +
                                              nic("veth1", 5, 5));
    }
    LinuxThroughputReader reader{tree.path(u"proc"_s), tree.path(u"sys"_s), [this] { return now; }};
};

TEST_F(ThroughputTest, WholeDisksAndPhysicalInterfacesOnlyWithReadAndWriteApart) {
    write(0, 0, 0, 0);
    const IOSnapshot first = reader.read();
    // Without an earlier reading there is no interval to divide by, so the first rates are zero.
    EXPECT_EQ(first.diskReadMBs, 0);
    EXPECT_EQ(first.netDownKBs, 0);
    now += 2;
    // sda: 4096 sectors read (2 MiB) and 2048 written (1 MiB) in 2 s; its partition, the mapping
    // and the loop device are not counted again.
    write(4096, 2048, 10240, 4096);
    const IOSnapshot second = reader.read();
    EXPECT_DOUBLE_EQ(second.diskReadMBs, 1.0);
    EXPECT_DOUBLE_EQ(second.diskWriteMBs, 0.5);
    // eth0 and the Wi-Fi interface, not loopback, the bridge or the veth.
    EXPECT_DOUBLE_EQ(second.netDownKBs, 2 * 10240 / 2.0 / 1024);
    // Two interfaces with 4096 bytes each over 2 s make 4096 bytes per second, or 4 KB/s.
    EXPECT_DOUBLE_EQ(second.netUpKBs, 2 * 4096 / 2.0 / 1024);
}

TEST_F(ThroughputTest, ShortIntervalsAndCounterResets) {
    write(0, 0, 0, 0);
    reader.read();
    now += 0.05;  // counts as 0.1 s
    write(0, 0, 1024, 0);
    // The interval has a floor of 0.1 s: 2048 bytes give 20 KB/s, where the real 0.05 s would give
    // 40. This keeps two quick polls from showing a spike.
    EXPECT_DOUBLE_EQ(reader.read().netDownKBs, 2 * 1024 / 0.1 / 1024);
    now += 1;
    write(0, 0, 10, 0);  // an interface was reset
    const IOSnapshot reset = reader.read();
    // The total fell from 2048 to 20 bytes. The counters are unsigned, so a plain subtraction
    // would wrap to a huge number; the rate is reported as zero.
    EXPECT_EQ(reset.netDownKBs, 0);
    EXPECT_EQ(reset.netUpKBs, 0);
    now += 1;
    write(0, 0, 10 + 512, 0);  // the lower total became the new baseline
    // Each of the two interfaces gained 512 bytes since the reset, 1024 in all over 1 s. Measured
    // from the old total of 2048 the result would still be a drop.
    EXPECT_DOUBLE_EQ(reader.read().netDownKBs, 1.0);
}

TEST_F(ThroughputTest, AFailedReadKeepsTheBaselineOfItsFile) {
    // The lost file's rate spreads over the 4 s since its last good read; the other file was read
    // at the gap, so its rate is over 2 s.
    struct Case {
        QString lost;
        double diskReadMBs;
        double netDownKBs;
    };
    // The reader keeps a time per file as well as counters. With diskstats lost, 4 MiB over 4 s is
    // 1 MB/s and 8 KiB over 2 s is 4 KB/s; with net/dev lost, the figures are 2 MB/s and 2 KB/s.
    for (const Case& c : {Case{u"proc/diskstats"_s, 4.0 / 4, 2 * 4096 / 2.0 / 1024},
                          Case{u"proc/net/dev"_s, 4.0 / 2, 2 * 4096 / 4.0 / 1024}}) {
        const QString& lost = c.lost;
        SCOPED_TRACE(lost.toStdString());
        // A new reader for each case, so the baseline of the previous case cannot leak in; the
        // write that follows also restores the file that case removed.
        LinuxThroughputReader fresh{tree.path(u"proc"_s), tree.path(u"sys"_s), [this] { return now; }};
        write(0, 0, 0, 0);
        fresh.read();
        now += 2;
        ASSERT_TRUE(QFile::remove(tree.path(lost)));  // unreadable for one poll
        const IOSnapshot gap = fresh.read();
        // The file that remains has unchanged counters, so its rate is zero too and the sum can be
        // checked at once.
        EXPECT_EQ(gap.diskReadMBs + gap.netDownKBs, 0) << "a file that cannot be read gives no rate";
        now += 2;
        write(8192, 0, 4096, 0);  // 4 MiB read, 8 KiB received (two interfaces)
        const IOSnapshot next = fresh.read();
        EXPECT_DOUBLE_EQ(next.diskReadMBs, c.diskReadMBs);
        EXPECT_DOUBLE_EQ(next.netDownKBs, c.netDownKBs);
    }
}

class ProcessReaderTest : public ::testing::Test {
protected:
    FixtureTree tree;
    double now = 50;
    // Ticks of 100 per second, pages of 4 KiB.
    LinuxProcessReader reader{tree.path(u"proc"_s), [this] { return now; }, 100, 4096};
    // Writes one stat line with the fields in kernel order: CPU ticks in fields 14 and 15, start
    // time in 22, resident pages in 24. Calling it again for the same pid replaces the line, which
    // is how the tests let a process age or be replaced.
    void process(int pid, const QByteArray& comm, quint64 utime, quint64 stime, quint64 start, quint64 residentPages) {
        const QString dir = u"proc/"_s + QString::number(pid);
        tree.writeFile(dir + u"/stat"_s, QByteArray::number(pid) + " (" + comm + ") S 1 1 1 0 -1 0 0 0 0 0 " +
                                             QByteArray::number(utime) + " " + QByteArray::number(stime) +
                                             " 0 0 20 0 1 0 " + QByteArray::number(start) + " 4096000 " +
                                             QByteArray::number(residentPages) + " 18446744073709551615 1 1 0 0 0\n");
    }
};

TEST_F(ProcessReaderTest, SharesComeFromTheTimeSinceThePreviousReading) {
    process(1200, "worker", 0, 0, 500, 256);         // 1 MiB
    process(1300, "a (odd) name", 0, 0, 600, 2560);  // parentheses and blanks in the name
    process(1400, "recycled", 0, 0, 700, 10);
    tree.writeFile(u"proc/self/stat"_s, "x");  // not a pid
    const TopProcesses first = reader.read(10);
    ASSERT_EQ(first.byCPU.size(), 3);
    // A process seen for the first time has no earlier ticks, so its share is zero even if it has
    // used CPU since it started.
    for (const ProcessInfo& p : first.byCPU) EXPECT_EQ(p.cpuPercent, 0) << p.name.toStdString();
    EXPECT_EQ(first.byMemory.first().name, u"a (odd) name"_s);
    EXPECT_DOUBLE_EQ(first.byMemory.first().memMB, 10.0);

    now += 2;
    // 1200 + 400 ticks at 100 per second are 16 s; over 2 s that is 800 %, so shares are per core
    // and may exceed 100.
    process(1200, "worker", 1200, 400, 500, 256);  // 16 s of CPU in 2 s: eight cores busy
    process(1300, "a (odd) name", 100, 0, 600, 2560);
    process(1400, "recycled", 500, 0, 9999, 10);    // same pid, another process: no share yet
    // Neither this process nor the recycled pid has a baseline. Taking their whole tick counts
    // would give 150 % and 250 % and push pid 1300 out of the two places asked for.
    process(1500, "newcomer", 300, 0, 800, 10);
    const TopProcesses second = reader.read(2);
    ASSERT_EQ(second.byCPU.size(), 2);
    EXPECT_EQ(second.byCPU[0].pid, 1200);
    EXPECT_DOUBLE_EQ(second.byCPU[0].cpuPercent, 800.0);
    EXPECT_EQ(second.byCPU[1].pid, 1300);
    EXPECT_DOUBLE_EQ(second.byCPU[1].cpuPercent, 50.0);

    now += 0.5;
    process(1200, "worker", 1200 + 10000, 400, 500, 256);
    // 10000 ticks in half a second would be 20000 %; shares are capped at 999.9.
    EXPECT_DOUBLE_EQ(reader.read(1).byCPU[0].cpuPercent, 999.9);
}

TEST_F(ProcessReaderTest, TiesAndNames) {
    process(2000, "small", 0, 0, 1, 100);
    process(2001, "big", 0, 0, 1, 300);
    // The name of the .app bundle wins over the kernel's short name "big".
    tree.makeSymlink(u"proc/2001/exe"_s, u"/opt/Tools/Editor.app/Contents/MacOS/editor-bin"_s);
    process(2002, "", 0, 0, 1, 200);
    // The kernel adds " (deleted)" to the link when the executable was removed or replaced; the
    // suffix must not reach the displayed name.
    tree.makeSymlink(u"proc/2002/exe"_s, u"/usr/local/bin/worker (deleted)"_s);
    // Neither a short name nor an executable link: the pid in brackets is the last resort.
    process(2003, "", 0, 0, 1, 50);
    const TopProcesses lists = reader.read(10);
    // Equal shares: the larger memory first.
    ASSERT_EQ(lists.byCPU.size(), 4);
    EXPECT_EQ(lists.byCPU[0].name, u"Editor"_s);
    EXPECT_EQ(lists.byCPU[1].name, u"worker"_s);
    EXPECT_EQ(lists.byCPU[2].name, u"small"_s);
    EXPECT_EQ(lists.byCPU[3].name, u"[2003]"_s);

    // With nested bundles the innermost one names the process.
    EXPECT_EQ(processDisplayName(u"/A/Outer.app/Contents/Frameworks/Inner.app/Contents/MacOS/x"_s, u"f"_s), u"Inner"_s);
    EXPECT_EQ(processDisplayName({}, u"fallback"_s), u"fallback"_s);
}

TEST(GPUReader, BusyPercentIsAPlainPercent) {
    FixtureTree tree;
    tree.writeFile(u"sys/class/drm/card0-DP-1/status"_s, "connected\n");
    tree.writeFile(u"sys/class/drm/card1/device/gpu_busy_percent"_s, "1\n");
    // 1 % is one percent, not a whole accelerator.
    EXPECT_EQ(LinuxGPUReader(tree.path(u"sys"_s)).read(), 1.0);
    FixtureTree none;
    // A machine without the busy figure gives no value, which differs from an idle GPU at 0 %.
    EXPECT_FALSE(LinuxGPUReader(none.path(u"sys"_s)).read());
}

// This machine's own /proc: the figures a user would compare with the system's tools.
TEST(LiveProc, ReadsThisMachine) {
    LinuxMonitorReaders readers;
    const auto ticks = readers.readCPUTicks();
    ASSERT_TRUE(ticks);
    EXPECT_GT(ticks->user + ticks->system + ticks->idle, 0u);

    const auto memory = readers.readMemorySnapshot();
    ASSERT_TRUE(memory);
    const auto meminfo = sysfs::readFile(u"/proc/meminfo"_s);
    ASSERT_TRUE(meminfo);
    qint64 availableKb = 0;
    // The label "MemAvailable:" is 13 characters long; what follows is trimmed and cut at the
    // blank before kB.
    for (const QByteArray& line : meminfo->split('\n'))
        if (line.startsWith("MemAvailable:")) availableKb = line.mid(13).trimmed().split(' ').first().toLongLong();
    ASSERT_GT(availableKb, 0);
    // Within 1 % (memory moves between the two reads).
    EXPECT_NEAR(static_cast<double>(memory->availableBytes), availableKb * 1024.0, availableKb * 1024.0 * 0.01);

    const TopProcesses lists = readers.readTopProcesses(10);
    ASSERT_FALSE(lists.byMemory.isEmpty());
    // One listed process with a positive pid and some memory is enough, since the ten largest on
    // an unknown machine cannot be predicted.
    const bool seesItself = std::any_of(lists.byMemory.begin(), lists.byMemory.end(),
                                        [](const ProcessInfo& p) { return p.pid > 0 && p.memMB > 0; });
    EXPECT_TRUE(seesItself);
    readers.readIOSnapshot();  // a first reading gives a baseline without failing
}

}  // namespace
