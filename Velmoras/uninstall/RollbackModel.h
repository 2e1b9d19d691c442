#pragma once

#include "Velmoras/core/feature/FeatureModel.h"
#include "Velmoras/core/feature/ViewModelProperty.h"
#include "Velmoras/core/feature/ViewModelTypes.h"
#include "Velmoras/model/RollbackEntry.h"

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

    // --- Rollback restore confirmation sheet -----------------------------------------------------
    VELMORAS_PROPERTY(bool, rollbackAck, setRollbackAck)
    VELMORAS_PROPERTY(QString, rollbackToken, setRollbackToken)
    Q_PROPERTY(QString rollbackTriggerWord READ rollbackTriggerWord CONSTANT)
    Q_PROPERTY(int selectedRollbackCount READ selectedRollbackCount NOTIFY selectedRollbackOriginalsChanged)

public:
    QString rollbackTriggerWord() const { return QStringLiteral("RESTAURER"); }
    // The acknowledgement given and the typed word, trimmed and upper-cased, equal to the word.
    Q_INVOKABLE bool canConfirmRollback() const;
    int selectedRollbackCount() const { return static_cast<int>(selectedRollbackOriginals().size()); }
    Q_INVOKABLE QString rollbackCountText() const;
    // Offers the restore of the given removed items (the list's own selection control).
    Q_INVOKABLE void presentRollbackConfirm(const QStringList& originals);
    // Restore: starts the restore of the selection, then closes the sheet.
    Q_INVOKABLE void confirmRollback();
    // Cancel and every other close: hidden, acknowledgement off, word emptied.
    Q_INVOKABLE void dismissRollbackConfirm();
    // The restore engine's operation; until it is provided the request is only logged.
    void setRestoreRollbackSelectionOperation(std::function<void()> operation) { restoreRollbackSelection_ = std::move(operation); }
    // Whether a typed confirmation word matches `word` (trimmed, upper-cased, exact).
    static bool confirmationWordMatches(const QString& typed, const QString& word);

private:
    std::function<void()> restoreRollbackSelection_;
};

}  // namespace velmoras
