/*
 * Turns duplicate groups into list rows for the cards. setGroups replaces the rows; data then
 * builds texts and file rows on demand, asking the functions in sources_ for the kept file, the
 * language and the trashable test. Test answers are cached in trashable_ until the next setGroups,
 * while refreshRows makes views read the marks and sizes again without repeating them.
 */
#include "Velmoras/duplicates/DuplicateGroupListModel.h"

#include "Velmoras/duplicates/DuplicateDateFormatter.h"
#include "Velmoras/duplicates/DuplicatesTabRules.h"
#include "Velmoras/model/ByteCountFormatter.h"

using namespace Qt::StringLiterals;

namespace velmoras {

DuplicateGroupListModel::DuplicateGroupListModel(QObject* parent) : QAbstractListModel(parent) {}

void DuplicateGroupListModel::setGroups(const QList<DuplicateGroup>& groups) {
    // Taken before the swap, so countChanged is emitted just when the number of groups differs;
    // replacing 5 groups by 5 others resets the rows alone.
    const int before = count();
    beginResetModel();
    groups_ = groups;
    // Cleared inside the reset, before views read again, so new groups are not shown with old
    // answers.
    trashable_.clear();
    endResetModel();
    if (count() != before) Q_EMIT countChanged();
}

void DuplicateGroupListModel::refreshRows() {
    // Without rows, index(0) would be invalid and the range below meaningless.
    if (groups_.isEmpty()) return;
    // Just these two roles depend on the kept file or the language; the id, hash and count labels
    // are made from the group alone.
    Q_EMIT dataChanged(index(0), index(count() - 1), {FilesRole, ReclaimableTextRole});
}

bool DuplicateGroupListModel::trashable(const QString& path) const {
    const auto known = trashable_.constFind(path);
    if (known != trashable_.cend()) return known.value();
    // With no test installed the answer is false, and it is cached like a real one. Installing new
    // sources does not clear it; setGroups does.
    const bool answer = sources_.isTrashable && sources_.isTrashable(path);
    trashable_.insert(path, answer);
    return answer;
}

QVariantList DuplicateGroupListModel::fileRows(int groupIndex) const {
    QVariantList rows;
    // An index outside the groups gives an empty list, not an error.
    if (groupIndex < 0 || groupIndex >= count()) return rows;
    const DuplicateGroup& group = groups_.at(groupIndex);
    // Asked once per group and shared by its rows, so all marks refer to the same kept file.
    const std::optional<QString> keeper = sources_.keeperPath ? sources_.keeperPath(group) : std::nullopt;
    const bool fr = french();
    const DuplicateDateFormatter& dates = DuplicateDateFormatter::forLanguage(fr);
    for (qsizetype i = 0; i < group.items.size(); ++i) {
        const DuplicateFileItem& item = group.items.at(i);
        // The path test goes through the cache, so rebuilding the rows after a new keeper choice
        // costs no second test.
        const duplicates_tab::RowMarks marks = duplicates_tab::rowMarks(group, keeper, item.path, trashable(item.path));
        rows.append(QVariantMap{
            {u"path"_s, item.path},
            {u"fileName"_s, duplicates_tab::duplicateFileName(item.path)},
            {u"modifiedText"_s, dates.format(item.modifiedAt)},
            {u"createdText"_s, dates.format(item.createdAt)},
            {u"sizeText"_s, ByteCountFormatter::fileSize(item.sizeBytes, fr)},
            {u"kept"_s, marks.kept},
            {u"first"_s, marks.first},
            {u"protectedMark"_s, marks.protectedMark},
            {u"last"_s, i == group.items.size() - 1},
        });
    }
    return rows;
}

// A flat list: rows have no children, so a valid parent gets 0.
int DuplicateGroupListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant DuplicateGroupListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count()) return {};
    const DuplicateGroup& group = groups_.at(index.row());
    switch (role) {
        case GroupIdRole: return group.id();
        case HashLabelRole: return duplicates_tab::groupHashLabel(group.hash);
        case CountLabelRole: return duplicates_tab::groupCountLabel(group.items.size());
        case ReclaimableTextRole:
            // An installed source decides the amount; otherwise the default counts one size per
            // extra file, so three copies of 10 MB free 20 MB.
            return ByteCountFormatter::fileSize(sources_.reclaimableBytes ? sources_.reclaimableBytes(group)
                                                                          : duplicates_tab::groupReclaimableBytes(group),
                                                french());
        // Builds the whole list at each read, so a card gets the current marks after refreshRows.
        case FilesRole: return fileRows(index.row());
        default: return {};
    }
}

QHash<int, QByteArray> DuplicateGroupListModel::roleNames() const {
    return {{GroupIdRole, "groupId"},
            {HashLabelRole, "hashLabel"},
            {CountLabelRole, "countLabel"},
            {ReclaimableTextRole, "reclaimableText"},
            {FilesRole, "files"}};
}

}  // namespace velmoras
