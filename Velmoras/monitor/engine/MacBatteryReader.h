#pragma once

#include "Velmoras/monitor/engine/CommandRunner.h"
#include "Velmoras/monitor/engine/MonitorRecords.h"

#include <QString>
#include <QVariantList>

#include <optional>

// The macOS battery: `pmset -g batt`, the AppleSmartBattery registry entry, the profiler's power
// report and the power-source list, each figure from its fixed order of sources.
namespace velmoras::monitor::mac {

struct BatteryReports {
    QString pmset;     // "pmset -g batt"
    QString registry;  // "ioreg -r -n AppleSmartBattery -l"
    QString profiler;  // "system_profiler SPPowerDataType"
    std::optional<QVariantList> powerSources;
};

BatterySnapshot batterySnapshotFrom(const BatteryReports& reports, bool french);
BatteryReports readBatteryReports(const CommandRunner& run, std::optional<QVariantList> powerSources);

}  // namespace velmoras::monitor::mac
