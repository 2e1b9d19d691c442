#include "Velmoras/media/engine/MediaPlacementJournal.h"

#include "Velmoras/core/files/FileErrorText.h"
#include "Velmoras/core/files/FileIdentity.h"
#include "Velmoras/core/files/FileRemover.h"
#include "Velmoras/core/stores/Journal.h"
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

// Removes the work folder an entry names, only while the path still names the folder the job made
// (device and inode as recorded). Empty when there was none or it could not be taken.
QString removeWorkFolder(const QJsonObject& payload) {
    const QString folder = payload.value(u"work"_s).toString();
    if (folder.isEmpty() || !folder.startsWith(u'/') || QDir::cleanPath(folder) != folder) return {};
    bool deviceOk = false;
    bool inodeOk = false;
    FileIdentity expected;
    expected.device = payload.value(u"workDevice"_s).toString().toULongLong(&deviceOk);
    expected.inode = payload.value(u"workInode"_s).toString().toULongLong(&inodeOk);
    expected.kind = FileKind::directory;
    if (!deviceOk || !inodeOk) return {};
    const std::optional<FileIdentity> actual = FileIdentity::of(folder);
    if (!actual || !expected.matches(*actual)) return {};
    return FileRemover().removePermanently({folder, expected}).done() ? folder : QString();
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
    const std::optional<FileIdentity> identity = FileIdentity::of(workFolder);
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
                                {u"workDevice"_s, QString::number(identity->device)},
                                {u"workInode"_s, QString::number(identity->inode)}};
    return appendBegun(entry, error);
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

MediaPartialRecord::MediaPartialRecord(MediaPlacementJournal* journal, const QString& partial) : journal_(journal) {
    if (journal_) id_ = journal_->begin(partial, {}, nullptr);
}

MediaPartialRecord::~MediaPartialRecord() {
    if (journal_ && id_) journal_->finish(*id_);
}

QList<MediaPlacementJournal::Settled> MediaPlacementJournal::settleUnfinished(const QString& path) {
    QList<Settled> settled;
    if (!QFileInfo::exists(path)) return settled;
    Journal journal(path);
    journal.replay();
    for (const JournalEntry& entry : journal.pending()) {
        if (entry.payload.value(u"process"_s).toString() == processToken()) continue;
        Settled item{entry.payload.value(u"temporary"_s).toString(), entry.payload.value(u"original"_s).toString(),
                     Settled::Outcome::removed, {}, {}};
        // A job's working files go whatever became of its output: the result, if it was whole,
        // is beside the original by now or is taken from there below.
        item.workFolder = removeWorkFolder(entry.payload);
        const Presence temporary = item.temporary.isEmpty() ? Presence::missing : presenceOf(item.temporary);
        if (temporary == Presence::missing) {
            // Nothing was made, or the job finished its work before it could say so.
            if (!item.workFolder.isEmpty()) {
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
