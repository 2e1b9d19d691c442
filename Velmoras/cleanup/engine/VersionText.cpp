#include "Velmoras/cleanup/engine/VersionText.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace velmoras::versiontext {

QString deletingPathExtension(const QString& fileName) {
    const qsizetype slash = fileName.lastIndexOf(u'/');
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot <= slash + 1) return fileName;
    return fileName.left(dot);
}

std::optional<QString> versionStringInFileName(const QString& fileName) {
    static const QRegularExpression pattern(u"\\d+(?:[._-]\\d+){1,4}"_s);
    const QRegularExpressionMatch match = pattern.match(deletingPathExtension(fileName));
    if (!match.hasMatch()) return std::nullopt;
    QString text = match.captured(0);
    text.replace(u'_', u'.').replace(u'-', u'.');
    return text;
}

QList<qint64> versionNumberComponents(const std::optional<QString>& text) {
    QList<qint64> result;
    if (!text || text->isEmpty()) return result;
    QString piece;
    const auto flush = [&] {
        if (piece.isEmpty()) return;
        bool ok = false;
        bool ascii = true;
        for (const QChar c : piece) ascii = ascii && c >= u'0' && c <= u'9';
        const qint64 value = ascii ? piece.toLongLong(&ok) : 0;
        if (ascii && ok) result.append(value);
        piece.clear();
    };
    for (const QChar c : *text) {
        if (c.isNumber()) piece.append(c);
        else flush();
    }
    flush();
    return result;
}

bool isVersionNewer(const QList<qint64>& a, const QList<qint64>& b) {
    const qsizetype n = std::max(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const qint64 x = i < a.size() ? a[i] : 0;
        const qint64 y = i < b.size() ? b[i] : 0;
        if (x != y) return x > y;
    }
    return false;
}

std::optional<QString> commandFailureExcerpt(const QString& output, const QString& error) {
    const QString text = error + u'\n' + output;
    QStringList lines;
    for (const QString& line : text.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty()) lines.append(trimmed);
        if (lines.size() == 2) break;
    }
    if (lines.isEmpty()) return std::nullopt;
    const QString joined = lines.join(u" | "_s);
    if (joined.size() <= 260) return joined;
    return joined.left(260) + u"…"_s;
}

}  // namespace velmoras::versiontext
