#include "Velmoras/core/feature/VariantRowsModel.h"

namespace velmoras {

VariantRowsModel::VariantRowsModel(QStringList roleNames, QObject* parent)
    : QAbstractListModel(parent), roles_(std::move(roleNames)) {}

int VariantRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant VariantRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
    const int position = role - Qt::UserRole - 1;
    if (position < 0 || position >= roles_.size()) return {};
    return rows_.at(index.row()).value(roles_.at(position));
}

QHash<int, QByteArray> VariantRowsModel::roleNames() const {
    QHash<int, QByteArray> names;
    for (int i = 0; i < roles_.size(); ++i) names.insert(Qt::UserRole + 1 + i, roles_.at(i).toUtf8());
    return names;
}

void VariantRowsModel::setRows(QList<QVariantMap> rows) {
    if (rows.size() != rows_.size()) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
        Q_EMIT countChanged();
        return;
    }
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows.at(i) == rows_.at(i)) continue;
        rows_[i] = rows.at(i);
        const QModelIndex at = index(static_cast<int>(i));
        Q_EMIT dataChanged(at, at);
    }
}

QVariantMap VariantRowsModel::row(int index) const {
    return index >= 0 && index < count() ? rows_.at(index) : QVariantMap{};
}

}  // namespace velmoras
