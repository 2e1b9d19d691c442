#pragma once

#include "Velmoras/model/smartsort/SmartSortCustomPrediction.h"

#include <QAbstractListModel>
#include <QUuid>

#include <optional>

namespace velmoras {

// The predictions tab's cards: one per custom prediction in the user's order, with what its
// editor shows (name, switch, expanded or not, keyword chips, destination's base folder and
// path). A change that keeps the same predictions in the same order redraws the rows in place,
// so a name field being typed in keeps its focus. Main thread only.
class SmartSortPredictionRowsModel final : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        NameRole,
        IconRole,
        EnabledRole,
        ExpandedRole,
        KeywordsRole,  // list of {id, keyword, weightText}
        BaseTitleRole,
        CheckedBaseRole,  // index among the six menu base folders, -1 for a custom folder
        PathTextRole,
    };

    explicit SmartSortPredictionRowsModel(QObject* parent = nullptr);

    void setPredictions(const QList<SmartSortCustomPrediction>& predictions);
    void setExpandedId(std::optional<QUuid> id);
    void refresh();
    int count() const { return static_cast<int>(predictions_.size()); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    QList<SmartSortCustomPrediction> predictions_;
    std::optional<QUuid> expanded_;
};

}  // namespace velmoras
