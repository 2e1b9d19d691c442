#include "Velmoras/recovery/RecoveryModel.h"

#include "Velmoras/core/files/FileRemover.h"
#include "Velmoras/core/jobs/Job.h"
#include "Velmoras/platform/AppPaths.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Empties one of the folders the recovery tool writes its scans into; the folder itself stays.
void removeContents(const QString& folder) {
    if (!QFileInfo(folder).isDir()) return;
    FileRemoverOptions options;
    options.allowedRoots = {folder};
    FileRemover(options).emptyFolder({folder});
}

}  // namespace

RecoveryModel::RecoveryModel(FeatureContext context, QObject* parent) : FeatureModel(std::move(context), parent) {
    m_recoveryScanScope = RecoveryScanScope::smart;
}

void RecoveryModel::refreshRecoverySources() {
    if (operations_.refreshRecoverySources) operations_.refreshRecoverySources();
}

void RecoveryModel::refreshRecoveryDestinations() {
    if (operations_.refreshRecoveryDestinations) operations_.refreshRecoveryDestinations();
}

void RecoveryModel::validateRecoveryDestination() {
    if (operations_.validateRecoveryDestination) {
        operations_.validateRecoveryDestination();
        return;
    }
    setRecoveryDestinationValidationError({});
    if (!m_recoveryDestinationVolumes.isEmpty()) return;  // the engine judges listed volumes
    setRecoveryDestinationValidationError(localized(
        u"Aucun support externe détecté. Merci de connecter un disque amovible (disque dur externe, clé USB) au format APFS, ExFAT ou HFS+. Note : les systèmes NTFS (Windows) et FAT32 ne sont pas pris en charge."_s,
        u"No external drive detected. Please connect a removable drive (external disk or USB key) formatted as APFS, ExFAT, or HFS+. Note: NTFS (Windows) and FAT32 filesystems are not supported."_s));
}

void RecoveryModel::discardRecoveryScanOutput() {
    if (!recoveryScanOutputDir) return;
    const QString folder = *recoveryScanOutputDir;
    recoveryScanOutputDir.reset();
    if (folder.isEmpty()) return;
    Job<bool>::start(jobPool(), this, [folder](JobContext&) -> JobResult<bool> {
        // The scan's output folder and the numbered siblings the recovery tool adds beside it
        // ("name.1", "name.2", ...); links among them are removed as links, never followed.
        const QFileInfo info(folder);
        QList<RemovalItem> items;
        if (info.isDir() && !info.isSymLink()) items.append({folder});
        const QDir parent = info.dir();
        const QString prefix = info.fileName() + u'.';
        const QFileInfoList siblings = parent.entryInfoList({prefix + u'*'}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
        for (const QFileInfo& sibling : siblings)
            if (!sibling.isSymLink() && sibling.fileName().startsWith(prefix)) items.append({sibling.filePath()});
        FileRemoverOptions options;
        options.allowedRoots = {parent.absolutePath()};
        return JobResult<bool>::success(FileRemover(options).removeAllPermanently(items).notDoneCount() == 0);
    });
}

void RecoveryModel::removeRecoveryScanFolders() {
    removeContents(AppPaths::legacySupportDirectory() + u"/RecoveryScans"_s);
    removeContents(u"/Library/Application Support/Velmora/RecoveryScans"_s);
}

void RecoveryModel::resetRecoveryOnTabLeave() {
    if (m_recoveryScanBusy || m_recoveryRecoverBusy) return;
    setRecoveryFoundFiles({});
    setSelectedRecoveryPaths({});
    setRecoveryScanProgress(0);
    setRecoveryStatusText({});
    setRecoveryLastScanDate(std::nullopt);
}

}  // namespace velmoras
