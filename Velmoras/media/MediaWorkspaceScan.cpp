// The smart-scan and history panels of the media workspace.
#include "Velmoras/media/MediaWorkspaceState.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace velmoras {

// The raw text is stored and compared untrimmed, and the trimming happens in
// refreshMediaScanCache. Typing a space after "cat" therefore rebuilds the list and gives the same
// matches.
void MediaWorkspaceState::setMediaScanSearch(const QString& text) {
    if (scanSearch_ == text) return;
    scanSearch_ = text;
    refreshMediaScanCache();
}

// Rebuilds three things in one pass over the model's suggestions: the filtered list cachedScan_,
// the total gain and the grouped rows. scanBody, scanTotalGainText and selectSuggestionGroup read
// these caches rather than the model, so they are as fresh as the last call here.
void MediaWorkspaceState::refreshMediaScanCache() {
    cachedScan_.clear();
    cachedScanGain_ = 0;
    QList<QVariantMap> rows;
    if (media_) {
        const QString query = scanSearch_.trimmed();
        for (const MediaOptimizationSuggestion& s : media_->mediaScanSuggestions()) {
            // Added before the filter is applied, so the total covers every suggestion and does
            // not move while the user searches. A file expected to grow counts as zero: 900 to 400
            // bytes adds 500, 300 to 350 adds 0, and the total is 500, not 450.
            cachedScanGain_ += std::max<qint64>(s.originalBytes - s.estimatedBytes, 0);
            if (mediaPathMatchesFilter(s.path, query)) cachedScan_ << s;
        }
        const bool fr = french();
        const StringSet& selected = media_->mediaSelectedSuggestions();
        // The order of this list is the order of the groups on screen. A type left out of it would
        // still be in cachedScan_ but would get no header and no rows.
        for (MediaAssetType type : {MediaAssetType::image, MediaAssetType::video, MediaAssetType::audio, MediaAssetType::pdf, MediaAssetType::other}) {
            // Pointers into cachedScan_, not copies. They hold because the list is not changed
            // again until the rows are built.
            QList<const MediaOptimizationSuggestion*> group;
            for (const MediaOptimizationSuggestion& s : cachedScan_)
                if (s.assetType == type) group << &s;
            if (group.isEmpty()) continue;
            const QString title = mediaAssetTypeTitle(type, fr);
            // The header goes in just before its items, and its count is that of the filtered
            // group: three matching files out of ten show "• 3". Its selectedText is filled in
            // later by refreshSuggestionTicks.
            rows << QVariantMap{{u"rowKind"_s, u"header"_s},
                                {u"typeRaw"_s, rawValue(type)},
                                {u"typeTitle"_s, QString(title + u" • "_s + QString::number(group.size()))},
                                {u"symbol"_s, mediaAssetTypeIcon(type)},
                                {u"settingsTooltip"_s, QString(text(u"Réglages de compression pour "_s, u"Compression settings for "_s) + title)}};
            for (const auto* s : group)
                rows << QVariantMap{{u"rowKind"_s, u"item"_s},
                                    {u"typeRaw"_s, rawValue(type)},
                                    {u"path"_s, s->path},
                                    {u"name"_s, QFileInfo(s->path).fileName()},
                                    {u"symbol"_s, mediaAssetTypeIcon(type)},
                                    {u"beforeText"_s, bytes(s->originalBytes)},
                                    {u"afterText"_s, bytes(s->estimatedBytes)},
                                    {u"gain"_s, mediaGainText(text(u"Gain de"_s, u"Gain"_s),
                                                              bytes(std::max<qint64>(s->originalBytes - s->estimatedBytes, 0)))},
                                    {u"checked"_s, selected.contains(s->path)}};
        }
        // Needs the complete list of rows, since a header's ticked count comes from the items that
        // follow it.
        refreshSuggestionTicks(rows);
    }
    // Outside the media_ test on purpose: without a model the empty list is still handed over,
    // which clears rows left by an earlier one.
    suggestionRows_->setRows(rows);
    Q_EMIT stateChanged();
}

// Runs on every model change that mediaDidChange follows, so it redoes the folder chips and only
// patches the ticks of the suggestion rows. Filtering and grouping are left to
// refreshMediaScanCache.
void MediaWorkspaceState::rebuildScanChips() {
    QList<QVariantMap> rows;
    const MediaScanFolderPresetSet chosen = media_ ? media_->mediaSelectedScanFolders() : MediaScanFolderPresetSet{};
    for (MediaScanFolderPreset preset : allCases<MediaScanFolderPreset>())
        rows << QVariantMap{{u"raw"_s, rawValue(preset)},
                            {u"title"_s, localizedTitle(preset)},
                            {u"symbol"_s, iconName(preset)},
                            {u"selected"_s, chosen.contains(preset)}};
    scanFolderChips_->setRows(rows);
    // The suggestion ticks and each group's ticked count are read live.
    if (media_) {
        // Works on a copy of the rows, patches the ticks and sets the list back whole, so the
        // views get chips and counts that agree with the model's selection.
        QList<QVariantMap> suggestions = suggestionRows_->rows();
        refreshSuggestionTicks(suggestions);
        suggestionRows_->setRows(suggestions);
    }
}

// Takes two passes because each header stands before its items: the first sets the ticks and
// counts them per type, the second writes the counts into the headers. Ticked files hidden by the
// search have no row and are not counted. Two ticked images out of three visible ones give "(2
// selected)".
void MediaWorkspaceState::refreshSuggestionTicks(QList<QVariantMap>& rows) const {
    if (!media_) return;
    const StringSet& selected = media_->mediaSelectedSuggestions();
    QMap<QString, int> ticked;
    for (QVariantMap& row : rows) {
        if (row.value(u"rowKind"_s) != u"item"_s) continue;
        const bool on = selected.contains(row.value(u"path"_s).toString());
        row[u"checked"_s] = on;
        if (on) ++ticked[row.value(u"typeRaw"_s).toString()];
    }
    for (QVariantMap& row : rows) {
        if (row.value(u"rowKind"_s) != u"header"_s) continue;
        // A type without ticks is absent from the map and reads as 0, which empties the text and
        // so wipes a count left from before.
        const int n = ticked.value(row.value(u"typeRaw"_s).toString());
        row[u"selectedText"_s] = n >= 1 ? u"("_s + QString::number(n) + text(u" selectionne(s))"_s, u" selected)"_s) : QString();
    }
}

// Acts on cachedScan_, so All and None touch just the files of this type that pass the search;
// other types and hidden files keep their state. The selection is edited as a copy and handed back
// in one call.
void MediaWorkspaceState::selectSuggestionGroup(const QString& typeRaw, bool all) {
    const auto type = fromRaw<MediaAssetType>(typeRaw);
    if (!media_ || !type || queueBusy()) return;
    StringSet selected = media_->mediaSelectedSuggestions();
    for (const MediaOptimizationSuggestion& s : cachedScan_) {
        if (s.assetType != *type) continue;
        if (all) selected.insert(s.path);
        else selected.remove(s.path);
    }
    media_->setMediaSelectedSuggestions(selected);
}

// The tab is set before the sub-tab because setMediaSettingsSubTab refuses one the current tab
// does not offer: "pdf" would be dropped while Conversion is still selected. The type "other" has
// no page of its own and goes to the image page.
void MediaWorkspaceState::openScanTypeSettings(const QString& typeRaw) {
    const auto type = fromRaw<MediaAssetType>(typeRaw);
    if (!type || queueBusy()) return;
    setMediaSettingsTab(u"compression"_s);
    setMediaSettingsSubTab(*type == MediaAssetType::other ? u"image"_s : rawValue(*type));
    setMediaShowAdvancedSettings(true);
}

// Looks at the model's whole list, not the filtered one, so it can be true while the search hides
// every row.
bool MediaWorkspaceState::scanSelectAllEnabled() const { return media_ && !media_->mediaScanSuggestions().isEmpty() && !queueBusy(); }
bool MediaWorkspaceState::scanSelectNoneEnabled() const { return media_ && !media_->mediaSelectedSuggestions().isEmpty() && !queueBusy(); }

// The order of the tests is the priority: a running queue hides the results, and the results hide
// a scan in progress. "empty" covers both no suggestions at all and a search that matches none.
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

// Empty below one byte. The prefix is the typographic minus sign U+2212, not a hyphen.
QString MediaWorkspaceState::scanTotalGainText() const { return cachedScanGain_ >= 1 ? u"\u2212"_s + bytes(cachedScanGain_) : QString(); }

// Stricter than the All and None buttons: a running scan blocks it as well as a running queue.
bool MediaWorkspaceState::optimizeSelectionEnabled() const {
    return media_ && !media_->mediaSelectedSuggestions().isEmpty() && !scanBusy() && !queueBusy();
}

// The action checks the same condition as its button, so a call that arrives after the state has
// changed does nothing.
void MediaWorkspaceState::startScan() {
    if (scanEnabled()) media_->startMediaSmartScan();
}

void MediaWorkspaceState::cancelScan() {
    if (media_) media_->cancelMediaSmartScan();
}

void MediaWorkspaceState::toggleScanFolder(const QString& raw) {
    const auto preset = fromRaw<MediaScanFolderPreset>(raw);
    // The folder choice is locked during a scan or a queue run. An unknown raw value gives no
    // preset and is ignored.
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

// Passes the request to the model without looking at the search, unlike selectSuggestionGroup:
// None also clears ticks on files the filter hides.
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
    // The method returns a reference, so the fallback must outlive the call; a static empty list
    // does, and callers can loop over it without a null check.
    static const MediaHistoryList none;
    return video_ ? video_->mediaHistory() : none;
}

void MediaWorkspaceState::setMediaHistorySearch(const QString& text) {
    if (historySearch_ == text) return;
    historySearch_ = text;
    refreshMediaHistoryCache();
}

// An entry stays when the trimmed query appears, in any letter case, in its output folder or in
// the title of its quality preset. That title is in the interface language, so the same query can
// match differently in French and in English.
void MediaWorkspaceState::refreshMediaHistoryCache() {
    cachedHistory_.clear();
    const QString query = historySearch_.trimmed();
    const bool fr = french();
    for (const MediaOptimizationHistoryEntry& entry : history()) {
        if (query.isEmpty() || entry.outputRoot.contains(query, Qt::CaseInsensitive) ||
            mediaQualityPresetTitle(entry.preset, fr).contains(query, Qt::CaseInsensitive))
            cachedHistory_ << entry;
    }
    // Comes after the filter loop because the rows are built from cachedHistory_.
    rebuildHistoryRows();
    Q_EMIT stateChanged();
}

void MediaWorkspaceState::rebuildHistoryRows() {
    QList<QVariantMap> rows;
    // Read once, so all rows of one rebuild are worded against the same moment.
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
