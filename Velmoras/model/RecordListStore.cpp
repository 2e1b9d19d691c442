/*
 * Builds and takes apart the JSON envelope around a list of records, and turns file problems into
 * a load status. The templates in the header call read, then list, then decode each record; a
 * failure in the last two leads to keepAside.
 */
#include "Velmoras/model/RecordListStore.h"

#include "Velmoras/model/JsonCoding.h"
#include "Velmoras/platform/AtomicFile.h"

#include <QFileInfo>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace velmoras::recordliststore {

std::optional<QByteArray> document(const QString& listKey, const QJsonArray& records, int version) {
    QJsonObject root;
    root.insert(u"version"_s, version);
    root.insert(listKey, records);
    return json::encodePretty(root);
}

std::optional<QJsonArray> list(const QByteArray& bytes, QStringView listKey, QString* error) {
    const auto root = json::parseObject(bytes);
    if (!root) {
        if (error) *error = u"not a JSON object"_s;
        return std::nullopt;
    }
    // The version must be present and whole, but its value is not compared with currentVersion.
    if (!json::readInt64(*root, u"version")) {
        if (error) *error = u"missing or invalid \"version\""_s;
        return std::nullopt;
    }
    auto array = json::readArray(*root, listKey);
    if (!array) {
        if (error) *error = u"missing or invalid \""_s + listKey + u"\" list"_s;
        return std::nullopt;
    }
    return array;
}

// The result carries no bytes, so readRecordListStore copies its status and error straight to the
// caller.
Bytes keepAside(const QString& path, const QString& reason) {
    Bytes result;
    result.keptAsidePath = AtomicFile::keepAside(path);
    if (result.keptAsidePath.isEmpty()) {
        result.status = StoreLoadStatus::blocked;
        result.error = reason + u"; the file could not be moved aside"_s;
    } else {
        result.status = StoreLoadStatus::keptAside;
        result.error = reason;
    }
    return result;
}

Bytes read(const QString& path) {
    const QFileInfo info(path);
    // exists() follows links, so a dangling symlink looks absent. It is not treated as a missing
    // file, since blank bytes with status missing would let a save replace the link.
    if (!info.exists() && !info.isSymLink()) return {};
    if (auto bytes = AtomicFile::read(path)) {
        Bytes result;
        result.bytes = std::move(bytes);
        result.status = StoreLoadStatus::loaded;
        return result;
    }
    return keepAside(path, u"the file cannot be read"_s);
}

bool write(const QString& path, const QByteArray& bytes, QString* error) {
    return AtomicFile::write(path, bytes, error);
}

}  // namespace velmoras::recordliststore
