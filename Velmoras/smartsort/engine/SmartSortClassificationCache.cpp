/*
 * Stores content decisions as JSON and hands them back while the file still looks the same.
 * Loading turns a failure into an empty cache, so a scan simply decides again. Saving runs the
 * decoder over the existing file first, because decode's two kinds of "nothing" matter there:
 * nullopt means damaged and worth keeping, while an empty result may be overwritten.
 */
#include "Velmoras/smartsort/engine/SmartSortClassificationCache.h"

#include "Velmoras/model/JsonCoding.h"
#include "Velmoras/platform/AtomicFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Shared by load and save: a larger file is not read by load, and save moves it aside like an
// undecodable one.
constexpr qint64 maximumCacheFileBytes = 256LL * 1024 * 1024;

QString pathIn(const QString& directory) { return QDir(directory).filePath(SmartSortClassificationCache::fileName); }

}  // namespace

// Collects iterators rather than entries, so trimming copies no decisions. They stay valid because
// the hash is const here.
QByteArray SmartSortClassificationCache::encode(const Entries& entries) {
    QList<Entries::const_iterator> kept;
    kept.reserve(entries.size());
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) kept << it;
    if (kept.size() > maximumEntries) {
        // Newest first, so the cut drops the oldest: of 20003 entries, the 3 with the earliest
        // updatedAt go.
        std::sort(kept.begin(), kept.end(), [](auto a, auto b) { return a.value().updatedAt > b.value().updatedAt; });
        kept.resize(maximumEntries);
    }
    QJsonObject members;
    for (const auto& it : kept) {
        QJsonObject entry{{u"decision"_s, it.value().decision.toJson()},
                          {u"sizeBytes"_s, double(it.value().sizeBytes)},
                          {u"updatedAt"_s, json::isoDateText(it.value().updatedAt)}};
        // The key is left out when the date is unknown; decode accepts a missing key but rejects a
        // malformed date.
        if (it.value().modifiedAt) entry.insert(u"modifiedAt"_s, json::isoDateText(*it.value().modifiedAt));
        members.insert(it.key(), entry);
    }
    // A failed encoding becomes an empty array, which save refuses to write.
    return json::encodePretty(QJsonObject{{u"entries"_s, members}, {u"version"_s, 2}}).value_or(QByteArray());
}

// All or nothing: one malformed entry makes the whole file undecodable, so no partial cache is
// returned.
std::optional<SmartSortClassificationCache::Entries> SmartSortClassificationCache::decode(const QByteArray& data) {
    const auto store = json::parseObject(data);
    if (!store) return std::nullopt;
    const auto version = json::readInt64(*store, u"version");
    if (!version) return std::nullopt;
    // Empty rather than nullopt, so save replaces such a file without keeping it aside.
    if (*version != 2) return Entries{};  // another version: ignored as a whole
    const auto members = json::readObject(*store, u"entries");
    if (!members) return std::nullopt;
    Entries entries;
    entries.reserve(members->size());
    for (auto it = members->begin(); it != members->end(); ++it) {
        if (!it.value().isObject()) return std::nullopt;
        const QJsonObject object = it.value().toObject();
        const auto size = json::readInt64(object, u"sizeBytes");
        const auto decisionObject = json::readObject(object, u"decision");
        const auto updated = json::readIsoDate(object, u"updatedAt");
        if (!size || !decisionObject || !updated) return std::nullopt;
        const auto decision = SmartSortClassificationDecision::fromJson(*decisionObject);
        if (!decision) return std::nullopt;
        Entry entry{*size, std::nullopt, *decision, *updated};
        if (!json::isAbsent(object, u"modifiedAt")) {
            const auto modified = json::readIsoDate(object, u"modifiedAt");
            if (!modified) return std::nullopt;
            entry.modifiedAt = *modified;
        }
        entries.insert(it.key(), entry);
    }
    return entries;
}

SmartSortClassificationCache::Entries SmartSortClassificationCache::load(const std::optional<QString>& storeDirectory) {
    if (!storeDirectory || storeDirectory->isEmpty()) return {};
    const QString path = pathIn(*storeDirectory);
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > maximumCacheFileBytes) return {};
    const auto bytes = AtomicFile::read(path);
    if (!bytes) return {};
    return decode(*bytes).value_or(Entries{});
}

// Path, size and date must all agree. A date known on one side but not on the other is a miss.
std::optional<SmartSortClassificationDecision> SmartSortClassificationCache::cachedDecision(const SmartSortFileItem& item,
                                                                                           const Entries& entries) {
    const auto it = entries.constFind(item.path);
    if (it == entries.cend()) return std::nullopt;
    if (it->sizeBytes != item.sizeBytes) return std::nullopt;
    if (it->modifiedAt.has_value() != item.modifiedAt.has_value()) return std::nullopt;
    // The difference counts in both directions: 1099 ms is still a hit, 1100 ms is a miss.
    if (it->modifiedAt && std::abs(double(it->modifiedAt->msecsTo(*item.modifiedAt))) >= 1100) return std::nullopt;
    return it->decision;
}

bool SmartSortClassificationCache::save(const Entries& entries, const std::optional<QString>& storeDirectory) {
    if (!storeDirectory || storeDirectory->isEmpty()) return false;
    const QByteArray bytes = encode(entries);
    if (bytes.isEmpty()) return false;
    const QString path = pathIn(*storeDirectory);
    const QFileInfo info(path);
    if (info.isDir()) return false;
    // A file that is there but does not decode is kept for the user before it is replaced.
    if (info.exists() || info.isSymLink()) {
        const auto old = info.isFile() && info.size() <= maximumCacheFileBytes ? AtomicFile::read(path) : std::nullopt;
        // If the old file cannot be moved aside, nothing is written and the old file stays where
        // it was.
        if ((!old || !decode(*old)) && AtomicFile::keepAside(path).isEmpty()) return false;
    }
    return AtomicFile::write(path, bytes);
}

}  // namespace velmoras
