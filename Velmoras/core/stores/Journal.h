#pragma once

// Journal: the write-ahead record of destructive work. A feature appends an entry describing
// what it is about to do and acts only after `append` has returned without an error; when the
// work is done it completes (or removes) the entry. After a crash, `replay` tells which
// operations were begun and never finished.
//
// A journal is one file in a folder its feature owns:
//
//     VELMORAS-JOURNAL 1 <id of this file, upper-case UUID>\n
//     <sha-256 of the JSON, 64 lower-case hex> <compact JSON record>\n
//     ...
//
// Each record is the whole current state of one entry ({"id", "kind", "phase", "timestamp",
// "payload", "state"}); for a given id the latest record wins. Records are only ever appended:
// every write goes out in one piece at the end of the file and is flushed (fsync) before the call
// returns (a completion may leave that to the system), and the folder is flushed when the file is
// created. A crash at any byte leaves either
// the whole record or an unfinished last line without its newline (a torn tail): replay ignores
// the torn tail and the next write cuts it off. A complete line whose checksum or content is
// wrong (damage in the middle) is reported and skipped; the records around it still count.
// A file that is no journal at all (or cannot be read) is kept aside as name.corrupt (then
// name.corrupt-2, ...) before a new journal is started; it is never overwritten.
//
// `compact` rewrites the file with only the pending entries through a copy (name.compacting),
// flushed and renamed over the journal, then the folder is flushed: a crash at any step leaves
// either the old or the new journal. When the journal holds damaged records, the old file stays
// as name.corrupt... (a second name of the same file) so the damaged bytes are not lost.
//
// Writes take an exclusive advisory lock (flock) on the journal file and check that the lock is on
// the file the path names now, so processes sharing a journal never interleave their writes and
// each write first catches up with what the others appended. One Journal object may be used from
// one thread at a time. Errors are values: nothing here throws.

#include "Velmoras/model/RecordListStore.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>
#include <vector>

namespace velmoras {

// The current state of one journalled operation.
struct JournalEntry {
    QUuid id;             // written upper-case; a null id on append asks for a new one
    QString kind;         // which operation ("uninstall.remove", "vault.move", ...); never empty
    QString phase;        // how far it got, in the feature's own words
    QDateTime timestamp;  // UTC, whole seconds: when its latest record was written (set by the journal)
    QJsonObject payload;  // what the feature needs to finish or undo the operation
    bool completed = false;

    bool operator==(const JournalEntry&) const = default;
};

// When a write reaches the disk: flushed (fsync) before the call returns, or left to the
// system's writeback.
enum class JournalFlush { beforeReturn, byTheSystem };

// The outcome of one write. When `error` holds a reason, the caller must not act: the record may
// not be on the disk.
struct JournalResult {
    QUuid id;                      // the entry written (append: its new id when none was given)
    std::optional<QString> error;  // why the write failed

    bool ok() const { return !error.has_value(); }
};

// A complete line that could not be used.
struct JournalCorruptRecord {
    qint64 offset = 0;  // where the line begins in the file
    qint64 length = 0;  // its length, newline included
    QString reason;
};

// What reading the journal found.
struct JournalReplay {
    // missing: no journal yet; loaded: read (damaged records below, if any); keptAside: the file
    // could not be used and now lies at keptAsidePath, the journal starts empty; blocked: the file
    // could not be used nor moved aside, nothing will be written over it.
    StoreLoadStatus status = StoreLoadStatus::missing;
    int records = 0;                               // valid records read
    std::vector<JournalCorruptRecord> corrupt;     // damaged complete lines, skipped
    qint64 tornTailBytes = 0;                      // an unfinished last record, ignored
    QString keptAsidePath;
    std::optional<QString> error;                  // why the file could not be used (keptAside, blocked)
};

struct JournalCompaction {
    std::optional<QString> error;  // the old journal stays when the copy could not replace it
    int entries = 0;               // pending entries kept
    QString keptAsidePath;         // where the old file (with its damaged records) now also lies

    bool ok() const { return !error.has_value(); }
};

// The points of a write a test can stop at (see Journal::setWriteStepHook).
enum class JournalWriteStep {
    beforeWrite,          // bytes to the journal (the header of a new one, a record) or the compacted copy
    afterWrite,
    beforeSync,           // fsync of that file
    afterSync,
    beforeTruncate,       // cutting off a torn tail before a write
    afterTruncate,
    beforeRename,         // the compacted copy replaces the journal
    afterRename,
    beforeDirectorySync,  // fsync of the folder (new journal, damaged file kept aside, compaction)
    afterDirectorySync,
};

class Journal final {
public:
    // Touches nothing until the first replay or write. A write before any replay replays first.
    explicit Journal(QString path);

    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;
    Journal(Journal&&) = default;
    Journal& operator=(Journal&&) = default;

    const QString& path() const { return m_path; }

    // Reads the whole file again (under the lock) and returns what it found; keeps an unusable
    // file aside. Also removes a copy left by a compaction that did not finish.
    JournalReplay replay();
    // The report of the latest reading (replay or the catch-up of a write that had to reload).
    const JournalReplay& lastReplay() const { return m_lastReplay; }

    // Records a new operation; the id must not be in the journal already. Kind must not be empty;
    // the payload must be representable in JSON (finite numbers). The timestamp and `completed`
    // of `entry` are ignored. `byTheSystem` leaves the record to the system's writeback, for a
    // record of work already done that only a power loss could cost (a killed process loses
    // nothing that was written).
    JournalResult append(const JournalEntry& entry, JournalFlush flush = JournalFlush::beforeReturn);
    // The same with the payload given as the compact JSON text of an object, exactly as
    // json::encodeCompact writes it (`entry.payload` is not looked at), for payloads too large to
    // build as objects first: the file holds the same bytes either way, and the object is read
    // from the text only when the entry is asked for.
    JournalResult append(const JournalEntry& entry, const QByteArray& payloadJson);
    // A new phase (and payload) for a pending entry.
    JournalResult update(const QUuid& id, const QString& phase);
    JournalResult update(const QUuid& id, const QString& phase, const QJsonObject& payload,
                         JournalFlush flush = JournalFlush::beforeReturn);
    JournalResult update(const QUuid& id, const QString& phase, const QByteArray& payloadJson);
    // Marks the operation finished: it leaves pending() and stays in entries() until compaction.
    // Completing a completed entry writes nothing and succeeds. `byTheSystem` leaves the record to
    // the system's writeback (the next flushed write flushes it too), for a feature whose next
    // start settles a pending entry of finished work the same way: losing it in a crash costs
    // nothing but that settling.
    JournalResult complete(const QUuid& id, JournalFlush flush = JournalFlush::beforeReturn);
    // Forgets the entry (pending or completed).
    JournalResult remove(const QUuid& id);
    // Rewrites the file with the pending entries only, in their order.
    JournalCompaction compact();

    // The state as of the latest replay or write of this object.
    std::optional<JournalEntry> entry(const QUuid& id) const;
    std::vector<JournalEntry> entries() const;  // in first append order
    std::vector<JournalEntry> pending() const;  // not completed, in first append order
    // The ids of pending() alone, without reading any payload.
    std::vector<QUuid> pendingIds() const;

    // Where timestamps come from (default: the current UTC time).
    void setClock(std::function<QDateTime()> clock);
    // Tests: called at each step of every write, so a test can stop the process there.
    void setWriteStepHook(std::function<void(JournalWriteStep)> hook);

private:
    struct Slot {
        quint64 order = 0;
        // Its payload is read from `payloadJson` at the first look when it came as text.
        mutable JournalEntry entry;
        QByteArray payloadJson;  // the payload's compact text as written, or empty (then from entry)
        mutable bool payloadPending = false;
    };
    enum class Sync { ok, unusable, failed };
    class Descriptor;

    std::optional<QString> openLocked(Descriptor& fd, bool forWriting, bool* missing, int* code);
    std::optional<QString> prepareWrite(Descriptor& fd);
    Sync catchUp(int fd, QString* reason, bool* reloaded);
    std::optional<QString> appendLine(int fd, const QByteArray& line, bool flush);
    // Writes a new entry whose kind and payload were checked: refused when its id is taken.
    // `payloadJson`: the payload's text (null: written from e.payload).
    JournalResult appendChecked(JournalEntry& e, const QByteArray* payloadJson, bool flush = true);
    // `payloadJson`: the payload's text when it is known (null: written from entry.payload);
    // `payloadKnown`: entry.payload holds it as well; `flush`: fsync before returning.
    std::optional<QString> writeRecord(int fd, const JournalEntry& entry, bool removed,
                                       const QByteArray* payloadJson = nullptr, bool payloadKnown = true,
                                       bool flush = true);
    JournalResult change(const QUuid& id, const QString& phase, const QJsonObject* payload,
                         const QByteArray* payloadJson = nullptr, bool flush = true);
    const JournalEntry& read(const Slot& slot) const;
    std::vector<const Slot*> slotsInOrder() const;
    JournalReplay keepAsideLocked(const QString& reason);
    JournalReplay report() const;
    void apply(const JournalEntry& entry, bool removed, QByteArray payloadJson = {}, bool payloadKnown = true);
    void reset();
    void step(JournalWriteStep s) const;
    QDateTime now() const;

    QString m_path;
    std::function<QDateTime()> m_clock;
    std::function<void(JournalWriteStep)> m_hook;
    JournalReplay m_lastReplay;

    // What has been read of the file the path named at the latest reading.
    bool m_loaded = false;
    bool m_headerPresent = false;
    QByteArray m_header;
    quint64 m_device = 0;
    quint64 m_inode = 0;
    qint64 m_end = 0;  // end of the header or of the last complete line
    qint64 m_tornTail = 0;
    int m_records = 0;
    std::vector<JournalCorruptRecord> m_corrupt;
    QHash<QUuid, Slot> m_entries;
    quint64 m_nextOrder = 0;
};

}  // namespace velmoras
