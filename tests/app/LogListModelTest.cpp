/*
 * Checks the list model behind the log console: its cap on lines, how it follows a journal, the
 * style of a line and the text of a time stamp. Entries arrive either through append, in batches,
 * or through sync, which compares the model with a whole journal and changes only the rows that
 * differ where it can. Signal counters show which kind of change the views were told about. One
 * test runs the model inside a real view model, where lines appear only after a turn of the main
 * loop.
 */
#include "Velmoras/app/AppViewModel.h"
#include "Velmoras/app/LogListModel.h"
#include "tests/app/ViewModelTestSupport.h"

#include <QUuid>

#include <gtest/gtest.h>

using namespace velmoras;
using namespace Qt::StringLiterals;

namespace {

// The text of each entry is its number, which makes trimming easy to follow. Each entry gets a new
// id, so two calls with the same numbers do not give equal entries.
LogEntryList lines(int from, int count) {
    LogEntryList out;
    for (int i = 0; i < count; ++i) out.append(LogEntry{QUuid::createUuid(), QDateTime::currentDateTimeUtc(), QString::number(from + i), false});
    return out;
}

TEST(LogListModelTest, KeepsTheLastFiveThousandLines) {
    LogListModel model;
    model.append(lines(0, 4990));
    model.append(lines(4990, 30));
    ASSERT_EQ(model.count(), 5000);
    EXPECT_EQ(model.entries().constFirst().line, u"20"_s);
    EXPECT_EQ(model.entries().constLast().line, u"5019"_s);
    // A batch larger than the cap replaces everything: it runs from 6000 to 12999, and its last
    // 5000 lines start at 8000.
    model.append(lines(6000, 7000));
    ASSERT_EQ(model.count(), 5000);
    EXPECT_EQ(model.entries().constFirst().line, u"8000"_s);
}

TEST(LogListModelTest, SyncAppliesTrimmedHeadAndNewTail) {
    LogListModel model;
    LogEntryList journal = lines(0, 10);
    model.sync(journal);
    int inserted = 0, removed = 0, resets = 0;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&] { ++inserted; });
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [&] { ++removed; });
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
    // Three lines are added at the end and two removed at the front, so eight of the old rows
    // remain. One insertion and one removal are enough, and views keep their place because there
    // is no reset.
    journal.append(lines(10, 3));
    journal.remove(0, 2);
    model.sync(journal);
    EXPECT_EQ(model.entries(), journal);
    EXPECT_EQ(inserted, 1);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(resets, 0);
    // These entries share nothing with the current rows, so the model is reset instead.
    model.sync(lines(50, 2));
    EXPECT_EQ(resets, 1);
    model.sync({});
    EXPECT_EQ(model.count(), 0);
}

TEST(LogListModelTest, LineStylesTakeTheFirstMatchingRule) {
    auto style = [](const QString& line, bool error) { return LogListModel::lineStyle(LogEntry{{}, {}, line, error}); };
    // The order of the rules shows where two apply: a section heading wins over the error flag,
    // and the error flag wins over the dry-run prefix.
    EXPECT_EQ(style(u"=== Section ==="_s, true), u"section"_s);
    EXPECT_EQ(style(u"[DRY-RUN] rm -rf x"_s, true), u"error"_s);
    EXPECT_EQ(style(u"[DRY-RUN] ls"_s, false), u"dryRun"_s);
    EXPECT_EQ(style(u"✓ done"_s, false), u"success"_s);
    EXPECT_EQ(style(u"OK"_s, false), u"success"_s);
    EXPECT_EQ(style(u"plain"_s, false), u"plain"_s);
}

TEST(LogListModelTest, FollowsThePublishedLogOfTheViewModel) {
    AppViewModel vm;
    test::settle(vm);
    LogListModel* model = vm.general()->logModel();
    EXPECT_EQ(model->entries(), vm.general()->logs()) << "the start-up lines";
    vm.appendLog(u"one"_s);
    vm.appendLog(u"two"_s, true);
    // appendLog has been called twice, but both the model and the published log still lack the
    // lines until the next turn.
    EXPECT_EQ(model->entries(), vm.general()->logs()) << "nothing before the publication";
    test::runOneMainTurn();
    ASSERT_GE(model->count(), 2);
    EXPECT_EQ(model->entries().constLast().line, u"two"_s);
    EXPECT_TRUE(model->entries().constLast().isError);
    EXPECT_EQ(model->entries(), vm.general()->logs());
    vm.general()->clearLogs();
    EXPECT_EQ(model->count(), 0);
}

}  // namespace

namespace {

TEST(LogListModelTest, FullJournalStillAnnouncesEveryAppendedBatch) {
    LogListModel model;
    model.append(lines(0, LogListModel::maximumEntries));
    int appended = 0;
    QObject::connect(&model, &LogListModel::entriesAppended, [&] { ++appended; });
    // The count stays at the cap; the console follows the batch all the same.
    LogEntryList later = model.entries().mid(3);
    later.append(lines(9000, 3));
    // Three lines leave and three arrive, so the count is the same before and after. A view that
    // watched only the count would miss the batch, hence the separate signal.
    model.sync(later);
    EXPECT_EQ(model.count(), LogListModel::maximumEntries);
    EXPECT_EQ(appended, 1);
    model.append(lines(9100, 2));
    EXPECT_EQ(appended, 2);
    EXPECT_EQ(model.entries().constLast().line, u"9101"_s);
    model.clear();
    // Clearing is not an append, so the counter stays at 2.
    EXPECT_EQ(appended, 2);
}

TEST(LogListModelTest, TimeStampFollowsTheLocaleWithSeconds) {
    // Made from local time and converted to UTC. The expected text is the local time again, so the
    // test holds in whatever time zone it runs.
    const QDateTime date = QDateTime(QDate(2026, 3, 1), QTime(14, 5, 9)).toUTC();
    EXPECT_EQ(LogListModel::timeText(date, QLocale(QLocale::French, QLocale::France)), u"14:05:09"_s);
    const QString us = LogListModel::timeText(date, QLocale(QLocale::English, QLocale::UnitedStates));
    // Only the start and the end are compared, which leaves open the kind of space between the
    // time and PM.
    EXPECT_TRUE(us.startsWith(u"2:05:09"_s)) << us.toStdString();
    EXPECT_TRUE(us.endsWith(u"PM"_s)) << us.toStdString();
}

}  // namespace
