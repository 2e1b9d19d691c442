// The uninstaller's removal and rollback on the application's settings and models.

#include "Velmoras/app/AppViewModel.h"
#include "Velmoras/app/GeneralState.h"
#include "Velmoras/uninstall/RollbackModel.h"
#include "Velmoras/uninstall/UninstallerModel.h"

#include <QPointer>

namespace velmoras {

// Gives the uninstaller and rollback models callbacks that reach the general settings and each
// other's model through this object, so neither has to hold the other.
void AppViewModel::installUninstallRemovalOperations() {
    // The models keep these callbacks, so the lambdas hold a QPointer, which turns null once this
    // object is destroyed, instead of a raw this.
    const QPointer<AppViewModel> weak(this);
    UninstallerModel::RemovalOperations removal;
    removal.dryRun = [weak] { return weak && weak->general_->dryRun(); };
    removal.publishRollback = [weak](const QList<RollbackEntry>& entries, const QString& manifestPath) {
        if (weak) weak->rollback_->publishRemovalRollback(entries, manifestPath);
    };
    uninstaller_->setRemovalOperations(std::move(removal));

    RollbackModel::RestoreOperations restore;
    restore.dryRun = [weak] { return weak && weak->general_->dryRun(); };
    restore.extendedScan = [weak] { return weak && weak->uninstaller_->uninstallExtendedScan(); };
    restore.setIsRunning = [weak](bool running) {
        if (weak) weak->general_->setIsRunning(running);
    };
    restore.forwardJournalLine = [weak](const QString& line, bool isError) {
        if (weak) weak->uninstaller_->forwardJournalLine(line, isError);
    };
    restore.refreshApplications = [weak] {
        if (weak) weak->uninstaller_->refreshInstalledApps();
    };
    restore.restored = [weak](const QString& manifestPath, int remaining) {
        if (weak) weak->uninstaller_->noteRollbackRestored(manifestPath, remaining);
    };
    rollback_->setRestoreOperations(std::move(restore));
    // Comes after both setters, so whatever it settles finds the removal and restore callbacks in
    // place.
    uninstaller_->settleUnfinishedRemovals();
}

}  // namespace velmoras
