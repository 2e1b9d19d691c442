#include "Velmoras/platform/FileTags.h"

#include <QFile>

#include <cerrno>
#include <sys/xattr.h>

namespace velmoras {

namespace {

constexpr const char* attribute = "user.xdg.tags";

}  // namespace

std::optional<QStringList> FileTags::read(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    char buffer[4096];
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
    QStringList clean;
    for (const QString& t : tags) clean.append(QString(t).replace(u',', u' '));
    const QByteArray value = clean.join(u',').toUtf8();
    return ::lsetxattr(name.constData(), attribute, value.constData(), size_t(value.size()), 0) == 0;
}

}  // namespace velmoras
