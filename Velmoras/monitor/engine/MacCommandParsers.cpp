/*
 * Extracts load figures from the text of macOS command-line tools. Each parser stands alone and
 * keeps no results between calls: it splits the output into lines or searches it by key, drops
 * what does not fit, and returns a total or the first usable reading. The two totals come back as
 * zero when nothing matches, while the GPU and fan parsers return an empty optional.
 */
#include "Velmoras/monitor/engine/MacCommandParsers.h"

#include "Velmoras/monitor/engine/SensorValueParsers.h"

#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras::monitor::mac {

namespace {

QStringList lines(const QString& output) {
    return output.split(QRegularExpression(u"[\\r\\n]"_s), Qt::SkipEmptyParts);
}

QStringList fields(const QString& line) { return line.split(u' ', Qt::SkipEmptyParts); }

}  // namespace

double iostatDiskMBs(const QString& output) {
    double total = 0;
    for (const QString& line : lines(output)) {
        const QStringList f = fields(line.trimmed());
        if (f.size() <= 3 || !f.first().startsWith(u"disk"_s)) continue;
        bool ok = false;
        const double kilobytes = f.last().trimmed().toDouble(&ok);
        // A last field of 2048 adds 2048 / 1024 * 0.5 = 1.0. A row of device names can pass the
        // test above, but its last field is not a number and adds nothing.
        if (ok) total += kilobytes / 1024.0 * 0.5;
    }
    return total;
}

NetstatTotals netstatTotals(const QString& output) {
    NetstatTotals totals;
    const QStringList all = lines(output);
    for (qsizetype i = 1; i < all.size(); ++i) {
        const QStringList f = fields(all[i]);
        if (f.size() <= 9) continue;
        if (!f[0].startsWith(u"en"_s) && !f[0].startsWith(u"eth"_s)) continue;
        if (f[2].startsWith(u"<Link#"_s)) continue;
        bool okIn = false, okOut = false;
        const quint64 received = f[6].toULongLong(&okIn);
        const quint64 sent = f[9].toULongLong(&okOut);
        // Both figures must parse before either is added, so the two totals always cover the same
        // lines.
        if (!okIn || !okOut) continue;
        totals.received += received;
        totals.sent += sent;
    }
    return totals;
}

std::optional<double> ioregGPUUsage(const QString& output) {
    static const QStringList keys = {u"Device Utilization %"_s, u"GPU Core Utilization"_s, u"Renderer Utilization %"_s,
                                     u"GPU Activity(%)"_s, u"GPU Busy"_s, u"GPUBusy"_s};
    for (const QString& key : keys) {
        // Escaping is needed because keys such as GPU Activity(%) contain characters that are
        // special in a pattern.
        const QRegularExpression pattern(u'"' + QRegularExpression::escape(key) + u"\"\\s*=\\s*([0-9]+(?:\\.[0-9]+)?)"_s);
        const QRegularExpressionMatch match = pattern.match(output);
        if (!match.hasMatch()) continue;
        double value = match.captured(1).toDouble();
        // 0.35 becomes 35 and 1 becomes 100, while 437 is brought down to 43.7 by the loop that
        // follows.
        if (value <= 1) value *= 100;
        while (value > 100) value /= 10;
        return std::clamp(value, 0.0, 100.0);
    }
    return std::nullopt;
}

std::optional<FanReading> iStatsFanSpeeds(const QString& output) {
    FanReading reading;
    for (const QString& line : nonEmptyTrimmedLines(output)) {
        const auto rpm = parseRPM(line);
        if (!rpm || *rpm < 0) continue;
        // The number is the count of fans kept so far, so skipped lines leave no gaps in the
        // names.
        reading.fans.append({u"Fan "_s + QString::number(reading.fans.size()), *rpm});
    }
    if (reading.fans.isEmpty()) return std::nullopt;
    reading.firstSpeed = reading.fans.first().rpm;
    return reading;
}

}  // namespace velmoras::monitor::mac
