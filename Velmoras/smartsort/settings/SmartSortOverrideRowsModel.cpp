/*
 * Presents the listed predictions as a flat list whose cells are computed on each read from the
 * stored overrides and the settings rules. The number of rows comes from the fixed prediction
 * list, not from the overrides, so a new set of overrides changes cell contents and never inserts
 * or removes rows. That is why a plain dataChanged over all rows is enough.
 */
#include "Velmoras/smartsort/settings/SmartSortOverrideRowsModel.h"

#include "Velmoras/model/RawEnum.h"
#include "Velmoras/smartsort/review/SmartSortReviewTexts.h"
#include "Velmoras/smartsort/settings/SmartSortSettingsRules.h"

#include <QDir>

namespace velmoras {

SmartSortOverrideRowsModel::SmartSortOverrideRowsModel(QObject* parent) : QAbstractListModel(parent) {}

void SmartSortOverrideRowsModel::setOverrides(const QList<SmartSortPredictionOverride>& overrides) {
    // Stored before the signals go out, because a view may call data() while dataChanged is being
    // emitted.
    overrides_ = overrides;
    refresh();
    Q_EMIT overridesChanged();
}

void SmartSortOverrideRowsModel::refresh() {
    const int rows = rowCount();
    // No role list is given, so views treat every role as changed.
    if (rows > 0) Q_EMIT dataChanged(index(0), index(rows - 1));
}

bool SmartSortOverrideRowsModel::anyEnabled() const {
    for (const auto& o : overrides_)
        if (o.isEnabled) return true;
    return false;
}

int SmartSortOverrideRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(smartSortListedPredictions().size());
}

QVariant SmartSortOverrideRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) return {};
    const SmartSortNamePrediction p = smartSortListedPredictions()[index.row()];
    switch (role) {
    case PredictionRole: return rawValue(p);
    case NameRole: return localizedFolderName(p);
    case PathTextRole: return smartSortTildePath(smartSortEffectiveDestination(p, overrides_), QDir::homePath());
    case ActiveRole: return smartSortHasActiveOverride(p, overrides_);
    case CheckedBaseRole: {
        const SmartSortBaseFolder base = smartSortBaseFolderForPath(smartSortEffectiveDestination(p, overrides_));
        // Position in the menu's folder list, the same numbering chooseOverrideBaseFolder takes;
        // -1 when the base is not in the menu.
        return static_cast<int>(smartSortMenuBaseFolders().indexOf(base));
    }
    default: return {};
    }
}

QHash<int, QByteArray> SmartSortOverrideRowsModel::roleNames() const {
    return {{PredictionRole, "prediction"}, {NameRole, "name"}, {PathTextRole, "pathText"}, {ActiveRole, "active"},
            {CheckedBaseRole, "checkedBase"}};
}

}  // namespace velmoras
