#pragma once

#include "Velmoras/model/RecoveryFoundFile.h"

#include <QAbstractListModel>
#include <QSet>

namespace velmoras {

// The cards of the recovered files list: the filtered, sorted copy the tab state keeps, with
// each card's texts. The selection is read at drawing time; a change of it only refreshes the
// ticks.
class RecoveryResultsModel final : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { NameRole = Qt::UserRole + 1, PathRole, DetailRole, SizeRole, SelectedRole };

    explicit RecoveryResultsModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    void setFiles(QList<RecoveryFoundFile> files);
    const QList<RecoveryFoundFile>& files() const { return files_; }
    void setSelection(const QSet<QString>& selected);
    void setFrench(bool french);
    int count() const { return int(files_.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    QList<RecoveryFoundFile> files_;
    QSet<QString> selected_;
    bool french_ = false;
};

}  // namespace velmoras
