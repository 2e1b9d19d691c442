#include "Velmoras/cleanup/engine/CleaningRunJournal.h"

#include "Velmoras/core/files/FileWalker.h"
#include "Velmoras/platform/AppPaths.h"
#include "Velmoras/platform/Trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QPair>
#include <QSet>
#include <QUrl>

#include <algorithm>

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

// What removing the item at `path` for good gives back: the blocks of its folders and links and
// of each file all of whose names lie inside it (a file with a name elsewhere stays).
qint64 bytesFreedByRemoving(const QString& path) {
    struct Linked {
        quint64 names = 0;
        quint64 linkCount = 0;
        qint64 bytes = 0;
    };
    qint64 total = 0;
    QHash<QPair<quint64, quint64>, Linked> linked;
    FileWalker().walk(path, [&](const FileEntry& entry) {
        if (entry.isDirectory() || entry.linkCount <= 1) {
            total += entry.allocatedSize;
            return;
        }
        Linked& l = linked[{entry.device, entry.inode}];
        ++l.names;
        l.linkCount = entry.linkCount;
        l.bytes = entry.allocatedSize;
    });
    for (const Linked& l : std::as_const(linked))
        if (l.names >= l.linkCount) total += l.bytes;
    return total;
}

// The information files of `trashFolders` that name `originalPath` and whose item is missing.
QStringList strayRecordsNaming(const QString& originalPath, const QStringList& trashFolders) {
    QStringList stray;
    for (const QString& trash : trashFolders) {
        const QString top = FreedesktopTrash::volumeTopOf(trash);
        const QFileInfoList records =
            QDir(trash + u"/info"_s).entryInfoList({u"*.trashinfo"_s}, QDir::Files | QDir::Hidden, QDir::Name);
        for (const QFileInfo& record : records) {
            const QString name = record.fileName().chopped(QStringLiteral(".trashinfo").size());
            if (existsNoFollow(trash + u"/files/"_s + name)) continue;
            QFile file(record.absoluteFilePath());
            if (!file.open(QIODevice::ReadOnly)) continue;
            for (const QByteArray& raw : file.read(64 * 1024).split('\n')) {
                const QByteArray line = raw.trimmed();
                if (!line.startsWith("Path=")) continue;
                QString recorded = QUrl::fromPercentEncoding(line.mid(5));
                if (!recorded.startsWith(u'/') && !top.isEmpty()) recorded = QDir::cleanPath(top + u'/' + recorded);
                if (recorded == originalPath) stray.append(record.absoluteFilePath());
                break;
            }
        }
    }
    return stray;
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

qint64 CleaningRunJournal::freedByRemoving(const QString& path) { return bytesFreedByRemoving(path); }

std::optional<QUuid> CleaningRunJournal::recordDeleting(const QString& storedPath, const QString& path) {
    if (!isOpen()) return std::nullopt;
    JournalEntry item;
    item.kind = itemKind;
    item.phase = deletingPhase;
    item.payload = {{u"run"_s, runId_.toString(QUuid::WithoutBraces)},
                    {u"path"_s, storedPath},
                    {u"target"_s, path},
                    {u"held"_s, double(freedByRemoving(path))}};
    const JournalResult written = journal_->append(item, JournalFlush::byTheSystem);
    if (!written.ok()) return std::nullopt;
    return written.id;
}

void CleaningRunJournal::recordDeleted(const QUuid& item, qint64 freedBytes) {
    if (!isOpen()) return;
    const std::optional<JournalEntry> entry = journal_->entry(item);
    if (!entry) return;
    QJsonObject payload = entry->payload;
    payload.insert(u"freed"_s, double(freedBytes));
    journal_->update(item, deletedPhase, payload, JournalFlush::byTheSystem);
}

void CleaningRunJournal::recordNotDeleted(const QUuid& item) {
    if (!isOpen()) return;
    const std::optional<JournalEntry> entry = journal_->entry(item);
    if (entry) journal_->update(item, keptPhase, entry->payload, JournalFlush::byTheSystem);
}

std::optional<QUuid> CleaningRunJournal::recordTrashing(const QString& storedPath, const QString& path, QString* error) {
    if (!isOpen()) {
        if (error) *error = u"no journal"_s;
        return std::nullopt;
    }
    JournalEntry item;
    item.kind = itemKind;
    item.phase = trashingPhase;
    item.payload = {{u"run"_s, runId_.toString(QUuid::WithoutBraces)}, {u"path"_s, storedPath}, {u"target"_s, path}};
    const JournalResult written = journal_->append(item, JournalFlush::byTheSystem);
    if (!written.ok()) {
        if (error) *error = *written.error;
        return std::nullopt;
    }
    return written.id;
}

void CleaningRunJournal::recordTrashed(const QUuid& item, const QString& trashedPath) {
    if (!isOpen()) return;
    const std::optional<JournalEntry> entry = journal_->entry(item);
    if (!entry) return;
    QJsonObject payload = entry->payload;
    payload.insert(u"trashedPath"_s, trashedPath);
    payload.insert(u"held"_s, double(freedByRemoving(trashedPath)));
    journal_->update(item, trashedPhase, payload, JournalFlush::byTheSystem);
    trashedIds_.insert(trashedPath, item);
}

void CleaningRunJournal::recordNotTrashed(const QUuid& item) {
    if (!isOpen()) return;
    const std::optional<JournalEntry> entry = journal_->entry(item);
    if (entry) journal_->update(item, keptPhase, entry->payload, JournalFlush::byTheSystem);
}

void CleaningRunJournal::recordEmptied(const QString& trashedPath, qint64 freedBytes) {
    if (!isOpen()) return;
    const QUuid id = trashedIds_.value(trashedPath);
    const std::optional<JournalEntry> entry = id.isNull() ? std::nullopt : journal_->entry(id);
    if (!entry) return;
    QJsonObject payload = entry->payload;
    payload.insert(u"freed"_s, double(freedBytes));
    journal_->update(id, emptiedPhase, payload, JournalFlush::byTheSystem);
}

bool CleaningRunJournal::finish() {
    if (!isOpen()) return true;
    const bool done = journal_->complete(runId_).ok();
    runId_ = QUuid();
    return done && removeIfNoRunPending(*journal_, path_);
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
        if (entry.phase == deletedPhase || entry.phase == emptiedPhase) {
            run.freedBytes += qint64(entry.payload.value(u"freed"_s).toDouble());
            run.cleanedPaths.append(stored);
            continue;
        }
        if (entry.phase == deletingPhase) {
            // Stopped during the removal: what is gone of it is freed, what is left stays.
            const QString target = entry.payload.value(u"target"_s).toString();
            const qint64 left = existsNoFollow(target) ? freedByRemoving(target) : 0;
            run.freedBytes += std::max<qint64>(0, qint64(entry.payload.value(u"held"_s).toDouble()) - left);
            if (left == 0) run.cleanedPaths.append(stored);
            continue;
        }
        QString inTrash;
        if (entry.phase == trashedPhase) {
            inTrash = entry.payload.value(u"trashedPath"_s).toString();
            if (!existsNoFollow(inTrash)) inTrash.clear();  // emptied or put back since
        } else if (entry.phase == trashingPhase) {
            // Stopped during the move: it went when its Trash record names it and it is gone.
            const QString target = entry.payload.value(u"target"_s).toString();
            QStringList folders = trashFolders;
            for (const QString& folder : FreedesktopTrash::volumeTrashFolders(target))
                if (!folders.contains(folder)) folders.append(folder);
            if (!existsNoFollow(target))
                inTrash = FreedesktopTrash::findTrashedItem(target, folders);
            else
                run.strayTrashRecords += strayRecordsNaming(target, folders);
        }
        if (inTrash.isEmpty()) continue;
        run.inTrash.append({stored, inTrash, entry.id});
        const qint64 heldNow = freedByRemoving(inTrash);
        // An emptying cut short gave back part of it already.
        run.freedBytes += std::max<qint64>(0, qint64(entry.payload.value(u"held"_s).toDouble()) - heldNow);
        run.inTrashBytes += heldNow;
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
        QJsonObject payload = entry->payload;
        payload.insert(u"trashedPath"_s, item.trashedPath);
        payload.insert(u"freed"_s, double(item.freedBytes));
        ok = journal.update(item.item, emptiedPhase, payload, JournalFlush::byTheSystem).ok() && ok;
    }
    return ok;
}

bool CleaningRunJournal::close(const QString& journalPath, const InterruptedCleaningRun& run) {
    for (const QString& record : run.strayTrashRecords) QFile::remove(record);
    if (!QFileInfo::exists(journalPath)) return true;
    Journal journal(journalPath);
    journal.replay();
    if (!journal.complete(run.runId).ok()) return false;
    return removeIfNoRunPending(journal, journalPath);
}

}  // namespace velmoras
