// The precomputed rows model: what a view is told when rows change, come or go.
#include "Velmoras/core/feature/VariantRowsModel.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// Makes one row per name, with that name as its only field, so that a row's identity and its
// content are the same string.
QList<QVariantMap> rowsOf(const QStringList& names) {
    QList<QVariantMap> out;
    for (const QString& n : names) out << QVariantMap{{u"name"_s, n}};
    return out;
}

QStringList namesOf(const VariantRowsModel& model) {
    QStringList out;
    for (const QVariantMap& r : model.rows()) out << r.value(u"name"_s).toString();
    return out;
}

// What a view heard: resets, inserted and removed ranges, redrawn rows.
struct Heard {
    // The lambdas capture this and have no receiver object, so the connections last as long as the
    // model. A Heard must therefore stay where it was built, and the model must not change its
    // rows once the Heard is gone.
    explicit Heard(VariantRowsModel& model) {
        QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { events << u"reset"_s; });
        QObject::connect(&model, &QAbstractItemModel::rowsInserted,
                         [this](const QModelIndex&, int first, int last) { events << u"insert %1-%2"_s.arg(first).arg(last); });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved,
                         [this](const QModelIndex&, int first, int last) { events << u"remove %1-%2"_s.arg(first).arg(last); });
        // Only the first row of the range is kept: a change of rows 1 to 3 would also read "change
        // 1".
        QObject::connect(&model, &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex& from, const QModelIndex&) { events << u"change %1"_s.arg(from.row()); });
    }
    QStringList events;
};

struct SpliceCase {
    const char* name;
    QStringList before;
    QStringList after;
    QStringList heard;
};
class VariantRowsSpliceTest : public ::testing::TestWithParam<SpliceCase> {};

TEST_P(VariantRowsSpliceTest, TellsOnlyWhatMoved) {
    const SpliceCase& c = GetParam();
    VariantRowsModel model({u"name"_s});
    model.setRows(rowsOf(c.before));
    // Attached after the first fill, so that only the splice is heard.
    Heard heard(model);
    int counts = 0;
    QObject::connect(&model, &VariantRowsModel::countChanged, [&] { ++counts; });
    model.spliceRows(rowsOf(c.after));
    EXPECT_EQ(namesOf(model), c.after);
    EXPECT_EQ(heard.events, c.heard);
    // One signal per splice, however many rows come or go: InsertedInTheMiddle goes from 2 rows to
    // 4 and still counts 1.
    EXPECT_EQ(counts, c.before.size() == c.after.size() ? 0 : 1);
}

// In ChangedThenInserted the rows a and z stay, and one old row faces two new ones between them:
// the first is redrawn as row 1, the other is inserted as row 2. In RepeatedRows both old rows
// match the first two new ones, which leaves nothing to match at the end, so only row 2 is new.
INSTANTIATE_TEST_SUITE_P(
    Cases, VariantRowsSpliceTest,
    ::testing::Values(
        // A row comes after one whose value changed (a mode, then the row it brings).
        SpliceCase{"ChangedThenInserted", {u"a"_s, u"mode"_s, u"z"_s}, {u"a"_s, u"mode*"_s, u"q"_s, u"z"_s}, {u"change 1"_s, u"insert 2-2"_s}},
        SpliceCase{"ChangedThenRemoved", {u"a"_s, u"mode*"_s, u"q"_s, u"z"_s}, {u"a"_s, u"mode"_s, u"z"_s}, {u"change 1"_s, u"remove 2-2"_s}},
        SpliceCase{"InsertedInTheMiddle", {u"a"_s, u"z"_s}, {u"a"_s, u"b"_s, u"c"_s, u"z"_s}, {u"insert 1-2"_s}},
        SpliceCase{"AppendedAtTheEnd", {u"a"_s}, {u"a"_s, u"b"_s}, {u"insert 1-1"_s}},
        SpliceCase{"RemovedAtTheStart", {u"a"_s, u"b"_s, u"c"_s}, {u"c"_s}, {u"remove 0-1"_s}},
        SpliceCase{"FromNothing", {}, {u"a"_s, u"b"_s}, {u"insert 0-1"_s}},
        SpliceCase{"ToNothing", {u"a"_s, u"b"_s}, {}, {u"remove 0-1"_s}},
        // Repeated rows: the unchanged ends never overlap.
        SpliceCase{"RepeatedRows", {u"x"_s, u"x"_s}, {u"x"_s, u"x"_s, u"x"_s}, {u"insert 2-2"_s}},
        SpliceCase{"SameCountRedrawsInPlace", {u"a"_s, u"b"_s, u"c"_s}, {u"a"_s, u"B"_s, u"c"_s}, {u"change 1"_s}},
        SpliceCase{"NothingChanged", {u"a"_s, u"b"_s}, {u"a"_s, u"b"_s}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// setRows() keeps its simpler promise: another count resets the list.
TEST(VariantRowsModelTest, SetRowsResetsOnAnotherCount) {
    VariantRowsModel model({u"name"_s});
    model.setRows(rowsOf({u"a"_s}));
    Heard heard(model);
    model.setRows(rowsOf({u"a"_s, u"b"_s}));
    // The growth from one row to two is heard as a reset alone, where spliceRows() would tell an
    // insertion.
    EXPECT_EQ(heard.events, QStringList{u"reset"_s});
}

}  // namespace
