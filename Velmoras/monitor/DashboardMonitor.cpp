/*
 * Feeds the dashboard's live figures. Each tick reads processor and memory directly, then uses the
 * tick count to choose which slower reads go to a one-thread pool. Their results return as queued
 * calls, so the published values and the in-flight flags are changed only on this object's thread.
 * The hardware summary has a pool of its own and does not hold up the polls. Jobs borrow the
 * readers through a plain pointer, so the readers must outlive both pools.
 */
#include "Velmoras/monitor/DashboardMonitor.h"

#include "Velmoras/core/jobs/CancellationToken.h"
#include "Velmoras/monitor/engine/MonitorParsing.h"
#include "Velmoras/monitor/engine/SensorValueParsers.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTimer>

#include <cmath>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

template <class T>
QVariant variantOf(const std::optional<T>& value) {
    return value ? QVariant::fromValue(*value) : QVariant();
}

// A rate that is not a number always counts as changed.
bool differs(double published, double value) { return std::isnan(value) || std::isnan(published) || published != value; }

// The validity test matters: an invalid variant converts to 0, so a first reading of exactly 0
// would otherwise look unchanged and never be published.
bool sameValue(const QVariant& published, double value) {
    return published.isValid() && published.toDouble() == value;
}

QVariantList processRows(const ProcessInfoList& list) {
    QVariantList rows;
    rows.reserve(list.size());
    for (const ProcessInfo& p : list)
        rows.append(QVariantMap{{u"pid"_s, p.pid}, {u"name"_s, p.name}, {u"cpuPercent"_s, p.cpuPercent}, {u"memMB"_s, p.memMB}});
    return rows;
}

}  // namespace

DashboardMonitor::DashboardMonitor(std::unique_ptr<MonitorReaders> readers, QObject* parent)
    : QObject(parent), readers_(std::move(readers)) {
    // The histories start full of zeros, so a chart has its full width of 32 points from the first
    // tick.
    m_cpuHistory = QList<double>(historyLimit, 0.0);
    m_ramHistory = QList<double>(historyLimit, 0.0);
    m_gpuHistory = QList<double>(historyLimit, 0.0);
    m_modelName = u"Mac"_s;
    m_thermalSource = noSensorsSourceLabel;
    m_ramPressureLabel = u"Nominal"_s;
    isAppleSiliconHostCached_ = readers_->isAppleSiliconHost();
}

DashboardMonitor::~DashboardMonitor() {
    stop();
    pollPool_.cancelAll();
    summaryPool_.cancelAll();
}

void DashboardMonitor::setPrivilegedReadsAllowed(bool allowed) {
    const bool opened = allowed && !privilegedReadsAllowed_;
    privilegedReadsAllowed_ = allowed;
    readers_->setPrivilegedReadsAllowed(allowed);
    // Only a change from closed to open gets past this line, and only if a summary was requested
    // without its privileged figures. Before the first load the second flag is false, so there is
    // nothing to redo.
    if (!opened || !summaryLacksPrivilegedReads_) return;
    if (timer_) loadHardwareInfo();
    else didLoadHardwareInfo_ = false;  // read again at the next start
}

void DashboardMonitor::start() {
    if (timer_) return;
    if (!didLoadHardwareInfo_) {
        // Set before the result arrives, so stopping and starting again during the read does not
        // queue a second one.
        didLoadHardwareInfo_ = true;
        loadHardwareInfo();
    }
    // This tick runs before timer_ exists, so isRunning() is still false during it. The polls it
    // starts are unaffected: their results come through the event loop, after start() has set the
    // timer, and so pass the isRunning() checks.
    sample();
    timer_ = new QTimer(this);
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setInterval(intervalMs_);
    connect(timer_, &QTimer::timeout, this, &DashboardMonitor::sample);
    timer_->start();
    Q_EMIT runningChanged();
}

void DashboardMonitor::stop() {
    if (!timer_) return;
    timer_->stop();
    // timer_ becomes null before the signal goes out, so listeners already see isRunning() as
    // false.
    delete std::exchange(timer_, nullptr);
    Q_EMIT runningChanged();
}

double DashboardMonitor::readCPUUsage() {
    const auto ticks = readers_->readCPUTicks();
    // A failed read keeps the older ticks, so the next good one measures the load over the longer
    // span.
    if (!ticks) return cpuUsage();
    // Load is the difference between two tick readings. The first reading has nothing to compare
    // with, so the published value stands until the next tick.
    const std::optional<CPUTicks> previous = std::exchange(previousCPUTicks_, *ticks);
    if (!previous) return cpuUsage();
    return monitor::cpuUsageBetween(*previous, *ticks, readers_->cpuCounterBits()).value_or(cpuUsage());
}

void DashboardMonitor::sample() {
    const double cpu = readCPUUsage();
    const auto memory = readers_->readMemorySnapshot();
    // A snapshot without a pressure label counts as a failed read: none of its figures is
    // published, and the history repeats the last usage.
    const bool memoryRead = memory && memory->pressureLabel;
    const double ram = memoryRead ? memory->usagePercent : ramUsage();
    setCpuUsage(cpu);
    setRamUsage(ram);
    monitor::appendUsageSample(m_cpuHistory, cpu, historyLimit);
    Q_EMIT cpuHistoryChanged();
    monitor::appendUsageSample(m_ramHistory, ram, historyLimit);
    Q_EMIT ramHistoryChanged();
    if (memoryRead) {
        setRamFreeBytes(memory->availableBytes);
        setRamActiveBytes(memory->usedBytes);
        setRamWiredBytes(memory->wiredBytes);
        setRamCompressedBytes(memory->compressedBytes);
        setSwapUsedBytes(memory->swapUsedBytes);
        setSwapTotalBytes(memory->swapTotalBytes);
        setRamPressureLabel(*memory->pressureLabel);
    }
    // Graphics usage is not read here, so the last known value, or 0, fills the slot and the three
    // histories advance together. pollGPU() corrects the slot when its answer comes.
    monitor::appendUsageSample(m_gpuHistory, gpuUsage().isValid() ? gpuUsage().toDouble() : 0.0, historyLimit);
    Q_EMIT gpuHistoryChanged();

    // With the default period of 5, disk and network are read on ticks 1, 2, 4, 6, processes on 1,
    // 5, 10, graphics on 1, 4, 8, and thermal on 1, 3, 6. The count also advances when sample() is
    // called by hand, and it is not reset by stop(), so the full first round happens once per
    // monitor.
    const int n = ++sampleCount_;
    const bool first = n == 1;
    if (first || n % 2 == 0) pollDiskAndNetwork();
    // A read still in flight makes this tick skip its turn, so slow process reads do not pile up
    // on the single poll thread. Fans and thermal follow the same rule.
    if ((first || n % processPollPeriod_ == 0) && !topProcessPollInFlight_) pollTopProcesses();
    if (first || n % 4 == 0) pollGPU();
    if (isAppleSiliconHostCached_ && !fastFanPollInFlight_ && n % fastFanPollEverySamples == 0) pollFans();
    if ((first || n % thermalPollEverySamples == 0) && !thermalPollInFlight_) pollThermalAndBattery();
    Q_EMIT sampled();
}

template <class Read, class Apply>
void DashboardMonitor::poll(Read read, Apply apply) {
    QPointer<DashboardMonitor> self(this);
    // The lambda is mutable so that the callback and the value can be moved onward instead of
    // copied.
    pollPool_.submit(CancellationToken::create(), [self, read = std::move(read), apply = std::move(apply)]() mutable {
        auto value = read();
        if (!self) return;
        QMetaObject::invokeMethod(self.data(), [self, apply = std::move(apply), value = std::move(value)]() mutable {
            if (self) apply(std::move(value));
        }, Qt::QueuedConnection);
    });
}

void DashboardMonitor::pollDiskAndNetwork() {
    MonitorReaders* readers = readers_.get();
    poll([readers] { return readers->readIOSnapshot(); }, [this](IOSnapshot io) {
        // Rates that arrive after stop() are dropped, and the last published ones stay.
        if (!isRunning()) return;
        if (differs(diskReadMBs(), io.diskReadMBs)) { m_diskReadMBs = io.diskReadMBs; Q_EMIT diskReadMBsChanged(); }
        if (differs(diskWriteMBs(), io.diskWriteMBs)) { m_diskWriteMBs = io.diskWriteMBs; Q_EMIT diskWriteMBsChanged(); }
        if (differs(netUpKBs(), io.netUpKBs)) { m_netUpKBs = io.netUpKBs; Q_EMIT netUpKBsChanged(); }
        if (differs(netDownKBs(), io.netDownKBs)) { m_netDownKBs = io.netDownKBs; Q_EMIT netDownKBsChanged(); }
    });
}

void DashboardMonitor::pollTopProcesses() {
    // Raised before the job is queued and lowered when its result is applied, both on the same
    // thread, so no lock is needed. It is lowered after a stop as well; otherwise a poll caught by
    // stop() would block this read after a restart.
    topProcessPollInFlight_ = true;
    MonitorReaders* readers = readers_.get();
    poll([readers] { return readers->readTopProcesses(10); }, [this](TopProcesses lists) {
        // Applied after a stop too: the Memory screen shows the last lists.
        if (lists.byCPU != topProcesses_) {
            topProcesses_ = std::move(lists.byCPU);
            Q_EMIT topProcessesChanged();
        }
        if (lists.byMemory != topMemoryProcesses_) {
            topMemoryProcesses_ = std::move(lists.byMemory);
            Q_EMIT topMemoryProcessesChanged();
        }
        // Set after the lists, so whoever reacts to it finds them filled in. It is set even when
        // both lists are unchanged.
        setProcessesLoaded(true);
        topProcessPollInFlight_ = false;
    });
}

void DashboardMonitor::pollGPU() {
    MonitorReaders* readers = readers_.get();
    poll([readers] { return readers->readGPUUsage(); }, [this](std::optional<double> usage) {
        if (!isRunning() || !usage) return;
        setGpuUsage(*usage);
        // Overwrites the newest entry rather than adding one. If the last usage was 20, the tick
        // appended 20; an answer of 35 turns that entry into 35, and later ticks repeat 35 until
        // the next graphics poll.
        monitor::replaceLatestUsageSample(m_gpuHistory, *usage);
        Q_EMIT gpuHistoryChanged();
    });
}

void DashboardMonitor::pollFans() {
    fastFanPollInFlight_ = true;
    MonitorReaders* readers = readers_.get();
    poll([readers] { return readers->readFanSpeeds(); }, [this](std::optional<FanReading> reading) {
        if (isRunning() && reading) applyFanReading(*reading);
        // Outside the isRunning() check, so the flag is lowered even when the reading is
        // discarded.
        fastFanPollInFlight_ = false;
    });
}

void DashboardMonitor::pollThermalAndBattery() {
    thermalPollInFlight_ = true;
    MonitorReaders* readers = readers_.get();
    // The language is asked here, on the monitor's thread, because the read below runs on the pool
    // thread and must not call the language callback.
    const bool inFrench = french();
    struct Readings {
        ThermalSnapshot thermal;
        std::optional<BatterySnapshot> battery;
    };
    // Battery and thermal share one job and one flag, so the battery is refreshed at the thermal
    // pace: every third tick, about 3.6 s at the default interval.
    poll([readers, inFrench] { return Readings{readers->thermalSnapshot(), readers->readBatterySnapshot(inFrench)}; },
         [this](Readings readings) {
             if (isRunning()) {
                 applyThermal(readings.thermal);
                 if (readings.battery) applyBattery(*readings.battery);
             }
             thermalPollInFlight_ = false;
         });
}

void DashboardMonitor::setAllFans(const FanList& fans) {
    if (fans == allFans_) return;
    allFans_ = fans;
    Q_EMIT allFansChanged();
}

// Fits a lone speed into the fan list. An empty list gets one entry named "Fan"; a single entry
// keeps its name, so Left at 1200 with a speed of 1500 becomes Left at 1500. With two or more fans
// the list is left alone, as nothing tells which one the speed belongs to.
void DashboardMonitor::singleFanFallback(qint64 speed) {
    if (allFans_.isEmpty()) {
        setAllFans({{u"Fan"_s, speed}});
    } else if (allFans_.size() == 1) {
        const QString name = allFans_.first().name.isEmpty() ? u"Fan"_s : allFans_.first().name;
        if (allFans_.first().rpm != speed || allFans_.first().name != name) setAllFans({{name, speed}});
    }
}

void DashboardMonitor::applyFanReading(const FanReading& reading) {
    // Without a first speed the published speed stays as it was, and an empty list does not clear
    // the known fans.
    if (!reading.firstSpeed) {
        if (!reading.fans.isEmpty()) setAllFans(reading.fans);
        return;
    }
    const qint64 speed = *reading.firstSpeed;
    if (!fanSpeedRPM().isValid() || fanSpeedRPM().toLongLong() != speed) setFanSpeedRPM(QVariant::fromValue(speed));
    if (!reading.fans.isEmpty()) setAllFans(reading.fans);
    else singleFanFallback(speed);
}

// Readings missing from the snapshot leave the last published value in place, so a sensor that
// skips a turn does not blank its figure. The source label is the exception and is always
// replaced.
void DashboardMonitor::applyThermal(const ThermalSnapshot& s) {
    if (s.cpuTemp && !sameValue(cpuTemperatureC(), *s.cpuTemp)) setCpuTemperatureC(*s.cpuTemp);
    if (s.gpuTemp && !sameValue(gpuTemperatureC(), *s.gpuTemp)) setGpuTemperatureC(*s.gpuTemp);
    std::optional<qint64> speed = s.fanRPM;
    // With no speed of its own, the snapshot lends the first fan's.
    if (!speed && !s.allFans.isEmpty()) speed = s.allFans.first().rpm;
    if (speed && (!fanSpeedRPM().isValid() || fanSpeedRPM().toLongLong() != *speed)) setFanSpeedRPM(QVariant::fromValue(*speed));
    setThermalSource(s.source);
    const auto power = [](const std::optional<double>& value, const QVariant& published, auto setter) {
        if (value && !sameValue(published, *value)) setter(*value);
    };
    power(s.cpuPowerW, cpuPowerW(), [this](double v) { setCpuPowerW(v); });
    power(s.gpuPowerW, gpuPowerW(), [this](double v) { setGpuPowerW(v); });
    power(s.anePowerW, anePowerW(), [this](double v) { setAnePowerW(v); });
    power(s.packagePowerW, packagePowerW(), [this](double v) { setPackagePowerW(v); });
    if (s.thermalPressure) setThermalPressure(*s.thermalPressure);
    if (!s.cpuClusterTemps.isEmpty() && !monitor::clusterTemperaturesEqual(s.cpuClusterTemps, cpuClusterTemps_)) {
        cpuClusterTemps_ = s.cpuClusterTemps;
        Q_EMIT cpuClusterTempsChanged();
    }
    // Must follow the speed update above, because the fallback uses the published speed, which may
    // also date from an earlier reading.
    if (!s.allFans.isEmpty()) setAllFans(s.allFans);
    else if (fanSpeedRPM().isValid()) singleFanFallback(fanSpeedRPM().toLongLong());
}

// Here absent values do overwrite: a field missing from the snapshot becomes invalid, so the
// battery figures on show come from a single snapshot.
void DashboardMonitor::applyBattery(const BatterySnapshot& b) {
    setBatteryHasBattery(b.hasBattery);
    setBatteryPercent(variantOf(b.percent));
    setBatteryStatus(b.status);
    setBatteryHealthPercent(variantOf(b.healthPercent));
    setBatteryCycleCount(variantOf(b.cycleCount));
    setBatteryCondition(b.condition);
    setBatteryTimeRemaining(b.timeRemaining);
    setBatteryCurrentCapacitymAh(variantOf(b.currentCapacitymAh));
    setBatteryMaxCapacitymAh(variantOf(b.maxCapacitymAh));
    setBatteryDesignCapacitymAh(variantOf(b.designCapacitymAh));
    setBatteryIsCharging(variantOf(b.isCharging));
    setBatteryOnACPower(variantOf(b.onACPower));
}

void DashboardMonitor::languageDidChange() {
    if (!storageSmartStatus_) return;
    // An invalid value means the remaining life is unknown and must stay absent; converting it
    // directly would report 0 percent.
    const QVariant life = storageLifeRemainingPercent();
    setStorageHealthText(monitor::storageHealthText(*storageSmartStatus_,
                                                    life.isValid() ? std::optional<qint64>(life.toLongLong()) : std::nullopt,
                                                    french()));
}

void DashboardMonitor::loadHardwareInfo() {
    // Recorded when the read is requested, so a session that opens while the read is under way
    // still triggers another one.
    summaryLacksPrivilegedReads_ = !privilegedReadsAllowed_ && readers_->hardwareSummaryUsesPrivilegedReads();
    QPointer<DashboardMonitor> self(this);
    MonitorReaders* readers = readers_.get();
    const bool inFrench = french();
    summaryPool_.submit(CancellationToken::create(), [self, readers, inFrench] {
        auto summary = readers->readHardwareSummary(inFrench);
        // With no summary nothing is posted, and the hardware fields keep their present values.
        if (!self || !summary) return;
        QMetaObject::invokeMethod(self.data(), [self, summary = std::move(*summary)] {
            if (self) self->applyHardwareSummary(summary);
        }, Qt::QueuedConnection);
    });
}

// Applied even after a stop, and a second time when the summary is read again; every field is
// overwritten, so the later summary replaces the earlier one entirely.
void DashboardMonitor::applyHardwareSummary(const HardwareSummary& s) {
    setModelName(s.modelName);
    setModelIdentifier(s.modelIdentifier);
    setChipName(s.chip);
    setGraphicsModelText(s.graphicsModel);
    setArchitectureText(s.architecture);
    setProcessorCount(variantOf(s.processorCount));
    setPhysicalCoreCount(variantOf(s.physicalCoreCount));
    setLogicalCoreCount(variantOf(s.logicalCoreCount));
    setFirmwareVersionText(s.firmwareVersion);
    setFileVaultEnabled(variantOf(s.fileVaultEnabled));
    storageSmartStatus_ = s.storageSmartStatus;
    setStorageHealthText(monitor::storageHealthText(s.storageSmartStatus, s.storageLifeRemainingPercent, french()));
    setStorageLifeRemainingPercent(variantOf(s.storageLifeRemainingPercent));
    setStorageLifeIsEstimated(s.storageLifeIsEstimated);
    setTotalMemoryText(s.memory);
    setSerialNumber(s.serial);
    setOsVersionText(s.osVersion);
}

bool DashboardMonitor::waitForPolls(int msecs) {
    const QDeadlineTimer deadline(msecs);
    while (!deadline.hasExpired()) {
        // Results reach the monitor only through the event loop, so it has to run while waiting. A
        // timer tick or a listener may queue new polls here, which is why the pools are checked
        // again on each round.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (pollPool_.waitForDone(5) && summaryPool_.waitForDone(0)) {
            // An idle pool has only posted its last result, so events are processed once more to
            // apply it before returning.
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(this);
            return true;
        }
    }
    return false;
}

// Builds a new list on each read, so a holder of an older list sees a change only by reading again
// after the signal.
QVariantList DashboardMonitor::cpuClusterTempsList() const {
    QVariantList out;
    for (const ClusterTemperature& c : cpuClusterTemps_) out.append(QVariantMap{{u"label"_s, c.label}, {u"temp"_s, c.temp}});
    return out;
}

QVariantList DashboardMonitor::allFansList() const {
    QVariantList out;
    for (const FanSpeed& f : allFans_) out.append(QVariantMap{{u"name"_s, f.name}, {u"rpm"_s, f.rpm}});
    return out;
}

// The two lists come from one readTopProcesses() call, but each has its own change signal.
QVariantList DashboardMonitor::topProcessesList() const { return processRows(topProcesses_); }
QVariantList DashboardMonitor::topMemoryProcessesList() const { return processRows(topMemoryProcesses_); }

}  // namespace velmoras
