/*
 * Drives a duplicate scan from the start request to the published groups. A start clears the old
 * results and collects the root folders; a full scan with no usable folder grant parks its request
 * until the grant sheet answers, and the rest go straight to a job on the feature's slot. The
 * job's callbacks compare the start number they captured with the current one, so a superseded run
 * changes nothing. Stamps, groups and kept files are replaced in that order, because changing the
 * groups or the kept files recomputes the selection, which reads the stamps.
 */
#include "Velmoras/duplicates/DuplicatesModel.h"

#include "Velmoras/core/files/PathNormalization.h"
#include "Velmoras/model/ByteCountFormatter.h"
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"

#include <QElapsedTimer>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// The timer starts at the first call, so the values count from there and only differences between
// two readings mean anything.
double steadySeconds() {
    static const QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return double(started.nsecsElapsed()) / 1e9;
}

// QFileInfo::exists follows links and is false for a dangling one; the second test counts such a
// link as present.
bool pathExists(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

}  // namespace

DuplicatesModel::DuplicatesModel(FeatureContext context, QObject* parent)
    : FeatureModel(std::move(context), parent), locations_(DuplicateLocations::current()),
      files_(DuplicateFileSource::system()), clock_(steadySeconds) {
    // Writing the field calls no setter, so building the model does not store this default over a
    // saved mode.
    m_duplicateScanMode = DuplicateScanMode::full;
    m_duplicateLocationFilter = DuplicateLocationFilter::userDocuments;
    m_duplicateMinSizeFilter = DuplicateMinSizeFilter::kb1;
    // What gets deleted depends on both the groups and the kept files, so either change leads to
    // the same recomputation.
    connect(this, &DuplicatesModel::duplicateGroupsChanged, this, &DuplicatesModel::recomputeSelection);
    connect(this, &DuplicatesModel::duplicateKeepersChanged, this, &DuplicatesModel::recomputeSelection);
}

void DuplicatesModel::duplicateScanModeDidSet(const DuplicateScanMode&) { persistDuplicateScanMode(); }

void DuplicatesModel::persistDuplicateScanMode() {
    SettingsStore::standard().setString(duplicateScanModeDefaultsKey, rawValue(m_duplicateScanMode));
}

void DuplicatesModel::setDuplicateScanMode(const QString& rawMode) {
    if (rawMode == u"fast"_s) {
        setDuplicateScanMode(DuplicateScanMode::fast);
    } else if (rawMode == u"full"_s) {
        setDuplicateScanMode(DuplicateScanMode::full);
        // Looks at the list last published by refreshDuplicateAuthorizedFolders; the grants
        // themselves are resolved again when a scan starts.
        if (m_duplicateAuthorizedUserFolders.isEmpty())
            setDuplicateStatusText(localized(u"Mode complet: autorise les dossiers utilisateur pour éviter les demandes répétées."_s,
                                             u"Full mode: authorize user folders to avoid repeated prompts."_s));
    }
}

void DuplicatesModel::resetDuplicatesOnTabLeave() {
    // A removal runs on: what it moves leaves the groups when it ends.
    if (m_duplicateScanBusy || m_duplicateRemovalBusy) return;
    setDuplicateGroups({});
    setDuplicateKeepers({});
    // The stamps describe the grouped paths, so they go with the groups.
    stamps_.clear();
    setDuplicateScanProgress(0);
    setDuplicateStatusText({});
    setDuplicateLastScanDate(std::nullopt);
}

// In full mode this is more than a query: resolving the grants rewrites the saved ones, and the
// location filter is ignored. In the other mode the user folders are added for userDocuments
// alone. Paths that don't exist are left out and the base folders stay first: base A, B with
// grants B, C, where C is gone, gives A, B.
DuplicateScanRoots DuplicatesModel::duplicateScanRoots(DuplicateScanMode mode, DuplicateLocationFilter location) {
    DuplicateScanRoots out;
    QStringList candidates = locations_.baseRoots;
    if (mode == DuplicateScanMode::full) {
        out.grantedFolders = resolveDuplicateFolderBookmarks();
        for (const QString& folder : out.grantedFolders) candidates.append(normalizedUserPath(folder));
        // Counts the grants that still resolve, not the saved ones: if every granted folder has
        // vanished, authorization is needed again.
        out.needsAuthorization = out.grantedFolders.isEmpty();
    } else if (location == DuplicateLocationFilter::userDocuments) {
        candidates += locations_.userFolders;
    }
    for (const QString& path : candidates)
        if (!out.roots.contains(path) && pathExists(path)) out.roots.append(path);
    return out;
}

void DuplicatesModel::startDuplicateScan() {
    if (m_duplicateScanBusy || m_duplicateRemovalBusy) return;
    ++startCount_;  // a cancelled run winding down from now on belongs to an older start
    // Busy is set before the grant sheet may open, so a second start is refused while the first
    // one waits, and resumePendingStart can tell whether the start still stands.
    setDuplicateScanBusy(true);
    setDuplicateScanProgress(0.02);
    setDuplicateStatusText(localized(u"Préparation du scan des doublons…"_s, u"Preparing duplicate scan…"_s));
    setDuplicateGroups({});
    setDuplicateKeepers({});
    stamps_.clear();

    // The settings are copied here, so changing a filter while the sheet is open or the scan runs
    // does not alter this scan.
    DuplicateScanRequest request;
    request.mode = m_duplicateScanMode;
    request.location = m_duplicateLocationFilter;
    request.minimumSize = rawValue(m_duplicateMinSizeFilter);
    const DuplicateScanRoots roots = duplicateScanRoots(request.mode, request.location);
    if (request.mode == DuplicateScanMode::full && roots.needsAuthorization) {
        // The grant sheet answers later; the start goes on from there.
        pendingStart_ = request;
        authorizeDuplicateUserFolders();
        return;
    }
    continueStart(request, roots);
}

// Runs after the sheet is confirmed or cancelled, and does nothing when the sheet was opened
// without a scan start behind it.
void DuplicatesModel::resumePendingStart() {
    if (!pendingStart_) return;
    // Copied first, since the reset destroys the stored request.
    const DuplicateScanRequest request = *pendingStart_;
    pendingStart_.reset();
    if (!m_duplicateScanBusy) return;  // cancelled while the sheet was open
    // The roots are worked out anew because the sheet may have added grants since the start.
    continueStart(request, duplicateScanRoots(DuplicateScanMode::full, request.location));
}

void DuplicatesModel::continueStart(const DuplicateScanRequest& base, const DuplicateScanRoots& roots) {
    // Takes back the busy state and progress that startDuplicateScan set; an early return without
    // it would block later starts.
    const auto stop = [this](const QString& status) {
        setDuplicateScanBusy(false);
        setDuplicateScanProgress(0);
        setDuplicateStatusText(status);
        appendLog(status, true);
    };
    // Reached when the sheet brought no usable grant. The scan ends even if some base folders
    // exist.
    if (base.mode == DuplicateScanMode::full && roots.needsAuthorization) {
        stop(localized(u"Accès aux dossiers utilisateur requis. Veuillez cliquer sur 'Autoriser dossiers', puis relancer l'analyse."_s,
                       u"User-folder access is required. Please click 'Authorize folders', then run analysis again."_s));
        return;
    }
    if (roots.roots.isEmpty()) {
        stop(localized(u"Aucun dossier de scan disponible."_s, u"No scan folder available."_s));
        return;
    }
    // Folder access needs no opening here: a granted folder is read by its path.
    DuplicateScanRequest request = base;
    request.roots = roots.roots;
    launchScan(request);
}

void DuplicatesModel::launchScan(const DuplicateScanRequest& request) {
    // The job works from copies of the engine, tables, file source and clock, so later setter
    // calls affect the next scan, not this one.
    ScanEngine engine = engine_;
    if (!engine) {
        engine = [locations = locations_, files = files_](const DuplicateScanRequest& r, const DuplicateScanProgress& progress,
                                                           const std::function<bool()>& isCancelled) {
            DuplicateScanEnvironment environment;
            environment.isCancelled = isCancelled;
            environment.locations = locations;
            environment.files = files;
            return scanDuplicates(r.roots, r.mode, r.location, r.minimumSize, progress, environment);
        };
    }
    const std::function<double()> clock = clock_;
    auto work = [request, engine, clock](JobContext& context) -> JobResult<DuplicateScanResult> {
        // Reports closer than 0.1 s to the last one published (or to the start) are dropped.
        double lastPublished = clock();
        const DuplicateScanProgress progress = [&context, &clock, &lastPublished](const QString& status, double fraction) {
            const double now = clock();
            // With the last report at 5.00 s, one at 5.05 is dropped and one at 5.12 is published
            // and becomes the new reference. A dropped report is not sent later; finishScan sets
            // the final progress itself.
            if (now - lastPublished < 0.1) return;
            lastPublished = now;
            context.reportProgress(fraction, status);
        };
        const CancellationTokenPtr token = context.token();
        DuplicateScanResult result = engine(request, progress, [token] { return token->isCancelled(); });
        return JobResult<DuplicateScanResult>::success(std::move(result));
    };
    JobCallbacks<DuplicateScanResult> callbacks;
    // Captured by value, so the callbacks can tell their own start from a newer one.
    const quint64 start = startCount_;
    callbacks.onProgress = [this, start](const JobProgressUpdate& update) {
        if (start != startCount_) return;
        setDuplicateScanProgress(update.fraction);
        setDuplicateStatusText(update.status);
    };
    callbacks.onFinished = [this, request, start](JobResult<DuplicateScanResult> result) {
        if (start == startCount_) finishScan(request, std::move(result));
    };
    // A cancelled run may still be winding down: it is replaced, and nothing of it is delivered.
    jobSlot().restart(std::move(work), std::move(callbacks));
}

void DuplicatesModel::finishScan(const DuplicateScanRequest& request, JobResult<DuplicateScanResult> result) {
    if (!result.ok()) {
        setDuplicateScanBusy(false);
        setDuplicateScanProgress(0);
        if (result.error().isCancelled()) {
            const QString text = localized(u"Scan doublons annulé."_s, u"Duplicate scan cancelled."_s);
            setDuplicateStatusText(text);
            appendLog(text);
        } else {
            const QString text = localized(u"Échec du scan doublons: "_s, u"Duplicate scan failed: "_s) + result.error().message;
            setDuplicateStatusText(text);
            appendLog(text, true);
        }
        return;
    }
    DuplicateScanResult scan = std::move(result.value());
    // Must precede setDuplicateGroups, which triggers recomputeSelection and its reading of the
    // stamps.
    stamps_ = std::move(scan.stamps);
    setDuplicateGroups(scan.groups);
    TextMap keepers;
    // The newest file of each group is kept by default; a group without one gets no entry.
    for (const DuplicateGroup& group : scan.groups)
        if (const std::optional<QString> kept = newestDuplicatePath(group.items)) keepers.insert(group.id(), *kept);
    setDuplicateKeepers(keepers);
    setDuplicateScanBusy(false);
    setDuplicateScanProgress(scan.groups.isEmpty() ? 0.0 : 1.0);
    setDuplicateLastScanDate(QDateTime::currentDateTimeUtc());

    qint64 files = 0;
    qint64 reclaimable = 0;
    for (const DuplicateGroup& group : scan.groups) {
        files += group.items.size();
        // The file count includes the copies that stay, the byte count does not: three separate 10
        // MB copies add 3 files and 20 MB.
        reclaimable += duplicateGroupReclaimableBytes(group);
    }
    if (!scan.groups.isEmpty()) {
        const QString n = QString::number(scan.groups.size());
        setDuplicateStatusText(localized(n + u" groupe(s) de doublons détecté(s)"_s, n + u" duplicate group(s) found"_s));
        const QString mode = rawValue(request.mode);
        const QString f = QString::number(files);
        const QString size = ByteCountFormatter::fileSize(reclaimable, currentLanguageCode() == u"fr"_s);
        appendLog(localized(u"Scan doublons ("_s + mode + u") terminé: "_s + n + u" groupe(s), "_s + f + u" fichiers, "_s + size +
                                u" récupérables."_s,
                            u"Duplicate scan ("_s + mode + u") completed: "_s + n + u" group(s), "_s + f + u" files, "_s + size +
                                u" reclaimable."_s));
    } else {
        setDuplicateStatusText(localized(u"Aucun doublon détecté."_s, u"No duplicate found."_s));
        appendLog(localized(u"Scan doublons terminé: aucun doublon détecté."_s, u"Duplicate scan completed: no duplicate found."_s));
    }
}

// Frees the model at once without waiting for the job to stop, so a new scan can start while the
// old run winds down.
void DuplicatesModel::cancelDuplicateScan() {
    if (!m_duplicateScanBusy) return;
    // Otherwise a later answer from the sheet would find a start still waiting.
    pendingStart_.reset();
    jobSlot().cancel();
    setDuplicateScanBusy(false);
    setDuplicateScanProgress(0);
    const QString text = localized(u"Scan doublons annulé."_s, u"Duplicate scan cancelled."_s);
    setDuplicateStatusText(text);
    appendLog(text);
}

}  // namespace velmoras
