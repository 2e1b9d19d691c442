#pragma once

#include "Velmoras/core/shell/CommandPolicy.h"
#include "Velmoras/app/AdminSessionState.h"
#include "Velmoras/antimalware/AntimalwareModel.h"
#include "Velmoras/vault/DocumentProtectionModel.h"
#include "Velmoras/actions/CatalogModel.h"
#include "Velmoras/cleanup/CleanupModel.h"
#include "Velmoras/core/services/CleaningReminderForm.h"
#include "Velmoras/duplicates/DuplicatesModel.h"
#include "Velmoras/app/GeneralState.h"
#include "Velmoras/app/LanguageState.h"
#include "Velmoras/media/MediaModel.h"
#include "Velmoras/media/MediaStudioModel.h"
#include "Velmoras/monitor/MemoryModel.h"
#include "Velmoras/app/MenuBarState.h"
#include "Velmoras/app/QuitCleanupRecord.h"
#include "Velmoras/recovery/RecoveryModel.h"
#include "Velmoras/settings/SettingsModel.h"
#include "Velmoras/uninstall/RollbackModel.h"
#include "Velmoras/monitor/SensorModulesModel.h"
#include "Velmoras/smartsort/SmartSortModel.h"
#include "Velmoras/smartsort/SubfolderAuditModel.h"
#include "Velmoras/troubleshoot/TroubleshootModel.h"
#include "Velmoras/uninstall/UninstallerModel.h"
#include "Velmoras/media/VideoDownloadModel.h"

#include "Velmoras/core/jobs/JobPool.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

namespace velmoras {

// The one state holder of the application: it owns one state-and-operations object per
// feature, the in-app log and the settings, and runs the start-up when it is created.
// Main thread only.
// What a command run produced: exit code, standard output, standard error.
struct CommandOutcome {
    int exitCode = 0;
    QString output;
    QString error;
};

class AppViewModel final : public QObject {
    Q_OBJECT
    Q_PROPERTY(GeneralState* general READ general CONSTANT)
    Q_PROPERTY(UninstallerModel* uninstaller READ uninstaller CONSTANT)
    Q_PROPERTY(DuplicatesModel* duplicates READ duplicates CONSTANT)
    Q_PROPERTY(RecoveryModel* recovery READ recovery CONSTANT)
    Q_PROPERTY(SmartSortModel* smartSort READ smartSort CONSTANT)
    Q_PROPERTY(MenuBarState* menuBar READ menuBar CONSTANT)
    Q_PROPERTY(SubfolderAuditModel* subfolderAudit READ subfolderAudit CONSTANT)
    Q_PROPERTY(RollbackModel* rollback READ rollback CONSTANT)
    Q_PROPERTY(AdminSessionState* admin READ admin CONSTANT)
    Q_PROPERTY(MemoryModel* memory READ memory CONSTANT)
    Q_PROPERTY(TroubleshootModel* troubleshoot READ troubleshoot CONSTANT)
    Q_PROPERTY(CleanupModel* cleanup READ cleanup CONSTANT)
    Q_PROPERTY(CleaningReminderForm* cleaningReminderForm READ cleaningReminderForm CONSTANT)
    Q_PROPERTY(LanguageState* language READ language CONSTANT)
    Q_PROPERTY(SensorModulesModel* sensors READ sensors CONSTANT)
    Q_PROPERTY(CatalogModel* catalog READ catalog CONSTANT)
    Q_PROPERTY(MediaModel* media READ media CONSTANT)
    Q_PROPERTY(AntimalwareModel* antimalware READ antimalware CONSTANT)
    Q_PROPERTY(DocumentProtectionModel* documentProtection READ documentProtection CONSTANT)
    Q_PROPERTY(MediaStudioModel* mediaStudio READ mediaStudio CONSTANT)
    Q_PROPERTY(VideoDownloadModel* videoDownload READ videoDownload CONSTANT)
    Q_PROPERTY(SettingsModel* settings READ settings CONSTANT)

public:
    // Operations that belong to services above or beside the view model (update system,
    // notifications, application state). Unset entries do nothing.
    struct Services {
        std::function<void(bool)> setAutomaticUpdateChecks;
        std::function<void()> runStartupUpdateCheck;
        std::function<bool()> isApplicationActive;
        std::function<void(const QString& identifier, const QString& title, const QString& body)> postNotification;
        std::function<void()> cancelRunningProcess;
        std::function<void(bool)> setAdminBiometricEnabled;
        std::function<bool()> isBiometryAvailable;
        // The built-in action catalogue in the language in force at the call; unset: the built-in
        // catalogue itself.
        std::function<QList<OptimizerAction>()> buildActionCatalog;
        // The troubleshooting catalogue the view model starts with.
        std::function<QList<DiagnosticCategory>()> diagnosticCatalog;
        // Installs the feature engines' operations on the state objects; runs before the start-up.
        std::function<void(AppViewModel&)> prepareFeatures;
        std::function<bool()> isAdminBiometricEnabled;
        // Runs a command line (as the user, or with administrator rights), every output line to
        // `onLine` on the main thread, then `done` on the main thread.
        std::function<void(const QString& command, bool admin, std::function<void(const QString& line, bool isError)> onLine,
                           std::function<void(const CommandOutcome&)> done)>
            runCommand;
        // Runs a command line as the user and waits for it, at most the given milliseconds.
        std::function<void(const QString& command, int timeoutMs)> runCommandAndWait;
        // The update system's check asked by the user (the footer's button, the toolbar badge).
        std::function<void()> checkForUpdatesManually;
        // Ends the application (declined terms); unset: the application's quit.
        std::function<void()> quitApplication;
    };

    // Creates the state and runs the start-up (settings, catalogue, start-up log lines, probes,
    // deferred feature preparation). `services` are installed before the start-up runs.
    explicit AppViewModel(Services services = {}, QObject* parent = nullptr);
    ~AppViewModel() override;

    GeneralState* general() const { return general_; }
    UninstallerModel* uninstaller() const { return uninstaller_; }
    DuplicatesModel* duplicates() const { return duplicates_; }
    RecoveryModel* recovery() const { return recovery_; }
    SmartSortModel* smartSort() const { return smartSort_; }
    MenuBarState* menuBar() const { return menuBar_; }
    SubfolderAuditModel* subfolderAudit() const { return subfolderAudit_; }
    RollbackModel* rollback() const { return rollback_; }
    AdminSessionState* admin() const { return admin_; }
    MemoryModel* memory() const { return memory_; }
    TroubleshootModel* troubleshoot() const { return troubleshoot_; }
    CleanupModel* cleanup() const { return cleanup_; }
    // The reminders form on the shared cleaning scheduler (cleaning screen and settings).
    CleaningReminderForm* cleaningReminderForm() const { return cleaningReminderForm_; }
    LanguageState* language() const { return language_; }
    SensorModulesModel* sensors() const { return sensors_; }
    CatalogModel* catalog() const { return catalog_; }
    MediaModel* media() const { return media_; }
    AntimalwareModel* antimalware() const { return antimalware_; }
    DocumentProtectionModel* documentProtection() const { return documentProtection_; }
    MediaStudioModel* mediaStudio() const { return mediaStudio_; }
    VideoDownloadModel* videoDownload() const { return videoDownload_; }
    SettingsModel* settings() const { return settings_; }

    Services& services() { return services_; }

    // --- Log ------------------------------------------------------------------------------
    // Adds a line (memory-optimisation markers are consumed instead); published once per
    // main-loop turn.
    Q_INVOKABLE void appendLog(const QString& line, bool isError = false);
    // Runs `method` on the view model if it still exists; main thread only.
    static void runOnMainWithWeakViewModel(const QPointer<AppViewModel>& viewModel, const std::function<void(AppViewModel&)>& method);
    // Starts `operation` on a later main-loop turn while the view model exists; not cancellable.
    void spawnMainActorTask(std::function<void(AppViewModel&)> operation);

    // --- Language -------------------------------------------------------------------------
    QString currentLanguageCode() const { return language_->currentLanguageCode(); }
    QString localized(const QString& french, const QString& english) const { return language_->text(french, english); }

    // --- Result files and protected paths ---------------------------------------------------
    Q_INVOKABLE static bool isProtectedSystemPath(const QString& path);
    Q_INVOKABLE static bool isTrashableUserPath(const QString& path);
    Q_INVOKABLE void revealInFinder(const QString& path);
    // Shows an existing item in the file manager; when nothing could be opened, logs it and
    // emits revealFailed (the window says so).
    void revealInFileManager(const QString& path);
    Q_INVOKABLE bool openResultFile(const QString& path);
    Q_INVOKABLE bool trashResultFile(const QString& path);
    // The same, only while the path still names the file `expected` describes.
    bool trashResultFile(const QString& path, const std::optional<FileIdentity>& expected);
    // What trashResultFile does, without logging: whether the item moved and the line that says
    // how it went, in French or English. Safe on any thread (a feature's removal job calls it).
    struct ResultFileTrashReport {
        bool moved = false;
        QString line;
        bool lineIsError = false;
    };
    static ResultFileTrashReport trashResultFileReport(const QString& path, const std::optional<FileIdentity>& expected,
                                                       bool french);
    Q_INVOKABLE void deleteSelectedResultFiles(const QStringList& paths);

    // --- Commands ---------------------------------------------------------------------------
    // Where a command line comes from: a catalogue line of the macOS table or of the Linux table
    // (the command policy decides whether it may execute on this system) or the application's
    // own command.
    enum class CommandSource { catalog, linuxCatalog, application };
    // The exit code reported when the policy refuses a catalogue line.
    static constexpr int unavailableExitCode = CommandPolicy::refusedExitCode;
    // Runs a titled command (dry-run aware unless `ignoreDryRun`), logs its output and outcome,
    // clears isRunning and calls `completion`. A catalogue line the policy refuses is not run: the
    // refusal is logged and reported as a failure.
    void runCommandStep(const QString& title, const QString& command, bool admin, bool ignoreDryRun,
                        std::function<void(const CommandOutcome&)> completion = {},
                        CommandSource source = CommandSource::catalog);
    // Runs a command as the user, ignoring its output and result.
    void runUserCommand(const QString& command);
    // Runs a command as the user and waits for it, at most `timeoutMs`.
    void runUserCommandAndWait(const QString& command, int timeoutMs);

    // --- Application services ----------------------------------------------------------------
    bool isApplicationActive() const;
    void postNotification(const QString& identifier, const QString& title, const QString& body);
    void forwardAdminBiometricEnabled(bool enabled);
    // Replaces the action catalogue with one built in the language now in force.
    void rebuildActionCatalog();

    // --- Quit -------------------------------------------------------------------------------
    // Stops the running work and closes the administrator session, in that order; then the
    // attached record no longer owes the quit clean-up.
    void prepareForTermination();
    // The program's record of an owed quit clean-up (absent in tests and isolated runs): what an
    // earlier run that never quit left behind is cleaned up now, and this run's recovery scans
    // folders and administrator session are noted in it as they come.
    void attachQuitCleanupRecord(std::unique_ptr<QuitCleanupRecord> record);
    // The quit clean-up of earlier runs that ended without it: their recovery scans folders
    // emptied and the administrator credential they may have left cached dropped.
    void finishInterruptedQuitCleanUp(const QuitCleanupRecord::Owed& owed);

    // Ends the application (the declined terms of use).
    void quitApplication();

    // --- Update system ----------------------------------------------------------------------
    void forwardAutomaticUpdateChecks(bool enabled);
    void runStartupUpdateCheck();
    // The user's check: the update system's when it runs; before it does, the status shows the
    // check and the log notes it.
    Q_INVOKABLE void checkForUpdatesManually();

    // --- Disk figures -------------------------------------------------------------------------
    // Measures the data volume (the one that holds the home folder) off the main thread and
    // publishes its total, used and free bytes on the cleaning model (the tray panel's Storage
    // card and the cleaning screen read them). Nothing is published when no volume is found.
    Q_INVOKABLE void refreshDiskUsage();

Q_SIGNALS:
    // No file manager nor folder opener could show `path`.
    void revealFailed(const QString& path);

private:
    FeatureContext featureContext();
    void installCatalogOperations();
    // The uninstaller's removal and rollback: dry run, the rollback hand-over, the settling of unfinished runs.
    void installUninstallRemovalOperations();
    void cancelRunningProcess();
    void runStartup();
    void loadPersistedSettings();

    Services services_;
    std::unique_ptr<QuitCleanupRecord> quitCleanup_;
    // Long work of every feature; destroyed before the models, it cancels and waits for what runs.
    JobPool jobPool_;
    GeneralState* general_ = nullptr;
    UninstallerModel* uninstaller_ = nullptr;
    DuplicatesModel* duplicates_ = nullptr;
    RecoveryModel* recovery_ = nullptr;
    SmartSortModel* smartSort_ = nullptr;
    MenuBarState* menuBar_ = nullptr;
    SubfolderAuditModel* subfolderAudit_ = nullptr;
    RollbackModel* rollback_ = nullptr;
    AdminSessionState* admin_ = nullptr;
    MemoryModel* memory_ = nullptr;
    TroubleshootModel* troubleshoot_ = nullptr;
    CleanupModel* cleanup_ = nullptr;
    CleaningReminderForm* cleaningReminderForm_ = nullptr;
    LanguageState* language_ = nullptr;
    SensorModulesModel* sensors_ = nullptr;
    CatalogModel* catalog_ = nullptr;
    MediaModel* media_ = nullptr;
    MediaStudioModel* mediaStudio_ = nullptr;
    VideoDownloadModel* videoDownload_ = nullptr;
    AntimalwareModel* antimalware_ = nullptr;
    DocumentProtectionModel* documentProtection_ = nullptr;
    SettingsModel* settings_ = nullptr;
};

}  // namespace velmoras
