#pragma once

#include "Velmoras/model/smartsort/SmartSortFileCategory.h"
#include "Velmoras/model/smartsort/SmartSortGroup.h"

#include <QAbstractListModel>
#include <QList>
#include <QSet>
#include <QUuid>

#include <optional>

namespace velmoras {

// The results list as one flat list: for each shown group a header row, one row per matching
// file and an end row, so that the list builds only the rows in view and a change of one file
// redraws that row alone. A group is shown when the category filter admits it and at least one
// of its files matches the search (file name, case-insensitive). An edit that keeps the shown
// rows (selection, marks, subfolders, a rename) updates the rows in place; a regrouping or a new
// search rebuilds the list. Main thread only.
class SmartSortResultRowsModel final : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(int shownGroupCount READ shownGroupCount NOTIFY countChanged)

public:
    enum Role {
        KindRole = Qt::UserRole + 1,  // "header", "file" or "end"
        GroupIdRole,
        FileIdRole,
        PositionRole,  // a file's position among the shown files of its group
        // Header rows.
        CategoryIconRole,
        CategoryColorRole,
        FolderNameRole,
        DestinationTextRole,
        EditingRole,
        ExistingCountRole,  // -1 when the destination is not an organised folder
        ExistingTextRole,
        RequalifyCountRole,
        AllSelectedRole,
        NoneSelectedRole,
        GroupToggleHelpRole,
        CountTextRole,
        GroupSizeTextRole,
        // File rows.
        FileNameRole,
        PathRole,
        SelectedRole,
        MarkedRole,
        SizeTextRole,
        PredictionBadgeRole,  // empty when the file has no prediction
        PredictionColorRole,
        PredictionHelpRole,
        SubfolderBadgeRole,
        SubfolderHelpRole,
        KindBadgesRole,  // list of {text, color}
        PdfBadgeRole,
        AiBadgeRole,
        AiHelpRole,
        RequalifiedRole,
        SemanticPredictionRole,  // raw value, empty when none
        CustomPredictionIdRole,
        ManualSubfolderRole,
        SourceTextRole,
        DestinationPathTextRole,  // empty: the row reads "Set a subfolder…"
    };

    explicit SmartSortResultRowsModel(QObject* parent = nullptr);

    void setGroups(const QList<SmartSortGroup>& groups);
    void setSearchText(const QString& text);
    void setCategoryFilter(std::optional<SmartSortFileCategory> category);
    void setMarks(const QSet<QUuid>& marks);
    void setEditingGroupId(std::optional<QUuid> id);
    void setFrench(bool french);
    void setHomePath(const QString& home);

    const QList<SmartSortGroup>& groups() const { return groups_; }
    int count() const { return static_cast<int>(rows_.size()); }
    int shownGroupCount() const { return shownGroups_; }
    // The row of a file, or -1 when it is not shown.
    int rowOfFile(const QUuid& fileId) const;
    // The ids of a group's files that match the search, in the group's order.
    QList<QUuid> matchingFileIds(const QUuid& groupId) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    enum class Kind : quint8 { header, file, end };
    struct Row {
        Kind kind;
        int group;
        int item;  // -1 for header and end rows
        int position;
        QUuid id;  // the group's id for header and end rows, the file's otherwise
        friend bool operator==(const Row&, const Row&) = default;
    };

    QList<Row> buildRows(int* shownGroups) const;
    void refresh();
    QVariant headerData(const SmartSortGroup& group, int role) const;
    QVariant fileData(const SmartSortFileItem& item, int position, int role) const;

    QList<SmartSortGroup> groups_;
    QString search_;
    std::optional<SmartSortFileCategory> category_;
    QSet<QUuid> marks_;
    std::optional<QUuid> editing_;
    bool french_ = false;
    QString home_;
    QList<Row> rows_;
    int shownGroups_ = 0;
};

}  // namespace velmoras
