/*
 * Runs powermetrics through sudo with one sampler set after another and parses the first accepted
 * output into a thermal snapshot. A read first checks the back-off time, then runs the commands
 * without holding the lock, and finally records success or failure under the lock. Parsing keeps
 * no state between calls: it tries lists of patterns in order of preference and leaves out figures
 * it cannot find.
 */
#include "Velmoras/monitor/engine/MacPowermetricsReader.h"

#include "Velmoras/monitor/engine/MonitorParsing.h"
#include "Velmoras/monitor/engine/SensorValueParsers.h"

#include <QMutexLocker>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace velmoras::monitor::mac {

namespace {

// The shared number fragment, with a dot or comma as decimal mark. Its outer group is the only
// capturing one in the patterns below, and powerFigure reads group 1, so any group added in front
// of it must be non-capturing.
const QString num = u"([0-9]+(?:[\\.,][0-9]+)?)"_s;

// List order is priority. A pattern that matches but whose capture does not parse as a number
// gives way to the next pattern instead of ending the search.
std::optional<double> firstFigure(const QStringList& patterns, const QString& output) {
    for (const QString& pattern : patterns) {
        const auto capture = firstMatchCapture(pattern, output);
        if (!capture) continue;
        if (const auto value = parseNumber(*capture)) return value;
    }
    return std::nullopt;
}

std::optional<double> bounded(std::optional<double> celsius) {
    if (celsius && isPlausibleTemperature(*celsius)) return celsius;
    return std::nullopt;
}

// A power figure in watts. The unit printed right after the number decides ("350 mW" is 0.35 W,
// not 350 W); without one, figures above 500 are taken as milliwatts.
std::optional<double> powerFigure(const QStringList& patterns, const QString& output) {
    for (const QString& pattern : patterns) {
        const QRegularExpression expression(pattern);
        const QRegularExpressionMatch match = expression.match(output);
        if (!match.hasMatch() || expression.captureCount() < 1) continue;
        const auto value = parseNumber(match.captured(1));
        if (!value) continue;
        // The unit is matched only at the exact end of the number, so one printed further along
        // the output is not picked up. "1200 mW" gives 1.2 and "4.5 W" gives 4.5; with no unit,
        // 600 becomes 0.6 while 500 stays 500.
        static const QRegularExpression unit(u"\\s*(mW|W)\\b"_s);
        const QRegularExpressionMatch printed = unit.match(output, match.capturedEnd(1), QRegularExpression::NormalMatch,
                                                           QRegularExpression::AnchorAtOffsetMatchOption);
        if (printed.hasMatch()) return printed.captured(1) == u"mW"_s ? *value / 1000.0 : *value;
        return *value > 500 ? *value / 1000.0 : *value;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ThermalSnapshot> parsePowermetricsOutput(const QString& output) {
    // The class in front of the number excludes the minus sign as well as digits, so "temperature:
    // -5" finds no match instead of being read as 5.
    const auto cpuTemp = firstFigure({u"(?i)cpu[^\\n]*die[^\\n]*temperature[^0-9-]*"_s + num,
                                      u"(?i)cpu[^\\n]*temperature[^0-9-]*"_s + num,
                                      u"(?i)die[^\\n]*temperature[^0-9-]*"_s + num},
                                     output);
    const auto gpuTemp = firstFigure({u"(?i)gpu[^\\n]*die[^\\n]*temperature[^0-9-]*"_s + num,
                                      u"(?i)gpu[^\\n]*temperature[^0-9-]*"_s + num, u"(?i)TCGC:\\s*"_s + num,
                                      u"(?i)TG0P:\\s*"_s + num, u"(?i)TG0D:\\s*"_s + num,
                                      u"(?i)GT[^\\n]{0,15}temperature[^0-9-]*"_s + num},
                                     output);
    const auto cpuPower = powerFigure({u"(?i)cpu\\s+power:\\s*"_s + num, u"(?i)^CPU Power:\\s*"_s + num}, output);
    const auto gpuPower = powerFigure({u"(?i)gpu\\s+power:\\s*"_s + num, u"(?i)^GPU Power:\\s*"_s + num}, output);
    const auto anePower = powerFigure({u"(?i)ane\\s+power:\\s*"_s + num, u"(?i)^ANE Power:\\s*"_s + num}, output);
    // The combined figure is preferred; the package line counts only when the combined one is
    // absent or unreadable.
    const auto packagePower =
        powerFigure({u"(?i)combined\\s+power\\s+\\(cpu\\s*\\+\\s*gpu\\s*\\+\\s*ane\\)[^0-9]*"_s + num,
                     u"(?i)package\\s+power:\\s*"_s + num},
                    output);
    const FanList fans = parseFanLines(output);

    // Graphics, ANE or package power and a thermal pressure line are not enough on their own. The
    // test uses the temperatures before the range check, so an output whose only figure is an
    // implausible temperature still gives a snapshot, with that temperature left empty.
    if (!cpuTemp && !gpuTemp && fans.isEmpty() && !cpuPower) return std::nullopt;

    ThermalSnapshot s;
    s.source = u"powermetrics"_s;
    s.cpuTemp = bounded(cpuTemp);
    s.gpuTemp = bounded(gpuTemp);
    s.allFans = fans;
    // The first fan listed supplies the single-fan figure. The check is needed because first()
    // must not be called on an empty list.
    if (!fans.isEmpty()) s.fanRPM = fans.first().rpm;
    s.cpuPowerW = cpuPower;
    s.gpuPowerW = gpuPower;
    s.anePowerW = anePower;
    s.packagePowerW = packagePower;
    static const QList<QPair<QString, QString>> pressures = {{u"thermal pressure: critical"_s, u"Critical"_s},
                                                             {u"thermal pressure: heavy"_s, u"Heavy"_s},
                                                             {u"thermal pressure: moderate"_s, u"Moderate"_s},
                                                             {u"thermal pressure: nominal"_s, u"Nominal"_s}};
    // Ordered from most to least severe, so if the output contains several of these phrases the
    // worst one wins. With none of them the field keeps its default.
    for (const auto& [phrase, level] : pressures) {
        if (output.contains(phrase, Qt::CaseInsensitive)) {
            s.thermalPressure = level;
            break;
        }
    }
    return s;
}

PowermetricsReader::PowermetricsReader(CommandRunner run, MonitorClock clock)
    : run_(std::move(run)), clock_(std::move(clock)) {}

// Each list goes from more samplers to fewer, and read stops at the first set that works. A richer
// set therefore has to stand before its subsets, or it would not be tried.
QStringList PowermetricsReader::samplerSets(bool isIntelHost) {
    if (isIntelHost) return {u"smc,thermal"_s, u"smc"_s, u"thermal"_s};
    return {u"thermal,cpu_power,gpu_power,ane_power"_s, u"thermal,cpu_power,gpu_power"_s, u"thermal,smc"_s,
            u"thermal"_s};
}

std::optional<ThermalSnapshot> PowermetricsReader::read(bool isIntelHost) {
    const double now = clock_();
    {
        // The lock covers only this check, so a slow command does not block other callers. Two
        // calls arriving together can therefore both run a round.
        QMutexLocker lock(&gate_);
        if (now < retryNotBefore_) return std::nullopt;
    }
    std::optional<QString> accepted;
    for (const QString& set : samplerSets(isIntelHost)) {
        // With -n, sudo fails instead of waiting for a password nobody could type. Asking for a
        // single sample makes powermetrics end by itself instead of reporting continuously.
        const auto output = run_(u"/usr/bin/sudo"_s,
                                 {u"-n"_s, u"/usr/bin/powermetrics"_s, u"--samplers"_s, set, u"--sample-rate"_s,
                                  u"1000"_s, u"--sample-count"_s, u"1"_s},
                                 true, 5.0);
        if (!output) continue;
        const QString trimmed = output->trimmed();
        // A refusal can arrive as ordinary output text, so the wording is checked too. Any such
        // answer moves on to the next sampler set.
        if (trimmed.isEmpty() || trimmed.contains(u"not permitted"_s, Qt::CaseInsensitive) ||
            trimmed.contains(u"a password is required"_s, Qt::CaseInsensitive) ||
            trimmed.contains(u"operation not permitted"_s, Qt::CaseInsensitive))
            continue;
        accepted = *output;
        break;
    }
    QMutexLocker lock(&gate_);
    if (!accepted) {
        // The wait counts from the start of the round, since now was read before the commands ran:
        // a round begun at 100 s that fails at 112 s allows the next at 120 s.
        retryNotBefore_ = now + 20.0;
        return std::nullopt;
    }
    // Success means accepted output, even if the parser then finds nothing in it, so that case
    // causes no back-off. The lock is released before parsing because the text is local to this
    // call.
    retryNotBefore_ = 0;
    lock.unlock();
    return parsePowermetricsOutput(*accepted);
}

}  // namespace velmoras::monitor::mac
