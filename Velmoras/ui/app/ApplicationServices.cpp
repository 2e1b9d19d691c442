/*
 * Wires the notification manager, the update system and two QML windows, the menu-bar panel and
 * the vault's item chooser, to the running application. Callbacks lead back to the VelmoraApp or
 * to the view model; the view model is held through QPointers, so those callbacks do nothing once
 * it is gone. Both windows are built on first use, then hidden and shown again rather than
 * rebuilt. They have no parent, so their deletion hangs on this object's destroyed signal. The
 * update system starts at most once, while the tray can be attached, replaced or detached
 * repeatedly.
 */
#include "Velmoras/ui/app/ApplicationServices.h"

#include "Velmoras/platform/Windows.h"

#include "Velmoras/core/services/CleaningScheduler.h"
#include "Velmoras/core/services/LogSink.h"
#include "Velmoras/core/services/NotificationManager.h"
#include "Velmoras/core/services/UpdateManager.h"
#include "Velmoras/core/services/UpdateSystemController.h"
#include "Velmoras/app/AppViewModel.h"
#include "Velmoras/ui/DesktopUrlOpener.h"
#include "Velmoras/ui/SystemTrayMessageSink.h"
#include "Velmoras/ui/app/UpdateSystemBridge.h"
#include "Velmoras/ui/app/VelmoraApp.h"
#include "Velmoras/ui/menubar/MenuBarPanelModel.h"
#include "Velmoras/vault/screen/DocumentProtectionItemChooser.h"

#include <QCoreApplication>
#include <QCursor>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>

#include <algorithm>

#include <QGuiApplication>
#include <QSystemTrayIcon>

namespace velmoras {

// The view model's log as a log sink.
class ViewModelLogSink final : public LogSink {
public:
    explicit ViewModelLogSink(AppViewModel* viewModel) : viewModel_(viewModel) {}
    void appendLog(const QString& line, bool isError) override {
        if (viewModel_) viewModel_->appendLog(line, isError);
    }

private:
    // Becomes null when the view model is destroyed; lines logged after that are dropped.
    QPointer<AppViewModel> viewModel_;
};

// Only a reference to the application is kept, so it must outlive this object and the callbacks
// that use it.
ApplicationServices::ApplicationServices(VelmoraApp& app, QObject* parent) : QObject(parent), app_(app) {}

// This body runs before the members are destroyed, so the sink still exists while the centre lets
// go of it. The guarded pointer is null when no tray was ever attached or the centre went first.
ApplicationServices::~ApplicationServices() {
    // The centre must not keep a pointer to the sink once it is gone.
    if (trayCenter_) trayCenter_->setTrayFallback(nullptr);
}

void ApplicationServices::prepareNotifications() {
    NotificationManager& manager = NotificationManager::shared();
    manager.setApplicationActiveProvider([] { return QGuiApplication::applicationState() == Qt::ApplicationActive; });
    connect(&manager, &NotificationManager::activationRequested, this, [this] { app_.showMainWindow(); });
    // Queued, so both calls wait until the event loop runs instead of holding up the caller, and
    // are dropped if this object is destroyed before that. Authorization is requested before the
    // reminders are rescheduled.
    QMetaObject::invokeMethod(
        this,
        [] {
            NotificationManager::shared().requestAuthorization();
            CleaningScheduler::shared().reschedule();
        },
        Qt::QueuedConnection);
}

void ApplicationServices::attachTray(QSystemTrayIcon* tray) {
    NotificationCenter& center = NotificationManager::shared().center();
    trayCenter_ = &center;
    // Detaching clears the centre's pointer first and destroys the sink second, so the centre is
    // not left pointing at a deleted sink.
    if (!tray) {
        center.setTrayFallback(nullptr);
        traySink_.reset();
        return;
    }
    traySink_ = std::make_unique<SystemTrayMessageSink>(tray, center);
    center.setTrayFallback(traySink_.get());
}

// A null view model leaves everything unstarted, so a later call can still do the work; once
// updates_ is set, further calls return at once. The last call is qualified because this method's
// own name would otherwise hide the free function.
void ApplicationServices::startUpdateSystem(AppViewModel* viewModel) {
    if (updates_ || !viewModel) return;
    UpdateManager& manager = UpdateManager::shared();
    manager.updater().setUrlOpener(&DesktopUrlOpener::instance());
    connect(&manager, &UpdateManager::activationRequested, this, [this] { app_.showMainWindow(); });
    logSink_ = std::make_unique<ViewModelLogSink>(viewModel);
    QPointer<AppViewModel> vm(viewModel);
    // The language is looked up at each call, so a switch made while running is followed; without
    // a view model the code is an empty string.
    updates_ = new UpdateSystemController(manager, logSink_.get(), [vm] { return vm ? vm->currentLanguageCode() : QString(); }, this);
    // The view model's update status is what the screens show: it follows the update system.
    velmoras::startUpdateSystem(*viewModel, *updates_);
}

void ApplicationServices::hideMenuBarPanel() {
    if (panelWindow_) panelWindow_->hide();
}

// The engine and the view model matter only until the panel exists: later calls reuse the panel
// and its first view model. Hiding a visible panel counts as success and returns true.
bool ApplicationServices::toggleMenuBarPanel(QQmlEngine* engine, AppViewModel* viewModel, const QRect& trayGeometry) {
    if (panelWindow_ && panelWindow_->isVisible()) {
        panelWindow_->hide();
        return true;
    }
    if (!panelWindow_) {
        if (!engine) return false;
        panelModel_ = new MenuBarPanelModel(this);
        panelModel_->bindViewModel(viewModel);
        MenuBarActions actions;
        actions.hideMenuBarExtraWindows = [this] { hideMenuBarPanel(); };
        actions.showMainWindow = [this] { app_.showMainWindow(); };
        // The address reaches this running application's router, as the desktop would hand it over.
        actions.openAppURL = [this](const QString& text) {
            // Text that does not parse as a URL, an empty one included, is ignored.
            const QUrl url(text);
            if (url.isValid()) app_.openUrl(url);
        };
        actions.quit = [] { QCoreApplication::quit(); };
        const QPointer<AppViewModel> vm(viewModel);
        actions.scanFileFromMenuBar = [vm] {
            if (vm) vm->antimalware()->scanFileFromMenuBar(true);
        };
        // The vault's quick actions: the panel of files and folders, then the request handler.
        actions.chooseDocumentsToEncrypt = [vm] {
            if (vm) vm->documentProtection()->chooseDocumentProtectionItemsToEncrypt();
        };
        actions.chooseDocumentsToDecrypt = [vm] {
            if (vm) vm->documentProtection()->chooseDocumentProtectionItemsToDecrypt();
        };
        actions.cancelAntimalwareScan = [vm] {
            if (vm) vm->antimalware()->cancelAntimalwareScan();
        };
        // The vault's card: its cancel and close buttons act on the running or finished operation.
        actions.cancelDocumentProtectionOperation = [vm] {
            if (vm) vm->documentProtection()->cancelDocumentProtectionOperation();
        };
        actions.dismissDocumentProtectionOperation = [vm] {
            if (vm) vm->documentProtection()->dismissDocumentProtectionOperation();
        };
        // The model gets its actions before the QML item is created, so the item finds them in
        // place from the start.
        panelModel_->setActions(actions);

        auto* window = new QQuickWindow();
        window->setFlags(Qt::Popup | Qt::FramelessWindowHint);
        Windows::markMenuBarExtra(window);
        window->setColor(Qt::transparent);
        QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/qt/qml/Velmoras/Ui/MenuBarPanel.qml")));
        QObject* object = component.createWithInitialProperties({{QStringLiteral("panel"), QVariant::fromValue<QObject*>(panelModel_.data())}});
        auto* item = qobject_cast<QQuickItem*>(object);
        // Catches both a component that could not be created, where object is null, and a root
        // that is not a Quick item. panelWindow_ stays null, so the next call tries again.
        if (!item) {
            delete object;
            delete window;
            return false;
        }
        // The visual parent puts the item into the window's scene; without it the window would
        // stay empty.
        item->setParentItem(window->contentItem());
        // Here the content sizes the window: the height follows the item's implicit height
        // whenever that changes. The casts drop fractions, so an implicit height of 420.5 gives a
        // window 420 high.
        const auto resize = [window, item] {
            window->resize(static_cast<int>(item->width()), static_cast<int>(item->implicitHeight()));
            item->setHeight(item->implicitHeight());
        };
        connect(item, &QQuickItem::implicitHeightChanged, window, resize);
        resize();
        connect(this, &QObject::destroyed, window, &QObject::deleteLater);
        panelWindow_ = window;
    }
    // Next to the tray icon (or the pointer when the tray does not tell), inside the screen.
    const QPoint anchor = trayGeometry.isValid() ? trayGeometry.bottomLeft() : QCursor::pos();
    // No screen contains a point that lies in a gap or outside the desktop; the primary screen
    // then sets the limits.
    QScreen* screen = QGuiApplication::screenAt(anchor);
    if (!screen) screen = QGuiApplication::primaryScreen();
    QPoint position = anchor;
    if (screen) {
        const QRect area = screen->availableGeometry();
        // With an area from 0 to 1919 and a panel 360 wide, the largest x is 1559, so an anchor at
        // 1800 moves to 1559. The inner max keeps the upper bound from falling below the lower one
        // when the panel is wider than the area, which std::clamp does not allow.
        position.setX(std::clamp(position.x(), area.left(), std::max(area.left(), area.right() - panelWindow_->width())));
        position.setY(std::clamp(position.y(), area.top(), std::max(area.top(), area.bottom() - panelWindow_->height())));
    }
    panelWindow_->setPosition(position);
    panelWindow_->show();
    panelWindow_->requestActivate();
    return true;
}

// The engine is needed only for the first call, which builds the window. If that fails, done is
// called with no choice before this returns; otherwise it is handed to the chooser.
void ApplicationServices::chooseDocumentProtectionItems(QQmlEngine* engine, const DocumentProtectionItemChoice& choice,
                                                        std::function<void(std::optional<QStringList>)> done) {
    if (!itemChooserWindow_) {
        if (!engine) {
            if (done) done(std::nullopt);
            return;
        }
        auto* chooser = new DocumentProtectionItemChooser(this);
        QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/qt/qml/Velmoras/Vault/DocumentProtectionItemChooserPanel.qml")));
        QObject* object = component.createWithInitialProperties({{QStringLiteral("chooser"), QVariant::fromValue<QObject*>(chooser)}});
        auto* item = qobject_cast<QQuickItem*>(object);
        if (!item) {
            delete object;
            // The chooser is already a child of this object, so it is deleted explicitly;
            // otherwise each failed attempt would leave one behind.
            delete chooser;
            if (done) done(std::nullopt);
            return;
        }
        auto* window = new QQuickWindow();
        window->setFlags(Qt::Dialog);
        window->setColor(Qt::black);
        item->setParentItem(window->contentItem());
        // The reverse of the menu-bar panel: the window's size drives the item, so the content
        // follows when the user resizes the window.
        const auto fit = [window, item] {
            item->setWidth(window->width());
            item->setHeight(window->height());
        };
        window->resize(static_cast<int>(item->implicitWidth()), static_cast<int>(item->implicitHeight()));
        window->setMinimumSize(QSize(440, 300));
        connect(window, &QWindow::widthChanged, item, fit);
        connect(window, &QWindow::heightChanged, item, fit);
        fit();
        // Closing the window is cancelling; an answered panel closes its window.
        connect(window, &QWindow::visibleChanged, chooser, [chooser](bool visible) {
            // An answered panel hides its window through the finished signal, so cancel is also
            // called after a completed choice, not only when the user closes the window.
            if (!visible) chooser->cancel();
        });
        connect(chooser, &DocumentProtectionItemChooser::finished, window, &QWindow::hide);
        connect(chooser, &DocumentProtectionItemChooser::changed, window, [window, chooser] { window->setTitle(chooser->title()); });
        connect(this, &QObject::destroyed, window, &QObject::deleteLater);
        itemChooser_ = chooser;
        itemChooserWindow_ = window;
    }
    // The new request is set before the window is shown, so the title read next belongs to this
    // choice and not to the previous one.
    itemChooser_->begin(choice, std::move(done));
    itemChooserWindow_->setTitle(itemChooser_->title());
    itemChooserWindow_->show();
    itemChooserWindow_->raise();
    itemChooserWindow_->requestActivate();
}

}  // namespace velmoras
