/*
 * Records runs of file moves and their undo in a journal, so that an interrupted one can be picked
 * up at the next start. A run is a session entry plus, for each batch, an intent with the planned
 * moves and an outcome with those made. Recovery takes moves from intents alone, so an intent has
 * to be written before its files move. Closing marks the main entry finished in one write and then
 * clears the related entries. Recovery replays the journal, closes finished or superseded work,
 * checks the recorded paths again and lets the disk decide what really happened.
 */
#include "Velmoras/smartsort/engine/SmartSortSessionJournal.h"
#include "Velmoras/smartsort/engine/SmartSortPaths.h"

#include "Velmoras/core/files/FileIdentity.h"
#include "Velmoras/core/files/FileRemover.h"
#include "Velmoras/core/files/ProtectedPaths.h"
#include "Velmoras/model/JsonCoding.h"
#include "Velmoras/model/smartsort/SmartSortIds.h"
#include "Velmoras/smartsort/engine/SmartSortSafePaths.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <QHash>
#include <QJsonArray>
#include <QSet>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// These texts are stored in the journal and compared on recovery. Changing one would make entries
// already written under the old text go unrecognised.
const QString sessionKind = u"smartsort.session"_s;
const QString movesKind = u"smartsort.moves"_s;

const QString doneKind = u"smartsort.done"_s;
const QString undoKind = u"smartsort.undo"_s;
const QString undoFoldersKind = u"smartsort.undo.folders"_s;

bool isUndoKind(const QString& kind) { return kind == undoKind || kind == undoFoldersKind; }

// Payloads link entries by this text and recovery compares it exactly, so writer and reader must
// use the same form: upper case, no braces.
QString idText(const QUuid& id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

// The payloads of the large records are written straight to their compact JSON text (keys in
// sorted order, as a QJsonObject keeps them), which is what the journal would write for the same
// object.
void appendStrings(QByteArray& out, const QStringList& list) {
    out.append('[');
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i) out.append(',');
        json::appendString(out, list[i]);
    }
    out.append(']');
}

QList<SmartSortJournalMove> movesFrom(const QJsonValue& value, const QDateTime& at) {
    QList<SmartSortJournalMove> moves;
    for (const QJsonValue& v : value.toArray()) {
        const QJsonArray a = v.toArray();
        // Four elements are a move without a source identity, five a move with one. A malformed
        // element is skipped alone and the rest of the batch is kept.
        if ((a.size() != 4 && a.size() != 5) || !a[0].isString() || !a[1].isString()) continue;
        QStringList tags;
        for (const QJsonValue& t : a[2].toArray())
            if (t.isString()) tags.append(t.toString());
        const auto category = fromRaw<SmartSortFileCategory>(a[3].toString());
        // The record's id is not stored, so a recovered move gets a new one, and takes its time
        // from the entry. An unknown category becomes "other" rather than losing the move.
        moves.append({{smartSortNewId(), a[0].toString(), a[1].toString(), tags, at}, category.value_or(SmartSortFileCategory::other),
                      a.size() == 5 ? a[4].toString() : QString()});
    }
    return moves;
}

// A missing key or a value that is no array gives an empty list, so callers need no test of their
// own.
QStringList stringsFrom(const QJsonValue& value) {
    QStringList list;
    for (const QJsonValue& v : value.toArray())
        if (v.isString()) list.append(v.toString());
    return list;
}

// The start of a move's array, left open: "[source,destination,[tags]".
void appendMoveStart(QByteArray& out, const SmartSortMoveRecord& record) {
    // Left open because a batch adds the category and perhaps an identity, while an undo closes
    // the array at once.
    out.append('[');
    json::appendString(out, record.originalPath);
    out.append(',');
    json::appendString(out, record.destinationPath);
    out.append(',');
    appendStrings(out, record.appliedTags);
}

// {"folders": [...], "moves": [[source, target, [tags], category(, source identity)], ...], "session": id}
QByteArray batchPayload(const QUuid& sessionId, const QList<SmartSortJournalMove>& moves, const QStringList& folders) {
    QByteArray out;
    // Only a size estimate to avoid repeated growth; longer paths still fit.
    out.reserve(64 + moves.size() * 224);
    out.append("{\"folders\":");
    appendStrings(out, folders);
    out.append(",\"moves\":[");
    for (qsizetype i = 0; i < moves.size(); ++i) {
        const SmartSortJournalMove& m = moves[i];
        out.append(i ? "," : "");
        appendMoveStart(out, m.record);
        out.append(',');
        json::appendString(out, rawValue(m.category));
        // An absent identity is left out instead of written empty, which gives the four-element
        // form that movesFrom accepts.
        if (!m.sourceIdentity.isEmpty()) {
            out.append(',');
            json::appendString(out, m.sourceIdentity);
        }
        out.append(']');
    }
    out.append("],\"session\":");
    json::appendString(out, idText(sessionId));
    out.append('}');
    return out;
}

// Both sides are resolved before comparing, so a link cannot make a path look as if it lay under a
// root. The added slash keeps "/home/ab" out of "/home/a", and a root does not count as under
// itself.
bool isUnder(const QString& path, const QStringList& roots) {
    const QString canonical = ProtectedPaths::canonicalItemPath(path);
    if (canonical.isEmpty() || !path.startsWith(u'/')) return false;
    for (const QString& root : roots) {
        const QString r = ProtectedPaths::canonicalItemPath(root);
        if (!r.isEmpty() && canonical.startsWith(r == u"/"_s ? r : r + u'/')) return true;
    }
    return false;
}

}  // namespace

QString smartSortFileIdentityText(const QString& path) {
    struct stat st {};
    // lstat describes a link itself, not its target. Device 66 and inode 1234 give "66:1234"; a
    // failed call gives an empty text. A rename within one file system keeps this identity, a copy
    // gets a new one.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return {};
    return QString::number(quint64(st.st_dev)) + u':' + QString::number(quint64(st.st_ino));
}

// The name depends only on the run and the target, so recovery can work it out again without
// having it stored. It is 47 characters (15 of prefix, 32 of hash) however long the target's own
// name is.
QString smartSortMoveTemporaryName(const QUuid& runId, const QString& target) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(idText(runId).toUtf8());
    hash.addData(QByteArrayView("\n"));
    hash.addData(target.toUtf8());
    return u".velmoras-move-"_s + QString::fromLatin1(hash.result().toHex().left(32));
}

void smartSortRemoveMoveLeftover(const QUuid& runId, const QString& target) {
    if (!target.startsWith(u'/')) return;
    const QString leftover = smartSortParentFolder(target) + u'/' + smartSortMoveTemporaryName(runId, target);
    const QFileInfo info(leftover);
    // exists() follows links and reports a dangling one as missing, so the link itself is tested
    // as well.
    if (!info.exists() && !info.isSymLink()) return;
    // Without an identity the leftover stays where it is. A failed removal is ignored too, so
    // callers cannot count on it being gone.
    const auto identity = FileIdentity::of(leftover);
    if (!identity) return;
    (void)FileRemover().removePermanently({leftover, *identity});
}

SmartSortSessionJournal::SmartSortSessionJournal(QString path) : journal_(std::move(path)) {}

bool SmartSortSessionJournal::beginSession(const QUuid& sessionId, const QStringList& sourceFolders, int plannedCount) {
    JournalEntry entry;
    // The session's id is also the entry's id, which lets later phases update the entry directly
    // and recovery read the id back from it.
    entry.id = sessionId;
    entry.kind = sessionKind;
    entry.phase = u"running"_s;
    entry.payload = {{u"sourceFolders"_s, QJsonArray::fromStringList(sourceFolders)}};
    // A negative count means unknown and is not written; recovery then reads -1 back.
    if (plannedCount >= 0) entry.payload.insert(u"planned"_s, plannedCount);
    return journal_.append(entry).ok();
}

// The journal assigns the batch id, which updateIntent and recordOutcome need later. Without a
// result nothing can be recovered for these moves, so the caller should not start them.
std::optional<QUuid> SmartSortSessionJournal::recordIntent(const QUuid& sessionId, const QList<SmartSortJournalMove>& moves,
                                                            const QStringList& foldersToCreate) {
    JournalEntry entry;
    entry.kind = movesKind;
    entry.phase = u"intent"_s;
    const JournalResult result = journal_.append(entry, batchPayload(sessionId, moves, foldersToCreate));
    if (!result.ok()) return std::nullopt;
    // Remembers which run the batch belongs to, so closing the run need not read its large payload
    // back.
    runOf_.insert(result.id, sessionId);
    return result.id;
}

bool SmartSortSessionJournal::updateIntent(const QUuid& batchId, const QUuid& sessionId,
                                           const QList<SmartSortJournalMove>& moves, const QStringList& foldersToCreate) {
    // The payload is rebuilt from the arguments alone, so they must hold the whole batch and not
    // just the moves that changed.
    return journal_.update(batchId, u"intent"_s, batchPayload(sessionId, moves, foldersToCreate)).ok();
}

bool SmartSortSessionJournal::recordOutcome(const QUuid& batchId, const QUuid& sessionId,
                                            const QList<SmartSortJournalMove>& moved, const QStringList& createdFolders) {
    JournalEntry entry;
    entry.kind = doneKind;
    entry.phase = u"done"_s;
    // {"batch": id, "folders": [...], "moved": [target, ...], "session": id}
    QByteArray payload;
    payload.reserve(160 + moved.size() * 112);
    payload.append("{\"batch\":");
    json::appendString(payload, idText(batchId));
    payload.append(",\"folders\":");
    appendStrings(payload, createdFolders);
    payload.append(",\"moved\":[");
    for (qsizetype i = 0; i < moved.size(); ++i) {
        if (i) payload.append(',');
        // Recovery looks up the intent's destination among these texts. A file that ended up under
        // another name therefore needs its intent updated to that name, or the outcome does not
        // vouch for it.
        json::appendString(payload, moved[i].record.destinationPath);
    }
    payload.append("],\"session\":");
    json::appendString(payload, idText(sessionId));
    payload.append('}');
    const JournalResult result = journal_.append(entry, payload);
    if (result.ok()) runOf_.insert(result.id, sessionId);
    return result.ok();
}

// If the closing write fails nothing is cleaned up and the run stays recoverable. An entry already
// marked finished skips that write, so a second call takes up an interrupted clean-up.
void SmartSortSessionJournal::finishSession(const QUuid& sessionId) {
    // One write closes the run; the clean-up after it may stop anywhere.
    if (const auto entry = journal_.entry(sessionId); entry && !entry->completed && entry->phase != u"finished"_s)
        if (!journal_.update(sessionId, u"finished"_s).ok()) return;
    const QString session = idText(sessionId);
    finishEntries(
        [&](const JournalEntry& entry) {
            return entry.id == sessionId || entry.payload.value(u"session"_s).toString() == session;
        },
        sessionId);
}

// Settles which pending entries belong to the caller before completing any of them. An entry is
// picked by the batch map when a run is given, otherwise by the caller's test on its content; an
// id without an entry is not picked.
void SmartSortSessionJournal::finishEntries(const std::function<bool(const JournalEntry&)>& ours,
                                            const std::optional<QUuid>& run) {
    // The batches this object wrote for `run` are the run's: their payloads are not read again.
    const auto picked = [&](const QUuid& id) {
        if (const auto it = runOf_.constFind(id); run && it != runOf_.cend() && *it == *run) return true;
        const std::optional<JournalEntry> entry = journal_.entry(id);
        return entry && ours(*entry);
    };
    const std::vector<QUuid> pending = journal_.pendingIds();
    std::vector<QUuid> finished;
    for (const QUuid& id : pending)
        if (picked(id)) finished.push_back(id);
    // Nothing else pending: the closed run's journal simply goes (a crash before that leaves it
    // closed, and the next start cleans it up).
    if (finished.size() == pending.size()) {
        QFile::remove(journal_.path());
        // A new object on the same path drops the entries the old one still held in memory, which
        // would no longer match the removed file.
        journal_ = Journal(journal_.path());
        runOf_.clear();
        return;
    }
    // Entries of other work are still pending, so the file has to stay: only the picked ones are
    // completed before compacting.
    for (const QUuid& id : finished) journal_.complete(id);
    journal_.compact();
}

// The whole undo goes into one entry with all its moves and no outcome follows. How far it got is
// read from the disk on recovery.
bool SmartSortSessionJournal::beginUndo(const QUuid& undoId, const std::optional<QUuid>& sessionId,
                                        const QStringList& sourceFolders, const QList<SmartSortMoveRecord>& records,
                                        const QStringList& createdFolders) {
    // {"folders": [...], "moves": [[source, destination, [tags]], ...], "session": id or "",
    //  "sourceFolders": [...]}
    QByteArray payload;
    payload.reserve(128 + records.size() * 208);
    payload.append("{\"folders\":");
    appendStrings(payload, createdFolders);
    payload.append(",\"moves\":[");
    for (qsizetype i = 0; i < records.size(); ++i) {
        payload.append(i ? "," : "");
        appendMoveStart(payload, records[i]);
        payload.append(']');
    }
    payload.append("],\"session\":");
    // Without a run the text written is no valid id, which recovery reads back as no session.
    json::appendString(payload, sessionId ? idText(*sessionId) : QString());
    payload.append(",\"sourceFolders\":");
    appendStrings(payload, sourceFolders);
    payload.append('}');
    JournalEntry entry;
    entry.id = undoId;
    entry.kind = undoKind;
    entry.phase = u"running"_s;
    return journal_.append(entry, payload).ok();
}

bool SmartSortSessionJournal::recordUndoFolderStates(const QUuid& undoId,
                                                     const QHash<QString, SmartSortUndoFolderState>& states) {
    QJsonArray folders;
    for (auto it = states.cbegin(); it != states.cend(); ++it)
        folders.append(QJsonArray{it.key(), it->historyCount, it->totalFilesMoved});
    JournalEntry entry;
    entry.kind = undoFoldersKind;
    entry.phase = u"bookkeeping"_s;
    // Kept in an entry of its own and tied to the undo by id, so the undo's large payload is not
    // written again.
    entry.payload = {{u"undo"_s, idText(undoId)}, {u"folders"_s, folders}};
    return journal_.append(entry).ok();
}

// Closes the undone run together with its undo: the session entry and its batches go too, or the
// next start would offer a run that has been taken back. Without a session only the undo's own
// entries are closed.
void SmartSortSessionJournal::finishUndo(const QUuid& undoId, const std::optional<QUuid>& sessionId) {
    // One write closes the undo; the clean-up after it may stop anywhere.
    if (const auto entry = journal_.entry(undoId); entry && !entry->completed && entry->phase != u"finished"_s)
        if (!journal_.update(undoId, u"finished"_s).ok()) return;
    const QString undo = idText(undoId);
    const QString session = sessionId ? idText(*sessionId) : QString();
    finishEntries(
        [&](const JournalEntry& entry) {
            if (entry.id == undoId || entry.payload.value(u"undo"_s).toString() == undo) return true;
            return sessionId && (entry.id == *sessionId || entry.payload.value(u"session"_s).toString() == session);
        },
        sessionId);
}

std::optional<SmartSortRecoveredUndo> SmartSortSessionJournal::recoverUnfinishedUndo() {
    // Loads what an earlier process left in the file; pending() is read only after that.
    journal_.replay();
    const auto sessionOf = [](const JournalEntry& entry) -> std::optional<QUuid> {
        const QUuid session = QUuid::fromString(entry.payload.value(u"session"_s).toString());
        return session.isNull() ? std::nullopt : std::optional<QUuid>(session);
    };
    std::optional<JournalEntry> latest;
    for (const auto& entry : journal_.pending()) {
        if (entry.kind != undoKind) continue;
        // Closed but not yet cleaned up, or superseded by a later undo.
        if (entry.phase == u"finished"_s) {
            finishUndo(entry.id, sessionOf(entry));
            continue;
        }
        // Only one undo is recovered. When another open one follows, the one held so far is closed
        // along with its run.
        if (latest) finishUndo(latest->id, sessionOf(*latest));
        latest = entry;
    }
    if (!latest) return std::nullopt;
    SmartSortRecoveredUndo undo;
    undo.undoId = latest->id;
    undo.sessionId = sessionOf(*latest);
    undo.sourceFolders = stringsFrom(latest->payload.value(u"sourceFolders"_s));
    QSet<QString> seen;
    for (const QJsonValue& v : latest->payload.value(u"moves"_s).toArray()) {
        const QJsonArray a = v.toArray();
        // An undo's move has exactly three elements, unlike the four or five of a batch.
        if (a.size() != 3 || !a[0].isString() || !a[1].isString()) continue;
        const QString from = a[0].toString();
        const QString to = a[1].toString();
        // The same checks as a run read back: a source under the run's folders, a destination
        // folder smart sort may use, each destination once.
        if (seen.contains(to) || !to.startsWith(u'/') || !isUnder(from, undo.sourceFolders) ||
            !smartSortIsAcceptableStoredFolder(smartSortParentFolder(to)))
            continue;
        // Marked only after the checks, so a refused record does not block a later valid one with
        // the same destination.
        seen.insert(to);
        // An undo copies towards the original place, so its leftover is named from the undo's id
        // and the source path, not the destination.
        smartSortRemoveMoveLeftover(undo.undoId, from);  // a copy back cut short
        undo.records.append({smartSortNewId(), from, to, stringsFrom(a[2]), latest->timestamp});
        // The disk tells how far the undo got. With one file at its destination, one back at its
        // source and one in neither place, stillAway and back are both 1 and the third is counted
        // in neither.
        const bool atDestination = smartSortPathExists(to);
        const bool atSource = smartSortPathExists(from);
        // A file at its destination is still away, also when another file took its old place.
        if (atDestination) ++undo.stillAway;
        if (atSource && !atDestination) ++undo.back;
    }
    QStringList destinations;
    for (const auto& r : undo.records) destinations.append(smartSortParentFolder(r.destinationPath));
    for (const QString& f : stringsFrom(latest->payload.value(u"folders"_s))) {
        if (!f.startsWith(u'/') || undo.createdFolders.contains(f)) continue;
        // A recorded folder is kept only if a remaining move went into it or below it: "/d/Docs"
        // is kept for "/d/Docs/2024", but "/d/Doc" is not.
        for (const QString& d : destinations)
            if (d == f || d.startsWith(f + u'/')) {
                undo.createdFolders.append(f);
                break;
            }
    }
    const QString id = idText(latest->id);
    for (const auto& entry : journal_.pending()) {
        if (entry.kind != undoFoldersKind || entry.payload.value(u"undo"_s).toString() != id) continue;
        QHash<QString, SmartSortUndoFolderState> states;
        for (const QJsonValue& v : entry.payload.value(u"folders"_s).toArray()) {
            const QJsonArray a = v.toArray();
            // States are taken only for folders the accepted moves went to. A number that cannot
            // be read becomes -1.
            if (a.size() != 3 || !a[0].isString() || !destinations.contains(a[0].toString())) continue;
            states.insert(a[0].toString(), {a[1].toInteger(-1), a[2].toInteger(-1)});
        }
        // Set only when a matching entry exists, so absent states differ from empty ones; with
        // several entries the last one read wins.
        undo.folderStates = states;
    }
    return undo;
}

// The entry stays pending after this. Recovery still returns the run, with settled set, until
// finishSession closes it.
bool SmartSortSessionJournal::markSettled(const QUuid& sessionId) {
    return journal_.update(sessionId, u"settled"_s).ok();
}

std::optional<SmartSortRecoveredSession> SmartSortSessionJournal::recoverUnfinishedSession() {
    journal_.replay();
    // A copy, so closing runs in the loop below does not disturb the iteration. The journal is
    // asked again afterwards for what is still pending.
    std::vector<JournalEntry> pending = journal_.pending();
    // A run whose undo is pending belongs to that undo.
    QSet<QString> undone;
    for (const auto& entry : pending)
        if (entry.kind == undoKind) undone.insert(entry.payload.value(u"session"_s).toString());
    // Takes these entries out of the copy only; in the journal they stay pending for
    // recoverUnfinishedUndo.
    std::erase_if(pending, [&undone](const JournalEntry& entry) {
        return isUndoKind(entry.kind) || undone.contains(idText(entry.id)) ||
               undone.contains(entry.payload.value(u"session"_s).toString());
    });
    std::optional<JournalEntry> latest;
    for (const auto& entry : pending) {
        if (entry.kind != sessionKind) continue;
        if (entry.phase == u"finished"_s) {
            finishSession(entry.id);
            continue;
        }
        // As with undos, only the last open run is recovered and an earlier one is closed.
        if (latest) finishSession(latest->id);
        latest = entry;
    }
    if (!latest) {
        // What is left here, such as batches without an open run, cannot be recovered and would
        // stay pending for good. Undo entries are no longer in this copy and so are not completed.
        if (!pending.empty()) {
            for (const auto& entry : pending) journal_.complete(entry.id);
            journal_.compact();
        }
        return std::nullopt;
    }
    SmartSortRecoveredSession session;
    session.sessionId = latest->id;
    session.settled = latest->phase == u"settled"_s;
    session.sourceFolders = stringsFrom(latest->payload.value(u"sourceFolders"_s));
    session.plannedCount = int(latest->payload.value(u"planned"_s).toInteger(-1));
    const QString id = latest->id.toString(QUuid::WithoutBraces).toUpper();
    // What each batch's outcome says was moved (final names).
    QHash<QString, QSet<QString>> movedByBatch;
    // A pass of its own, so that the outcomes are all known before the first intent is judged.
    for (const auto& entry : journal_.pending()) {
        if (entry.kind != doneKind || entry.payload.value(u"session"_s).toString() != id) continue;
        QSet<QString>& moved = movedByBatch[entry.payload.value(u"batch"_s).toString()];
        for (const QString& t : stringsFrom(entry.payload.value(u"moved"_s))) moved.insert(t);
        for (const QString& f : stringsFrom(entry.payload.value(u"folders"_s)))
            if (!session.createdFolders.contains(f) && f.startsWith(u'/')) session.createdFolders.append(f);
    }
    QSet<QString> seen;
    for (const auto& entry : journal_.pending()) {
        if (entry.kind != movesKind || entry.payload.value(u"session"_s).toString() != id) continue;
        // Folders of the intent count too, since a run may stop after creating one and before
        // writing its outcome. The last step drops those without a move.
        for (const QString& f : stringsFrom(entry.payload.value(u"folders"_s)))
            if (!session.createdFolders.contains(f) && f.startsWith(u'/')) session.createdFolders.append(f);
        const auto done = movedByBatch.constFind(entry.id.toString(QUuid::WithoutBraces).toUpper());
        // Taken by value, as from and to refer into this copy until it is appended.
        for (SmartSortJournalMove move : movesFrom(entry.payload.value(u"moves"_s), entry.timestamp)) {
            const QString& from = move.record.originalPath;
            const QString& to = move.record.destinationPath;
            if (seen.contains(to) || !isUnder(from, session.sourceFolders) ||
                !smartSortIsAcceptableStoredFolder(smartSortParentFolder(to)))
                continue;
            // Done before asking whether the move happened, so a half-made copy is also cleared
            // for a file that never reached its target.
            smartSortRemoveMoveLeftover(session.sessionId, to);  // a copy across devices cut short
            // Settled from the disk: the file is at its target and no longer at its source (or
            // the outcome says it moved there and it is there, or the file at its target is the
            // one that was at its source: a new file took its old place since).
            const bool recorded = done != movedByBatch.cend() && done->contains(to);
            // A missing target rules the move out even when the outcome lists it, as there is
            // nothing left to take back.
            if (!smartSortPathExists(to)) continue;
            // With files at both places and no outcome, the identity decides. If the source was
            // "66:1234" and the target has that identity, the move happened and the source is a
            // newer file. Another identity, or none recorded, skips the move, because the target
            // may be an unrelated file.
            if (!recorded && smartSortPathExists(from) &&
                (move.sourceIdentity.isEmpty() || smartSortFileIdentityText(to) != move.sourceIdentity))
                continue;
            seen.insert(to);
            session.moves.append(move);
        }
    }
    // Only the recorded destination folders (those of the moves themselves) are trusted.
    QStringList destinations;
    for (const auto& m : session.moves) destinations.append(smartSortParentFolder(m.record.destinationPath));
    // Drops folders that no accepted move went into or below, by the same slash-bounded comparison
    // as for an undo.
    session.createdFolders.removeIf([&destinations](const QString& f) {
        for (const QString& d : destinations)
            if (d == f || d.startsWith(f + u'/')) return false;
        return true;
    });
    // The run is still pending in the journal, so it is recovered again at each start until
    // finishSession or finishUndo closes it.
    return session;
}

}  // namespace velmoras
