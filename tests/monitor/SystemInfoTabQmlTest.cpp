// The System information tab drawn offscreen on a monitor with scripted readings, in French and
// English: before anything is known (this machine's case: no battery, no sensors), while the
// processes load, and with a laptop's full readings. With VELMORAS_SHOTS_DIR set, each state is
// also saved as an image there.
#include "Velmoras/monitor/DashboardMonitor.h"
#include "Velmoras/monitor/SystemInfoScreen.h"
#include "Velmoras/monitor/engine/LinuxMonitorReaders.h"
#include "tests/monitor/FakeMonitorReaders.h"
#include "tests/support/QmlTestHelper.h"

#include <QDir>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace velmoras;
using namespace velmoras::test;
using namespace Qt::StringLiterals;

namespace {

// The items below `item` (itself included) whose class inherits `className`.
QList<QQuickItem*> itemsInheriting(QQuickItem* item, const char* className) {
    QList<QQuickItem*> found;
    if (!item) return found;
    if (item->inherits(className)) found.append(item);
    for (QQuickItem* child : item->childItems()) found.append(itemsInheriting(child, className));
    return found;
}

// The Shapes below `scroll` that draw straight into the scene: not inside an item rendered into a
// layer (a layer is an image, which the scroll clips; a bare Shape is not clipped by the
// software renderer).
QList<QQuickItem*> bareShapes(QQuickItem* scroll) {
    QList<QQuickItem*> bare;
    for (QQuickItem* shape : itemsInheriting(scroll, "QQuickShape")) {
        bool layered = false;
        for (QQuickItem* p = shape; p && p != scroll && !layered; p = p->parentItem()) {
            auto* layer = p->property("layer").value<QObject*>();
            layered = layer && layer->property("enabled").toBool();
        }
        if (!layered) bare.append(shape);
    }
    return bare;
}

class SystemInfoTabQmlTest : public ::testing::TestWithParam<bool> {
protected:
    bool french = GetParam();
    FakeMonitorReaders* readers = nullptr;
    std::unique_ptr<DashboardMonitor> monitor;
    std::unique_ptr<SystemInfoScreen> screen;
    QmlTestHelper qml;
    std::unique_ptr<QObject> root;
    int diskRefreshes = 0;

    void SetUp() override {
        auto fake = std::make_unique<FakeMonitorReaders>();
        readers = fake.get();
        readers->set([](auto& s) {
            s.ticks = CPUTicks{100, 100, 800, 0};
            MemorySnapshot m;
            m.usagePercent = 62.5;
            m.pressureLabel = u"Nominal"_s;
            s.memory = m;
            s.battery = BatterySnapshot{false, {}, u"No battery detected"_s, {}, {}, {}, {}, {}, {}, {}, {}, true};
        });
        readers->holdProcesses(true);
        monitor = std::make_unique<DashboardMonitor>(std::move(fake));
        monitor->setPollIntervalMs(3600 * 1000);
        screen = std::make_unique<SystemInfoScreen>(monitor.get());
        screen->setLanguageSource([this] { return french; });
        screen->setLinuxHost(true);
        screen->setAppearanceHooks([this] { ++diskRefreshes; }, {});
        screen->setDiskFigures(500'000'000'000, 400'000'000'000, 100'000'000'000);
    }
    void TearDown() override {
        if (readers) readers->holdProcesses(false);
        root.reset();
        monitor->waitForPolls(5000);
    }
    void load() {
        qml.setContextObject(u"systemInfoScreen"_s, screen.get());
        root = qml.createFromSource(R"(
import QtQuick
import Velmoras.Kit
import Velmoras.Monitor
DarkWindow {
    width: 1400; height: 1500
    visible: true
    color: Theme.rootBackgroundTop
    SystemInfoTab { objectName: "tab"; anchors.fill: parent; screen: systemInfoScreen }
}
)");
        ASSERT_NE(root, nullptr);
        settle();
    }
    void settle() {
        monitor->waitForPolls(5000);
        QmlTestHelper::processEvents(80);
    }
    QString textOf(const QString& name) const { return textOfObject(root.get(), name); }
    bool shown(const QString& name) const { return isObjectShown(root.get(), name); }
    QString fr(const char* french_, const char* english) const { return QString::fromUtf8(french ? french_ : english); }
    void shot(const QString& state) const {
        const QString dir = qEnvironmentVariable("VELMORAS_SHOTS_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        qobject_cast<QQuickWindow*>(root.get())->grabWindow().save(dir + u"/system-"_s + state + (french ? u"-fr"_s : u"-en"_s) + u".png"_s);
    }
};

TEST_P(SystemInfoTabQmlTest, NothingKnownYetAndNoSensorsOrBattery) {
    load();
    EXPECT_TRUE(monitor->isRunning());  // showing the tab starts the monitor
    EXPECT_EQ(diskRefreshes, 1);
    EXPECT_EQ(textOf(u"headerTitle"_s), fr("Informations Système", "System Info"));
    EXPECT_EQ(textOf(u"machineTitle"_s), fr("Ordinateur", "Computer"));
    EXPECT_EQ(textOf(u"machineSubtitle"_s), u"Linux"_s);
    EXPECT_EQ(textOf(u"overview_model"_s), u"N/A"_s);
    EXPECT_EQ(textOf(u"overview_cores"_s), u"N/A"_s);
    EXPECT_EQ(textOf(u"overview_diskHealth"_s), fr("Non disponible", "Unavailable"));
    EXPECT_EQ(textOf(u"overview_diskHealth_badgeText"_s), u"N/A"_s);
    EXPECT_FALSE(shown(u"overview_diskHealth_note"_s));
    EXPECT_EQ(textOf(u"overview_fileVault_badgeText"_s), u"N/A"_s);
    EXPECT_EQ(textOf(u"overview_storage"_s), french ? u"500 Go"_s : u"500 GB"_s);
    // No battery: the mains line and the note only.
    EXPECT_TRUE(shown(u"noBatteryContent"_s));
    EXPECT_FALSE(shown(u"batteryContent"_s));
    EXPECT_EQ(textOf(u"mainsBadgeText"_s), fr("Secteur", "AC power"));
    // The note says what the power-source line shows: no battery, mains power.
    EXPECT_EQ(textOf(u"noBatteryNote"_s), fr("Cet ordinateur n'a pas de batterie : il est alimenté sur secteur.",
                                             "This computer has no battery: it runs on AC power."));
    // Load cards.
    EXPECT_EQ(textOf(u"ramCardCaption"_s), fr("Mémoire utilisée", "Used memory"));
    EXPECT_EQ(textOf(u"gpuCardCaption"_s), fr("GPU non disponible • Temp --", "GPU unavailable • Temp --"));
    EXPECT_EQ(textOf(u"cpuCardCaption"_s), fr("Temp -- • Ventilo --", "Temp -- • Fan --"));
    EXPECT_EQ(textOf(u"diskPercent"_s), u"80%"_s);
    // No sensors on this system: the tiles read N/A and the note says why, without privileges talk.
    EXPECT_EQ(textOf(u"sensor_cpuTemp"_s), u"N/A"_s);
    EXPECT_EQ(textOf(u"sensor_fan"_s), u"N/A"_s);
    EXPECT_FALSE(shown(u"thermalPressureBadge"_s));
    EXPECT_FALSE(shown(u"fansBlock"_s));
    EXPECT_FALSE(shown(u"powerBlock"_s));
    EXPECT_EQ(textOf(u"sensorsFootnote"_s), fr("Aucun capteur matériel n'est exposé par ce système.",
                                               "No hardware sensors are exposed by this system."));
    EXPECT_EQ(textOf(u"rate_read"_s), fr("0 Ko/s", "0 KB/s"));
    EXPECT_EQ(textOf(u"rate_up"_s), fr("0 Ko/s", "0 KB/s"));
    // The first process list is still being read.
    EXPECT_TRUE(shown(u"processesLoading"_s));
    EXPECT_EQ(textOf(u"processesLoadingText"_s), fr("Chargement…", "Loading…"));
    EXPECT_FALSE(shown(u"processesTable"_s));
    shot(u"empty"_s);

    root.reset();  // leaving the tab stops the monitor
    EXPECT_FALSE(monitor->isRunning());
}

TEST_P(SystemInfoTabQmlTest, ALaptopsFullReadings) {
    readers->set([](auto& s) {
        HardwareSummary h;
        h.modelName = u"LENOVO ThinkPad X1 Carbon Gen 9"_s;
        h.modelIdentifier = u"20XW0055GE"_s;
        h.chip = u"11th Gen Intel(R) Core(TM) i7-1165G7 @ 2.80GHz"_s;
        h.architecture = u"X86_64"_s;
        h.physicalCoreCount = 4;
        h.logicalCoreCount = 8;
        h.processorCount = 1;
        h.fileVaultEnabled = true;
        h.storageHealth = u"SMART verified"_s;
        h.storageSmartStatus = u"Verified"_s;
        h.storageLifeRemainingPercent = 85;
        h.storageLifeIsEstimated = true;
        h.memory = u"16 GB"_s;
        h.osVersion = u"Debian GNU/Linux 12 (bookworm) (6.1.0-18-amd64)"_s;
        s.summary = h;
        s.thermal.cpuTemp = 52;
        s.thermal.fanRPM = 2650;
        s.thermal.allFans = {{u"Fan 0"_s, 2650}, {u"Fan 1"_s, 2400}};
        s.thermal.packagePowerW = 12.345;
        s.thermal.source = u"hwmon"_s;
        BatterySnapshot b;
        b.hasBattery = true;
        b.percent = 50;
        b.status = u"On battery"_s;
        b.healthPercent = 80;
        b.cycleCount = 412;
        b.timeRemaining = u"3h"_s;
        b.currentCapacitymAh = 2500;
        b.maxCapacitymAh = 4000;
        b.designCapacitymAh = 5000;
        b.isCharging = false;
        b.onACPower = false;
        s.battery = b;
        s.processes.byCPU = {{4242, u"firefox-esr"_s, 12.34, 1536}, {12, u"kworker/0:1"_s, 0.04, 0}};
    });
    readers->holdProcesses(false);
    load();
    EXPECT_EQ(textOf(u"machineTitle"_s), u"LENOVO ThinkPad X1 Carbon Gen 9"_s);
    EXPECT_EQ(textOf(u"machineSubtitle"_s), u"Debian GNU/Linux 12 (bookworm) (6.1.0-18-amd64)"_s);
    EXPECT_EQ(textOf(u"overview_cores"_s), fr("4 (8 logiques)", "4 (8 logical)"));
    EXPECT_EQ(textOf(u"overview_memory"_s), fr("16 Go", "16 GB"));  // the units of the window's language
    EXPECT_EQ(textOf(u"overview_diskHealth_badgeText"_s), u"~85%"_s);
    EXPECT_EQ(textOf(u"overview_diskHealth_note"_s), fr("estimé", "estimated"));
    EXPECT_EQ(textOf(u"overview_fileVault_badgeText"_s), fr("Activé", "Enabled"));
    EXPECT_TRUE(shown(u"batteryContent"_s));
    EXPECT_EQ(textOf(u"powerBadgeText"_s), fr("Batterie", "Battery"));
    EXPECT_FALSE(shown(u"batteryStatusLine"_s));  // the badge already says it
    EXPECT_EQ(textOf(u"chargeHeading"_s), u"2500 mAh"_s);
    EXPECT_EQ(textOf(u"chargeGaugeText"_s), u"50%"_s);
    EXPECT_EQ(textOf(u"healthGaugeText"_s), u"80%"_s);
    EXPECT_EQ(textOf(u"battery_wear_badgeText"_s), fr("À surveiller", "Monitor"));
    EXPECT_EQ(textOf(u"battery_range"_s), u"~6h"_s);
    EXPECT_EQ(textOf(u"cpuCardCaption"_s), fr("52°C • 2650 rpm", "52°C • 2650 rpm"));
    EXPECT_EQ(textOf(u"sensor_cpuTemp"_s), fr("52,0°C", "52.0°C"));
    EXPECT_EQ(textOf(u"sensor_fan"_s), u"2650 RPM"_s);
    EXPECT_TRUE(shown(u"fansBlock"_s));
    EXPECT_EQ(textOf(u"fanChip1Value"_s), u"2400 RPM"_s);
    EXPECT_EQ(textOf(u"power_Total SoCValue"_s), fr("12,3 W", "12.3 W"));
    EXPECT_FALSE(shown(u"sensorsFootnote"_s));
    EXPECT_TRUE(shown(u"processesTable"_s));
    EXPECT_EQ(textOfObject(findByObjectName(root.get(), u"processRow0"_s), u"processName"_s), u"firefox-esr"_s);
    EXPECT_EQ(textOfObject(findByObjectName(root.get(), u"processRow0"_s), u"processLoad"_s), fr("12,3\u00A0%", "12.3%"));
    EXPECT_EQ(textOfObject(findByObjectName(root.get(), u"processRow0"_s), u"processMemory"_s), fr("1,5 Go", "1.5 GB"));
    EXPECT_EQ(textOfObject(findByObjectName(root.get(), u"processRow1"_s), u"processLoad"_s), u"—"_s);
    shot(u"laptop"_s);

    // A language change re-renders at once.
    french = !french;
    screen->languageDidChange();
    QmlTestHelper::processEvents(50);
    EXPECT_EQ(textOf(u"headerTitle"_s), french ? u"Informations Système"_s : u"System Info"_s);
}

// This machine's own /proc and /sys, live: the figures fill in and move with the ticks. The
// storage-health command is answered "refused" so the test never calls sudo.
TEST_P(SystemInfoTabQmlTest, ThisMachineLive) {
    auto real = std::make_unique<LinuxMonitorReaders>(
        LinuxMonitorReaders::Roots{}, monitor::SummaryRoots{}, monitor::steadyClock(),
        [](const QString&, const QStringList&, double) { return CommandResult{1, {}, {}}; });
    readers->holdProcesses(false);
    readers = nullptr;  // goes with the scripted monitor
    monitor = std::make_unique<DashboardMonitor>(std::move(real));
    monitor->setPollIntervalMs(3600 * 1000);
    screen = std::make_unique<SystemInfoScreen>(monitor.get());
    screen->setLanguageSource([this] { return french; });
    screen->setLinuxHost(true);
    load();
    EXPECT_TRUE(textOf(u"machineSubtitle"_s).contains(u'('));  // "<system> (<kernel release>)"
    EXPECT_NE(textOf(u"overview_processor"_s), u"N/A"_s);
    EXPECT_NE(textOf(u"overview_cores"_s), u"N/A"_s);
    EXPECT_TRUE(shown(u"processesTable"_s));
    const auto tileValue = [this](const QString& tile) { return textOfObject(findByObjectName(root.get(), tile), u"statValue"_s); };
    EXPECT_TRUE(tileValue(u"ramCardTile"_s).endsWith(u'%'));
    monitor->sample();
    settle();
    EXPECT_EQ(monitor->sampleCount(), 2);
    EXPECT_TRUE(tileValue(u"cpuCardTile"_s).endsWith(u'%'));
    shot(u"live"_s);
}

// The scrolled page draws its charts and ring with items that a scrolling view clips under every
// renderer: painted ones, never a Shape (the software renderer let Shapes paint over the header).
TEST_P(SystemInfoTabQmlTest, ChartsAndRingArePaintedItemsThatTheScrollClips) {
    load();
    monitor->sample();
    settle();
    auto* scroll = qobject_cast<QQuickItem*>(findByObjectName(root.get(), u"systemInfoScroll"_s));
    ASSERT_NE(scroll, nullptr);
    ASSERT_TRUE(scroll->clip());
    EXPECT_TRUE(bareShapes(scroll).isEmpty());
    const QList<QQuickItem*> charts = itemsInheriting(scroll, "velmoras::SparklinePainter");
    EXPECT_EQ(charts.size(), 3);  // CPU, RAM, GPU
    const QList<QQuickItem*> rings = itemsInheriting(scroll, "velmoras::RingPainter");
    ASSERT_EQ(rings.size(), 1);
    EXPECT_DOUBLE_EQ(rings.first()->property("fraction").toDouble(), 0.8);  // 400 of 500 GB used
}

// In a narrow window the battery card goes below the overview: it stays inside the machine card,
// at its minimum width or more, and no overview value is cut.
TEST_P(SystemInfoTabQmlTest, TheBatteryCardStaysInsideANarrowMachineCard) {
    load();
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    ASSERT_NE(window, nullptr);
    for (const int width : {1400, 880, 800, 700}) {
        SCOPED_TRACE(width);
        window->setWidth(width);
        settle();
        auto* battery = qobject_cast<QQuickItem*>(findByObjectName(root.get(), u"batteryCard"_s));
        auto* overview = qobject_cast<QQuickItem*>(findByObjectName(root.get(), u"overviewColumns"_s));
        ASSERT_TRUE(battery && overview);
        auto* card = battery->parentItem()->parentItem();
        const QRectF inCard = battery->mapRectToItem(card, QRectF(0, 0, battery->width(), battery->height()));
        EXPECT_LE(inCard.right(), card->width() - 16 + 0.5);
        EXPECT_GE(battery->width(), 290 - 0.5);
        // Beside the overview, or below it once the window is too narrow for both.
        const QRectF columns = overview->mapRectToItem(card, QRectF(0, 0, overview->width(), overview->height()));
        EXPECT_TRUE(columns.right() <= inCard.left() || columns.bottom() <= inCard.top());
        EXPECT_GE(overview->width(), overview->implicitWidth() - 0.5) << "no overview value is cut";
        if (width == 1400) {
            EXPECT_LE(columns.right(), inCard.left());
        }
        if (width == 800) shot(u"narrow"_s);
    }
}

// A process using a whole core: its load fits its column, clear of the bar before it.
TEST_P(SystemInfoTabQmlTest, AWholeCoreLoadFitsItsColumn) {
    readers->set([](auto& s) { s.processes.byCPU = {{4242, u"firefox-esr"_s, 100.0, 1536}}; });
    readers->holdProcesses(false);
    load();
    auto* row = findByObjectName(root.get(), u"processRow0"_s);
    ASSERT_NE(row, nullptr);
    auto* loadText = qobject_cast<QQuickItem*>(findByObjectName(row, u"processLoad"_s));
    ASSERT_NE(loadText, nullptr);
    EXPECT_EQ(loadText->property("text").toString(), fr("100,0\u00A0%", "100.0%"));
    EXPECT_GE(loadText->width(), loadText->implicitWidth());
}

// New readings change the shown rows in place: the same row items take the new figures, rows
// come and go at the end of the list.
TEST_P(SystemInfoTabQmlTest, NewReadingsChangeTheRowsInPlace) {
    readers->set([](auto& s) { s.processes.byCPU = {{4242, u"firefox-esr"_s, 12.34, 1536}, {12, u"kworker/0:1"_s, 0.04, 0}}; });
    readers->holdProcesses(false);
    monitor->setProcessPollPeriod(1);
    load();
    const auto row = [this](int i) { return findByObjectName(root.get(), u"processRow"_s + QString::number(i)); };
    QPointer<QObject> first = row(0);
    QPointer<QObject> second = row(1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(textOfObject(first, u"processLoad"_s), fr("12,3\u00A0%", "12.3%"));

    readers->set([](auto& s) {
        s.processes.byCPU = {{4242, u"firefox-esr"_s, 40.0, 1536}, {12, u"kworker/0:1"_s, 0.04, 0}, {99, u"make"_s, 3.0, 20}};
        s.io.diskReadMBs = 2.5;
    });
    monitor->sample();
    settle();
    EXPECT_EQ(row(0), first.data());
    EXPECT_EQ(row(1), second.data());
    EXPECT_EQ(textOfObject(first, u"processLoad"_s), fr("40,0\u00A0%", "40.0%"));
    EXPECT_EQ(textOfObject(row(2), u"processName"_s), u"make"_s);
    EXPECT_EQ(textOf(u"rate_read"_s), fr("2,5 Mo/s", "2.5 MB/s"));

    readers->set([](auto& s) { s.processes.byCPU = {{99, u"make"_s, 3.0, 20}}; });
    monitor->sample();
    settle();
    EXPECT_EQ(row(0), first.data());
    EXPECT_EQ(textOfObject(first, u"processName"_s), u"make"_s);
    EXPECT_EQ(row(1), nullptr);
    EXPECT_TRUE(second.isNull());
}

// A tick whose readings change nothing the screen shows is not announced (no rebinding, no
// frame); one that changes a figure is, once.
// The storage tile reads the volume as df does: a volume with a large superuser reserve shows
// what is in use (the total less the free blocks) and its share of what the user can write.
TEST_P(SystemInfoTabQmlTest, TheStorageTileReadsLikeDf) {
    // 270.55 GB, 30 GB in use, 70 GB the user can write, the rest reserved.
    screen->setDiskFigures(270'551'998'464, 30'000'001'024, 70'000'640'000);
    load();
    EXPECT_EQ(textOf(u"diskPercent"_s), u"30%"_s);
    EXPECT_EQ(textOf(u"diskUsed"_s), fr("30 Go", "30 GB"));
    EXPECT_EQ(textOf(u"diskFree"_s), fr("70 Go", "70 GB"));
    EXPECT_EQ(textOf(u"overview_storage"_s), fr("270,55 Go", "270.55 GB"));
}

TEST_P(SystemInfoTabQmlTest, UnchangedFiguresAreNotAnnounced) {
    readers->holdProcesses(false);
    load();
    monitor->sample();
    settle();
    int announced = 0;
    QObject::connect(screen.get(), &SystemInfoScreen::changed, [&] { ++announced; });
    monitor->sample();  // the same readings again
    settle();
    EXPECT_EQ(announced, 0);

    readers->set([](auto& s) { s.memory->usagePercent = 80; });
    monitor->sample();
    settle();
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(textOfObject(findByObjectName(root.get(), u"ramCardTile"_s), u"statValue"_s), u"80%"_s);

    // Nobody reading (the tab gone): changes are announced without building the values.
    root.reset();
    monitor->start();
    announced = 0;
    readers->set([](auto& s) { s.memory->usagePercent = 70; });
    monitor->sample();
    settle();
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(screen->texts().value(u"ramValue"_s).toString(), u"70%"_s);
}

INSTANTIATE_TEST_SUITE_P(Languages, SystemInfoTabQmlTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "French" : "English"; });

}  // namespace
