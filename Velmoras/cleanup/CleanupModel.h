#pragma once

#include "Velmoras/cleanup/engine/CleaningRun.h"
#include "Velmoras/cleanup/engine/ScanContext.h"
#include "Velmoras/cleanup/engine/VolumeMeasures.h"
#include "Velmoras/core/feature/FeatureModel.h"
#include "Velmoras/core/feature/ViewModelProperty.h"
#include "Velmoras/core/feature/ViewModelTypes.h"
#include "Velmoras/core/files/FileIdentity.h"
#include "Velmoras/core/jobs/CancellationToken.h"
#include "Velmoras/model/ScanCategoryResult.h"
#include "Velmoras/model/ScanState.h"

#include <QHash>
#include <QUuid>

#include <functional>

namespace velmoras {

using ScanCategoryResultList = QList<ScanCategoryResult>;

// What the cleanup model needs from the rest of the application; each entry left empty takes
// the real system's.
struct CleanupOperations {
    // The context of a scan (folders, tools, platform services) bound to its token.
    std::function<ScanContext(CancellationTokenPtr token)> makeScanContext;
    // The desktop pictures shown now (called on the scan's worker thread).
    std::function<QStringList()> currentWallpaperPaths;
    // The completion notification, posted only while the application is inactive.
    std::function<void(qint64 reclaimableBytes, double seconds)> notifyScanCompleted;
    // The pause before a scan completes; returns early when the token is cancelled.
    std::function<void(double seconds, const CancellationTokenPtr& token)> sleep;
    // The cleaning run's command runner (waits for the command; called on the run's worker).
    std::function<CommandResult(const QString& command, bool administrator)> runCleanupCommand;
    // The cleaning completion notification, posted only while the application is inactive.
    std::function<void(qint64 freedBytes)> notifyCleanupCompleted;
    // The running applications the run asks to quit (the process-wide list when null).
    std::shared_ptr<RunningApplications> applications;
    // Whether catalogue commands may run here (CommandPolicy::shared() when null).
    const CommandPolicy* policy = nullptr;
    // The application's dry-run setting, read on the main thread when a run starts.
    std::function<bool()> dryRun;
    // A monotonic clock in milliseconds (the run's progress throttle).
    std::function<qint64()> nowMSecs;
    // The installed applications' paths (blocking: called off the main thread). None: the card
    // keeps what it was given.
    std::function<QStringList()> installedApplicationPaths;
    // Adds language folders that could not be removed to the stored ignore list.
    std::function<void(const QStringList& paths)> addUnusedLanguagesIgnoredPaths;
    // The cleaning run's journal (CleaningRunJournal::defaultPath when null).
    std::function<QString()> cleaningJournalPath;
    // The user's home Trash folders, where an interrupted run's moves are looked for.
    std::function<QStringList()> trashFolders;
};

// State and operations of smart cleaning: the scan of the 41 categories, the user's selection
// and its totals, the data volume's figures.
class CleanupModel final : public FeatureModel {
    Q_OBJECT
    VELMORAS_PROPERTY(ScanState, scanState, setScanState)
    VELMORAS_PROPERTY(double, scanCleaningCategoryProgress, setScanCleaningCategoryProgress)
    VELMORAS_PROPERTY(ScanCategoryResultList, scanResults, setScanResults)
    VELMORAS_PROPERTY(qint64, diskTotalBytes, setDiskTotalBytes)
    VELMORAS_PROPERTY(qint64, diskUsedBytes, setDiskUsedBytes)
    VELMORAS_PROPERTY(qint64, diskFreeBytes, setDiskFreeBytes)
    // The cleaning screen's sheets and alerts and its run bookkeeping.
    VELMORAS_PROPERTY(QString, selectedScanCategoryDetail, setSelectedScanCategoryDetail)
    VELMORAS_PROPERTY(bool, showCleanConfirm, setShowCleanConfirm)
    VELMORAS_PROPERTY(bool, showRestartAfterCleanupSheet, setShowRestartAfterCleanupSheet)
    VELMORAS_PROPERTY(bool, hasStartedScanOnce, setHasStartedScanOnce)
    VELMORAS_PROPERTY(bool, restartPromptShownForCurrentRun, setRestartPromptShownForCurrentRun)
    // Items the last completed cleaning run was given and did not clean.
    VELMORAS_PROPERTY(int, cleaningItemsNotCleaned, setCleaningItemsNotCleaned)
    // A cleaning run that stopped before its end (a crash, a kill, the user's stop) left items in
    // the Trash that it would have emptied: how many, the sizes the scan recorded for them, and
    // what the run had freed before it stopped (the same sizes, for the items that went).
    // Offered until the user finishes it or leaves them there.
    VELMORAS_PROPERTY(bool, interruptedCleaningOffered, setInterruptedCleaningOffered)
    VELMORAS_PROPERTY(bool, interruptedCleaningBusy, setInterruptedCleaningBusy)
    VELMORAS_PROPERTY(int, interruptedCleaningTrashCount, setInterruptedCleaningTrashCount)
    VELMORAS_PROPERTY(qint64, interruptedCleaningTrashBytes, setInterruptedCleaningTrashBytes)
    VELMORAS_PROPERTY(qint64, interruptedCleaningFreedBytes, setInterruptedCleaningFreedBytes)
    // The cleaned state shows the end of such a run's finish (not a cleaning run): how many of
    // its items the finish emptied from the Trash, and the sizes the scan recorded for them.
    VELMORAS_PROPERTY(bool, interruptedCleaningFinished, setInterruptedCleaningFinished)
    VELMORAS_PROPERTY(int, interruptedCleaningEmptiedCount, setInterruptedCleaningEmptiedCount)
    VELMORAS_PROPERTY(qint64, interruptedCleaningEmptiedBytes, setInterruptedCleaningEmptiedBytes)
    // The paths of the installed applications (the uninstaller's inventory), for the
    // applications card; read at each scan and whenever the uninstaller's list changes.
    VELMORAS_PROPERTY(QStringList, installedAppPaths, setInstalledAppPaths)
    // scanState for the screens: "idle", "scanning", "completed", "cleaning" or "cleanCompleted",
    // and the bytes it carries (reclaimable when completed, freed when cleanCompleted, else 0).
    Q_PROPERTY(QString scanStateName READ scanStateName NOTIFY scanStateChanged)
    Q_PROPERTY(qint64 scanStateBytes READ scanStateBytes NOTIFY scanStateChanged)
    Q_PROPERTY(qint64 selectedCleanupBytes READ selectedCleanupBytes NOTIFY scanResultsChanged)
    // The size the sidebar's Scan mark shows: after a scan what the selection would reclaim
    // (it follows every (de)selection), after a clean what was freed, else 0.
    Q_PROPERTY(qint64 sidebarMarkBytes READ sidebarMarkBytes NOTIFY sidebarMarkBytesChanged)
    Q_PROPERTY(int selectedCleanupItemCount READ selectedCleanupItemCount NOTIFY scanResultsChanged)
    Q_PROPERTY(double diskUsedFraction READ diskUsedFraction NOTIFY diskUsedBytesChanged)

public:
    explicit CleanupModel(FeatureContext context, QObject* parent = nullptr);
    CleanupModel(FeatureContext context, CleanupOperations operations, QObject* parent = nullptr);

    QString scanStateName() const;
    qint64 scanStateBytes() const;
    qint64 sidebarMarkBytes() const;

    // The running scan (or, later, cleaning run): they share this one handle.
    CancellationTokenPtr scanTask;
    OptionalDate scanStartDate;
    // The device and inode of every file item of scanResults when it was scanned.
    QHash<QUuid, FileIdentity> scanItemIdentities;

    // Scans every category in order, publishing progress and results; refused while a scan or a
    // cleaning run holds the handle.
    Q_INVOKABLE void startCleanupScan();
    // Whether scan work still runs: a cancelled scan winds down until its category ends.
    bool isScanWorkRunning() { return jobSlot().isRunning(); }
    // Stops the scan or run in progress; the categories published so far stay.
    Q_INVOKABLE void cancelCleanupScan();
    // Back to the start view: idle, no results.
    Q_INVOKABLE void resetCleanupScan();
    // Stops a cleanup scan and forgets its results; a cleaning run in progress is left alone.
    Q_INVOKABLE void resetCleaningScanOnTabLeave();
    // Closes the cleaning screen's detail sheet, confirmation and restart sheet and forgets the
    // run bookkeeping (leaving the cleaning tab).
    Q_INVOKABLE void resetScanScreenState();

    // Inverts a category's selection and gives it to all its items.
    Q_INVOKABLE void toggleCleanupCategory(const QString& categoryId);
    // Selects or clears one item; its category is selected while one of its items is.
    Q_INVOKABLE void setCleanupItemSelected(const QString& categoryId, const QString& itemId, bool selected);
    void setCleanupItemSelected(const QString& categoryId, const QUuid& itemId, bool selected);
    // Gives every item of a category the same selection, as one published change (select all
    // and unselect all of the detail sheet); the category is selected while one item is.
    Q_INVOKABLE void setAllCleanupItemsSelected(const QString& categoryId, bool selected);
    qint64 selectedCleanupBytes() const;
    // The one sum behind every selected total: the selected items of the selected categories.
    static qint64 selectedBytesOf(const ScanCategoryResultList& results);
    int selectedCleanupItemCount() const;
    static int selectedItemCountOf(const ScanCategoryResultList& results);
    // A line of the cleaning screen in the application's log.
    void appendScreenLog(const QString& line, bool isError) const { appendLog(line, isError); }

    // Cleans the selected items of the selected categories (dryRun: only logs what it would do);
    // refused while a scan or another run holds the handle.
    Q_INVOKABLE void cleanSelectedItems();
    // The same without the selected items of `leftOut` (categories that cannot be cleaned now);
    // the log names them.
    void cleanSelectedItems(const QSet<ScanCategory>& leftOut);
    // Where cleanSelectedItems reads the application's dry-run setting (for the composition root).
    void setDryRunSource(std::function<bool()> dryRun) {
        if (dryRun) operations_.dryRun = std::move(dryRun);
    }

    // Where the applications card's inventory comes from (for the composition root).
    void setInstalledApplicationsSource(std::function<QStringList()> source) {
        operations_.installedApplicationPaths = std::move(source);
    }
    // Reads the installed applications off the main thread and publishes their paths.
    Q_INVOKABLE void refreshInstalledApplications();

    // Reads the journal for cleaning runs that stopped before their end and offers to finish
    // them (start-up, and the end of a stopped run); a run that left nothing in the Trash is
    // closed with a line saying what it freed.
    Q_INVOKABLE void offerInterruptedCleaning();
    // Empties the offered runs' items from the Trash, as the runs would have, then shows the
    // cleaned state with everything those runs freed.
    Q_INVOKABLE void finishInterruptedCleaning();
    // Leaves those items in the Trash; the runs are no longer offered.
    Q_INVOKABLE void leaveInterruptedCleaning();

    // Measures the data volume off the main thread and publishes its figures.
    Q_INVOKABLE void refreshDiskUsage();
    double diskUsedFraction() const;

Q_SIGNALS:
    void sidebarMarkBytesChanged();

private:
    struct ScanOutcome {
        ScanCategoryResultList results;
        QHash<QUuid, FileIdentity> identities;
        qint64 total = 0;
        double duration = 0;
    };

    void publishCategoryStart(quint64 generation, int index, ScanCategory category, const QString& loggedTitle);
    void publishCategoryResults(quint64 generation, const ScanCategoryResultList& results,
                                const QHash<QUuid, FileIdentity>& identities);
    void finishScan(quint64 generation, const ScanOutcome& outcome);
    bool isCurrent(quint64 generation) const;
    void finishCleaning(quint64 generation, qint64 freedBytes, int notCleaned);
    void cleaningStopped(quint64 generation, const CleaningRun::Outcome& outcome);
    void replaceScanResults(ScanCategoryResultList results);

    CleanupOperations operations_;
    quint64 scanGeneration_ = 0;
    bool inventoryRunning_ = false;
    QList<InterruptedCleaningRun> interruptedRuns_;  // the runs offered now
};

}  // namespace velmoras
