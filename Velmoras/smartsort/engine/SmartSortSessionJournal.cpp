#include "Velmoras/smartsort/engine/SmartSortSessionJournal.h"

#include "Velmoras/core/files/ProtectedPaths.h"
#include "Velmoras/smartsort/engine/SmartSortSafePaths.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QSet>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

const QString sessionKind = u"smartsort.session"_s;
const QString movesKind = u"smartsort.moves"_s;

QJsonArray movesJson(const QList<SmartSortJournalMove>& moves) {
    QJsonArray array;
    for (const auto& m : moves) {
        QJsonObject o = m.record.toJson();
        o.insert(u"category"_s, rawValue(m.category));
        array.append(o);
    }
    return array;
}

QList<SmartSortJournalMove> movesFrom(const QJsonValue& value) {
    QList<SmartSortJournalMove> moves;
    for (const QJsonValue& v : value.toArray()) {
        const auto record = SmartSortMoveRecord::fromJson(v);
        if (!record) continue;
        const auto category = fromRaw<SmartSortFileCategory>(v.toObject().value(u"category"_s).toString());
        moves.append({*record, category.value_or(SmartSortFileCategory::other)});
    }
    return moves;
}

QStringList stringsFrom(const QJsonValue& value) {
    QStringList list;
    for (const QJsonValue& v : value.toArray())
        if (v.isString()) list.append(v.toString());
    return list;
}

QJsonObject batchPayload(const QUuid& sessionId, const QList<SmartSortJournalMove>& moves, const QStringList& folders) {
    return {{u"session"_s, sessionId.toString(QUuid::WithoutBraces).toUpper()},
            {u"moves"_s, movesJson(moves)},
            {u"folders"_s, QJsonArray::fromStringList(folders)}};
}

QString parentOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash <= 0 ? u"/"_s : path.left(slash);
}

bool isUnder(const QString& path, const QStringList& roots) {
    const QString canonical = ProtectedPaths::canonicalItemPath(path);
    if (canonical.isEmpty() || !path.startsWith(u'/')) return false;
    for (const QString& root : roots) {
        const QString r = ProtectedPaths::canonicalItemPath(root);
        if (!r.isEmpty() && canonical.startsWith(r == u"/"_s ? r : r + u'/')) return true;
    }
    return false;
}

bool exists(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

}  // namespace

SmartSortSessionJournal::SmartSortSessionJournal(QString path) : journal_(std::move(path)) {}

bool SmartSortSessionJournal::beginSession(const QUuid& sessionId, const QStringList& sourceFolders) {
    JournalEntry entry;
    entry.id = sessionId;
    entry.kind = sessionKind;
    entry.phase = u"running"_s;
    entry.payload = {{u"sourceFolders"_s, QJsonArray::fromStringList(sourceFolders)}};
    return journal_.append(entry).ok();
}

std::optional<QUuid> SmartSortSessionJournal::recordIntent(const QUuid& sessionId, const QList<SmartSortJournalMove>& moves,
                                                            const QStringList& foldersToCreate) {
    JournalEntry entry;
    entry.kind = movesKind;
    entry.phase = u"intent"_s;
    entry.payload = batchPayload(sessionId, moves, foldersToCreate);
    const JournalResult result = journal_.append(entry);
    if (!result.ok()) return std::nullopt;
    return result.id;
}

bool SmartSortSessionJournal::updateIntent(const QUuid& batchId, const QUuid& sessionId,
                                           const QList<SmartSortJournalMove>& moves, const QStringList& foldersToCreate) {
    return journal_.update(batchId, u"intent"_s, batchPayload(sessionId, moves, foldersToCreate)).ok();
}

bool SmartSortSessionJournal::recordOutcome(const QUuid& batchId, const QUuid& sessionId,
                                            const QList<SmartSortJournalMove>& moved, const QStringList& createdFolders) {
    return journal_.update(batchId, u"done"_s, batchPayload(sessionId, moved, createdFolders)).ok();
}

void SmartSortSessionJournal::finishSession(const QUuid& sessionId) {
    // One write closes the run; the clean-up after it may stop anywhere.
    if (const auto entry = journal_.entry(sessionId); entry && !entry->completed && entry->phase != u"finished"_s)
        if (!journal_.update(sessionId, u"finished"_s).ok()) return;
    const QString session = sessionId.toString(QUuid::WithoutBraces).toUpper();
    for (const JournalEntry& entry : journal_.pending())
        if (entry.id == sessionId || entry.payload.value(u"session"_s).toString() == session) journal_.complete(entry.id);
    journal_.compact();
}

bool SmartSortSessionJournal::markSettled(const QUuid& sessionId) {
    return journal_.update(sessionId, u"settled"_s).ok();
}

std::optional<SmartSortRecoveredSession> SmartSortSessionJournal::recoverUnfinishedSession() {
    journal_.replay();
    std::vector<JournalEntry> pending = journal_.pending();
    std::optional<JournalEntry> latest;
    for (const auto& entry : pending) {
        if (entry.kind != sessionKind) continue;
        if (entry.phase == u"finished"_s) {
            finishSession(entry.id);
            continue;
        }
        if (latest) finishSession(latest->id);
        latest = entry;
    }
    if (!latest) {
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
    const QString id = latest->id.toString(QUuid::WithoutBraces).toUpper();
    QSet<QString> seen;
    for (const auto& entry : journal_.pending()) {
        if (entry.kind != movesKind || entry.payload.value(u"session"_s).toString() != id) continue;
        const QStringList folders = stringsFrom(entry.payload.value(u"folders"_s));
        for (const QString& f : folders)
            if (!session.createdFolders.contains(f) && f.startsWith(u'/')) session.createdFolders.append(f);
        const bool done = entry.phase == u"done"_s;
        for (SmartSortJournalMove move : movesFrom(entry.payload.value(u"moves"_s))) {
            const QString& from = move.record.originalPath;
            const QString& to = move.record.destinationPath;
            if (seen.contains(to) || !isUnder(from, session.sourceFolders) || !smartSortIsAcceptableStoredFolder(parentOf(to)))
                continue;
            // Settled from the disk: the file is at its target and no longer at its source.
            const bool atTarget = exists(to) && !exists(from);
            if (!atTarget && !(done && exists(to))) continue;
            seen.insert(to);
            session.moves.append(move);
        }
    }
    // Only the recorded destination folders (those of the moves themselves) are trusted.
    QStringList destinations;
    for (const auto& m : session.moves) destinations.append(parentOf(m.record.destinationPath));
    session.createdFolders.removeIf([&destinations](const QString& f) {
        for (const QString& d : destinations)
            if (d == f || d.startsWith(f + u'/')) return false;
        return true;
    });
    return session;
}

}  // namespace velmoras
