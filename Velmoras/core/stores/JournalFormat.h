#pragma once

// The bytes of a journal file (see Journal.h): the header line and the checksummed record lines.

#include "Velmoras/core/stores/Journal.h"
#include "Velmoras/model/RawEnum.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <optional>

namespace velmoras {

namespace journalformat {

// What one record says about its entry.
enum class RecordState { pending, completed, removed };

// A journal holds the operations in flight; anything near these sizes is not one of ours.
inline constexpr qint64 maxFileBytes = qint64(256) << 20;
inline constexpr qsizetype maxLineBytes = qsizetype(16) << 20;

// The first line of every journal: a format version and the id of this very file, which a
// compaction renews, so that a reader that kept its place in the old file notices the change even
// when the new file got the old one's inode number.
QByteArray newHeader();
bool isHeader(QByteArrayView line);
// What a crash while a new journal was being started leaves: part of a header, or nothing.
bool isUnfinishedHeader(QByteArrayView bytes);

// One record line, newline included; no value when the payload holds a number JSON cannot carry.
std::optional<QByteArray> encodeLine(const JournalEntry& entry, RecordState state);
// The same with the payload given as its compact JSON text (entry.payload is not looked at): the
// line is byte for byte the one the object would give when the text is json::encodeCompact's.
std::optional<QByteArray> encodeLine(const JournalEntry& entry, QByteArrayView payloadJson, RecordState state);

struct DecodedRecord {
    JournalEntry entry;
    RecordState state = RecordState::pending;
};

// One line without its newline: the checksum must match and every field decode strictly.
std::optional<DecodedRecord> decodeLine(QByteArrayView line, QString* reason);

}  // namespace journalformat

template <>
struct RawValues<journalformat::RecordState> {
    static constexpr std::array cases{
        RawCase{journalformat::RecordState::pending, u"pending"},
        RawCase{journalformat::RecordState::completed, u"completed"},
        RawCase{journalformat::RecordState::removed, u"removed"},
    };
};
static_assert(rawCasesInDeclarationOrder<journalformat::RecordState>());

}  // namespace velmoras
