#include "Velmoras/smartsort/engine/SmartSortUndo.h"
#include "Velmoras/smartsort/engine/SmartSortPaths.h"

#include "Velmoras/core/files/FileMover.h"
#include "Velmoras/model/smartsort/SmartSortStorage.h"
#include "Velmoras/platform/AtomicFile.h"
#include "Velmoras/smartsort/engine/SmartSortFolderBookkeeping.h"
#include "Velmoras/smartsort/engine/SmartSortOrganizer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

bool isEmptyFolder(const QString& folder) {
    const QDir dir(folder);
    return dir.exists() && dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty();
}

bool isProtectedHomeFolder(const QString& folder, const HomeFolderPaths& folders) {
    if (folders.all().contains(folder)) return true;
    for (const auto f : {HomeFolder::documents, HomeFolder::pictures, HomeFolder::movies, HomeFolder::music,
                         HomeFolder::desktop, HomeFolder::downloads})
        if (folder == folders.home + u'/' + HomeFolders::macName(f)) return true;
    return folder == folders.home;
}

}  // namespace

void smartSortRemoveEmptyFolder(const QString& folder, const QStringList& createdFolders, const HomeFolderPaths& folders) {
    if (!createdFolders.contains(folder) || isProtectedHomeFolder(folder, folders) || !isEmptyFolder(folder)) return;
    if (!QDir().rmdir(folder)) return;
    const QString parent = smartSortParentFolder(folder);
    if (!createdFolders.contains(parent) || isProtectedHomeFolder(parent, folders) || !isEmptyFolder(parent)) return;
    QDir().rmdir(parent);
}

void smartSortRemoveEmptyCreatedFolders(const QStringList& createdFolders, const HomeFolderPaths& folders) {
    QStringList deepestFirst = createdFolders;
    std::stable_sort(deepestFirst.begin(), deepestFirst.end(),
                     [](const QString& a, const QString& b) { return a.count(u'/') > b.count(u'/'); });
    for (const QString& folder : deepestFirst)
        if (!isProtectedHomeFolder(folder, folders) && isEmptyFolder(folder)) QDir().rmdir(folder);
}

namespace {

SmartSortUndoFolderState folderState(const std::optional<SmartSortFolderIndex>& index) {
    if (!index) return {};
    return {qint64(index->history.size()), index->totalFilesMoved};
}

// The registry entry of a rolled-back folder takes the index's figures.
void syncRegistryEntry(const std::optional<QString>& storeDirectory, const QString& folder, const SmartSortFolderIndex& index) {
    if (!storeDirectory) return;
    const SmartSortStorage storage(*storeDirectory);
    auto registry = storage.loadRegistry();
    if (!registry) return;
    for (auto& entry : registry->folders) {
        if (entry.folderPath != folder) continue;
        entry.totalFilesMoved = index.totalFilesMoved;
        entry.lastUpdatedAt = index.lastUpdatedAt;
        storage.saveRegistry(*registry);
        return;
    }
}

// What is left of smart sort's in a folder the undo empties of the run's files.
void removeBookkeeping(const QString& folder, const SmartSortUndoRequest& request, const QDateTime& now) {
    QFile::remove(folder + u'/' + smartSortAboutFileName);
    smartSortRemoveFolderIndex(folder);
    smartSortRemoveRegistryFolder(request.storeDirectory, folder, now);
    smartSortRemoveEmptyFolder(folder, request.createdFolders, request.folders);
}

}  // namespace

SmartSortUndoOutcome smartSortUndo(const SmartSortUndoRequest& request,
                                   const std::function<void(const QString& line, bool isError)>& log,
                                   const SmartSortUndoHooks& hooks) {
    const auto say = [&log](const QString& line, bool error) {
        if (log) log(line, error);
    };
    const bool fr = request.french;
    SmartSortUndoOutcome outcome;
    if (request.records.isEmpty()) return outcome;
    const bool resuming = request.resume.has_value();

    // The moves to take back reach the disk before the first file moves.
    std::optional<SmartSortSessionJournal> journal;
    QUuid undoId = resuming ? request.resume->undoId : QUuid::createUuid();
    if (request.storeDirectory) {
        QDir().mkpath(*request.storeDirectory);
        journal.emplace(*request.storeDirectory + u'/' + smartSortJournalFileName);
        if (hooks.journalStep) journal->journal().setWriteStepHook(hooks.journalStep);
        if (!resuming &&
            !journal->beginUndo(undoId, request.sessionId, request.sourceFolders, request.records, request.createdFolders)) {
            say(fr ? u"Journal du tri illisible : annulation non commencée, aucun fichier n'a été déplacé."_s
                   : u"The sort journal cannot be written: the undo did not start, no file was moved."_s,
                true);
            outcome.started = false;
            return outcome;
        }
    }

    const int n = int(request.records.size());
    say(fr ? u"=== Tri Intelligent : annulation de "_s + QString::number(n) + u" déplacement(s) ==="_s
           : u"=== Smart Sort: undoing "_s + QString::number(n) + u" move(s) ==="_s,
        false);
    QList<QString> affected;
    QHash<QString, qint64> recordedIn;
    for (const auto& r : request.records) {
        const QString folder = smartSortParentFolder(r.destinationPath);
        if (!recordedIn.contains(folder)) affected.append(folder);
        ++recordedIn[folder];
    }
    QSet<QString> madeFolders;                            // original folders made or found by this undo
    std::vector<bool> movedBack(std::size_t(request.records.size()), false);
    std::vector<bool> stillAway(std::size_t(request.records.size()), false);
    // The folders, opened once per 256 moves back (then looked up again by their paths).
    FolderHandles folders;
    int handled = 0;
    for (qsizetype i = request.records.size() - 1; i >= 0; --i) {
        if ((request.records.size() - 1 - i) % 256 == 0) folders.clear();
        if (hooks.handled && handled > 0) hooks.handled(handled, n);
        ++handled;
        const SmartSortMoveRecord& r = request.records[i];
        if (!smartSortPathExists(r.destinationPath)) {
            // Finishing an interrupted undo: a file already back at its place stays there (its
            // tags are taken off again, in case the interruption came between the two).
            if (resuming && smartSortPathExists(r.originalPath)) {
                ++outcome.restored;
                movedBack[std::size_t(i)] = true;
                if (!r.appliedTags.isEmpty()) smartSortRemoveFinderTags(r.originalPath, r.appliedTags);
                continue;
            }
            say(u"Fichier introuvable pour annulation : "_s + r.destinationPath, true);
            ++outcome.errors;
            continue;
        }
        const QString name = r.originalPath.mid(r.originalPath.lastIndexOf(u'/') + 1);
        QString error;
        const QString originalFolder = smartSortParentFolder(r.originalPath);
        if (!madeFolders.contains(originalFolder) && !QDir().mkpath(originalFolder)) {
            error = u"cannot create folder"_s;
        } else {
            if (!madeFolders.contains(originalFolder)) folders.forget(originalFolder);
            madeFolders.insert(originalFolder);
            FileMoveOptions options;
            options.syncFolders = false;
            if (journal) options.temporaryName = [&undoId, &r] { return smartSortMoveTemporaryName(undoId, r.originalPath); };
            const FileMoveResult moved = FileMover::move(r.destinationPath, r.originalPath, options, folders);
            if (!moved.ok) error = moved.error;
        }
        if (!error.isEmpty()) {
            say(u"Erreur restauration "_s + name + u": "_s + error, true);
            ++outcome.errors;
            if (smartSortPathExists(r.destinationPath)) stillAway[std::size_t(i)] = true;
            continue;
        }
        ++outcome.restored;
        movedBack[std::size_t(i)] = true;
        if (!r.appliedTags.isEmpty()) smartSortRemoveFinderTags(r.originalPath, r.appliedTags);
    }
    if (hooks.handled) hooks.handled(handled, n);
    // The files moved back reach the disk before the folders' bookkeeping says they did.
    for (const QString& folder : madeFolders) AtomicFile::syncDirectory(folder);
    for (const QString& folder : affected) AtomicFile::syncDirectory(folder);

    // What is still in each folder of the run's files (a file the user moved away is not).
    QHash<QString, qint64> leftIn;
    for (qsizetype i = 0; i < request.records.size(); ++i) {
        const SmartSortMoveRecord& r = request.records[i];
        // A file just moved back is no longer there: only the others are looked at.
        if (!movedBack[std::size_t(i)] && smartSortPathExists(r.destinationPath))
            ++leftIn[smartSortParentFolder(r.destinationPath)];
    }

    // Each folder's index as it was before its bookkeeping, recorded before the first of them is
    // touched: a folder whose index no longer matches was already dealt with.
    QHash<QString, SmartSortUndoFolderState> before;
    const bool statesRecorded = resuming && request.resume->folderStates.has_value();
    if (statesRecorded) {
        before = *request.resume->folderStates;
    } else {
        for (const QString& folder : affected) before.insert(folder, folderState(SmartSortStorage::readFolderIndex(folder)));
        if (journal) journal->recordUndoFolderStates(undoId, before);
    }

    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const QString& folder : affected) {
        auto index = SmartSortStorage::readFolderIndex(folder);
        if (statesRecorded && before.contains(folder) && folderState(index) != before.value(folder)) {
            // Rolled back or removed before the interruption: only what comes after the index.
            if (index && !index->history.isEmpty()) {
                syncRegistryEntry(request.storeDirectory, folder, *index);
                if (const auto category = fromRaw<SmartSortFileCategory>(index->category))
                    smartSortWriteAboutFile(folder, *category, index->folderName, 0, fr, QDateTime::currentDateTime());
            } else {
                removeBookkeeping(folder, request, now);
            }
            continue;
        }
        const qint64 restored = recordedIn.value(folder) - leftIn.value(folder);
        const bool allBack = leftIn.value(folder) == 0;
        if (index && !index->history.isEmpty() && (index->history.size() > 1 || !allBack)) {
            // Take back what came back: the whole last session when every file returned, else
            // only the files that did.
            SmartSortFolderIndexEntry& last = index->history.last();
            const qint64 taken = std::min(restored, last.filesMoved);
            index->totalFilesMoved = std::max<qint64>(0, index->totalFilesMoved - (allBack ? last.filesMoved : taken));
            if (allBack || last.filesMoved - taken <= 0) {
                index->history.removeLast();
            } else {
                last.filesMoved -= taken;
            }
            if (!index->history.isEmpty()) {
                index->lastUpdatedAt = index->history.last().date;
                SmartSortStorage::writeFolderIndex(folder, *index);
                syncRegistryEntry(request.storeDirectory, folder, *index);
                if (const auto category = fromRaw<SmartSortFileCategory>(index->category))
                    smartSortWriteAboutFile(folder, *category, index->folderName, 0, fr, QDateTime::currentDateTime());
                continue;
            }
        }
        removeBookkeeping(folder, request, now);
    }
    // Every folder the run made and the undo left empty goes, however deep (the standard home
    // folders stay).
    smartSortRemoveEmptyCreatedFolders(request.createdFolders, request.folders);
    say(fr ? u"Annulation terminée : "_s + QString::number(outcome.restored) + u" restauré(s), "_s +
                 QString::number(outcome.errors) + u" erreur(s)."_s
           : u"Undo completed: "_s + QString::number(outcome.restored) + u" restored, "_s +
                 QString::number(outcome.errors) + u" error(s)."_s,
        outcome.restored == 0);
    const std::optional<QUuid> session = resuming ? request.resume->sessionId : request.sessionId;
    for (qsizetype i = 0; i < request.records.size(); ++i)
        if (stillAway[std::size_t(i)]) outcome.remaining.append(request.records[i]);
    if (!outcome.remaining.isEmpty()) {
        // What could not come back is journalled as an undo still to do, then this one closes:
        // the folders' bookkeeping of the files that came back is written and not done again.
        say(fr ? QString::number(outcome.remaining.size()) +
                     u" fichier(s) n'ont pas pu être remis en place et restent dans leur dossier de tri : l'annulation peut être relancée."_s
               : QString::number(outcome.remaining.size()) +
                     u" file(s) could not be put back and stay in their sorted folders: the undo can be run again."_s,
            false);  // each of them has its error line above
        if (journal) {
            const QUuid next = QUuid::createUuid();
            if (journal->beginUndo(next, std::nullopt, request.sourceFolders, outcome.remaining, request.createdFolders))
                outcome.remainingUndoId = next;
        }
    }
    if (journal) journal->finishUndo(undoId, session);
    return outcome;
}

}  // namespace velmoras
