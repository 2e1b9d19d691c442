/*
 * Splits the text printed by a probe into lines and picks out the first line or field that
 * matches. The searches take the first match in order and answer nullopt when there is none, which
 * keeps "not found" apart from "found but empty".
 */
#include "Velmoras/troubleshoot/engine/OutputHelpers.h"

using namespace Qt::StringLiterals;

namespace velmoras::troubleshoot {

namespace {

bool isNewline(QChar c) {
    switch (c.unicode()) {
    case 0x000A:  // line feed
    case 0x000B:  // line tabulation
    case 0x000C:  // form feed
    case 0x000D:  // carriage return
    case 0x0085:  // next line
    case 0x2028:  // line separator
    case 0x2029:  // paragraph separator
        return true;
    default:
        return false;
    }
}

}  // namespace

QStringList splitAtNewlines(const QString& output) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < output.size(); ++i) {
        if (isNewline(output.at(i))) {
            lines.append(output.mid(start, i - start));
            start = i + 1;
        }
    }
    // The piece after the last newline is kept even when empty, so the list is never empty:
    // "A=1\n" gives "A=1" and "", and empty output gives one empty line.
    lines.append(output.mid(start));
    return lines;
}

std::optional<QString> markerValue(const QString& prefix, const QString& output) {
    for (const QString& line : splitAtNewlines(output)) {
        // With the prefix "SWAP=", the line "SWAP=OK:12" gives "OK:12". An indented marker is not
        // found, since the prefix must open the line.
        if (line.startsWith(prefix)) return line.mid(prefix.size());
    }
    return std::nullopt;
}

std::optional<QString> firstLineContaining(const QStringList& lines, const QString& token) {
    for (const QString& line : lines) {
        if (line.contains(token)) return line;
    }
    return std::nullopt;
}

std::optional<QString> firstListeningPortsLine(const QStringList& lines) {
    return firstLineContaining(lines, u"LISTENING_PORTS="_s);
}

std::optional<qsizetype> firstPercentFieldIndex(const QStringList& fields) {
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (fields.at(i).endsWith(u'%')) return i;
    }
    return std::nullopt;
}

}  // namespace velmoras::troubleshoot
