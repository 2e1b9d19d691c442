#include "Velmoras/core/AppInfo.h"
#include "Velmoras/ui/QmlEngineSetup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[]) {
    QElapsedTimer startup;
    startup.start();

    QApplication app(argc, argv);
    QApplication::setApplicationName(velmoras::AppInfo::applicationName());
    QApplication::setOrganizationName(velmoras::AppInfo::applicationName());
    QApplication::setApplicationVersion(velmoras::AppInfo::version());
    QApplication::setDesktopFileName(QStringLiteral("velmoras"));

    velmoras::configureQuickStyle();
    QQmlApplicationEngine engine;
    velmoras::configureQmlEngine(engine);
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app, [] { QCoreApplication::exit(1); },
        Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Velmoras/Ui/Main.qml")));
    if (engine.rootObjects().isEmpty()) return 1;

    // VELMORAS_TRACE_STARTUP=1 prints the time to the first frame on standard error;
    // VELMORAS_QUIT_AFTER_FIRST_FRAME=1 then quits (start-up measurements).
    if (auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst())) {
        const bool trace = qEnvironmentVariableIntValue("VELMORAS_TRACE_STARTUP") == 1;
        const bool quit = qEnvironmentVariableIntValue("VELMORAS_QUIT_AFTER_FIRST_FRAME") == 1;
        if (trace || quit) {
            auto connection = std::make_shared<QMetaObject::Connection>();
            *connection = QObject::connect(window, &QQuickWindow::frameSwapped, &app, [connection, trace, quit, &startup, appPtr = &app] {
                QObject::disconnect(*connection);
                if (trace) std::fprintf(stderr, "velmoras: first frame after %lld ms\n", (long long)startup.elapsed());
                if (quit) QTimer::singleShot(0, appPtr, &QCoreApplication::quit);
            });
        }
    }
    return app.exec();
}
