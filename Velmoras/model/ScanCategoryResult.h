#pragma once

#include "Velmoras/model/ScanCategory.h"
#include "Velmoras/model/ScanItem.h"

#include <QList>
#include <QString>

namespace velmoras {

// The items one category found in the last scan. Identified by the raw value of its category.
struct ScanCategoryResult {
    ScanCategory category = ScanCategory::userCaches;
    QList<ScanItem> items;
    // The category as a whole is chosen for cleaning.
    bool isSelected = false;

    QString id() const { return rawValue(category); }

    // The sum of the sizes of the selected items (0 when none is). The category's own selection
    // does not enter the sum.
    qint64 selectedSize() const {
        qint64 total = 0;
        for (const ScanItem& item : items)
            if (item.isSelected) total += item.sizeBytes;
        return total;
    }

    bool operator==(const ScanCategoryResult&) const = default;
};

}  // namespace velmoras
