#pragma once

#include "Velmoras/core/feature/FeatureModel.h"
#include "Velmoras/core/feature/ViewModelProperty.h"
#include "Velmoras/core/feature/ViewModelTypes.h"
#include "Velmoras/core/jobs/CancellationToken.h"
#include "Velmoras/model/RollbackEntry.h"
#include "Velmoras/uninstall/engine/DeepUninstallTypes.h"

#include <functional>

namespace velmoras {

using RollbackEntryList = QList<RollbackEntry>;

// State of the uninstall rollback.
class RollbackModel final : public FeatureModel {
    Q_OBJECT
    VELMORAS_PROPERTY(RollbackEntryList, rollbackEntries, setRollbackEntries)
    VELMORAS_PROPERTY(StringSet, selectedRollbackOriginals, setSelectedRollbackOriginals)
    VELMORAS_PROPERTY(QString, lastRollbackManifestTSVPath, setLastRollbackManifestTSVPath)
    VELMORAS_PROPERTY(QString, lastRollbackManifestJSONPath, setLastRollbackManifestJSONPath)
    // The restore confirmation of the rollback list.
    VELMORAS_PROPERTY(bool, showRollbackConfirm, setShowRollbackConfirm)

public:
    explicit RollbackModel(FeatureContext context, QObject* parent = nullptr);

    // What the restore needs from the application; unset entries take the system's (the restore
    // engine over the user's Trash, dry run and the extended profile off, the home folder).
    struct RestoreOperations {
        std::function<DeepUninstallNative::ModeResult(const QString& manifestPath, const QStringList& originals,
                                                      const QString& home, bool extended, bool dryRun,
                                                      const DeepUninstallNative::LineCallback& onLine,
                                                      const std::function<bool()>& isCancelled)>
            restore;
        std::function<bool()> dryRun;
        std::function<bool()> extendedScan;
        std::function<QString()> userHome;
        // The application-wide busy flag.
        std::function<void(bool)> setIsRunning;
        // Hands an engine line to the uninstaller's journal reader (progress lines reach the log).
        std::function<void(const QString& line, bool isError)> forwardJournalLine;
        // After a restore that put items back: the applications list is read again, and the
        // manifest's remaining item count is reported.
        std::function<void()> refreshApplications;
        std::function<void(const QString& manifestPath, int remaining)> restored;
    };
    void setRestoreOperations(RestoreOperations operations) { operations_ = std::move(operations); }

    // The rollback of the latest removal: its Trash items and its manifest.
    void publishRemovalRollback(const QList<RollbackEntry>& entries, const QString& manifestPath);

    // Puts the selected entries back (the restore confirmation's action).
    Q_INVOKABLE void restoreRollbackSelection();
    // Stops the restore between two items.
    Q_INVOKABLE void cancelRollbackRestore();
    void handleRollbackRestoreResult(const CommandResult& result, bool taskCancelled);
    JobSlot& restoreSlot() { return jobSlot(); }

    CancellationTokenPtr restoreTask;
    bool cancelRequested = false;

private:
    void setBusy(bool running);
    RestoreOperations operations_;
};

}  // namespace velmoras
