/*
 * Feeds a list model whole lists and checks that it reports only the differences, first on the
 * model alone and then through a QML Repeater. The first test connects the model's signals to
 * recorders and sets one list after another, so each step builds on the rows the previous one
 * left. The second binds the model to a QML property and compares delegate pointers before and
 * after that property changes, because a kept pointer is the proof that a delegate was updated and
 * not rebuilt.
 */
#include "Velmoras/kit/LiveRowsModel.h"
#include "tests/support/QmlTestHelper.h"

#include <QPointer>
#include <QQuickItem>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using velmoras::LiveRowsModel;
using velmoras::test::findByObjectName;
using velmoras::test::QmlTestHelper;

namespace {

QVariantMap row(const QString& key, const QString& value) { return {{u"key"_s, key}, {u"value"_s, value}}; }

// The (first, last) rows of each announcement of one kind.
struct Runs {
    // Both ends are inclusive, as Qt's row signals give them: four rows inserted into an empty
    // model are recorded as (0, 3).
    QList<std::pair<int, int>> runs;
    qsizetype size() const { return runs.size(); }
    const std::pair<int, int>& operator[](qsizetype i) const { return runs[i]; }
    void clear() { runs.clear(); }
};

// A new list announces only what differs: changed rows in place, rows added or removed at the end.
TEST(LiveRowsModelTest, OnlyTheRowsThatDifferChange) {
    LiveRowsModel model;
    Runs inserted, removed, changed;
    int resets = 0;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int last) { inserted.runs.append({first, last}); });
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [&](const QModelIndex&, int first, int last) { removed.runs.append({first, last}); });
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&](const QModelIndex& first, const QModelIndex& last) { changed.runs.append({first.row(), last.row()}); });
    // A reset makes a view drop its delegates, so it is counted apart and must still be zero at
    // the end.
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });

    model.setRows({row(u"a"_s, u"1"_s), row(u"b"_s, u"2"_s), row(u"c"_s, u"3"_s), row(u"d"_s, u"4"_s)});
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted[0].first, 0);
    EXPECT_EQ(inserted[0].second, 3);
    EXPECT_EQ(model.count(), 4);

    model.setRows(model.rows());  // the same values: nothing
    EXPECT_EQ(changed.size(), 0);

    // Rows 1, 2 and 3 of four change: one run; then rows 0 and 2: two runs.
    model.setRows({row(u"a"_s, u"1"_s), row(u"b"_s, u"9"_s), row(u"c"_s, u"9"_s), row(u"d"_s, u"9"_s)});
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0].first, 1);
    EXPECT_EQ(changed[0].second, 3);
    changed.clear();
    // Row 1 keeps its 9 between two changed rows, so the change splits into the runs (0, 0) and
    // (2, 2) instead of one run (0, 2).
    model.setRows({row(u"a"_s, u"0"_s), row(u"b"_s, u"9"_s), row(u"c"_s, u"0"_s), row(u"d"_s, u"9"_s)});
    ASSERT_EQ(changed.size(), 2);
    EXPECT_EQ(changed[0].first, 0);
    EXPECT_EQ(changed[1].first, 2);
    EXPECT_EQ(changed[1].second, 2);
    changed.clear();

    // Shorter with its first row changed: the tail goes, the first row changes.
    model.setRows({row(u"z"_s, u"0"_s), row(u"b"_s, u"9"_s)});
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(removed[0].first, 2);
    EXPECT_EQ(removed[0].second, 3);
    // Only the key of row 0 differs (a becomes z, the value stays 0), so a new key counts as a
    // change in place, not as a removal and an insertion.
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0].first, 0);
    // The role number is looked up by its name, so the test does not depend on which number the
    // model gives it.
    EXPECT_EQ(model.data(model.index(0), model.roleNames().key("modelData")).toMap().value(u"key"_s), u"z"_s);

    model.setRows({});
    EXPECT_EQ(model.count(), 0);
    EXPECT_EQ(removed.size(), 2);
    EXPECT_EQ(resets, 0);
    // With no rows left, index(0) has no row to point at, and the model must answer with an
    // invalid value.
    EXPECT_FALSE(model.data(model.index(0), model.roleNames().key("modelData")).isValid());
}

// A Repeater on the model keeps its delegates when values change: only the changed text is new.
TEST(LiveRowsModelTest, RepeaterKeepsItsDelegates) {
    QmlTestHelper qml;
    auto root = qml.createFromSource(R"(
import QtQuick
import Velmoras.Kit
Item {
    property var list: [{ key: "a", value: "1" }, { key: "b", value: "2" }]
    Column {
        Repeater {
            model: LiveRowsModel { rows: list }
            delegate: Text { required property var modelData; objectName: "row_" + modelData.key; text: modelData.value }
        }
    }
}
)");
    ASSERT_NE(root, nullptr);
    QmlTestHelper::processEvents(20);
    // QPointer turns null when its object is destroyed, so a delegate rebuilt at the same address
    // would still fail the comparisons below.
    QPointer<QObject> a = findByObjectName(root.get(), u"row_a"_s);
    QPointer<QObject> b = findByObjectName(root.get(), u"row_b"_s);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(b->property("text").toString(), u"2"_s);

    root->setProperty("list", QVariantList{QVariantMap{{u"key"_s, u"a"_s}, {u"value"_s, u"1"_s}},
                                           QVariantMap{{u"key"_s, u"b"_s}, {u"value"_s, u"7"_s}}});
    QmlTestHelper::processEvents(20);
    EXPECT_EQ(findByObjectName(root.get(), u"row_a"_s), a.data());
    EXPECT_EQ(findByObjectName(root.get(), u"row_b"_s), b.data());
    EXPECT_EQ(b->property("text").toString(), u"7"_s);

    root->setProperty("list", QVariantList{QVariantMap{{u"key"_s, u"a"_s}, {u"value"_s, u"1"_s}}});
    QmlTestHelper::processEvents(20);
    EXPECT_EQ(findByObjectName(root.get(), u"row_a"_s), a.data());
    EXPECT_EQ(findByObjectName(root.get(), u"row_b"_s), nullptr);
}

}  // namespace
