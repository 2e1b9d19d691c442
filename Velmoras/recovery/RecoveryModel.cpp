/*
 * Keeps the recovery source, destination volume and destination folder in step with the drives
 * present, and clears away the working folders of scans. A refresh lists drives on the job pool;
 * its result comes back to the model, which repairs a choice that is no longer listed, stores it
 * in the settings and runs the destination check again. Choices made by the user take the same
 * path of set, persist and validate. Folder removal normally runs in the background, but at quit
 * it runs on the calling thread, after the scan has been stopped.
 */
#include "Velmoras/recovery/RecoveryModel.h"

#include "Velmoras/core/jobs/Job.h"
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/AppPaths.h"
#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/recovery/RecoveryRelay.h"
#include "Velmoras/recovery/engine/RecoveryCommandRunner.h"
#include "Velmoras/recovery/engine/RecoveryDestinationCheck.h"
#include "Velmoras/recovery/engine/RecoveryFoundFileIndex.h"
#include "Velmoras/recovery/engine/RecoveryScanFolders.h"
#include "Velmoras/recovery/engine/RecoveryVolumeInventory.h"

#include <QDir>
#include <QFileInfo>

#include <chrono>

using namespace Qt::StringLiterals;

namespace velmoras {

using namespace recovery;

RecoveryModel::RecoveryModel(FeatureContext context, QObject* parent)
    : FeatureModel(std::move(context), parent), relay_(std::make_shared<MainThreadRelay>(this)) {
    m_recoveryScanScope = RecoveryScanScope::smart;
    // Fills in the defaults at once, so the inventory, the runner and the clocks can be called
    // without a null check.
    setServices({});
}

RecoveryModel::~RecoveryModel() { relay_->detach(); }

// Replaces the whole set: an entry left out goes back to its default and does not keep its earlier
// value. The callbacks without a default, such as isRunning, stay empty and are tested before each
// call here.
void RecoveryModel::setServices(Services services) {
    services_ = std::move(services);
    if (!services_.inventory) services_.inventory = std::make_shared<LinuxRecoveryVolumeInventory>();
    if (!services_.runner) services_.runner = std::make_shared<ShellRecoveryCommandRunner>();
    if (!services_.now) services_.now = [] { return QDateTime::currentDateTime(); };
    if (!services_.monotonicSeconds) {
        // Steady, so that measured durations do not jump when the system time is changed.
        services_.monotonicSeconds = [] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        };
    }
}

QDateTime RecoveryModel::now() const { return services_.now(); }

bool RecoveryModel::isRunning() const { return services_.isRunning && services_.isRunning(); }

void RecoveryModel::setIsRunning(bool running) {
    if (services_.setIsRunning) services_.setIsRunning(running);
}

void RecoveryModel::persist(const QString& key, const QString& value) { SettingsStore::standard().setString(key, value); }

// ---- Sources and destinations ----------------------------------------------------------------

void RecoveryModel::startRecoverySourcesRefresh() {
    if (operations_.refreshRecoverySources) {
        operations_.refreshRecoverySources();
        return;
    }
    // The latest refresh started is the one published: an older listing that ends later is dropped.
    const quint64 generation = ++sourcesGeneration_;
    // The job holds its own reference to the inventory, so the worker does not touch the model and
    // setServices() may replace the inventory meanwhile.
    const std::shared_ptr<RecoveryVolumeInventory> inventory = services_.inventory;
    Job<QList<RecoverySource>>::start(jobPool(), this,
                                      [inventory](JobContext&) {
                                          return JobResult<QList<RecoverySource>>::success(inventory->listRecoverySources());
                                      },
                                      {.onFinished = [this, generation](JobResult<QList<RecoverySource>> result) {
                                          // With refreshes 1 and 2 started, the counter is 2 and
                                          // the answer of 1 is ignored even if it comes last. A
                                          // failed listing leaves the current sources and choice
                                          // as they are.
                                          if (generation != sourcesGeneration_ || !result.ok()) return;
                                          applyRecoverySources(result.value());
                                      }});
}

// Keeps the selected source while it is still listed; otherwise picks a replacement and stores it.
void RecoveryModel::applyRecoverySources(const QList<RecoverySource>& sources) {
    setRecoverySources(sources);
    const bool listed = !m_selectedRecoverySourceID.isEmpty() &&
                        std::any_of(sources.begin(), sources.end(),
                                    [&](const RecoverySource& s) { return s.id == m_selectedRecoverySourceID; });
    if (!listed) {
        QString chosen;
        // The order is a preference, not the list's order: with sources mounted at /home and /,
        // the second is chosen because its mount point is named here.
        for (const char16_t* mount : {u"/System/Volumes/Data", u"/"}) {
            const auto found = std::find_if(sources.begin(), sources.end(),
                                            [&](const RecoverySource& s) { return s.mountPoint == QStringView(mount); });
            if (found != sources.end()) {
                chosen = found->id;
                break;
            }
        }
        // Without a preferred mount the first source is taken. An empty list leaves the choice
        // empty, which also clears the stored one.
        if (chosen.isEmpty() && !sources.isEmpty()) chosen = sources.first().id;
        setSelectedRecoverySourceID(chosen);
        persist(selectedRecoverySourceDefaultsKey, chosen);
    }
    // Needed even when the selection stayed, because the list of sources is itself an input of the
    // check.
    validateRecoveryDestination();
}

void RecoveryModel::startRecoveryDestinationsRefresh() {
    if (operations_.refreshRecoveryDestinations) {
        operations_.refreshRecoveryDestinations();
        return;
    }
    // Counted apart from the sources, so a refresh of one list does not discard the answer of the
    // other.
    const quint64 generation = ++destinationsGeneration_;
    const std::shared_ptr<RecoveryVolumeInventory> inventory = services_.inventory;
    Job<QList<RecoveryDestinationVolume>>::start(
        jobPool(), this,
        [inventory](JobContext&) {
            return JobResult<QList<RecoveryDestinationVolume>>::success(inventory->listRecoveryDestinationVolumes());
        },
        {.onFinished = [this, generation](JobResult<QList<RecoveryDestinationVolume>> result) {
            if (generation != destinationsGeneration_ || !result.ok()) return;
            applyRecoveryDestinations(result.value());
        }});
}

void RecoveryModel::applyRecoveryDestinations(const QList<RecoveryDestinationVolume>& volumes) {
    setRecoveryDestinationVolumes(volumes);
    // Without a volume neither the selection nor the folder can hold, so both are cleared, in the
    // settings too.
    if (volumes.isEmpty()) {
        setSelectedRecoveryDestinationVolumeID({});
        setRecoveryDestinationPath({});
        persist(selectedRecoveryDestinationDefaultsKey, {});
        persist(recoveryDestinationPathDefaultsKey, {});
        validateRecoveryDestination();
        return;
    }
    // The list is not empty here, so after this step a selected volume exists and can be
    // dereferenced below.
    if (!selectedRecoveryDestinationVolume()) {
        setSelectedRecoveryDestinationVolumeID(volumes.first().id);
        persist(selectedRecoveryDestinationDefaultsKey, volumes.first().id);
    }
    const QString mount = normalizedRecoveryPath(selectedRecoveryDestinationVolume()->mountPoint);
    // A folder on another drive falls back to the volume's root: with the volume at /media/usb,
    // /media/old/Files becomes /media/usb, while /media/usb/Files is kept.
    if (m_recoveryDestinationPath.isEmpty() || !isPathInside(m_recoveryDestinationPath, mount)) {
        setRecoveryDestinationPath(mount);
        persist(recoveryDestinationPathDefaultsKey, mount);
    }
    validateRecoveryDestination();
}

void RecoveryModel::selectRecoverySource(const QString& id) {
    setSelectedRecoverySourceID(id);
    persist(selectedRecoverySourceDefaultsKey, id);
    // Whether a destination is acceptable depends on the source as well, so a new source calls for
    // a new check.
    validateRecoveryDestination();
}

// Looks the id up in the current list and returns a copy; an empty or outdated id gives nullopt.
std::optional<RecoveryDestinationVolume> RecoveryModel::selectedRecoveryDestinationVolume() const {
    for (const RecoveryDestinationVolume& volume : m_recoveryDestinationVolumes)
        if (volume.id == m_selectedRecoveryDestinationVolumeID) return volume;
    return std::nullopt;
}

void RecoveryModel::validateRecoveryDestination() {
    if (operations_.validateRecoveryDestination) {
        operations_.validateRecoveryDestination();
        return;
    }
    RecoveryDestinationState state{m_recoveryDestinationVolumes, m_selectedRecoveryDestinationVolumeID,
                                   m_recoveryDestinationPath, m_recoverySources, m_selectedRecoverySourceID};
    const std::shared_ptr<RecoveryVolumeInventory> inventory = services_.inventory;
    // Set even when the message is empty, which is how an earlier notice disappears.
    setRecoveryDestinationValidationError(recoveryDestinationValidationMessage(
        state, [inventory](const RecoverySource& source, const QString& path) { return inventory->isPathOnSourceDisk(source, path); },
        french(), services_.system));
}

void RecoveryModel::languageDidChange() {
    if (m_recoveryDestinationValidationError.isEmpty()) return;
    // french() already tells the new language, so the notice on show is compared with the text in
    // the other one. This notice is translated directly because the refused folder was not stored:
    // a new check would judge the earlier destination instead and lose it.
    if (m_recoveryDestinationValidationError == recoveryFolderOutsideVolumeMessage(!french()))
        setRecoveryDestinationValidationError(recoveryFolderOutsideVolumeMessage(french()));
    else
        validateRecoveryDestination();
}

void RecoveryModel::selectRecoveryDestinationVolume(const QString& id) {
    setSelectedRecoveryDestinationVolumeID(id);
    persist(selectedRecoveryDestinationDefaultsKey, id);
    const std::optional<RecoveryDestinationVolume> volume = selectedRecoveryDestinationVolume();
    if (!volume) return;
    // The earlier folder belongs to the earlier choice, so the destination starts again at the
    // volume's root, also when the same volume is chosen again.
    setRecoveryDestinationPath(volume->mountPoint);
    persist(recoveryDestinationPathDefaultsKey, volume->mountPoint);
    validateRecoveryDestination();
}

QString RecoveryModel::recoveryFolderChooserStartPath(const QString& mountPoint) const {
    if (!m_recoveryDestinationPath.isEmpty() && isPathInside(m_recoveryDestinationPath, mountPoint)) return m_recoveryDestinationPath;
    return mountPoint;
}

void RecoveryModel::chooseRecoveryDestinationFolder() {
    const std::optional<RecoveryDestinationVolume> volume = selectedRecoveryDestinationVolume();
    if (!volume) {
        // The check is run first so that its message gives the reason that is logged.
        validateRecoveryDestination();
        if (!m_recoveryDestinationValidationError.isEmpty()) appendLog(m_recoveryDestinationValidationError, true);
        return;
    }
    const QString mount = normalizedRecoveryPath(volume->mountPoint);
    // Only asks for the chooser and returns; the answer comes in through
    // applyChosenRecoveryDestinationFolder().
    Q_EMIT recoveryFolderChooserRequested(
        localized(u"Choisir le dossier de récupération"_s, u"Choose recovery destination folder"_s),
        localized(u"Les fichiers restaurés seront copiés dans ce dossier sur le support externe sélectionné."_s,
                  u"Recovered files will be copied into this folder on the selected external drive."_s),
        localized(u"Choisir"_s, u"Choose"_s), recoveryFolderChooserStartPath(mount));
}

void RecoveryModel::applyChosenRecoveryDestinationFolder(const QString& path) {
    const std::optional<RecoveryDestinationVolume> volume = selectedRecoveryDestinationVolume();
    const QString chosen = normalizedRecoveryPath(path);
    // An empty answer, or a volume that went away while the chooser was open, changes nothing.
    if (chosen.isEmpty() || !volume) return;
    if (isPathInside(chosen, volume->mountPoint)) {
        setRecoveryDestinationPath(chosen);
        persist(recoveryDestinationPathDefaultsKey, chosen);
        // Derives the volume from the folder again, so that the stored id and path agree.
        syncRecoveryDestinationVolumeWithPath();
        validateRecoveryDestination();
        return;
    }
    // The refused folder is not stored; the previous destination stays and only the notice
    // changes.
    setRecoveryDestinationValidationError(recoveryFolderOutsideVolumeMessage(french()));
    appendLog(m_recoveryDestinationValidationError, true);
}

// The first listed volume that contains the folder wins, so the list's order decides when one
// mount lies within another. No match clears the selection.
void RecoveryModel::syncRecoveryDestinationVolumeWithPath() {
    const QString path = normalizedRecoveryPath(m_recoveryDestinationPath);
    QString chosen;
    if (!path.isEmpty()) {
        for (const RecoveryDestinationVolume& volume : std::as_const(m_recoveryDestinationVolumes)) {
            if (isPathInside(path, volume.mountPoint)) {
                chosen = volume.id;
                break;
            }
        }
    }
    setSelectedRecoveryDestinationVolumeID(chosen);
    persist(selectedRecoveryDestinationDefaultsKey, chosen);
}

// ---- Working folders -------------------------------------------------------------------------

QString RecoveryModel::recoveryScansFolder() const {
    // A blank path must not reach the normalisation; callers skip the empty result.
    if (m_recoveryDestinationPath.trimmed().isEmpty()) return {};
    return recoveryScansFolderFor(normalizedRecoveryPath(m_recoveryDestinationPath));
}

void RecoveryModel::removeTargetsOf(const QString& scanFolder, bool waitForIt) {
    if (scanFolder.isEmpty()) return;
    const QStringList targets = recoveryOutputFolders(scanFolder);
    // The parent of the scan's folder: for /media/usb/scans/one it is /media/usb/scans.
    const QString scans = QFileInfo(scanFolder).path();
    const std::shared_ptr<RecoveryCommandRunner> runner = services_.runner;
    // Captures values and the runner but not the model, so the same work can run on either thread.
    const auto work = [targets, scans, runner] {
        removeRecoveryTargets(targets, scans, [runner](const QString& script) { runner->runAdmin(script, ignoreLines, {}); });
    };
    if (waitForIt) {
        work();
        return;
    }
    Job<bool>::start(jobPool(), this, [work](JobContext&) {
        work();
        return JobResult<bool>::success(true);
    });
}

void RecoveryModel::removeRecoveryTemporaryTargets() {
    if (!recoveryScanOutputDir) return;
    const QString folder = *recoveryScanOutputDir;
    // Forgotten before the removal starts, so a scan begun meanwhile can set its own folder
    // without it being cleared later.
    recoveryScanOutputDir.reset();
    removeTargetsOf(folder, false);
}

void RecoveryModel::removeRecoveryScanFolders(bool waitForIt) {
    QStringList folders;
    // The last scans folder differs from the destination's when the destination was changed after
    // a scan. Usually both are the same, and the duplicate is dropped so that it is emptied once.
    for (const QString& folder : QStringList{recoveryScansFolder(), lastScansFolder_,
                                             AppPaths::legacySupportDirectory() + u"/RecoveryScans"_s})
        if (!folder.isEmpty() && !folders.contains(folder)) folders.append(folder);
    const std::shared_ptr<RecoveryCommandRunner> runner = services_.runner;
    const auto work = [folders, runner] {
        for (const QString& folder : folders)
            emptyRecoveryScansFolder(folder, [runner](const QString& script) { runner->runAdmin(script, ignoreLines, {}); });
    };
    // At quit the work is done here, since a background job might not get to run before the
    // process ends.
    if (waitForIt) {
        work();
        return;
    }
    Job<bool>::start(jobPool(), this, [work](JobContext&) {
        work();
        return JobResult<bool>::success(true);
    });
}

void RecoveryModel::emptyRecoveryScansFoldersLeftBehind(const QStringList& scansFolders) {
    QStringList folders;
    // The caller names the folders of the earlier run, because lastScansFolder_ is only known
    // within the run that set it.
    for (const QString& folder : scansFolders + QStringList{recoveryScansFolder(), AppPaths::legacySupportDirectory() + u"/RecoveryScans"_s})
        if (!folder.isEmpty() && !folders.contains(folder)) folders.append(folder);
    const std::shared_ptr<RecoveryCommandRunner> runner = services_.runner;
    // Never a password prompt at start-up: sudo -n does what a cached credential allows.
    const auto admin = [runner](const QString& script) {
        runner->runProgram(u"/usr/bin/sudo"_s, {u"-n"_s, u"/bin/sh"_s, u"-c"_s, script}, 12);
    };
    Job<bool>::start(jobPool(), this, [folders, admin](JobContext&) {
        for (const QString& folder : folders) emptyRecoveryScansFolder(folder, admin);
        return JobResult<bool>::success(true);
    });
}

void RecoveryModel::resetRecoveryOnTabLeave() {
    // A running scan or copy still needs these values. Otherwise only results and progress are
    // cleared; the source and destination choices stay.
    if (m_recoveryScanBusy || m_recoveryRecoverBusy) return;
    setRecoveryFoundFiles({});
    setSelectedRecoveryPaths({});
    setRecoveryScanProgress(0);
    setRecoveryStatusText({});
    setRecoveryLastScanDate(std::nullopt);
}

void RecoveryModel::prepareForTermination() {
    // Timers go first, so that no progress or keep-alive tick starts new work during the shutdown.
    stopScanTimers();
    cancelAndClear(recoveryAdminKeepAliveTask);
    cancelAndClear(recoveryScanTask);
    jobSlot().cancel();
    // The tool must have stopped before its folders go, or it writes on into them.
    jobSlot().waitForIdle(5000);
    // Does the same as removeRecoveryTemporaryTargets(), but waits for the removal to end.
    if (recoveryScanOutputDir) {
        const QString folder = *recoveryScanOutputDir;
        recoveryScanOutputDir.reset();
        removeTargetsOf(folder, true);
    }
    // Comes after the current scan's own output folders, and covers what other scans left in the
    // scans folders.
    removeRecoveryScanFolders(true);
}

}  // namespace velmoras
