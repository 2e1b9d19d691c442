#pragma once

#include "Velmoras/core/feature/FeatureModel.h"
#include "Velmoras/core/feature/ViewModelProperty.h"
#include "Velmoras/core/feature/ViewModelTypes.h"
#include "Velmoras/core/jobs/CancellationToken.h"
#include "Velmoras/core/shell/CommandPolicy.h"
#include "Velmoras/model/RecoveryDestinationVolume.h"
#include "Velmoras/model/RecoveryFoundFile.h"
#include "Velmoras/model/RecoverySource.h"
#include "Velmoras/recovery/RecoveryScanScope.h"

#include <QDateTime>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <mutex>

namespace velmoras {

namespace recovery {
class RecoveryVolumeInventory;
class RecoveryCommandRunner;
class MainThreadRelay;
struct RecoveryCopyFailure;
}  // namespace recovery

using RecoverySourceList = QList<RecoverySource>;
using RecoveryFoundFileList = QList<RecoveryFoundFile>;
using RecoveryDestinationVolumeList = QList<RecoveryDestinationVolume>;

// State and operations of file recovery: the source and destination inventories and choices, the
// destination check, the scan run of the recovery tool, the found files and their copy.
class RecoveryModel final : public FeatureModel {
    Q_OBJECT
    VELMORAS_PROPERTY(RecoverySourceList, recoverySources, setRecoverySources)
    VELMORAS_PROPERTY(QString, selectedRecoverySourceID, setSelectedRecoverySourceID)
    VELMORAS_PROPERTY(RecoveryFoundFileList, recoveryFoundFiles, setRecoveryFoundFiles)
    VELMORAS_PROPERTY(RecoveryDestinationVolumeList, recoveryDestinationVolumes, setRecoveryDestinationVolumes)
    VELMORAS_PROPERTY(bool, recoveryScanBusy, setRecoveryScanBusy)
    VELMORAS_PROPERTY(double, recoveryScanProgress, setRecoveryScanProgress)
    VELMORAS_PROPERTY(QString, recoveryStatusText, setRecoveryStatusText)
    VELMORAS_PROPERTY(StringSet, selectedRecoveryPaths, setSelectedRecoveryPaths)
    VELMORAS_PROPERTY(QString, recoveryDestinationPath, setRecoveryDestinationPath)
    VELMORAS_PROPERTY(QString, selectedRecoveryDestinationVolumeID, setSelectedRecoveryDestinationVolumeID)
    VELMORAS_PROPERTY(QString, recoveryDestinationValidationError, setRecoveryDestinationValidationError)
    VELMORAS_PROPERTY(bool, recoveryRecoverBusy, setRecoveryRecoverBusy)
    VELMORAS_PROPERTY(double, recoveryRecoverProgress, setRecoveryRecoverProgress)
    VELMORAS_PROPERTY(OptionalDate, recoveryLastScanDate, setRecoveryLastScanDate)
    VELMORAS_PROPERTY(RecoveryScanScope, recoveryScanScope, setRecoveryScanScope)
    // The preparation sheet shown before a recovery scan.
    VELMORAS_PROPERTY(bool, showRecoveryPreflight, setShowRecoveryPreflight)

public:
    // What the model runs and asks; every entry has a working default.
    struct Services {
        std::shared_ptr<recovery::RecoveryVolumeInventory> inventory;  // default: the Linux inventory
        std::shared_ptr<recovery::RecoveryCommandRunner> runner;       // default: the shared executor
        std::function<bool()> isRunning;          // the application's "an execution runs" flag
        std::function<void(bool)> setIsRunning;
        std::function<void(const QString& path)> revealInFinder;
        std::function<QDateTime()> now;           // local time; default: the clock
        std::function<double()> monotonicSeconds; // default: a steady clock
        CommandPolicy::System system = CommandPolicy::currentSystem();
        // A regular file may stand for a device (disk images; tests and the benchmark).
        bool allowImageSources = false;
        int progressIntervalMs = 2000;
        int keepAliveIntervalMs = 60000;
    };

    explicit RecoveryModel(FeatureContext context, QObject* parent = nullptr);
    ~RecoveryModel() override;
    void setServices(Services services);

    // Stand-ins for the refreshes and the check (tests of the start-up order); unset: the model's.
    struct Operations {
        std::function<void()> refreshRecoverySources;
        std::function<void()> refreshRecoveryDestinations;
        std::function<void()> validateRecoveryDestination;
    };
    void setOperations(Operations operations) { operations_ = std::move(operations); }

    CancellationTokenPtr recoveryScanTask;
    CancellationTokenPtr recoveryAdminKeepAliveTask;
    OptionalText recoveryScanOutputDir;
    QPointer<QTimer> recoveryProgressTimer;

    // ---- Sources and destinations ---------------------------------------------------------
    Q_INVOKABLE void startRecoverySourcesRefresh();
    Q_INVOKABLE void startRecoveryDestinationsRefresh();
    void refreshRecoverySources() { startRecoverySourcesRefresh(); }
    void refreshRecoveryDestinations() { startRecoveryDestinationsRefresh(); }
    Q_INVOKABLE void selectRecoverySource(const QString& id);
    Q_INVOKABLE void selectRecoveryDestinationVolume(const QString& id);
    std::optional<RecoveryDestinationVolume> selectedRecoveryDestinationVolume() const;
    // Publishes why the chosen destination cannot receive recovered files (empty when it can).
    Q_INVOKABLE void validateRecoveryDestination();
    // The language changed: the destination's notice is said again in the new one.
    void languageDidChange();
    // Opens the folder chooser (recoveryFolderChooserRequested) on the selected volume.
    Q_INVOKABLE void chooseRecoveryDestinationFolder();
    // The chooser's answer: a folder on the selected volume becomes the destination.
    Q_INVOKABLE void applyChosenRecoveryDestinationFolder(const QString& path);
    QString recoveryFolderChooserStartPath(const QString& mountPoint) const;
    void syncRecoveryDestinationVolumeWithPath();

    // ---- Scan -----------------------------------------------------------------------------
    Q_INVOKABLE void startRecoveryScan();
    Q_INVOKABLE void cancelRecoveryScan();
    Q_INVOKABLE bool canResetRecovery() const;
    Q_INVOKABLE void resetRecovery();
    // Whether a scan or its wind-down holds the feature's slot.
    bool scanTaskRunning();

    // ---- Found files and copy -------------------------------------------------------------
    Q_INVOKABLE void toggleRecoveryFileSelection(const QString& path);
    Q_INVOKABLE void selectAllRecoveryFiles();
    Q_INVOKABLE void clearRecoverySelection();
    Q_INVOKABLE void recoverSelectedFiles();

    // ---- Working folders ------------------------------------------------------------------
    // The scans folder on the destination drive (empty without a destination folder).
    QString recoveryScansFolder() const;
    // Forgets the current scan's folder and removes its output folders in the background.
    void removeRecoveryTemporaryTargets();
    // Empties the scans folders (the destination's and the last one used): in the background,
    // or, at quit, on the calling thread.
    void removeRecoveryScanFolders(bool waitForIt = false);
    Q_INVOKABLE void resetRecoveryOnTabLeave();
    // The quit: timers, keep-alive and scan stopped, the working files removed before it returns.
    void prepareForTermination();
    // The quit clean-up of a run that never got to it: empties the scans folders it wrote into,
    // the destination's and the older one, in the background. Files the administrator account
    // owns are removed only when a cached administrator credential allows it without asking;
    // otherwise they stay until the next scan empties the folder.
    void emptyRecoveryScansFoldersLeftBehind(const QStringList& scansFolders);

Q_SIGNALS:
    // A scan is about to write into this scans folder.
    void recoveryScansFolderInUse(const QString& scansFolder);
    void recoveryFolderChooserRequested(const QString& title, const QString& message, const QString& prompt,
                                        const QString& startFolder);

private:
    struct ScanOutcome;

    bool french() const { return currentLanguageCode() == QStringLiteral("fr"); }
    void persist(const QString& key, const QString& value);
    void applyRecoverySources(const QList<RecoverySource>& sources);
    void applyRecoveryDestinations(const QList<RecoveryDestinationVolume>& volumes);
    void stopScanTimers();
    void startRecoveryProgressTimer(const QString& scanFolder);
    void updateRecoveryScanProgress(const QString& scanFolder, quint64 generation);
    void startRecoveryAdminKeepAlive();
    void showRecoveryToolLine(const QString& line, bool isError, quint64 generation);
    void finishScan(quint64 generation, const ScanOutcome& outcome, const QString& scanFolder);
    void finishRecoveryScan(const QList<RecoveryFoundFile>& files);
    void failRecoveryScan(const QString& message);
    void finishCancelledRecoveryScan();
    void finishRecoveryCopy(int copied, int failed, const QString& folder);
    // Names the files a copy left behind and why, and keeps only them selected.
    void reportRecoveryCopyFailures(const QList<recovery::RecoveryCopyFailure>& failures);
    void setIsRunning(bool running);
    bool isRunning() const;
    QDateTime now() const;
    void removeTargetsOf(const QString& scanFolder, bool waitForIt);

    Services services_;
    Operations operations_;
    std::shared_ptr<recovery::MainThreadRelay> relay_;
    quint64 sourcesGeneration_ = 0;
    quint64 destinationsGeneration_ = 0;
    quint64 scanGeneration_ = 0;
    bool countInFlight_ = false;
    QString lastScansFolder_;
    QPointer<QTimer> keepAliveTimer_;
};

}  // namespace velmoras
