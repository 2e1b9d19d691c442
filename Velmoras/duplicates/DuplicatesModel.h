#pragma once

#include "Velmoras/core/feature/FeatureModel.h"
#include "Velmoras/core/feature/ViewModelProperty.h"
#include "Velmoras/core/feature/ViewModelTypes.h"
#include "Velmoras/core/files/FileIdentity.h"
#include "Velmoras/duplicates/engine/DuplicateFileSource.h"
#include "Velmoras/duplicates/engine/DuplicateLocations.h"
#include "Velmoras/duplicates/engine/DuplicateRemoval.h"
#include "Velmoras/duplicates/engine/DuplicateScanEngine.h"
#include "Velmoras/model/DuplicateGroup.h"
#include "Velmoras/model/DuplicateScanOptions.h"

#include <QHash>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>

namespace velmoras {

using DuplicateGroupList = QList<DuplicateGroup>;

// The folders a scan starts from, and whether the full mode still lacks a folder grant.
struct DuplicateScanRoots {
    QStringList roots;           // existing paths, each once
    QStringList grantedFolders;  // the granted folders (full mode), sorted
    bool needsAuthorization = false;
};

// What one scan runs with, captured when it starts.
struct DuplicateScanRequest {
    QStringList roots;
    DuplicateScanMode mode = DuplicateScanMode::full;
    DuplicateLocationFilter location = DuplicateLocationFilter::userDocuments;
    qint64 minimumSize = 0;
};

// The duplicate finder: its published state, the folder grants of the full mode, the scan
// control (a job on the feature's slot; a run's late wind-down never touches a newer run), the
// kept file of each group and the removal of the others to the Trash (a job on the same slot:
// every file it moved is recorded as it goes, so a cancelled removal lists exactly what is left).
class DuplicatesModel final : public FeatureModel {
    Q_OBJECT
    VELMORAS_PROPERTY(DuplicateGroupList, duplicateGroups, setDuplicateGroups)
    VELMORAS_OBSERVED_PROPERTY(DuplicateScanMode, duplicateScanMode, setDuplicateScanMode)
    VELMORAS_PROPERTY(DuplicateLocationFilter, duplicateLocationFilter, setDuplicateLocationFilter)
    VELMORAS_PROPERTY(DuplicateMinSizeFilter, duplicateMinSizeFilter, setDuplicateMinSizeFilter)
    VELMORAS_PROPERTY(TextMap, duplicateKeepers, setDuplicateKeepers)
    VELMORAS_PROPERTY(bool, duplicateScanBusy, setDuplicateScanBusy)
    VELMORAS_PROPERTY(double, duplicateScanProgress, setDuplicateScanProgress)
    VELMORAS_PROPERTY(QString, duplicateStatusText, setDuplicateStatusText)
    VELMORAS_PROPERTY(OptionalDate, duplicateLastScanDate, setDuplicateLastScanDate)
    VELMORAS_PROPERTY(QStringList, duplicateAuthorizedUserFolders, setDuplicateAuthorizedUserFolders)
    // A removal runs: its progress (0 to 1) and its status line.
    VELMORAS_PROPERTY(bool, duplicateRemovalBusy, setDuplicateRemovalBusy)
    VELMORAS_PROPERTY(double, duplicateRemovalProgress, setDuplicateRemovalProgress)
    VELMORAS_PROPERTY(QString, duplicateRemovalStatusText, setDuplicateRemovalStatusText)
    // The folder-grant sheet is shown (it calls grantDuplicateUserFolders or
    // cancelDuplicateUserFolderGrant).
    VELMORAS_PROPERTY(bool, duplicateGrantSheetShown, setDuplicateGrantSheetShown)
    // What the removal would delete, for the confirmation and the summary bar: computed once per
    // change of the groups or the kept files.
    Q_PROPERTY(int duplicateFilesToDeleteCount READ duplicateFilesToDeleteCount NOTIFY duplicateSelectionChanged)
    Q_PROPERTY(qint64 duplicateReclaimableBytes READ duplicateReclaimableBytes NOTIFY duplicateSelectionChanged)

public:
    // What the application provides.
    struct Operations {
        // Moves one file to the Trash if it is still the file `expected` names, and says how it
        // went in the line to log, in French or English. Called on the removal's worker thread.
        std::function<DuplicateTrashReport(const QString& path, const FileIdentity& expected, bool french)> trashResultFile;
        // Measures the data volume again and publishes its figures.
        std::function<void()> refreshDiskUsage;
    };
    // Runs one scan (default: scanDuplicates with this model's tables and file source).
    using ScanEngine = std::function<DuplicateScanResult(const DuplicateScanRequest&, const DuplicateScanProgress&,
                                                         const std::function<bool()>& isCancelled)>;

    explicit DuplicatesModel(FeatureContext context, QObject* parent = nullptr);

    void setOperations(Operations operations) { operations_ = std::move(operations); }
    void setLocations(DuplicateLocations locations) { locations_ = std::move(locations); }
    const DuplicateLocations& locations() const { return locations_; }
    void setFileSource(std::shared_ptr<const DuplicateFileSource> files) { files_ = std::move(files); }
    void setScanEngine(ScanEngine engine) { engine_ = std::move(engine); }
    // The monotonic clock of the progress throttle, in seconds; read on the scan's thread.
    void setMonotonicClock(std::function<double()> clock) { clock_ = std::move(clock); }

    // Settings.
    void persistDuplicateScanMode();
    // "fast" or "full"; any other text changes nothing.
    Q_INVOKABLE void setDuplicateScanMode(const QString& rawMode);

    // Folder grants. Folder path -> saved grant.
    TextToData duplicateFolderBookmarks;
    // Reads the saved grants; a map holding anything but data is ignored as a whole.
    void loadDuplicateFolderBookmarks();
    // Opens the grant sheet.
    Q_INVOKABLE void authorizeDuplicateUserFolders();
    // The sheet's confirmation with the chosen folders, and its cancellation; a scan start
    // waiting for them then goes on.
    Q_INVOKABLE void grantDuplicateUserFolders(const QStringList& paths);
    Q_INVOKABLE void cancelDuplicateUserFolderGrant();
    // Resolves every saved grant, rewrites the store and returns the surviving folders sorted.
    QStringList resolveDuplicateFolderBookmarks();
    Q_INVOKABLE void refreshDuplicateAuthorizedFolders();

    // Scan control.
    DuplicateScanRoots duplicateScanRoots(DuplicateScanMode mode, DuplicateLocationFilter location);
    Q_INVOKABLE void startDuplicateScan();
    Q_INVOKABLE void cancelDuplicateScan();
    Q_INVOKABLE void resetDuplicatesOnTabLeave();
    // Scan work is under way, a cancelled run's wind-down included.
    bool duplicateScanWorkRunning() { return jobSlot().isRunning(); }
    // What each grouped path was when the last scan read it.
    const QHash<QString, DuplicateFileStamp>& duplicateFileStamps() const { return stamps_; }

    // Keepers and removal.
    Q_INVOKABLE void setDuplicateKeeper(const QString& groupId, const QString& path);
    std::optional<QString> duplicateKeeperPath(const DuplicateGroup& group) const;
    const QList<DuplicateFileItem>& duplicateFilesToDelete() const { return filesToDelete_; }
    int duplicateFilesToDeleteCount() const { return int(filesToDelete_.size()); }
    // The space the removal would free: each inode once, nothing for a hard link of a kept file.
    qint64 duplicateReclaimableBytes() const { return reclaimableBytes_; }
    // The files to delete whose removal frees nothing, being hard links of a file that stays.
    int duplicateLinkedFilesToDeleteCount() const { return linkedFilesToDelete_; }
    // What removing all of a group's files but one would free, each inode once.
    qint64 duplicateGroupReclaimableBytes(const DuplicateGroup& group) const;
    // Starts the removal of the files to delete (off the main thread); returns at once.
    Q_INVOKABLE void deleteSelectedDuplicates();
    // Stops a running removal after the file it is on: the files moved so far leave the groups,
    // the others stay listed.
    Q_INVOKABLE void cancelDuplicateRemoval();

Q_SIGNALS:
    // The groups or the kept files changed: the files to delete may differ.
    void duplicateSelectionChanged();
    // A removal moved at least one file to the Trash (the groups were rebuilt, possibly to as
    // many groups as before).
    void duplicateFilesMoved();

private:
    void recomputeSelection();
    void resumePendingStart();
    void continueStart(const DuplicateScanRequest& request, const DuplicateScanRoots& roots);
    void launchScan(const DuplicateScanRequest& request);
    void finishScan(const DuplicateScanRequest& request, JobResult<DuplicateScanResult> result);
    void writeDuplicateFolderBookmarks();
    void recordRemovedFile(quint64 run, const DuplicateRemovalEvent& event);
    void finishRemoval(quint64 run, bool cancelled);
    QString removalStatus(int done, int total) const;

    Operations operations_;
    DuplicateLocations locations_;
    std::shared_ptr<const DuplicateFileSource> files_;
    ScanEngine engine_;
    std::function<double()> clock_;
    std::optional<DuplicateScanRequest> pendingStart_;  // a start waiting for the grant sheet
    QHash<QString, DuplicateFileStamp> stamps_;
    QList<DuplicateFileItem> filesToDelete_;
    qint64 reclaimableBytes_ = 0;
    int linkedFilesToDelete_ = 0;
    quint64 startCount_ = 0;  // starts so far; a run delivers only while its start is the latest
    // The running removal: what it was given and what it did so far.
    struct Removal {
        quint64 run = 0;
        int allowed = 0;
        int protectedCount = 0;
        int processed = 0;
        int failures = 0;
        QSet<QString> deleted;
    };
    Removal removal_;
    quint64 removalCount_ = 0;
};

}  // namespace velmoras
