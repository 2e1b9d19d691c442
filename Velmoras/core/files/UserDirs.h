#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace velmoras::userdirs {

// The user's desktop, documents, downloads, music, pictures and videos folders, in that order,
// as the contents of a user-dirs.dirs file name them, read the way QStandardPaths reads that
// file: the last `XDG_<NAME>_DIR=value` line for a name counts, one pair of quotes around the
// value goes, a leading $HOME becomes `home`, one trailing slash goes; a name without a line is
// its folder under `home` (Desktop, Documents, Downloads, Music, Pictures, Videos). One pass over
// the text answers all six, where each QStandardPaths lookup opens and parses the file again.
QStringList standardFolders(QByteArrayView contents, const QString& home);

// The same, for a file that could not be read: each folder under `home`.
QStringList defaultStandardFolders(const QString& home);

}  // namespace velmoras::userdirs
