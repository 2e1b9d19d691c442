#include "Velmoras/ui/app/VelmoraApp.h"

#include "Velmoras/core/AppInfo.h"
#include "Velmoras/app/CommandLineInfo.h"
#include "Velmoras/app/HeldFileLock.h"
#include "Velmoras/app/LegacyPreferences.h"
#include "Velmoras/app/SingleInstance.h"
#include "Velmoras/core/services/WebServiceClient.h"
#include "Velmoras/core/shell/ShellExecutor.h"
#include "Velmoras/app/AppViewModel.h"
#include "Velmoras/model/Localized.h"
#include "Velmoras/platform/AppPaths.h"
#include "Velmoras/platform/InstalledFonts.h"
#include "Velmoras/kit/QmlEngineSetup.h"
#include "Velmoras/ui/app/ApplicationServices.h"
#include "Velmoras/ui/app/SceneGraphBackend.h"
#include "Velmoras/ui/app/TrayMenu.h"
#include "Velmoras/kit/branding/BrandingImages.h"
#include "Velmoras/kit/theme/ThemeColors.h"
#include "Velmoras/ui/UrlRouter.h"
#include "Velmoras/ui/WidgetAdminAlerts.h"
#include "Velmoras/vault/DocumentProtectionModel.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QElapsedTimer>
#include <QIcon>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <QSystemTrayIcon>
#include <QThread>
#include <QTimer>

#include <QSocketNotifier>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

bool traceHandOff() { return qEnvironmentVariableIntValue("VELMORAS_TRACE_HANDOFF") == 1; }

// A start launched from the desktop shows no terminal: what ends it is told as a notification too.
void tellOnTheDesktop(const QString& title, const QString& body) {
    QDBusInterface notifications(u"org.freedesktop.Notifications"_s, u"/org/freedesktop/Notifications"_s,
                                 u"org.freedesktop.Notifications"_s, QDBusConnection::sessionBus());
    if (!notifications.isValid()) return;
    // A server that does not answer soon does not hold this start back.
    notifications.setTimeout(3000);
    notifications.call(u"Notify"_s, u"Velmoras"_s, 0u, u"velmoras"_s, title, body, QStringList{}, QVariantMap{}, -1);
}

// How long a start waits for a running instance that holds the instance lock to answer.
// VELMORAS_INSTANCE_WAIT_MS replaces it (tests).
qint64 instanceAnswerWaitMs() {
    bool ok = false;
    const int configured = qEnvironmentVariableIntValue("VELMORAS_INSTANCE_WAIT_MS", &ok);
    return ok && configured >= 0 ? configured : 10000;
}

// Selects `tab` on the window's main view and prints the time until the next frame is on screen.
void timeTabSelection(QQuickWindow* window, const QString& tab) {
    QObject* view = nullptr;
    for (QObject* object : window->findChildren<QObject*>()) {
        if (object->inherits("velmoras::ContentView")) view = object;
        else if (const QVariant held = object->property("view"); held.canConvert<QObject*>() && held.value<QObject*>() &&
                                                                 held.value<QObject*>()->inherits("velmoras::ContentView"))
            view = held.value<QObject*>();
        if (view) break;
    }
    if (!view) {
        std::fprintf(stderr, "velmoras: no main view to select %s\n", tab.toUtf8().constData());
        return;
    }
    // Frames swap on the render thread: the tab is on screen at the first swap after the first
    // synchronisation that follows the selection (earlier swaps show the old scene).
    struct Timing {
        QElapsedTimer clock;
        std::atomic<bool> synchronized{false};
        std::atomic<bool> done{false};
        QMetaObject::Connection sync, swap;
    };
    auto timing = std::make_shared<Timing>();
    const bool quit = qEnvironmentVariableIntValue("VELMORAS_QUIT_AFTER_TAB_FRAME") == 1;
    timing->sync = QObject::connect(window, &QQuickWindow::afterSynchronizing, window,
                                    [timing] { timing->synchronized = true; }, Qt::DirectConnection);
    timing->swap = QObject::connect(window, &QQuickWindow::frameSwapped, window, [timing, window, tab, quit] {
        if (!timing->synchronized || timing->done.exchange(true)) return;
        const double ms = static_cast<double>(timing->clock.nsecsElapsed()) / 1e6;
        QMetaObject::invokeMethod(window, [timing, tab, quit, ms] {
            QObject::disconnect(timing->sync);
            QObject::disconnect(timing->swap);
            std::fprintf(stderr, "velmoras: tab %s first frame after %.1f ms\n", tab.toUtf8().constData(), ms);
            if (quit) QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }, Qt::QueuedConnection);
    }, Qt::DirectConnection);
    timing->clock.start();
    view->setProperty("activeTab", tab);
    window->update();
}

// The tray symbol: the application's icon.
QIcon trayIcon() { return BrandingImages::applicationIcon(); }

// Outside a desktop that names its icon theme, Qt only has "hicolor", which holds application
// icons but no file-type or symbolic ones: the desktop's usual theme then fills the gaps.
void fillIconThemeGaps() {
    const QString current = QIcon::themeName();
    if (!current.isEmpty() && current != u"hicolor"_s) return;
    for (const QString& folder : QIcon::themeSearchPaths())
        if (QFileInfo::exists(folder + u"/Adwaita/index.theme"_s)) {
            QIcon::setFallbackThemeName(u"Adwaita"_s);
            return;
        }
}

AppViewModel::Services viewModelServices() {
    AppViewModel::Services services;
    services.cancelRunningProcess = [] { ShellExecutor::shared().cancelRunningProcess(); };
    services.isApplicationActive = [] { return QGuiApplication::applicationState() == Qt::ApplicationActive; };
    services.isBiometryAvailable = [] { return ShellExecutor::shared().isBiometryAvailable(); };
    services.isAdminBiometricEnabled = [] { return ShellExecutor::shared().isAdminBiometricEnabled(); };
    services.setAdminBiometricEnabled = [](bool enabled) { ShellExecutor::shared().setAdminBiometricEnabled(enabled); };
    services.prepareFeatures = [](AppViewModel& vm) {
        vm.mediaStudio()->setOperations({[] { return installedFontPostScriptNames(); }, {}});
        vm.sensors()->setToolResolver([](const QString& name) { return ShellExecutor::shared().resolveToolPath(name); });
    };
    return services;
}

int terminationPipe[2] = {-1, -1};

void onTerminationSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(terminationPipe[1], &byte, 1);
}

// SIGTERM, SIGINT and SIGHUP end the run through the normal quit, so the quit clean-up runs
// (the administrator credential is dropped) before the process exits.
void quitOnTerminationSignals() {
    if (::pipe2(terminationPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier = new QSocketNotifier(terminationPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
        char buffer[16];
        while (::read(terminationPipe[0], buffer, sizeof buffer) > 0) {
        }
        QCoreApplication::quit();
    });
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

}  // namespace

VelmoraApp::VelmoraApp(QObject* parent) : QObject(parent) { migrateLegacyPreferences(); }

VelmoraApp::~VelmoraApp() {
    // The window goes before the objects its bindings read.
    engine_.reset();
}

void VelmoraApp::migrateLegacyPreferences() { LegacyPreferences::migrate(); }

AppViewModel* VelmoraApp::viewModel() {
    if (!viewModel_) viewModel_ = std::make_unique<AppViewModel>(viewModelServices());
    return viewModel_.get();
}

WebServiceClient* VelmoraApp::webServiceClient() {
    if (!webServiceClient_) {
        urlSession_ = std::make_unique<QNetworkAccessManager>();
        webServiceClient_ = std::make_unique<WebServiceClient>(urlSession_.get());
    }
    return webServiceClient_.get();
}

void VelmoraApp::exposeToQml(QQmlContext& context, AppViewModel* vm, WebServiceClient* client, VelmoraApp* app) {
    context.setContextProperty(u"vm"_s, vm);
    context.setContextProperty(u"webServiceClient"_s, client);
    context.setContextProperty(u"velmoraApp"_s, app);
}

bool VelmoraApp::startsWithoutWindow(const LaunchRequest& request) {
    if (request.activate) return false;
    for (const LaunchRequest::ServiceRequest& service : request.services)
        if (service.action != FinderDocumentProtectionServiceAction::scan) return false;  // the vault's prompts need it
    for (const QUrl& url : request.urls)
        if (!UrlRouter::isSilentScanURL(url)) return false;
    return true;
}

bool VelmoraApp::start(bool showWindow) {
    AppViewModel* vm = viewModel();
    // The quit clean-up an earlier run never got to is done now, and this run is recorded until
    // its own is done.
    vm->attachQuitCleanupRecord(std::make_unique<QuitCleanupRecord>());
    configureQuickStyle();
    engine_ = std::make_unique<QQmlApplicationEngine>();
    configureQmlEngine(*engine_);
    exposeToQml(*engine_->rootContext(), vm, webServiceClient(), this);
    services_ = new ApplicationServices(*this, this);
    services_->prepareNotifications();
    // Hidden from the start (not shown, then hidden): no window flashes on the desktop.
    if (!showWindow) engine_->setInitialProperties({{u"visible"_s, false}});
    // The vault brings the window forward when it needs the user, also before the window was
    // ever shown.
    connect(vm->documentProtection(), &DocumentProtectionModel::documentProtectionBringForwardRequested, this,
            &VelmoraApp::showMainWindow, Qt::UniqueConnection);
    engine_->load(QUrl(u"qrc:/qt/qml/Velmoras/Ui/Main.qml"_s));
    if (engine_->rootObjects().isEmpty()) return false;
    mainWindow_ = qobject_cast<QQuickWindow*>(engine_->rootObjects().constFirst());
    if (mainWindow_) {
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = connect(mainWindow_, &QQuickWindow::frameSwapped, this, [this, connection] {
            disconnect(*connection);
            bootstrapMainWindowOnce();
        });
    }

    connect(vm->menuBar(), &MenuBarState::menuBarEnabledChanged, this, [this] {
        updateTrayIcon();
        Q_EMIT menuBarInsertedChanged();
    });
    updateTrayIcon();
    services_->attachTray(tray_);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &VelmoraApp::handleWillTerminate);
    return true;
}

void VelmoraApp::updateTrayIcon() {
    const bool wanted = viewModel_ && viewModel_->menuBar()->menuBarEnabled();
    // Without a tray item, closing the main window ends the program.
    QApplication::setQuitOnLastWindowClosed(!(wanted && QSystemTrayIcon::isSystemTrayAvailable()));
    if (!wanted) {
        if (tray_) tray_->hide();
        return;
    }
    if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
    if (!tray_) {
        tray_ = new QSystemTrayIcon(trayIcon(), this);
        tray_->setToolTip(AppInfo::applicationName());
        const QPointer<VelmoraApp> self(this);
        auto* menu = new TrayMenu(
            viewModel_->language(), [self] { if (self) self->showMainWindow(); }, [] { QCoreApplication::quit(); }, tray_);
        tray_->setContextMenu(menu->menu());
        connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger && services_ &&
                services_->toggleMenuBarPanel(engine_.get(), viewModel(), tray_->geometry())) {
                return;  // a click opens the menu-bar panel
            }
            if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) showMainWindow();
        });
    }
    tray_->show();
}

bool VelmoraApp::menuBarInserted() const { return viewModel_ && viewModel_->menuBar()->menuBarEnabled(); }

void VelmoraApp::setMenuBarInserted(bool inserted) {
    if (!viewModel_ || inserted == viewModel_->menuBar()->menuBarEnabled()) return;
    const QPointer<VelmoraApp> self(this);
    QTimer::singleShot(0, this, [self, inserted] {
        if (!self || !self->viewModel_) return;
        self->viewModel_->menuBar()->setMenuBarEnabled(inserted);
        self->viewModel_->menuBar()->persistMenuBarEnabled();
    });
}

void VelmoraApp::bootstrapMainWindowOnce() {
    if (didBootstrapMainWindow_) return;
    didBootstrapMainWindow_ = true;
    QTimer::singleShot(0, this, &VelmoraApp::bootstrapServices);
}

void VelmoraApp::bootstrapServices() {
    viewModel()->general()->webServiceClient = webServiceClient();
    if (services_) {
        services_->startUpdateSystem(viewModel());
        if (engine_) engine_->rootContext()->setContextProperty(u"updates"_s, services_->updates());
    }
    DocumentProtectionModel* vault = viewModel()->documentProtection();
    connect(vault, &DocumentProtectionModel::documentProtectionBringForwardRequested, this, &VelmoraApp::showMainWindow,
            Qt::UniqueConnection);
    const QPointer<AppViewModel> model(viewModel());
    vault->setExternalScanHandler([model](const QStringList& paths) {
        if (model) model->antimalware()->handleExternalScanRequest(paths, false);
    });
    // The menu-bar window's Encrypt and Decrypt choose in the vault's panel of their own.
    const QPointer<VelmoraApp> self(this);
    vault->setItemChooser([self](const DocumentProtectionItemChoice& choice, std::function<void(std::optional<QStringList>)> done) {
        if (!self || !self->services_ || !self->engine_) {
            if (done) done(std::nullopt);
            return;
        }
        self->services_->chooseDocumentProtectionItems(self->engine_.get(), choice, std::move(done));
    });
    // The self-test's end quits through the ordinary path (it starts once per process).
    connect(vault, &DocumentProtectionModel::documentProtectionSelfTestFinished, this,
            [] { QTimer::singleShot(0, qApp, &QCoreApplication::quit); });
    vault->isDocumentProtectionSelfTestRequested();
    // Addresses that arrived before the window was up.
    if (urlHandler_) setUrlHandler(urlHandler_);
}

void VelmoraApp::handleWillTerminate() {
    if (terminated_ || !viewModel_) return;
    terminated_ = true;
    viewModel_->prepareForTermination();
}

void VelmoraApp::showMainWindow() {
    if (!mainWindow_) return;
    mainWindow_->show();
    mainWindow_->raise();
    mainWindow_->requestActivate();
}

void VelmoraApp::openUrl(const QUrl& url) {
    if (!isVelmorasUrl(url)) return;
    if (traceHandOff()) std::fprintf(stderr, "velmoras: received %s\n", url.toString().toUtf8().constData());
    Q_EMIT urlReceived(url);
    if (urlHandler_) {
        urlHandler_(url);
        return;
    }
    pendingUrls_.append(url);
}

void VelmoraApp::setUrlHandler(std::function<void(const QUrl&)> handler) {
    urlHandler_ = std::move(handler);
    const QList<QUrl> queued = std::exchange(pendingUrls_, {});
    for (const QUrl& url : queued)
        if (urlHandler_) urlHandler_(url);
}

QJsonObject VelmoraApp::handleLaunchRequest(const LaunchRequest& request) {
    if (request.activate) showMainWindow();
    for (const QUrl& url : request.urls) openUrl(url);
    QJsonArray errors;
    for (const LaunchRequest::ServiceRequest& service : request.services) {
        if (const std::optional<QString> error = FinderDocumentProtectionServiceBridge::shared().handleServiceRequest(service.action, service.items))
            errors.append(*error);
    }
    QJsonObject answer{{u"ok"_s, errors.isEmpty()}};
    if (!errors.isEmpty()) answer.insert(u"errors"_s, errors);
    return answer;
}

int VelmoraApp::main(int argc, char** argv) {
    QElapsedTimer startup;
    startup.start();

    // --help, --version and unknown options are answered here, before any window, display,
    // socket or settings file.
    {
        QStringList arguments;
        for (int i = 1; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
        const QString program = argc > 0 ? QFileInfo(QString::fromLocal8Bit(argv[0])).fileName() : QString();
        if (const std::optional<CommandLineInfo::Answer> answer = CommandLineInfo::outputFor(arguments, program)) {
            std::FILE* stream = answer->isError() ? stderr : stdout;
            std::fputs(answer->text.toLocal8Bit().constData(), stream);
            std::fflush(stream);
            return answer->exitCode;
        }
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(AppInfo::applicationName());
    QApplication::setOrganizationName(AppInfo::applicationName());
    QApplication::setApplicationVersion(AppInfo::version());
    QApplication::setDesktopFileName(u"velmoras"_s);
    // The window's icon (the desktop entry names the same icon from the installed theme).
    QApplication::setWindowIcon(BrandingImages::applicationIcon());
    fillIconThemeGaps();
    // Always dark: the tray icon's menu and the administrator prompts too.
    QApplication::setPalette(ThemeColors::widgetPalette());

    // The arguments as given (the toolkit's own options already taken out). A name that is not
    // valid in the system's encoding would reach a handler as another name, maybe of another
    // file: it is left out, said here, and stands as an empty item (a verb given only such
    // names then reports that no valid path came).
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        const QByteArray raw(argv[i]);
        const QString text = QFile::decodeName(raw);
        if (QFile::encodeName(text) == raw) {
            arguments.append(text);
            continue;
        }
        std::fprintf(stderr, "velmoras: left out, not valid in the system's encoding: %s\n",
                     QString::fromUtf8(raw.toPercentEncoding("/ ")).toUtf8().constData());
        arguments.append(QString());
    }
    const LaunchRequest request = LaunchRequest::fromArguments(arguments, QDir::currentPath());
    SingleInstance instance;
    auto handOver = [&]() -> std::optional<int> {
        const std::optional<QJsonObject> answer = instance.sendToRunningInstance(request.toJson());
        if (!answer) return std::nullopt;
        for (const QJsonValue& error : answer->value(u"errors"_s).toArray())
            std::fprintf(stderr, "%s\n", error.toString().toUtf8().constData());
        return answer->value(u"ok"_s).toBool(true) ? 0 : 1;
    };
    if (const auto handedOver = handOver()) return *handedOver;
    // One full instance per data folder: its lock is held for the whole run. A start that finds
    // it held and cannot reach the holder (still starting, listening where this environment does
    // not look, or not answering) waits a little for it, then ends: a second instance would
    // work on the same records, scans and session as the first.
    QDir().mkpath(AppPaths::appSupportDirectory());
    HeldFileLock instanceLock(AppPaths::appSupportDirectory() + u"/instance.lock"_s);
    if (!instanceLock.tryAcquire()) {
        QElapsedTimer waiting;
        waiting.start();
        while (!instanceLock.tryAcquire()) {
            const HeldFileLock::Probe state = HeldFileLock::probe(instanceLock.path());
            if (state == HeldFileLock::Probe::missing || state == HeldFileLock::Probe::unknown) {
                // No holder, but no lock either (the folder cannot be written): nothing of this
                // data can be recorded, so nothing is shared with another instance.
                std::fprintf(stderr, "velmoras: cannot take the instance lock %s\n", instanceLock.path().toUtf8().constData());
                break;
            }
            if (state == HeldFileLock::Probe::held) {
                if (const auto handedOver = handOver()) return *handedOver;
            }
            if (waiting.elapsed() >= instanceAnswerWaitMs()) {
                std::fprintf(stderr,
                             "velmoras: another Velmoras instance is running (%s is held) but cannot be reached; "
                             "this start ends instead of opening a second instance.\n",
                             instanceLock.path().toUtf8().constData());
                tellOnTheDesktop(pickLocalized(u"Velmoras est déjà ouvert"_s, u"Velmoras is already open"_s),
                                 pickLocalized(u"L'instance ouverte ne répond pas : elle reste seule à travailler sur vos "
                                               u"données. Revenez à sa fenêtre ou à son icône de la zone de notification, "
                                               u"ou quittez-la avant de relancer."_s,
                                               u"The open instance does not answer: it stays the only one working on your "
                                               u"data. Go back to its window or its tray icon, or quit it before starting "
                                               u"again."_s));
                return 1;
            }
            QThread::msleep(100);
        }
    }
    if (!instance.listen()) {
        // Another start won the race for the socket: hand over to it.
        if (const auto handedOver = handOver()) return *handedOver;
        // No other instance holds this data (the lock is this one's, or none can be had).
        std::fprintf(stderr, "velmoras: cannot open the single-instance socket %s\n", instance.socketPath().toUtf8().constData());
    }

    quitOnTerminationSignals();
    installAdminAlerts();
    const SceneGraphBackend::Choice renderer = SceneGraphBackend::chooseForThisMachine();
    if (qEnvironmentVariableIntValue("VELMORAS_TRACE_STARTUP") == 1 && !renderer.glRenderer.isEmpty())
        std::fprintf(stderr, "velmoras: OpenGL renderer %s: Qt Quick draws with %s (after %lld ms)\n",
                     renderer.glRenderer.toUtf8().constData(), renderer.software ? "the software renderer" : "OpenGL",
                     static_cast<long long>(startup.elapsed()));
    VelmoraApp velmora;
    instance.setRequestHandler([&velmora](const QJsonObject& message) { return velmora.handleLaunchRequest(LaunchRequest::fromJson(message)); });
    QObject::connect(&instance, &SingleInstance::requestRefused, [](const QString& reason) {
        std::fprintf(stderr, "velmoras: hand-off refused: %s\n", reason.toUtf8().constData());
    });
    // A file manager's scan started in the background opens no window: the scan runs silently
    // and its notification tells the outcome.
    if (!velmora.start(!startsWithoutWindow(request))) return 1;
    // This start's own request, once the main window is up.
    QTimer::singleShot(0, &velmora, [&velmora, request] {
        for (const QUrl& url : request.urls) velmora.openUrl(url);
        for (const LaunchRequest::ServiceRequest& service : request.services)
            if (const auto error = FinderDocumentProtectionServiceBridge::shared().handleServiceRequest(service.action, service.items))
                std::fprintf(stderr, "%s\n", error->toUtf8().constData());
    });

    // VELMORAS_TRACE_STARTUP=1 prints the time to the first frame on standard error;
    // VELMORAS_QUIT_AFTER_FIRST_FRAME=1 then quits (start-up measurements).
    // VELMORAS_BENCH_TAB=<tab> selects that tab a second after the first frame, as a click on
    // the sidebar does, and prints the time from the selection to the tab's first frame;
    // VELMORAS_QUIT_AFTER_TAB_FRAME=1 then quits (tab cost measurements).
    if (QQuickWindow* window = velmora.mainWindow()) {
        const bool trace = qEnvironmentVariableIntValue("VELMORAS_TRACE_STARTUP") == 1;
        const bool quit = qEnvironmentVariableIntValue("VELMORAS_QUIT_AFTER_FIRST_FRAME") == 1;
        const QString benchTab = qEnvironmentVariable("VELMORAS_BENCH_TAB");
        if (trace || quit || !benchTab.isEmpty()) {
            auto connection = std::make_shared<QMetaObject::Connection>();
            auto fired = std::make_shared<bool>(false);
            *connection = QObject::connect(window, &QQuickWindow::frameSwapped, &app, [=, &startup] {
                QObject::disconnect(*connection);
                // Swaps come from the render thread: several may be queued before this runs.
                if (std::exchange(*fired, true)) return;
                if (trace) std::fprintf(stderr, "velmoras: first frame after %lld ms\n", static_cast<long long>(startup.elapsed()));
                if (quit) QTimer::singleShot(0, qApp, &QCoreApplication::quit);
                if (!benchTab.isEmpty()) QTimer::singleShot(1000, window, [window, benchTab] { timeTabSelection(window, benchTab); });
            });
        }
    }
    return QApplication::exec();
}

}  // namespace velmoras
