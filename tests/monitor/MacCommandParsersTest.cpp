// The macOS load readers' parsing, on outputs in the macOS tools' formats.
#include "Velmoras/monitor/engine/MacCommandParsers.h"

#include <gtest/gtest.h>

using namespace velmoras;
using namespace velmoras::monitor::mac;
using namespace Qt::StringLiterals;

namespace {

TEST(MacParsers, IostatNetstatIoregAndIStats) {
    // The last column is summed in KB even when the other columns are unreadable, as for disk4:
    // (2048 + 1024) / 1024 = 3, halved to 1.5.
    EXPECT_DOUBLE_EQ(iostatDiskMBs(u"              disk0               disk4 \n    KB/t  tps  MB/s     KB/t  tps  MB/s \n"
                                   "disk0 21.3 10 2048\ndisk4 x y 1024\n"_s),
                     1.5);  // the combined rate, halved
    // Only the en0 address row may count. Its link row would count the same interface twice,
    // loopback and the tunnel are left out, and the unreadable "bad" drops the whole en1 row,
    // including its 100 bytes sent.
    const NetstatTotals totals = netstatTotals(
        u"Name  Mtu   Network       Address            Ipkts Ierrs     Ibytes    Opkts Oerrs     Obytes  Coll\n"
        "lo0   16384 <Link#1>                         100     0       5000      100     0       5000     0\n"
        "en0   1500  <Link#6>    a4:83:e7:00:00:01  9000     0    9999999     8000     0    8888888     0\n"
        "en0   1500  192.168.1     192.168.1.20       900     0    1000000      800     0     500000     -\n"
        "en1   1500  fe80::1%en1   fe80::1            10      0        bad       10     0        100     -\n"
        "utun0 1380  <Link#12>                         5     0        400        5     0        400     0\n"_s);
    EXPECT_EQ(totals.received, 1000000u);
    EXPECT_EQ(totals.sent, 500000u);
    // A value of 0.5 is read as a fraction and becomes 50%, while 1234 below is read as
    // hundredths, 12.34%.
    EXPECT_EQ(ioregGPUUsage(u"\"PerformanceStatistics\" = {\"Device Utilization %\"=0.5,\"GPU Busy\"=12}"_s), 50.0);
    EXPECT_EQ(ioregGPUUsage(u"\"Renderer Utilization %\" = 1234"_s), 12.34);
    EXPECT_FALSE(ioregGPUUsage(u"\"Temperature\" = 45"_s));
    // Fans are numbered by accepted line, so 1350 is "Fan 1" although it stands on the fourth
    // line.
    const auto fans = iStatsFanSpeeds(u"1200\n\nnot a fan\n1350\n"_s);
    ASSERT_TRUE(fans);
    EXPECT_EQ(fans->firstSpeed, 1200);
    EXPECT_EQ(fans->fans, (FanList{{u"Fan 0"_s, 1200}, {u"Fan 1"_s, 1350}}));
    EXPECT_FALSE(iStatsFanSpeeds(u"--\n"_s));
}

}  // namespace
