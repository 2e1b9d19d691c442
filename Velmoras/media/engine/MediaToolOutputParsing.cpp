/*
 * Pulls single facts out of the text that media tools print and turns free text into a file-name
 * stem. The two time readers first match a strict pattern in the line and then pass the matched
 * digits to one shared clock parser, so a line of another shape gives none rather than a wrong
 * time.
 */
#include "Velmoras/media/engine/MediaToolOutputParsing.h"

#include <QRegularExpression>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// "h:m:s(.fff)" as seconds; none unless it is exactly three numbers.
std::optional<double> clockSeconds(const QString& text) {
    const QStringList pieces = text.split(u':', Qt::SkipEmptyParts);
    if (pieces.size() != 3) return std::nullopt;
    double values[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        values[i] = pieces.at(i).toDouble(&ok);
        if (!ok) return std::nullopt;
    }
    // "00:01:02.50" gives 0 + 60 + 2.5 = 62.5.
    return values[0] * 3600 + values[1] * 60 + values[2];
}

}  // namespace

std::optional<double> ffmpegProgressSeconds(const QString& line) {
    static const QRegularExpression pattern(uR"(time=\d{2}:\d{2}:\d{2}(?:\.\d+)?)"_s);
    const QRegularExpressionMatch match = pattern.match(line);
    if (!match.hasMatch()) return std::nullopt;
    // Drops the five characters of "time=".
    return clockSeconds(match.captured(0).mid(5));
}

std::optional<double> whisperSegmentEndSeconds(const QString& line) {
    static const QRegularExpression pattern(uR"(\[\d{2}:\d{2}:\d{2}\.\d{3} --> (\d{2}):(\d{2}):(\d{2}\.\d{3})\])"_s);
    const QRegularExpressionMatch match = pattern.match(line);
    if (!match.hasMatch()) return std::nullopt;
    const QString matched = match.captured(0);
    const qsizetype arrow = matched.indexOf(u" --> "_s);
    // Searches the matched part, not the line, so an arrow elsewhere cannot mislead it. The arrow
    // with its spaces is 5 characters, and a time such as "00:00:02.500" is 12.
    return clockSeconds(matched.mid(arrow + 5, 12));
}

QString lastNonEmptyLine(const QString& text) {
    const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    for (auto it = lines.crbegin(); it != lines.crend(); ++it)
        if (!it->trimmed().isEmpty()) return it->trimmed();
    return {};
}

QString sanitizedMediaOutputBaseName(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return {};
    QString out;
    out.reserve(trimmed.size());
    // Goes by code points, not UTF-16 units, so a letter stored as a surrogate pair keeps its own
    // category and is copied whole.
    for (const char32_t c : trimmed.toUcs4()) {
        const QChar::Category category = QChar::category(c);
        // Relies on the order of Qt's enumeration, where the mark and number categories are
        // adjacent and so are the letter ones.
        const bool letterMarkDigit =
            (category >= QChar::Mark_NonSpacing && category <= QChar::Number_Other) ||
            (category >= QChar::Letter_Uppercase && category <= QChar::Letter_Other);
        if (letterMarkDigit || c == U'-' || c == U'_')
            out += QString::fromUcs4(&c, 1);
        else
            out += u'-';  // spaces too
    }
    // A single pass: "a---b" becomes "a--b".
    out.replace(u"--"_s, u"-"_s);
    qsizetype start = 0;
    qsizetype end = out.size();
    while (start < end && (out.at(start) == u'-' || out.at(start) == u'_')) ++start;
    while (end > start && (out.at(end - 1) == u'-' || out.at(end - 1) == u'_')) --end;
    out = out.mid(start, end - start);
    // "***" turns into dashes, is trimmed to nothing and ends here as "media".
    return out.isEmpty() ? u"media"_s : out;
}

}  // namespace velmoras
