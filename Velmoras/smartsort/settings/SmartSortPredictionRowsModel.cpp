/*
 * Holds a copy of the custom predictions and the id of the expanded one, and serves both as list
 * rows. New predictions arrive as a whole list, which is compared with the held copy to choose
 * between a full reset and updates of single rows. Titles, shortened paths and keyword chips are
 * computed on each read, so refresh() only has to announce a change for them to be built again.
 */
#include "Velmoras/smartsort/settings/SmartSortPredictionRowsModel.h"

#include "Velmoras/model/smartsort/SmartSortBaseFolder.h"
#include "Velmoras/smartsort/review/SmartSortReviewTexts.h"
#include "Velmoras/smartsort/settings/SmartSortSettingsRules.h"

#include <QDir>
#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace velmoras {

SmartSortPredictionRowsModel::SmartSortPredictionRowsModel(QObject* parent) : QAbstractListModel(parent) {}

void SmartSortPredictionRowsModel::setPredictions(const QList<SmartSortCustomPrediction>& predictions) {
    // Only ids and their positions decide here. Going from A, B to B, A resets the model, while A,
    // B with B renamed keeps the order and signals row 1 alone. The loop stops at the first
    // mismatch and does not run at all when the sizes differ, so both lists can be indexed by i.
    bool sameOrder = predictions.size() == predictions_.size();
    for (qsizetype i = 0; sameOrder && i < predictions.size(); ++i) sameOrder = predictions[i].id == predictions_[i].id;
    if (!sameOrder) {
        beginResetModel();
        predictions_ = predictions;
        endResetModel();
        // Sent after each reset, including a pure reordering where the count is the same.
        Q_EMIT countChanged();
        return;
    }
    for (qsizetype i = 0; i < predictions.size(); ++i) {
        // Unchanged rows are skipped, so an edit in one card does not make views redraw the
        // others.
        if (predictions[i] == predictions_[i]) continue;
        predictions_[i] = predictions[i];
        const QModelIndex at = index(static_cast<int>(i));
        Q_EMIT dataChanged(at, at);
    }
}

void SmartSortPredictionRowsModel::setExpandedId(std::optional<QUuid> id) {
    if (id == expanded_) return;
    expanded_ = id;
    // Signals all rows instead of looking up the old and new ones; naming the single role keeps
    // views from reading the rest again.
    if (!predictions_.isEmpty()) Q_EMIT dataChanged(index(0), index(count() - 1), {ExpandedRole});
}

void SmartSortPredictionRowsModel::refresh() {
    if (!predictions_.isEmpty()) Q_EMIT dataChanged(index(0), index(count() - 1));
}

int SmartSortPredictionRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant SmartSortPredictionRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
    const SmartSortCustomPrediction& p = predictions_[index.row()];
    const SmartSortBaseFolder base = smartSortBaseFolderForPath(p.destinationFolder);
    switch (role) {
    case IdRole: return p.id.toString(QUuid::WithoutBraces);
    case NameRole: return p.name;
    case IconRole: return p.iconName;
    case EnabledRole: return p.isEnabled;
    // An empty optional equals no id, so with nothing expanded each row answers false.
    case ExpandedRole: return expanded_ == p.id;
    case KeywordsRole: {
        // A keyword of weight 5 gets the weight text "(5)". The explicit QString makes sure the
        // map stores a string even where Qt's + yields a string-builder expression.
        QVariantList chips;
        for (const auto& k : p.keywords)
            chips.append(QVariantMap{{u"id"_s, k.id.toString(QUuid::WithoutBraces)},
                                     {u"keyword"_s, k.keyword},
                                     {u"weightText"_s, QString(u'(' + QString::number(k.weight) + u')')}});
        return chips;
    }
    case BaseTitleRole: return localizedTitle(base);
    case CheckedBaseRole: return static_cast<int>(smartSortMenuBaseFolders().indexOf(base));
    case PathTextRole: return smartSortTildePath(p.destinationFolder, QDir::homePath());
    default: return {};
    }
}

QHash<int, QByteArray> SmartSortPredictionRowsModel::roleNames() const {
    return {{IdRole, "predictionId"}, {NameRole, "name"},           {IconRole, "icon"},
            {EnabledRole, "enabled"}, {ExpandedRole, "expanded"},   {KeywordsRole, "keywords"},
            {BaseTitleRole, "baseTitle"}, {CheckedBaseRole, "checkedBase"}, {PathTextRole, "pathText"}};
}

}  // namespace velmoras
