#include "Velmoras/core/files/FileIdentity.h"

#include "Velmoras/core/files/UniqueFd.h"

#include <QFile>

#include <fcntl.h>

namespace velmoras {

std::optional<FileIdentity> FileIdentity::of(const QString& path) {
    if (path.isEmpty()) return std::nullopt;
    posixfs::EntryStat st;
    if (!posixfs::statEntry(AT_FDCWD, QFile::encodeName(path).constData(), st)) return std::nullopt;
    return FileIdentity{quint64(st.device), quint64(st.inode)};
}

}  // namespace velmoras
