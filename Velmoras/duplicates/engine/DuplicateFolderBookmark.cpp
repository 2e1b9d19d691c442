/*
 * Turns a folder into a small JSON grant and reads such a grant back. create() stores the path
 * with the device and inode found there; resolve() checks the form of the data, then compares that
 * identity with what stands at the path now. Both follow symbolic links, so a link to a folder is
 * judged by its target.
 */
#include "Velmoras/duplicates/engine/DuplicateFolderBookmark.h"

#include "Velmoras/core/files/FileErrorText.h"
#include "Velmoras/core/files/FileIdentity.h"
#include "Velmoras/model/Localized.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cerrno>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

QString invalidText() {
    return pickLocalized(u"les données d'autorisation sont illisibles"_s, u"the grant data cannot be read"_s);
}

// A decimal text (as written) or a whole JSON number.
std::optional<quint64> unsignedField(const QJsonValue& value) {
    // Text carries all 64 bits. The whole text must be a decimal number that fits, otherwise the
    // field counts as missing.
    if (value.isString()) {
        bool ok = false;
        const quint64 n = value.toString().toULongLong(&ok);
        if (ok) return n;
        return std::nullopt;
    }
    if (value.isDouble()) {
        const double d = value.toDouble();
        // Up to 2^53 a double holds every whole number exactly. The range is tested first, so the
        // cast to qint64 can't overflow; 12.5 fails because it comes back as 12.
        if (d >= 0 && d <= 9007199254740992.0 && d == double(qint64(d))) return quint64(d);
    }
    return std::nullopt;
}

}  // namespace

Result<QByteArray, QString> DuplicateFolderBookmark::create(const QString& path) {
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return Result<QByteArray, QString>::failure(fileErrorText(path.isEmpty() ? ENOENT : errno));
    if (!S_ISDIR(st.st_mode)) return Result<QByteArray, QString>::failure(fileErrorText(ENOTDIR));
    QJsonObject object;
    object.insert(u"path"_s, path);
    // Written as text because a JSON number read as a double would round large values, and a
    // rounded inode would make the grant look stale.
    object.insert(u"device"_s, QString::number(quint64(st.st_dev)));
    object.insert(u"inode"_s, QString::number(quint64(st.st_ino)));
    return Result<QByteArray, QString>::success(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

Result<DuplicateFolderBookmark::Resolved, QString> DuplicateFolderBookmark::resolve(const QByteArray& bytes) {
    using R = Result<Resolved, QString>;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return R::failure(invalidText());
    const QJsonObject object = document.object();
    const QJsonValue path = object.value(u"path"_s);
    const std::optional<quint64> device = unsignedField(object.value(u"device"_s));
    const std::optional<quint64> inode = unsignedField(object.value(u"inode"_s));
    // A field that is missing or of the wrong type makes the whole grant unreadable; an empty path
    // still passes.
    if (!path.isString() || !device || !inode) return R::failure(invalidText());

    Resolved resolved;
    resolved.path = path.toString();
    struct stat st {};
    // When nothing can be looked at under the path, stale stays false and the call still succeeds,
    // so success doesn't prove that the folder exists.
    if (!resolved.path.isEmpty() && ::stat(QFile::encodeName(resolved.path).constData(), &st) == 0)
        resolved.stale = quint64(st.st_dev) != *device || quint64(st.st_ino) != *inode;
    return R::success(resolved);
}

}  // namespace velmoras
