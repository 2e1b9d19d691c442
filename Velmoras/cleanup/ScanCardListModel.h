#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>

namespace velmoras {

// The shown cards of one card group, in the results' order. Rows are kept across updates (only
// the cards that enter or leave the layout are inserted or removed; the others change their
// data), so a card's look animates between states. Role "card" is a map of the card's texts,
// figures and looks; role "categoryId" its identifier.
class ScanCardListModel final : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { CategoryIdRole = Qt::UserRole + 1, CardRole };

    using CardData = std::function<QVariantMap(int resultIndex)>;

    explicit ScanCardListModel(CardData data, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(ids_.size()); }
    QStringList categoryIds() const { return ids_; }

    // The new shown cards as (identifier, result position), in order.
    void update(const QList<QPair<QString, int>>& cards);

Q_SIGNALS:
    void countChanged();

private:
    CardData data_;
    QStringList ids_;
    QList<int> positions_;
};

}  // namespace velmoras
