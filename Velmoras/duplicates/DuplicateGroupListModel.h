#pragma once

#include "Velmoras/model/DuplicateGroup.h"

#include <QAbstractListModel>
#include <QHash>

#include <functional>
#include <optional>

namespace velmoras {

// The cards of the duplicates list: one row per shown group, its header texts and its file
// rows with their marks. A group's file rows are made when its card asks for them (the list
// builds cards as they scroll into view); the trashable test of a path runs once then and is
// kept until the shown groups are replaced. The kept marks follow the kept files at once.
class DuplicateGroupListModel final : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        GroupIdRole = Qt::UserRole + 1,
        HashLabelRole,
        CountLabelRole,
        ReclaimableTextRole,
        FilesRole,
    };

    struct Sources {
        // The kept file of a group.
        std::function<std::optional<QString>(const DuplicateGroup&)> keeperPath;
        // Whether the removal may move a path.
        std::function<bool(const QString&)> isTrashable;
        // The interface language.
        std::function<bool()> french;
        // What removing all of a group's files but one frees (default: one size per extra file).
        std::function<qint64(const DuplicateGroup&)> reclaimableBytes;
    };

    explicit DuplicateGroupListModel(QObject* parent = nullptr);

    void setSources(Sources sources) { sources_ = std::move(sources); }

    void setGroups(const QList<DuplicateGroup>& groups);
    const QList<DuplicateGroup>& groups() const { return groups_; }
    int count() const { return int(groups_.size()); }

    // The kept files or the language changed: the rows read again (the trashable answers stay).
    void refreshRows();

    // One file row as the card shows it: path, fileName, modifiedText, createdText, sizeText,
    // kept, first, protectedMark, last.
    QVariantList fileRows(int groupIndex) const;
    // How many paths the trashable test has been asked about since the groups were set.
    int trashableTests() const { return int(trashable_.size()); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    bool french() const { return sources_.french && sources_.french(); }
    bool trashable(const QString& path) const;

    Sources sources_;
    QList<DuplicateGroup> groups_;
    mutable QHash<QString, bool> trashable_;
};

}  // namespace velmoras
