// The icon composer of MediaStudioModel: the source and its check, the options, the generation
// on the queue.
#include "Velmoras/media/MediaModel.h"
#include "Velmoras/media/MediaStudioModel.h"

#include "Velmoras/core/files/PathNormalization.h"
#include "Velmoras/core/jobs/Job.h"
#include "Velmoras/media/engine/IconPackGenerator.h"
#include "Velmoras/media/engine/MediaPlacementJournal.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Lower case and without the dot, the form in which validateIconComposerSource() compares a
// suffix.
const QStringList& iconSourceExtensions() {
    static const QStringList extensions{u"png"_s, u"jpg"_s, u"jpeg"_s, u"heic"_s, u"heif"_s,
                                        u"webp"_s, u"tif"_s, u"tiff"_s, u"bmp"_s, u"gif"_s};
    return extensions;
}

}  // namespace

// The platform's desktop folder, or "Desktop" in the home folder when the platform names none.
// startIconPackGeneration() creates the folder when it is needed.
QString MediaStudioModel::iconComposerOutputDirectory() {
    QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (desktop.isEmpty()) desktop = QDir::homePath() + u"/Desktop"_s;
    return normalizedUserPath(desktop + u"/Velmoras/Icon-Composer"_s);
}

// Checks the extension, then the pixel size, then the minimum size. Only the pixel size is cached;
// the messages are built on each call, so they follow a change of language without a new probe.
MediaStudioModel::IconSourceCheck MediaStudioModel::validateIconComposerSource(const QString& path) const {
    // The suffix is lowered first, so "logo.PNG" is accepted. A refused extension returns before
    // the file is read and leaves the cache as it is.
    if (!iconSourceExtensions().contains(QFileInfo(path).suffix().toLower()))
        return {0, 0, localized(u"Format image non supporte pour Icon Composer."_s, u"Unsupported image format for Icon Composer."_s)};
    // The panel asks on every redraw: the answer holds while the file is unchanged.
    const QFileInfo info(path);
    // A missing file gets an empty date and size -1. When the file appears, or disappears, the key
    // differs from the stored one and the image is probed again.
    const QDateTime stamp = info.exists() ? info.lastModified() : QDateTime();
    const qint64 size = info.exists() ? info.size() : -1;
    if (path != issueCachePath_ || stamp != issueCacheStamp_ || size != issueCacheSize_) {
        IconSourceCheck check;
        // studioServices() is not a const method, while this check is const so that
        // iconComposerSourceIssue() can call it.
        const auto probe = const_cast<MediaStudioModel*>(this)->studioServices().imagePixelSize;
        // Only a regular file is probed: a folder named "icon.png" passes the extension test but
        // gets no size.
        const std::optional<std::pair<int, int>> pixels = info.isFile() ? probe(path) : std::nullopt;
        if (pixels) {
            check.width = pixels->first;
            check.height = pixels->second;
        }
        // A failed probe is stored as well, as 0 × 0, so an unreadable image is not opened again
        // on every redraw.
        issueCache_ = check;
        issueCachePath_ = path;
        issueCacheStamp_ = stamp;
        issueCacheSize_ = size;
    }
    // A copy, so that the message added below does not end up in the cache in the language of this
    // call.
    IconSourceCheck check = issueCache_;
    if (check.width <= 0 || check.height <= 0)
        return {0, 0, localized(u"Impossible de lire l'image source."_s, u"Unable to read source image."_s)};
    // The shorter side decides: 1024 × 500 is refused because of its 500, and 512 × 512 is just
    // accepted. The size is returned along with the issue.
    if (std::min(check.width, check.height) < 512)
        check.issue = localized(u"Image trop petite (min 512x512)."_s, u"Image too small (minimum 512x512)."_s);
    return check;
}

// An empty result means that the source can be used; otherwise it is the text to show, including
// when nothing has been chosen yet.
std::optional<QString> MediaStudioModel::iconComposerSourceIssue() const {
    if (m_mediaIconSourcePath.isEmpty()) return localized(u"Selectionnez une image source."_s, u"Select a source image."_s);
    return validateIconComposerSource(m_mediaIconSourcePath).issue;
}

// Checks only that the path is of an image type. An image that is too small or unreadable is still
// accepted as the source, and iconComposerSourceIssue() then gives the reason.
void MediaStudioModel::chooseIconComposerSource(const QString& pickedPath) {
    if (!queue_ || queue_->mediaQueueBusy()) return;
    const QString path = normalizedUserPath(pickedPath);
    if (path.isEmpty()) return;
    if (mediaAssetTypeOfPath(path) != MediaAssetType::image) {
        appendLog(localized(u"Le fichier doit etre une image."_s, u"The file must be an image."_s), true);
        return;
    }
    setMediaIconSourcePath(path);
}

// Changes one option on a copy and sets the whole. An unknown name returns before the set, so
// nothing changes.
void MediaStudioModel::setIconPackOption(const QString& option, bool on) {
    MediaIconPackOptions options = m_mediaIconPackOptions;
    if (option == u"apple"_s) options.includeApplePack = on;
    else if (option == u"web"_s) options.includeWebPack = on;
    else if (option == u"zip"_s) options.includeZipArchive = on;
    else return;
    setMediaIconPackOptions(options);
}

// Checks the source and the options, then generates the packs on the job pool. As every refusal
// returns before beginStudioJob(), it only adds a log line. The result feeds both the queue,
// through finishStudioJob(), and the model's last icon pack.
void MediaStudioModel::startIconPackGeneration() {
    if (!queue_ || queue_->mediaQueueBusy()) return;
    if (m_mediaIconSourcePath.isEmpty()) {
        appendLog(localized(u"Selectionnez une image source."_s, u"Select a source image."_s), true);
        return;
    }
    const QString source = normalizedUserPath(m_mediaIconSourcePath);
    if (!QFileInfo::exists(source)) {
        appendLog(localized(u"Image source introuvable."_s, u"Source image not found."_s), true);
        return;
    }
    // The same check the panel uses, made again at the start: if the file changed since, its date
    // or size no longer matches the cache and it is probed anew.
    if (const std::optional<QString> issue = validateIconComposerSource(source).issue) {
        appendLog(*issue, true);
        return;
    }
    // Copied now, so switching an option during the generation does not affect this run.
    const MediaIconPackOptions options = m_mediaIconPackOptions;
    if (!options.hasAnyPack()) {
        appendLog(localized(u"Activez au moins un pack (Apple ou Web/PWA)."_s, u"Enable at least one pack (Apple or Web/PWA)."_s),
                  true);
        return;
    }
    const QString root = iconComposerOutputDirectory();
    QDir().mkpath(root);

    StudioServices& services = studioServices();
    MediaQueueItemProgress row = MediaQueueItemProgress::queuedRow(source, MediaAssetType::image);
    row.fileName = localized(u"Pack icones"_s, u"Icon pack"_s);
    row.detailText = localized(u"En attente"_s, u"Queued"_s);
    const CancellationTokenPtr token = beginStudioJob(MediaManualResultKind::iconComposer, root,
                                                      localized(u"Preparation Icon Composer\u2026"_s, u"Preparing Icon Composer\u2026"_s), row);
    queue_->markMediaQueueItemRunning(0);

    IconPackGenerator::Setup setup;
    const auto runCommand = services.runCommand;
    // The generator's command function has no line handler while the shared one expects it, so
    // this adapter passes an empty one.
    setup.runCommand = [runCommand](const QString& line, const CancellationTokenPtr& cancel) {
        return runCommand(line, {}, cancel);
    };
    // An unset platform value counts as not macOS.
    setup.macOS = services.macOS.value_or(false);
    setup.french = currentLanguageCode() == u"fr"_s;
    setup.placements = MediaPlacementJournal::standard();
    // The lookup function is copied for the worker, so `services` is not captured by reference in
    // a lambda that outlives this method.
    const auto resolve = services.resolveTool;
    const IconPackGenerator::Request request{source, options, root, queue_->mediaQualityPreset()};
    const StudioCompletion texts{{u"Pack d'icones genere."_s, u"Icon pack generated."_s},
                                 {u"Echec generation pack d'icones."_s, u"Icon pack generation failed."_s},
                                 {u"Generation icones annulee."_s, u"Icon generation cancelled."_s},
                                 localized(u"Icon Composer: generation terminee."_s, u"Icon Composer: generation completed."_s),
                                 localized(u"Icon Composer: generation echouee."_s, u"Icon Composer: generation failed."_s),
                                 root};
    using Outcome = IconPackGenerator::Outcome;
    Job<Outcome>::start(
        jobPool(), this,
        [setup, resolve, request, token](JobContext&) mutable {
            // ImageMagick is looked up on the worker, which keeps the search off the model's
            // thread. It changes the lambda's own copy of `setup`, hence `mutable`.
            setup.magickPath = resolve(u"magick"_s);
            return JobResult<Outcome>::success(IconPackGenerator(setup).run(request, token));
        },
        {.onFinished =
             [this, token, texts, request](JobResult<Outcome> outcome) {
                 Outcome result;
                 if (outcome.ok()) {
                     result = outcome.value();
                 } else {
                     // The job ended without an outcome, so both records are filled in here: `job`
                     // for the queue and `pack` for the last icon pack result. They carry the same
                     // source, end time and error message.
                     result.job.id = QUuid::createUuid();
                     result.job.inputPath = request.sourcePath;
                     result.job.outputPath = request.outputRoot;
                     result.job.assetType = MediaAssetType::image;
                     result.job.operationMode = MediaOperationMode::convert;
                     result.job.targetFormat = MediaOptimizationTargetFormat::png;
                     result.job.startedAt = result.job.finishedAt = QDateTime::currentDateTimeUtc();
                     result.job.errorMessage = outcome.error().message;
                     result.pack.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
                     result.pack.sourcePath = request.sourcePath;
                     // Takes the time set for the job above, so the two records agree; the job's
                     // times must be filled in first.
                     result.pack.startedAt = result.pack.finishedAt = result.job.finishedAt;
                     result.pack.errorMessage = result.job.errorMessage;
                 }
                 // A run that no longer holds the queue must not replace the last pack result.
                 // Ownership is tested before finishStudioJob(), which closes the job.
                 if (ownsQueue(token)) setMediaLastIconPackResult(result.pack);
                 finishStudioJob(token, result.job, texts);
             }});
}

}  // namespace velmoras
