#pragma once

#include "Velmoras/core/viewmodel/AdminSessionState.h"
#include "Velmoras/core/viewmodel/AntimalwareState.h"
#include "Velmoras/core/viewmodel/DocumentProtectionState.h"
#include "Velmoras/core/viewmodel/CatalogState.h"
#include "Velmoras/core/viewmodel/CleanupState.h"
#include "Velmoras/core/viewmodel/DuplicatesState.h"
#include "Velmoras/core/viewmodel/GeneralState.h"
#include "Velmoras/core/viewmodel/LanguageState.h"
#include "Velmoras/core/viewmodel/MediaState.h"
#include "Velmoras/core/viewmodel/MediaStudioState.h"
#include "Velmoras/core/viewmodel/MemoryState.h"
#include "Velmoras/core/viewmodel/MenuBarState.h"
#include "Velmoras/core/viewmodel/RecoveryState.h"
#include "Velmoras/core/viewmodel/RollbackState.h"
#include "Velmoras/core/viewmodel/SensorModulesState.h"
#include "Velmoras/core/viewmodel/SmartSortState.h"
#include "Velmoras/core/viewmodel/SubfolderAuditState.h"
#include "Velmoras/core/viewmodel/TroubleshootState.h"
#include "Velmoras/core/viewmodel/UninstallerState.h"
#include "Velmoras/core/viewmodel/VideoDownloadState.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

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
    Q_PROPERTY(UninstallerState* uninstaller READ uninstaller CONSTANT)
    Q_PROPERTY(DuplicatesState* duplicates READ duplicates CONSTANT)
    Q_PROPERTY(RecoveryState* recovery READ recovery CONSTANT)
    Q_PROPERTY(SmartSortState* smartSort READ smartSort CONSTANT)
    Q_PROPERTY(MenuBarState* menuBar READ menuBar CONSTANT)
    Q_PROPERTY(SubfolderAuditState* subfolderAudit READ subfolderAudit CONSTANT)
    Q_PROPERTY(RollbackState* rollback READ rollback CONSTANT)
    Q_PROPERTY(AdminSessionState* admin READ admin CONSTANT)
    Q_PROPERTY(MemoryState* memory READ memory CONSTANT)
    Q_PROPERTY(TroubleshootState* troubleshoot READ troubleshoot CONSTANT)
    Q_PROPERTY(CleanupState* cleanup READ cleanup CONSTANT)
    Q_PROPERTY(LanguageState* language READ language CONSTANT)
    Q_PROPERTY(SensorModulesState* sensors READ sensors CONSTANT)
    Q_PROPERTY(CatalogState* catalog READ catalog CONSTANT)
    Q_PROPERTY(MediaState* media READ media CONSTANT)
    Q_PROPERTY(AntimalwareState* antimalware READ antimalware CONSTANT)
    Q_PROPERTY(DocumentProtectionState* documentProtection READ documentProtection CONSTANT)
    Q_PROPERTY(MediaStudioState* mediaStudio READ mediaStudio CONSTANT)
    Q_PROPERTY(VideoDownloadState* videoDownload READ videoDownload CONSTANT)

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
        // The built-in action catalogue in the language in force at the call.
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
    };

    // Creates the state and runs the start-up (settings, catalogue, start-up log lines, probes,
    // deferred feature preparation). `services` are installed before the start-up runs.
    explicit AppViewModel(Services services = {}, QObject* parent = nullptr);
    ~AppViewModel() override;

    GeneralState* general() const { return general_; }
    UninstallerState* uninstaller() const { return uninstaller_; }
    DuplicatesState* duplicates() const { return duplicates_; }
    RecoveryState* recovery() const { return recovery_; }
    SmartSortState* smartSort() const { return smartSort_; }
    MenuBarState* menuBar() const { return menuBar_; }
    SubfolderAuditState* subfolderAudit() const { return subfolderAudit_; }
    RollbackState* rollback() const { return rollback_; }
    AdminSessionState* admin() const { return admin_; }
    MemoryState* memory() const { return memory_; }
    TroubleshootState* troubleshoot() const { return troubleshoot_; }
    CleanupState* cleanup() const { return cleanup_; }
    LanguageState* language() const { return language_; }
    SensorModulesState* sensors() const { return sensors_; }
    CatalogState* catalog() const { return catalog_; }
    MediaState* media() const { return media_; }
    AntimalwareState* antimalware() const { return antimalware_; }
    DocumentProtectionState* documentProtection() const { return documentProtection_; }
    MediaStudioState* mediaStudio() const { return mediaStudio_; }
    VideoDownloadState* videoDownload() const { return videoDownload_; }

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
    Q_INVOKABLE bool openResultFile(const QString& path);
    Q_INVOKABLE bool trashResultFile(const QString& path);
    Q_INVOKABLE void deleteSelectedResultFiles(const QStringList& paths);

    // --- Commands ---------------------------------------------------------------------------
    // Runs a titled command (dry-run aware unless `ignoreDryRun`), logs its output and outcome,
    // clears isRunning and calls `completion`.
    void runTitledCommandTask(const QString& title, const QString& command, bool admin, bool ignoreDryRun,
                              std::function<void(const CommandOutcome&)> completion = {});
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
    // Stops the running work and closes the administrator session, in that order.
    void prepareForTermination();

    // --- Update system ----------------------------------------------------------------------
    void forwardAutomaticUpdateChecks(bool enabled);
    void runStartupUpdateCheck();

private:
    void cancelRunningProcess();
    void runStartup();
    void loadPersistedSettings();

    Services services_;
    GeneralState* general_;
    UninstallerState* uninstaller_;
    DuplicatesState* duplicates_;
    RecoveryState* recovery_;
    SmartSortState* smartSort_;
    MenuBarState* menuBar_;
    SubfolderAuditState* subfolderAudit_;
    RollbackState* rollback_;
    AdminSessionState* admin_;
    MemoryState* memory_;
    TroubleshootState* troubleshoot_;
    CleanupState* cleanup_;
    LanguageState* language_;
    SensorModulesState* sensors_;
    CatalogState* catalog_;
    MediaState* media_;
    MediaStudioState* mediaStudio_;
    VideoDownloadState* videoDownload_;
    AntimalwareState* antimalware_;
    DocumentProtectionState* documentProtection_;
};

}  // namespace velmoras
