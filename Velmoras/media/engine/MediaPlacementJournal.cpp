#include "Velmoras/media/engine/MediaPlacementJournal.h"

#include "Velmoras/core/files/FileErrorText.h"
#include "Velmoras/core/files/FileIdentity.h"
#include "Velmoras/core/files/FileRemover.h"
#include "Velmoras/core/stores/Journal.h"
#include "Velmoras/media/engine/MediaOutputLocations.h"
#include "Velmoras/platform/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

constexpr QStringView replacementKind = u"media.replace";
constexpr QStringView partialKind = u"media.partial";
constexpr QStringView workFolderKind = u"media.work";
constexpr QStringView partialFolderKind = u"media.partialFolder";
constexpr QStringView readyPhase = u"ready";

// Entries of this process are its running jobs': a settling never touches them. A forked child is
// another process and gets its own token.
QString processToken() {
    static std::mutex lock;
    static pid_t owner = 0;
    static QString token;
    const std::lock_guard guard(lock);
    if (owner != ::getpid()) {
        owner = ::getpid();
        token = QUuid::createUuid().toString(QUuid::WithoutBraces);
    }
    return token;
}

enum class Presence { regularFile, missing, other };

Presence presenceOf(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return errno == ENOENT ? Presence::missing : Presence::other;
    return S_ISREG(st.st_mode) ? Presence::regularFile : Presence::other;
}

// Renames without ever replacing what holds the destination name.
int renameNoReplace(const QString& from, const QString& to) {
    if (::renameat2(AT_FDCWD, QFile::encodeName(from).constData(), AT_FDCWD, QFile::encodeName(to).constData(),
                    RENAME_NOREPLACE) == 0)
        return 0;
    return errno;
}

using FolderLeft = MediaPlacementJournal::Settled::FolderLeft;

// The identity a folder's record keeps: under "identity" (the settlement form), or, in a record
// written before it was kept, the device and inode under `oldDevice`/`oldInode`.
std::optional<FileIdentity> recordedFolderIdentity(const QJsonObject& payload, QStringView oldDevice, QStringView oldInode) {
    if (const QJsonValue identity = payload.value(u"identity"_s); identity.isObject()) return FileIdentity::fromJson(identity.toObject());
    if (oldDevice.isEmpty()) return std::nullopt;
    bool deviceOk = false;
    bool inodeOk = false;
    FileIdentity older;
    older.device = payload.value(oldDevice.toString()).toString().toULongLong(&deviceOk);
    older.inode = payload.value(oldInode.toString()).toString().toULongLong(&inodeOk);
    older.kind = FileKind::directory;
    if (!deviceOk || !inodeOk) return std::nullopt;
    return older;
}

// What became of a recorded folder: removed (its path), or left with the reason.
struct FolderSettling {
    QString removed;
    FolderLeft left = FolderLeft::no;
};

// Removes the folder at `folder` only while it is the one `recorded` names (a link, or anything
// else made under its name since, is left), never following a link out of it. Nothing there:
// nothing to do. A record that cannot tell a folder made again (device and inode alone) leaves
// it where it is.
FolderSettling removeRecordedFolder(const QString& folder, const std::optional<FileIdentity>& recorded) {
    const std::optional<FileIdentity> actual = FileIdentity::current(folder);
    if (!actual) return {};
    if (!recorded || !recorded->tellsRecreation()) return {{}, FolderLeft::untoldByAnOlderRecord};
    if (recorded->kind != FileKind::directory || !recorded->matches(*actual)) return {{}, FolderLeft::notTheRecorded};
    if (!FileRemover().removePermanently({folder, *recorded}).done()) return {};
    return {folder, FolderLeft::no};
}

// The work folder an entry names, removed while it is the one the job made and it lies strictly
// inside the media output root (a record read back is never trusted further).
FolderSettling removeWorkFolder(const QJsonObject& payload, const QString& outputRoot) {
    const QString folder = payload.value(u"work"_s).toString();
    if (folder.isEmpty()) return {};
    if (!MediaOutputLocations::isStrictlyInside(folder, outputRoot)) return {{}, FolderLeft::outsideOutputRoot};
    return removeRecordedFolder(folder, recordedFolderIdentity(payload, u"workDevice", u"workInode"));
}

}  // namespace

MediaPlacementJournal::MediaPlacementJournal(QString path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    journal_ = std::make_unique<Journal>(std::move(path));
}

MediaPlacementJournal::~MediaPlacementJournal() = default;

QString MediaPlacementJournal::defaultPath() { return AppPaths::bundleSupportDirectory() + u"/Media/placements.journal"_s; }

std::shared_ptr<MediaPlacementJournal> MediaPlacementJournal::standard() {
    static const std::shared_ptr<MediaPlacementJournal> journal = std::make_shared<MediaPlacementJournal>(defaultPath());
    return journal;
}

std::optional<QUuid> MediaPlacementJournal::appendBegun(const JournalEntry& entry, QString* error) {
    const std::lock_guard guard(lock_);
    const JournalResult result = journal_->append(entry);
    if (!result.ok()) {
        if (error) *error = *result.error;
        return std::nullopt;
    }
    return result.id;
}

std::optional<QUuid> MediaPlacementJournal::begin(const QString& temporary, const QString& original, QString* error) {
    JournalEntry entry;
    entry.kind = original.isEmpty() ? partialKind.toString() : replacementKind.toString();
    entry.phase = u"begun"_s;
    entry.payload = QJsonObject{{u"temporary"_s, temporary}, {u"original"_s, original}, {u"process"_s, processToken()}};
    return appendBegun(entry, error);
}

std::optional<QUuid> MediaPlacementJournal::beginWorkFolder(const QString& workFolder, QString* error) {
    // The folder is named with what makes it this one: anything put under its name later is left.
    const std::optional<FileIdentity> identity = FileIdentity::forSettlement(workFolder);
    if (!identity || identity->kind != FileKind::directory) {
        if (error) *error = fileErrorText(ENOENT);
        return std::nullopt;
    }
    JournalEntry entry;
    entry.kind = workFolderKind.toString();
    entry.phase = u"begun"_s;
    entry.payload = QJsonObject{{u"temporary"_s, QString()},
                                {u"original"_s, QString()},
                                {u"process"_s, processToken()},
                                {u"work"_s, QDir::cleanPath(workFolder)},
                                {u"identity"_s, identity->toJson()}};
    return appendBegun(entry, error);
}

std::optional<QUuid> MediaPlacementJournal::beginPartialFolder(const QString& folder, QString* error) {
    JournalEntry entry;
    entry.kind = partialFolderKind.toString();
    entry.phase = u"begun"_s;
    entry.payload = QJsonObject{{u"temporary"_s, QDir::cleanPath(folder)}, {u"original"_s, QString()}, {u"process"_s, processToken()}};
    return appendBegun(entry, error);
}

bool MediaPlacementJournal::folderMade(const QUuid& id, const QString& folder, QString* error) {
    const std::optional<FileIdentity> identity = FileIdentity::forSettlement(folder);
    if (!identity || identity->kind != FileKind::directory) {
        if (error) *error = fileErrorText(ENOENT);
        return false;
    }
    const std::lock_guard guard(lock_);
    const std::optional<JournalEntry> entry = journal_->entry(id);
    if (!entry) {
        if (error) *error = fileErrorText(ENOENT);
        return false;
    }
    QJsonObject payload = entry->payload;
    payload.insert(u"identity"_s, identity->toJson());
    const JournalResult result = journal_->update(id, u"made"_s, payload);
    if (!result.ok() && error) *error = *result.error;
    return result.ok();
}

bool MediaPlacementJournal::markReady(const QUuid& id, QString* error) {
    const std::lock_guard guard(lock_);
    const JournalResult result = journal_->update(id, readyPhase.toString());
    if (!result.ok() && error) *error = *result.error;
    return result.ok();
}

void MediaPlacementJournal::finish(const QUuid& id) {
    const std::lock_guard guard(lock_);
    // A replacement's completion is left to the system's writeback: one a crash loses leaves an
    // entry the next start settles as the job did (the hidden name is gone once placed; a copy
    // still there is placed or removed by the rules above). A partial output's is flushed: its
    // file may just have been renamed to the result, and a restart that lost both would remove it.
    // A work folder's completion likewise: one a crash loses finds the folder gone (or another
    // one under its name) and is only closed.
    const std::optional<JournalEntry> entry = journal_->entry(id);
    const bool byTheSystem = entry && (entry->kind == replacementKind || entry->kind == workFolderKind);
    journal_->complete(id, byTheSystem ? JournalFlush::byTheSystem : JournalFlush::beforeReturn);
}

MediaPartialFolderRecord::MediaPartialFolderRecord(MediaPlacementJournal* journal, const QString& folder)
    : journal_(journal), folder_(folder) {
    if (journal_) id_ = journal_->beginPartialFolder(folder, nullptr);
}

MediaPartialFolderRecord::~MediaPartialFolderRecord() {
    if (journal_ && id_) journal_->finish(*id_);
}

bool MediaPartialFolderRecord::made() { return !journal_ || (id_ && journal_->folderMade(*id_, folder_, nullptr)); }

MediaPartialRecord::MediaPartialRecord(MediaPlacementJournal* journal, const QString& partial) : journal_(journal) {
    if (journal_) id_ = journal_->begin(partial, {}, nullptr);
}

MediaPartialRecord::~MediaPartialRecord() {
    if (journal_ && id_) journal_->finish(*id_);
}

QList<MediaPlacementJournal::Settled> MediaPlacementJournal::settleUnfinished(const QString& path,
                                                                           const QString& mediaOutputRoot) {
    QList<Settled> settled;
    if (!QFileInfo::exists(path)) return settled;
    Journal journal(path);
    journal.replay();
    for (const JournalEntry& entry : journal.pending()) {
        if (entry.payload.value(u"process"_s).toString() == processToken()) continue;
        Settled item;
        item.temporary = entry.payload.value(u"temporary"_s).toString();
        item.original = entry.payload.value(u"original"_s).toString();
        if (entry.kind == partialFolderKind) {
            // An icon pack being built under its hidden name: whatever it holds is half a pack.
            item.folder = true;
            struct stat st {};
            const bool there = !item.temporary.isEmpty() && ::lstat(QFile::encodeName(item.temporary).constData(), &st) == 0;
            if (!there) {
                journal.complete(entry.id);  // never made, or it took its final name
                continue;
            }
            const bool identified = entry.payload.value(u"identity"_s).isObject();
            if (!identified && S_ISDIR(st.st_mode) && ::rmdir(QFile::encodeName(item.temporary).constData()) == 0) {
                // Killed between making it and recording it: nothing was written into it yet.
                settled.append(item);
                journal.complete(entry.id);
                continue;
            }
            // Not empty and never identified: made again under its name since, not the job's.
            const FolderSettling folder =
                identified ? removeRecordedFolder(item.temporary, recordedFolderIdentity(entry.payload, {}, {}))
                           : FolderSettling{{}, FolderLeft::notTheRecorded};
            if (folder.removed.isEmpty() && folder.left == FolderLeft::no) {
                item.outcome = Settled::Outcome::leftAlone;
                item.reason = u"could not be removed"_s;
                settled.append(item);
                continue;  // stays pending: the next start tries again
            }
            if (folder.left != FolderLeft::no) {
                item.outcome = Settled::Outcome::leftAlone;
                item.keptFolder = item.temporary;
                item.keptBecause = folder.left;
                item.reason = u"not the folder recorded"_s;
            }
            settled.append(item);
            journal.complete(entry.id);
            continue;
        }
        // A job's working files go whatever became of its output: the result, if it was whole,
        // is beside the original by now or is taken from there below.
        const FolderSettling work = removeWorkFolder(entry.payload, mediaOutputRoot);
        item.workFolder = work.removed;
        if (work.left != FolderLeft::no) {
            item.keptFolder = entry.payload.value(u"work"_s).toString();
            item.keptBecause = work.left;
        }
        const Presence temporary = item.temporary.isEmpty() ? Presence::missing : presenceOf(item.temporary);
        if (temporary == Presence::missing) {
            // Nothing was made, or the job finished its work before it could say so.
            if (!item.workFolder.isEmpty() || !item.keptFolder.isEmpty()) {
                item.outcome = Settled::Outcome::workFolderOnly;
                settled.append(item);
            }
            journal.complete(entry.id);
            continue;
        }
        if (temporary == Presence::other) {
            item.outcome = Settled::Outcome::leftAlone;
            item.reason = u"not a regular file"_s;
            settled.append(item);
            journal.complete(entry.id);
            continue;
        }
        const bool replacement = entry.kind == replacementKind && !item.original.isEmpty();
        if (replacement && entry.phase == readyPhase && presenceOf(item.original) == Presence::missing) {
            // The original went to the Trash; its optimised copy takes its name.
            const int code = renameNoReplace(item.temporary, item.original);
            if (code == 0) {
                item.outcome = Settled::Outcome::placed;
                settled.append(item);
                journal.complete(entry.id);
                continue;
            }
            item.outcome = Settled::Outcome::leftAlone;
            item.reason = QString::fromLocal8Bit(std::strerror(code));
            settled.append(item);
            continue;  // stays pending: the next start tries again
        }
        if (QFile::remove(item.temporary)) {
            item.outcome = Settled::Outcome::removed;
            settled.append(item);
            journal.complete(entry.id);
        } else {
            item.outcome = Settled::Outcome::leftAlone;
            item.reason = u"could not be removed"_s;
            settled.append(item);
        }
    }
    if (journal.pending().empty() && journal.entries().size() > 0) journal.compact();
    return settled;
}

}  // namespace velmoras
