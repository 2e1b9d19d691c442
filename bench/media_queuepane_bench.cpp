// The media queue pane: one running job's progress update as the pane shows it, with 2,000 jobs
// in the queue against 20 (the engine publishes the one row that changed and the row model
// redraws that row's progress roles only; target at most 1.2x). In-process, alternated, offscreen.
//
//   build/default/bench/media_queuepane_bench [harness options]
#include "Velmoras/media/MediaWorkspaceState.h"
#include "bench/harness/BenchHarness.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>

#include <cmath>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

const char* kQueuePane = R"(
import QtQuick
import Velmoras.Media
Window { width: 1000; height: 700; visible: true
    MediaQueuePane { anchors.fill: parent; workspace: benchWorkspace } }
)";

struct Pane {
    Pane(QQmlEngine& engine, int jobs) : studio(FeatureContext{}), video(FeatureContext{}), media(FeatureContext{}, studio, video) {
        state.setModels(&media, &studio, &video);
        for (int i = 0; i < jobs; ++i)
            items << MediaQueueItemProgress::queuedRow(u"/home/bench/Pictures/photo-%1.jpg"_s.arg(i), MediaAssetType::image);
        items[0].state = MediaQueueItemState::running;
        media.setMediaQueueItems(items);
        media.setMediaQueueBusy(true);
        engine.rootContext()->setContextProperty(u"benchWorkspace"_s, &state);
        QQmlComponent component(&engine);
        component.setData(kQueuePane, QUrl());
        root.reset(component.create());
        if (auto* window = qobject_cast<QQuickWindow*>(root.get())) (void)window->grabWindow();
        QCoreApplication::processEvents();
    }
    // The running job's next states, made untimed.
    void prepare() {
        steps.clear();
        MediaQueueItemProgress row = media.mediaQueueItems().at(0);
        for (int i = 0; i < kSteps; ++i) {
            row.progress = std::fmod(row.progress + 0.001, 1.0);
            row.elapsedSeconds += 1;
            row.detailText = u"Encoding %1"_s.arg(row.progress);
            steps.push_back(row);
        }
    }
    // Each step as the engine publishes it (the one row that changed) and the pane's redraw.
    bench::RunOutcome tick() {
        for (const MediaQueueItemProgress& step : steps) {
            media.setMediaQueueItem(0, step);
            QCoreApplication::processEvents();
        }
        return {};
    }
    static constexpr int kSteps = 200;
    std::vector<MediaQueueItemProgress> steps;
    MediaStudioModel studio;
    VideoDownloadModel video;
    MediaModel media;
    MediaWorkspaceState state;
    MediaQueueItemList items;
    std::unique_ptr<QObject> root;
};

}  // namespace

int main(int argc, char** argv) {
    bench::BenchHarness harness(argc, argv);
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    QQmlEngine large;
    QQmlEngine small;
    large.addImportPath(u"qrc:/qt/qml"_s);
    small.addImportPath(u"qrc:/qt/qml"_s);
    Pane many(large, 2000);
    Pane few(small, 20);
    if (!many.root || !few.root) {
        std::fprintf(stderr, "the queue pane did not load\n");
        return 1;
    }
    bench::Side manySide = bench::Side::inProcess("2,000 jobs", [&] { return many.tick(); });
    manySide.before([&] { many.prepare(); });
    bench::Side fewSide = bench::Side::inProcess("20 jobs", [&] { return few.tick(); });
    fewSide.before([&] { few.prepare(); });
    harness.compare({.name = "media queue pane progress update, 2,000 jobs against 20", .ours = manySide, .peers = {fewSide}, .atMost = 1.2});
    return harness.finish();
}
