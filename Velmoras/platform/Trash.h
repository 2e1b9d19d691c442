#pragma once

#include "Velmoras/platform/FileFaultSeam.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace velmoras {

// What one entry of a Trash is: its item (device and inode, which no other item shares while it
// exists), its information file (its inode and last change) and the original path that file
// records. A name in files/ alone does not tell the entry: the Trash gives a freed name to the
// next item of that name. Nor does the item alone: an item put back and trashed again (or a new
// file given the inode number a deleted one had) is another entry, whose information file is new.
struct TrashEntryIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    QString infoPath;      // <Trash>/info/<name>.trashinfo
    QString recordedPath;  // its Path= value, decoded, as the file holds it
    quint64 infoInode = 0;
    qint64 infoChangedNSecs = 0;  // its status change time (nanoseconds since 1970-01-01 UTC)

    bool operator==(const TrashEntryIdentity&) const = default;
};

// The outcome of one move to the Trash.
struct TrashResult {
    bool ok = false;
    QString trashedPath;  // where the item now lies (ok only)
    QString error;        // the system's reason (not ok only); may be empty when none was given
    int code = 0;         // its errno, when one is known (not ok only)

    static TrashResult success(const QString& trashedPath) { return {true, trashedPath, {}, 0}; }
    static TrashResult failure(const QString& error, int code = 0) { return {false, {}, error, code}; }
};

// The desktop's Trash. Callers go through FileRemover, which checks paths first; this layer only
// moves what it is given. The process-wide instance is the freedesktop one; tests install a fake.
class Trash {
public:
    using Result = TrashResult;

    virtual ~Trash() = default;

    // Moves the file, folder or link at `path` (an absolute path) to the Trash. Never deletes: a
    // move that cannot happen is a failure and the item stays where it is.
    virtual Result moveToTrash(const QString& path) = 0;

    // The process-wide Trash (a FreedesktopTrash unless replaced). Thread-safe.
    static Trash& current();
    // Replaces it without taking ownership; the caller keeps `trash` alive while it is current.
    // Null restores the freedesktop one.
    static void setCurrent(Trash* trash);
};

// The freedesktop.org Trash through QFile::moveToTrash: the home Trash under $XDG_DATA_HOME, or a
// Trash at the top of the item's own volume. A move that fails (a full disk, a read-only volume,
// a refused permission) leaves the item where it was and no information file behind; an entry a
// crash left between its information file and its rename gives way to the next item of its name.
class FreedesktopTrash final : public Trash {
public:
    Result moveToTrash(const QString& path) override;

    // The steps of a move to the home Trash a test can fail: "info" (writing the information
    // file) and "rename" (the move into files/).
    static FileFaultSeam& faultSeam();

    // The Trash folders of the current user on the volume holding `path` (or its nearest
    // existing folder): "$top/.Trash/$uid" and "$top/.Trash-$uid", whether they exist or not.
    static QStringList volumeTrashFolders(const QString& path);

    // Where in one of `trashFolders` (each holding files/ and info/) the item that was at
    // `originalPath` lies now, from the information files (the latest deletion first); empty
    // when none names it with its item still present.
    static QString findTrashedItem(const QString& originalPath, const QStringList& trashFolders);
    // The same, taking only the entry whose item is the one with this device and inode (the item
    // a move of one's own renamed into the Trash keeps them).
    static QString findTrashedItem(const QString& originalPath, const QStringList& trashFolders, quint64 device,
                                   quint64 inode);
    // The entry at `trashedPath` (<Trash>/files/<name>) as it is now: none when the item or its
    // information file is missing, or the file records no path.
    static std::optional<TrashEntryIdentity> entryIdentity(const QString& trashedPath);
    // Removes the information files a move of `originalPath` cut short left behind in
    // `trashFolders`: one named as such a move names it (the item's name, or the name with ".N"),
    // with no item beside it in files/, that records this path or nothing readable (killed while
    // it was being written). Each is looked at again right before it goes, in the same pass, so
    // a name the Trash gave meanwhile to a new item keeps its record. Records with their item,
    // and records of other paths, stay. The records removed.
    static QStringList removeOrphanRecords(const QString& originalPath, const QStringList& trashFolders);
    // The top folder of the volume whose own Trash `trash` is ("$top/.Trash-$uid" or
    // "$top/.Trash/$uid"), against which its information files record paths; empty for the
    // home Trash, whose records hold whole paths.
    static QString volumeTopOf(const QString& trash);
};

}  // namespace velmoras
