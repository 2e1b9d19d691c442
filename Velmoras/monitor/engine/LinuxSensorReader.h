#pragma once

#include "Velmoras/monitor/engine/MonitorClock.h"
#include "Velmoras/monitor/engine/MonitorRecords.h"

#include <QList>
#include <QString>

#include <optional>

namespace velmoras::monitor {

// Labels of the Linux thermal sources (the screens only show them).
inline const QString hwmonSourceLabel = QStringLiteral("hwmon");
inline const QString thermalZoneSourceLabel = QStringLiteral("thermal_zone");

// Temperatures, fans and power draw from /sys: hwmon chips, thermal zones and the RAPL energy
// counters of powercap. The channels are found once, at construction; each reading re-reads only
// their values. Needs no privileges (RAPL counters are root-only on current kernels and are then
// simply absent). Not thread-safe: one poll at a time.
//
// Processor temperature, first plausible of: coretemp "Package id 0" (else its first core),
// k10temp/zenpower "Tdie" then "Tctl", cpu_thermal, applesmc TC0P…; else the thermal zones of
// type x86_pkg_temp, cpu-thermal, cpu_thermal, then acpitz. Graphics: amdgpu "edge" then
// "junction", radeon, nouveau. Fans: every fan*_input, named by fan*_label or "Fan <n>" from 0.
// Powers: RAPL package and core energy deltas, amdgpu power1_average.
class LinuxSensorReader final {
public:
    explicit LinuxSensorReader(QString sysRoot, MonitorClock clock = steadyClock());
    ThermalSnapshot read();
    // True when the machine exposes no temperature, fan or power channel at all.
    bool hasNoChannels() const;

private:
    struct Channel {
        QString path;
        QString label;
    };
    struct Energy {
        QString path;
        std::optional<quint64> last;
        double lastTime = 0;
        quint64 range = 0;
    };
    std::optional<double> firstTemperature(const QList<Channel>& channels) const;
    static std::optional<double> wattsFrom(Energy& counter, double now);

    MonitorClock clock_;
    QList<Channel> cpuTemps_;      // in order of preference
    QList<Channel> cpuZoneTemps_;  // thermal zones, in order of preference
    QList<Channel> gpuTemps_;
    QList<Channel> clusterTemps_;  // k10temp Tccd<n> as "CCD <n>"
    QList<Channel> fans_;
    QList<Channel> gpuPower_;
    std::optional<Energy> packageEnergy_;
    std::optional<Energy> coreEnergy_;
};

}  // namespace velmoras::monitor
