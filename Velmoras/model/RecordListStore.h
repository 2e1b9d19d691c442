#pragma once

// Store files that hold one list of records: {"version": 1, "<listKey>": [ ... ]}, written
// pretty-printed with sorted keys through an atomic replace.
//
// Reading never loses data. A missing file is an empty list. A file that cannot be read, is no
// such object, or holds one record that fails to decode (which fails the whole list) is moved
// aside to name.corrupt (AtomicFile::keepAside) before the caller gets an empty list, so the
// next save writes a new file and the unreadable one stays for the user or a later version.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonValue>
#include <QString>
#include <QStringView>

#include <cerrno>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace velmoras {

enum class StoreLoadStatus {
    missing,    // no file yet: an empty list, safe to save
    loaded,     // every record decoded
    keptAside,  // unreadable: moved aside, an empty list, safe to save
    blocked     // unreadable and could not be moved aside: an empty list; do NOT save over it
};

template <typename T>
struct StoreLoad {
    std::vector<T> records;
    StoreLoadStatus status = StoreLoadStatus::missing;
    QString keptAsidePath;  // where the unreadable file now lies (keptAside)
    QString error;          // why the file could not be used (keptAside, blocked)

    // Whether a save may replace the file at the store's path.
    bool maySave() const { return status != StoreLoadStatus::blocked; }
};

namespace recordliststore {

inline constexpr int currentVersion = 1;

// The bytes of a store file.
std::optional<QByteArray> document(const QString& listKey, const QJsonArray& records, int version = currentVersion);

// The list of a store file's bytes; no value (and the reason) when the bytes are no JSON object,
// "version" is not a whole number or the list is missing or not an array.
std::optional<QJsonArray> list(const QByteArray& bytes, QStringView listKey, QString* error = nullptr);

struct Bytes {
    std::optional<QByteArray> bytes;  // what was read (status loaded)
    StoreLoadStatus status = StoreLoadStatus::missing;
    QString keptAsidePath;
    QString error;
};

// The file's bytes, or the outcome of keeping an unreadable file aside.
Bytes read(const QString& path);

// Moves the file aside because it failed to decode for `reason`.
Bytes keepAside(const QString& path, const QString& reason);

bool write(const QString& path, const QByteArray& bytes, QString* error);

}  // namespace recordliststore

// Decodes with `decode` (std::optional<T>(const QJsonValue&, QString* error)); the first record
// that fails fails the whole list.
template <typename T, typename Decode>
std::optional<std::vector<T>> decodeRecordList(const QJsonArray& array, Decode decode, QString* error = nullptr) {
    std::vector<T> out;
    out.reserve(static_cast<std::size_t>(array.size()));
    for (qsizetype i = 0; i < array.size(); ++i) {
        QString reason;
        std::optional<T> record = std::invoke(decode, array.at(i), &reason);
        if (!record) {
            if (error) *error = u"record " + QString::number(i) + u": " + reason;
            return std::nullopt;
        }
        out.push_back(std::move(*record));
    }
    return out;
}

template <typename T, typename Decode>
StoreLoad<T> readRecordListStore(const QString& path, QStringView listKey, Decode decode) {
    StoreLoad<T> result;
    recordliststore::Bytes bytes = recordliststore::read(path);
    if (bytes.bytes) {
        QString reason;
        std::optional<std::vector<T>> records;
        if (const auto array = recordliststore::list(*bytes.bytes, listKey, &reason))
            records = decodeRecordList<T>(*array, decode, &reason);
        if (records) {
            result.records = std::move(*records);
            result.status = StoreLoadStatus::loaded;
            return result;
        }
        bytes = recordliststore::keepAside(path, reason);
    }
    result.status = bytes.status;
    result.keptAsidePath = bytes.keptAsidePath;
    result.error = bytes.error;
    return result;
}

// Encodes with `encode` (QJsonObject(const T&)) and replaces the file atomically. False (and the
// reason) when the records cannot be encoded or the file cannot be written; the old file then
// stays as it was.
template <typename T, typename Encode>
bool writeRecordListStore(const QString& path, const QString& listKey, const std::vector<T>& records, Encode encode,
                          QString* error = nullptr) {
    QJsonArray array;
    for (const T& r : records) array.append(std::invoke(encode, r));
    const std::optional<QByteArray> bytes = recordliststore::document(listKey, array);
    if (!bytes) {
        if (error) *error = QStringLiteral("the records hold a value JSON cannot represent");
        errno = EINVAL;
        return false;
    }
    return recordliststore::write(path, *bytes, error);
}

}  // namespace velmoras
