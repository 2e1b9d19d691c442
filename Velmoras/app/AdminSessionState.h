#pragma once

#include "Velmoras/app/ViewModelPart.h"
#include "Velmoras/core/feature/ViewModelProperty.h"
#include "Velmoras/core/feature/ViewModelTypes.h"
#include "Velmoras/core/jobs/CancellationToken.h"
#include "Velmoras/platform/FullDiskAccess.h"
#include <QPointer>
#include <QProcess>
#include <QTimer>

namespace velmoras {

// The administrator session and the disk-access permission.
class AdminSessionState final : public ViewModelPart {
    Q_OBJECT
    VELMORAS_PROPERTY(bool, adminSessionActive, setAdminSessionActive)
    VELMORAS_PROPERTY(OptionalDate, adminSessionLastRefresh, setAdminSessionLastRefresh)
    VELMORAS_PROPERTY(bool, hasFullDiskAccess, setHasFullDiskAccess)
    VELMORAS_PROPERTY(bool, showStartupPrivilegesPrompt, setShowStartupPrivilegesPrompt)

public:
    explicit AdminSessionState(AppViewModel& viewModel);
    CancellationTokenPtr adminKeepAliveTask;

    // The admin switch turned on: proves the session with a harmless administrator command.
    Q_INVOKABLE void activateAdminSession();
    // The admin switch turned off (and the last quit step): drops the cached credential.
    Q_INVOKABLE void deactivateAdminSession();
    void adminSessionActivationFinished(int exitCode);
    // Replaces the keep-alive loop: revalidates the cached credential every 90 s.
    void startAdminKeepAlive();
    void adminKeepAliveCheckResult(int exitStatus);

    // Probes the permission and publishes it.
    Q_INVOKABLE void refreshFullDiskAccessStatus();
    Q_INVOKABLE void triggerFullDiskAccessRegistration();
    Q_INVOKABLE void openFullDiskAccessSettings();

    static inline const QString probeCommand = QStringLiteral("id -u >/dev/null && echo 'Velmoras admin session active'");
    static inline const QString endOfSessionCommand = QStringLiteral("sudo -K 2>/dev/null || true");
    // Test seams: the revalidation program and the interval between two checks.
    QString sudoProgram = QStringLiteral("/usr/bin/sudo");
    int keepAliveIntervalMs = 90'000;
    // Ends the session; with `waitForCompletion` (the quit) the cached credential is dropped
    // before this returns, within a few seconds at most.
    void endAdminSession(bool waitForCompletion);

private:
    void scheduleKeepAliveCheck(const CancellationTokenPtr& task);
    void runKeepAliveCheck(const CancellationTokenPtr& task);
};

}  // namespace velmoras
