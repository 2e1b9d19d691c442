#pragma once

#include "Velmoras/core/feature/FeatureModel.h"
#include "Velmoras/core/feature/ViewModelProperty.h"
#include "Velmoras/core/feature/ViewModelTypes.h"
#include "Velmoras/core/jobs/CancellationToken.h"

#include <QSet>
#include <QUuid>
#include "Velmoras/model/smartsort/SmartSortCustomPredictionsStore.h"
#include "Velmoras/model/smartsort/SmartSortLearnedAssociationsStore.h"
#include "Velmoras/model/smartsort/SmartSortPredictionOverridesStore.h"
#include "Velmoras/model/smartsort/SmartSortDateRange.h"
#include "Velmoras/model/smartsort/SmartSortPredictionRef.h"
#include "Velmoras/model/smartsort/SmartSortGroup.h"
#include "Velmoras/model/smartsort/SmartSortMoveRecord.h"
#include "Velmoras/model/smartsort/SmartSortScanDepth.h"
#include "Velmoras/model/smartsort/SmartSortScanState.h"
#include "Velmoras/model/smartsort/SmartSortSortMode.h"
#include "Velmoras/model/smartsort/SmartSortWizardStep.h"
#include "Velmoras/smartsort/engine/SmartSortScanRunner.h"
#include "Velmoras/smartsort/engine/SmartSortSessionJournal.h"

#include <atomic>
#include <memory>

namespace velmoras {

using SmartSortGroupList = QList<SmartSortGroup>;
using SmartSortMoveRecordList = QList<SmartSortMoveRecord>;
using CustomPredictionList = QList<SmartSortCustomPrediction>;
using LearnedAssociationList = QList<SmartSortLearnedAssociation>;
using PredictionOverrideList = QList<SmartSortPredictionOverride>;

// State of the smart sort.
class SmartSortModel final : public FeatureModel {
    Q_OBJECT
    VELMORAS_PROPERTY(SmartSortWizardStep, smartSortWizardStep, setSmartSortWizardStep)
    VELMORAS_PROPERTY(SmartSortScanState, smartSortScanState, setSmartSortScanState)
    VELMORAS_PROPERTY(SmartSortGroupList, smartSortGroups, setSmartSortGroups)
    VELMORAS_PROPERTY(SmartSortScanDepth, smartSortScanDepth, setSmartSortScanDepth)
    VELMORAS_PROPERTY(SmartSortSortMode, smartSortSortMode, setSmartSortSortMode)
    VELMORAS_PROPERTY(SmartSortDateRange, smartSortDateRange, setSmartSortDateRange)
    VELMORAS_UNCOMPARED_PROPERTY(SmartSortMoveRecordList, smartSortMoveRecords, setSmartSortMoveRecords)
    VELMORAS_PROPERTY(QStringList, smartSortSourceFolders, setSmartSortSourceFolders)
    VELMORAS_PROPERTY(QStringList, smartSortExcludedFolders, setSmartSortExcludedFolders)
    VELMORAS_PROPERTY(bool, smartSortScanBusy, setSmartSortScanBusy)
    VELMORAS_PROPERTY(double, smartSortScanProgress, setSmartSortScanProgress)
    VELMORAS_PROPERTY(QString, smartSortStatusText, setSmartSortStatusText)
    VELMORAS_PROPERTY(int, smartSortTotalFilesFound, setSmartSortTotalFilesFound)
    VELMORAS_PROPERTY(bool, smartSortApplyFinderTags, setSmartSortApplyFinderTags)
    VELMORAS_PROPERTY(bool, smartSortIncludeUnknowns, setSmartSortIncludeUnknowns)
    VELMORAS_PROPERTY(OptionalInt, smartSortEstimatedFileCount, setSmartSortEstimatedFileCount)
    VELMORAS_PROPERTY(bool, smartSortOrganizeBusy, setSmartSortOrganizeBusy)
    VELMORAS_PROPERTY(double, smartSortOrganizeProgress, setSmartSortOrganizeProgress)
    VELMORAS_PROPERTY(bool, smartSortRootFilesOnly, setSmartSortRootFilesOnly)
    VELMORAS_PROPERTY(bool, smartSortUndoAvailable, setSmartSortUndoAvailable)
    VELMORAS_PROPERTY(int, smartSortContentAnalysisCount, setSmartSortContentAnalysisCount)
    VELMORAS_PROPERTY(QString, smartSortOrganizeStatusText, setSmartSortOrganizeStatusText)
    VELMORAS_PROPERTY(bool, smartSortMLEnabled, assignSmartSortMLEnabled)
    VELMORAS_PROPERTY(bool, smartSortLocalAIEnabled, setSmartSortLocalAIEnabled)
    VELMORAS_PROPERTY(bool, smartSortEnhancedOCRPackEnabled, setSmartSortEnhancedOCRPackEnabled)
    VELMORAS_PROPERTY(bool, smartSortMLShowSettingsPrompt, setSmartSortMLShowSettingsPrompt)
    VELMORAS_PROPERTY(CustomPredictionList, smartSortCustomPredictions, setSmartSortCustomPredictions)
    VELMORAS_PROPERTY(LearnedAssociationList, smartSortLearnedAssociations, setSmartSortLearnedAssociations)
    VELMORAS_PROPERTY(PredictionOverrideList, smartSortPredictionOverrides, setSmartSortPredictionOverrides)
    // An undo is running (the records must not be cleared under it).
    VELMORAS_PROPERTY(bool, smartSortUndoBusy, setSmartSortUndoBusy)
    // The summary is about a run a crash or a quit interrupted, found at start: "organize" (its
    // moves can be undone) or "undo" (its undo can be finished); empty otherwise. Offered (with
    // the undo available) until it is undone or dismissed; cleared when the wizard restarts.
    VELMORAS_PROPERTY(QString, smartSortInterruptedRun, setSmartSortInterruptedRun)
    // What the interrupted run says of itself: the files an organisation meant to move (-1 when
    // not recorded); for an undo, the files already back and those still away.
    VELMORAS_PROPERTY(int, smartSortInterruptedPlannedCount, setSmartSortInterruptedPlannedCount)
    VELMORAS_PROPERTY(int, smartSortInterruptedBackCount, setSmartSortInterruptedBackCount)
    VELMORAS_PROPERTY(int, smartSortInterruptedAwayCount, setSmartSortInterruptedAwayCount)
    // The selected files the last organisation could not move (each has its log line).
    VELMORAS_PROPERTY(int, smartSortOrganizeFailedCount, setSmartSortOrganizeFailedCount)
    // The organise status text is the last undo's report (what came back, what could not, or
    // that it could not start), told on the summary even while the undo stays offered. Cleared
    // by a new organisation and by a reset.
    VELMORAS_PROPERTY(bool, smartSortUndoReported, setSmartSortUndoReported)

public:
    explicit SmartSortModel(FeatureContext context, QObject* parent = nullptr);
    CancellationTokenPtr smartSortScanTask;
    CancellationTokenPtr smartSortOrganizeTask;

    // <application support>/com.velmoras.app/SmartSort, created when missing; none when the
    // system reports no application-support folder.
    static OptionalText smartSortStoreDirectory();
    // Switches the on-device classification and stores the choice under both of its keys.
    Q_INVOKABLE void setSmartSortMLEnabled(bool enabled);
    // Leaving the tab resets the wizard, except while something runs, while an interrupted run is
    // offered, or when the user goes to read the log the summary points to (`towardLog`) while
    // its undo is offered.
    Q_INVOKABLE void resetSmartSortOnTabLeave(bool towardLog = false);
    // The summary sends the user to the log (files that could not be moved or put back) while
    // its undo is offered.
    bool smartSortSummaryPointsToLog() const;
    // Reads the three store files of the smart-sort folder; an unreadable store gives an empty list.
    void loadSmartSortStores();

    // Folder lists (the folder step and the settings).
    Q_INVOKABLE void useDefaultSmartSortSourceFolders();
    // Appends the folders chosen in a picker (in its order, each once); nothing for an empty choice.
    Q_INVOKABLE void chooseSmartSortSourceFolders(const QStringList& chosen);
    Q_INVOKABLE void chooseSmartSortExcludedFolders(const QStringList& chosen);
    Q_INVOKABLE void removeSmartSortSourceFolder(const QString& path);
    Q_INVOKABLE void removeSmartSortExcludedFolder(const QString& path);
    // Counts the files a scan would consider, off the main thread; a newer count always wins.
    Q_INVOKABLE void refreshSmartSortEstimatedFileCount();
    Q_INVOKABLE void openSmartSortAISettings();
    // Sets and stores the Finder-tags switch.
    Q_INVOKABLE void setSmartSortApplyFinderTagsSetting(bool enabled);

    // Stores: each writes the whole list atomically (an unreadable file is kept aside first); a
    // write that fails is logged with the file it names.
    void saveCustomPredictions(const CustomPredictionList& predictions);
    void saveLearnedAssociations(const LearnedAssociationList& associations);
    void savePredictionOverrides(const PredictionOverrideList& overrides);

    // Custom predictions and overrides.
    void addSmartSortCustomPrediction(const SmartSortCustomPrediction& prediction);
    void updateSmartSortCustomPrediction(const SmartSortCustomPrediction& prediction);
    Q_INVOKABLE void deleteSmartSortCustomPrediction(const QUuid& id);
    Q_INVOKABLE void chooseSmartSortOverrideFolder(int predictionIndex, const QString& folder);
    Q_INVOKABLE void resetSmartSortOverride(int predictionIndex);
    Q_INVOKABLE void resetAllSmartSortOverrides();

    // Review of the groups.
    Q_INVOKABLE void toggleSmartSortFileSelection(const QUuid& groupId, const QUuid& fileId);
    Q_INVOKABLE void setSmartSortGroupSelection(const QUuid& groupId, bool selected);
    Q_INVOKABLE void setAllSmartSortFileSelection(bool selected);
    Q_INVOKABLE void setSmartSortFileCustomSubfolder(const QUuid& groupId, const QUuid& fileId, const QString& text);
    Q_INVOKABLE void renameSmartSortGroupFolder(const QUuid& groupId, const QString& name);
    void requalifySmartSortFile(const QUuid& groupId, const QUuid& fileId, const SmartSortPredictionRef& target);
    void requalifySmartSortFilesInBulk(const QSet<QUuid>& fileIds, const SmartSortPredictionRef& target);
    Q_INVOKABLE void regroupSmartSortFiles();

    // The scan.
    Q_INVOKABLE void startSmartSortScan();
    Q_INVOKABLE void cancelSmartSortScan();
    Q_INVOKABLE void resetSmartSortWizard();
    // The refinement phases the scan calls (content understanding); the plain phases by default.
    void setSmartSortScanPhases(std::shared_ptr<SmartSortScanPhases> phases);

    // Organise and undo.
    Q_INVOKABLE void organizeSmartSortFiles();
    Q_INVOKABLE void undoSmartSortOrganize();
    Q_INVOKABLE void undoSmartSortMoves() { undoSmartSortOrganize(); }
    // At start: an undo that a crash or a quit interrupted is offered to be finished; else a run
    // interrupted the same way is settled and offered for undo.
    void offerUnfinishedSmartSortSession();
    // Leaves the interrupted run as it is (its files stay where they are) and closes its journal.
    Q_INVOKABLE void dismissInterruptedSmartSortRun();
    // An interrupted run is offered and not yet undone or dismissed.
    bool interruptedRunOffered() const;
    // The folders the last run created (only these may be removed by its undo).
    const QStringList& smartSortCreatedFolders() const { return createdFolders_; }
    // One line of the in-app log (reports of the work threads arrive here).
    void smartSortLogLine(const QString& line, bool isError);
    // Replaces the groups and always announces it (groups compare by id alone, so an edit of
    // their files would otherwise go unnoticed).
    void publishSmartSortGroups(const SmartSortGroupList& groups);

private:
    // Logs, naming the file, a store that could not be written.
    void reportStoreNotSaved(const QString& path) const;
    void finishSmartSortScan(const SmartSortScanResult& result);
    void markSmartSortScanCancelled();
    std::optional<QString> journalDirectory() const;

    quint64 estimateGeneration_ = 0;
    quint64 scanGeneration_ = 0;
    std::shared_ptr<SmartSortScanPhases> phases_;
    // The two flags the scan reads at its AI step, mirrored for its thread (bit 0 local AI, 1 OCR).
    std::shared_ptr<std::atomic<int>> liveFlags_ = std::make_shared<std::atomic<int>>(0);
    void clearInterruptedRun();
    // Closes the offered interrupted run's journal, leaves its files where they are and logs it;
    // the wizard's state is left alone.
    void leaveInterruptedRun();

    QStringList createdFolders_;
    QStringList runSourceFolders_;           // the source folders of the run the records come from
    std::optional<QUuid> pendingSessionId_;  // a recovered run still offered for undo
    std::optional<SmartSortRecoveredUndo> recoveredUndo_;  // an interrupted undo still offered
};

}  // namespace velmoras
