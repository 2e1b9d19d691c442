#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace velmoras {

// One sampled process; its identity is the pid.
struct ProcessInfo {
    int pid = 0;
    QString name;
    double cpuPercent = 0;  // percent of one core, at most 999.9
    double memMB = 0;       // resident mebibytes
    bool operator==(const ProcessInfo&) const = default;
};
using ProcessInfoList = QList<ProcessInfo>;

struct TopProcesses {
    ProcessInfoList byCPU;
    ProcessInfoList byMemory;
};

// Disk and network rates of one throughput reading.
struct IOSnapshot {
    double diskReadMBs = 0;
    double diskWriteMBs = 0;
    double netUpKBs = 0;
    double netDownKBs = 0;
};

// One memory reading; `pressureLabel` absent marks a failed reading.
struct MemorySnapshot {
    double usagePercent = 0;
    qint64 availableBytes = 0;
    qint64 usedBytes = 0;
    qint64 wiredBytes = 0;
    qint64 compressedBytes = 0;
    qint64 swapUsedBytes = 0;
    qint64 swapTotalBytes = 0;
    std::optional<QString> pressureLabel;
};

struct FanSpeed {
    QString name;
    qint64 rpm = 0;
    bool operator==(const FanSpeed&) const = default;
};
using FanList = QList<FanSpeed>;

struct ClusterTemperature {
    QString label;
    double temp = 0;
    bool operator==(const ClusterTemperature&) const = default;
};
using ClusterTemperatureList = QList<ClusterTemperature>;

// A fan reading: the first fan's speed and every fan.
struct FanReading {
    std::optional<qint64> firstSpeed;
    FanList fans;
};

// The label of a thermal snapshot when nothing answered (kept in French in every language).
inline const QString noSensorsSourceLabel = QStringLiteral("Capteurs non disponibles");

struct ThermalSnapshot {
    std::optional<double> cpuTemp;
    std::optional<double> gpuTemp;
    std::optional<qint64> fanRPM;
    QString source = noSensorsSourceLabel;
    std::optional<double> cpuPowerW;
    std::optional<double> gpuPowerW;
    std::optional<double> anePowerW;
    std::optional<double> packagePowerW;
    std::optional<QString> thermalPressure;
    ClusterTemperatureList cpuClusterTemps;
    FanList allFans;
};

struct BatterySnapshot {
    bool hasBattery = false;
    std::optional<qint64> percent;
    QString status;
    std::optional<qint64> healthPercent;
    std::optional<qint64> cycleCount;
    QString condition;
    QString timeRemaining;
    std::optional<qint64> currentCapacitymAh;
    std::optional<qint64> maxCapacitymAh;
    std::optional<qint64> designCapacitymAh;
    std::optional<bool> isCharging;
    std::optional<bool> onACPower;
};

struct HardwareSummary {
    QString modelName;
    QString modelIdentifier;
    QString chip;
    QString graphicsModel;
    QString architecture;
    std::optional<qint64> processorCount;
    std::optional<qint64> physicalCoreCount;
    std::optional<qint64> logicalCoreCount;
    QString firmwareVersion;
    std::optional<bool> fileVaultEnabled;
    QString storageHealth;       // the health text in the language the summary was read in
    QString storageSmartStatus;  // the SMART status as the disk reported it, the text's source
    std::optional<qint64> storageLifeRemainingPercent;
    bool storageLifeIsEstimated = false;
    QString memory;
    QString serial;
    QString osVersion;
};

// Cumulative processor time counters (user, system, idle, nice), in ticks.
struct CPUTicks {
    quint64 user = 0;
    quint64 system = 0;
    quint64 idle = 0;
    quint64 nice = 0;
};

}  // namespace velmoras
