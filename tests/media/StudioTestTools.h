#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace velmoras::test {

// The single-quoted words of a shell line, unquoted ('"'"' back to ').
inline QStringList quotedShellWords(const QString& line) {
    static const QRegularExpression quoted(QStringLiteral("'((?:[^']|'\"'\"')*)'"));
    QStringList words;
    for (auto it = quoted.globalMatch(line); it.hasNext();)
        words << it.next().captured(1).replace(QStringLiteral("'\"'\"'"), QStringLiteral("'"));
    return words;
}

// The file an image, icon or archive line of the studio makes: its last quoted word without an
// ImageMagick coder, or for zip (archive, then folder) and ditto (folder, then archive) the archive.
inline QString studioLineOutput(const QString& line) {
    const QStringList words = quotedShellWords(line);
    if (words.isEmpty()) return {};
    if (line.contains(QStringLiteral("zip'")) && words.size() >= 2) return words.at(words.size() - 2);
    QString out = words.last();
    if (out.startsWith(QStringLiteral("png:"))) out = out.mid(4);
    return out;
}

}  // namespace velmoras::test
