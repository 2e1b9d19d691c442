#pragma once

#include "Velmoras/monitor/engine/CommandRunner.h"
#include "Velmoras/monitor/engine/MonitorClock.h"
#include "Velmoras/monitor/engine/MonitorRecords.h"

#include <QMutex>
#include <QString>

#include <optional>

// The thermal reading of `sudo -n powermetrics` (never prompting): temperatures, fans, powers and
// the thermal pressure, with a 20 s back-off after a round in which every sampler set failed.
namespace velmoras::monitor::mac {

// The snapshot of one accepted output, or nothing when it names no processor temperature, no
// graphics temperature, no fan and no processor power.
std::optional<ThermalSnapshot> parsePowermetricsOutput(const QString& output);

class PowermetricsReader {
public:
    // `clock` gives seconds; the back-off compares against it.
    PowermetricsReader(CommandRunner run, MonitorClock clock);

    std::optional<ThermalSnapshot> read(bool isIntelHost);

    static QStringList samplerSets(bool isIntelHost);

private:
    CommandRunner run_;
    MonitorClock clock_;
    QMutex gate_;
    double retryNotBefore_ = 0;
};

}  // namespace velmoras::monitor::mac
