/*
 * Runs a command-line sensor tool and turns its text into fan speeds and temperatures. Each reader
 * first asks the resolver for the tool's path and returns without running anything if there is
 * none. Two functions, sensorToolNamedFans and sensorToolTemperaturesFrom, work on text alone, and
 * the readers feed them with command output. Terse value-only output is preferred, with the fuller
 * reports filling in what it lacks.
 */
#include "Velmoras/monitor/engine/MacSensorToolReaders.h"

#include "Velmoras/monitor/engine/MacCommandParsers.h"
#include "Velmoras/monitor/engine/MonitorParsing.h"
#include "Velmoras/monitor/engine/SensorValueParsers.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace velmoras::monitor::mac {

namespace {

// Captures the number, with a dot or a comma as decimal mark. The patterns joined to it use only
// non-capturing groups, so the number stays the first capture; a plain "(" in one of them would
// shift it.
const QString num = u"([0-9]+(?:[\\.,][0-9]+)?)"_s;

QString trimSpaces(const QString& text) {
    qsizetype begin = 0, end = text.size();
    while (begin < end && (text[begin] == u' ' || text[begin] == u'\t')) ++begin;
    while (end > begin && (text[end - 1] == u' ' || text[end - 1] == u'\t')) --end;
    return text.mid(begin, end - begin);
}

// The first pattern whose capture reads decides; a value out of range is then no reading.
std::optional<double> decidingTemperature(const QStringList& patterns, const QString& text) {
    for (const QString& pattern : patterns) {
        const auto capture = firstMatchCapture(pattern, text);
        if (!capture) continue;
        const auto value = parseNumber(*capture);
        if (!value) continue;
        if (isPlausibleTemperature(*value)) return value;
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::optional<FanReading> readSensorToolFans(const ToolResolver& resolveTool, const CommandRunner& run) {
    const auto tool = resolveTool ? resolveTool() : std::nullopt;
    if (!tool) return std::nullopt;
    const auto output = run(*tool, {u"fan"_s, u"speed"_s, u"--value-only"_s}, true, 4.0);
    if (!output) return std::nullopt;
    return iStatsFanSpeeds(*output);
}

FanList sensorToolNamedFans(const QString& report) {
    // Splits at single characters, so "\r\n" produces an empty part between the two, which
    // SkipEmptyParts removes.
    static const QRegularExpression breaks(u"[\\n\\r\\x0B\\x0C\\x{85}\\x{2028}\\x{2029}]"_s);
    static const QRegularExpression trailingSpeed(u"(?i)\\s*speed\\s*$"_s);
    FanList fans;
    for (const QString& raw : report.split(breaks, Qt::SkipEmptyParts)) {
        const QString line = trimSpaces(raw);
        if (line.isEmpty()) continue;
        const auto rpm = parseRPM(line);
        if (!rpm || *rpm < 0) continue;
        QString name;
        if (const qsizetype colon = line.indexOf(u':'); colon >= 0) {
            name = trimSpaces(line.left(colon));
            // "Left Fan Speed: 1998 RPM" is named "Left Fan". A line that starts with just
            // "Speed:" is left with no name and becomes "Fan" below.
            if (!name.isEmpty()) name = trimSpaces(name.remove(trailingSpeed));
        }
        if (name.isEmpty()) name = u"Fan"_s;
        bool seen = false;
        for (const FanSpeed& fan : fans) seen = seen || (fan.name == name && fan.rpm == *rpm);
        if (!seen) fans.append({name, *rpm});
    }
    return fans;
}

FanReading readSensorToolFanReport(const ToolResolver& resolveTool, const CommandRunner& run) {
    const auto tool = resolveTool ? resolveTool() : std::nullopt;
    if (!tool) return {};
    if (const auto values = run(*tool, {u"fan"_s, u"speed"_s, u"--value-only"_s}, true, 12.0)) {
        // Output that holds no readable speeds does not end the attempt; the named report is tried
        // next.
        if (auto reading = iStatsFanSpeeds(*values)) return *reading;
    }
    std::optional<QString> report = run(*tool, {u"fan"_s, u"--no-graphs"_s}, true, 12.0);
    // The broader report runs only if the fan command gave no output at all. Three runs at their
    // limits add up to 36 seconds.
    if (!report) report = run(*tool, {u"all"_s, u"--no-graphs"_s}, true, 12.0);
    if (!report) return {};
    FanReading reading;
    reading.fans = sensorToolNamedFans(*report);
    if (!reading.fans.isEmpty()) reading.firstSpeed = reading.fans.first().rpm;
    return reading;
}

SensorToolTemperatures sensorToolTemperaturesFrom(const QString& cpuValueOnly, const std::optional<QString>& fullReport) {
    std::optional<double> first;
    if (const auto capture = firstMatchCapture(num, cpuValueOnly)) {
        // An implausible value leaves first empty, so the full report decides.
        if (const auto value = parseNumber(*capture); value && isPlausibleTemperature(*value)) first = value;
    }
    if (!fullReport) return {first, std::nullopt};
    // "CPU die temp: 54.2" fits the first pattern. The second takes any processor line, such as
    // "CPU proximity: 51.0°C", but insists on a unit so that loads or counts are passed over.
    const auto second = decidingTemperature({u"(?i)cpu\\s*(?:die\\s*)?temp(?:erature)?\\s*:\\s*"_s + num,
                                             u"(?i)cpu[^\\n]*:\\s*"_s + num + u"\\s*°?[CF]"_s},
                                            *fullReport);
    const auto gpu = decidingTemperature({u"(?i)gpu\\s*(?:die\\s*)?temp(?:erature)?\\s*:\\s*"_s + num,
                                          u"(?i)graphics[^\\n]*temp(?:erature)?\\s*:\\s*"_s + num,
                                          u"(?i)radeon[^\\n]*temp(?:erature)?\\s*:\\s*"_s + num},
                                         *fullReport);
    return {first ? first : second, gpu};
}

SensorToolTemperatures readSensorToolTemperatures(const ToolResolver& resolveTool, const CommandRunner& run) {
    const auto tool = resolveTool ? resolveTool() : std::nullopt;
    if (!tool) return {};
    // A failed run becomes empty text, which matches nothing, so the full report can still supply
    // the processor temperature.
    const QString cpu = run(*tool, {u"cpu"_s, u"temp"_s, u"--value-only"_s}, true, 8.0).value_or(QString());
    return sensorToolTemperaturesFrom(cpu, run(*tool, {u"all"_s, u"--no-graphs"_s}, true, 8.0));
}

}  // namespace velmoras::monitor::mac
