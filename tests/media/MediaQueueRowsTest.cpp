// The queue panes' rows: the engine publishes the one row a progress step changes, the row
// models redraw that row's changed roles only and keep their counters, and the video-link
// variant names its rows after their jobs and sums the queue up in its own header.
#include "tests/media/MediaWorkspaceTestSupport.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using namespace velmoras::test;

namespace {

using State = MediaQueueItemState;
using Role = MediaQueueRowModel::Role;

// Builds n waiting image rows whose paths differ by index, such as /tmp/f0.png and /tmp/f1.png.
// Another stem gives rows that share no path with the first set, which is how a test can hand over
// a whole new list.
MediaQueueItemList queuedRows(int n, const QString& stem = u"/tmp/f"_s) {
    MediaQueueItemList rows;
    for (int i = 0; i < n; ++i) rows << MediaQueueItemProgress::queuedRow(stem + QString::number(i) + u".png"_s, MediaAssetType::image);
    return rows;
}

// What a row model tells its views.
struct RowSignals {
    explicit RowSignals(QAbstractItemModel* model) {
        QObject::connect(model, &QAbstractItemModel::modelReset, [this] { ++structural; });
        QObject::connect(model, &QAbstractItemModel::layoutChanged, [this] { ++structural; });
        QObject::connect(model, &QAbstractItemModel::rowsInserted, [this] { ++structural; });
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, [this] { ++structural; });
        // Adds the signal's full row range to what earlier signals left, so one signal for rows 0
        // to 1 and two single-row signals both read as 0, 1. The roles are overwritten instead, so
        // they describe the last signal alone.
        QObject::connect(model, &QAbstractItemModel::dataChanged, [this](const QModelIndex& from, const QModelIndex& to, const QList<int>& r) {
            for (int row = from.row(); row <= to.row(); ++row) rows << row;
            roles = r;
        });
    }
    // Stays 0 as long as the model neither resets, re-lays out, inserts nor removes rows.
    int structural = 0;
    QList<int> rows;
    // In Qt an empty role list on dataChanged means that every role may have changed, so an empty
    // value here is not the same as "nothing changed".
    QList<int> roles;
};

// --- The engine's row publication -------------------------------------------------------------

class QueueRowPublicationTest : public ::testing::Test {
protected:
    // The rows and the busy flag are set before the connections are made, so the list signal of
    // this setup is not counted and lists starts at 0 in the test body.
    void SetUp() override {
        m.setMediaQueueItems(queuedRows(50));
        m.setMediaQueueBusy(true);
        QObject::connect(&m, &MediaModel::mediaQueueItemsChanged, [this] { ++lists; });
        QObject::connect(&m, &MediaModel::mediaQueueItemChanged, [this](int row) { changed << row; });
    }
    // The busy flag was raised by hand and no run exists that would lower it.
    void TearDown() override { m.setMediaQueueBusy(false); }
    MediaWorkspaceHarness h;
    // Bound to an object inside h, so h has to stay declared first: members are initialised in
    // declaration order.
    MediaModel& m = *h.media;
    int lists = 0;
    QList<int> changed;
};

// Walks row 7 through start, tick, output line and finish, clearing the record between steps so
// that each check sees one step's signals. The list counter is left to run, so its final 0 covers
// the whole walk.
TEST_F(QueueRowPublicationTest, EachStepOfARunningJobPublishesItsRowOnly) {
    m.markMediaQueueItemRunning(7);
    EXPECT_EQ(changed, QList<int>{7});
    EXPECT_EQ(m.mediaQueueItems().at(7).state, State::running);
    // The job started 20 s ago: the next tick moves its bar and its times.
    m.mediaQueueItemStartDates.insert(m.mediaQueueItems().at(7).id, QDateTime::currentDateTimeUtc().addSecs(-20));

    changed.clear();
    // Called directly rather than waiting for a timer. Row 7 alone is running and has a start
    // date, so the 49 queued rows must not be published.
    m.tickMediaQueueProgress(50);
    EXPECT_EQ(changed, QList<int>{7}) << "the timer moves the running row alone";

    changed.clear();
    // The row is found by its id, not its index. The tool's tag and the padding after it are cut
    // off, and the rest of the line becomes the detail text.
    m.applyVideoURLProgressLine(m.mediaQueueItems().at(7).id, u"[download]  45.3% of 10.00MiB at 1.20MiB/s ETA 00:08"_s);
    EXPECT_EQ(changed, QList<int>{7});
    EXPECT_EQ(m.mediaQueueItems().at(7).detailText, u"45.3% of 10.00MiB at 1.20MiB/s ETA 00:08"_s);

    changed.clear();
    MediaOptimizationJobResult result;
    result.success = true;
    m.markMediaQueueItemFinished(7, result);
    EXPECT_EQ(changed, QList<int>{7});
    EXPECT_EQ(m.mediaQueueItems().at(7).state, State::done);
    EXPECT_EQ(lists, 0) << "no step republishes the whole list";
    // Samples both ends of the list and both neighbours of row 7, where an index that is off by
    // one would show.
    for (int i : {0, 6, 8, 49}) EXPECT_EQ(m.mediaQueueItems().at(i).state, State::queued) << i;
}

// With rows 3 and 4 running out of 50, pausing and resuming must each publish those two once, in
// ascending order, and leave the 48 queued rows silent.
TEST_F(QueueRowPublicationTest, PauseAndResumeTouchTheRunningRowsOnly) {
    m.markMediaQueueItemRunning(3);
    m.markMediaQueueItemRunning(4);
    changed.clear();
    m.pauseMediaQueue();
    EXPECT_EQ(changed, (QList<int>{3, 4}));
    changed.clear();
    m.resumeMediaQueue();
    EXPECT_EQ(changed, (QList<int>{3, 4}));
    EXPECT_EQ(lists, 0);
}

// Writing a row back with equal content is no change. With 50 rows the valid indexes are 0 to 49,
// so 50, -1 and 99 are ignored, and the list does not grow to fit them.
TEST_F(QueueRowPublicationTest, UnchangedOrMissingRowsPublishNothing) {
    m.setMediaQueueItem(7, m.mediaQueueItems().at(7));
    m.setMediaQueueItem(50, MediaQueueItemProgress{});
    m.setMediaQueueItem(-1, MediaQueueItemProgress{});
    m.editMediaQueueItem(99, [](MediaQueueItemProgress& row) { row.progress = 0.5; });
    EXPECT_TRUE(changed.isEmpty());
    EXPECT_EQ(lists, 0);
    EXPECT_EQ(m.mediaQueueItems().size(), 50);
}

// --- Roles of a change ------------------------------------------------------------------------

struct RoleCase {
    const char* name;
    MediaQueueRowModel::Variant variant;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*edit)(MediaQueueItemProgress&);
    QList<int> roles;
};

class QueueRowRolesTest : public ::testing::TestWithParam<RoleCase> {};

// Applies one edit to a copy of a running row at 0.25 and compares the roles named for the pair.
// Both lists are sorted first, so the order in which the model names roles does not matter.
TEST_P(QueueRowRolesTest, NamesTheRolesThatChanged) {
    MediaQueueRowModel model(GetParam().variant);
    MediaQueueItemProgress before = MediaQueueItemProgress::queuedRow(u"/tmp/a.png"_s, MediaAssetType::image);
    before.state = State::running;
    before.progress = 0.25;
    MediaQueueItemProgress after = before;
    GetParam().edit(after);
    QList<int> roles = model.changedRoles(before, after);
    QList<int> expected = GetParam().roles;
    std::sort(roles.begin(), roles.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(roles, expected);
}

using V = MediaQueueRowModel::Variant;

// Some fields reach further than their own role. The elapsed and remaining times also feed the
// combined time text, and a new id on a download row changes its name and thumbnail, because both
// are looked up by job. A state change from running to done brings its three roles together.
// Download rows show no times, so a new elapsed value names no role at all. Going from 0.25 to NaN
// is a real change.
INSTANTIATE_TEST_SUITE_P(
    Changes, QueueRowRolesTest,
    ::testing::Values(
        RoleCase{"ProgressTick", V::media, [](MediaQueueItemProgress& r) { r.progress = 0.5; }, {Role::ProgressRole, Role::PercentRole}},
        RoleCase{"ElapsedAndEta", V::media, [](MediaQueueItemProgress& r) { r.elapsedSeconds = 4; r.etaSeconds = 9; },
                 {Role::TimeRole, Role::ElapsedRole, Role::EtaRole}},
        RoleCase{"DetailText", V::media, [](MediaQueueItemProgress& r) { r.detailText = u"frame=3"_s; }, {Role::DetailRole}},
        RoleCase{"StateChange", V::media, [](MediaQueueItemProgress& r) { r.state = State::done; },
                 {Role::StateRole, Role::IconRole, Role::QueuedRole}},
        RoleCase{"DownloadedFileName", V::videoURL, [](MediaQueueItemProgress& r) { r.fileName = u"clip.m4a"_s; }, {Role::NameRole}},
        RoleCase{"AnotherJob", V::videoURL, [](MediaQueueItemProgress& r) { r.id = u"B"_s; },
                 {Role::IdRole, Role::NameRole, Role::ThumbnailRole}},
        RoleCase{"DownloadRowsShowNoTimes", V::videoURL, [](MediaQueueItemProgress& r) { r.elapsedSeconds = 12; }, {}},
        RoleCase{"NotANumberTwice", V::media, [](MediaQueueItemProgress& r) { r.progress = std::nan(""); }, {Role::ProgressRole, Role::PercentRole}},
        RoleCase{"Nothing", V::media, [](MediaQueueItemProgress&) {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// NaN never compares equal to itself, so a plain comparison would report a change on every update.
// The suite name can be shared with the parameterised cases because those are registered under the
// prefix Changes.
TEST(QueueRowRolesTest, NotANumberStaysTheSameValue) {
    MediaQueueRowModel model;
    MediaQueueItemProgress a = MediaQueueItemProgress::queuedRow(u"/tmp/a.png"_s, MediaAssetType::image);
    a.progress = std::nan("");
    EXPECT_TRUE(model.changedRoles(a, a).isEmpty()) << "NaN to NaN is no change to draw";
}

// --- The media pane's rows and counters ------------------------------------------------------

class MediaQueueRowsTest : public MediaWorkspaceTest {};

// The recorders are attached after row 7 is marked running, so they see the edit and nothing
// before it.
TEST_F(MediaQueueRowsTest, AProgressTickRedrawsOneRowAndNothingElse) {
    m.setMediaQueueItems(queuedRows(200));
    m.markMediaQueueItemRunning(7);
    ASSERT_EQ(s.queueRows()->count(), 200);
    const QVariantMap neighbourBefore = s.queueRows()->row(8);
    RowSignals rows(s.queueRows());
    int counters = 0, screen = 0;
    QObject::connect(s.queueRows(), &MediaQueueRowModel::countsChanged, [&] { ++counters; });
    QObject::connect(&s, &MediaWorkspaceState::stateChanged, [&] { ++screen; });

    // Three fields change inside one edit, and the row must still be reported once. A publication
    // per field would make the recorded rows 7, 7, 7.
    m.editMediaQueueItem(7, [](MediaQueueItemProgress& row) {
        row.progress = 0.456;
        row.elapsedSeconds = 75;
        row.detailText = u"frame=42"_s;
    });
    EXPECT_EQ(rows.structural, 0);
    EXPECT_EQ(rows.rows, QList<int>{7});
    QList<int> roles = rows.roles;
    std::sort(roles.begin(), roles.end());
    // Only the received roles are sorted, so this list has to be written in the ascending order of
    // the enum. EtaRole is expected although the remaining time was not edited: a new elapsed time
    // brings the three time roles together.
    EXPECT_EQ(roles, (QList<int>{Role::ProgressRole, Role::PercentRole, Role::DetailRole, Role::TimeRole, Role::ElapsedRole,
                                 Role::EtaRole}));
    EXPECT_EQ(counters, 0);
    EXPECT_EQ(screen, 0) << "a tick leaves the counters and the header alone";
    const QVariantMap row = s.queueRows()->row(7);
    // Percentages are cut, not rounded: 0.456 is 45.6 percent and shows as 45%. In the same row,
    // 75 seconds read as 01:15.
    EXPECT_EQ(row.value(u"percent"_s), u"45%"_s);
    EXPECT_EQ(row.value(u"timeText"_s), u"T 01:15"_s);
    EXPECT_EQ(row.value(u"detail"_s), u"frame=42"_s);
    EXPECT_EQ(s.queueRows()->row(8), neighbourBefore);
}

// Four rows with two running give 0 / 4, 2 processing and 2 waiting. Finishing row 0 moves it from
// the running count to the done count, giving 1 / 4 and 1 processing.
TEST_F(MediaQueueRowsTest, AFinishedRowMovesTheCountersAtOnce) {
    m.setMediaQueueItems(queuedRows(4));
    // No run is started here, so the flag is raised by hand: pausing a queue that is not busy has
    // no effect, and the paused check below would fail.
    m.setMediaQueueBusy(true);
    m.markMediaQueueItemRunning(0);
    m.markMediaQueueItemRunning(1);
    EXPECT_EQ(s.filesCounterText(), u"0 / 4 files"_s);
    EXPECT_EQ(s.runningCounterText(), u"2 processing"_s);
    EXPECT_EQ(s.waitingCounterText(), u"2 waiting"_s);
    int screen = 0;
    QObject::connect(&s, &MediaWorkspaceState::stateChanged, [&] { ++screen; });
    MediaOptimizationJobResult ok;
    ok.success = true;
    m.markMediaQueueItemFinished(0, ok);
    // At least one signal is required. The exact number is left open, since one finish may touch
    // several values.
    EXPECT_GE(screen, 1);
    EXPECT_EQ(s.filesCounterText(), u"1 / 4 files"_s);
    EXPECT_EQ(s.runningCounterText(), u"1 processing"_s);
    EXPECT_EQ(s.processedChipText(), u"1/4"_s);
    m.pauseMediaQueue();
    EXPECT_EQ(s.runningCounterText(), QString()) << "paused rows count in the total only";
    EXPECT_EQ(s.filesCounterText(), u"1 / 4 files"_s);
    // Ends the busy state that was raised by hand before the list is replaced.
    m.cancelMediaQueue();
    // A whole new list recounts from scratch.
    m.setMediaQueueItems(queuedRows(3, u"/tmp/g"_s));
    EXPECT_EQ(s.filesCounterText(), u"0 / 3 files"_s);
    EXPECT_EQ(s.waitingCounterText(), u"3 waiting"_s);
}

// --- The video-link queue --------------------------------------------------------------------

TEST_F(MediaQueueRowsTest, DownloadRowsShowTheirJobOrTheirFileName) {
    // The map holds job A alone, so the first row finds its job and the second has to fall back to
    // its file name.
    h.video->setMediaVideoURLQueueJobsByID({{u"A"_s, videoURLJob(u"A"_s, u"Holiday clip"_s, u"https://img.test/a.jpg"_s)}});
    m.setMediaQueueItems(videoURLQueueRows());
    MediaQueueRowModel* rows = s.videoURLPanel()->queueRows();
    ASSERT_EQ(rows->count(), 2);
    EXPECT_EQ(rows->row(0).value(u"name"_s), u"Holiday clip"_s);
    EXPECT_EQ(rows->row(0).value(u"thumbnail"_s), u"https://img.test/a.jpg"_s);
    EXPECT_EQ(rows->row(0).value(u"symbol"_s), u"arrow.down.circle.fill"_s);
    EXPECT_EQ(rows->row(0).value(u"timeText"_s), QString()) << "download rows show no times";
    // A row whose job is not in the map: its file name and the placeholder.
    EXPECT_EQ(rows->row(1).value(u"name"_s), u"b.mp4"_s);
    EXPECT_EQ(rows->row(1).value(u"thumbnail"_s), QString());
    // The media pane keeps its own symbol for the same running row.
    EXPECT_EQ(s.queueRows()->row(0).value(u"symbol"_s), u"arrow.triangle.2.circlepath"_s);

    RowSignals changes(rows);
    // Swapping the map changes no queue item, yet both rows must be redrawn: row 0 loses its job
    // and falls back to a.mp4, while row 1 gains one and takes its title.
    h.video->setMediaVideoURLQueueJobsByID({{u"B"_s, videoURLJob(u"B"_s, u"Second"_s, u"file:///etc/passwd"_s)}});
    EXPECT_EQ(changes.structural, 0);
    EXPECT_EQ(changes.rows, (QList<int>{0, 1}));
    EXPECT_EQ(rows->row(0).value(u"name"_s), u"a.mp4"_s);
    EXPECT_EQ(rows->row(1).value(u"name"_s), u"Second"_s);
    // Job B's thumbnail is a file address and comes out empty, whereas the https address of job A
    // was passed on unchanged.
    EXPECT_EQ(rows->row(1).value(u"thumbnail"_s), QString()) << "a job's address never makes the view read local files";
}

struct SummaryCase {
    const char* name;
    double progress;
    const char* percent;
};

class VideoURLQueueSummaryTest : public ::testing::TestWithParam<SummaryCase> {};

// The bounds are checked on the number as well as the text, because a NaN that slipped through
// would fail both comparisons.
TEST_P(VideoURLQueueSummaryTest, ShowsTheOverallProgressWithinBounds) {
    MediaWorkspaceHarness h;
    h.media->setMediaQueueProgress(GetParam().progress);
    const VideoURLPanelState& p = *h.state.videoURLPanel();
    EXPECT_EQ(p.queuePercentText(), QString::fromUtf8(GetParam().percent));
    EXPECT_GE(p.queueProgress(), 0.0);
    EXPECT_LE(p.queueProgress(), 1.0);
}

// Finite values are clamped, so 1.2 becomes 100% and -0.1 becomes 0%. Infinity is not clamped to
// the top but treated like NaN and reads 0%. Since the percentage is cut, 0.999 stays at 99% and
// does not claim completion early.
INSTANTIATE_TEST_SUITE_P(Values, VideoURLQueueSummaryTest,
                         ::testing::Values(SummaryCase{"AboveOne", 1.2, "100%"}, SummaryCase{"BelowZero", -0.1, "0%"},
                                           SummaryCase{"NotANumber", std::nan(""), "0%"},
                                           SummaryCase{"Infinite", std::numeric_limits<double>::infinity(), "0%"},
                                           SummaryCase{"AlmostDone", 0.999, "99%"}, SummaryCase{"Half", 0.5, "50%"}),
                         [](const auto& info) { return std::string(info.param.name); });

// With no status text set, the panel supplies a line of its own and picks the language at each
// read, so flipping the flag is enough to change it. Once a status text is set, it is shown as it
// stands.
TEST(VideoURLQueueSummaryTest, EmptyStatusReadsTheDownloadsOwnWords) {
    MediaWorkspaceHarness h(true);
    const VideoURLPanelState& p = *h.state.videoURLPanel();
    EXPECT_EQ(p.queueStatusLine(), u"Extraction vidéo URL en cours…"_s);
    h.french = false;
    EXPECT_EQ(p.queueStatusLine(), u"URL video extraction in progress…"_s);
    h.media->setMediaQueueStatusText(u"URL video extraction 1/2…"_s);
    EXPECT_EQ(p.queueStatusLine(), u"URL video extraction 1/2…"_s);
}

// --- Which card the last results show ---------------------------------------------------------

MediaOptimizationJobResult converted(const QString& input, MediaOptimizationTargetFormat format, MediaAssetType type) {
    MediaOptimizationJobResult r;
    r.inputPath = input;
    r.assetType = type;
    r.operationMode = MediaOperationMode::convert;
    r.targetFormat = format;
    r.success = true;
    return r;
}

TEST_F(MediaQueueRowsTest, ResultCardKindFollowsTheBatch) {
    using F = MediaOptimizationTargetFormat;
    // With no results yet, the conversion card is the default.
    EXPECT_EQ(s.resultCardKind(), u"conversion"_s);
    // Downloads to audio formats would also pass for an audio extraction: the download card wins.
    m.setMediaLastResults({converted(u"https://clips.test/a"_s, F::mp3, MediaAssetType::video)});
    EXPECT_EQ(s.resultCardKind(), u"videoURL"_s);
    // A local video among them makes it an audio extraction of videos.
    m.setMediaLastResults({converted(u"https://clips.test/a"_s, F::mp3, MediaAssetType::video),
                           converted(u"/home/u/b.mov"_s, F::mp3, MediaAssetType::video)});
    EXPECT_EQ(s.resultCardKind(), u"audioExtraction"_s);
    m.setMediaLastResults({converted(u"https://clips.test/a"_s, F::webm, MediaAssetType::video)});
    // The results still look like a download batch, so this shows that the manual kind is looked
    // at before the inputs.
    m.setMediaManualResultKind(MediaManualResultKind::gifStudio);
    EXPECT_EQ(s.resultCardKind(), u"gifStudio"_s) << "a studio run's results are not a download batch";
    m.setMediaManualResultKind(MediaManualResultKind::iconComposer);
    EXPECT_EQ(s.resultCardKind(), u"iconComposerEmpty"_s) << "no pack result: the one line, whatever the results";
}

}  // namespace
