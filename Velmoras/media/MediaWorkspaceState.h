#pragma once

#include "Velmoras/core/feature/VariantRowsModel.h"
#include "Velmoras/core/files/MultiFileChooser.h"
#include "Velmoras/media/MediaModel.h"
#include "Velmoras/media/MediaQueueRowModel.h"
#include "Velmoras/media/MediaResultCards.h"
#include "Velmoras/media/MediaScreenText.h"
#include "Velmoras/media/MediaSettingsForm.h"
#include "Velmoras/media/VideoURLPanelState.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>

namespace velmoras {

class FolderPicker;

// The media tab's own state, alive as long as the main view: the panel and tool shown, the
// filter texts, the sheets' flags, the open file chooser, and every text, row and enabled state
// the workspace screens draw. It reads the media models and calls their operations; it runs no
// command itself. Main thread only.
class MediaWorkspaceState final : public QObject {
    Q_OBJECT
    Q_PROPERTY(MediaModel* media READ media NOTIFY modelsChanged)
    Q_PROPERTY(QObject* studio READ studio NOTIFY modelsChanged)
    Q_PROPERTY(QObject* video READ video NOTIFY modelsChanged)
    Q_PROPERTY(bool french READ french NOTIFY stateChanged)
    // Frame: panel, tool strip, speech-model guard.
    Q_PROPERTY(QString mediaPanelMode READ mediaPanelModeRaw WRITE setMediaPanelModeRaw NOTIFY panelModeChanged)
    Q_PROPERTY(QString mediaManualMode READ mediaManualModeRaw NOTIFY manualModeChanged)
    Q_PROPERTY(VariantRowsModel* toolChips READ toolChips CONSTANT)
    Q_PROPERTY(bool previousToolEnabled READ previousToolEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool nextToolEnabled READ nextToolEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool showWhisperDownloadAlert READ showWhisperDownloadAlert NOTIFY stateChanged)
    Q_PROPERTY(QString pendingWhisperMode READ pendingWhisperModeRaw NOTIFY stateChanged)
    Q_PROPERTY(QString toolPanelSource READ toolPanelSource NOTIFY stateChanged)
    Q_PROPERTY(VideoURLPanelState* videoURLPanel READ videoURLPanel CONSTANT)
    // Header and job row.
    Q_PROPERTY(bool showQueueChips READ showQueueChips NOTIFY stateChanged)
    Q_PROPERTY(QString waitingChipText READ waitingChipText NOTIFY stateChanged)
    Q_PROPERTY(QString processedChipText READ processedChipText NOTIFY stateChanged)
    Q_PROPERTY(QString errorsChipText READ errorsChipText NOTIFY stateChanged)
    Q_PROPERTY(bool showErrorsChip READ showErrorsChip NOTIFY stateChanged)
    Q_PROPERTY(bool showHeaderSpinner READ showHeaderSpinner NOTIFY stateChanged)
    Q_PROPERTY(bool showJobRow READ showJobRow NOTIFY stateChanged)
    Q_PROPERTY(QString jobStatusText READ jobStatusText NOTIFY stateChanged)
    Q_PROPERTY(QString jobEtaText READ jobEtaText NOTIFY stateChanged)
    Q_PROPERTY(bool showOpenOutput READ showOpenOutput NOTIFY stateChanged)
    Q_PROPERTY(bool queueBusy READ queueBusy NOTIFY stateChanged)
    Q_PROPERTY(QString pauseResumeLabel READ pauseResumeLabel NOTIFY stateChanged)
    // Manual file pane.
    Q_PROPERTY(QString mediaManualSearch READ mediaManualSearch WRITE setMediaManualSearch NOTIFY stateChanged)
    Q_PROPERTY(bool audioExtraction READ audioExtraction NOTIFY stateChanged)
    Q_PROPERTY(bool convertMode READ convertMode NOTIFY stateChanged)
    Q_PROPERTY(QString startButtonLabel READ startButtonLabel NOTIFY stateChanged)
    Q_PROPERTY(bool startEnabled READ startEnabled NOTIFY stateChanged)
    Q_PROPERTY(QString addFilesLabel READ addFilesLabel NOTIFY stateChanged)
    Q_PROPERTY(bool clearEnabled READ clearEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool showRemoveSelected READ showRemoveSelected NOTIFY stateChanged)
    Q_PROPERTY(QString skipNote READ skipNote NOTIFY stateChanged)
    Q_PROPERTY(QString filePaneBody READ filePaneBody NOTIFY stateChanged)
    Q_PROPERTY(VariantRowsModel* fileRows READ fileRows CONSTANT)
    Q_PROPERTY(QStringList qualityChoices READ qualityChoices NOTIFY stateChanged)
    Q_PROPERTY(int qualityIndex READ qualityIndex WRITE setQualityIndex NOTIFY stateChanged)
    // Queue pane and result cards.
    Q_PROPERTY(MediaQueueRowModel* queueRows READ queueRows CONSTANT)
    Q_PROPERTY(double queueProgress READ queueProgress NOTIFY stateChanged)
    Q_PROPERTY(QString queuePercentText READ queuePercentText NOTIFY stateChanged)
    Q_PROPERTY(QString queueStatusLine READ queueStatusLine NOTIFY stateChanged)
    Q_PROPERTY(QString filesCounterText READ filesCounterText NOTIFY stateChanged)
    Q_PROPERTY(QString runningCounterText READ runningCounterText NOTIFY stateChanged)
    Q_PROPERTY(QString waitingCounterText READ waitingCounterText NOTIFY stateChanged)
    Q_PROPERTY(QString errorsCounterText READ errorsCounterText NOTIFY stateChanged)
    // Which card the last results show: "gifStudio", "iconComposer", "iconComposerEmpty",
    // "videoURL", "audioExtraction" or "conversion".
    Q_PROPERTY(QString resultCardKind READ resultCardKind NOTIFY stateChanged)
    // That card's texts and buttons (the video-link card has its own state) and its rows.
    Q_PROPERTY(QVariantMap resultCard READ resultCardMap NOTIFY stateChanged)
    Q_PROPERTY(VariantRowsModel* resultRows READ resultRows CONSTANT)
    // PDF tools.
    Q_PROPERTY(QString mediaPDFSearch READ mediaPDFSearch WRITE setMediaPDFSearch NOTIFY stateChanged)
    Q_PROPERTY(VariantRowsModel* pdfRows READ pdfRows CONSTANT)
    Q_PROPERTY(bool canMergePDFs READ canMergePDFs NOTIFY stateChanged)
    Q_PROPERTY(QString mergeOrderNote READ mergeOrderNote NOTIFY stateChanged)
    Q_PROPERTY(bool showRemovePdfSelection READ showRemovePdfSelection NOTIFY stateChanged)
    Q_PROPERTY(bool selectAllPDFsEnabled READ selectAllPDFsEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool selectNoPDFEnabled READ selectNoPDFEnabled NOTIFY stateChanged)
    Q_PROPERTY(QString pdfPanelBody READ pdfPanelBody NOTIFY stateChanged)
    // The last merge's card (empty when there is no summary) and its sources, in merge order.
    Q_PROPERTY(QVariantMap mergeCard READ mergeCardMap NOTIFY stateChanged)
    Q_PROPERTY(VariantRowsModel* mergeSourceRows READ mergeSourceRows CONSTANT)
    // Smart scan.
    Q_PROPERTY(QString mediaScanSearch READ mediaScanSearch WRITE setMediaScanSearch NOTIFY stateChanged)
    Q_PROPERTY(VariantRowsModel* scanFolderChips READ scanFolderChips CONSTANT)
    Q_PROPERTY(VariantRowsModel* suggestionRows READ suggestionRows CONSTANT)
    Q_PROPERTY(QString scanBody READ scanBody NOTIFY stateChanged)
    Q_PROPERTY(bool scanBusy READ scanBusy NOTIFY stateChanged)
    Q_PROPERTY(bool scanEnabled READ scanEnabled NOTIFY stateChanged)
    Q_PROPERTY(double scanProgress READ scanProgress NOTIFY stateChanged)
    Q_PROPERTY(QString scanStatusText READ scanStatusText NOTIFY stateChanged)
    Q_PROPERTY(QString scanTotalGainText READ scanTotalGainText NOTIFY stateChanged)
    Q_PROPERTY(bool optimizeSelectionEnabled READ optimizeSelectionEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool scanSelectAllEnabled READ scanSelectAllEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool scanSelectNoneEnabled READ scanSelectNoneEnabled NOTIFY stateChanged)
    // History.
    Q_PROPERTY(QString mediaHistorySearch READ mediaHistorySearch WRITE setMediaHistorySearch NOTIFY stateChanged)
    Q_PROPERTY(VariantRowsModel* historyRows READ historyRows CONSTANT)
    // Sheets and the file chooser.
    Q_PROPERTY(bool mediaShowAdvancedSettings READ mediaShowAdvancedSettings WRITE setMediaShowAdvancedSettings NOTIFY stateChanged)
    Q_PROPERTY(QString mediaSettingsTab READ mediaSettingsTab WRITE setMediaSettingsTab NOTIFY stateChanged)
    Q_PROPERTY(QString mediaSettingsSubTab READ mediaSettingsSubTab WRITE setMediaSettingsSubTab NOTIFY stateChanged)
    Q_PROPERTY(QStringList settingsSubTabs READ settingsSubTabs NOTIFY stateChanged)
    Q_PROPERTY(QString settingsSubtitle READ settingsSubtitle NOTIFY stateChanged)
    Q_PROPERTY(QString settingsFooterText READ settingsFooterText NOTIFY stateChanged)
    Q_PROPERTY(MediaSettingsForm* settingsForm READ settingsForm CONSTANT)
    Q_PROPERTY(QString mediaPresetDraftName READ mediaPresetDraftName WRITE setMediaPresetDraftName NOTIFY stateChanged)
    Q_PROPERTY(VariantRowsModel* presetRows READ presetRows CONSTANT)
    Q_PROPERTY(QString mediaPerFileSettingsPath READ mediaPerFileSettingsPath NOTIFY perFileChanged)
    Q_PROPERTY(QString perFileName READ perFileName NOTIFY perFileChanged)
    Q_PROPERTY(QString perFileTypeIcon READ perFileTypeIcon NOTIFY perFileChanged)
    Q_PROPERTY(bool perFileHasOwnSettings READ perFileHasOwnSettings NOTIFY perFileChanged)
    Q_PROPERTY(MediaSettingsForm* perFileForm READ perFileForm CONSTANT)
    Q_PROPERTY(QString chooserKind READ chooserKind NOTIFY chooserChanged)
    Q_PROPERTY(QString chooserTitle READ chooserTitle NOTIFY chooserChanged)
    Q_PROPERTY(QString chooserAcceptLabel READ chooserAcceptLabel NOTIFY chooserChanged)
    Q_PROPERTY(QStringList chooserFilters READ chooserFilters NOTIFY chooserChanged)
    Q_PROPERTY(QUrl chooserFolder READ chooserFolder NOTIFY chooserChanged)
    Q_PROPERTY(QString chooserProposedName READ chooserProposedName NOTIFY chooserChanged)
    // The open chooser's own fallback is showing (no desktop chooser answered): `fileChooser`.
    Q_PROPERTY(bool chooserFallback READ chooserFallback NOTIFY chooserChanged)
    Q_PROPERTY(MultiFileChooser* fileChooser READ fileChooser CONSTANT)

public:
    explicit MediaWorkspaceState(QObject* parent = nullptr);

    void setModels(MediaModel* media, MediaStudioModel* studio, VideoDownloadModel* video);
    MediaModel* media() const { return media_; }
    QObject* studio() const { return studio_.data(); }
    QObject* video() const { return video_.data(); }
    VideoURLPanelState* videoURLPanel() const { return videoURLPanel_; }
    // The interface language ("fr" or anything else for English), asked at each redraw.
    void setLanguageSource(std::function<bool()> french) { french_ = std::move(french); }
    // Whether the speech model of the subtitle and transcription tools is installed.
    void setSpeechModelSource(std::function<bool()> available) { speechModel_ = std::move(available); }
    // The application's reveal ("Open output", the cards' reveal buttons).
    void setRevealInFinder(std::function<void(const QString&)> reveal) { reveal_ = std::move(reveal); }
    // Where a tool's own panel is found: a QML file name per tool that exists; tools without one
    // show the notice of a tool not in this build. Default: the media module's own files.
    void setPanelLocator(std::function<QString(MediaManualMode)> locator) { panelLocator_ = std::move(locator); }
    bool french() const;

    MediaPanelMode panelMode() const { return panelMode_; }
    MediaManualMode manualMode() const { return manualMode_; }
    QString mediaPanelModeRaw() const { return rawValue(panelMode_); }
    void setMediaPanelModeRaw(const QString& raw);
    QString mediaManualModeRaw() const { return rawValue(manualMode_); }
    VariantRowsModel* toolChips() const { return toolChips_; }
    bool previousToolEnabled() const;
    bool nextToolEnabled() const;
    bool showWhisperDownloadAlert() const { return showWhisperAlert_; }
    QString pendingWhisperModeRaw() const { return pendingWhisper_ ? rawValue(*pendingWhisper_) : QString(); }
    QString toolPanelSource() const;

    // The chips' action: the speech-model guard, then the switch.
    Q_INVOKABLE void selectManualMode(const QString& raw);
    // The arrows: -1 previous, +1 next (no speech-model guard).
    Q_INVOKABLE void stepManualMode(int direction);
    // The speech-model prompt. Cancel and Stop: the download (if any) is cancelled, the prompt
    // closes and the pending tool is forgotten; the tool stays what it was.
    Q_INVOKABLE void dismissModelPrompt();
    // Continue, or the model arriving: the prompt closes and the pending tool (if any) opens.
    Q_INVOKABLE void continueWithPendingWhisperMode();
    // The prompt closed any other way: the pending tool and a running download stay.
    Q_INVOKABLE void whisperPromptClosed();
    void applyManualMode(MediaManualMode mode);
    // Keeps the engine's operation mode in step with the tool (the manual panel's hook).
    Q_INVOKABLE void syncMediaOperationMode();

    bool showQueueChips() const;
    QString waitingChipText() const;
    QString processedChipText() const;
    QString errorsChipText() const;
    bool showErrorsChip() const;
    bool showHeaderSpinner() const;
    bool showJobRow() const;
    QString jobStatusText() const;
    QString jobEtaText() const;
    bool showOpenOutput() const;
    bool queueBusy() const;
    QString pauseResumeLabel() const;
    Q_INVOKABLE void toggleMediaQueuePause();
    Q_INVOKABLE void cancelMediaQueue();
    Q_INVOKABLE void openOutput();
    Q_INVOKABLE void reveal(const QString& path);

    // Manual file pane.
    const QString& mediaManualSearch() const { return manualSearch_; }
    void setMediaManualSearch(const QString& text);
    bool audioExtraction() const { return manualMode_ == MediaManualMode::audioExtract; }
    bool convertMode() const;
    QStringList usableInputs() const;
    int startableCount() const;
    QString startButtonLabel() const;
    bool startEnabled() const;
    QString addFilesLabel() const;
    bool clearEnabled() const;
    bool showRemoveSelected() const;
    QString skipNote() const;
    QString filePaneBody() const;
    VariantRowsModel* fileRows() const { return fileRows_; }
    QStringList qualityChoices() const;
    int qualityIndex() const;
    void setQualityIndex(int index);
    Q_INVOKABLE void startFilePaneJobs();
    Q_INVOKABLE void addFilePaneInputs();
    Q_INVOKABLE void clearInputs();
    Q_INVOKABLE void removeSelectedInputs();
    Q_INVOKABLE void removeInput(const QString& path);
    Q_INVOKABLE void toggleInput(const QString& path);
    Q_INVOKABLE void selectGroup(const QString& typeRaw, bool all);
    Q_INVOKABLE void removeGroupSelection(const QString& typeRaw);
    Q_INVOKABLE QStringList targetChoices(const QString& typeRaw) const;
    Q_INVOKABLE void setInputTarget(const QString& path, const QString& formatRaw);
    Q_INVOKABLE void setGroupTarget(const QString& typeRaw, const QString& formatRaw);
    Q_INVOKABLE void openMediaSettingsForOperationMode();
    // A kind's settings button: its conversion or compression settings on the kind's sub-tab.
    Q_INVOKABLE void openTypeSettings(const QString& typeRaw);
    // Whether the current tool handles files of that kind, and whether their rows offer a target.
    bool canProcessType(MediaAssetType type) const;
    bool showsConvertForm(MediaAssetType type) const;
    // A target's label: its extension in capitals, or "Keep format".
    QString mediaFormatLabel(MediaOptimizationTargetFormat format) const;

    // Queue pane and result card.
    MediaQueueRowModel* queueRows() const { return queueRows_; }
    double queueProgress() const;
    QString queuePercentText() const;
    QString queueStatusLine() const;
    QString filesCounterText() const;
    QString runningCounterText() const;
    QString waitingCounterText() const;
    QString errorsCounterText() const;
    QString resultCardKind() const;
    // The card of the last results in the interface language (the video-link card excepted).
    MediaResultCard resultCard() const;
    QVariantMap resultCardMap() const { return resultCard().toMap(); }
    VariantRowsModel* resultRows() const { return resultRows_; }
    // The new-run buttons: the card goes, the results stay until the next run.
    Q_INVOKABLE void closeResults();
    // The footer's and rows' reveal buttons; the GIF Studio folder button reads the output
    // folder when it is clicked.
    Q_INVOKABLE void revealResultPath(const QString& path);
    Q_INVOKABLE void revealMediaOutputRoot();

    // PDF tools.
    const QString& mediaPDFSearch() const { return pdfSearch_; }
    void setMediaPDFSearch(const QString& text);
    VariantRowsModel* pdfRows() const { return pdfRows_; }
    bool canMergePDFs() const;
    QString mergeOrderNote() const;
    bool showRemovePdfSelection() const;
    bool selectAllPDFsEnabled() const;
    bool selectNoPDFEnabled() const;
    QString pdfPanelBody() const;
    std::optional<MediaPdfMergeCard> mergeCard() const;
    QVariantMap mergeCardMap() const;
    VariantRowsModel* mergeSourceRows() const { return mergeSourceRows_; }
    Q_INVOKABLE void addPDFs();
    Q_INVOKABLE void mergePDFs();
    Q_INVOKABLE void selectPDFs(bool all);
    Q_INVOKABLE void removeSelectedPDFs();
    Q_INVOKABLE void newMerge();
    Q_INVOKABLE void revealMergedPDF();
    Q_INVOKABLE void openPDFSettings();

    // Smart scan.
    const QString& mediaScanSearch() const { return scanSearch_; }
    void setMediaScanSearch(const QString& text);
    VariantRowsModel* scanFolderChips() const { return scanFolderChips_; }
    VariantRowsModel* suggestionRows() const { return suggestionRows_; }
    QString scanBody() const;
    bool scanBusy() const;
    bool scanEnabled() const;
    double scanProgress() const;
    QString scanStatusText() const;
    QString scanTotalGainText() const;
    bool optimizeSelectionEnabled() const;
    bool scanSelectAllEnabled() const;
    bool scanSelectNoneEnabled() const;
    // A suggestion group's All / None, and its compression settings on the kind's sub-tab.
    Q_INVOKABLE void selectSuggestionGroup(const QString& typeRaw, bool all);
    Q_INVOKABLE void openScanTypeSettings(const QString& typeRaw);
    Q_INVOKABLE void startScan();
    Q_INVOKABLE void cancelScan();
    Q_INVOKABLE void toggleScanFolder(const QString& raw);
    Q_INVOKABLE void selectScanFolders(bool all);
    Q_INVOKABLE void toggleSuggestion(const QString& path);
    Q_INVOKABLE void selectSuggestions(bool all);
    Q_INVOKABLE void optimizeSelection();
    // The filtered, grouped suggestions and their total gain (rebuilt on triggers only).
    Q_INVOKABLE void refreshMediaScanCache();
    const MediaSuggestionList& cachedFilteredMediaScanSuggestions() const { return cachedScan_; }
    qint64 cachedMediaScanTotalGain() const { return cachedScanGain_; }

    // History.
    const QString& mediaHistorySearch() const { return historySearch_; }
    void setMediaHistorySearch(const QString& text);
    VariantRowsModel* historyRows() const { return historyRows_; }
    Q_INVOKABLE void refreshMediaHistoryCache();
    const MediaHistoryList& cachedFilteredMediaHistoryEntries() const { return cachedHistory_; }

    // Sheets.
    bool mediaShowAdvancedSettings() const { return showSettings_; }
    void setMediaShowAdvancedSettings(bool shown);
    const QString& mediaSettingsTab() const { return settingsTab_; }
    void setMediaSettingsTab(const QString& tab);

    const QString& mediaSettingsSubTab() const { return settingsSubTab_; }
    void setMediaSettingsSubTab(const QString& subTab);
    QStringList settingsSubTabs() const;
    QString settingsSubtitle() const;
    QString settingsFooterText() const;
    MediaSettingsForm* settingsForm() const { return settingsForm_; }
    // Back to the record's defaults and the balanced quality.
    Q_INVOKABLE void resetMediaSettings();
    const QString& mediaPresetDraftName() const { return presetDraftName_; }
    void setMediaPresetDraftName(const QString& name);
    VariantRowsModel* presetRows() const { return presetRows_; }
    Q_INVOKABLE void savePreset();
    Q_INVOKABLE void applyPreset(const QString& id);
    Q_INVOKABLE void deletePreset(const QString& id);

    // The per-file settings sheet: opened on a file with a draft of its settings.
    const QString& mediaPerFileSettingsPath() const { return perFilePath_; }
    QString perFileName() const;
    QString perFileTypeIcon() const;
    bool perFileHasOwnSettings() const;
    MediaSettingsForm* perFileForm() const { return perFileForm_; }
    Q_INVOKABLE void openMediaPerFileSettings(const QString& path);
    Q_INVOKABLE void closeMediaPerFileSettings();
    // Stores the draft for the file (and re-estimates); Reset drops the file's own settings.
    Q_INVOKABLE void applyMediaPerFileSettings();
    Q_INVOKABLE void resetMediaPerFileSettings();

    // The desktop's file chooser the open choosers ask first (tests: a fake); none: the
    // process-wide one.
    void setFolderPicker(std::shared_ptr<FolderPicker> picker);
    // The file chooser asked for: "", "files", "videos", "pdfs" or "mergeDestination". The
    // save chooser ("mergeDestination") is the screen's; the open ones take several files and
    // ask the desktop's chooser first, then, where none answers, the screen's fallback.
    const QString& chooserKind() const { return chooserKind_; }
    bool chooserFallback() const { return chooserFallback_; }
    MultiFileChooser* fileChooser() const { return fileChooser_; }
    QString chooserTitle() const;
    QString chooserAcceptLabel() const;
    QStringList chooserFilters() const;
    QUrl chooserFolder() const;
    const QString& chooserProposedName() const { return chooserName_; }
    Q_INVOKABLE void answerChooser(const QList<QUrl>& urls);
    Q_INVOKABLE void cancelChooser();

    Q_INVOKABLE void languageDidChange();

Q_SIGNALS:
    void modelsChanged();
    void stateChanged();
    void panelModeChanged();
    void manualModeChanged();
    void chooserChanged();
    void perFileChanged();

private:
    void refresh();
    Q_SLOT void mediaDidChange();
    void rebuildFileRows();
    void rebuildResultRows();
    void rebuildPdfRows();
    void rebuildMergeSourceRows();
    void rebuildScanChips();
    void refreshSuggestionTicks(QList<QVariantMap>& rows) const;
    void rebuildHistoryRows();
    void rebuildToolChips();
    void rebuildPresetRows();
    void showSettingsPage();
    void removeInputs(const QStringList& requested);
    void openChooser(const QString& kind);
    void openFallbackChooser();
    void closeFallbackChooser();
    // Closes the open chooser, the fallback one included; the kind it was opened for.
    QString closeChooser();
    const MediaHistoryList& history() const;
    QString bytes(qint64 count) const;
    QString text(const QString& fr, const QString& en) const { return french() ? fr : en; }

    QPointer<MediaModel> media_;
    QPointer<MediaStudioModel> studio_;
    QPointer<VideoDownloadModel> video_;
    VideoURLPanelState* videoURLPanel_ = nullptr;
    std::function<bool()> french_;
    std::function<bool()> speechModel_;
    std::function<void(const QString&)> reveal_;
    std::function<QString(MediaManualMode)> panelLocator_;
    QList<QMetaObject::Connection> connections_;

    MediaPanelMode panelMode_ = MediaPanelMode::manual;
    MediaManualMode manualMode_ = MediaManualMode::compress;
    bool showWhisperAlert_ = false;
    std::optional<MediaManualMode> pendingWhisper_;
    QString manualSearch_, pdfSearch_, scanSearch_, historySearch_;
    MediaSuggestionList cachedScan_;
    qint64 cachedScanGain_ = 0;
    MediaHistoryList cachedHistory_;
    bool showSettings_ = false;
    QString settingsTab_ = QStringLiteral("compression");
    QString settingsSubTab_ = QStringLiteral("image");
    QString presetDraftName_;
    QString perFilePath_;
    MediaSettingsForm* settingsForm_;
    MediaSettingsForm* perFileForm_;
    VariantRowsModel* presetRows_;
    QString chooserKind_;
    QString chooserName_;
    QString chooserStartFolder_;
    bool chooserFallback_ = false;
    MultiFileChooser* fileChooser_ = nullptr;
    int chooserGeneration_ = 0;
    std::shared_ptr<FolderPicker> picker_;

    VariantRowsModel* toolChips_;
    VariantRowsModel* fileRows_;
    MediaQueueRowModel* queueRows_;
    VariantRowsModel* resultRows_;
    VariantRowsModel* pdfRows_;
    VariantRowsModel* mergeSourceRows_;
    VariantRowsModel* scanFolderChips_;
    VariantRowsModel* suggestionRows_;
    VariantRowsModel* historyRows_;
};

}  // namespace velmoras
