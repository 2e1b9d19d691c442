#pragma once

#include "Velmoras/monitor/engine/MonitorRecords.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// Value parsers shared by the sensor readers that read other programs' texts and decoded JSON or
// property-list values (QVariant: absent = invalid). Pure; any thread.
namespace velmoras::monitor {

// The digits of the text as a decimal integer (every other character dropped; never negative).
std::optional<qint64> parseDigitsInteger(const QString& text);
// A fan speed: "<digits with separators> RPM|rpm", else a bare number; separators dropped.
std::optional<qint64> parseRPM(const QString& text);
// The fan label of one line: "left fan", "fan 2", "F0Ac" … ("Fan 0", "Left Fan", "Fan 2").
std::optional<QString> normalizeFanLabel(const QString& line);
// One fan per line that names a fan or a speed, the same (name ignoring case, speed) kept once.
FanList parseFanLines(const QString& text);
// True when `text` holds any of `fragments` (plain, case-sensitive); an empty list gives false.
bool containsAnyFragment(const QString& text, const QStringList& fragments);

// A decoded value as a number: numbers as they are, texts through parseNumber; booleans,
// absent values and containers give nothing.
std::optional<double> numericValue(const QVariant& value);
// A decoded value as an integer: whole numbers as they are, fractions cut toward zero, texts
// rounded (halves away from zero) or reduced to their digits.
std::optional<qint64> integerValue(const QVariant& value);
// The first of `keys` present in `map` whose value reads as a number.
std::optional<double> firstNumericValue(const std::optional<QVariantMap>& map, const QStringList& keys);

// The first capture of the first match of `pattern` (compiled as written), or nothing.
std::optional<QString> firstMatchCapture(const QString& pattern, const QString& text);

// Same length, and position by position the same names and speeds.
bool fanListsEqual(const FanList& a, const FanList& b);
// Same length, same labels, temperatures within 0.05 degrees.
bool clusterTemperaturesEqual(const ClusterTemperatureList& a, const ClusterTemperatureList& b);

// Lines of a tool's output: split at every line break, blanks trimmed, empty lines dropped.
QStringList nonEmptyTrimmedLines(const QString& text);

}  // namespace velmoras::monitor
