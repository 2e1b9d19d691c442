// The smart-scan and history panels of the media workspace.
#include "Velmoras/media/MediaWorkspaceState.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace velmoras {

void MediaWorkspaceState::setMediaScanSearch(const QString& text) {
    if (scanSearch_ == text) return;
    scanSearch_ = text;
    refreshMediaScanCache();
}

void MediaWorkspaceState::refreshMediaScanCache() {
    cachedScan_.clear();
    cachedScanGain_ = 0;
    QList<QVariantMap> rows;
    if (media_) {
        const QString query = scanSearch_.trimmed();
        for (const MediaOptimizationSuggestion& s : media_->mediaScanSuggestions()) {
            cachedScanGain_ += std::max<qint64>(s.originalBytes - s.estimatedBytes, 0);
            if (mediaPathMatchesFilter(s.path, query)) cachedScan_ << s;
        }
        const bool fr = french();
        const StringSet& selected = media_->mediaSelectedSuggestions();
        for (MediaAssetType type : {MediaAssetType::image, MediaAssetType::video, MediaAssetType::audio, MediaAssetType::pdf, MediaAssetType::other}) {
            QList<const MediaOptimizationSuggestion*> group;
            for (const MediaOptimizationSuggestion& s : cachedScan_)
                if (s.assetType == type) group << &s;
            if (group.isEmpty()) continue;
            qint64 gain = 0;
            for (const auto* s : group) gain += std::max<qint64>(s->originalBytes - s->estimatedBytes, 0);
            rows << QVariantMap{{u"rowKind"_s, u"header"_s},
                                {u"typeTitle"_s, QString(mediaAssetTypeTitle(type, fr) + u" • "_s + QString::number(group.size()))},
                                {u"symbol"_s, mediaAssetTypeIcon(type)},
                                {u"gain"_s, QString(text(u"Gain de -"_s, u"Gain -"_s) + bytes(gain))}};
            for (const auto* s : group)
                rows << QVariantMap{{u"rowKind"_s, u"item"_s},
                                    {u"path"_s, s->path},
                                    {u"name"_s, QFileInfo(s->path).fileName()},
                                    {u"folder"_s, QDir::toNativeSeparators(QFileInfo(s->path).absolutePath())},
                                    {u"symbol"_s, mediaAssetTypeIcon(type)},
                                    {u"detail"_s, QString(bytes(s->originalBytes) + u" → "_s + bytes(s->estimatedBytes))},
                                    {u"gain"_s, QString(u"Gain -"_s + bytes(std::max<qint64>(s->originalBytes - s->estimatedBytes, 0)))},
                                    {u"checked"_s, selected.contains(s->path)}};
        }
    }
    suggestionRows_->setRows(rows);
    Q_EMIT stateChanged();
}

void MediaWorkspaceState::rebuildScanChips() {
    QList<QVariantMap> rows;
    const MediaScanFolderPresetSet chosen = media_ ? media_->mediaSelectedScanFolders() : MediaScanFolderPresetSet{};
    for (MediaScanFolderPreset preset : allCases<MediaScanFolderPreset>())
        rows << QVariantMap{{u"raw"_s, rawValue(preset)},
                            {u"title"_s, localizedTitle(preset)},
                            {u"symbol"_s, iconName(preset)},
                            {u"selected"_s, chosen.contains(preset)}};
    scanFolderChips_->setRows(rows);
    // The suggestion ticks are read live.
    if (media_) {
        QList<QVariantMap> suggestions = suggestionRows_->rows();
        for (QVariantMap& row : suggestions)
            if (row.value(u"rowKind"_s) == u"item"_s) row[u"checked"_s] = media_->mediaSelectedSuggestions().contains(row.value(u"path"_s).toString());
        suggestionRows_->setRows(suggestions);
    }
}

QString MediaWorkspaceState::scanBody() const {
    if (queueBusy()) return u"queue"_s;
    if (media_ && media_->mediaShowResults()) return u"results"_s;
    if (scanBusy()) return u"scanning"_s;
    return cachedScan_.isEmpty() ? u"empty"_s : u"list"_s;
}

bool MediaWorkspaceState::scanBusy() const { return media_ && media_->mediaScanBusy(); }
bool MediaWorkspaceState::scanEnabled() const { return media_ && !scanBusy() && !queueBusy(); }
double MediaWorkspaceState::scanProgress() const { return media_ ? clampedFraction(media_->mediaScanProgress()) : 0; }
QString MediaWorkspaceState::scanStatusText() const { return media_ ? media_->mediaScanStatusText() : QString(); }

QString MediaWorkspaceState::scanTotalGainText() const { return cachedScanGain_ >= 1 ? bytes(cachedScanGain_) : QString(); }

bool MediaWorkspaceState::optimizeSelectionEnabled() const {
    return media_ && !media_->mediaSelectedSuggestions().isEmpty() && !scanBusy() && !queueBusy();
}

void MediaWorkspaceState::startScan() {
    if (scanEnabled()) media_->startMediaSmartScan();
}

void MediaWorkspaceState::cancelScan() {
    if (media_) media_->cancelMediaSmartScan();
}

void MediaWorkspaceState::toggleScanFolder(const QString& raw) {
    const auto preset = fromRaw<MediaScanFolderPreset>(raw);
    if (media_ && preset && scanEnabled()) media_->toggleMediaScanFolder(*preset);
}

void MediaWorkspaceState::selectScanFolders(bool all) {
    if (!media_ || !scanEnabled()) return;
    if (all) media_->selectAllMediaScanFolders();
    else media_->clearMediaScanFolders();
}

void MediaWorkspaceState::toggleSuggestion(const QString& path) {
    if (media_) media_->toggleSuggestionSelection(path);
}

void MediaWorkspaceState::selectSuggestions(bool all) {
    if (!media_ || queueBusy()) return;
    if (all) media_->selectAllMediaSuggestions();
    else media_->setMediaSelectedSuggestions({});
}

void MediaWorkspaceState::optimizeSelection() {
    if (optimizeSelectionEnabled()) media_->startSuggestionMediaJobs();
}

// --- History ----------------------------------------------------------------------------------

const MediaHistoryList& MediaWorkspaceState::history() const {
    static const MediaHistoryList none;
    return video_ ? video_->mediaHistory() : none;
}

void MediaWorkspaceState::setMediaHistorySearch(const QString& text) {
    if (historySearch_ == text) return;
    historySearch_ = text;
    refreshMediaHistoryCache();
}

void MediaWorkspaceState::refreshMediaHistoryCache() {
    cachedHistory_.clear();
    const QString query = historySearch_.trimmed();
    const bool fr = french();
    for (const MediaOptimizationHistoryEntry& entry : history()) {
        if (query.isEmpty() || entry.outputRoot.contains(query, Qt::CaseInsensitive) ||
            mediaQualityPresetTitle(entry.preset, fr).contains(query, Qt::CaseInsensitive))
            cachedHistory_ << entry;
    }
    rebuildHistoryRows();
    Q_EMIT stateChanged();
}

void MediaWorkspaceState::rebuildHistoryRows() {
    QList<QVariantMap> rows;
    const QDateTime now = QDateTime::currentDateTime();
    for (const MediaOptimizationHistoryEntry& e : cachedHistory_) {
        const MediaHistoryRowTexts texts = mediaHistoryRowTexts(e, now, french());
        rows << QVariantMap{{u"rowId"_s, e.id.toString(QUuid::WithoutBraces)},
                            {u"summary"_s, texts.summary},
                            {u"outputRoot"_s, e.outputRoot},
                            {u"counts"_s, texts.counts},
                            {u"saving"_s, texts.saving}};
    }
    historyRows_->setRows(rows);
}

}  // namespace velmoras
