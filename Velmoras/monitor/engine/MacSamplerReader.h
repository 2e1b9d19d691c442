#pragma once

#include "Velmoras/monitor/engine/CommandRunner.h"
#include "Velmoras/monitor/engine/MonitorRecords.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The Apple-silicon metrics sampler of the tools folder: one sample ("pipe -s 1 -i 500") read
// from its JSON into a thermal snapshot. The JSON comes in several shapes, so every figure is
// looked for under candidate keys, and temperatures no known key carries are searched for by
// name fragments through the whole tree.
namespace velmoras::monitor::mac {

inline const QString samplerSourceLabel = QStringLiteral("macmon");

// The snapshot of the sampler's output (banner lines and non-JSON lines ignored), or nothing
// when no object carries a temperature, a fan speed or a power.
std::optional<ThermalSnapshot> parseSamplerOutput(const QString& output);

// How well an object looks like a sample: 16 per plausible temperature, 4 for fans, 3 for power.
int scoreSamplerObject(const QJsonObject& object);

// The first plausible temperature under a path holding an include fragment, no exclude
// fragment and a temperature hint.
std::optional<double> searchTemperature(const QJsonValue& value, const QStringList& include, const QStringList& exclude);

// Finds the sampler (`resolveTool`, empty: not installed) and reads one sample (7 s at most).
std::optional<ThermalSnapshot> readSamplerSnapshot(const std::function<std::optional<QString>()>& resolveTool,
                                                   const CommandRunner& run);

}  // namespace velmoras::monitor::mac
