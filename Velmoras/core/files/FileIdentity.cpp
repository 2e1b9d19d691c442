#include "Velmoras/core/files/FileIdentity.h"

#include "Velmoras/core/files/UniqueFd.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

namespace velmoras {

bool FileIdentity::matches(const FileIdentity& actual) const {
    if (device != actual.device || inode != actual.inode) return false;
    if (kind != FileKind::unknown && actual.kind != kind) return false;
    if (size && actual.size != size) return false;
    if (modifiedNSecs && actual.modifiedNSecs != modifiedNSecs) return false;
    return true;
}

FileKind FileIdentity::kindOfMode(quint32 mode) {
    switch (mode & S_IFMT) {
        case S_IFREG: return FileKind::regular;
        case S_IFDIR: return FileKind::directory;
        case S_IFLNK: return FileKind::symlink;
        default: return FileKind::other;
    }
}

std::optional<FileIdentity> FileIdentity::forRemoval(const QString& path) {
    std::optional<FileIdentity> full = withContentOf(path);
    if (full && full->kind == FileKind::directory) {
        full->size.reset();
        full->modifiedNSecs.reset();
    }
    return full;
}

std::optional<FileIdentity> FileIdentity::of(const QString& path) {
    std::optional<FileIdentity> full = withContentOf(path);
    if (!full) return std::nullopt;
    FileIdentity plain{full->device, full->inode};
    plain.kind = full->kind;
    return plain;
}

std::optional<FileIdentity> FileIdentity::withContentOf(const QString& path) {
    if (path.isEmpty()) return std::nullopt;
    posixfs::EntryStat st;
    if (!posixfs::statEntry(AT_FDCWD, QFile::encodeName(path).constData(), st)) return std::nullopt;
    FileIdentity identity{quint64(st.device), quint64(st.inode), qint64(st.size),
                          qint64(st.modified.tv_sec) * 1000000000 + qint64(st.modified.tv_nsec)};
    identity.kind = kindOfMode(quint32(st.mode));
    return identity;
}

}  // namespace velmoras
