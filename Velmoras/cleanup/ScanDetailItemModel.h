#pragma once

#include "Velmoras/model/ScanCategory.h"
#include "Velmoras/model/ScanItem.h"

#include <QAbstractListModel>
#include <QList>

namespace velmoras {

// The items of the category shown in the detail sheet. Rows hold the live items; each row's
// texts are made only when the view asks for them (the list builds rows as they scroll in).
class ScanDetailItemModel final : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        ItemIdRole = Qt::UserRole + 1,
        PathRole,
        DisplayNameRole,
        PathTextRole,
        SizeTextRole,
        SymbolRole,
        SelectedRole,
        MovWarningRole,
        IsLastRole,
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(items_.size()); }

    // New contents; rows of the same items in the same order are updated in place.
    void setItems(ScanCategory category, const QList<ScanItem>& items, bool french, const QString& home);
    void clear();
    const ScanItem* itemAt(int row) const;

Q_SIGNALS:
    void countChanged();

private:
    ScanCategory category_ = ScanCategory::userCaches;
    QList<ScanItem> items_;
    bool french_ = false;
    QString home_;
};

}  // namespace velmoras
