// The results rows listed page by page: the rows appear as the view asks for them, and whatever
// the search, the filter, the edits and the moment they come, the rows listed are the ones the
// wizard's matching rule gives, with headers and counts over whole groups.
#include "Velmoras/model/ByteCountFormatter.h"
#include "Velmoras/smartsort/SmartSortScreenRules.h"
#include "Velmoras/smartsort/review/SmartSortResultRowsModel.h"
#include "tests/smartsort/SmartSortTestSupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using R = SmartSortResultRowsModel;
using Category = SmartSortFileCategory;

namespace {

const QStringList stems = {u"facture-edf"_s, u"Devis toiture"_s, u"ÉTÉ à la plage"_s, u"IMG_0042"_s, u"notes réunion"_s,
                           u"contrat"_s, u"quittance"_s};

SmartSortGroup groupOf(const QString& folder, Category category, int files, int seed) {
    SmartSortGroup group;
    group.category = category;
    group.suggestedFolderName = folder;
    group.destinationBase = u"/home/user/Documents"_s;
    for (int i = 0; i < files; ++i) {
        const int n = seed + i;
        SmartSortFileItem item = test::documentItem(stems[n % stems.size()] + u' ' + QString::number(n) + u".pdf"_s, std::nullopt);
        item.sizeBytes = 100;
        item.isSelected = true;
        group.items.append(item);
    }
    return group;
}

// Four groups of 30 to 70 files: a page ends inside a group and the listing crosses groups.
QList<SmartSortGroup> sampleGroups() {
    return {groupOf(u"Factures"_s, Category::documents, 70, 0), groupOf(u"Images"_s, Category::images, 30, 100),
            groupOf(u"Devis"_s, Category::documents, 45, 200), groupOf(u"Divers"_s, Category::other, 40, 300)};
}

// A row as a short text: "H <group id>", "F <file name> #<position>" or "E <group id>".
QString rowText(const R& model, int row) {
    const QModelIndex at = model.index(row);
    const QString kind = model.data(at, R::KindRole).toString();
    if (kind == u"file"_s)
        return u"F "_s + model.data(at, R::FileNameRole).toString() + u" #"_s + QString::number(model.data(at, R::PositionRole).toInt());
    const QString group = model.data(at, R::GroupIdRole).toString();
    return (kind == u"header"_s ? u"H "_s : u"E "_s) + group;
}

QStringList listed(const R& model) {
    QStringList rows;
    for (int r = 0; r < model.rowCount(); ++r) rows.append(rowText(model, r));
    return rows;
}

void fetchAll(R& model) {
    while (model.canFetchMore({})) model.fetchMore({});
}

// The rows every group would show under the wizard's own matching rule, listed at once.
QStringList expectedRows(const QList<SmartSortGroup>& groups, const QString& search, std::optional<Category> filter) {
    QStringList rows;
    for (const SmartSortGroup& group : groups) {
        if (!smartsortui::groupVisible(group, search, filter)) continue;
        const QString id = group.id.toString(QUuid::WithoutBraces);
        rows.append(u"H "_s + id);
        int position = 0;
        for (const auto& item : smartsortui::smartSortMatchingFiles(group, search))
            rows.append(u"F "_s + item.fileName + u" #"_s + QString::number(position++));
        rows.append(u"E "_s + id);
    }
    return rows;
}

int expectedShownGroups(const QList<SmartSortGroup>& groups, const QString& search, std::optional<Category> filter) {
    int shown = 0;
    for (const SmartSortGroup& group : groups) shown += smartsortui::groupVisible(group, search, filter) ? 1 : 0;
    return shown;
}

// What the model told its views: resets, inserted ranges, redrawn first rows, count changes.
struct Signals {
    explicit Signals(R& model) {
        QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { ++resets; });
        QObject::connect(&model, &QAbstractItemModel::rowsInserted,
                         [this](const QModelIndex&, int first, int last) { inserted.append({first, last}); });
        QObject::connect(&model, &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex& from, const QModelIndex&) { changed.append(from.row()); });
        QObject::connect(&model, &R::countChanged, [this] { ++counts; });
    }
    void clear() {
        resets = 0;
        inserted.clear();
        changed.clear();
        counts = 0;
    }
    int resets = 0;
    QList<std::pair<int, int>> inserted;
    QList<int> changed;
    int counts = 0;
};

struct SearchCase {
    const char* name;
    QString search;
    std::optional<Category> filter;
};

void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class PagedSearch : public testing::TestWithParam<SearchCase> {};

// Every search lists, page by page, exactly the rows of the matching rule, and the group-level
// answers (shown groups, matching files) agree with it.
TEST_P(PagedSearch, ListsTheRowsOfTheMatchingRule) {
    const SearchCase& c = GetParam();
    const QList<SmartSortGroup> groups = sampleGroups();
    R model;
    model.setGroups(groups);
    model.setSearchText(c.search);
    model.setCategoryFilter(c.filter);
    const QStringList expected = expectedRows(groups, c.search, c.filter);
    // The first page, at most, before the view asks for more.
    EXPECT_LE(model.rowCount(), R::pageRows + 1);
    EXPECT_EQ(model.canFetchMore({}), expected.size() > model.rowCount());
    fetchAll(model);
    EXPECT_EQ(listed(model), expected);
    EXPECT_EQ(model.shownGroupCount(), expectedShownGroups(groups, c.search, c.filter));
    for (const SmartSortGroup& group : groups) {
        QList<QUuid> ids;
        for (const auto& item : smartsortui::smartSortMatchingFiles(group, c.search)) ids.append(item.id);
        EXPECT_EQ(model.matchingFileIds(group.id), ids) << group.suggestedFolderName.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Searches, PagedSearch,
    testing::Values(SearchCase{"NoSearch", QString(), std::nullopt}, SearchCase{"OtherCase", u"FACTURE"_s, std::nullopt},
                    SearchCase{"AccentedCapitals", u"été à"_s, std::nullopt}, SearchCase{"OneLetter", u"q"_s, std::nullopt},
                    SearchCase{"SpacesOnly", u" "_s, std::nullopt}, SearchCase{"ADigitRun", u"20"_s, std::nullopt},
                    SearchCase{"MatchesNothing", u"zzz"_s, std::nullopt},
                    // Every letter and letter pair occurs in some name, but no name holds it all.
                    SearchCase{"LettersPresentButNoName", u"contrat 1.pdf"_s, std::nullopt},
                    // The end of one name and the start of the next are not one name.
                    SearchCase{"AcrossTwoNames", u".pdffacture"_s, std::nullopt},
                    SearchCase{"WholeNameOnly", u"quittance 6.pdf"_s, std::nullopt},
                    SearchCase{"FilterOnly", QString(), Category::documents},
                    SearchCase{"FilterAndSearch", u"devis"_s, Category::documents},
                    SearchCase{"FilterWithoutItsCategory", QString(), Category::music}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ResultRowsPaging, RowsAppearAsTheViewAsksForThem) {
    const QList<SmartSortGroup> groups = sampleGroups();
    R model;
    Signals told(model);
    model.setGroups(groups);
    const QStringList all = expectedRows(groups, QString(), std::nullopt);
    ASSERT_GT(all.size(), 3 * R::pageRows);
    // One page: the first group's header and its first files; its end row comes later.
    EXPECT_EQ(listed(model), all.mid(0, R::pageRows));
    ASSERT_TRUE(model.canFetchMore({}));
    EXPECT_FALSE(model.canFetchMore(model.index(0)));

    // Each fetch appends the next page at the end, continuing the group it stopped in.
    told.clear();
    model.fetchMore({});
    EXPECT_EQ(told.inserted, (QList<std::pair<int, int>>{{R::pageRows, 2 * R::pageRows - 1}}));
    EXPECT_EQ(told.counts, 1);
    EXPECT_EQ(told.resets, 0);
    EXPECT_EQ(listed(model), all.mid(0, 2 * R::pageRows));
    EXPECT_EQ(model.data(model.index(R::pageRows), R::PositionRole).toInt(), R::pageRows - 1);

    fetchAll(model);
    EXPECT_EQ(listed(model), all);
    EXPECT_FALSE(model.canFetchMore({}));
    // A fetch past the end changes nothing.
    told.clear();
    model.fetchMore({});
    EXPECT_TRUE(told.inserted.isEmpty());
    EXPECT_EQ(model.rowCount(), all.size());
}

TEST(ResultRowsPaging, HeadersCountWholeGroupsWhateverIsListed) {
    QList<SmartSortGroup> groups = sampleGroups();
    groups[0].items[60].isSelected = false;  // not listed on the first page
    R model;
    model.setGroups(groups);
    model.setMarks({groups[0].items[65].id, groups[0].items[1].id, groups[2].items[0].id});
    model.setSearchText(u"facture"_s);
    ASSERT_EQ(rowText(model, 0), u"H "_s + groups[0].id.toString(QUuid::WithoutBraces));
    EXPECT_EQ(model.data(model.index(0), R::CountTextRole), u"69/70"_s);
    EXPECT_FALSE(model.data(model.index(0), R::AllSelectedRole).toBool());
    EXPECT_EQ(model.data(model.index(0), R::GroupSizeTextRole), ByteCountFormatter::fileSize(6900));
    // Marks on files the search hides, and on files not listed yet, count too.
    EXPECT_EQ(model.data(model.index(0), R::RequalifyCountRole).toInt(), 2);

    // A selection toggled on a file that is not listed redraws its group's header.
    Signals told(model);
    groups[0].items[60].isSelected = true;
    model.setGroups(groups);
    EXPECT_EQ(told.resets, 0);
    EXPECT_EQ(told.changed, QList<int>{0});
    EXPECT_EQ(model.data(model.index(0), R::CountTextRole), u"70/70"_s);
    EXPECT_TRUE(model.data(model.index(0), R::AllSelectedRole).toBool());

    model.setMarks({});
    EXPECT_EQ(model.data(model.index(0), R::RequalifyCountRole).toInt(), 0);
}

TEST(ResultRowsPaging, ASearchOrFilterChangeMidPagingStartsAFreshListing) {
    const QList<SmartSortGroup> groups = sampleGroups();
    R model;
    model.setGroups(groups);
    model.fetchMore({});
    model.fetchMore({});
    ASSERT_EQ(model.rowCount(), 3 * R::pageRows);

    Signals told(model);
    model.setSearchText(u"devis"_s);
    EXPECT_EQ(told.resets, 1);
    const QStringList devis = expectedRows(groups, u"devis"_s, std::nullopt);
    EXPECT_EQ(listed(model), devis.mid(0, R::pageRows));
    fetchAll(model);
    EXPECT_EQ(listed(model), devis);

    // Back to no search halfway through: the first page again, not the rows of before.
    model.setSearchText(QString());
    EXPECT_EQ(listed(model), expectedRows(groups, QString(), std::nullopt).mid(0, R::pageRows));
    model.fetchMore({});
    model.setCategoryFilter(Category::other);
    fetchAll(model);
    EXPECT_EQ(listed(model), expectedRows(groups, QString(), Category::other));
    EXPECT_EQ(model.shownGroupCount(), 1);

    // A search that matches nothing leaves nothing to fetch.
    model.setSearchText(u"zzz"_s);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.canFetchMore({}));
    EXPECT_EQ(model.shownGroupCount(), 0);
}

TEST(ResultRowsPaging, EditsMidPagingKeepTheRowsListed) {
    QList<SmartSortGroup> groups = sampleGroups();
    R model;
    model.setGroups(groups);
    model.fetchMore({});
    ASSERT_EQ(model.rowCount(), 2 * R::pageRows);
    Signals told(model);

    // A toggle on a file of the second page redraws its row and its header, nothing else.
    const QString name = groups[0].items[60].fileName;
    groups[0].items[60].isSelected = false;
    model.setGroups(groups);
    EXPECT_EQ(told.resets, 0);
    EXPECT_EQ(model.rowCount(), 2 * R::pageRows);
    EXPECT_EQ(told.changed, (QList<int>{61, 0}));
    EXPECT_TRUE(rowText(model, 61).startsWith(u"F "_s + name));
    EXPECT_FALSE(model.data(model.index(61), R::SelectedRole).toBool());

    // A file added to a group not listed yet shows when the listing gets there.
    SmartSortFileItem late = test::documentItem(u"tardif.pdf"_s, std::nullopt);
    groups[3].items.append(late);
    model.setGroups(groups);
    EXPECT_EQ(told.resets, 0);
    fetchAll(model);
    EXPECT_EQ(listed(model), expectedRows(groups, QString(), std::nullopt));

    // A file moved between groups rebuilds the rows, as many as were listed, so that the list
    // can stay where it was.
    const int before = model.rowCount();
    groups[1].items.append(groups[0].items.takeAt(3));
    model.setGroups(groups);
    EXPECT_EQ(told.resets, 1);
    EXPECT_GE(model.rowCount(), before);
    fetchAll(model);
    EXPECT_EQ(listed(model), expectedRows(groups, QString(), std::nullopt));

    // With every row listed, what is added at the end is listed at once: a file of the last
    // group (its end row moves), then a new group after it, inserted without a rebuild.
    fetchAll(model);
    groups[3].items.append(test::documentItem(u"dernier.pdf"_s, std::nullopt));
    model.setGroups(groups);
    EXPECT_EQ(listed(model), expectedRows(groups, QString(), std::nullopt));
    told.clear();
    const int listedBefore = model.rowCount();
    groups.append(groupOf(u"Nouveau"_s, Category::documents, 3, 500));
    model.setGroups(groups);
    EXPECT_EQ(told.resets, 0);
    EXPECT_EQ(told.inserted, (QList<std::pair<int, int>>{{listedBefore, listedBefore + 4}}));
    EXPECT_EQ(listed(model), expectedRows(groups, QString(), std::nullopt));
}

TEST(ResultRowsPaging, TheSearchReadsTheNamesOfNow) {
    QList<SmartSortGroup> groups = sampleGroups();
    R model;
    model.setGroups(groups);
    model.setSearchText(u"renommé"_s);
    EXPECT_EQ(model.rowCount(), 0);
    // A file renamed in place (same count, same ids) is found by its new name only.
    const QString old = groups[2].items[5].fileName;
    groups[2].items[5].fileName = u"Renommé.pdf"_s;
    model.setGroups(groups);
    EXPECT_EQ(listed(model), expectedRows(groups, u"renommé"_s, std::nullopt));
    EXPECT_EQ(model.rowCount(), 3);
    model.setSearchText(old);
    fetchAll(model);
    EXPECT_EQ(listed(model), expectedRows(groups, old, std::nullopt));
    // Groups replaced by new results with other names.
    const QList<SmartSortGroup> fresh = {groupOf(u"Autres"_s, Category::documents, 12, 400)};
    model.setGroups(fresh);
    model.setSearchText(u"contrat"_s);
    fetchAll(model);
    EXPECT_EQ(listed(model), expectedRows(fresh, u"contrat"_s, std::nullopt));
}

}  // namespace
