/*
 * Saves the output kind and target format of the video downloads and keeps the two compatible.
 * Each did-set hook stores its value first and then checks the pair. A format that does not fit
 * the kind is replaced on a later main-loop turn through the ordinary setter, so the replacement
 * takes the same path as a user's choice.
 */
#include "Velmoras/media/VideoDownloadModel.h"

#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace velmoras {

VideoDownloadModel::VideoDownloadModel(FeatureContext context, QObject* parent) : FeatureModel(std::move(context), parent) {
    // Written straight to the members: going through the setters would bring in the hooks, which
    // write to the settings.
    m_mediaVideoURLOutputKind = MediaVideoURLOutputKind::video;
    m_mediaVideoURLTargetFormat = MediaOptimizationTargetFormat::mp4;
}

void VideoDownloadModel::mediaVideoURLOutputKindDidSet(const MediaVideoURLOutputKind&) { persistVideoURLOutputKind(); }
void VideoDownloadModel::mediaVideoURLTargetFormatDidSet(const MediaOptimizationTargetFormat&) { persistVideoURLTargetFormat(); }

void VideoDownloadModel::persistVideoURLOutputKind() {
    SettingsStore::standard().setString(mediaVideoURLOutputKindDefaultsKey, rawValue(m_mediaVideoURLOutputKind));
    normalizeVideoURLTargetFormat();
}

void VideoDownloadModel::persistVideoURLTargetFormat() {
    SettingsStore::standard().setString(mediaVideoURLTargetFormatDefaultsKey, rawValue(m_mediaVideoURLTargetFormat));
    normalizeVideoURLTargetFormat();
}

bool VideoDownloadModel::videoURLTargetFormatAllowed() const {
    using F = MediaOptimizationTargetFormat;
    const bool audio = m_mediaVideoURLOutputKind == MediaVideoURLOutputKind::audio;
    const QList<F> allowed = audio ? QList<F>{F::mp3, F::m4a, F::aac, F::wav, F::flac, F::ogg} : QList<F>{F::mp4, F::mkv, F::mov, F::webm};
    return allowed.contains(m_mediaVideoURLTargetFormat);
}

void VideoDownloadModel::normalizeVideoURLTargetFormat() {
    using F = MediaOptimizationTargetFormat;
    // With the kind set to audio and the format still mp4, the check fails and the queued step
    // picks mp3. The kind is read when that step runs, so a switch back to video before then
    // leaves mp4 alone.
    if (videoURLTargetFormatAllowed()) return;
    const QPointer<VideoDownloadModel> self(this);
    // Judged again when it runs: a valid choice made in the meantime stays.
    onNextMainTurn(this, [self] {
        if (self && !self->videoURLTargetFormatAllowed())
            self->resetVideoURLTargetFormat(self->m_mediaVideoURLOutputKind == MediaVideoURLOutputKind::audio ? F::mp3 : F::mp4);
    });
}

void VideoDownloadModel::resetVideoURLTargetFormat(MediaOptimizationTargetFormat format) {
    setMediaVideoURLTargetFormat(format);
}

}  // namespace velmoras
