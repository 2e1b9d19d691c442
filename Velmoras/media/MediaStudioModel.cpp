#include "Velmoras/media/MediaStudioModel.h"

#include "Velmoras/core/shell/CommandPolicy.h"
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"

#include "Velmoras/core/jobs/Job.h"
#include "Velmoras/media/engine/MediaPlacementJournal.h"
#include "Velmoras/media/engine/SubtitleFiles.h"
#include "Velmoras/media/engine/SubtitleVideoJob.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace velmoras {

// Keeps the subtitle style within bounds, stores it and renders a preview frame of it. A style
// change is sanitized first; once it needs no correction it is saved and a delayed refresh is
// scheduled. The refresh copies what it needs, renders on the job pool and publishes the picture
// when the job finishes. mediaSubtitlePreviewTask holds the newest refresh's token, by which late
// results of older ones are recognised and dropped. The defaults here go straight into the fields,
// bypassing the setters, so building the model neither stores a style nor starts a preview.
MediaStudioModel::MediaStudioModel(FeatureContext context, QObject* parent) : FeatureModel(std::move(context), parent) {
    m_mediaSubtitleEmbedMode = MediaSubtitleEmbedMode::burnIn;
    m_mediaSubtitleStyle = MediaSubtitleStyle::defaultStyle();
    m_mediaSubtitleTranslateTargetLang = u"fr"_s;
}

void MediaStudioModel::mediaSubtitleStyleDidSet(const MediaSubtitleStyle&) { mediaSubtitleStyleDidChange(); }

void MediaStudioModel::mediaSubtitleStyleDidChange() {
    const MediaSubtitleStyle sanitized = m_mediaSubtitleStyle.sanitized();
    // Only a style that sanitizing leaves unchanged is stored and drawn. This ends the cycle
    // started below, provided sanitizing a sanitized style changes nothing.
    if (sanitized == m_mediaSubtitleStyle) {
        persistSubtitleStyle();
        scheduleSubtitlePreviewRefresh();
        return;
    }
    const QPointer<MediaStudioModel> self(this);
    // Deferred so that the property is not set again from inside its own change hook. The
    // corrected value then passes through this method once more, and the pointer check covers a
    // model destroyed in between.
    onNextMainTurn(this, [self, sanitized] {
        if (self) self->setMediaSubtitleStyle(sanitized);
    });
}

void MediaStudioModel::persistSubtitleStyle() {
    // Sanitized again because this can be called directly, while the field may still hold a value
    // awaiting correction.
    if (const std::optional<QByteArray> data = m_mediaSubtitleStyle.sanitized().toJsonData())
        SettingsStore::standard().setData(mediaSubtitleStyleDefaultsKey, *data);
}

void MediaStudioModel::scheduleSubtitlePreviewRefresh() {
    // Each request restarts the wait. With the 200 ms default, changes at 0, 100 and 150 ms give
    // one refresh at about 350 ms.
    if (mediaSubtitlePreviewRefreshWork) mediaSubtitlePreviewRefreshWork->cancel();
    mediaSubtitlePreviewRefreshWork = WorkItem::schedule(this, subtitlePreviewDebounceMs, [this] { refreshSubtitlePreview(); });
}

void MediaStudioModel::refreshSubtitlePreview() {
    // A supplied operation replaces the whole refresh, including the cancelling and the status
    // texts.
    if (operations_.refreshSubtitlePreview) {
        operations_.refreshSubtitlePreview();
        return;
    }
    // Cancelled before the path checks, so that a render still running cannot fill a preview that
    // is emptied below.
    if (mediaSubtitlePreviewTask) mediaSubtitlePreviewTask->cancel();
    mediaSubtitlePreviewTask.reset();
    const QString video = m_mediaSubtitleVideoPath.trimmed();
    if (video.isEmpty()) {
        setMediaSubtitlePreviewImage({});
        setMediaSubtitlePreviewBusy(false);
        setMediaSubtitlePreviewStatusText(localized(u"Choisissez une vidéo pour générer l'aperçu des sous-titres."_s,
                                                    u"Choose a video to generate subtitle preview."_s));
        return;
    }
    if (!QFileInfo::exists(video)) {
        setMediaSubtitlePreviewImage({});
        setMediaSubtitlePreviewBusy(false);
        setMediaSubtitlePreviewStatusText(localized(u"Vidéo introuvable pour l'aperçu."_s, u"Video not found for preview."_s));
        return;
    }
    setMediaSubtitlePreviewBusy(true);
    setMediaSubtitlePreviewStatusText(localized(u"Génération de l'aperçu…"_s, u"Generating preview…"_s));
    const MediaSubtitleStyle style = m_mediaSubtitleStyle.sanitized();
    // With automatic generation on, a previously chosen file is ignored and the sample sentence is
    // drawn.
    const QString subtitles = m_mediaSubtitleAutoGenerate ? QString() : m_mediaSubtitleFilePath.trimmed();
    const QString sample = localized(u"Exemple de sous-titre personnalisable"_s, u"Customizable subtitle preview text"_s);
    const std::optional<QString> ffmpeg = studioServices().resolveTool(u"ffmpeg"_s);
    // ffprobe is taken from ffmpeg's own folder: /opt/tools/ffmpeg gives /opt/tools/ffprobe.
    const QString ffprobe = ffmpeg ? QFileInfo(*ffmpeg).absolutePath() + u"/ffprobe"_s : QString();
    // The frames live in a private folder of this process; each refresh gets a name of its own
    // so that the screen loads the new one.
    // A folder that went away (the temporary root was cleaned) is made again.
    static std::unique_ptr<QTemporaryDir> previewFolder;
    if (!previewFolder || !QFileInfo(previewFolder->path()).isDir())
        previewFolder = std::make_unique<QTemporaryDir>(QDir::tempPath() + u"/velmoras-preview-XXXXXX"_s);
    const QTemporaryDir& previews = *previewFolder;
    // Static like the folder, so models in one process share the numbering and two refreshes never
    // write the same name.
    static int counter = 0;
    const QString png = previews.filePath(u"preview-"_s + QString::number(++counter) + u".png"_s);
    const CancellationTokenPtr token = CancellationToken::create();
    mediaSubtitlePreviewTask = token;
    // The language is read here, before the job starts, so the worker uses captured values and
    // does not touch the model.
    const bool french = currentLanguageCode() == u"fr"_s;
    Job<bool>::start(
        jobPool(), this,
        [ffmpeg, ffprobe, subtitles, sample, french, video, style, png, token, valid = previews.isValid()](JobContext&) {
            // A missing tool or folder is returned as a false value, which ends in the same "could
            // not generate" text as a failed render.
            if (!ffmpeg || !valid) return JobResult<bool>::success(false);
            QString text = sample;
            if (!subtitles.isEmpty())
                if (const std::optional<QString> first = SubtitleFiles::firstSubtitleText(subtitles)) text = *first;
            const SubtitleVideoJob job({SubtitleVideoJob::standardRunner(), *ffmpeg, ffprobe, french, MediaPlacementJournal::standard()});
            return JobResult<bool>::success(job.renderPreview(video, style, text, png, token));
        },
        {.onFinished = [this, token, png](JobResult<bool> result) {
             // A superseded refresh removes its own picture and leaves the busy flag and status
             // alone, since they now belong to whatever replaced it.
             if (token->isCancelled() || mediaSubtitlePreviewTask != token) {
                 QFile::remove(png);
                 return;
             }
             const bool ok = result.ok() && result.value();
             const QVariant previous = m_mediaSubtitlePreviewImage;
             setMediaSubtitlePreviewImage(ok ? QVariant(QUrl::fromLocalFile(png)) : QVariant());
             // The old file goes only after the property has moved off it. After a failed render
             // it is removed too, as the preview is then empty.
             if (previous.canConvert<QUrl>()) QFile::remove(previous.toUrl().toLocalFile());
             setMediaSubtitlePreviewBusy(false);
             setMediaSubtitlePreviewStatusText(ok ? localized(u"Aperçu à jour."_s, u"Preview updated."_s)
                                                  : localized(u"Impossible de générer l'aperçu."_s, u"Could not generate preview."_s));
         }});
}

QStringList MediaStudioModel::availableSubtitleFontNames() const {
    QStringList installed;
    if (operations_.installedFontFamilies) installed = operations_.installedFontFamilies();
    QStringList names;
    // The bold sans faces offered first: macOS's, and beside them the Linux faces that stand in for
    // them (Nimbus Sans is Helvetica's metric twin, Liberation Sans Arial's).
    static const QStringList macOSFaces{u"Helvetica-Bold"_s, u"AvenirNext-DemiBold"_s, u"Arial-BoldMT"_s, u"SFProText-Bold"_s};
    static const QStringList linuxFaces{u"NimbusSans-Bold"_s, u"LiberationSans-Bold"_s, u"DejaVuSans-Bold"_s};
    // Offered in the listed order, and only when the installed names contain that exact spelling.
    for (const QString& preferred : CommandPolicy::shared().system() == CommandPolicy::System::macOS ? macOSFaces : linuxFaces)
        if (installed.contains(preferred)) names.append(preferred);
    QStringList others;
    for (const QString& family : installed) {
        const QString name = family.trimmed();
        // Names are compared after trimming, so blanks, repeats and faces already offered above
        // are skipped.
        if (name.isEmpty() || names.contains(name) || others.contains(name)) continue;
        others.append(name);
    }
    // Only the remaining names are sorted, ignoring case, so the preferred faces stay in front. On
    // Linux, Zilla, DejaVuSans-Bold and arimo come out as DejaVuSans-Bold, arimo, Zilla.
    std::sort(others.begin(), others.end(),
              [](const QString& a, const QString& b) { return QString::localeAwareCompare(a.toCaseFolded(), b.toCaseFolded()) < 0; });
    names += others;
    // Reached when no font source was supplied or it gave only blank names.
    if (names.isEmpty()) names.append(MediaSubtitleStyle::fallbackFontName());
    return names;
}

}  // namespace velmoras
