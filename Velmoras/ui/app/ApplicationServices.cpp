#include "Velmoras/ui/app/ApplicationServices.h"

#include "Velmoras/core/services/CleaningScheduler.h"
#include "Velmoras/core/services/LogSink.h"
#include "Velmoras/core/services/NotificationManager.h"
#include "Velmoras/core/services/UpdateManager.h"
#include "Velmoras/core/services/UpdateSystemController.h"
#include "Velmoras/core/viewmodel/AppViewModel.h"
#include "Velmoras/ui/DesktopUrlOpener.h"
#include "Velmoras/ui/SystemTrayMessageSink.h"
#include "Velmoras/ui/app/VelmoraApp.h"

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
    QPointer<AppViewModel> viewModel_;
};

ApplicationServices::ApplicationServices(VelmoraApp& app, QObject* parent) : QObject(parent), app_(app) {}

ApplicationServices::~ApplicationServices() {
    // The centre must not keep a pointer to the sink once it is gone.
    if (trayCenter_) trayCenter_->setTrayFallback(nullptr);
}

void ApplicationServices::prepareNotifications() {
    NotificationManager& manager = NotificationManager::shared();
    manager.setApplicationActiveProvider([] { return QGuiApplication::applicationState() == Qt::ApplicationActive; });
    connect(&manager, &NotificationManager::activationRequested, this, [this] { app_.showMainWindow(); });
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
    if (!tray) {
        center.setTrayFallback(nullptr);
        traySink_.reset();
        return;
    }
    traySink_ = std::make_unique<SystemTrayMessageSink>(tray, center);
    center.setTrayFallback(traySink_.get());
}

void ApplicationServices::startUpdateSystem(AppViewModel* viewModel) {
    if (updates_ || !viewModel) return;
    UpdateManager& manager = UpdateManager::shared();
    manager.updater().setUrlOpener(&DesktopUrlOpener::instance());
    connect(&manager, &UpdateManager::activationRequested, this, [this] { app_.showMainWindow(); });
    logSink_ = std::make_unique<ViewModelLogSink>(viewModel);
    QPointer<AppViewModel> vm(viewModel);
    updates_ = new UpdateSystemController(manager, logSink_.get(), [vm] { return vm ? vm->currentLanguageCode() : QString(); }, this);
    updates_->startUpdateSystem();
}

}  // namespace velmoras
