#pragma once

#include "Velmoras/core/feature/FeatureModel.h"
#include "Velmoras/core/feature/ViewModelProperty.h"
#include "Velmoras/core/feature/ViewModelTypes.h"
#include "Velmoras/core/shell/CommandResult.h"
#include "Velmoras/monitor/RAMOptimizationCandidate.h"
#include "Velmoras/monitor/engine/MemoryOptimizer.h"
#include "Velmoras/monitor/engine/StartupItemsAuditor.h"
#include "Velmoras/model/ZombieAppEntry.h"

#include <QSet>
#include <QVariantList>

#include <functional>

namespace velmoras {

using ZombieAppList = QList<ZombieAppEntry>;

// State of the startup items and of memory optimisation.
class MemoryModel final : public FeatureModel {
    Q_OBJECT
    VELMORAS_UNCOMPARED_PROPERTY(ZombieAppList, zombieApps, setZombieApps)
    VELMORAS_PROPERTY(bool, zombieScanBusy, setZombieScanBusy)
    VELMORAS_PROPERTY(bool, ramOptimizationBusy, setRamOptimizationBusy)
    VELMORAS_PROPERTY(double, ramOptimizationProgress, setRamOptimizationProgress)
    VELMORAS_PROPERTY(QString, ramOptimizationStatus, setRamOptimizationStatus)
    VELMORAS_PROPERTY(OptionalDate, ramOptimizationLastRun, setRamOptimizationLastRun)
    VELMORAS_PROPERTY(OptionalInt64, ramOptimizationFreedBytes, setRamOptimizationFreedBytes)
    VELMORAS_PROPERTY(bool, ramOptimizationPreviewBusy, setRamOptimizationPreviewBusy)
    VELMORAS_PROPERTY(QString, ramOptimizationPreviewError, setRamOptimizationPreviewError)
    VELMORAS_PROPERTY(RAMOptimizationCandidateList, ramOptimizationCandidates, setRamOptimizationCandidates)
    // The confirmation of the aggressive memory optimisation.
    VELMORAS_PROPERTY(bool, showRAMAggressiveConfirm, setShowRAMAggressiveConfirm)
    // A startup item is being switched off or on.
    VELMORAS_PROPERTY(bool, startupToggleBusy, setStartupToggleBusy)

public:
    explicit MemoryModel(FeatureContext context, QObject* parent = nullptr);

    // What the optimisation and the startup audit run on, and the application's shared run
    // flags; injected by the application.
    struct Services {
        std::shared_ptr<monitor::MemoryOptimizer> optimizer;
        std::shared_ptr<monitor::StartupItemsAuditor> startupAuditor;
        std::function<bool()> isRunning;
        std::function<void(bool)> setIsRunning;
        std::function<bool()> dryRun;
    };
    void setServices(Services services) { services_ = std::move(services); }
    // This system's optimiser and audit (native on Linux, the scripts on macOS).
    static Services systemServices();

    // Starts the optimisation for the given processes (pids above 1, in their order); refused
    // while one runs or while another run of the application is active. With no pid there is
    // no stop step.
    Q_INVOKABLE void runRAMOptimization(const QList<int>& pids);
    // The run's completion: the gain measured, the final status, the last-run date.
    void finishRAMOptimization(const CommandResult& result);
    // The startup-items audit, in the background; a second request while one runs is ignored.
    Q_INVOKABLE void startStartupAgentsScan();
    void publishStartupAgentsScan(const QList<monitor::StartupItem>& items);
    // The items of the last audit, with how each may be switched (same order as zombieApps).
    const QList<monitor::StartupItem>& startupItems() const { return startupItems_; }
    // Switches the item of that entry id off (enabled false) or back on, then audits again.
    Q_INVOKABLE void setStartupItemEnabled(const QString& entryId, bool enabled);
    // The status text of a memory-optimisation step code (or of its French text) in the UI
    // language; anything else unchanged.
    QString ramOptimizationStepText(const QString& payload) const;
    // Consumes the lines of the memory-optimisation marker protocol; true when consumed.
    bool routeRAMOptimizationMarker(const QString& line);
    Q_INVOKABLE void resetRAMOptimizationOnTabLeave();

    // --- Memory optimisation confirmation sheet ---------------------------------------------------
    // The ticked process identifiers; closing the sheet keeps them.
    VELMORAS_PROPERTY(QList<int>, selectedRAMTargetPIDs, setSelectedRAMTargetPIDs)
    // The rows change only with the candidates: ticking one keeps the list (and its scroll) in place;
    // a row's tick is read from selectedRAMTargetPIDs.
    Q_PROPERTY(QVariantList ramCandidateRows READ ramCandidateRows NOTIFY ramOptimizationCandidatesChanged)

public:
    // The preview and the run of the memory optimisation; until they are provided the requests
    // are only logged.
    struct RAMOperations {
        std::function<void()> previewRAMOptimization;
        std::function<void(const QList<int>& pids)> runRAMOptimization;
    };
    void setRAMOperations(RAMOperations operations) { ramOperations_ = std::move(operations); }

    // The opener: selection emptied, sheet shown, a fresh preview asked.
    Q_INVOKABLE void presentRAMOptimizationConfirm();
    Q_INVOKABLE void previewRAMOptimization();
    // Each showing: no candidates asks for a preview; else an empty selection ticks them all.
    Q_INVOKABLE void ramSheetAppeared();
    // A new candidate list while the sheet is shown: the ticks still proposed are kept; when none
    // is left every candidate is ticked.
    Q_INVOKABLE void ramCandidatesChanged();
    // The selection after a new list of candidates (pure).
    static QList<int> upkeptSelection(const QList<int>& selected, const QList<int>& candidatePids);
    Q_INVOKABLE void selectAllRAMTargets();
    Q_INVOKABLE void clearRAMTargets();
    Q_INVOKABLE void setRAMTargetSelected(int pid, bool selected);
    Q_INVOKABLE bool isRAMTargetSelected(int pid) const { return selectedRAMTargetPIDs().contains(pid); }
    Q_INVOKABLE bool canRunRAMOptimization(bool isRunning) const;
    Q_INVOKABLE qint64 selectedRAMTargetsMemoryMB() const;
    // "<n> processus • ~<size>" / "<n> processes • ~<size>".
    Q_INVOKABLE QString ramSelectionSummaryText() const;
    // Optimise: the ticked identifiers in ascending order to the run; the sheet closes.
    Q_INVOKABLE void optimizeSelectedRAMTargets();
    QVariantList ramCandidateRows() const;

Q_SIGNALS:
    void ramSheetChanged();

private:
    void startRAMOptimizationPreview();
    bool isAppRunning() const { return services_.isRunning && services_.isRunning(); }
    void setAppRunning(bool running) {
        if (services_.setIsRunning) services_.setIsRunning(running);
    }

    // The candidates the user unticked in this showing of the sheet ("pid|name"): a refresh
    // never ticks them again.
    QSet<QString> ramUserExclusions_;
    RAMOperations ramOperations_;
    Services services_;
    QList<monitor::StartupItem> startupItems_;
};

}  // namespace velmoras
