/*
 * Presents a list of scan items to a Qt view and works out each role's value when data() is
 * called, from the item and the stored category, language flag and home folder. Content comes in
 * through setItems(), which either refreshes the rows in place or resets the model, and emits
 * countChanged only when the number of rows differs. clear() drops the items but leaves the
 * category, flag and home as they were.
 */
#include "Velmoras/cleanup/ScanDetailItemModel.h"

#include "Velmoras/cleanup/CleaningScreenTexts.h"

namespace velmoras {

int ScanDetailItemModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(items_.size()); }

QVariant ScanDetailItemModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= items_.size()) return {};
    const ScanItem& item = items_[index.row()];
    switch (role) {
        case ItemIdRole: return item.id.toString(QUuid::WithoutBraces);
        case PathRole: return item.path;
        case DisplayNameRole: return CleaningScreenTexts::itemDisplayName(item, french_);
        case PathTextRole: return CleaningScreenTexts::itemPathText(item.path, home_, french_);
        case SizeTextRole: return CleaningScreenTexts::itemSizeText(item, category_, french_);
        case SymbolRole: return CleaningScreenTexts::itemSymbolName(item, french_);
        case SelectedRole: return item.isSelected;
        case MovWarningRole:
            return CleaningScreenTexts::showsMovWarning(category_, CleaningScreenTexts::itemDisplayName(item, french_));
        case IsLastRole: return index.row() == items_.size() - 1;
        default: return {};
    }
}

QHash<int, QByteArray> ScanDetailItemModel::roleNames() const {
    return {{ItemIdRole, "itemId"},         {PathRole, "path"},         {DisplayNameRole, "displayName"},
            {PathTextRole, "pathText"},     {SizeTextRole, "sizeText"}, {SymbolRole, "symbol"},
            {SelectedRole, "selected"},     {MovWarningRole, "movWarning"}, {IsLastRole, "isLast"}};
}

void ScanDetailItemModel::setItems(ScanCategory category, const QList<ScanItem>& items, bool french, const QString& home) {
    // An empty model takes the reset path, since it has no row to refresh.
    bool sameRows = category == category_ && items.size() == items_.size() && !items_.isEmpty();
    // Lists that share storage hold the same items, so the id comparison can be skipped.
    if (sameRows && !items.isSharedWith(items_)) {
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (items[i].id != items_[i].id) {
                sameRows = false;
                break;
            }
        }
    }
    if (sameRows) {
        items_ = items;
        french_ = french;
        home_ = home;
        // Without a role list every role counts as changed, which covers a switch of language or
        // home as well as of selection.
        Q_EMIT dataChanged(index(0), index(int(items_.size()) - 1));
        return;
    }
    const int before = count();
    beginResetModel();
    category_ = category;
    items_ = items;
    french_ = french;
    home_ = home;
    endResetModel();
    if (count() != before) Q_EMIT countChanged();
}

void ScanDetailItemModel::clear() {
    if (items_.isEmpty()) return;
    beginResetModel();
    items_.clear();
    endResetModel();
    Q_EMIT countChanged();
}

// The pointer leads into items_, so it must not be kept across a setItems() or clear().
const ScanItem* ScanDetailItemModel::itemAt(int row) const {
    if (row < 0 || row >= items_.size()) return nullptr;
    return &items_[row];
}

}  // namespace velmoras
