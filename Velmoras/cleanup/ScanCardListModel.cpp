/*
 * Serves the shown cards to a Qt view as rows that hold only an identifier and a result position;
 * the card's map is fetched through the callback whenever CardRole is read. ids_ and positions_
 * are parallel lists, so an insert, removal or clear has to touch both. update() turns a new card
 * list into row removals, followed by either insertions or a full reset.
 */
#include "Velmoras/cleanup/ScanCardListModel.h"

namespace velmoras {

ScanCardListModel::ScanCardListModel(CardData data, QObject* parent)
    : QAbstractListModel(parent), data_(std::move(data)) {}

int ScanCardListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(ids_.size()); }

QVariant ScanCardListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= ids_.size()) return {};
    if (role == CategoryIdRole) return ids_[index.row()];
    if (role == CardRole && data_) return data_(positions_[index.row()]);
    return {};
}

QHash<int, QByteArray> ScanCardListModel::roleNames() const {
    return {{CategoryIdRole, "categoryId"}, {CardRole, "card"}};
}

void ScanCardListModel::update(const QList<QPair<QString, int>>& cards) {
    QStringList wanted;
    wanted.reserve(cards.size());
    for (const auto& card : cards) wanted.append(card.first);
    const int before = count();
    // Leaving cards first, from the end so that rows keep their numbers.
    for (int row = int(ids_.size()) - 1; row >= 0; --row) {
        if (wanted.contains(ids_[row])) continue;
        beginRemoveRows({}, row, row);
        ids_.removeAt(row);
        positions_.removeAt(row);
        endRemoveRows();
    }
    // Kept cards keep their relative order when the results do; anything else starts over.
    QStringList kept;
    for (const QString& id : wanted)
        if (ids_.contains(id)) kept.append(id);
    if (kept != ids_) {
        beginResetModel();
        ids_.clear();
        positions_.clear();
        for (const auto& card : cards) {
            ids_.append(card.first);
            positions_.append(card.second);
        }
        endResetModel();
    } else {
        // ids_ grows into the new list from the front: with a, c present and a, b, c wanted, row 0
        // matches, b is inserted at 1, and c then matches at 2.
        for (int i = 0; i < cards.size(); ++i) {
            if (i < ids_.size() && ids_[i] == cards[i].first) {
                positions_[i] = cards[i].second;
                continue;
            }
            beginInsertRows({}, i, i);
            ids_.insert(i, cards[i].first);
            positions_.insert(i, cards[i].second);
            endInsertRows();
        }
        // Kept rows may show new figures under an unchanged identifier, so only CardRole is
        // announced.
        if (!ids_.isEmpty()) Q_EMIT dataChanged(index(0), index(int(ids_.size()) - 1), {CardRole});
    }
    if (count() != before) Q_EMIT countChanged();
}

}  // namespace velmoras
