#include "Velmoras/core/stores/JournalFormat.h"

#include "Velmoras/model/JsonCoding.h"

#include <QCryptographicHash>
#include <QJsonObject>
#include <QUuid>

#include <atomic>
#include <cstring>

#include <openssl/evp.h>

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

// Records hashed with Qt's SHA-256 in one process before OpenSSL's takes over. OpenSSL's first
// use costs a process about a millisecond (its configuration and providers load), as much as
// Qt's slower code takes for this many bytes; a short-lived process that writes a few records
// never pays it, a replay of a large journal does once and then hashes ten times faster.
constexpr qint64 qtHashedBytesAtMost = qint64(192) << 10;
std::atomic<qint64> qtHashedBytes{0};

bool sha256(QByteArrayView bytes, unsigned char* digest, unsigned int* length) {
    if (bytes.size() <= qtHashedBytesAtMost &&
        qtHashedBytes.fetch_add(bytes.size(), std::memory_order_relaxed) + bytes.size() <= qtHashedBytesAtMost) {
        const QByteArray result = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
        std::memcpy(digest, result.constData(), size_t(result.size()));
        *length = unsigned(result.size());
        return true;
    }
    // Fetched once: EVP_sha256() is looked up again on every call.
    static EVP_MD* const method = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    return method && EVP_Digest(bytes.data(), size_t(bytes.size()), digest, length, method, nullptr) == 1;
}

// The SHA-256 of `bytes` in lower-case hexadecimal (64 characters); empty when none could be made.
QByteArray digestHex(QByteArrayView bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!sha256(bytes, digest, &length) || length * 2 != unsigned(digestLength)) return {};
    static constexpr char hex[] = "0123456789abcdef";
    QByteArray text(digestLength, Qt::Uninitialized);
    for (unsigned int i = 0; i < length; ++i) {
        text[2 * i] = hex[digest[i] >> 4];
        text[2 * i + 1] = hex[digest[i] & 0xf];
    }
    return text;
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
    const std::optional<QByteArray> payload = json::encodeCompact(entry.payload);
    if (!payload) return std::nullopt;
    return encodeLine(entry, *payload, state);
}

std::optional<QByteArray> encodeLine(const JournalEntry& entry, QByteArrayView payloadJson, RecordState state) {
    // The record object written field by field, in the order QJsonObject keeps its keys (sorted),
    // so the text is the one QJsonDocument writes for it.
    QByteArray line;
    line.reserve(digestLength + 1 + payloadJson.size() + entry.kind.size() + entry.phase.size() + 160);
    line.resize(digestLength + 1);
    line.append("{\"id\":");
    json::appendString(line, json::uuidText(entry.id));
    line.append(",\"kind\":");
    json::appendString(line, entry.kind);
    line.append(",\"payload\":");
    line.append(payloadJson);
    line.append(",\"phase\":");
    json::appendString(line, entry.phase);
    line.append(",\"state\":");
    json::appendString(line, rawValue(state));
    line.append(",\"timestamp\":");
    json::appendString(line, json::isoDateText(entry.timestamp));
    line.append('}');
    const QByteArray digest = digestHex(QByteArrayView(line).sliced(digestLength + 1));
    if (digest.isEmpty()) return std::nullopt;
    std::copy(digest.cbegin(), digest.cend(), line.begin());
    line[digestLength] = ' ';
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
    if (digestHex(body) != digest) {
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
