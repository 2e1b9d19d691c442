/*
 * Keeps a write-ahead record of removal runs and of rollback restores, and settles those cut short
 * from what the file system shows. A run goes through create, then recordIntent and recordOutcome
 * around each target, then finish. settleUnfinished takes interrupted runs through the same
 * outcome and finish calls and adds a settled entry; interruptedRuns lists a run while that entry
 * is open, and acknowledgeInterruptedRun completes it. Restores share one journal per folder:
 * beginRestore opens an entry there, and endRestore, an acknowledgement or a later look at the
 * Trash closes it.
 */
#include "Velmoras/uninstall/engine/UninstallJournal.h"

#include "Velmoras/platform/AppPaths.h"
#include "Velmoras/platform/AtomicFile.h"
#include "Velmoras/platform/Trash.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QSet>
#include <QStandardPaths>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Used for the file names create builds, for the folder scans and for the way between journal and
// manifest names; another value would hide the journals already on the disk.
const QString journalSuffix = u".journal"_s;

// lstat looks at a link itself, so a dangling symbolic link counts as present, where
// QFileInfo::exists would follow it and say no. Any failure of lstat, such as a parent folder that
// may not be searched, reads as absent.
bool existsNoFollow(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

// Inverts rawValue by comparing with its texts, so the two cannot drift apart. An outcome missing
// from this list would come back as no value, which targets() turns into kept.
std::optional<UninstallTargetOutcome> outcomeFromRaw(const QString& raw) {
    for (const auto outcome : {UninstallTargetOutcome::pending, UninstallTargetOutcome::trashed, UninstallTargetOutcome::deleted,
                               UninstallTargetOutcome::kept}) {
        if (rawValue(outcome) == raw) return outcome;
    }
    return std::nullopt;
}

bool ensurePrivateFolder(const QString& folder, QString* error) {
    if (!QDir().mkpath(folder)) {
        if (error) *error = u"cannot create "_s + folder;
        return false;
    }
    // mkpath also succeeds for a folder that is already there, so the mode is set on each call: an
    // existing folder with wider rights is narrowed to its owner as well.
    if (::chmod(QFile::encodeName(folder).constData(), 0700) != 0) {
        if (error) *error = u"cannot restrict "_s + folder;
        return false;
    }
    return true;
}

}  // namespace

// These texts are stored as the phase of journal entries. Changing one changes how existing
// journals read: a completed entry with an unknown phase is taken as kept.
QString rawValue(UninstallTargetOutcome outcome) {
    switch (outcome) {
    case UninstallTargetOutcome::pending: return u"intent"_s;
    case UninstallTargetOutcome::trashed: return u"trashed"_s;
    case UninstallTargetOutcome::deleted: return u"deleted"_s;
    case UninstallTargetOutcome::kept: return u"kept"_s;
    }
    return u"intent"_s;
}

QString UninstallJournal::defaultFolder() { return AppPaths::bundleSupportDirectory() + u"/Uninstall"_s; }

QStringList UninstallJournal::homeTrashFolders() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Without a data location there is no folder to name; joining the empty string would give
    // /Trash at the root.
    return data.isEmpty() ? QStringList() : QStringList{data + u"/Trash"_s};
}

std::unique_ptr<UninstallJournal> UninstallJournal::create(const QString& folder, const QString& pattern, QString* error) {
    // Such a run has no planned targets, so interruptedRuns can name nothing as not removed for
    // it; what it trashed still reaches the manifest through its target entries.
    UninstallRunPlan plan;
    plan.pattern = pattern;
    return create(folder, plan, error);
}

std::unique_ptr<UninstallJournal> UninstallJournal::create(const QString& folder, const UninstallRunPlan& plan, QString* error) {
    if (!ensurePrivateFolder(folder, error)) return nullptr;
    // The stamp counts whole seconds, so two runs may share it; the eight random hex digits after
    // it keep their names apart. As the UTC stamp comes first, sorting by name puts the journals
    // in order of creation, to the second.
    const QString stamp = QDateTime::currentDateTimeUtc().toString(u"yyyyMMdd-HHmmss"_s);
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
    const QString path = folder + u"/removal-"_s + stamp + u'-' + id + journalSuffix;
    auto journal = std::make_unique<Journal>(path);
    JournalEntry run;
    run.kind = runKind;
    run.phase = u"running"_s;
    // What each target is, beside the list of paths (which older readers know alone).
    QJsonArray identities;
    for (const QString& target : plan.targets) {
        const auto identity = plan.identities.constFind(target);
        // A target without an identity stays in the plain list of paths. Unless its intent records
        // one later, interruptedRuns counts it as left in place.
        if (identity == plan.identities.cend()) continue;
        QJsonObject object = identity->toJson();
        object.insert(u"path"_s, target);
        identities.append(object);
    }
    run.payload = {{u"pattern"_s, plan.pattern},
                   {u"appName"_s, plan.appName},
                   {u"appPath"_s, plan.appPath},
                   {u"bundleIDs"_s, QJsonArray::fromStringList(plan.bundleIDs)},
                   {u"targets"_s, QJsonArray::fromStringList(plan.targets)},
                   {u"targetIdentities"_s, identities}};
    const JournalResult written = journal->append(run);
    if (!written.ok()) {
        if (error) *error = *written.error;
        // The file was made for this run alone (a new name): without its first record it holds
        // nothing a later start could settle, so it goes rather than stay as a torn journal.
        journal.reset();
        QFile::remove(path);
        return nullptr;
    }
    std::unique_ptr<UninstallJournal> out(new UninstallJournal(path, std::move(journal)));
    // finish, isFinished, plan and pattern all find the run entry by this id, so it has to be set
    // before the journal is handed out.
    out->runId_ = written.id;
    return out;
}

std::unique_ptr<UninstallJournal> UninstallJournal::open(const QString& journalPath, QString* error) {
    auto journal = std::make_unique<Journal>(journalPath);
    // The replay comes before the entries are looked at; with any status but loaded the journal is
    // refused, with the replay's own error where it gave one.
    const JournalReplay replay = journal->replay();
    if (replay.status != StoreLoadStatus::loaded) {
        if (error) *error = replay.error.value_or(u"no journal at "_s + journalPath);
        return nullptr;
    }
    QUuid runId;
    // The first run entry gives the id. A file that replays well but holds none, such as the
    // restore journal of the same folder, is refused below.
    for (const JournalEntry& entry : journal->entries()) {
        if (entry.kind == runKind) {
            runId = entry.id;
            break;
        }
    }
    if (runId.isNull()) {
        if (error) *error = u"not a removal journal: "_s + journalPath;
        return nullptr;
    }
    std::unique_ptr<UninstallJournal> out(new UninstallJournal(journalPath, std::move(journal)));
    out->runId_ = runId;
    return out;
}

std::optional<QUuid> UninstallJournal::recordIntent(const QString& path, bool toTrash, QString* error,
                                                   const std::optional<FileIdentity>& identity) {
    JournalEntry entry;
    entry.kind = targetKind;
    entry.phase = rawValue(UninstallTargetOutcome::pending);
    entry.payload = {{u"path"_s, path}, {u"method"_s, toTrash ? u"trash"_s : u"delete"_s}};
    // An identity given by the caller wins over one read now. When there is neither, the field is
    // left out and the intent is written all the same.
    if (const std::optional<FileIdentity> item = identity ? identity : FileIdentity::forSettlement(path))
        entry.payload.insert(u"identity"_s, item->toJson());
    const JournalResult written = journal_->append(entry);
    if (!written.ok()) {
        if (error) *error = *written.error;
        return std::nullopt;
    }
    return written.id;
}

bool UninstallJournal::recordOutcome(const QUuid& id, UninstallTargetOutcome outcome, const QString& trashedPath,
                                     QString* error) {
    const std::optional<JournalEntry> entry = journal_->entry(id);
    if (!entry) {
        if (error) *error = u"unknown journal entry"_s;
        return false;
    }
    // The stored payload is copied and extended, so that path, method and identity stay with the
    // entry when its phase changes.
    QJsonObject payload = entry->payload;
    if (outcome == UninstallTargetOutcome::trashed && !trashedPath.isEmpty()) payload.insert(u"trashedPath"_s, trashedPath);
    // The phase is written before the completion. A stop between the two leaves the entry open,
    // which targets() reads as pending whatever its phase, so it is settled from the disk later.
    // The other order could leave a completed entry that still says intent.
    JournalResult written = journal_->update(id, rawValue(outcome), payload);
    if (written.ok()) written = journal_->complete(id);
    if (!written.ok()) {
        if (error) *error = *written.error;
        return false;
    }
    return true;
}

QString UninstallJournal::manifestPath() const {
    QString base = path_;
    // For removal-a.journal this gives removal-a.manifest.tsv in the same folder; a path without
    // the suffix is only extended. journalOfManifest goes the other way, so the two have to change
    // together.
    if (base.endsWith(journalSuffix)) base.chop(journalSuffix.size());
    return base + u".manifest.tsv"_s;
}

bool UninstallJournal::isFinished() const {
    const std::optional<JournalEntry> run = journal_->entry(runId_);
    // This asks only for the completion of the run entry, not whether each target has an outcome;
    // a run entry that is not found counts as unfinished.
    return run && run->completed;
}

QString UninstallJournal::pattern() const {
    const std::optional<JournalEntry> run = journal_->entry(runId_);
    return run ? run->payload.value(u"pattern"_s).toString() : QString();
}

UninstallRunPlan UninstallJournal::plan() const {
    UninstallRunPlan plan;
    const std::optional<JournalEntry> run = journal_->entry(runId_);
    if (!run) return plan;
    // A missing field or one that is no array gives an empty list, and items that are not strings
    // are dropped, so records without these fields still load.
    const auto strings = [](const QJsonValue& value) {
        QStringList out;
        for (const QJsonValue& item : value.toArray())
            if (item.isString()) out.append(item.toString());
        return out;
    };
    plan.pattern = run->payload.value(u"pattern"_s).toString();
    plan.appName = run->payload.value(u"appName"_s).toString();
    plan.appPath = run->payload.value(u"appPath"_s).toString();
    plan.bundleIDs = strings(run->payload.value(u"bundleIDs"_s));
    plan.targets = strings(run->payload.value(u"targets"_s));
    for (const QJsonValue& value : run->payload.value(u"targetIdentities"_s).toArray()) {
        const QJsonObject object = value.toObject();
        const QString path = object.value(u"path"_s).toString();
        if (path.isEmpty()) continue;
        // An identity that cannot be read is skipped without failing the plan; its target then has
        // none on record. If a path appears twice, the later identity stays.
        if (const std::optional<FileIdentity> identity = FileIdentity::fromJson(object)) plan.identities.insert(path, *identity);
    }
    return plan;
}

QList<UninstallJournalTarget> UninstallJournal::targets() const {
    QList<UninstallJournalTarget> out;
    for (const JournalEntry& entry : journal_->entries()) {
        if (entry.kind != targetKind) continue;
        UninstallJournalTarget target;
        target.id = entry.id;
        target.path = entry.payload.value(u"path"_s).toString();
        // Anything but delete, even a missing method, reads as a move to the Trash. When settling,
        // a vanished target is therefore called deleted only if a permanent delete was written
        // down.
        target.toTrash = entry.payload.value(u"method"_s).toString() != u"delete"_s;
        // A phase counts only once the entry is completed: trashed and completed gives trashed,
        // trashed but still open gives pending. A completed phase that names no outcome gives
        // kept, so no item is claimed as gone on an unknown word.
        target.outcome = entry.completed ? outcomeFromRaw(entry.phase).value_or(UninstallTargetOutcome::kept)
                                         : UninstallTargetOutcome::pending;
        target.trashedPath = entry.payload.value(u"trashedPath"_s).toString();
        target.identity = FileIdentity::fromJson(entry.payload.value(u"identity"_s).toObject());
        out.append(target);
    }
    return out;
}

QList<RollbackManifestEntry> UninstallJournal::manifestEntries() const {
    QList<RollbackManifestEntry> out;
    for (const UninstallJournalTarget& target : targets()) {
        // A trashed target whose place in the Trash was not recorded is left out, since a rollback
        // would not know where to take it from.
        if (target.outcome == UninstallTargetOutcome::trashed && !target.trashedPath.isEmpty()) {
            out.append({target.path, target.trashedPath});
        }
    }
    return out;
}

bool UninstallJournal::finish(QString* error) {
    // The manifest goes first. If it fails, or the process stops before the completion, the run
    // stays unfinished and a later settling writes it again; the other order could leave a
    // finished run without a manifest, which settleUnfinished skips.
    if (!AtomicFile::write(manifestPath(), manifestText(manifestEntries()), error)) return false;
    const JournalResult done = journal_->complete(runId_);
    if (!done.ok()) {
        if (error) *error = *done.error;
        return false;
    }
    return true;
}

QStringList UninstallJournal::settleUnfinished(const QString& folder, const QStringList& trashFolders,
                                               const QDateTime& writtenBefore) {
    QStringList settled;
    // The removal- prefix keeps restores.journal, which lies beside the manifests, out of the
    // scan.
    const QFileInfoList files = QDir(folder).entryInfoList({u"removal-*"_s + journalSuffix}, QDir::Files, QDir::Name);
    for (const QFileInfo& file : files) {
        // A file changed exactly at the given time is skipped too. With the default, invalid time
        // no journal is passed over for its age.
        if (writtenBefore.isValid() && file.lastModified() >= writtenBefore) continue;
        std::unique_ptr<UninstallJournal> journal = open(file.absoluteFilePath());
        if (!journal || journal->isFinished()) continue;
        const UninstallRunPlan plan = journal->plan();
        for (const UninstallJournalTarget& target : journal->targets()) {
            // Outcomes already written stand, so a settling that was itself cut short goes on with
            // the targets still open.
            if (target.outcome != UninstallTargetOutcome::pending) continue;
            // The volume is looked up from the parent folder, because the target itself may be
            // gone by now.
            const QStringList trashes = trashFolders + FreedesktopTrash::volumeTrashFolders(QFileInfo(target.path).path());
            FreedesktopTrash::removeOrphanRecords(target.path, trashes);
            // Something made at the path since the run went is not the target: the target may
            // well be in the Trash. (A record of device and inode alone cannot tell an item made
            // again there with its number: that item is then taken to be the target kept in its
            // place, and the run's offer names it as left in place, never to be finished.)
            std::optional<FileIdentity> recorded = target.identity;
            if (!recorded && plan.identities.contains(target.path)) recorded = plan.identities.value(target.path);
            const std::optional<FileIdentity> atPath = FileIdentity::current(target.path);
            // Without a recorded identity, whatever lies at the path is taken for the target and
            // kept. With item A recorded and item B found there, the test fails and the Trash is
            // searched for A.
            if (atPath && (!recorded || recorded->matches(*atPath))) {
                journal->recordOutcome(target.id, UninstallTargetOutcome::kept);
                continue;
            }
            // The home Trash, or the Trash of the target's own volume when the home Trash lies on
            // another one; only the entry holding the very item recorded (an older deletion of
            // the same path is not this run's).
            const QString trashed = recorded ? findTrashedLocation(target.path, trashes, *recorded) : QString();
            if (!trashed.isEmpty()) {
                journal->recordOutcome(target.id, UninstallTargetOutcome::trashed, trashed);
            } else {
                // The item is not at its path and no Trash entry matches it. That is the expected
                // end of a permanent delete, but no proof of a move to the Trash, so the latter is
                // written as kept; interruptedRuns looks at the disk again before it names such a
                // target.
                journal->recordOutcome(target.id, target.toTrash ? UninstallTargetOutcome::kept : UninstallTargetOutcome::deleted);
            }
        }
        // The user hears of the interruption until they deal with it, even after further restarts.
        JournalEntry mark;
        mark.kind = settledKind;
        mark.phase = u"offered"_s;
        mark.payload = {{u"settledAt"_s, QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}};
        // The mark is written before finish: later starts skip a finished run, so a stop between
        // the two in the other order would lose the offer. If finish fails, the next settling adds
        // another mark, and a run can hold several.
        journal->journal_->append(mark);
        if (journal->finish()) settled.append(journal->path());
    }
    return settled;
}

QList<InterruptedUninstallRun> UninstallJournal::interruptedRuns(const QString& folder) {
    QList<InterruptedUninstallRun> runs;
    const QFileInfoList files = QDir(folder).entryInfoList({u"removal-*"_s + journalSuffix}, QDir::Files, QDir::Name);
    for (const QFileInfo& file : files) {
        std::unique_ptr<UninstallJournal> journal = open(file.absoluteFilePath());
        // Runs still unfinished are passed over, so settleUnfinished has to run first for an
        // interrupted one to appear here.
        if (!journal || !journal->isFinished()) continue;
        // A run that ended normally has no settled entry, so it stays out of the list; one open
        // mark among several is enough to keep a run in it.
        bool waiting = false;
        for (const JournalEntry& entry : journal->journal_->entries())
            if (entry.kind == settledKind && !entry.completed) waiting = true;
        if (!waiting) continue;
        const UninstallRunPlan plan = journal->plan();
        InterruptedUninstallRun run;
        run.journalPath = journal->path();
        run.pattern = plan.pattern;
        run.appName = plan.appName;
        run.appPath = plan.appPath;
        run.bundleIDs = plan.bundleIDs;
        run.manifestPath = journal->manifestPath();
        run.entries = journal->manifestEntries();
        // What the run meant to remove and that is still there: targets it never reached, and
        // those it kept. A trace inside an item that went is gone with it.
        // Each is compared with what the run recorded last of it: its intent when it reached
        // it (read right before the move), else its plan.
        QSet<QString> gone;
        QHash<QString, FileIdentity> recorded = plan.identities;
        for (const UninstallJournalTarget& target : journal->targets()) {
            if (target.outcome == UninstallTargetOutcome::trashed || target.outcome == UninstallTargetOutcome::deleted)
                gone.insert(target.path);
            else if (target.identity)
                recorded.insert(target.path, *target.identity);
        }
        for (const QString& target : plan.targets) {
            if (gone.contains(target) || !existsNoFollow(target)) continue;
            const auto item = recorded.constFind(target);
            // Take three planned targets: one trashed, one untouched, one replaced by another
            // item. The first was skipped above, the second goes to notRemoved with its identity,
            // the third to leftInPlace. A target with no identity on record also ends in
            // leftInPlace.
            if (item != recorded.cend() && item->isStillAt(target)) {
                run.notRemoved.append(target);
                run.notRemovedIdentities.insert(target, *item);
            } else {
                run.leftInPlace.append(target);
            }
        }
        runs.append(run);
    }
    return runs;
}

bool UninstallJournal::acknowledgeInterruptedRun(const QString& journalPath, QString* error) {
    std::unique_ptr<UninstallJournal> journal = open(journalPath, error);
    if (!journal) return false;
    // All open marks are completed, as one left open would bring the run back into the list. With
    // none open this succeeds without a write, so it can be called again; after a failure the
    // marks already completed stay so.
    for (const JournalEntry& entry : journal->journal_->entries()) {
        if (entry.kind != settledKind || entry.completed) continue;
        const JournalResult done = journal->journal_->complete(entry.id);
        if (!done.ok()) {
            if (error) *error = *done.error;
            return false;
        }
    }
    return true;
}

namespace {

const QString restoreKind = u"uninstall.restore"_s;

// Restores share this one file, where removals have a file each. Each method that uses it builds
// its own Journal and replays it before it looks for or completes an entry.
QString restoreJournalPath(const QString& folder) { return folder + u"/restores.journal"_s; }

// The removal journal a manifest belongs to: removal-….manifest.tsv, or the joined
// removal-….with-interrupted.manifest.tsv of a run that finished an interrupted one.
QString journalOfManifest(const QString& manifestPath) {
    QString base = manifestPath;
    // The longer suffix has to be tried first, because it ends with the shorter one:
    // removal-a.with-interrupted.manifest.tsv would otherwise give
    // removal-a.with-interrupted.journal instead of removal-a.journal.
    for (const QString& suffix : {u".with-interrupted.manifest.tsv"_s, u".manifest.tsv"_s}) {
        if (base.endsWith(suffix)) {
            base.chop(suffix.size());
            return base + journalSuffix;
        }
    }
    return {};
}

}  // namespace

std::optional<QUuid> UninstallJournal::beginRestore(const QString& manifestPath, const QStringList& originals, QString* error) {
    const QString folder = QFileInfo(manifestPath).absolutePath();
    // The folder is only checked, never made: the manifest should already lie in it, and a wrong
    // path must not leave a new folder behind.
    if (!QFileInfo(folder).isDir()) {
        if (error) *error = u"no folder for "_s + manifestPath;
        return std::nullopt;
    }
    Journal journal(restoreJournalPath(folder));
    (void)journal.replay();
    // Older open entries of this manifest are ended first, so that a repeated restore is not
    // listed twice. The paths are compared as text, so the same file under another spelling counts
    // as another manifest.
    for (const JournalEntry& entry : journal.pending())
        if (entry.kind == restoreKind && entry.payload.value(u"manifest"_s).toString() == manifestPath)
            (void)journal.complete(entry.id);
    JournalEntry entry;
    entry.kind = restoreKind;
    entry.phase = u"restoring"_s;
    entry.payload = {{u"manifest"_s, manifestPath}, {u"originals"_s, QJsonArray::fromStringList(originals)}};
    const JournalResult written = journal.append(entry);
    if (!written.ok()) {
        if (error) *error = *written.error;
        return std::nullopt;
    }
    return written.id;
}

bool UninstallJournal::endRestore(const QString& manifestPath, const QUuid& id) {
    Journal journal(restoreJournalPath(QFileInfo(manifestPath).absolutePath()));
    (void)journal.replay();
    const bool done = journal.complete(id).ok();
    // With nothing pending, the journal holds only ended entries and can be compacted. The result
    // of that does not change the answer, which tells only whether the entry was completed.
    if (done && journal.pending().empty()) (void)journal.compact();
    return done;
}

QList<InterruptedRestoreRun> UninstallJournal::interruptedRestores(const QString& folder, const QStringList& trashFolders) {
    QList<InterruptedRestoreRun> runs;
    if (!QFileInfo::exists(restoreJournalPath(folder))) return runs;
    Journal journal(restoreJournalPath(folder));
    (void)journal.replay();
    for (const JournalEntry& entry : journal.pending()) {
        if (entry.kind != restoreKind) continue;
        InterruptedRestoreRun run;
        run.id = entry.id;
        run.manifestPath = entry.payload.value(u"manifest"_s).toString();
        QSet<QString> selected;
        for (const QJsonValue& value : entry.payload.value(u"originals"_s).toArray()) selected.insert(value.toString());
        // A manifest that cannot be read counts as one without lines: nothing is waiting then, and
        // the entry is ended below.
        const std::optional<QList<RollbackManifestEntry>> manifest = readManifest(run.manifestPath);
        for (const RollbackManifestEntry& item : manifest.value_or(QList<RollbackManifestEntry>())) {
            // An empty selection stands for the whole manifest; otherwise lines whose original
            // path was not asked for are passed over.
            if (!selected.isEmpty() && !selected.contains(item.originalPath)) continue;
            // The Trash is looked at first, so an item still there is waiting even when something
            // else now lies at its original path. An item found in neither place is dropped from
            // the list.
            if (existsNoFollow(item.trashedPath)) {
                run.waiting.append(item);
            } else if (existsNoFollow(item.originalPath)) {
                // Put back before the stop: its Trash record may have stayed behind.
                FreedesktopTrash::removeOrphanRecords(
                    item.originalPath, trashFolders + FreedesktopTrash::volumeTrashFolders(QFileInfo(item.originalPath).path()));
            }
        }
        if (run.waiting.isEmpty()) {
            (void)journal.complete(entry.id);
            continue;
        }
        // If the removal journal is gone or the manifest name has an unknown ending, only the name
        // stays empty; the restore is listed all the same.
        if (const auto removal = open(journalOfManifest(run.manifestPath))) run.pattern = removal->pattern();
        runs.append(run);
    }
    return runs;
}

// This ends the entry alone and moves no file: items still waiting stay in the Trash, and the
// manifest goes on listing them.
bool UninstallJournal::acknowledgeInterruptedRestore(const QString& folder, const QUuid& id, QString* error) {
    Journal journal(restoreJournalPath(folder));
    (void)journal.replay();
    const JournalResult done = journal.complete(id);
    if (!done.ok()) {
        if (error) *error = *done.error;
        return false;
    }
    return true;
}

QByteArray UninstallJournal::manifestText(const QList<RollbackManifestEntry>& entries) {
    // Without entries the text is empty, and finish still writes the file, so a run that trashed
    // nothing has a manifest too.
    QByteArray text;
    for (const RollbackManifestEntry& entry : entries) {
        text += entry.originalPath.toUtf8() + '\t' + entry.trashedPath.toUtf8() + '\n';
    }
    return text;
}

std::optional<QList<RollbackManifestEntry>> UninstallJournal::readManifest(const QString& manifestPath) {
    const std::optional<QByteArray> bytes = AtomicFile::read(manifestPath);
    if (!bytes) return std::nullopt;
    QList<RollbackManifestEntry> out;
    for (const QByteArray& line : bytes->split('\n')) {
        const qsizetype tab = line.indexOf('\t');
        // The piece after the last newline is empty and has no tab (-1), and a line that begins
        // with a tab gives 0; both are skipped. For /a, a tab and /b the tab is at 2, which gives
        // /a and /b.
        if (tab <= 0) continue;
        out.append({QString::fromUtf8(line.left(tab)), QString::fromUtf8(line.mid(tab + 1))});
    }
    return out;
}

QString UninstallJournal::findTrashedLocation(const QString& originalPath, const QStringList& trashFolders,
                                              const FileIdentity& recorded) {
    const QString entry = FreedesktopTrash::findTrashedItem(originalPath, trashFolders, recorded.device, recorded.inode);
    if (entry.isEmpty()) return {};
    // The move set its change time; the rest still tells the item the run recorded from one
    // made again since, given that number and trashed.
    const std::optional<FileIdentity> now = FileIdentity::current(entry);
    // The entry is looked at once more after the search; if its identity can no longer be read,
    // the answer is empty, as if none had been found.
    return now && recorded.matchesMoved(*now) ? entry : QString();
}

}  // namespace velmoras
