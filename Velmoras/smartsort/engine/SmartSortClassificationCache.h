#pragma once

#include "Velmoras/model/smartsort/SmartSortClassificationDecision.h"
#include "Velmoras/model/smartsort/SmartSortFileItem.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <optional>

namespace velmoras {

// Content decisions of earlier scans, by file path, valid while the file keeps its size and its
// modification date (within 1.1 s). One JSON file, "version" 2, in the smart sort folder; read
// once and written at most once per scan. The write is atomic; a file that exists but does not
// decode is kept aside ("classification_cache.json.corrupt") before the next write replaces it.
class SmartSortClassificationCache final {
public:
    struct Entry {
        qint64 sizeBytes = 0;
        std::optional<QDateTime> modifiedAt;
        SmartSortClassificationDecision decision;
        QDateTime updatedAt;
        bool operator==(const Entry&) const = default;
    };
    using Entries = QHash<QString, Entry>;

    static constexpr qsizetype maximumEntries = 20000;
    static inline const QString fileName = QStringLiteral("classification_cache.json");

    // Empty entries when there is no folder or the file is missing, unreadable, undecodable or
    // of another version.
    static Entries load(const std::optional<QString>& storeDirectory);
    static std::optional<SmartSortClassificationDecision> cachedDecision(const SmartSortFileItem& item, const Entries& entries);
    // The 20000 most recently stored entries; nothing is written without a folder. False when
    // the file could not be written.
    static bool save(const Entries& entries, const std::optional<QString>& storeDirectory);

    static QByteArray encode(const Entries& entries);
    static std::optional<Entries> decode(const QByteArray& data);
};

}  // namespace velmoras
