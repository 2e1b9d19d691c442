/*
 * Writes and reads the bar-separated lines that carry a memory optimisation's proposals and
 * measurements. Writing goes through one cleaning function for free text, so a name or command
 * cannot add a field or a line. Reading splits the output into lines, keeps those with the preview
 * prefix and checks each field, while a measurement is searched for in the whole text. The
 * functions share no state.
 */
#include "Velmoras/monitor/engine/RAMOptimizationProtocol.h"

#include <QRegularExpression>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace velmoras::monitor {

namespace {

// Serves both the splitter and the field cleaner. The two must agree on this set, or a cleaned
// field could still be cut in two.
bool isLineBreak(QChar c) {
    const char16_t u = c.unicode();
    return u == u'\n' || u == u'\v' || u == u'\f' || u == u'\r' || u == 0x0085 || u == 0x2028 || u == 0x2029;
}

// An optional sign, then decimal digits only, within 64 bits.
std::optional<qint64> signedDecimal(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    qsizetype i = 0;
    if (text.front() == u'+' || text.front() == u'-') i = 1;
    if (i == text.size()) return std::nullopt;
    for (qsizetype k = i; k < text.size(); ++k)
        if (text.at(k) < u'0' || text.at(k) > u'9') return std::nullopt;
    bool ok = false;
    // The plus sign is dropped and a minus sign is left for the conversion, which also reports
    // values beyond 64 bits through ok.
    const qint64 value = (text.front() == u'+' ? text.mid(1) : text).toLongLong(&ok);
    if (!ok) return std::nullopt;
    return value;
}

}  // namespace

QStringList ramProtocolLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    // Runs one step past the end so that a last line without a break is stored too. In "a\r\nb",
    // CR closes "a", LF closes an empty piece that is dropped, and the end closes "b".
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isLineBreak(text.at(i))) continue;
        if (i > start) lines.append(text.mid(start, i - start));
        start = i + 1;
    }
    return lines;
}

QString ramProtocolField(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        if (c == u'|' || isLineBreak(c)) c = u' ';
    return out;
}

QString ramPreviewLine(qint64 pid, qint64 memoryMB, const QString& name, const QString& command) {
    return ramPreviewPrefix.toString() + QString::number(pid) + u'|' + QString::number(memoryMB) + u'|' +
           ramProtocolField(name) + u'|' + ramProtocolField(command);
}

// Only the value is cleaned. The key goes in as given, so it must hold no bar or line break.
QString ramMarkerLine(QStringView key, const QString& value) {
    return ramMarkerPrefix.toString() + key.toString() + u'|' + ramProtocolField(value);
}

RAMOptimizationCandidateList parseRAMOptimizationPreview(const QString& text) {
    RAMOptimizationCandidateList candidates;
    for (const QString& line : ramProtocolLines(text)) {
        if (!line.startsWith(ramPreviewPrefix)) continue;
        // Index 0 holds the tag: "RAMOPT_PREVIEW|412|900|Mail|/bin/x" gives pid 412, 900 MiB, the
        // name and the command. The command may be missing, the name may not.
        const QStringList fields = line.split(u'|', Qt::KeepEmptyParts);
        if (fields.size() < 4) continue;
        const auto pid = signedDecimal(fields.at(1));
        const auto memory = signedDecimal(fields.at(2));
        if (!pid || !memory) continue;
        // The record keeps the platform's pid width; a pid beyond it names no process.
        if (*pid < std::numeric_limits<int>::min() || *pid > std::numeric_limits<int>::max()) continue;
        RAMOptimizationCandidate c;
        c.pid = static_cast<int>(*pid);
        // Unlike the pid, an out-of-range size does not reject the line: -5 becomes 0, and a huge
        // value becomes the largest int.
        c.memoryMB = static_cast<int>(std::clamp<qint64>(*memory, 0, std::numeric_limits<int>::max()));
        c.name = fields.at(3);
        c.command = fields.size() > 4 ? fields.at(4) : QString();
        candidates.append(c);
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const RAMOptimizationCandidate& a, const RAMOptimizationCandidate& b) {
        if (a.memoryMB != b.memoryMB) return a.memoryMB > b.memoryMB;
        return a.pid < b.pid;
    });
    return candidates;
}

// The prefix and both bars surround the key, so BEFORE does not pick up a SWAP_BEFORE line.
// Capture stops at the first non-digit: a value of 0.12 reads as 0.
std::optional<qint64> parseRAMOptimizationResult(const QString& text, const QString& key) {
    const QRegularExpression pattern(u"RAMOPT_MARKER\\|"_s + key + u"\\|([0-9]+)"_s);
    if (!pattern.isValid()) return std::nullopt;
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) return std::nullopt;
    bool ok = false;
    const qint64 value = match.captured(1).toLongLong(&ok);
    if (!ok) return std::nullopt;
    return value;
}

}  // namespace velmoras::monitor
