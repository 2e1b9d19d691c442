/*
 * Builds the row models, forms and panels behind the media workspace, connects them to the three
 * media models and keeps texts and rows in step with them. Change signals from the models end in
 * mediaDidChange, in one of the narrower rebuilds or in the full refresh; these rewrite the rows
 * and emit stateChanged, on which the views read the computed texts and flags again. User actions
 * run the other way, checked here and then passed to the models. Each model may be absent, so the
 * methods test for it before use. The tool on show also decides the engine's operation mode,
 * through syncMediaOperationMode.
 */
#include "Velmoras/media/MediaWorkspaceState.h"

#include "Velmoras/media/MediaStudioModel.h"
#include "Velmoras/media/WhisperManager.h"
#include "Velmoras/model/ByteCountFormatter.h"

#include <QFile>
#include <QMetaProperty>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// The panel files other parts of the media module provide, per tool, first found wins.
QStringList panelFileNames(MediaManualMode mode) {
    // The order within each list is the preference. Tools in the default case have no panel file
    // here, which modulePanel turns into an empty source.
    switch (mode) {
        case MediaManualMode::videoURLExtract:
            return {u"VideoURLExtractionPanel"_s, u"VideoURLPanel"_s, u"VideoDownloadPanel"_s};
        case MediaManualMode::gifStudio: return {u"GifStudioPanel"_s};
        case MediaManualMode::iconComposer: return {u"IconPackPanel"_s, u"IconComposerPanel"_s};
        case MediaManualMode::subtitleEmbed: return {u"SubtitlesPanel"_s, u"SubtitlePanel"_s};
        case MediaManualMode::transcription: return {u"TranscriptionPanel"_s};
        default: return {};
    }
}

// Tests each candidate under the ":/" resource path that QFile understands, then returns it with
// "qrc" in front, the URL form QML loads. For the icon composer it tries IconPackPanel first and,
// if that exists, gives "qrc:/qt/qml/Velmoras/Media/IconPackPanel.qml".
QString modulePanel(MediaManualMode mode) {
    for (const QString& name : panelFileNames(mode)) {
        const QString path = u":/qt/qml/Velmoras/Media/"_s + name + u".qml"_s;
        if (QFile::exists(path)) return u"qrc"_s + path;
    }
    return {};
}

}  // namespace

// The names given to each VariantRowsModel are the keys its rebuild method puts in the row maps,
// so a new column has to be added in both places. All these objects have this one as parent, and
// Qt deletes them with it.
MediaWorkspaceState::MediaWorkspaceState(QObject* parent)
    : QObject(parent),
      toolChips_(new VariantRowsModel({u"mode"_s, u"title"_s, u"symbol"_s, u"selected"_s}, this)),
      fileRows_(new VariantRowsModel({u"rowKind"_s, u"path"_s, u"name"_s, u"typeRaw"_s, u"typeTitle"_s, u"symbol"_s,
                                      u"checked"_s, u"usable"_s, u"incompatibleNote"_s, u"analyzing"_s, u"beforeText"_s,
                                      u"afterText"_s, u"gainText"_s, u"calibrated"_s, u"extensionLabel"_s,
                                      u"showTargetMenu"_s, u"targetLabel"_s, u"selectedCount"_s, u"showBlockMenu"_s,
                                      u"blockLabel"_s, u"settingsLabel"_s, u"settingsTooltip"_s, u"hasOwnSettings"_s,
                                      u"showReadyBadge"_s},
                                     this)),
      queueRows_(new MediaQueueRowModel(MediaQueueRowModel::Variant::media, this)),
      resultRows_(new VariantRowsModel({u"rowId"_s, u"symbol"_s, u"color"_s, u"renamed"_s, u"name"_s, u"outputName"_s,
                                        u"pathLine"_s, u"detail"_s, u"detailColor"_s, u"folder"_s, u"message"_s,
                                        u"messageColor"_s, u"revealPath"_s},
                                       this)),
      pdfRows_(new VariantRowsModel({u"path"_s, u"name"_s, u"sizeText"_s, u"checked"_s}, this)),
      mergeSourceRows_(new VariantRowsModel({u"path"_s, u"name"_s}, this)),
      scanFolderChips_(new VariantRowsModel({u"raw"_s, u"title"_s, u"symbol"_s, u"selected"_s}, this)),
      suggestionRows_(new VariantRowsModel({u"rowKind"_s, u"typeRaw"_s, u"path"_s, u"name"_s, u"typeTitle"_s, u"selectedText"_s,
                                            u"settingsTooltip"_s, u"symbol"_s, u"beforeText"_s, u"afterText"_s, u"gain"_s,
                                            u"checked"_s},
                                           this)),
      historyRows_(new VariantRowsModel({u"rowId"_s, u"summary"_s, u"outputRoot"_s, u"counts"_s, u"saving"_s}, this)) {
    // These pointers have no default value in the class and refresh() uses them, so they must be
    // created before the call at the end of the constructor.
    settingsForm_ = new MediaSettingsForm(this);
    perFileForm_ = new MediaSettingsForm(this);
    presetRows_ = new VariantRowsModel({u"rowId"_s, u"name"_s, u"date"_s}, this);
    // The forms get a function that asks again on each call, not the language of this moment; a
    // source set after construction is therefore picked up.
    settingsForm_->setLanguageSource([this] { return french(); });
    perFileForm_->setLanguageSource([this] { return french(); });
    // Editing the draft counts as a change of the per-file sheet, so its properties are read
    // again.
    connect(perFileForm_, &MediaSettingsForm::draftChanged, this, &MediaWorkspaceState::perFileChanged);
    videoURLPanel_ = new VideoURLPanelState(this);
    videoURLPanel_->setLanguageSource([this] { return french(); });
    videoURLPanel_->setRevealInFinder([this](const QString& path) { reveal(path); });
    videoURLPanel_->setThumbnailFolder(VideoURLThumbnailCache::standard().folder());
    // There is no separate language signal; the panel is told on every stateChanged, which
    // refresh() emits after a language change.
    connect(this, &MediaWorkspaceState::stateChanged, videoURLPanel_, &VideoURLPanelState::followLanguage);
    fileChooser_ = new MultiFileChooser(this);
    fileChooser_->setLanguageSource([this] { return french(); });
    // The queue rows follow the engine themselves; the counters redraw the texts only when they change.
    connect(queueRows_, &MediaQueueRowModel::countsChanged, this, &MediaWorkspaceState::stateChanged);
    // Fills the rows that need no model, such as the tool chips. Without models the other lists
    // come out empty, and without a language source the texts are English.
    refresh();
}

// Can be called again with other models or with null. The models are not owned: the QPointer
// members turn null if one is deleted elsewhere.
void MediaWorkspaceState::setModels(MediaModel* media, MediaStudioModel* studio, VideoDownloadModel* video) {
    // Drops the links to the previous models first; otherwise they would keep driving this object,
    // and setting the same model twice would handle each signal twice. The constructor's own
    // connections are not in this list and stay.
    for (const auto& c : connections_) disconnect(c);
    connections_.clear();
    media_ = media;
    studio_ = studio;
    video_ = video;
    videoURLPanel_->setModels(media, video);
    queueRows_->setSource(media);
    settingsForm_->setMedia(media);
    perFileForm_->setMedia(media);
    if (media_) {
        connections_ << connect(media_, &MediaModel::mediaAdvancedPresetsChanged, this, &MediaWorkspaceState::rebuildPresetRows);
        // Every published change redraws the texts; the lists rebuild rows and tell views only what
        // changed. The queue's rows are the row model's (it tells the counters' changes itself).
        const QMetaObject* meta = media_->metaObject();
        // The slot is looked up by its text signature at run time, so renaming mediaDidChange or
        // changing its parameters needs this string changed as well; the compiler will not notice.
        const int slot = metaObject()->indexOfMethod("mediaDidChange()");
        const int queueItems = meta->indexOfProperty("mediaQueueItems");
        // Starts at propertyOffset, which skips inherited properties such as objectName. A new
        // property with a notify signal on the model's class is followed without any change here.
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (property.hasNotifySignal() && i != queueItems)
                connections_ << connect(media_, property.notifySignal(), this, metaObject()->method(slot));
        }
        // A changed list of suggestions needs filtering and grouping again, which mediaDidChange
        // does not do; it only refreshes the ticks.
        connections_ << connect(media_, &MediaModel::mediaScanSuggestionsChanged, this, &MediaWorkspaceState::refreshMediaScanCache);
        connections_ << connect(media_, &MediaModel::mergeDestinationRequested, this,
                                [this](const QString& name, const QString& folder) {
                                    // The name and folder are stored before the chooser opens,
                                    // because its properties are read once it is announced.
                                    chooserName_ = name;
                                    chooserStartFolder_ = folder;
                                    openChooser(u"mergeDestination"_s);
                                });
    }
    if (studio_)
        connections_ << connect(studio_, &MediaStudioModel::mediaLastIconPackResultChanged, this, &MediaWorkspaceState::mediaDidChange);
    if (video_) {
        connections_ << connect(video_, &VideoDownloadModel::mediaHistoryChanged, this, &MediaWorkspaceState::refreshMediaHistoryCache);
        // Uses languageDidChange as a full redraw: new analyses and a changed set of files being
        // analysed both alter texts in the rows.
        connections_ << connect(video_, &VideoDownloadModel::mediaFileAnalysesChanged, this, &MediaWorkspaceState::languageDidChange);
        connections_ << connect(video_, &VideoDownloadModel::mediaAnalyzingPathsChanged, this, &MediaWorkspaceState::languageDidChange);
    }
    // Announces the new models, then rebuilds the caches, then redraws. The history cache must
    // come before refresh(), which builds the history rows from it without reading the model.
    Q_EMIT modelsChanged();
    refreshMediaScanCache();
    refreshMediaHistoryCache();
    refresh();
}

// An unset std::function throws when called, so a missing source is tested for and means English.
bool MediaWorkspaceState::french() const { return french_ ? french_() : false; }

void MediaWorkspaceState::languageDidChange() {
    refresh();
    fileChooser_->languageDidChange();
}

// The light redraw for engine changes, which can come often. Tool chips, presets, history and the
// forms do not depend on it and are left to refresh().
void MediaWorkspaceState::mediaDidChange() {
    rebuildFileRows();
    rebuildResultRows();
    rebuildPdfRows();
    rebuildMergeSourceRows();
    rebuildScanChips();
    Q_EMIT stateChanged();
}

// The full redraw, for a change of language, panel, tool or models. Rows hold finished texts, so a
// new language reaches them only by building them again.
void MediaWorkspaceState::refresh() {
    rebuildToolChips();
    rebuildPresetRows();
    settingsForm_->refresh();
    perFileForm_->refresh();
    rebuildFileRows();
    rebuildResultRows();
    rebuildPdfRows();
    rebuildMergeSourceRows();
    rebuildHistoryRows();
    rebuildScanChips();
    // The suggestions' titles and gains are texts of the window's language too.
    refreshMediaScanCache();
    Q_EMIT stateChanged();
}

QString MediaWorkspaceState::bytes(qint64 count) const { return ByteCountFormatter::fileSize(count, french()); }

// --- Frame ----------------------------------------------------------------------------------

void MediaWorkspaceState::setMediaPanelModeRaw(const QString& raw) {
    const auto mode = fromRaw<MediaPanelMode>(raw);
    if (!mode || *mode == panelMode_) return;
    panelMode_ = *mode;
    Q_EMIT panelModeChanged();
    // Each panel's data is brought up to date on entry. Going back to the manual panel also puts
    // the engine in the mode of the tool on show.
    if (panelMode_ == MediaPanelMode::scan) refreshMediaScanCache();
    if (panelMode_ == MediaPanelMode::history) refreshMediaHistoryCache();
    if (panelMode_ == MediaPanelMode::manual) syncMediaOperationMode();
    refresh();
}

void MediaWorkspaceState::rebuildToolChips() {
    QList<QVariantMap> rows;
    for (MediaManualMode mode : allCases<MediaManualMode>())
        rows << QVariantMap{{u"mode"_s, rawValue(mode)},
                            {u"title"_s, mediaManualModeTitle(mode, french())},
                            {u"symbol"_s, mediaManualModeIcon(mode)},
                            {u"selected"_s, mode == manualMode_}};
    toolChips_->setRows(rows);
}

// The enum value serves as the index into allCases, so the cases must be numbered from 0 without
// gaps and in that order. With five cases the values are 0 to 4 and the next arrow stops at 4.
bool MediaWorkspaceState::previousToolEnabled() const { return static_cast<int>(manualMode_) > 0; }
bool MediaWorkspaceState::nextToolEnabled() const {
    return static_cast<int>(manualMode_) < static_cast<int>(caseCount<MediaManualMode>()) - 1;
}

// A locator that is set decides alone: if it returns an empty text, the module's own files are not
// tried.
QString MediaWorkspaceState::toolPanelSource() const {
    return panelLocator_ ? panelLocator_(manualMode_) : modulePanel(manualMode_);
}

void MediaWorkspaceState::selectManualMode(const QString& raw) {
    const auto mode = fromRaw<MediaManualMode>(raw);
    if (!mode) return;
    // With no speech-model source set, the model counts as not installed. The wanted tool is then
    // only remembered; manualMode_ stays until continueWithPendingWhisperMode applies it.
    if (mediaManualModeNeedsSpeechModel(*mode) && !(speechModel_ && speechModel_())) {
        pendingWhisper_ = *mode;
        showWhisperAlert_ = true;
        Q_EMIT stateChanged();
        return;
    }
    applyManualMode(*mode);
}

// Moves one place whatever the size of the number, and 0 does nothing. The enabled checks are also
// the bounds checks for the index, so they must stay in front of it.
void MediaWorkspaceState::stepManualMode(int direction) {
    const int i = static_cast<int>(manualMode_);
    if (direction < 0 && previousToolEnabled()) applyManualMode(allCases<MediaManualMode>()[i - 1]);
    if (direction > 0 && nextToolEnabled()) applyManualMode(allCases<MediaManualMode>()[i + 1]);
}

void MediaWorkspaceState::dismissModelPrompt() {
    if (studio_) studio_->whisper()->cancelDownload();
    showWhisperAlert_ = false;
    pendingWhisper_.reset();
    Q_EMIT stateChanged();
}

void MediaWorkspaceState::continueWithPendingWhisperMode() {
    // Copied before the reset, since the member is empty by the time the tool is applied.
    // applyManualMode ends in refresh(), which emits stateChanged, so the signal is sent
    // separately just when nothing was pending.
    const auto pending = pendingWhisper_;
    showWhisperAlert_ = false;
    pendingWhisper_.reset();
    if (pending) applyManualMode(*pending);
    else Q_EMIT stateChanged();
}

void MediaWorkspaceState::whisperPromptClosed() {
    // Continue and dismiss clear the flag themselves, so a close event that follows either of them
    // finds it false and changes nothing.
    if (!showWhisperAlert_) return;
    showWhisperAlert_ = false;
    Q_EMIT stateChanged();
}

// Choosing the tool already on show sends no manualModeChanged but still syncs and redraws. The
// sync runs first, so the rows are built with the engine already in the new mode.
void MediaWorkspaceState::applyManualMode(MediaManualMode mode) {
    const bool changed = manualMode_ != mode;
    manualMode_ = mode;
    if (changed) Q_EMIT manualModeChanged();
    syncMediaOperationMode();
    refresh();
}

void MediaWorkspaceState::syncMediaOperationMode() {
    if (!media_) return;
    // Each setter is called only when the value differs, which spares the engine a needless
    // change. Tools in the default case leave its mode as it was.
    switch (manualMode_) {
        case MediaManualMode::compress:
            if (media_->mediaOperationMode() != MediaOperationMode::compress) media_->setMediaOperationMode(MediaOperationMode::compress);
            break;
        case MediaManualMode::convert:
            if (media_->mediaOperationMode() != MediaOperationMode::convert) media_->setMediaOperationMode(MediaOperationMode::convert);
            break;
        // Audio extraction is a conversion limited to video inputs. The audio target is applied on
        // every sync, even when the mode and type were already right.
        case MediaManualMode::audioExtract:
            if (media_->mediaOperationMode() != MediaOperationMode::convert) media_->setMediaOperationMode(MediaOperationMode::convert);
            if (media_->mediaConversionAssetType() != MediaAssetType::video) media_->setMediaConversionAssetType(MediaAssetType::video);
            media_->applyAudioTargetToVideoInputs();
            break;
        default: break;
    }
}

// --- Header and job row -----------------------------------------------------------------------

bool MediaWorkspaceState::queueBusy() const { return media_ && media_->mediaQueueBusy(); }

// The tools that need the speech model show neither these chips nor the job row, even while the
// queue runs.
bool MediaWorkspaceState::showQueueChips() const {
    return queueBusy() && panelMode_ == MediaPanelMode::manual && !mediaManualModeNeedsSpeechModel(manualMode_);
}

QString MediaWorkspaceState::waitingChipText() const {
    return QString::number(queueRows_->counts().waiting);
}

QString MediaWorkspaceState::processedChipText() const {
    // Gives, for example, "3/10" for three processed jobs out of ten.
    return QString::number(queueRows_->counts().processed) + u'/' + QString::number(queueRows_->counts().total);
}

QString MediaWorkspaceState::errorsChipText() const { return media_ ? QString::number(media_->mediaQueueFailedJobs()) : u"0"_s; }
// media_ is used without its own test because showQueueChips() is true only when queueBusy() found
// a model.
bool MediaWorkspaceState::showErrorsChip() const { return showQueueChips() && media_->mediaQueueFailedJobs() >= 1; }
bool MediaWorkspaceState::showHeaderSpinner() const { return showQueueChips() || (media_ && media_->mediaScanBusy()); }

bool MediaWorkspaceState::showJobRow() const {
    return !(panelMode_ == MediaPanelMode::manual && mediaManualModeNeedsSpeechModel(manualMode_));
}

// While the queue runs this is the elapsed time; otherwise it is the engine's status in the
// interface language.
QString MediaWorkspaceState::jobStatusText() const {
    if (!media_) return {};
    if (media_->mediaQueueBusy()) return text(u"Temps: "_s, u"Elapsed: "_s) + formatClockDuration(media_->mediaQueueElapsedSeconds());
    return media_->mediaQueueStatusTextIn(french());
}

QString MediaWorkspaceState::jobEtaText() const {
    // The remaining time is optional. It is tested here before being dereferenced below, and the
    // text stays empty as long as there is no estimate.
    if (!media_ || !media_->mediaQueueBusy() || !media_->mediaQueueEtaSeconds()) return {};
    return u"• ETA "_s + formatClockDuration(*media_->mediaQueueEtaSeconds());
}

bool MediaWorkspaceState::showOpenOutput() const { return media_ && !media_->mediaOutputRoot().isEmpty(); }

QString MediaWorkspaceState::pauseResumeLabel() const {
    return media_ && media_->mediaQueuePaused() ? text(u"Reprendre"_s, u"Resume"_s) : u"Pause"_s;
}

void MediaWorkspaceState::toggleMediaQueuePause() {
    if (!media_) return;
    if (media_->mediaQueuePaused()) media_->resumeMediaQueue();
    else media_->pauseMediaQueue();
}

void MediaWorkspaceState::cancelMediaQueue() {
    if (media_) media_->cancelMediaQueue();
}

void MediaWorkspaceState::openOutput() {
    if (media_) reveal(media_->mediaOutputRoot());
}

void MediaWorkspaceState::reveal(const QString& path) {
    // Both an unset handler and an empty path end here quietly, so callers such as openOutput need
    // not check the folder first.
    if (reveal_ && !path.isEmpty()) reveal_(path);
}

// --- Sheets and the chooser ------------------------------------------------------------------

void MediaWorkspaceState::openMediaSettingsForOperationMode() {
    // The tab is set while the sheet may still be closed; opening it then loads the matching page.
    setMediaSettingsTab(convertMode() ? u"conversion"_s : u"compression"_s);
    setMediaShowAdvancedSettings(true);
}

void MediaWorkspaceState::openPDFSettings() {
    // Compression has to come first: Conversion offers no "pdf" sub-tab, so the next call would be
    // ignored if that tab were still selected.
    setMediaSettingsTab(u"compression"_s);
    setMediaSettingsSubTab(u"pdf"_s);
    setMediaShowAdvancedSettings(true);
}

}  // namespace velmoras
