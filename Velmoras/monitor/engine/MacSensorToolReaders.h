#pragma once

#include "Velmoras/monitor/engine/CommandRunner.h"
#include "Velmoras/monitor/engine/MonitorRecords.h"

#include <QString>

#include <functional>
#include <optional>

// The readers of the `istats` sensor tool of the tools folder. `resolveTool` answers its verified
// path, or nothing when it is not installed (every reader then answers nothing at once).
namespace velmoras::monitor::mac {

using ToolResolver = std::function<std::optional<QString>()>;

// The source label of a thermal reading whose only answer was the iStats fan reading.
inline const QString sensorToolFanSourceLabel = QStringLiteral("iStats (fan)");

// The quick fan poll: "fan speed --value-only" within 4 s, one speed per line.
std::optional<FanReading> readSensorToolFans(const ToolResolver& resolveTool, const CommandRunner& run);

// The fan report: the value-only speeds, else the named lines of "fan --no-graphs", else of
// "all --no-graphs" (12 s each). An empty list when nothing answers.
FanReading readSensorToolFanReport(const ToolResolver& resolveTool, const CommandRunner& run);
// The fan lines of a full report, named by their text before ":" ("speed" dropped), else "Fan".
FanList sensorToolNamedFans(const QString& report);

struct SensorToolTemperatures {
    std::optional<double> cpu;
    std::optional<double> gpu;
};
SensorToolTemperatures readSensorToolTemperatures(const ToolResolver& resolveTool, const CommandRunner& run);
// The temperatures of the value-only processor reading (may be empty) and of the full report.
SensorToolTemperatures sensorToolTemperaturesFrom(const QString& cpuValueOnly, const std::optional<QString>& fullReport);

}  // namespace velmoras::monitor::mac
