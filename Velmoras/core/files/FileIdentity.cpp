#include "Velmoras/core/files/FileIdentity.h"

#include "Velmoras/core/files/UniqueFd.h"

#include <QFile>

#include <fcntl.h>

namespace velmoras {

bool FileIdentity::matches(const FileIdentity& actual) const {
    if (device != actual.device || inode != actual.inode) return false;
    if (size && actual.size != size) return false;
    if (modifiedNSecs && actual.modifiedNSecs != modifiedNSecs) return false;
    return true;
}

std::optional<FileIdentity> FileIdentity::of(const QString& path) {
    std::optional<FileIdentity> full = withContentOf(path);
    if (!full) return std::nullopt;
    return FileIdentity{full->device, full->inode};
}

std::optional<FileIdentity> FileIdentity::withContentOf(const QString& path) {
    if (path.isEmpty()) return std::nullopt;
    posixfs::EntryStat st;
    if (!posixfs::statEntry(AT_FDCWD, QFile::encodeName(path).constData(), st)) return std::nullopt;
    return FileIdentity{quint64(st.device), quint64(st.inode), qint64(st.size),
                        qint64(st.modified.tv_sec) * 1000000000 + qint64(st.modified.tv_nsec)};
}

}  // namespace velmoras
