#pragma once

#include "Velmoras/app/AppViewModel.h"
#include "Velmoras/ui/MainWindowModel.h"

#include <QPointer>

namespace velmoras {

// The main window model of the running application: mirrors the view model's published state
// (language, run switches, administrator session, disk access, journal, catalogue, action
// progress and result) and hands the window's operations to the view model. Operations the
// view model does not offer yet keep the self-contained behaviour of MainWindowModel.
class AppViewModelBridge final : public MainWindowModel {
    Q_OBJECT

public:
    explicit AppViewModelBridge(AppViewModel* viewModel, QObject* parent = nullptr);

    // The bridge of `viewModel`, created on first use as its child.
    static AppViewModelBridge* forViewModel(AppViewModel* viewModel);

    AppViewModel* viewModel() const { return vm_; }

    void setAppLanguage(const QString& language) override;
    void appendLog(const QString& line, bool isError) override;
    void clearLogs() override;
    void activateAdminSession() override;
    void deactivateAdminSession() override;
    void refreshFullDiskAccessStatus() override;
    void openFullDiskAccessSettings() override;
    void runLabeledCommand(const QString& command, const QString& label, bool admin, bool ignoreDryRun) override;

private:
    void pullLanguage();
    void pullLogs();
    void pullActions();
    void pullProgress();
    void pullCompletedAction();

    QPointer<AppViewModel> vm_;
};

}  // namespace velmoras
