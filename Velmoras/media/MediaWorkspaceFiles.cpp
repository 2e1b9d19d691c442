// The manual file pane, the PDF tools, the queue pane and the result cards of the media workspace.
#include "Velmoras/media/MediaWorkspaceState.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Turns the media model's inputs, ticks, queue and results into row lists, labels and enabled
// flags, and passes the user's actions back to that model. The rebuild methods copy model state
// into row lists, so they have to run again after a change before filePaneBody and pdfPanelBody,
// which read those lists, give a current answer. The file pane and the PDF tools share one set of
// ticked paths, and group and PDF removals meet in removeInputs. The array here fixes the order of
// the groups in the file pane; a kind left out of it would get no rows.
constexpr MediaAssetType groupOrder[] = {MediaAssetType::image, MediaAssetType::video, MediaAssetType::audio,
                                         MediaAssetType::pdf, MediaAssetType::other};

}  // namespace

// --- Manual file pane -----------------------------------------------------------------------

void MediaWorkspaceState::setMediaManualSearch(const QString& text) {
    // An unchanged search costs no rebuild and sends no signal.
    if (manualSearch_ == text) return;
    manualSearch_ = text;
    // The rows are rebuilt before the signal because filePaneBody reads them: a listener that asks
    // for the body on stateChanged must find the filtered list.
    rebuildFileRows();
    Q_EMIT stateChanged();
}

bool MediaWorkspaceState::convertMode() const { return media_ && media_->mediaOperationMode() == MediaOperationMode::convert; }

// The inputs a run in the current mode can take, in input order. The model decides this except for
// audio extraction, where only the videos among the inputs count. The ticks play no part here;
// startableCount applies them.
QStringList MediaWorkspaceState::usableInputs() const {
    if (!media_) return {};
    if (!audioExtraction()) return media_->mediaInputsForCurrentMode();
    QStringList out;
    for (const QString& p : media_->mediaSelectedInputFiles())
        if (mediaAssetTypeOfPath(p) == MediaAssetType::video) out << p;
    return out;
}

// How many files a start would concern. With nothing ticked it is every distinct usable input;
// with ticks it is only the usable files among them. For example, in audio extraction with a.mp4,
// b.mp4 and c.mp3 as inputs, no tick gives 2, ticking a.mp4 gives 1, and ticking only c.mp3 gives
// 0, which keeps startEnabled false.
int MediaWorkspaceState::startableCount() const {
    if (!media_) return 0;
    QStringList usable = usableInputs();
    // A path listed twice counts once, so the count stands for files and not for list entries.
    usable.removeDuplicates();
    const StringSet& selected = media_->mediaManualSelectedPaths();
    if (selected.isEmpty()) return static_cast<int>(usable.size());
    return static_cast<int>(std::count_if(usable.cbegin(), usable.cend(), [&](const QString& p) { return selected.contains(p); }));
}

// Audio extraction is tested before plain conversion because convertMode holds for both; in the
// other order the extraction label would not be reached.
QString MediaWorkspaceState::startButtonLabel() const {
    if (convertMode() && audioExtraction()) return text(u"Lancer l'extraction audio"_s, u"Start audio extraction"_s);
    if (convertMode()) return text(u"Lancer la conversion"_s, u"Start conversion"_s);
    return text(u"Lancer la compression"_s, u"Start compression"_s);
}

bool MediaWorkspaceState::startEnabled() const { return startableCount() > 0 && !queueBusy(); }

QString MediaWorkspaceState::addFilesLabel() const {
    return audioExtraction() ? text(u"Ajouter des vidéos"_s, u"Add videos"_s) : text(u"Ajouter des fichiers"_s, u"Add files"_s);
}

bool MediaWorkspaceState::clearEnabled() const { return media_ && !media_->mediaSelectedInputFiles().isEmpty() && !queueBusy(); }

bool MediaWorkspaceState::showRemoveSelected() const { return media_ && !media_->mediaManualSelectedPaths().isEmpty(); }

// Counts the inputs the current mode leaves out, ticked or not. Audio extraction has its own
// wording and returns before the general case. For 5 inputs of which 3 are usable, conversion
// reports 2 files. In compression the note stays empty even if some inputs are unusable.
QString MediaWorkspaceState::skipNote() const {
    if (!media_) return {};
    const QStringList& inputs = media_->mediaSelectedInputFiles();
    if (audioExtraction()) {
        const auto n = std::count_if(inputs.cbegin(), inputs.cend(), [](const QString& p) { return mediaAssetTypeOfPath(p) != MediaAssetType::video; });
        if (n > 0)
            return QString::number(n) + text(u" fichier(s) non vidéo seront ignorés pour l'extraction audio."_s,
                                             u" non-video file(s) will be skipped for audio extraction."_s);
        return {};
    }
    const qsizetype usable = usableInputs().size();
    if (convertMode() && usable < inputs.size())
        return QString::number(std::max<qsizetype>(inputs.size() - usable, 0)) +
               text(u" fichier(s) seront ignores (type incompatible)."_s, u" file(s) will be skipped (incompatible type)."_s);
    return {};
}

// Picks what the pane shows, by priority: a busy queue hides the results, and the results hide the
// list. The list case depends on fileRows_, not on the model's inputs, so a search that matches
// nothing gives "empty" although files have been added.
QString MediaWorkspaceState::filePaneBody() const {
    if (queueBusy()) return u"queue"_s;
    if (media_ && media_->mediaShowResults()) return u"results"_s;
    // Only a "file" row counts as content, since the same list also carries group headers.
    for (const QVariantMap& row : fileRows_->rows())
        if (row.value(u"rowKind"_s) == u"file"_s) return u"list"_s;
    return u"empty"_s;
}

namespace {

// The kinds conversion can take as input; PDF and other files are left to compression or to no run
// at all.
bool convertible(MediaAssetType type) {
    return type == MediaAssetType::image || type == MediaAssetType::video || type == MediaAssetType::audio;
}

}  // namespace

// Whether a file of this kind is usable in the current mode. Compression takes all kinds but
// other, PDFs included; conversion takes images, videos and audio; audio extraction narrows that
// to videos.
bool MediaWorkspaceState::canProcessType(MediaAssetType type) const {
    if (convertMode()) return audioExtraction() ? type == MediaAssetType::video : convertible(type);
    return type != MediaAssetType::other;
}

// Decides whether a kind gets target menus and the conversion settings tab. During audio
// extraction only videos qualify, so images and audio files lose their target menu while they stay
// listed.
bool MediaWorkspaceState::showsConvertForm(MediaAssetType type) const {
    return convertMode() && convertible(type) && (type == MediaAssetType::video || !audioExtraction());
}

// Keeping the original format is worded here in the user's language; the other formats take their
// shared label.
QString MediaWorkspaceState::mediaFormatLabel(MediaOptimizationTargetFormat format) const {
    return format == MediaOptimizationTargetFormat::keepOriginal ? text(u"Conserver format"_s, u"Keep format"_s)
                                                                 : mediaTargetFormatLabel(format);
}

// Rebuilds the whole list: the inputs that pass the search are grouped by kind, then each
// non-empty group adds one header row followed by its files. Without a model the list becomes
// empty. Rows are plain copies of the current state, so a new target, tick or estimate shows only
// after another rebuild.
void MediaWorkspaceState::rebuildFileRows() {
    QList<QVariantMap> rows;
    if (media_) {
        const bool fr = french();
        const StringSet& selected = media_->mediaManualSelectedPaths();
        QMap<MediaAssetType, QStringList> groups;
        for (const QString& p : media_->mediaSelectedInputFiles())
            if (mediaPathMatchesFilter(p, manualSearch_)) groups[mediaAssetTypeOfPath(p)] << p;
        // An empty set gives the lookup below something to search when video_ is null, so no file
        // then shows as being analysed.
        const StringSet noPaths;
        const StringSet& analysing = video_ ? video_->mediaAnalyzingPaths() : noPaths;
        for (MediaAssetType type : groupOrder) {
            // value() gives an empty list for a kind with no files, and that kind is skipped
            // without a header.
            QStringList paths = groups.value(type);
            if (paths.isEmpty()) continue;
            // Sorting uses the full path, so files of one folder stay together and the order does
            // not follow the file name alone. The ticked list built next inherits this order.
            std::sort(paths.begin(), paths.end());
            QStringList picked;
            for (const QString& p : paths)
                if (selected.contains(p)) picked << p;
            const QString title = mediaAssetTypeTitle(type, fr);
            // The block menu needs at least three ticked files among those the search shows: with
            // two ticked, each file is set through its own target menu.
            const bool block = showsConvertForm(type) && picked.size() >= 3;
            // The settings of a kind: conversion where the kind converts here, else compression.
            const bool conversionSettings = convertMode() && convertible(type);
            rows << QVariantMap{{u"rowKind"_s, u"header"_s},
                                {u"typeRaw"_s, rawValue(type)},
                                {u"typeTitle"_s, QString(title + u" • "_s + QString::number(paths.size()))},
                                {u"symbol"_s, mediaAssetTypeIcon(type)},
                                {u"selectedCount"_s, static_cast<int>(picked.size())},
                                {u"showBlockMenu"_s, block},
                                {u"blockLabel"_s, block ? text(u"Vers "_s, u"To "_s) + media_->blockTargetFormatLabel(type, picked) : QString()},
                                {u"settingsLabel"_s, type == MediaAssetType::other ? QString()
                                                                                   : text(u"Réglages "_s + title, title + u" settings"_s)},
                                {u"settingsTooltip"_s,
                                 conversionSettings ? text(u"Ouvrir les réglages de conversion pour "_s + title, u"Open conversion settings for "_s + title)
                                                    : text(u"Ouvrir les réglages de compression pour "_s + title, u"Open compression settings for "_s + title)}};
            for (const QString& p : paths) {
                const bool canProcess = canProcessType(type);
                // An estimate may be absent. The before, after and gain texts are then empty
                // instead of showing zero sizes.
                const std::optional<MediaModel::SizeEstimate> estimate = media_->manualSizeEstimate(p);
                // This is the part after the last dot, so "clip.final.mov" is labelled MOV; a name
                // without an extension gets "?". In the gain text, a negative saving, where the
                // output would grow, is shown as 0.
                const QString suffix = QFileInfo(p).suffix();
                const bool convertForm = showsConvertForm(type);
                rows << QVariantMap{{u"rowKind"_s, u"file"_s},
                                    {u"path"_s, p},
                                    {u"name"_s, QFileInfo(p).fileName()},
                                    {u"typeRaw"_s, rawValue(type)},
                                    {u"symbol"_s, mediaAssetTypeIcon(type)},
                                    {u"checked"_s, selected.contains(p)},
                                    {u"usable"_s, canProcess},
                                    {u"incompatibleNote"_s, canProcess ? QString()
                                                                       : text(u"Type non compatible avec la conversion"_s,
                                                                              u"Type incompatible with conversion"_s)},
                                    {u"analyzing"_s, analysing.contains(p)},
                                    {u"beforeText"_s, estimate ? bytes(estimate->measured) : QString()},
                                    {u"afterText"_s, estimate ? bytes(estimate->estimated) : QString()},
                                    {u"gainText"_s, estimate ? mediaGainText(u"Gain"_s, bytes(std::max<qint64>(estimate->saving, 0))) : QString()},
                                    {u"calibrated"_s, video_ && video_->mediaFileAnalyses().contains(p)},
                                    {u"extensionLabel"_s, suffix.isEmpty() ? u"?"_s : suffix.toUpper()},
                                    {u"showTargetMenu"_s, convertForm},
                                    {u"targetLabel"_s, convertForm ? mediaFormatLabel(media_->manualTargetFormat(p)).toUpper() : QString()},
                                    {u"hasOwnSettings"_s, media_->hasMediaPerFileSettings(p)},
                                    {u"showReadyBadge"_s, audioExtraction()}};
            }
        }
    }
    fileRows_->setRows(rows);
}

// An unknown kind or "other" has no settings and opens nothing. The tab and sub-tab are set before
// the panel is shown, so it opens on the right kind: an image in conversion mode goes to
// conversion, a PDF to compression.
void MediaWorkspaceState::openTypeSettings(const QString& typeRaw) {
    const auto type = fromRaw<MediaAssetType>(typeRaw);
    if (!type || *type == MediaAssetType::other) return;
    setMediaSettingsTab(showsConvertForm(*type) ? u"conversion"_s : u"compression"_s);
    setMediaSettingsSubTab(rawValue(*type));
    setMediaShowAdvancedSettings(true);
}

QStringList MediaWorkspaceState::qualityChoices() const {
    QStringList out;
    for (MediaQualityPreset preset : allCases<MediaQualityPreset>()) out << mediaQualityPresetTitle(preset, french());
    return out;
}

// The index is the preset's numeric value, while qualityChoices and setQualityIndex use positions
// in allCases. The two match only while the enumerators count up from 0 in the allCases order;
// renumbering or reordering them would select the wrong entry. Without a model it is 1.
int MediaWorkspaceState::qualityIndex() const { return media_ ? static_cast<int>(media_->mediaQualityPreset()) : 1; }

void MediaWorkspaceState::setQualityIndex(int index) {
    const auto cases = allCases<MediaQualityPreset>();
    // The range is checked before the index reaches the array; a selector with nothing chosen may
    // well pass -1.
    if (!media_ || index < 0 || index >= static_cast<int>(cases.size())) return;
    const MediaQualityPreset preset = cases[static_cast<std::size_t>(index)];
    // Choosing the current preset again stops here, so it neither sets the model nor reopens the
    // settings for custom.
    if (preset == media_->mediaQualityPreset()) return;
    media_->setMediaQualityPreset(preset);
    // Choosing the custom preset opens the settings on their compression tab.
    if (preset == MediaQualityPreset::custom) {
        setMediaSettingsTab(u"compression"_s);
        setMediaShowAdvancedSettings(true);
    }
}

void MediaWorkspaceState::startFilePaneJobs() {
    if (!media_) return;
    if (audioExtraction()) {
        // Only the video chooser applies the audio target when files are added. Videos that came
        // in another way get it here, so it has to precede the start.
        media_->applyAudioTargetToVideoInputs();
        media_->startAudioExtractionJobs();
    } else {
        media_->startManualMediaJobs();
    }
}

void MediaWorkspaceState::addFilePaneInputs() { openChooser(audioExtraction() ? u"videos"_s : u"files"_s); }

// Removes the given paths whether they are ticked or not, and leaves the user's other ticks as
// they were. With a and b ticked and b and c to remove, the ticks become a, b, c for the removal,
// then a alone. Nothing happens for an empty list or while the queue is busy.
void MediaWorkspaceState::removeInputs(const QStringList& requested) {
    // The engine's removal takes the ticked paths among those it is given. A copy: the list may
    // be the model's own, which the removal changes.
    const QStringList paths = requested;
    if (!media_ || paths.isEmpty() || queueBusy()) return;
    // This must be a copy, because the model's set is replaced below and the final ticks are
    // worked out from the earlier one.
    const StringSet before = media_->mediaManualSelectedPaths();
    StringSet ticked = before;
    for (const QString& p : paths) ticked.insert(p);
    media_->setMediaManualSelectedPaths(ticked);
    media_->removeMediaInputFiles(paths);
    // The final set starts from the earlier ticks, not from the widened set. The removed paths are
    // dropped from it so that no tick refers to a file that has left the list.
    StringSet kept = before;
    for (const QString& p : paths) kept.remove(p);
    media_->setMediaManualSelectedPaths(kept);
}

void MediaWorkspaceState::clearInputs() {
    if (media_ && !queueBusy()) media_->clearMediaInputs();
}

void MediaWorkspaceState::removeSelectedInputs() {
    if (media_) media_->removeSelectedMediaInputFiles();
}

void MediaWorkspaceState::removeInput(const QString& path) {
    if (media_) media_->removeMediaInputFile(path);
}

void MediaWorkspaceState::toggleInput(const QString& path) {
    if (media_) media_->toggleManualSelection(path);
}

// Ticks or unticks only the files of this kind that the search shows. Ticks on hidden files and on
// other kinds are kept: if a.png and b.png are ticked and only a.png matches, unticking the group
// leaves b.png ticked.
void MediaWorkspaceState::selectGroup(const QString& typeRaw, bool all) {
    const auto type = fromRaw<MediaAssetType>(typeRaw);
    if (!media_ || !type) return;
    StringSet selected = media_->mediaManualSelectedPaths();
    for (const QString& p : media_->mediaSelectedInputFiles()) {
        if (mediaAssetTypeOfPath(p) != *type || !mediaPathMatchesFilter(p, manualSearch_)) continue;
        if (all) selected.insert(p);
        else selected.remove(p);
    }
    media_->setMediaManualSelectedPaths(selected);
}

// Takes every ticked file of the kind, including those the search hides. The paths are gathered
// first because the removal changes the set being read.
void MediaWorkspaceState::removeGroupSelection(const QString& typeRaw) {
    const auto type = fromRaw<MediaAssetType>(typeRaw);
    if (!media_ || !type) return;
    QStringList picked;
    for (const QString& p : media_->mediaManualSelectedPaths())
        if (mediaAssetTypeOfPath(p) == *type) picked << p;
    removeInputs(picked);
}

QStringList MediaWorkspaceState::targetChoices(const QString& typeRaw) const {
    const auto type = fromRaw<MediaAssetType>(typeRaw);
    QStringList out;
    if (!type) return out;
    // Extraction turns a video into an audio file, so a video is offered the audio targets in that
    // mode.
    const MediaAssetType offered = audioExtraction() && *type == MediaAssetType::video ? MediaAssetType::audio : *type;
    for (MediaOptimizationTargetFormat f : conversionTargets(offered)) out << rawValue(f);
    return out;
}

// The rebuild is needed because the row holds a copy of the target label. An unknown format leaves
// the target alone, but the rows and the signal still follow.
void MediaWorkspaceState::setInputTarget(const QString& path, const QString& formatRaw) {
    const auto format = fromRaw<MediaOptimizationTargetFormat>(formatRaw);
    if (media_ && format) media_->setManualTargetFormat(*format, path);
    rebuildFileRows();
    Q_EMIT stateChanged();
}

// Applies one format to all ticked inputs of the kind, whatever the search shows. Unlike
// setInputTarget, an unknown kind or format ends the call with no rebuild and no signal.
void MediaWorkspaceState::setGroupTarget(const QString& typeRaw, const QString& formatRaw) {
    const auto type = fromRaw<MediaAssetType>(typeRaw);
    const auto format = fromRaw<MediaOptimizationTargetFormat>(formatRaw);
    if (!media_ || !type || !format) return;
    QStringList picked;
    for (const QString& p : media_->mediaSelectedInputFiles())
        if (mediaAssetTypeOfPath(p) == *type && media_->mediaManualSelectedPaths().contains(p)) picked << p;
    media_->setManualTargetFormatForBlock(*format, *type, picked);
    rebuildFileRows();
    Q_EMIT stateChanged();
}

// --- Queue pane -----------------------------------------------------------------------------

// The running block's figure is clamped where it is published: its bar and its percentage stay
// within 0…100 %, a value that is not a finite number counts as 0.
double MediaWorkspaceState::queueProgress() const { return media_ ? clampedFraction(media_->mediaQueueProgress()) : 0; }
QString MediaWorkspaceState::queuePercentText() const { return percentText(queueProgress()); }

// Empty while the queue says nothing: the running block then shows its own words.
QString MediaWorkspaceState::queueStatusLine() const { return media_ ? media_->mediaQueueStatusText() : QString(); }

// Reads as processed over total, for example "3 / 8 files". Both figures come from the queue's
// rows, so they agree with the list on screen.
QString MediaWorkspaceState::filesCounterText() const {
    if (!media_) return {};
    return QString::number(queueRows_->counts().processed) + u" / "_s + QString::number(queueRows_->count()) + u' ' +
           text(u"fichiers"_s, u"files"_s);
}

QString MediaWorkspaceState::runningCounterText() const {
    if (!media_) return {};
    // A zero count gives an empty text rather than "0 processing"; the waiting and error counters
    // do the same.
    const int n = queueRows_->counts().running;
    return n >= 1 ? QString::number(n) + u' ' + text(u"en cours"_s, u"processing"_s) : QString();
}

QString MediaWorkspaceState::waitingCounterText() const {
    if (!media_) return {};
    const int n = queueRows_->counts().waiting;
    return n >= 1 ? QString::number(n) + u' ' + text(u"en attente"_s, u"waiting"_s) : QString();
}

QString MediaWorkspaceState::errorsCounterText() const {
    // The failures come from the model's own count, not from the row counts used by the counters
    // above.
    if (!media_ || media_->mediaQueueFailedJobs() < 1) return {};
    return QString::number(media_->mediaQueueFailedJobs()) + u' ' + text(u"erreur(s)"_s, u"error(s)"_s);
}

// --- Result card ----------------------------------------------------------------------------

QString MediaWorkspaceState::resultCardKind() const {
    if (!media_) return u"conversion"_s;
    // The icon pack is held by studio_, apart from the job results, so its presence is passed in
    // separately. Without studio_ it counts as absent.
    return mediaResultCardKind(media_->mediaManualResultKind(), media_->mediaLastResults(),
                               studio_ && studio_->mediaLastIconPackResult().has_value());
}

// Builds the card afresh from the model at each call, following resultCardKind. Kinds without a
// branch of their own end in the conversion card, which is also the answer, with no results, when
// there is no model.
MediaResultCard MediaWorkspaceState::resultCard() const {
    if (!media_) return conversionResultCard({}, french());
    const QString kind = resultCardKind();
    const MediaJobResultList& results = media_->mediaLastResults();
    if (kind == u"gifStudio"_s) return gifStudioResultCard(results, media_->mediaOutputRoot(), french());
    // Both icon kinds use one builder, which gets an empty optional when there is no pack.
    if (kind == u"iconComposer"_s || kind == u"iconComposerEmpty"_s)
        return iconComposerResultCard(studio_ ? studio_->mediaLastIconPackResult() : std::nullopt, french());
    if (kind == u"audioExtraction"_s) return audioExtractionResultCard(results, french());
    // The video-link card is drawn from its panel's state; the conversion card is the rest's.
    return conversionResultCard(results, french());
}

// The rows come from the same card as resultCard returns, so both describe the same results as
// long as this runs after each change.
void MediaWorkspaceState::rebuildResultRows() {
    QList<QVariantMap> rows;
    for (const MediaResultRow& row : resultCard().rows) rows << row.toMap();
    resultRows_->setRows(rows);
}

// Clearing the flag is enough for filePaneBody to go back to the list, since it tests the flag and
// not whether results exist.
void MediaWorkspaceState::closeResults() {
    // The results stay until the next run replaces them.
    if (media_) media_->setMediaShowResults(false);
}

void MediaWorkspaceState::revealResultPath(const QString& path) { reveal(path); }

void MediaWorkspaceState::revealMediaOutputRoot() {
    if (media_) reveal(media_->mediaOutputRoot());
}

// --- PDF tools --------------------------------------------------------------------------------

void MediaWorkspaceState::setMediaPDFSearch(const QString& text) {
    // Follows setMediaManualSearch: the rows are rebuilt before the signal because pdfPanelBody
    // counts them.
    if (pdfSearch_ == text) return;
    pdfSearch_ = text;
    rebuildPdfRows();
    Q_EMIT stateChanged();
}

// Rows keep the order of pdfInputFiles and are not sorted, unlike the file pane. mergeOrderNote
// tells the user that the list order is the merge order, so sorting here would change what that
// note refers to.
void MediaWorkspaceState::rebuildPdfRows() {
    QList<QVariantMap> rows;
    if (media_) {
        const StringSet& selected = media_->mediaManualSelectedPaths();
        const TextToInt64& sizes = media_->mediaManualOriginalBytesByPath();
        for (const QString& p : media_->pdfInputFiles()) {
            if (!mediaPathMatchesFilter(p, pdfSearch_)) continue;
            // The size recorded by the model is preferred, even if it is 0. Otherwise the size is
            // read from disk, and a file that no longer exists shows 0.
            rows << QVariantMap{{u"path"_s, p},
                                {u"name"_s, QFileInfo(p).fileName()},
                                {u"sizeText"_s, bytes(sizes.contains(p) ? sizes.value(p) : std::max<qint64>(QFileInfo(p).size(), 0))},
                                {u"checked"_s, selected.contains(p)}};
        }
    }
    pdfRows_->setRows(rows);
}

// A merge needs at least two files and an idle queue; one PDF is not enough.
bool MediaWorkspaceState::canMergePDFs() const { return media_ && media_->pdfFilesForMerge().size() > 1 && !queueBusy(); }

QString MediaWorkspaceState::mergeOrderNote() const {
    return text(u"Ordre de fusion: ordre de la liste actuelle."_s, u"Merge order: current list order."_s);
}

// The selection buttons act on every PDF input and on the merge list, whatever the filter shows.
bool MediaWorkspaceState::showRemovePdfSelection() const { return media_ && !media_->pdfFilesForMerge().isEmpty(); }
bool MediaWorkspaceState::selectAllPDFsEnabled() const { return media_ && !media_->pdfInputFiles().isEmpty() && !queueBusy(); }
bool MediaWorkspaceState::selectNoPDFEnabled() const { return media_ && !media_->pdfFilesForMerge().isEmpty() && !queueBusy(); }

// Priority runs from the busy queue to a merge result, then to other results and last to the list.
// If both result flags are set, the merge card wins. A search that matches no PDF gives "empty"
// even when PDFs have been added.
QString MediaWorkspaceState::pdfPanelBody() const {
    if (queueBusy()) return u"queue"_s;
    if (media_ && media_->mediaShowPDFMergeResult()) return u"merge"_s;
    if (media_ && media_->mediaShowResults()) return u"results"_s;
    return pdfRows_->count() > 0 ? u"list"_s : u"empty"_s;
}

void MediaWorkspaceState::addPDFs() { openChooser(u"pdfs"_s); }

void MediaWorkspaceState::mergePDFs() {
    if (media_ && !queueBusy()) media_->mergePDFs();
}

// Starts from the current ticks and changes only the PDF paths, because the set is shared with the
// file pane: ticked images or videos stay ticked.
void MediaWorkspaceState::selectPDFs(bool all) {
    if (!media_) return;
    StringSet selected = media_->mediaManualSelectedPaths();
    for (const QString& p : media_->pdfInputFiles()) {
        if (all) selected.insert(p);
        else selected.remove(p);
    }
    media_->setMediaManualSelectedPaths(selected);
}

// The ticked PDFs are gathered before removeInputs changes the selection. That method also refuses
// the removal while the queue is busy.
void MediaWorkspaceState::removeSelectedPDFs() {
    if (!media_) return;
    QStringList picked;
    for (const QString& p : media_->pdfInputFiles())
        if (media_->mediaManualSelectedPaths().contains(p)) picked << p;
    removeInputs(picked);
}

std::optional<MediaPdfMergeCard> MediaWorkspaceState::mergeCard() const {
    if (!media_ || !media_->mediaLastPDFMergeResult()) return std::nullopt;
    return pdfMergeResultCard(*media_->mediaLastPDFMergeResult(), french());
}

// Without a card the map holds only "shown" as false, so a reader has to test that key before
// using the others.
QVariantMap MediaWorkspaceState::mergeCardMap() const {
    const std::optional<MediaPdfMergeCard> card = mergeCard();
    if (!card) return {{u"shown"_s, false}};
    return {{u"shown"_s, true},
            {u"success"_s, card->success},
            {u"symbol"_s, card->symbol},
            {u"title"_s, card->title},
            {u"subtitle"_s, card->subtitle},
            {u"beforeText"_s, card->beforeText},
            {u"afterText"_s, card->afterText},
            {u"savedText"_s, card->savedText},
            {u"outputPath"_s, card->outputPath},
            {u"errorText"_s, card->errorText},
            {u"showReveal"_s, card->showReveal},
            {u"revealLabel"_s, text(u"Voir le PDF fusionné"_s, u"Reveal merged PDF"_s)},
            {u"newMergeLabel"_s, text(u"Nouvelle fusion"_s, u"New merge"_s)}};
}

// Lists the sources recorded in the merge result, not the present inputs, so the rows stay right
// after inputs are removed. With no result the list is emptied.
void MediaWorkspaceState::rebuildMergeSourceRows() {
    QList<QVariantMap> rows;
    if (media_ && media_->mediaLastPDFMergeResult())
        for (const QString& p : media_->mediaLastPDFMergeResult()->sourcePaths)
            rows << QVariantMap{{u"path"_s, p}, {u"name"_s, QFileInfo(p).fileName()}};
    mergeSourceRows_->setRows(rows);
}

// Hides the card and also drops its result, so mergeCard is empty afterwards. closeResults, by
// contrast, only hides. The inputs and their ticks are not touched here.
void MediaWorkspaceState::newMerge() {
    if (!media_) return;
    media_->setMediaShowPDFMergeResult(false);
    media_->setMediaLastPDFMergeResult(std::nullopt);
}

void MediaWorkspaceState::revealMergedPDF() {
    // The card decides whether there is a file to reveal; with no merge result, or with showReveal
    // false, the call does nothing.
    if (const std::optional<MediaPdfMergeCard> card = mergeCard(); card && card->showReveal) reveal(card->outputPath);
}

}  // namespace velmoras
