/*
 * Turns text from elsewhere into folder names and paths that stay where they belong. A name is
 * first reduced to a single component, then joined to a base with links resolved on both sides; a
 * complete stored path is only accepted or refused, never repaired. Cleaning works on the text
 * alone, whereas joining looks at the disk, so its answer can change when folders or links change.
 */
#include "Velmoras/smartsort/engine/SmartSortSafePaths.h"

#include "Velmoras/core/files/ProtectedPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

QString truncatedToBytes(const QString& text, qsizetype maxBytes) {
    if (text.toUtf8().size() <= maxBytes) return text;
    QString out;
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is one character in two units; splitting it would leave a half that has
        // no valid UTF-8 form.
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const QString piece = text.mid(i, pair ? 2 : 1);
        const qsizetype size = piece.toUtf8().size();
        // With 254 of 255 bytes used, a two-byte "é" would make 256, so the text ends before it.
        if (bytes + size > maxBytes) break;
        out += piece;
        bytes += size;
        if (pair) ++i;
    }
    return out.trimmed();
}

}  // namespace

std::optional<QString> smartSortCleanFolderComponent(const std::optional<QString>& name) {
    if (!name) return std::nullopt;
    QString text = name->trimmed();
    if (text.isEmpty()) return std::nullopt;
    for (QChar& c : text)
        if (c == u'/' || c == u':' || c == u'\\' || c == QChar(0)) c = u' ';
    static const QRegularExpression blanks(u"\\s+"_s);
    text = text.replace(blanks, u" "_s).trimmed();
    text = truncatedToBytes(text, 255);
    // Tested again because cleaning can empty a name: "/" becomes a blank and is trimmed away.
    if (text.isEmpty() || text == u"."_s || text == u".."_s) return std::nullopt;
    return text;
}

std::optional<QString> smartSortContainedJoin(const QString& base, const QString& component) {
    if (base.isEmpty() || component.isEmpty() || component == u"."_s || component == u".."_s ||
        component.contains(u'/') || component.contains(QChar(0)))
        return std::nullopt;
    const QString joined = (base.endsWith(u'/') ? base : base + u'/') + component;
    const QString canonicalBase = ProtectedPaths::canonicalItemPath(base);
    // The component itself may be a link: resolve it too.
    const QFileInfo info(joined);
    QString canonicalJoined = info.exists() ? info.canonicalFilePath() : ProtectedPaths::canonicalItemPath(joined);
    if (canonicalBase.isEmpty() || canonicalJoined.isEmpty()) return std::nullopt;
    // The closing slash keeps "/data/ab" from passing as inside "/data/a", and also refuses a link
    // that resolves to the base itself. The root already ends in one.
    const QString prefix = canonicalBase == u"/"_s ? canonicalBase : canonicalBase + u'/';
    if (!canonicalJoined.startsWith(prefix)) return std::nullopt;
    return joined;
}

bool smartSortIsAcceptableStoredFolder(const QString& folder) {
    if (!folder.startsWith(u'/') || folder == u"/"_s) return false;
    // Refuses a path that would need tidying instead of using the tidied form.
    if (QDir::cleanPath(folder) != folder) return false;
    if (folder.split(u'/').contains(u".."_s)) return false;
    if (folder.contains(QChar(0))) return false;
    return !ProtectedPaths::isProtectedSystemPath(folder) && !ProtectedPaths::isProtectedSystemPath(folder + u'/');
}

}  // namespace velmoras
