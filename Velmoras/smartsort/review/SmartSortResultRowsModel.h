#pragma once

#include "Velmoras/model/smartsort/SmartSortFileCategory.h"
#include "Velmoras/model/smartsort/SmartSortGroup.h"
#include "Velmoras/smartsort/review/SmartSortNameIndex.h"

#include <QAbstractListModel>
#include <QList>
#include <QSet>
#include <QUuid>

#include <memory>
#include <optional>

namespace velmoras {

// The results list as one flat list: for each shown group a header row, one row per matching
// file and an end row, so that the list builds only the rows in view and a change of one file
// redraws that row alone. A group is shown when the category filter admits it and at least one
// of its files matches the search (file name, case-insensitive). An edit that keeps the shown
// rows (selection, marks, subfolders, a rename) updates the rows in place; a regrouping or a new
// search rebuilds the list.
//
// The rows are listed as the view asks for them: a new search lists one page, and each
// `fetchMore` the next page from where the listing stopped, so that a search costs about the
// same on 200 files as on 20,000. The names are folded once when the groups arrive; a group's
// counts are worked out once per change of its files. Main thread only.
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

    // Rows listed by a new search, and by each fetch after it.
    static constexpr int pageRows = 50;

    const QList<SmartSortGroup>& groups() const { return groups_; }
    // The rows listed so far.
    int count() const { return static_cast<int>(rows_.size()); }
    // The groups the search and the filter show, listed or not yet.
    int shownGroupCount() const;
    // The row of a file, or -1 when it is not among the rows listed so far.
    int rowOfFile(const QUuid& fileId) const;
    // The ids of a group's files that match the search, in the group's order.
    QList<QUuid> matchingFileIds(const QUuid& groupId) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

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

    // Where a listing stopped: the group it is in, the next file of that group to look at, and
    // whether that group's header is listed and its end row not yet.
    struct Cursor {
        int group = 0;
        int next = 0;
        int position = 0;
        bool open = false;
    };
    // What a group's header counts: worked out when first drawn after a change of its files.
    struct Figures {
        qsizetype selected = 0;
        qint64 selectedBytes = 0;
    };

    bool admits(int group) const;
    int nextMatch(int group, int from) const;
    bool atEnd(const Cursor& cursor) const { return cursor.group >= groups_.size(); }
    // Lists rows from the cursor until `rows` holds `limit` rows or every group is listed.
    void list(Cursor& cursor, QList<Row>& rows, qsizetype limit) const;
    // Lists the rows again from the start, at least as far as the rows listed so far when they
    // are the same (or when `fill`), and says whether they begin with the rows listed so far.
    bool relist(Cursor& cursor, QList<Row>& rows, bool fill) const;
    void replaceRows(QList<Row> rows, const Cursor& cursor);
    // Takes a new listing that begins with the rows listed so far: its further rows are
    // inserted, and when the old listing had reached its end, so is the new one's next page.
    void continueRows(QList<Row> rows, const Cursor& cursor, bool listedAll);
    bool recounted(const QList<SmartSortGroup>& previous, int group) const;
    void refilter();
    void redrawAll();
    void indexGroups(const QList<SmartSortGroup>& previous);
    const Figures& figuresOf(int group) const;
    int markedCountOf(int group) const;
    QVariant headerData(int group, int role) const;
    QVariant fileData(const SmartSortFileItem& item, int position, int role) const;

    QList<SmartSortGroup> groups_;
    QList<std::shared_ptr<const SmartSortNameIndex>> indexes_;  // one per group
    QLocale foldLocale_;
    QString search_;
    QString needle_;  // the search, folded
    std::optional<SmartSortFileCategory> category_;
    QSet<QUuid> marks_;
    std::optional<QUuid> editing_;
    bool french_ = false;
    QString home_;
    QList<Row> rows_;
    Cursor cursor_;
    mutable QList<std::optional<Figures>> figures_;  // one per group
    mutable QList<int> markedCounts_;                 // one per group, -1 when not worked out
    mutable std::optional<int> shownGroups_;
};

}  // namespace velmoras
