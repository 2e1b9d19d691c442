#include "Velmoras/core/stores/JournalFormat.h"

#include "Velmoras/model/JsonCoding.h"

#include <QCryptographicHash>
#include <QJsonObject>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace velmoras::journalformat {

namespace {

constexpr QByteArrayView magic = "VELMORAS-JOURNAL 1 ";
constexpr qsizetype uuidLength = 36;
constexpr qsizetype headerLength = magic.size() + uuidLength + 1;
constexpr qsizetype digestLength = 64;  // SHA-256 in hexadecimal

bool isUuidCharacter(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f') || c == '-';
}

}  // namespace

QByteArray newHeader() {
    QByteArray h(magic.data(), magic.size());
    h.append(json::uuidText(QUuid::createUuid()).toLatin1());
    h.append('\n');
    return h;
}

bool isHeader(QByteArrayView line) {
    return line.size() == headerLength && line.startsWith(magic) && line.endsWith('\n') &&
           json::parseUuid(QString::fromLatin1(line.sliced(magic.size(), uuidLength))).has_value();
}

bool isUnfinishedHeader(QByteArrayView bytes) {
    if (bytes.size() >= headerLength) return false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (i < magic.size() ? c != magic.at(i) : !isUuidCharacter(c)) return false;
    }
    return true;
}

std::optional<QByteArray> encodeLine(const JournalEntry& entry, RecordState state) {
    const QJsonObject record{
        {u"id"_s, json::uuidText(entry.id)},
        {u"kind"_s, entry.kind},
        {u"phase"_s, entry.phase},
        {u"timestamp"_s, json::isoDateText(entry.timestamp)},
        {u"payload"_s, entry.payload},
        {u"state"_s, rawValue(state)},
    };
    const std::optional<QByteArray> body = json::encodeCompact(record);
    if (!body) return std::nullopt;
    QByteArray line;
    line.reserve(digestLength + 1 + body->size() + 1);
    line.append(QCryptographicHash::hash(*body, QCryptographicHash::Sha256).toHex());
    line.append(' ');
    line.append(*body);
    line.append('\n');
    return line;
}

std::optional<DecodedRecord> decodeLine(QByteArrayView line, QString* reason) {
    if (line.size() > maxLineBytes) {
        *reason = u"record too long"_s;
        return std::nullopt;
    }
    if (line.size() < digestLength + 2 || line.at(digestLength) != ' ') {
        *reason = u"no checksum"_s;
        return std::nullopt;
    }
    const QByteArrayView digest = line.first(digestLength);
    const QByteArrayView body = line.sliced(digestLength + 1);
    if (QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex().compare(digest) != 0) {
        *reason = u"checksum mismatch"_s;
        return std::nullopt;
    }
    const std::optional<QJsonObject> object = json::parseObject(body.toByteArray());
    if (!object) {
        *reason = u"not a JSON object"_s;
        return std::nullopt;
    }
    const auto id = json::readUuid(*object, u"id");
    const auto kind = json::readString(*object, u"kind");
    const auto phase = json::readString(*object, u"phase");
    const auto timestamp = json::readIsoDate(*object, u"timestamp");
    const auto payload = json::readObject(*object, u"payload");
    const auto state = json::readRaw<RecordState>(*object, u"state");
    if (!id || id->isNull() || !kind || kind->isEmpty() || !phase || !timestamp || !payload || !state) {
        *reason = u"missing or invalid field"_s;
        return std::nullopt;
    }
    DecodedRecord out;
    out.entry.id = *id;
    out.entry.kind = *kind;
    out.entry.phase = *phase;
    out.entry.timestamp = *timestamp;
    out.entry.payload = *payload;
    out.entry.completed = *state == RecordState::completed;
    out.state = *state;
    return out;
}

}  // namespace velmoras::journalformat
