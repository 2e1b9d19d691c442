#pragma once

#include <QAbstractListModel>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace velmoras {

// The rows of a live list (processes, rates, sensor readings) as a model a Repeater follows in
// place: a new list changes only the rows that differ, and adds or removes rows at its end.
// A Repeater given the list itself makes every delegate again whenever any value changes, and
// the whole block is drawn again for one changed figure. Each row is the delegate's `modelData`.
//
//     Repeater {
//         model: LiveRowsModel { rows: card.texts.processRows || [] }
//         delegate: ProcessRow { required property var modelData; process: modelData }
//     }
class LiveRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_NAMED_ELEMENT(LiveRowsModel)
    Q_PROPERTY(QVariantList rows READ rows WRITE setRows NOTIFY rowsChanged)
    Q_PROPERTY(int count READ count NOTIFY rowsChanged)

public:
    explicit LiveRowsModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    QVariantList rows() const { return rows_; }
    void setRows(const QVariantList& rows);
    int count() const { return static_cast<int>(rows_.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void rowsChanged();

private:
    QVariantList rows_;
};

}  // namespace velmoras
