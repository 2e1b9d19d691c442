/*
 * Saves the output kind and target format of video downloads and keeps the pair compatible. A
 * change to either is stored first, then checked; an incompatible format is replaced on the next
 * main-loop turn, and that replacement is stored by the same path.
 */
#include "Velmoras/core/viewmodel/VideoDownloadState.h"

#include "Velmoras/core/viewmodel/AppViewModel.h"
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace velmoras {

VideoDownloadState::VideoDownloadState(AppViewModel& viewModel) : FeatureState(viewModel) {
    // Video with mp4 is an allowed pair, so the starting state needs no correction.
    m_mediaVideoURLOutputKind = MediaVideoURLOutputKind::video;
    m_mediaVideoURLTargetFormat = MediaOptimizationTargetFormat::mp4;
}

void VideoDownloadState::mediaVideoURLOutputKindDidSet(const MediaVideoURLOutputKind&) { persistVideoURLOutputKind(); }
void VideoDownloadState::mediaVideoURLTargetFormatDidSet(const MediaOptimizationTargetFormat&) { persistVideoURLTargetFormat(); }

void VideoDownloadState::persistVideoURLOutputKind() {
    SettingsStore::standard().setString(mediaVideoURLOutputKindDefaultsKey, rawValue(m_mediaVideoURLOutputKind));
    // A new kind can make the current format invalid: going from video to audio with mp4 selected
    // leads to mp3.
    normalizeVideoURLTargetFormat();
}

void VideoDownloadState::persistVideoURLTargetFormat() {
    SettingsStore::standard().setString(mediaVideoURLTargetFormatDefaultsKey, rawValue(m_mediaVideoURLTargetFormat));
    normalizeVideoURLTargetFormat();
}

bool VideoDownloadState::videoURLTargetFormatAllowed() const {
    using F = MediaOptimizationTargetFormat;
    // The two lists share no format, so switching the kind makes a valid format invalid.
    const bool audio = m_mediaVideoURLOutputKind == MediaVideoURLOutputKind::audio;
    const QList<F> allowed = audio ? QList<F>{F::mp3, F::m4a, F::aac, F::wav, F::flac, F::ogg} : QList<F>{F::mp4, F::mkv, F::mov, F::webm};
    return allowed.contains(m_mediaVideoURLTargetFormat);
}

void VideoDownloadState::normalizeVideoURLTargetFormat() {
    using F = MediaOptimizationTargetFormat;
    if (videoURLTargetFormatAllowed()) return;
    // Guards against the object being destroyed before the queued call runs.
    const QPointer<VideoDownloadState> self(this);
    // Judged again when it runs: a valid choice made in the meantime stays.
    onNextMainTurn(this, [self] {
        // The kind is read now, not when queued, so switching back to video in between keeps mp4.
        if (self && !self->videoURLTargetFormatAllowed())
            self->setMediaVideoURLTargetFormat(self->m_mediaVideoURLOutputKind == MediaVideoURLOutputKind::audio ? F::mp3 : F::mp4);
    });
}

}  // namespace velmoras
