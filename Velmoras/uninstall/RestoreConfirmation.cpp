// The confirmation sheets of the uninstaller: the deep uninstall and the rollback restore.
#include "Velmoras/uninstall/RollbackModel.h"
#include "Velmoras/uninstall/UninstallerModel.h"

using namespace Qt::StringLiterals;

namespace velmoras {

QString UninstallerModel::deepUninstallTargetText() const {
    return u"Target: "_s + (selectedAppToUninstall() ? selectedAppToUninstall()->name : QString());
}

QString UninstallerModel::deepUninstallCountText() const {
    return QString::number(selectedResidualCount()) + u' ' +
           localized(u"élément(s) sélectionné(s) seront désinstallé(s) (Corbeille ou suppression définitive selon permissions)."_s,
                     u"selected item(s) will be uninstalled (Trash or permanent deletion depending on permissions)."_s);
}

void UninstallerModel::confirmDeepUninstall() {
    // Without the acknowledgement the call does nothing and the sheet stays open.
    if (!deepAck()) return;
    // A set hook replaces the model's own uninstall; one of the two runs, not both.
    if (uninstallSelectedApp_)
        uninstallSelectedApp_();
    else
        uninstallSelectedApp();
    dismissDeepUninstallConfirm();
}

// Clearing the acknowledgement with the sheet means the next one has to be ticked again.
void UninstallerModel::dismissDeepUninstallConfirm() {
    setShowDeepUninstallConfirm(false);
    setDeepAck(false);
}

// Only the typed text is trimmed and upper-cased, so `word` must already be upper case without
// outer spaces: " abc " matches "ABC".
bool RollbackModel::confirmationWordMatches(const QString& typed, const QString& word) {
    return typed.trimmed().toUpper() == word;
}

bool RollbackModel::canConfirmRollback() const {
    return rollbackAck() && confirmationWordMatches(rollbackToken(), rollbackTriggerWord());
}

QString RollbackModel::rollbackCountText() const {
    return QString::number(selectedRollbackCount()) + u' ' +
           localized(u"élément(s) à restaurer depuis le snapshot local."_s, u"item(s) to restore from local snapshot."_s);
}

// Acknowledgement and typed word are cleared before the sheet shows, so it cannot open already
// confirmable from an earlier attempt.
void RollbackModel::presentRollbackConfirm(const QStringList& originals) {
    setSelectedRollbackOriginals(StringSet(originals.cbegin(), originals.cend()));
    setRollbackAck(false);
    setRollbackToken({});
    setShowRollbackConfirm(true);
}

// The condition is checked again here, so calling this directly cannot bypass the sheet.
// Dismissing afterwards leaves the selected paths alone; the restore's result handler takes out
// those that came back.
void RollbackModel::confirmRollback() {
    if (!canConfirmRollback()) return;
    if (restoreRollbackSelection_)
        restoreRollbackSelection_();
    else
        restoreRollbackSelection();
    dismissRollbackConfirm();
}

void RollbackModel::dismissRollbackConfirm() {
    setShowRollbackConfirm(false);
    setRollbackAck(false);
    setRollbackToken({});
}

}  // namespace velmoras
