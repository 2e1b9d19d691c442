#include "Velmoras/model/smartsort/SmartSortGroup.h"

namespace velmoras {

qsizetype SmartSortGroup::selectedCount() const {
    qsizetype count = 0;
    for (const auto& item : items) count += item.isSelected ? 1 : 0;
    return count;
}

qint64 SmartSortGroup::selectedSize() const {
    qint64 total = 0;
    for (const auto& item : items)
        if (item.isSelected) total = smartSortSaturatingAdd(total, item.sizeBytes);
    return total;
}

}  // namespace velmoras
