#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariantMap>

namespace velmoras {

// A list model of precomputed rows for a screen: each row a map from role name to value, the
// role names fixed at construction. setRows() tells views only what changed: rows whose values
// differ are redrawn one by one, a different row count resets the list.
class VariantRowsModel final : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    explicit VariantRowsModel(QStringList roleNames, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(rows_.size()); }
    const QList<QVariantMap>& rows() const { return rows_; }
    void setRows(QList<QVariantMap> rows);
    // Like setRows(), but a change of count inserts or removes the rows between the unchanged
    // first and last ones instead of resetting the list, so a view keeps its place (a form
    // whose row appears or goes as another row's value changes).
    void spliceRows(QList<QVariantMap> rows);
    // One row's values, for tests and delegates that need a whole row; empty when out of range.
    Q_INVOKABLE QVariantMap row(int index) const;

Q_SIGNALS:
    void countChanged();

private:
    QStringList roles_;
    QList<QVariantMap> rows_;
};

}  // namespace velmoras
