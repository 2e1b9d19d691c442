/*
 * Keeps a file's tags as one comma-joined extended attribute. add first tries to create it
 * outright and, when it already exists, merges through read and write. Failures are told apart by
 * errno, which has to be looked at straight after the system call.
 */
#include "Velmoras/platform/FileTags.h"

#include <QFile>

#include <cerrno>
#include <sys/xattr.h>

namespace velmoras {

namespace {

constexpr const char* attribute = "user.xdg.tags";

QByteArray encoded(const QStringList& tags) {
    QStringList clean;
    // The comma separates tags, so one inside a name becomes a space: "a,b" is stored as "a b".
    for (const QString& t : tags) clean.append(QString(t).replace(u',', u' '));
    return clean.join(u',').toUtf8();
}

}  // namespace

std::optional<QStringList> FileTags::read(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    char buffer[4096];
    // A value longer than the buffer fails with ERANGE and gives no list, so add stops instead of
    // overwriting tags it could not read.
    const ssize_t size = ::lgetxattr(name.constData(), attribute, buffer, sizeof buffer);
    if (size < 0) {
        if (errno == ENODATA) return QStringList();
        return std::nullopt;
    }
    QStringList tags;
    for (const QString& tag : QString::fromUtf8(buffer, size).split(u',', Qt::SkipEmptyParts)) {
        const QString t = tag.trimmed();
        if (!t.isEmpty()) tags.append(t);
    }
    return tags;
}

bool FileTags::write(const QString& path, const QStringList& tags) {
    const QByteArray name = QFile::encodeName(path);
    if (tags.isEmpty()) return ::lremovexattr(name.constData(), attribute) == 0 || errno == ENODATA;
    const QByteArray value = encoded(tags);
    return ::lsetxattr(name.constData(), attribute, value.constData(), size_t(value.size()), 0) == 0;
}

bool FileTags::add(const QString& path, const QStringList& tags) {
    QStringList wanted;
    for (const QString& t : tags) {
        const QString trimmed = t.trimmed();
        if (!trimmed.isEmpty() && !wanted.contains(trimmed)) wanted.append(trimmed);
    }
    if (!wanted.isEmpty()) {
        // Most files have no tags yet: created in one step, refused when the file has some.
        const QByteArray name = QFile::encodeName(path);
        const QByteArray value = encoded(wanted);
        // XATTR_CREATE makes the kernel refuse an existing attribute, so this shortcut cannot
        // replace tags that are already there.
        if (::lsetxattr(name.constData(), attribute, value.constData(), size_t(value.size()), XATTR_CREATE) == 0)
            return true;
        if (errno != EEXIST) return false;
    }
    auto existing = read(path);
    if (!existing) return false;
    for (const QString& t : std::as_const(wanted))
        if (!existing->contains(t)) existing->append(t);
    return write(path, *existing);
}

}  // namespace velmoras
