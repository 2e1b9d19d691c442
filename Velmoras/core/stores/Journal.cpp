/*
 * Keeps operations in an append-only file: a header line, then one line per record, where a later
 * record for an id replaces the earlier one in memory. Each write opens and locks the file, reads
 * what was added since the last look, cuts off an unfinished last line, appends its record and
 * only then changes the map. A replay reads everything again, and a compaction writes the pending
 * entries to a copy that is renamed over the journal. The reading methods serve the map alone, so
 * they show the state as of the last replay or write.
 */
#include "Velmoras/core/stores/Journal.h"

#include "Velmoras/core/stores/DurableIo.h"
#include "Velmoras/core/stores/JournalFormat.h"
#include "Velmoras/model/JsonCoding.h"
#include "Velmoras/model/Localized.h"
#include "Velmoras/platform/AtomicFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

using namespace journalformat;
using namespace durableio;

QString systemError(int code) { return qt_error_string(code); }

QString folderOf(const QString& path) { return QFileInfo(path).absolutePath(); }

// In the same folder as the journal, because rename works only within one file system.
QString compactingPath(const QString& path) { return path + u".compacting"_s; }

RecordState stateOf(const JournalEntry& entry, bool removed) {
    // Removal wins over completion: a completed entry that is removed is written as removed.
    if (removed) return RecordState::removed;
    return entry.completed ? RecordState::completed : RecordState::pending;
}

QString cannotWrite(const QString& path, const QString& why) {
    return pickLocalized(u"Le journal %1 ne peut pas être écrit : %2"_s, u"The journal %1 cannot be written: %2"_s)
        .arg(path, why);
}

QString unknownEntry(const QUuid& id) {
    return pickLocalized(u"Le journal ne contient pas l’opération %1."_s, u"The journal holds no operation %1."_s)
        .arg(json::uuidText(id));
}

}  // namespace

// An open file descriptor, closed (and its lock released) with the object.
class Journal::Descriptor {
public:
    Descriptor() = default;
    // A copy would close the same descriptor number twice.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { reset(); }

    int get() const { return m_fd; }
    // Takes ownership of the new descriptor and closes the one held before. The flock lock belongs
    // to the open file, so closing its only descriptor also gives up the lock.
    void reset(int fd = -1) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd = -1;
};

Journal::Journal(QString path) : m_path(std::move(path)) {}

void Journal::setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

void Journal::setWriteStepHook(std::function<void(JournalWriteStep)> hook) { m_hook = std::move(hook); }

// Runs the hook, if set, around the steps that touch the disk. The hook may change errno, so
// callers copy errno after a system call before they announce the next step.
void Journal::step(JournalWriteStep s) const {
    if (m_hook) m_hook(s);
}

QDateTime Journal::now() const {
    QDateTime t = m_clock ? m_clock() : QDateTime::currentDateTimeUtc();
    // An invalid time from the replaced clock gives way to the system clock. A time of
    // 12:00:00.750 is then held as 12:00:00.
    if (!t.isValid()) t = QDateTime::currentDateTimeUtc();
    // Whole seconds, as the file keeps them, so that what this object holds equals what a replay reads.
    return QDateTime::fromSecsSinceEpoch(t.toSecsSinceEpoch(), Qt::UTC);
}

// Forgets all that was learned from the file, so the next catchUp starts at byte 0. The last
// replay report is left as it is.
void Journal::reset() {
    m_loaded = false;
    m_headerPresent = false;
    m_header.clear();
    m_device = 0;
    m_inode = 0;
    m_end = 0;
    m_tornTail = 0;
    m_records = 0;
    m_corrupt.clear();
    m_entries.clear();
    m_nextOrder = 0;
}

// Brings one record into the map. With payloadKnown the entry's parsed payload already matches the
// text. With text that is not known, parsing is put off until read() needs it. With no text, the
// parsed payload in the entry is all there is.
void Journal::apply(const JournalEntry& entry, bool removed, QByteArray payloadJson, bool payloadKnown) {
    if (removed) {
        m_entries.remove(entry.id);
        return;
    }
    const bool pendingText = !payloadKnown && !payloadJson.isEmpty();
    auto it = m_entries.find(entry.id);
    // A known id keeps its order number, so an update does not move the operation; one that was
    // removed and appended again goes to the end.
    if (it == m_entries.end()) it = m_entries.insert(entry.id, Slot{m_nextOrder++, entry, {}, false});
    else it->entry = entry;
    if (pendingText) it->entry.payload = QJsonObject();
    it->payloadJson = std::move(payloadJson);
    it->payloadPending = pendingText;
}

// Parses a postponed payload at its first use and remembers the result. The slot changes although
// the method is const, so calls that only look at the journal can still write to memory. Text that
// does not parse as an object gives an empty payload.
const JournalEntry& Journal::read(const Slot& slot) const {
    if (slot.payloadPending) {
        slot.entry.payload = json::parseObject(slot.payloadJson).value_or(QJsonObject());
        slot.payloadPending = false;
    }
    return slot.entry;
}

// Sorts by first appearance in the journal. The pointers lead into m_entries and must not be kept
// across a change to it.
std::vector<const Journal::Slot*> Journal::slotsInOrder() const {
    std::vector<const Slot*> slots;
    slots.reserve(static_cast<std::size_t>(m_entries.size()));
    for (const Slot& s : m_entries) slots.push_back(&s);
    std::sort(slots.begin(), slots.end(), [](const Slot* a, const Slot* b) { return a->order < b->order; });
    return slots;
}

JournalReplay Journal::report() const {
    JournalReplay r;
    // Damaged records and a torn tail do not change the status; they are listed beside it.
    r.status = StoreLoadStatus::loaded;
    r.records = m_records;
    r.corrupt = m_corrupt;
    r.tornTailBytes = m_tornTail;
    return r;
}

// Opens the journal and waits for its exclusive lock. Without an error, fd holds the locked file,
// unless *missing is set, which happens only when reading. With an error, *code holds the errno
// value so that the caller can tell the cases apart.
std::optional<QString> Journal::openLocked(Descriptor& fd, bool forWriting, bool* missing, int* code) {
    *missing = false;
    *code = 0;
    if (forWriting && !ensureFolder(folderOf(m_path))) {
        *code = errno;
        return cannotWrite(m_path, pickLocalized(u"dossier impossible à créer"_s, u"cannot create the folder"_s));
    }
    const QByteArray native = QFile::encodeName(m_path);
    // Only a writer creates the file, so a replay leaves no empty journal behind. O_NOFOLLOW makes
    // the open fail when the path itself is a symbolic link.
    const int flags = (forWriting ? O_RDWR | O_CREAT : O_RDONLY) | O_CLOEXEC | O_NOFOLLOW;
    // The lock must be on the file the path names once we hold it: a compaction or a keep-aside
    // by another process may have replaced the file while we waited.
    for (int attempt = 0; attempt < 64; ++attempt) {
        const int raw = ::open(native.constData(), flags, 0600);
        if (raw < 0) {
            if (errno == EINTR) continue;
            if (errno == ENOENT && !forWriting) {
                *missing = true;
                return std::nullopt;
            }
            *code = errno;
            return cannotWrite(m_path, systemError(*code));
        }
        // Ownership passes to fd at once, so the error returns below leave a descriptor that its
        // owner closes.
        fd.reset(raw);
        if (!lockFile(raw)) {
            *code = errno;
            return cannotWrite(m_path, systemError(*code));
        }
        struct stat held {};
        struct stat named {};
        if (::fstat(raw, &held) != 0) {
            *code = errno;
            return cannotWrite(m_path, systemError(*code));
        }
        // lstat looks at the name itself, so a link put there meanwhile is not mistaken for the
        // locked file.
        if (::lstat(native.constData(), &named) != 0) {
            // The file was moved away during the wait. A reader reports it as missing; a writer
            // goes round again, and its open creates a new one.
            if (errno == ENOENT) {
                fd.reset();
                if (!forWriting) {
                    *missing = true;
                    return std::nullopt;
                }
                continue;
            }
            *code = errno;
            return cannotWrite(m_path, systemError(*code));
        }
        // Same device and inode: the locked file is still the one the path names. Otherwise
        // records would go into a file that no later open finds.
        if (held.st_dev == named.st_dev && held.st_ino == named.st_ino) return std::nullopt;
        fd.reset();
    }
    *code = EAGAIN;
    return cannotWrite(m_path, pickLocalized(u"le fichier est sans cesse remplacé"_s, u"the file keeps being replaced"_s));
}

// Brings memory up to date with the locked file, reading only the part after m_end when it is
// still the same file. The result tells the caller what to do with the file: unusable means move
// it aside, failed means leave it where it is and give up.
Journal::Sync Journal::catchUp(int fd, QString* reason, bool* reloaded) {
    *reloaded = false;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        *reason = systemError(errno);
        return Sync::failed;
    }
    if (!S_ISREG(st.st_mode)) {
        *reason = u"not a regular file"_s;
        return Sync::unusable;
    }
    const qint64 size = st.st_size;
    if (size > maxFileBytes) {
        *reason = u"file too large ("_s + QString::number(size) + u" bytes)"_s;
        return Sync::failed;
    }
    // Everything is read again when nothing was loaded, when the path names another file than
    // before, or when the file is shorter than the part already read.
    bool full = !m_loaded || !m_headerPresent || m_device != quint64(st.st_dev) || m_inode != quint64(st.st_ino) ||
                size < m_end;
    if (!full) {
        QByteArray head;
        // An inode number can be given to a new file after the old one is deleted, so the stored
        // header bytes have to match as well.
        full = !readAll(fd, 0, m_header.size(), head) || head != m_header;
    }
    if (full) {
        reset();
        *reloaded = true;
    }
    // Zero after a reset. With m_end at 500 and a size of 620, only the last 120 bytes are read.
    const qint64 start = m_end;
    QByteArray bytes;
    if (size > start && !readAll(fd, start, size - start, bytes)) {
        *reason = systemError(errno);
        reset();
        return Sync::unusable;
    }
    m_device = quint64(st.st_dev);
    m_inode = quint64(st.st_ino);
    m_loaded = true;

    qsizetype pos = 0;
    if (full) {
        const qsizetype newline = bytes.indexOf('\n');
        // The first write ended before its header was complete. m_headerPresent stays false, so
        // prepareWrite writes a header from byte 0.
        if (newline < 0 && isUnfinishedHeader(bytes)) return Sync::ok;  // a journal never started: empty
        if (newline < 0 || !isHeader(QByteArrayView(bytes).first(newline + 1))) {
            *reason = u"not a journal"_s;
            reset();
            return Sync::unusable;
        }
        m_header = bytes.first(newline + 1);
        m_headerPresent = true;
        pos = newline + 1;
        m_end = pos;
    }
    m_tornTail = 0;
    // After each pass m_end stands just behind the last complete line. If 120 bytes were read from
    // offset 500 and their only newline is at index 79, m_end becomes 580 and the torn tail is 40
    // bytes.
    while (pos < bytes.size()) {
        const qsizetype newline = bytes.indexOf('\n', pos);
        if (newline < 0) {
            m_tornTail = bytes.size() - pos;
            break;
        }
        QString why;
        const std::optional<DecodedRecord> record = decodeLine(QByteArrayView(bytes).sliced(pos, newline - pos), &why);
        if (record) {
            apply(record->entry, record->state == RecordState::removed);
            ++m_records;
        } else {
            // A complete line that does not decode is noted with its place in the file and its
            // length including the newline. Reading goes on, so one damaged record does not hide
            // those after it.
            m_corrupt.push_back(JournalCorruptRecord{start + pos, newline - pos + 1, why});
        }
        pos = newline + 1;
        m_end = start + pos;
    }
    return Sync::ok;
}

// Moves the unreadable journal to another name and records the outcome as the last replay. The
// caller holds the lock, but its descriptor still refers to the moved file, so it has to open the
// path again before writing. If the move fails, the status is blocked and the file stays in place.
JournalReplay Journal::keepAsideLocked(const QString& reason) {
    const QString aside = AtomicFile::keepAside(m_path);
    reset();
    JournalReplay r;
    if (aside.isEmpty()) {
        r.status = StoreLoadStatus::blocked;
        r.error = pickLocalized(u"Le journal %1 est illisible et n’a pas pu être mis de côté (%2) ; rien ne sera écrit par-dessus."_s,
                                u"The journal %1 is unreadable and could not be moved aside (%2); nothing will be written over it."_s)
                      .arg(m_path, reason);
    } else {
        r.status = StoreLoadStatus::keptAside;
        r.keptAsidePath = aside;
        r.error = pickLocalized(u"Le journal %1 était illisible (%2) ; il a été mis de côté sous %3."_s,
                                u"The journal %1 was unreadable (%2); it was moved aside to %3."_s)
                      .arg(m_path, reason, aside);
    }
    m_lastReplay = r;
    return r;
}

// Rebuilds the map from the whole file. The file is opened for reading only, so a torn tail is
// just reported here and cut by the next write. A missing journal is not an error: the map is
// emptied and a default report returned.
JournalReplay Journal::replay() {
    Descriptor fd;
    bool missing = false;
    int code = 0;
    if (const auto error = openLocked(fd, false, &missing, &code)) {
        // A file we may not even read is of no use as it is; keep it for the user.
        if (code == EACCES) return keepAsideLocked(systemError(code));
        JournalReplay r;
        r.status = StoreLoadStatus::blocked;
        r.error = error;
        m_lastReplay = r;
        return r;
    }
    if (missing) {
        reset();
        m_lastReplay = JournalReplay{};
        return m_lastReplay;
    }
    m_loaded = false;  // read everything again
    QString reason;
    bool reloaded = false;
    switch (catchUp(fd.get(), &reason, &reloaded)) {
    case Sync::unusable:
        return keepAsideLocked(reason);
    case Sync::failed: {
        JournalReplay r;
        r.status = StoreLoadStatus::blocked;
        r.error = pickLocalized(u"Le journal %1 n’a pas pu être lu : %2"_s, u"The journal %1 could not be read: %2"_s)
                      .arg(m_path, reason);
        m_lastReplay = r;
        return r;
    }
    case Sync::ok:
        break;
    }
    // Holding the lock on the current journal means no compaction is under way: a copy left here
    // belongs to one that never finished.
    ::unlink(QFile::encodeName(compactingPath(m_path)).constData());
    m_lastReplay = report();
    return m_lastReplay;
}

// Each method that writes starts here. On success fd holds the lock, the header is on disk, the
// map includes records appended by others, and m_end is where the next record belongs. The loop
// repeats only after an unreadable file was moved aside, because the next open then creates an
// empty one.
std::optional<QString> Journal::prepareWrite(Descriptor& fd) {
    bool keptAside = false;
    for (int round = 0; round < 4; ++round) {
        bool missing = false;
        int code = 0;
        if (auto error = openLocked(fd, true, &missing, &code)) return error;
        QString reason;
        bool reloaded = false;
        switch (catchUp(fd.get(), &reason, &reloaded)) {
        case Sync::unusable: {
            const JournalReplay r = keepAsideLocked(reason);
            fd.reset();
            if (r.status == StoreLoadStatus::blocked) return r.error;
            keptAside = true;
            continue;  // start a new journal in its place
        }
        case Sync::failed:
            return cannotWrite(m_path, reason);
        case Sync::ok:
            break;
        }
        // After a move aside the last report has to keep naming the moved file; the report of the
        // empty successor would replace it.
        if (reloaded && !keptAside) m_lastReplay = report();

        if (!m_headerPresent) {
            const QByteArray fresh = newHeader();
            step(JournalWriteStep::beforeWrite);
            bool ok = writeAll(fd.get(), fresh.constData(), fresh.size(), 0);
            code = errno;
            step(JournalWriteStep::afterWrite);
            if (ok) {
                step(JournalWriteStep::beforeSync);
                // The header is flushed here even if the record that follows will not be.
                ok = syncFile(fd.get());
                code = errno;
                step(JournalWriteStep::afterSync);
            }
            if (!ok) {
                // Part of the header may be in the file, so the next call reads it from the start
                // instead of relying on memory.
                m_loaded = false;
                return cannotWrite(m_path, systemError(code));
            }
            step(JournalWriteStep::beforeDirectorySync);
            // The entry of a new file lives in its folder and needs its own flush, or the file
            // could be gone after a power failure.
            ok = AtomicFile::syncDirectory(folderOf(m_path));
            code = errno;
            step(JournalWriteStep::afterDirectorySync);
            if (!ok) {
                m_loaded = false;
                return cannotWrite(m_path, systemError(code));
            }
            m_header = fresh;
            m_headerPresent = true;
            m_end = fresh.size();
            m_tornTail = 0;
        }
        if (m_tornTail > 0) {
            // The unfinished last record of a write that never returned.
            step(JournalWriteStep::beforeTruncate);
            // Overwriting alone would not do: a record of 30 bytes over a tail of 40 would leave
            // 10 old bytes behind it.
            const bool ok = truncateFile(fd.get(), m_end);
            code = errno;
            step(JournalWriteStep::afterTruncate);
            if (!ok) return cannotWrite(m_path, systemError(code));
            m_tornTail = 0;
        }
        return std::nullopt;
    }
    return cannotWrite(m_path, pickLocalized(u"le fichier reste illisible"_s, u"the file stays unreadable"_s));
}

// Writes at m_end and moves m_end only on success, so after a failure the next record goes to the
// same place. Without flush the data may still sit in the system's cache when this returns.
std::optional<QString> Journal::appendLine(int fd, const QByteArray& line, bool flush) {
    step(JournalWriteStep::beforeWrite);
    bool ok = writeAll(fd, line.constData(), line.size(), m_end);
    int code = errno;
    step(JournalWriteStep::afterWrite);
    if (ok && flush) {
        step(JournalWriteStep::beforeSync);
        ok = syncFile(fd);
        code = errno;
        step(JournalWriteStep::afterSync);
    }
    if (!ok) {
        // Leave no partial record behind for a later reader (a torn tail would be cut anyway).
        truncateFile(fd, m_end);
        return cannotWrite(m_path, systemError(code));
    }
    m_end += line.size();
    return std::nullopt;
}

// Encodes one record, appends it and then applies it to the map. The file comes first, so a failed
// write leaves the map as it was. A given payloadJson is written as it stands; without one, the
// text is made from entry.payload. payloadKnown tells apply whether entry.payload matches that
// text.
std::optional<QString> Journal::writeRecord(int fd, const JournalEntry& entry, bool removed, const QByteArray* payloadJson,
                                            bool payloadKnown, bool flush) {
    const auto unencodable = [] {
        return pickLocalized(u"L’opération contient un nombre que JSON ne peut pas représenter."_s,
                             u"The operation holds a number JSON cannot represent."_s);
    };
    std::optional<QByteArray> text;
    if (!payloadJson) {
        text = json::encodeCompact(entry.payload);
        if (!text) return unencodable();
        payloadJson = &*text;
    }
    const std::optional<QByteArray> line = encodeLine(entry, *payloadJson, stateOf(entry, removed));
    if (!line) return unencodable();
    // Checked before the append, so an oversized operation leaves no bytes in the file.
    if (line->size() > maxLineBytes)
        return pickLocalized(u"L’opération est trop volumineuse pour le journal."_s,
                             u"The operation is too large for the journal."_s);
    if (auto error = appendLine(fd, *line, flush)) return error;
    apply(entry, removed, *payloadJson, payloadKnown);
    ++m_records;
    return std::nullopt;
}

namespace {

QString kindMissingText() {
    return pickLocalized(u"Une opération du journal doit avoir un type."_s, u"A journal operation needs a kind."_s);
}

}  // namespace

JournalResult Journal::appendChecked(JournalEntry& e, const QByteArray* payloadJson, bool flush) {
    Descriptor fd;
    if (auto error = prepareWrite(fd)) return {e.id, error};
    // Comes after prepareWrite so that ids appended by other processes count too. A completed
    // entry still occupies its id; a removed one does not.
    if (m_entries.contains(e.id))
        return {e.id, pickLocalized(u"Le journal contient déjà l’opération %1."_s, u"The journal already holds operation %1."_s)
                          .arg(json::uuidText(e.id))};
    e.timestamp = now();
    return {e.id, payloadJson ? writeRecord(fd.get(), e, false, payloadJson, false, flush)
                              : writeRecord(fd.get(), e, false, nullptr, true, flush)};
}

// A null id is replaced by a new one, which the result carries even on failure. A new entry always
// starts as not completed. These checks run before the file is opened, so a refused operation
// neither creates nor locks the journal.
JournalResult Journal::append(const JournalEntry& entry, JournalFlush flush) {
    JournalEntry e = entry;
    if (e.id.isNull()) e.id = QUuid::createUuid();
    e.completed = false;
    if (e.kind.isEmpty()) return {e.id, kindMissingText()};
    if (!json::isEncodable(QJsonValue(e.payload)))
        return {e.id, pickLocalized(u"L’opération contient un nombre que JSON ne peut pas représenter."_s,
                                    u"The operation holds a number JSON cannot represent."_s)};
    return appendChecked(e, nullptr, flush == JournalFlush::beforeReturn);
}

namespace {

// The text of an object at least: what the replay reads back must decode.
bool looksLikeObjectText(const QByteArray& text) { return text.size() >= 2 && text.front() == '{' && text.back() == '}'; }

QString notAnObjectText() {
    return pickLocalized(u"Le contenu de l’opération n’est pas le texte d’un objet JSON."_s,
                         u"The operation's payload is not the text of a JSON object."_s);
}

}  // namespace

// Takes the payload as finished text and ignores entry.payload. Only the outer braces are checked;
// parsing waits until somebody reads the entry.
JournalResult Journal::append(const JournalEntry& entry, const QByteArray& payloadJson) {
    JournalEntry e = entry;
    e.payload = QJsonObject();
    if (e.id.isNull()) e.id = QUuid::createUuid();
    e.completed = false;
    if (e.kind.isEmpty()) return {e.id, kindMissingText()};
    if (!looksLikeObjectText(payloadJson)) return {e.id, notAnObjectText()};
    return appendChecked(e, &payloadJson);
}

// Changes the phase alone; the stored payload is written again with it.
JournalResult Journal::update(const QUuid& id, const QString& phase) { return change(id, phase, nullptr); }

JournalResult Journal::update(const QUuid& id, const QString& phase, const QByteArray& payloadJson) {
    if (!looksLikeObjectText(payloadJson)) return {id, notAnObjectText()};
    return change(id, phase, nullptr, &payloadJson);
}

JournalResult Journal::update(const QUuid& id, const QString& phase, const QJsonObject& payload, JournalFlush flush) {
    if (!json::isEncodable(QJsonValue(payload)))
        return {id, pickLocalized(u"L’opération contient un nombre que JSON ne peut pas représenter."_s,
                                  u"The operation holds a number JSON cannot represent."_s)};
    return change(id, phase, &payload, nullptr, flush == JournalFlush::beforeReturn);
}

// Common end of the update methods: payload comes parsed, payloadJson as text, and with neither
// the old payload stays. An id that is unknown or already completed is refused. The whole entry is
// written again, so the last record of an id is enough to rebuild it.
JournalResult Journal::change(const QUuid& id, const QString& phase, const QJsonObject* payload,
                              const QByteArray* payloadJson, bool flush) {
    Descriptor fd;
    if (auto error = prepareWrite(fd)) return {id, error};
    const auto it = m_entries.constFind(id);
    if (it == m_entries.constEnd()) return {id, unknownEntry(id)};
    if (it->entry.completed)
        return {id, pickLocalized(u"L’opération %1 est déjà terminée."_s, u"Operation %1 is already completed."_s)
                        .arg(json::uuidText(id))};
    JournalEntry e = it->entry;
    e.phase = phase;
    e.timestamp = now();
    if (payload) {
        e.payload = *payload;
        return {id, writeRecord(fd.get(), e, false, nullptr, true, flush)};
    }
    if (payloadJson) {
        e.payload = QJsonObject();
        return {id, writeRecord(fd.get(), e, false, payloadJson, false, flush)};
    }
    // The same payload again: its text as last written, when kept.
    const QByteArray kept = it->payloadJson;
    return {id, kept.isEmpty() ? writeRecord(fd.get(), e, false, nullptr, true, flush)
                               : writeRecord(fd.get(), e, false, &kept, !it->payloadPending, flush)};
}

JournalResult Journal::complete(const QUuid& id, JournalFlush flush) {
    Descriptor fd;
    if (auto error = prepareWrite(fd)) return {id, error};
    const auto it = m_entries.constFind(id);
    if (it == m_entries.constEnd()) return {id, unknownEntry(id)};
    // Completing twice succeeds without a second record, so a caller may repeat the call. The
    // entry stays in the map until it is removed or a compaction drops it.
    if (it->entry.completed) return {id, std::nullopt};
    JournalEntry e = it->entry;
    e.completed = true;
    e.timestamp = now();
    const QByteArray kept = it->payloadJson;
    const bool flushed = flush == JournalFlush::beforeReturn;
    return {id, kept.isEmpty() ? writeRecord(fd.get(), e, false, nullptr, true, flushed)
                               : writeRecord(fd.get(), e, false, &kept, !it->payloadPending, flushed)};
}

// Appends a record that makes later replays drop the entry; the older records stay in the file
// until a compaction. A second removal of the same id fails as unknown, unlike a second
// completion.
JournalResult Journal::remove(const QUuid& id) {
    Descriptor fd;
    if (auto error = prepareWrite(fd)) return {id, error};
    const auto it = m_entries.constFind(id);
    if (it == m_entries.constEnd()) return {id, unknownEntry(id)};
    JournalEntry e = it->entry;
    e.timestamp = now();
    const QByteArray kept = it->payloadJson;
    return {id, kept.isEmpty() ? writeRecord(fd.get(), e, true) : writeRecord(fd.get(), e, true, &kept, !it->payloadPending)};
}

// Rewrites the journal with its pending entries only. The copy is complete and flushed before it
// takes over the name, so an interruption leaves either the old journal or the new one at the
// path. Errors before the rename leave the old journal in use.
JournalCompaction Journal::compact() {
    JournalCompaction result;
    Descriptor fd;
    if (auto error = prepareWrite(fd)) {
        result.error = error;
        return result;
    }
    const QByteArray fresh = newHeader();
    QByteArray bytes = fresh;
    qsizetype keptCount = 0;
    // Written by order number, so a replay of the new file gives the entries the same sequence.
    for (const Slot* s : slotsInOrder()) {
        if (s->entry.completed) continue;
        const std::optional<QByteArray> line = s->payloadJson.isEmpty()
                                                   ? encodeLine(s->entry, RecordState::pending)
                                                   : encodeLine(s->entry, s->payloadJson, RecordState::pending);
        if (!line) {
            result.error = cannotWrite(m_path, u"unencodable entry "_s + json::uuidText(s->entry.id));
            return result;
        }
        bytes.append(*line);
        ++keptCount;
    }

    const QString copyPath = compactingPath(m_path);
    const QByteArray copyNative = QFile::encodeName(copyPath);
    // For failures once the copy exists: it deletes the copy and reports the error, while fd still
    // holds the untouched journal.
    const auto fail = [&](int code) {
        ::unlink(copyNative.constData());
        result.error = cannotWrite(m_path, systemError(code));
        return result;
    };
    Descriptor copy;
    const int raw = ::open(copyNative.constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (raw < 0) {
        result.error = cannotWrite(m_path, systemError(errno));
        return result;
    }
    copy.reset(raw);
    // Whoever opens the path right after the rename waits for this compaction to finish.
    if (!lockFile(raw)) return fail(errno);

    step(JournalWriteStep::beforeWrite);
    bool ok = writeAll(raw, bytes.constData(), bytes.size(), 0);
    int code = errno;
    step(JournalWriteStep::afterWrite);
    if (!ok) return fail(code);
    step(JournalWriteStep::beforeSync);
    // Flushed before the rename; otherwise the journal's name could lead to contents that never
    // reached the disk.
    ok = syncFile(raw);
    code = errno;
    step(JournalWriteStep::afterSync);
    if (!ok) return fail(code);

    if (!m_corrupt.empty()) {
        // Damaged records are not the journal's to drop: keep the old file under a second name.
        result.keptAsidePath = linkAside(m_path);
        // The rename takes away the old file's only name, so without a second one the compaction
        // is given up.
        if (result.keptAsidePath.isEmpty()) return fail(errno);
        step(JournalWriteStep::beforeDirectorySync);
        AtomicFile::syncDirectory(folderOf(m_path));
        step(JournalWriteStep::afterDirectorySync);
    }

    step(JournalWriteStep::beforeRename);
    // Replaces the old journal in one step. Others that were waiting for its lock find another
    // inode at the path and open again.
    ok = ::rename(copyNative.constData(), QFile::encodeName(m_path).constData()) == 0;
    code = errno;
    step(JournalWriteStep::afterRename);
    if (!ok) {
        const QString kept = result.keptAsidePath;
        // The path still names the old file, so the extra name is no longer needed.
        if (!kept.isEmpty()) ::unlink(QFile::encodeName(kept).constData());
        result.keptAsidePath.clear();
        return fail(code);
    }
    step(JournalWriteStep::beforeDirectorySync);
    ok = AtomicFile::syncDirectory(folderOf(m_path));
    code = errno;
    step(JournalWriteStep::afterDirectorySync);

    // The path now names the copy.
    struct stat st {};
    // From here memory has to describe the new file, even if the flush of the folder failed,
    // because the rename has already taken place.
    if (::fstat(raw, &st) == 0) {
        for (auto it = m_entries.begin(); it != m_entries.end();) {
            if (it->entry.completed)
                it = m_entries.erase(it);
            else
                ++it;
        }
        m_device = quint64(st.st_dev);
        m_inode = quint64(st.st_ino);
        // The next record follows the last one copied, and completed entries have left the map
        // just as they left the file.
        m_end = bytes.size();
        m_tornTail = 0;
        m_records = static_cast<int>(keptCount);
        m_corrupt.clear();
        m_header = fresh;
        m_headerPresent = true;
        m_loaded = true;
    } else {
        m_loaded = false;  // read it again at the next write
    }
    result.entries = static_cast<int>(keptCount);
    // An error here comes with a finished compaction: the entry count is valid, but the new name
    // may not be on disk yet.
    if (!ok) result.error = cannotWrite(m_path, systemError(code));
    return result;
}

// Returns a copy from memory, with its payload parsed if that was still due. Completed entries are
// found too until a compaction drops them.
std::optional<JournalEntry> Journal::entry(const QUuid& id) const {
    const auto it = m_entries.constFind(id);
    if (it == m_entries.constEnd()) return std::nullopt;
    return read(*it);
}

std::vector<JournalEntry> Journal::entries() const {
    std::vector<JournalEntry> out;
    out.reserve(static_cast<std::size_t>(m_entries.size()));
    for (const Slot* s : slotsInOrder()) out.push_back(read(*s));
    return out;
}

std::vector<JournalEntry> Journal::pending() const {
    std::vector<JournalEntry> out;
    for (const Slot* s : slotsInOrder())
        if (!s->entry.completed) out.push_back(read(*s));
    return out;
}

// Leaves postponed payloads unparsed, which makes it cheaper than pending() when only the ids are
// needed.
std::vector<QUuid> Journal::pendingIds() const {
    std::vector<QUuid> out;
    for (const Slot* s : slotsInOrder())
        if (!s->entry.completed) out.push_back(s->entry.id);
    return out;
}

}  // namespace velmoras
