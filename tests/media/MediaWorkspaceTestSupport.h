/*
 * Builds the backing for media workspace tests at two levels. The harness wires a workspace state
 * to real studio, video and media models, replaces the job runner and file analysis with instant
 * in-memory answers, and records requests, log lines and revealed paths for tests to check. Tests
 * create input files through it, start work on the state or model, then collect the recorded jobs
 * once the queue is idle. The QML fixture puts the media tab on top of such a harness, and small
 * builders supply video-link jobs and matching queue rows.
 */
#pragma once

#include "Velmoras/media/MediaWorkspaceState.h"
#include "tests/support/FakeFolderPicker.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/QmlTestHelper.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QStandardPaths>

#include <QQuickWindow>

#include <gtest/gtest.h>

#include <memory>

namespace velmoras::test {

// A media workspace over real media models whose jobs are answered in memory: each job
// "succeeds" with half the size unless its file name holds "fail".
struct MediaWorkspaceHarness {
    explicit MediaWorkspaceHarness(bool frenchLanguage = false) : french(frenchLanguage) {
        FeatureContext context;
        context.appendLog = [this](const QString& line, bool) { log << line; };
        // The lambda reads `french` at call time, so a test that changes the flag is seen at the
        // next query, here and in the state's language source below.
        context.languageCode = [this] { return french ? QStringLiteral("fr") : QStringLiteral("en"); };
        studio = std::make_unique<MediaStudioModel>(context);
        video = std::make_unique<VideoDownloadModel>(context);
        media = std::make_unique<MediaModel>(context, *studio, *video);
        MediaModel::QueueServices services;
        services.runMediaJob = [this](const MediaJobRequest& request, const CancellationTokenPtr&) {
            // Job answers and the test's own reads of `requests` can come from different threads,
            // so both take this lock.
            QMutexLocker lock(&mutex);
            requests << request;
            MediaOptimizationJobResult r;
            r.inputPath = request.inputPath;
            // The match is case-sensitive and covers the whole path, folder included. "a.mov"
            // gives 1000 to 500 bytes and an output path ending in "a.mov.out"; "fail.mov" gives 0
            // bytes, no path and "broken". The sizes ignore the real file, and no output file is
            // written.
            r.success = !request.inputPath.contains(QStringLiteral("fail"));
            r.originalBytes = 1000;
            r.optimizedBytes = r.success ? 500 : 0;
            r.outputPath = r.success ? request.inputPath + QStringLiteral(".out") : QString();
            if (!r.success) r.errorMessage = QStringLiteral("broken");
            return r;
        };
        services.locations = std::make_shared<MediaOutputLocations>(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
        services.systemLoad = &SystemLoadInfo::current();
        services.analyzeFile = [](const QString&) {
            MediaFileAnalysis a;
            a.compressFactor = 0.5;
            return a;
        };
        media->setQueueServices(services);
        media->analysisDebounceMs = 5;
        state.setLanguageSource([this] { return french; });
        state.setSpeechModelSource([this] { return speechModel; });
        state.setRevealInFinder([this](const QString& path) { revealed << path; });
        state.setModels(media.get(), studio.get(), video.get());
        state.setFolderPicker(picker);
        folder = QDir::homePath() + QStringLiteral("/media-inputs");
        QDir().mkpath(folder);
    }
    ~MediaWorkspaceHarness() {
        // The installed callbacks capture `this` and the jobs name files in `folder`, so the queue
        // and the scan are waited for before the folder goes and the members are destroyed.
        waitUntil([this] { return !media->mediaQueueRunActive() && !media->mediaScanBusy(); });
        QDir(folder).removeRecursively();
    }
    // Writes `size` bytes of 'x', replacing a file of the same name. The path is returned even if
    // the file could not be opened.
    QString file(const QString& name, qint64 size = 100) const {
        const QString path = folder + QLatin1Char('/') + name;
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.write(QByteArray(size, 'x'));
        return path;
    }
    QStringList files(const QStringList& names) const {
        QStringList out;
        for (const QString& n : names) out << file(n);
        return out;
    }
    // Waits for the queue run to end, then hands over the recorded requests and leaves the list
    // empty, so a second call returns only jobs run since the first.
    QList<MediaJobRequest> takeRequests() {
        waitUntil([this] { return !media->mediaQueueRunActive(); });
        QMutexLocker lock(&mutex);
        return std::exchange(requests, {});
    }

    bool french = false;
    bool speechModel = false;
    QStringList log;
    QStringList revealed;
    QMutex mutex;
    QList<MediaJobRequest> requests;
    // Members are destroyed in reverse order: `state` goes before the models it was given, and
    // `media` before the `studio` and `video` it was built on. The mutex and the lists above
    // outlive them all, as the callbacks write to them.
    std::unique_ptr<MediaStudioModel> studio;
    std::unique_ptr<VideoDownloadModel> video;
    std::unique_ptr<MediaModel> media;
    // The desktop's file chooser, answered by the test.
    std::shared_ptr<FakeFolderPicker> picker = std::make_shared<FakeFolderPicker>();
    MediaWorkspaceState state;
    QString folder;
};

// A media workspace over real models, for the screen-state tests.
class MediaWorkspaceTest : public ::testing::Test {
protected:
    MediaWorkspaceHarness h;
    // Both references bind into `h`, so it has to stay declared first, and `h.media` must not be
    // replaced during a test.
    MediaWorkspaceState& s = h.state;
    MediaModel& m = *h.media;
};

// A video-link job with its address under https://clips.test/.
inline MediaVideoURLExtractionJob videoURLJob(const QString& id, const QString& title, std::optional<QString> thumbnail = {}) {
    MediaVideoURLExtractionJob job;
    job.id = id;
    job.title = title;
    job.sourceURL = QStringLiteral("https://clips.test/") + id;
    job.thumbnailURL = std::move(thumbnail);
    return job;
}

// The rows of a two-link download run: "A" running (45.6 %, 30 s in), "B" waiting; each row's
// file name is its id in lower case with ".mp4".
inline MediaQueueItemList videoURLQueueRows() {
    MediaQueueItemList rows;
    for (const QString& id : {QStringLiteral("A"), QStringLiteral("B")}) {
        // The address is built as in videoURLJob, so a row and a job with the same id share their
        // source.
        MediaQueueItemProgress row = MediaQueueItemProgress::queuedRow(QStringLiteral("https://clips.test/") + id, MediaAssetType::video);
        row.id = id;
        row.fileName = id.toLower() + QStringLiteral(".mp4");
        rows << row;
    }
    // Index 0 is "A" by the loop order; "B" keeps the state queuedRow gave it. Progress is a
    // fraction, so 0.456 stands for 45.6 %.
    rows[0].state = MediaQueueItemState::running;
    rows[0].progress = 0.456;
    rows[0].elapsedSeconds = 30;
    return rows;
}

// A language a drawn test runs in.
struct MediaTabLanguage {
    const char* name;
    bool french;
};

// The media tab drawn offscreen over a harness (anything with a `state` and a French flag in its
// constructor), in one language per run; any QML warning fails. `shot` saves the window under
// VELMORAS_SHOTS_DIR with the given prefix when that is set.
template <class Harness>
class MediaTabQmlFixture : public ::testing::TestWithParam<MediaTabLanguage> {
protected:
    explicit MediaTabQmlFixture(QString shotPrefix) : h(GetParam().french), shotPrefix_(std::move(shotPrefix)) {}
    void SetUp() override {
        // Has to come before the QML is created, because the tab's `workspace` binding looks up
        // this name while loading.
        qml.setContextObject(QStringLiteral("mediaWorkspace"), &h.state);
        root = qml.createFromSource(R"(
import QtQuick
import Velmoras.Kit
import Velmoras.Media
DarkWindow {
    width: 1200; height: 820
    visible: true
    color: Theme.rootBackgroundTop
    MediaOptimizationTab { anchors.fill: parent; workspace: mediaWorkspace }
}
)");
        // A failure here leaves SetUp early and GoogleTest skips the test body, so tests can use
        // `root` without checking it.
        ASSERT_NE(root, nullptr);
        window = qobject_cast<QQuickWindow*>(root.get());
        settle();
    }
    // Runs while the QML objects still exist, so warnings from the whole test body count but those
    // raised during destruction do not.
    void TearDown() override { qml.expectNoWarnings(); }
    static void settle() { QmlTestHelper::processEvents(80); }
    bool fr() const { return GetParam().french; }
    QString pick(const QString& french, const QString& english) const { return fr() ? french : english; }
    QString textOf(const QString& name) const { return textOfObject(root.get(), name); }
    bool shown(const QString& name) const { return isObjectShown(root.get(), name); }
    bool enabled(const QString& name) const { return isObjectEnabled(root.get(), name); }
    // Invokes `clicked` by name instead of sending a mouse event, so neither visibility nor the
    // enabled state is checked; use shown() and enabled() for that. A missing object fails the
    // test but returns only from this helper.
    void click(const QString& name) {
        QObject* o = findByObjectName(root.get(), name);
        ASSERT_NE(o, nullptr) << name.toStdString();
        QMetaObject::invokeMethod(o, "clicked");
        settle();
    }
    void shot(const QString& name) {
        if (const QString dir = qEnvironmentVariable("VELMORAS_SHOTS_DIR"); !dir.isEmpty()) {
            QDir().mkpath(dir);
            // Allows longer than settle() does, 300 against 80, before the window is grabbed.
            QmlTestHelper::processEvents(300);
            // With prefix "media-" and name "queue", a French run saves "media-queue-fr.png", so
            // the two languages don't overwrite each other.
            window->grabWindow().save(dir + u'/' + shotPrefix_ + name + (fr() ? QStringLiteral("-fr.png") : QStringLiteral("-en.png")));
        }
    }

    // Declared first so that it is destroyed last: `root` goes before `qml`, and both before the
    // state their bindings read.
    Harness h;
    QmlTestHelper qml;
    std::unique_ptr<QObject> root;
    // Points at the same object as `root`, which owns it.
    QQuickWindow* window = nullptr;

private:
    QString shotPrefix_;
};

}  // namespace velmoras::test
