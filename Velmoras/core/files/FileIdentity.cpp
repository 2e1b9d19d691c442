/*
 * Records which item a path names and later decides whether it is still the same one. Each factory
 * makes one stat of the path and keeps a different selection of fields, and that selection sets
 * how strict a later comparison is, since an unset field is not compared. current() fills in
 * everything the stat tells and belongs on the `actual` side of matches(), which is not symmetric.
 * The JSON form keeps unset fields unset, so a record read back is as strict as the one written.
 */
#include "Velmoras/core/files/FileIdentity.h"

#include "Velmoras/core/files/UniqueFd.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Widened before the multiplication, so a narrower time_t cannot overflow: 2 s and 5 ns give
// 2000000005.
qint64 nanoseconds(const struct timespec& at) { return qint64(at.tv_sec) * 1000000000 + qint64(at.tv_nsec); }

// A recorded optional field matches when it is not recorded, or when `actual` tells the same.
bool sameWhereRecorded(const std::optional<qint64>& recorded, const std::optional<qint64>& actual) {
    // Missing on the actual side is a mismatch, missing on the recorded side is not.
    return !recorded || (actual && *actual == *recorded);
}

// An absent key or a JSON number reads as an empty text, which does not parse, so the field stays
// unset.
std::optional<qint64> signedField(const QJsonObject& object, const QString& key) {
    bool ok = false;
    const qint64 value = object.value(key).toString().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

bool statPath(const QString& path, posixfs::EntryStat& st) {
    return !path.isEmpty() && posixfs::statEntry(AT_FDCWD, QFile::encodeName(path).constData(), st);
}

// Device, inode, kind, size, modification and birth time (where kept) of a looked-at item.
FileIdentity contentIdentity(const posixfs::EntryStat& st) {
    FileIdentity identity{quint64(st.device), quint64(st.inode), qint64(st.size), nanoseconds(st.modified)};
    identity.kind = FileIdentity::kindOfMode(quint32(st.mode));
    if (st.hasBorn) identity.bornNSecs = nanoseconds(st.born);
    return identity;
}

}  // namespace

bool FileIdentity::matches(const FileIdentity& actual) const {
    return matchesMoved(actual) && sameWhereRecorded(changedNSecs, actual.changedNSecs);
}

bool FileIdentity::matchesMoved(const FileIdentity& actual) const {
    if (device != actual.device || inode != actual.inode) return false;
    // Only an unknown kind on the recorded side matches anything; an unknown `actual` fails
    // against a recorded kind.
    if (kind != FileKind::unknown && actual.kind != kind) return false;
    // Tests whether a size was recorded, not its value: a recorded size of 0 is still compared,
    // and an `actual` without a size fails.
    if (size && actual.size != size) return false;
    if (modifiedNSecs && actual.modifiedNSecs != modifiedNSecs) return false;
    return sameWhereRecorded(bornNSecs, actual.bornNSecs);
}

bool FileIdentity::isStillAt(const QString& path) const {
    // A record with neither birth nor change time is refused before the path is looked at, even if
    // device and inode would match.
    if (!tellsRecreation()) return false;
    const std::optional<FileIdentity> now = current(path);
    return now && matches(*now);
}

FileKind FileIdentity::kindOfMode(quint32 mode) {
    switch (mode & S_IFMT) {
        case S_IFREG: return FileKind::regular;
        case S_IFDIR: return FileKind::directory;
        case S_IFLNK: return FileKind::symlink;
        default: return FileKind::other;
    }
}

QString FileIdentity::kindRaw(FileKind kind) {
    switch (kind) {
        case FileKind::regular: return u"file"_s;
        case FileKind::directory: return u"folder"_s;
        case FileKind::symlink: return u"link"_s;
        case FileKind::other: return u"other"_s;
        case FileKind::unknown: break;
    }
    return u"unknown"_s;
}

FileKind FileIdentity::kindFromRaw(const QString& raw) {
    // Uses kindRaw() for the names, so both directions agree. A kind missing from this list would
    // be written by name but read back as unknown, which then matches any kind.
    for (const FileKind kind : {FileKind::regular, FileKind::directory, FileKind::symlink, FileKind::other})
        if (kindRaw(kind) == raw) return kind;
    return FileKind::unknown;
}

std::optional<FileIdentity> FileIdentity::forRemoval(const QString& path) {
    posixfs::EntryStat st;
    if (!statPath(path, st)) return std::nullopt;
    FileIdentity full = contentIdentity(st);
    // Adding or removing an entry alters a folder's own size and modification time, so keeping
    // them would make the record fail once its contents start to go.
    if (full.kind == FileKind::directory) {
        full.size.reset();
        full.modifiedNSecs.reset();
    }
    return full;
}

std::optional<FileIdentity> FileIdentity::of(const QString& path) {
    posixfs::EntryStat st;
    if (!statPath(path, st)) return std::nullopt;
    const FileIdentity full = contentIdentity(st);
    // Size and modification are dropped, so a file edited in place still matches this record.
    FileIdentity plain{full.device, full.inode};
    plain.kind = full.kind;
    plain.bornNSecs = full.bornNSecs;
    return plain;
}

std::optional<FileIdentity> FileIdentity::withContentOf(const QString& path) {
    posixfs::EntryStat st;
    if (!statPath(path, st)) return std::nullopt;
    return contentIdentity(st);
}

std::optional<FileIdentity> FileIdentity::current(const QString& path) {
    posixfs::EntryStat st;
    if (!statPath(path, st)) return std::nullopt;
    return current(st);
}

FileIdentity FileIdentity::current(const posixfs::EntryStat& st) {
    FileIdentity full = contentIdentity(st);
    // The change time is added only here, not in contentIdentity(), so records from forRemoval()
    // and withContentOf() still match after a rename or a change of mode.
    full.changedNSecs = nanoseconds(st.changed);
    return full;
}

std::optional<FileIdentity> FileIdentity::forSettlement(const QString& path) {
    posixfs::EntryStat st;
    if (!statPath(path, st)) return std::nullopt;
    return forSettlement(st);
}

FileIdentity FileIdentity::forSettlement(const posixfs::EntryStat& st) {
    FileIdentity identity{quint64(st.device), quint64(st.inode)};
    identity.kind = kindOfMode(quint32(st.mode));
    // The birth time is enough to tell a re-creation, and stopping here keeps the record valid
    // through later edits, renames and changes of mode.
    if (st.hasBorn) {
        identity.bornNSecs = nanoseconds(st.born);
        return identity;
    }
    // A rename alters this time, so a record made on this path fails matches() after a move but
    // can still pass matchesMoved(), which skips it.
    identity.changedNSecs = nanoseconds(st.changed);
    // A move sets the change time but not the modification, which so still tells a moved item.
    identity.modifiedNSecs = nanoseconds(st.modified);
    if (identity.kind != FileKind::directory) identity.size = qint64(st.size);
    return identity;
}

QJsonObject FileIdentity::toJson() const {
    // fromJson() reads texts only, so a device or inode written as a JSON number would make the
    // whole record unreadable.
    QJsonObject object{{u"device"_s, QString::number(device)},
                       {u"inode"_s, QString::number(inode)},
                       {u"kind"_s, kindRaw(kind)}};
    if (size) object.insert(u"size"_s, QString::number(*size));
    if (modifiedNSecs) object.insert(u"modified"_s, QString::number(*modifiedNSecs));
    if (bornNSecs) object.insert(u"born"_s, QString::number(*bornNSecs));
    if (changedNSecs) object.insert(u"changed"_s, QString::number(*changedNSecs));
    return object;
}

std::optional<FileIdentity> FileIdentity::fromJson(const QJsonObject& object) {
    bool deviceOk = false;
    bool inodeOk = false;
    FileIdentity identity;
    identity.device = object.value(u"device"_s).toString().toULongLong(&deviceOk);
    identity.inode = object.value(u"inode"_s).toString().toULongLong(&inodeOk);
    // Without both numbers there is nothing to compare, whereas an unreadable kind or optional
    // field only makes the record less strict.
    if (!deviceOk || !inodeOk) return std::nullopt;
    identity.kind = kindFromRaw(object.value(u"kind"_s).toString());
    identity.size = signedField(object, u"size"_s);
    identity.modifiedNSecs = signedField(object, u"modified"_s);
    identity.bornNSecs = signedField(object, u"born"_s);
    identity.changedNSecs = signedField(object, u"changed"_s);
    return identity;
}

}  // namespace velmoras
