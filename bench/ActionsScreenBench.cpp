// The Actions screen: the tab opening with the full catalogue (223 actions) against the same tab
// with 10 actions, and a burst of 5,000 log lines with the console shown against the same burst
// with the console hidden. One run each, offscreen; prints the two ratios and exits 1 when the
// full catalogue costs more than 1.5x the short one, or the shown console more than 1.5x the
// hidden one.
//
//   build/default/bench/ActionsScreenBench
#include "Velmoras/actions/engine/catalog/ActionCatalog.h"
#include "Velmoras/app/AppViewModel.h"
#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/ui/ContentView.h"
#include "Velmoras/ui/QmlEngineSetup.h"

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

// Milliseconds from creating the tab to its first rendered frame.
double openTab(QQmlEngine& engine, Screen& screen, qsizetype actions) {
    screen.vm = makeViewModel(actions);
    screen.view = std::make_unique<ContentView>();
    screen.view->setViewModel(screen.vm.get());
    settle();
    screen.window = std::make_unique<QQuickWindow>();
    screen.window->resize(1280, 820);
    screen.window->show();
    QElapsedTimer timer;
    timer.start();
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Velmoras.Actions\nActionsTab {}", QUrl::fromLocalFile(QDir::tempPath() + u"/ActionsTabBench.qml"_s));
    QObject* object = component.createWithInitialProperties({{u"view"_s, QVariant::fromValue(screen.view.get())}});
    if (!object) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        std::exit(2);
    }
    screen.tab.reset(object);
    auto* item = qobject_cast<QQuickItem*>(object);
    item->setParentItem(screen.window->contentItem());
    item->setSize(QSizeF(1280, 820));
    screen.window->grabWindow();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double burst(Screen& screen, bool consoleShown) {
    screen.view->actionsScreen()->setShowConsole(consoleShown);
    settle();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 5000; ++i) screen.vm->appendLog(u"line %1 of the burst"_s.arg(i), i % 7 == 0);
    settle(0);
    QCoreApplication::processEvents();
    screen.window->grabWindow();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication app(argc, argv);
    SettingsStore::setStandardBackend(std::make_shared<MemorySettingsBackend>());
    QQmlEngine engine;
    configureQmlEngine(engine);

    // One warm-up of each so that both measures find the components compiled.
    { Screen warm; openTab(engine, warm, 10); }
    Screen small, full;
    const double shortMs = openTab(engine, small, 10);
    const double fullMs = openTab(engine, full, 223);
    const double hiddenMs = burst(full, false);
    const double shownMs = burst(full, true);
    const double openRatio = fullMs / shortMs;
    const double burstRatio = shownMs / hiddenMs;
    std::printf("open: 10 actions %.1f ms, 223 actions %.1f ms, ratio %.2f (target <= 1.5)\n", shortMs, fullMs, openRatio);
    std::printf("burst of 5000 lines: console hidden %.1f ms, shown %.1f ms, ratio %.2f (target <= 1.5)\n", hiddenMs, shownMs,
                burstRatio);
    return openRatio <= 1.5 && burstRatio <= 1.5 ? 0 : 1;
}
