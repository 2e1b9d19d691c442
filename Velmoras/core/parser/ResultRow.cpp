/*
 * Builds a row from its display values and gives it a fresh id, so two rows made from equal values
 * still compare unequal, because equality includes the id.
 */
#include "Velmoras/core/parser/ResultRow.h"

#include <utility>

namespace velmoras {

ResultRow ResultRow::make(const QString& icon, const QString& label, const QString& value,
                          std::optional<ResultAccent> accent, bool isWarning, std::optional<QString> filePath) {
    ResultRow row;
    row.id = QUuid::createUuid();
    row.icon = icon;
    row.label = label;
    row.value = value;
    row.accent = accent;
    row.isWarning = isWarning;
    row.filePath = std::move(filePath);
    return row;
}

}  // namespace velmoras
