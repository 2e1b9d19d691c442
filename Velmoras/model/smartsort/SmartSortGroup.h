#pragma once

#include "Velmoras/model/smartsort/SmartSortFileCategory.h"
#include "Velmoras/model/smartsort/SmartSortIds.h"
#include "Velmoras/model/smartsort/SmartSortFileItem.h"
#include "Velmoras/model/smartsort/SmartSortFolderIndex.h"

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace velmoras {

// The files proposed for one destination folder. Equal, and hashing alike, by id alone.
struct SmartSortGroup {
    QUuid id = smartSortNewId();
    SmartSortFileCategory category = SmartSortFileCategory::other;
    QString suggestedFolderName;
    QString destinationBase;
    QList<SmartSortFileItem> items;
    std::optional<SmartSortFolderIndex> existingFolderIndex;
    std::optional<QUuid> customPredictionId;

    // Number of selected items.
    qsizetype selectedCount() const;
    // Bytes of the selected items (0 when none is selected), saturating at the limit of 64 bits.
    qint64 selectedSize() const;

    friend bool operator==(const SmartSortGroup& a, const SmartSortGroup& b) { return a.id == b.id; }
};

inline size_t qHash(const SmartSortGroup& group, size_t seed = 0) { return qHash(group.id, seed); }

}  // namespace velmoras
