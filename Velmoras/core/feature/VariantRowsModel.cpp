/*
 * Feeds rows to a Qt view and turns a new list of rows into the notices the view needs. The view
 * learns role numbers from roleNames() and passes them back to data(), which looks the name up in
 * the row's map. Both setters compare new rows with held ones first, so an equal row causes no
 * redraw. Where the count changes, countChanged follows the end of the reset, insertion or
 * removal, so listeners read the new count.
 */
#include "Velmoras/core/feature/VariantRowsModel.h"

#include <algorithm>

namespace velmoras {

VariantRowsModel::VariantRowsModel(QStringList roleNames, QObject* parent)
    : QAbstractListModel(parent), roles_(std::move(roleNames)) {}

int VariantRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant VariantRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
    // Inverse of the numbering in roleNames(): Qt::UserRole + 1 is position 0. Built-in roles such
    // as Qt::DisplayRole come out negative and give an empty value.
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

void VariantRowsModel::spliceRows(QList<QVariantMap> rows) {
    // Past this point the counts differ, so the insertion or removal below covers at least one
    // row.
    if (rows.size() == rows_.size()) {
        setRows(std::move(rows));
        return;
    }
    // The unchanged rows at each end; the middle differs. Its first rows are redrawn in place,
    // the rest inserted or removed after them.
    const qsizetype oldCount = rows_.size();
    const qsizetype newCount = rows.size();
    qsizetype head = 0;
    while (head < oldCount && head < newCount && rows_.at(head) == rows.at(head)) ++head;
    // The bounds leave out the rows counted in head, so no row is counted twice when neighbours
    // are equal.
    qsizetype tail = 0;
    while (tail < oldCount - head && tail < newCount - head && rows_.at(oldCount - 1 - tail) == rows.at(newCount - 1 - tail)) ++tail;
    const qsizetype oldMiddle = oldCount - head - tail;
    const qsizetype newMiddle = newCount - head - tail;
    // Example: A B C D becoming A X D gives head 1, tail 1, middles of 2 and 1, shared 1. Row 1 is
    // redrawn as X, then row 2 is removed.
    const qsizetype shared = std::min(oldMiddle, newMiddle);
    for (qsizetype i = head; i < head + shared; ++i) {
        if (rows_.at(i) == rows.at(i)) continue;
        rows_[i] = rows.at(i);
        const QModelIndex at = index(static_cast<int>(i));
        Q_EMIT dataChanged(at, at);
    }
    const int first = static_cast<int>(head + shared);
    if (newMiddle > oldMiddle) {
        beginInsertRows({}, first, static_cast<int>(head + newMiddle - 1));
        for (qsizetype i = head + shared; i < head + newMiddle; ++i) rows_.insert(i, rows.at(i));
        endInsertRows();
    } else {
        beginRemoveRows({}, first, static_cast<int>(head + oldMiddle - 1));
        rows_.remove(head + shared, oldMiddle - shared);
        endRemoveRows();
    }
    Q_EMIT countChanged();
}

QVariantMap VariantRowsModel::row(int index) const {
    return index >= 0 && index < count() ? rows_.at(index) : QVariantMap{};
}

}  // namespace velmoras
