#include "Velmoras/media/MediaStudioModel.h"

#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"

#include <QPointer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras {

MediaStudioModel::MediaStudioModel(FeatureContext context, QObject* parent) : FeatureModel(std::move(context), parent) {
    m_mediaSubtitleEmbedMode = MediaSubtitleEmbedMode::burnIn;
    m_mediaSubtitleStyle = MediaSubtitleStyle::defaultStyle();
    m_mediaSubtitleTranslateTargetLang = u"fr"_s;
}

void MediaStudioModel::mediaSubtitleStyleDidSet(const MediaSubtitleStyle&) { mediaSubtitleStyleDidChange(); }

void MediaStudioModel::mediaSubtitleStyleDidChange() {
    const MediaSubtitleStyle sanitized = m_mediaSubtitleStyle.sanitized();
    if (sanitized == m_mediaSubtitleStyle) {
        persistSubtitleStyle();
        scheduleSubtitlePreviewRefresh();
        return;
    }
    const QPointer<MediaStudioModel> self(this);
    onNextMainTurn(this, [self, sanitized] {
        if (self) self->setMediaSubtitleStyle(sanitized);
    });
}

void MediaStudioModel::persistSubtitleStyle() {
    if (const std::optional<QByteArray> data = m_mediaSubtitleStyle.sanitized().toJsonData())
        SettingsStore::standard().setData(mediaSubtitleStyleDefaultsKey, *data);
}

void MediaStudioModel::scheduleSubtitlePreviewRefresh() {
    if (mediaSubtitlePreviewRefreshWork) mediaSubtitlePreviewRefreshWork->cancel();
    mediaSubtitlePreviewRefreshWork = WorkItem::schedule(this, subtitlePreviewDebounceMs, [this] { refreshSubtitlePreview(); });
}

void MediaStudioModel::refreshSubtitlePreview() {
    if (operations_.refreshSubtitlePreview) operations_.refreshSubtitlePreview();
}

QStringList MediaStudioModel::availableSubtitleFontNames() const {
    QStringList installed;
    if (operations_.installedFontFamilies) installed = operations_.installedFontFamilies();
    QStringList names;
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
    if (names.isEmpty()) names.append(MediaSubtitleStyle::fallbackFontName());
    return names;
}

}  // namespace velmoras
