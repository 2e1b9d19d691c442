#pragma once

#include <QJsonObject>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace velmoras {

namespace posixfs {
struct EntryStat;
}

// What kind of item a path names (links never followed).
enum class FileKind : quint8 {
    unknown,  // not recorded: any kind matches
    regular,
    directory,
    symlink,
    other,  // fifo, socket, device node
};

// Which file a path named when it was looked at: its device and inode, its kind, and optionally
// its size and last modification. A scan keeps it with each item so that the removal can check
// the path still names that very item (and, when size and modification are given, with that
// content). A changed kind is a changed item whatever the inode number: a file system may give a
// freed inode number to whatever is created next, a link in place of a removed folder included.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    // When set, the file must still have this size in bytes.
    std::optional<qint64> size = std::nullopt;
    // When set, the file's last modification must still be this one (nanoseconds since
    // 1970-01-01 UTC).
    std::optional<qint64> modifiedNSecs = std::nullopt;
    FileKind kind = FileKind::unknown;
    // When set, when the item was made (nanoseconds since 1970-01-01 UTC), where its file system
    // keeps a birth time. A file system hands a freed inode number to whatever is made next (ext4
    // does so at once), so device and inode alone cannot tell an item made again at its path from
    // the one recorded; its birth time can.
    std::optional<qint64> bornNSecs = std::nullopt;
    // When set, the item's last change of its inode (nanoseconds since 1970-01-01 UTC). Kept
    // where the file system gives no birth time, so that an item made again at least one tick of
    // that file system's clock later (a second on ext2/3 and 128-byte ext4 inodes) is told apart.
    // A rename changes it, as does any change of the item's contents, owner or mode.
    std::optional<qint64> changedNSecs = std::nullopt;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;

    // Whether `actual` (a full identity of what the path names now) is the file this identity
    // expects: same device and inode, the same kind where this one records it, and the same size,
    // modification, birth and change time where this one gives them (a recorded time that
    // `actual` does not tell is a mismatch: the item cannot be told to be the same).
    bool matches(const FileIdentity& actual) const;
    // The same for an item moved since it was recorded (to the Trash): the change time, which the
    // move itself sets, is not compared.
    bool matchesMoved(const FileIdentity& actual) const;
    // Whether this record can tell an item made again at its path from the recorded one: it
    // holds a birth time or a change time. A record of device and inode alone (written before
    // identities kept more) cannot, and a settlement never takes an item on its word.
    bool tellsRecreation() const { return bornNSecs.has_value() || changedNSecs.has_value(); }
    // Whether `path` still names the very item this record names, told apart from one made again
    // there: the record tells a re-creation and matches what the path names now (a link not
    // followed). On a volume without birth time an item made again within the same second is not
    // told apart (its times are kept to the second there).
    bool isStillAt(const QString& path) const;

    // The identity every removal re-checks: device, inode, kind and birth time (where kept), and
    // for anything but a folder its size and modification as well (a folder's own change time
    // moves with its contents).
    // A symbolic link is not followed. None when the path cannot be looked at.
    static std::optional<FileIdentity> forRemoval(const QString& path);
    // Device, inode and kind of the item at `path` itself (a link's own identity), with its birth
    // time where the file system keeps one.
    static std::optional<FileIdentity> of(const QString& path);
    // The same with its size and modification filled in, whatever its kind.
    static std::optional<FileIdentity> withContentOf(const QString& path);
    // Everything the item at `path` tells now (its change time included): what a recorded
    // identity of any form is checked against with `matches`.
    static std::optional<FileIdentity> current(const QString& path);
    static FileIdentity current(const posixfs::EntryStat& st);
    // The identity a journal keeps to settle an interrupted run later: device, inode and kind,
    // and the birth time where the file system keeps one; where it keeps none, the change time
    // and modification, and for anything but a folder its size as well. Compared with `matches`
    // (or `matchesMoved`) against `current` taken at settlement time.
    static std::optional<FileIdentity> forSettlement(const QString& path);
    // The same of an item already looked at.
    static FileIdentity forSettlement(const posixfs::EntryStat& st);

    // The identity as a journal writes it: every number a decimal text (a JSON number cannot
    // hold every 64-bit value), the kind by name, the optional fields only when set.
    QJsonObject toJson() const;
    // Back from `toJson`; none when device or inode is missing or not a number. Fields written
    // by a later version are ignored; an optional field that does not read is left unset.
    static std::optional<FileIdentity> fromJson(const QJsonObject& object);

    // The kind of an lstat mode.
    static FileKind kindOfMode(quint32 mode);
    // The raw names of the kinds in journals ("file", "folder", "link", "other";
    // "unknown" for none), and back (an unknown name is `unknown`).
    static QString kindRaw(FileKind kind);
    static FileKind kindFromRaw(const QString& raw);
};

}  // namespace velmoras
