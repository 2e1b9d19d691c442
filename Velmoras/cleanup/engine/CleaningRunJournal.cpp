#include "Velmoras/cleanup/engine/CleaningRunJournal.h"

#include "Velmoras/core/files/FileRemover.h"
#include "Velmoras/core/files/UniqueFd.h"
#include "Velmoras/model/Localized.h"
#include "Velmoras/platform/AppPaths.h"
#include "Velmoras/platform/Trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QSet>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Item phases: what the journal knows of one item.
const QString deletingPhase = u"deleting"_s;  // its removal for good had begun
const QString deletedPhase = u"deleted"_s;    // removed for good
const QString trashingPhase = u"trashing"_s;  // its move to the Trash had begun
const QString trashedPhase = u"trashed"_s;    // in the Trash
const QString keptPhase = u"kept"_s;          // the move did not happen
const QString emptiedPhase = u"emptied"_s;    // emptied from the Trash for good

bool existsNoFollow(const QString& path) {
    struct stat st {};
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// The size the scan recorded for an item; an older journal kept only what it measured (freed by
// a removal, or held before it).
qint64 sizeOf(const JournalEntry& entry) {
    for (const QString& key : {u"size"_s, u"freed"_s, u"held"_s})
        if (const QJsonValue value = entry.payload.value(key); value.isDouble()) return qint64(value.toDouble());
    return 0;
}

// A move writes its Trash record right after its intent is on record; one still under way after
// this long has stopped (the Trash's own rule for a record whose item never came). A record
// written later than that is not the move's, whatever item it names.
constexpr qint64 moveUnderWayMSecs = 10 * 1000;
// The intent's time is kept in milliseconds (older journals: the entry's whole seconds), the
// file system's in its own ticks: the record may seem a little older than the intent.
constexpr qint64 clockSlackMSecs = 2 * 1000;

// When a move's intent was recorded (milliseconds since 1970-01-01 UTC).
qint64 intentMSecsOf(const JournalEntry& entry) {
    const QJsonValue at = entry.payload.value(u"at"_s);
    return at.isDouble() ? qint64(at.toDouble()) : entry.timestamp.toMSecsSinceEpoch();
}

// Whether the entry's information file was written while the move of this intent could still be
// under way: the run's own move, not a later deletion of the same item by the user (or of a new
// file the system gave its inode number).
bool writtenByTheMove(const TrashEntryIdentity& entry, qint64 intentMSecs) {
    const qint64 writtenMSecs = entry.infoChangedNSecs / 1000000;
    return writtenMSecs >= intentMSecs - clockSlackMSecs && writtenMSecs <= intentMSecs + moveUnderWayMSecs;
}

quint64 numberOf(const QJsonObject& payload, const QString& key, bool* ok) {
    return payload.value(key).toString().toULongLong(ok);
}

// The device and inode a move's intent recorded for its item.
std::optional<FileIdentity> recordedItemOf(const QJsonObject& payload) {
    bool deviceOk = false;
    bool inodeOk = false;
    const quint64 device = numberOf(payload, u"device"_s, &deviceOk);
    const quint64 inode = numberOf(payload, u"inode"_s, &inodeOk);
    if (!deviceOk || !inodeOk) return std::nullopt;
    return FileIdentity{device, inode};
}

// The identity a move's intent recorded for its item before the move; an older journal's device
// and inode alone (which cannot tell an item made again).
std::optional<FileIdentity> intendedItemOf(const QJsonObject& payload) {
    if (const std::optional<FileIdentity> item = FileIdentity::fromJson(payload.value(u"item"_s).toObject())) return item;
    return recordedItemOf(payload);
}

// The identity of the item as the run read it in the Trash right after its move.
std::optional<FileIdentity> trashedItemOf(const QJsonObject& payload) {
    return FileIdentity::fromJson(payload.value(u"trashedItem"_s).toObject());
}

// The Trash entry a move's outcome recorded; none when the record does not tell it whole (a
// journal written before the entries' information files were recorded).
std::optional<TrashEntryIdentity> recordedEntryOf(const QJsonObject& payload) {
    const std::optional<FileIdentity> item = recordedItemOf(payload);
    bool infoInodeOk = false;
    bool infoChangedOk = false;
    TrashEntryIdentity entry;
    entry.infoPath = payload.value(u"info"_s).toString();
    entry.recordedPath = payload.value(u"recorded"_s).toString();
    entry.infoInode = numberOf(payload, u"infoInode"_s, &infoInodeOk);
    entry.infoChangedNSecs = payload.value(u"infoChanged"_s).toString().toLongLong(&infoChangedOk);
    if (!item || entry.infoPath.isEmpty() || entry.recordedPath.isEmpty() || !infoInodeOk || !infoChangedOk)
        return std::nullopt;
    entry.device = item->device;
    entry.inode = item->inode;
    return entry;
}

QString runOf(const JournalEntry& entry) { return entry.payload.value(u"run"_s).toString(); }

bool removeIfNoRunPending(Journal& journal, const QString& path) {
    for (const JournalEntry& entry : journal.pending())
        if (entry.kind == CleaningRunJournal::runKind) return true;
    // Nothing left to offer: the file goes with the finished runs' records.
    return QFile::remove(path) || !QFileInfo::exists(path);
}

}  // namespace

QString CleaningRunJournal::defaultPath() { return AppPaths::bundleSupportDirectory() + u"/Cleanup/cleaning.journal"_s; }

CleaningRunJournal::CleaningRunJournal(QString path) : path_(std::move(path)) {}

std::optional<QString> CleaningRunJournal::begin() {
    const QString folder = QFileInfo(path_).path();
    if (!QDir().mkpath(folder)) return u"cannot create "_s + folder;
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    journal_ = std::make_unique<Journal>(path_);
    JournalEntry run;
    run.kind = runKind;
    run.phase = u"cleaning"_s;
    run.payload = {{u"startedAt"_s, QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}};
    const JournalResult written = journal_->append(run);
    if (!written.ok()) {
        journal_.reset();
        // A journal this run was starting (a full disk) holds nothing: it does not stay behind.
        if (QFileInfo(path_).size() == 0) QFile::remove(path_);
        return written.error;
    }
    runId_ = written.id;
    return std::nullopt;
}

std::optional<QUuid> CleaningRunJournal::recordDeleting(const QString& storedPath, const QString& path, qint64 sizeBytes) {
    if (!isOpen()) return std::nullopt;
    JournalEntry item;
    item.kind = itemKind;
    item.phase = deletingPhase;
    item.payload = {{u"run"_s, runId_.toString(QUuid::WithoutBraces)},
                    {u"path"_s, storedPath},
                    {u"target"_s, path},
                    {u"size"_s, double(sizeBytes)}};
    const JournalResult written = journal_->append(item, JournalFlush::byTheSystem);
    if (!written.ok()) return std::nullopt;
    return written.id;
}

void CleaningRunJournal::recordDeleted(const QUuid& item) {
    if (!isOpen()) return;
    const std::optional<JournalEntry> entry = journal_->entry(item);
    if (entry) journal_->update(item, deletedPhase, entry->payload, JournalFlush::byTheSystem);
}

void CleaningRunJournal::recordNotDeleted(const QUuid& item) {
    if (!isOpen()) return;
    const std::optional<JournalEntry> entry = journal_->entry(item);
    if (entry) journal_->update(item, keptPhase, entry->payload, JournalFlush::byTheSystem);
}

std::optional<QUuid> CleaningRunJournal::recordTrashing(const QString& storedPath, const QString& path, qint64 sizeBytes,
                                                        const std::optional<FileIdentity>& identity, QString* error) {
    if (!isOpen()) {
        if (error) *error = u"no journal"_s;
        return std::nullopt;
    }
    JournalEntry item;
    item.kind = itemKind;
    item.phase = trashingPhase;
    item.payload = {{u"run"_s, runId_.toString(QUuid::WithoutBraces)},
                    {u"path"_s, storedPath},
                    {u"target"_s, path},
                    {u"size"_s, double(sizeBytes)},
                    {u"at"_s, double(QDateTime::currentMSecsSinceEpoch())}};
    if (identity) {
        item.payload.insert(u"device"_s, QString::number(identity->device));
        item.payload.insert(u"inode"_s, QString::number(identity->inode));
        item.payload.insert(u"item"_s, identity->toJson());
    }
    const JournalResult written = journal_->append(item, JournalFlush::byTheSystem);
    if (!written.ok()) {
        if (error) *error = *written.error;
        return std::nullopt;
    }
    return written.id;
}

void CleaningRunJournal::recordTrashed(const QUuid& item, const QString& trashedPath,
                                       const std::optional<CleaningTrashEntry>& trashEntry) {
    if (!isOpen()) return;
    const std::optional<JournalEntry> entry = journal_->entry(item);
    if (!entry) return;
    QJsonObject payload = entry->payload;
    payload.insert(u"trashedPath"_s, trashedPath);
    if (trashEntry) {
        const TrashEntryIdentity& record = trashEntry->record;
        payload.insert(u"device"_s, QString::number(record.device));
        payload.insert(u"inode"_s, QString::number(record.inode));
        payload.insert(u"info"_s, record.infoPath);
        payload.insert(u"recorded"_s, record.recordedPath);
        payload.insert(u"infoInode"_s, QString::number(record.infoInode));
        payload.insert(u"infoChanged"_s, QString::number(record.infoChangedNSecs));
        payload.insert(u"trashedItem"_s, trashEntry->item.toJson());
    }
    journal_->update(item, trashedPhase, payload, JournalFlush::byTheSystem);
    trashedIds_.insert(trashedPath, item);
}

void CleaningRunJournal::recordNotTrashed(const QUuid& item) {
    if (!isOpen()) return;
    const std::optional<JournalEntry> entry = journal_->entry(item);
    if (entry) journal_->update(item, keptPhase, entry->payload, JournalFlush::byTheSystem);
}

void CleaningRunJournal::recordEmptied(const QString& trashedPath) {
    if (!isOpen()) return;
    const QUuid id = trashedIds_.value(trashedPath);
    const std::optional<JournalEntry> entry = id.isNull() ? std::nullopt : journal_->entry(id);
    if (entry) journal_->update(id, emptiedPhase, entry->payload, JournalFlush::byTheSystem);
}

bool CleaningRunJournal::finish() {
    if (!isOpen()) return true;
    const bool done = journal_->complete(runId_).ok();
    runId_ = QUuid();
    return done && removeIfNoRunPending(*journal_, path_);
}

CleaningRunJournal::EmptyingResult CleaningRunJournal::emptyTrashEntry(const QString& trashedPath,
                                                                      const CleaningTrashEntry& expected) {
    if (!existsNoFollow(trashedPath)) return {Emptying::gone, {}};
    if (!expected.item.tellsRecreation()) return {Emptying::untold, {}};
    if (FreedesktopTrash::entryIdentity(trashedPath) != expected.record) return {Emptying::replaced, {}};
    const RemovalResult result = FileRemover::purgeTrashEntry(trashedPath, expected.item, expected.record);
    if (result.outcome == RemovalOutcome::removed) return {Emptying::emptied, {}};
    if (result.outcome == RemovalOutcome::changedSinceScan) return {Emptying::replaced, {}};
    return {Emptying::failed, result.error};
}

QString CleaningRunJournal::replacedInTrashLine(const QString& trashedPath, bool french) {
    return pick(french,
                u"Corbeille: "_s + trashedPath + u" n'est plus l'élément placé par ce nettoyage, laissé dans la corbeille."_s,
                u"Trash: "_s + trashedPath + u" is no longer the item this cleaning put there; left in the Trash."_s);
}

QString CleaningRunJournal::replacedInTrashLine(const QString& trashedPath) {
    return pickLocalized(replacedInTrashLine(trashedPath, true), replacedInTrashLine(trashedPath, false));
}

QString CleaningRunJournal::untoldInTrashLine(const QString& trashedPath, bool french) {
    return pick(french,
                u"Corbeille: "_s + trashedPath +
                    u" ne peut être distingué d'un autre élément placé au même endroit, laissé dans la corbeille."_s,
                u"Trash: "_s + trashedPath + u" cannot be told from another item put in its place; left in the Trash."_s);
}

QString CleaningRunJournal::untoldInTrashLine(const QString& trashedPath) {
    return pickLocalized(untoldInTrashLine(trashedPath, true), untoldInTrashLine(trashedPath, false));
}

QList<InterruptedCleaningRun> CleaningRunJournal::interruptedRuns(const QString& journalPath, const QStringList& trashFolders) {
    QList<InterruptedCleaningRun> runs;
    if (!QFileInfo::exists(journalPath)) return runs;
    Journal journal(journalPath);
    journal.replay();
    QHash<QString, int> byRun;
    for (const JournalEntry& entry : journal.pending()) {
        if (entry.kind != runKind) continue;
        InterruptedCleaningRun run;
        run.runId = entry.id;
        run.startedAt = QDateTime::fromString(entry.payload.value(u"startedAt"_s).toString(), Qt::ISODate);
        byRun.insert(entry.id.toString(QUuid::WithoutBraces), int(runs.size()));
        runs.append(run);
    }
    if (runs.isEmpty()) return runs;
    for (const JournalEntry& entry : journal.pending()) {
        if (entry.kind != itemKind) continue;
        const auto found = byRun.constFind(runOf(entry));
        if (found == byRun.cend()) continue;
        InterruptedCleaningRun& run = runs[found.value()];
        const QString stored = entry.payload.value(u"path"_s).toString();
        const QString target = entry.payload.value(u"target"_s).toString();
        const qint64 size = sizeOf(entry);
        if (entry.phase == deletedPhase || entry.phase == emptiedPhase) {
            run.freedBytes += size;
            run.cleanedPaths.append(stored);
            continue;
        }
        if (entry.phase == deletingPhase) {
            // Stopped during the removal: removed when nothing of it is left.
            if (!existsNoFollow(target)) {
                run.freedBytes += size;
                run.cleanedPaths.append(stored);
            }
            continue;
        }
        if (entry.phase == trashedPhase) {
            const QString inTrash = entry.payload.value(u"trashedPath"_s).toString();
            // Gone from the Trash without the run's (or a finish's) record of emptying it: put
            // back, emptied by the user, moved away. It freed nothing of the run's.
            if (!existsNoFollow(inTrash)) continue;
            const std::optional<TrashEntryIdentity> recorded = recordedEntryOf(entry.payload);
            const std::optional<FileIdentity> item = trashedItemOf(entry.payload);
            const std::optional<TrashEntryIdentity> now = FreedesktopTrash::entryIdentity(inTrash);
            if (recorded && now && *now != *recorded) {
                // Another entry took its place in the Trash: it stays there, whoever's it is.
                run.replacedInTrash.append(inTrash);
                continue;
            }
            if (!recorded || !now || !item || !item->tellsRecreation()) {
                // Not told whole when the run wrote it (or by an older journal): whatever is there
                // stays.
                run.untoldInTrash.append(inTrash);
                continue;
            }
            const std::optional<FileIdentity> current = FileIdentity::current(inTrash);
            if (!current || !item->matches(*current)) {
                // The place holds an item made again there (the freed inode number, the record
                // left as it was).
                run.replacedInTrash.append(inTrash);
                continue;
            }
            run.inTrash.append({stored, inTrash, entry.id, size, {*recorded, *item}});
            run.inTrashBytes += size;
            continue;
        }
        if (entry.phase != trashingPhase) continue;
        // Stopped during the move: it went when an entry of the Trash naming it holds the very
        // item the run was moving, with the record the move wrote (an older deletion of the same
        // path is someone else's, and so is the user's deletion of that item since).
        const std::optional<FileIdentity> item = intendedItemOf(entry.payload);
        QStringList folders = trashFolders;
        for (const QString& folder : FreedesktopTrash::volumeTrashFolders(target))
            if (!folders.contains(folder)) folders.append(folder);
        const QString inTrash = item ? FreedesktopTrash::findTrashedItem(target, folders, item->device, item->inode) : QString();
        const std::optional<TrashEntryIdentity> now =
            inTrash.isEmpty() ? std::nullopt : FreedesktopTrash::entryIdentity(inTrash);
        if (now && writtenByTheMove(*now, intentMSecsOf(entry))) {
            // The move keeps everything of the item's identity but its change time.
            posixfs::EntryStat st;
            const bool read = posixfs::statEntry(AT_FDCWD, QFile::encodeName(inTrash).constData(), st);
            if (!read || !item->tellsRecreation()) {
                run.untoldInTrash.append(inTrash);  // an older journal's device and inode alone
            } else if (!item->matchesMoved(FileIdentity::current(st))) {
                run.replacedInTrash.append(inTrash);  // an item made again there with the freed number
            } else {
                run.inTrash.append({stored, inTrash, entry.id, size, {*now, FileIdentity::forSettlement(st)}});
                run.inTrashBytes += size;
            }
        } else {
            // The move did not happen: the record it may have written first names an item the
            // Trash does not hold.
            run.strayRecordPaths.append(target);
            for (const QString& folder : std::as_const(folders))
                if (!run.trashFolders.contains(folder)) run.trashFolders.append(folder);
        }
    }
    return runs;
}

bool CleaningRunJournal::recordEmptied(const QString& journalPath, const QList<CleaningEmptiedItem>& emptied) {
    Journal journal(journalPath);
    journal.replay();
    bool ok = true;
    for (const CleaningEmptiedItem& item : emptied) {
        const std::optional<JournalEntry> entry = journal.entry(item.item);
        if (!entry || entry->completed || entry->kind != itemKind) continue;
        ok = journal.update(item.item, emptiedPhase, entry->payload, JournalFlush::byTheSystem).ok() && ok;
    }
    return ok;
}

bool CleaningRunJournal::close(const QString& journalPath, const InterruptedCleaningRun& run) {
    for (const QString& path : run.strayRecordPaths) FreedesktopTrash::removeOrphanRecords(path, run.trashFolders);
    if (!QFileInfo::exists(journalPath)) return true;
    Journal journal(journalPath);
    journal.replay();
    if (!journal.complete(run.runId).ok()) return false;
    return removeIfNoRunPending(journal, journalPath);
}

}  // namespace velmoras
