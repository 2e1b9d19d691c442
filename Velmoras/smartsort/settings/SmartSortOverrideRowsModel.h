#pragma once

#include "Velmoras/model/smartsort/SmartSortPredictionOverride.h"

#include <QAbstractListModel>

namespace velmoras {

// The destinations tab's rows: one per offered built-in prediction, derived from the overrides
// each time they change (the name, the folder shown, whether an override is active and the
// base folder ticked in the row's menu). Main thread only.
class SmartSortOverrideRowsModel final : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(bool anyEnabled READ anyEnabled NOTIFY overridesChanged)

public:
    enum Role { PredictionRole = Qt::UserRole + 1, NameRole, PathTextRole, ActiveRole, CheckedBaseRole };

    explicit SmartSortOverrideRowsModel(QObject* parent = nullptr);

    void setOverrides(const QList<SmartSortPredictionOverride>& overrides);
    // The language or the home folder changed: every row is read again.
    void refresh();
    // Whether any record is enabled, for any prediction (listed or not).
    bool anyEnabled() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void overridesChanged();

private:
    QList<SmartSortPredictionOverride> overrides_;
};

}  // namespace velmoras
