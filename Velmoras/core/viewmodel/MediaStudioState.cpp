/*
 * Keeps subtitle styling valid, stored and previewed. A style change is compared with its
 * sanitized form: a clean style is saved and a delayed preview refresh is scheduled, while an
 * unclean one is replaced on the next main-loop turn and passes through the same check again. The
 * font list and the preview drawing come from functions in operations_.
 */
#include "Velmoras/core/viewmodel/MediaStudioState.h"

#include "Velmoras/core/viewmodel/AppViewModel.h"
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"

#include <QPointer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras {

MediaStudioState::MediaStudioState(AppViewModel& viewModel) : FeatureState(viewModel) {
    m_mediaSubtitleEmbedMode = MediaSubtitleEmbedMode::burnIn;
    m_mediaSubtitleStyle = MediaSubtitleStyle::defaultStyle();
    m_mediaSubtitleTranslateTargetLang = u"fr"_s;
}

void MediaStudioState::mediaSubtitleStyleDidSet(const MediaSubtitleStyle&) { mediaSubtitleStyleDidChange(); }

void MediaStudioState::mediaSubtitleStyleDidChange() {
    const MediaSubtitleStyle sanitized = m_mediaSubtitleStyle.sanitized();
    // Saving and previewing wait for a style that sanitizing leaves unchanged. This also ends the
    // cycle: the corrected style set below comes back here and takes this branch, provided
    // sanitized() returns its own output unchanged.
    if (sanitized == m_mediaSubtitleStyle) {
        persistSubtitleStyle();
        scheduleSubtitlePreviewRefresh();
        return;
    }
    // The object may be destroyed before the queued call runs; the QPointer then reads null and
    // the call does nothing.
    const QPointer<MediaStudioState> self(this);
    onNextMainTurn(this, [self, sanitized] {
        if (self) self->setMediaSubtitleStyle(sanitized);
    });
}

void MediaStudioState::persistSubtitleStyle() {
    if (const std::optional<QByteArray> data = m_mediaSubtitleStyle.sanitized().toJsonData())
        SettingsStore::standard().setData(mediaSubtitleStyleDefaultsKey, *data);
}

void MediaStudioState::scheduleSubtitlePreviewRefresh() {
    // Cancelling the pending refresh restarts the delay, so a burst of slider moves gives one
    // preview after the last move.
    if (mediaSubtitlePreviewRefreshWork) mediaSubtitlePreviewRefreshWork->cancel();
    mediaSubtitlePreviewRefreshWork = WorkItem::schedule(this, subtitlePreviewDebounceMs, [this] { refreshSubtitlePreview(); });
}

void MediaStudioState::refreshSubtitlePreview() {
    if (operations_.refreshSubtitlePreview) operations_.refreshSubtitlePreview();
}

QStringList MediaStudioState::availableSubtitleFontNames() const {
    QStringList installed;
    if (operations_.installedFontFamilies) installed = operations_.installedFontFamilies();
    QStringList names;
    // Preferred fonts lead in this order, if installed. With "Zapfino", "arial" and "Arial-BoldMT"
    // installed the result is "Arial-BoldMT", "arial", "Zapfino".
    for (const QString& preferred : {u"Helvetica-Bold"_s, u"AvenirNext-DemiBold"_s, u"Arial-BoldMT"_s, u"SFProText-Bold"_s})
        if (installed.contains(preferred)) names.append(preferred);
    QStringList others;
    for (const QString& family : installed) {
        const QString name = family.trimmed();
        if (name.isEmpty() || names.contains(name) || others.contains(name)) continue;
        others.append(name);
    }
    std::sort(others.begin(), others.end(),
              [](const QString& a, const QString& b) { return QString::localeAwareCompare(a.toCaseFolded(), b.toCaseFolded()) < 0; });
    names += others;
    // The caller gets at least one name, even when no font source is installed.
    if (names.isEmpty()) names.append(MediaSubtitleStyle::fallbackFontName());
    return names;
}

}  // namespace velmoras
