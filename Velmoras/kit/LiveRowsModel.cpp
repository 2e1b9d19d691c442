/*
 * Applies a new list to the model as the smallest set of row signals that position-by-position
 * comparison allows. Surplus rows leave the end first, then the shared rows are updated in runs,
 * then extra rows are appended. Rows are not matched by content, so an insertion at the top shows
 * up as changes to the rows after it.
 */
#include "Velmoras/kit/LiveRowsModel.h"

#include <algorithm>

namespace velmoras {

namespace {
constexpr int rowRole = Qt::UserRole + 1;
}

void LiveRowsModel::setRows(const QVariantList& rows) {
    if (rows == rows_) return;
    const qsizetype kept = std::min(rows.size(), rows_.size());
    if (rows_.size() > kept) {
        beginRemoveRows({}, static_cast<int>(kept), static_cast<int>(rows_.size() - 1));
        rows_.resize(kept);
        endRemoveRows();
    }
    // The kept rows that differ, announced as runs of neighbours.
    qsizetype first = -1;
    // The loop goes one step past the kept rows to close a run reaching the end: with 4 kept and
    // rows 2 and 3 changed, the step at 4 announces 2 to 3.
    for (qsizetype i = 0; i <= kept; ++i) {
        const bool differs = i < kept && rows_[i] != rows[i];
        if (differs) {
            rows_[i] = rows[i];
            if (first < 0) first = i;
        } else if (first >= 0) {
            Q_EMIT dataChanged(index(static_cast<int>(first)), index(static_cast<int>(i - 1)), {rowRole});
            first = -1;
        }
    }
    if (rows.size() > kept) {
        beginInsertRows({}, static_cast<int>(kept), static_cast<int>(rows.size() - 1));
        for (qsizetype i = kept; i < rows.size(); ++i) rows_.append(rows[i]);
        endInsertRows();
    }
    Q_EMIT rowsChanged();
}

int LiveRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant LiveRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size() || role != rowRole) return {};
    return rows_[index.row()];
}

QHash<int, QByteArray> LiveRowsModel::roleNames() const { return {{rowRole, "modelData"}}; }

}  // namespace velmoras
