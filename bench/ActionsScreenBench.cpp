// The Actions screen: the tab opening with the full catalogue (223 actions) against the same tab
// with 10 actions, and a burst of 5,000 log lines with the console shown against the same burst
// with the console hidden. Both in-process, alternated, offscreen; targets: the full catalogue at
// most 1.5x the short one, the shown console at most 1.5x the hidden one.
//
//   build/default/bench/ActionsScreenBench [harness options]
#include "Velmoras/actions/engine/catalog/ActionCatalog.h"
#include "Velmoras/app/AppViewModel.h"
#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/ui/ContentView.h"
#include "Velmoras/kit/QmlEngineSetup.h"
#include "bench/harness/BenchHarness.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// A view model whose commands never reach the system.
std::unique_ptr<AppViewModel> makeViewModel(qsizetype actionCount) {
    AppViewModel::Services services;
    services.buildActionCatalog = [actionCount] { return buildActionCatalog().mid(0, actionCount); };
    services.runCommand = [](const QString&, bool, std::function<void(const QString&, bool)>,
                             std::function<void(const CommandOutcome&)> done) { done(CommandOutcome{}); };
    services.runCommandAndWait = [](const QString&, int) {};
    return std::make_unique<AppViewModel>(services);
}

struct Screen {
    std::unique_ptr<AppViewModel> vm;
    std::unique_ptr<ContentView> view;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QObject> tab;
};

void settle(int ms = 50) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The view model, the view and the shown window, before anything is timed.
void prepare(Screen& screen, qsizetype actions) {
    screen = Screen{};
    screen.vm = makeViewModel(actions);
    screen.view = std::make_unique<ContentView>();
    screen.view->setViewModel(screen.vm.get());
    settle();
    screen.window = std::make_unique<QQuickWindow>();
    screen.window->resize(1280, 820);
    screen.window->show();
}

// The tab created and rendered once.
bench::RunOutcome openTab(QQmlEngine& engine, Screen& screen) {
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Velmoras.Actions\nActionsTab {}", QUrl::fromLocalFile(QDir::tempPath() + u"/ActionsTabBench.qml"_s));
    QObject* object = component.createWithInitialProperties({{u"view"_s, QVariant::fromValue(screen.view.get())}});
    if (!object) return {component.errorString().toStdString()};
    screen.tab.reset(object);
    auto* item = qobject_cast<QQuickItem*>(object);
    item->setParentItem(screen.window->contentItem());
    item->setSize(QSizeF(1280, 820));
    screen.window->grabWindow();
    return {};
}

bench::RunOutcome burst(Screen& screen) {
    for (int i = 0; i < 5000; ++i) screen.vm->appendLog(u"line %1 of the burst"_s.arg(i), i % 7 == 0);
    settle(0);
    QCoreApplication::processEvents();
    screen.window->grabWindow();
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    bench::BenchHarness harness(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication app(argc, argv);
    SettingsStore::setStandardBackend(std::make_shared<MemorySettingsBackend>());
    QQmlEngine engine;
    configureQmlEngine(engine);

    Screen full, small;
    bench::Side fullSide = bench::Side::inProcess("223 actions", [&] { return openTab(engine, full); });
    fullSide.before([&] { prepare(full, 223); });
    bench::Side smallSide = bench::Side::inProcess("10 actions", [&] { return openTab(engine, small); });
    smallSide.before([&] { prepare(small, 10); });
    harness.compare({.name = "actions tab opening, full catalogue against 10 actions", .ours = fullSide, .peers = {smallSide}, .atMost = 1.5});

    Screen shown, hidden;
    prepare(shown, 223);
    prepare(hidden, 223);
    if (!openTab(engine, shown).ok() || !openTab(engine, hidden).ok()) return 2;
    bench::Side shownSide = bench::Side::inProcess("console shown", [&] { return burst(shown); });
    shownSide.before([&] {
        shown.view->actionsScreen()->setShowConsole(true);
        settle();
    });
    bench::Side hiddenSide = bench::Side::inProcess("console hidden", [&] { return burst(hidden); });
    hiddenSide.before([&] {
        hidden.view->actionsScreen()->setShowConsole(false);
        settle();
    });
    harness.compare({.name = "burst of 5,000 log lines, console shown against hidden", .ours = shownSide, .peers = {hiddenSide}, .atMost = 1.5});
    return harness.finish();
}
