#pragma once

#include "Velmoras/core/feature/FeatureModel.h"
#include "Velmoras/core/feature/ViewModelProperty.h"
#include "Velmoras/core/feature/ViewModelTypes.h"
#include "Velmoras/core/shell/CommandResult.h"
#include "Velmoras/media/MediaScreenText.h"
#include "Velmoras/media/MediaTypes.h"
#include "Velmoras/media/engine/TranscriptionRun.h"
#include <QColor>
#include <QDateTime>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <memory>
#include <optional>
#include <functional>

namespace velmoras {

class MediaModel;
class WhisperManager;

// State of the media studio tools: GIF, icons, subtitles, transcription.
class MediaStudioModel final : public FeatureModel {
    Q_OBJECT
    Q_MOC_INCLUDE("Velmoras/media/MediaModel.h")
    Q_MOC_INCLUDE("Velmoras/media/WhisperManager.h")
    VELMORAS_PROPERTY(MediaGIFDraft, mediaGIFDraft, setMediaGIFDraft)
    VELMORAS_PROPERTY(QString, mediaIconSourcePath, setMediaIconSourcePath)
    VELMORAS_PROPERTY(MediaIconPackOptions, mediaIconPackOptions, setMediaIconPackOptions)
    VELMORAS_PROPERTY(OptionalIconPackResult, mediaLastIconPackResult, setMediaLastIconPackResult)
    VELMORAS_PROPERTY(QString, mediaSubtitleVideoPath, setMediaSubtitleVideoPath)
    VELMORAS_PROPERTY(QString, mediaSubtitleFilePath, setMediaSubtitleFilePath)
    VELMORAS_PROPERTY(QString, mediaSubtitleOutputName, setMediaSubtitleOutputName)
    VELMORAS_PROPERTY(MediaSubtitleEmbedMode, mediaSubtitleEmbedMode, setMediaSubtitleEmbedMode)
    VELMORAS_OBSERVED_PROPERTY(MediaSubtitleStyle, mediaSubtitleStyle, setMediaSubtitleStyle)
    VELMORAS_PROPERTY(QStringList, mediaSubtitleSystemFonts, setMediaSubtitleSystemFonts)
    VELMORAS_PROPERTY(QVariant, mediaSubtitlePreviewImage, setMediaSubtitlePreviewImage)
    VELMORAS_PROPERTY(bool, mediaSubtitlePreviewBusy, setMediaSubtitlePreviewBusy)
    VELMORAS_PROPERTY(QString, mediaSubtitlePreviewStatusText, setMediaSubtitlePreviewStatusText)
    VELMORAS_PROPERTY(bool, mediaSubtitleAutoGenerate, setMediaSubtitleAutoGenerate)
    VELMORAS_PROPERTY(double, mediaSubtitleAutoGenProgress, setMediaSubtitleAutoGenProgress)
    VELMORAS_PROPERTY(QString, mediaSubtitleAutoGenStatusText, setMediaSubtitleAutoGenStatusText)
    VELMORAS_PROPERTY(bool, mediaSubtitleTranslateEnabled, setMediaSubtitleTranslateEnabled)
    VELMORAS_PROPERTY(QString, mediaSubtitleTranslateTargetLang, setMediaSubtitleTranslateTargetLang)
    VELMORAS_PROPERTY(bool, mediaSubtitleExportSRT, setMediaSubtitleExportSRT)
    VELMORAS_PROPERTY(bool, mediaTranslationTrigger, setMediaTranslationTrigger)
    VELMORAS_PROPERTY(QString, mediaTranscriptionSourcePath, setMediaTranscriptionSourcePath)
    VELMORAS_PROPERTY(QString, mediaTranscriptionText, setMediaTranscriptionText)
    VELMORAS_PROPERTY(double, mediaTranscriptionProgress, setMediaTranscriptionProgress)
    VELMORAS_PROPERTY(QString, mediaTranscriptionStatusText, setMediaTranscriptionStatusText)
    VELMORAS_PROPERTY(bool, mediaTranscriptionBusy, setMediaTranscriptionBusy)
    // The media queue the studio's jobs run on (its busy flag, rows, results and controls).
    Q_PROPERTY(velmoras::MediaModel* queue READ queue CONSTANT)
    // The speech model: present, downloading, its progress and texts (the model prompt's state).
    Q_PROPERTY(velmoras::WhisperManager* whisper READ whisper CONSTANT)
    // What the icon composer's note shows: a request for a source, the source's problem, or "".
    Q_PROPERTY(QString iconComposerSourceIssueText READ iconComposerSourceIssueText NOTIFY mediaIconSourcePathChanged)
    // The draft and the pack options as the panels read them (field name to value).
    Q_PROPERTY(QVariantMap gifDraft READ gifDraftMap NOTIFY mediaGIFDraftChanged)
    Q_PROPERTY(QVariantMap iconPackOptions READ iconPackOptionsMap NOTIFY mediaIconPackOptionsChanged)
    // What each panel's lower part shows: "queue", "result", "source" or "empty".
    Q_PROPERTY(QString gifStudioContent READ gifStudioContent NOTIFY studioContentChanged)
    Q_PROPERTY(QString iconComposerContent READ iconComposerContent NOTIFY studioContentChanged)
    Q_PROPERTY(bool studioBusy READ studioBusy NOTIFY studioContentChanged)
    // The subtitle panel's burn-in switch: true draws the text into the picture, false adds a track.
    Q_PROPERTY(bool subtitleBurnIn READ subtitleBurnIn WRITE setSubtitleBurnIn NOTIFY mediaSubtitleEmbedModeChanged)
    // Whether the speech-to-text program is on this machine, as the speech panels say before the
    // user acts (refreshed by refreshSpeechToolAvailability).
    Q_PROPERTY(bool speechToolAvailable READ speechToolAvailable NOTIFY speechToolAvailableChanged)
    // Which one runs: its path (empty without one), and whether it is the tools folder's (else the
    // PATH's), as the speech panels name it.
    Q_PROPERTY(QString speechToolLocation READ speechToolLocation NOTIFY speechToolAvailableChanged)
    Q_PROPERTY(bool speechToolInToolsFolder READ speechToolInToolsFolder NOTIFY speechToolAvailableChanged)
    // The burn-in style as the style sheet reads it: each field by its name (positions by their
    // raw values), the four colours as colours, and "noBackground".
    Q_PROPERTY(QVariantMap subtitleStyle READ subtitleStyleMap NOTIFY mediaSubtitleStyleChanged)
    // The transcript's words: pieces between white space and line breaks.
    Q_PROPERTY(int transcriptionWordCount READ transcriptionWordCount NOTIFY mediaTranscriptionTextChanged)

public:
    explicit MediaStudioModel(FeatureContext context, QObject* parent = nullptr);
    QString mediaTranslationTargetLang = QStringLiteral("fr");
    QVariant translationContinuation;
    QVariant pendingTranslationRequests;
    CancellationTokenPtr mediaTranscriptionTask;
    CancellationTokenPtr mediaSubtitlePreviewTask;
    WorkItemRef mediaSubtitlePreviewRefreshWork;

    void mediaSubtitleStyleDidChange();
    // Stores the current style (as JSON data); a style that cannot be encoded is not stored.
    Q_INVOKABLE void persistSubtitleStyle();
    Q_INVOKABLE void scheduleSubtitlePreviewRefresh();
    Q_INVOKABLE void refreshSubtitlePreview();
    // The installed font names offered by the subtitle style; never empty.
    QStringList availableSubtitleFontNames() const;

    struct Operations {
        std::function<QStringList()> installedFontFamilies;
        std::function<void()> refreshSubtitlePreview;
    };
    void setOperations(Operations operations) { operations_ = std::move(operations); }

    int subtitlePreviewDebounceMs = 200;

    // --- GIF studio and icon composer ------------------------------------------------------
    // The machine the two tools run on; unset entries are the real ones.
    struct StudioServices {
        std::function<std::optional<QString>(const QString& name)> resolveTool;  // the tools folder
        std::function<CommandResult(const QString& line, const std::function<void(const QString&)>& onLine,
                                    const CancellationTokenPtr& cancel)>
            runCommand;  // one shell line, streamed, stopped by its token
        std::function<std::optional<std::pair<int, int>>(const QString& path)> imagePixelSize;
        std::optional<bool> macOS;  // which side of the icon tools runs; unset: the command policy's
        std::function<std::optional<QString>(const QString& name)> findOnPath;  // programs not in the tools folder
        QString modelsDirectory;  // of the speech model; empty: the standard one
    };
    void setStudioServices(StudioServices services) { studioServices_ = std::move(services); }
    void attachQueue(MediaModel* queue);
    MediaModel* queue() const { return queue_; }
    WhisperManager* whisper() const;

    // The file the screen's open panel chose as the GIF source.
    Q_INVOKABLE void chooseGIFStudioSource(const QString& pickedPath);
    Q_INVOKABLE void startGIFExport();
    // Part of the draft, written by the panel's fields.
    Q_INVOKABLE void setGIFDraftValue(const QString& field, const QVariant& value);
    Q_INVOKABLE QVariant gifDraftValue(const QString& field) const;
    static QString gifStudioOutputDirectory();
    Q_INVOKABLE static QString sanitizedMediaOutputBaseName(const QString& text);

    struct IconSourceCheck {
        int width = 0;
        int height = 0;
        std::optional<QString> issue;
    };
    IconSourceCheck validateIconComposerSource(const QString& path) const;
    std::optional<QString> iconComposerSourceIssue() const;
    QString iconComposerSourceIssueText() const { return iconComposerSourceIssue().value_or(QString()); }
    Q_INVOKABLE void chooseIconComposerSource(const QString& pickedPath);
    Q_INVOKABLE void startIconPackGeneration();
    Q_INVOKABLE void setIconPackOption(const QString& option, bool on);
    static QString iconComposerOutputDirectory();

    // --- Subtitles into a video ---------------------------------------------------------------
    Q_INVOKABLE void chooseSubtitleVideo(const QString& pickedPath);
    Q_INVOKABLE void chooseSubtitleFile(const QString& pickedPath);
    // Burns the chosen subtitles into the video or adds them as a track, as one queue row.
    Q_INVOKABLE void embedSubtitles();
    bool subtitleBurnIn() const { return mediaSubtitleEmbedMode() == MediaSubtitleEmbedMode::burnIn; }
    // The style sheet's writes, one field each; the style is then bounded, stored and the
    // preview redrawn. A value the field cannot hold changes nothing.
    QVariantMap subtitleStyleMap() const;
    Q_INVOKABLE void setSubtitleStyleValue(const QString& field, const QVariant& value);
    // One of the four colours (textColor, backgroundColor, strokeColor, shadowColor), each part
    // within 0...1; a picked colour is taken in RGB, its parts bounded the same way.
    Q_INVOKABLE QColor subtitleStyleColor(const QString& field) const;
    Q_INVOKABLE void setSubtitleStyleColor(const QString& field, const QColor& color);
    // No background is an opacity of 0.001 or less: on sets 0, off gives 0.55 back to a box that
    // had none.
    Q_INVOKABLE void setSubtitleNoBackground(bool on);
    // Sets the mode and redraws the preview.
    void setSubtitleBurnIn(bool on);
    // The subtitle panel's rules for the inputs the panel reads (the keys of SubtitlePanelInputs);
    // the panel passes them so that its binding follows each of them.
    Q_INVOKABLE QVariantMap subtitlePanelRules(const QVariantMap& inputs) const;

    // Subtitles made from the video's own speech (sound extracted, whisper-cli, optional
    // translation), then added as a track or burnt in, as one queue row.
    Q_INVOKABLE void generateAutoSubtitles();
    // The speech-to-text program: the tools folder's, else one on the PATH.
    struct SpeechTool {
        QString path;
        bool inToolsFolder = false;
        bool operator==(const SpeechTool&) const = default;
    };
    std::optional<SpeechTool> speechTool();
    bool speechToolAvailable() const { return speechTool_.has_value(); }
    QString speechToolLocation() const { return speechTool_ ? speechTool_->path : QString(); }
    bool speechToolInToolsFolder() const { return speechTool_ && speechTool_->inToolsFolder; }
    Q_INVOKABLE void refreshSpeechToolAvailability();

    // --- Transcription -----------------------------------------------------------------------
    Q_INVOKABLE void chooseTranscriptionSource(const QString& pickedPath);
    Q_INVOKABLE void startTranscription();
    Q_INVOKABLE void cancelTranscription();
    // The file row's clear button: no source, no text, no status, no progress.
    Q_INVOKABLE void clearTranscription();
    int transcriptionWordCount() const { return mediaWordCount(m_mediaTranscriptionText); }
    // Writes the transcript to the file the save panel chose (".txt" added when missing).
    Q_INVOKABLE void exportTranscription(const QString& chosenPath);
    Q_INVOKABLE QString defaultTranscriptionFileName() const;
    void finishTranscription(const QString& text);

    QVariantMap gifDraftMap() const;
    QVariantMap iconPackOptionsMap() const;
    QString gifStudioContent() const;
    QString iconComposerContent() const;
    bool studioBusy() const;
    Q_INVOKABLE void revealSource(const QString& path);
    // Where a panel's file dialog opens: the folder of the file chosen before, else the home folder.
    Q_INVOKABLE QUrl chooserFolder(const QString& chosenPath) const;

Q_SIGNALS:
    void studioContentChanged();
    void speechToolAvailableChanged();
    // The panels' reveal buttons; the application shows the file in the file manager.
    void revealRequested(const QString& path);

public:

private:
    Operations operations_;
    StudioServices studioServices_;
    MediaModel* queue_ = nullptr;
    mutable QString issueCachePath_;
    mutable QDateTime issueCacheStamp_;
    mutable qint64 issueCacheSize_ = -1;
    mutable IconSourceCheck issueCache_;
    // The studio job that took the queue last, and the queue's run count then.
    CancellationTokenPtr latestStudioJob_;
    quint64 latestStudioGeneration_ = 0;

    StudioServices& studioServices();
    // Takes the queue for one studio job: result state, counters and the one row.
    CancellationTokenPtr beginStudioJob(MediaManualResultKind kind, const QString& outputRoot, const QString& status,
                                        const MediaQueueItemProgress& row);
    // Whether the job of `token` still owns the queue's published state.
    bool ownsQueue(const CancellationTokenPtr& token) const;
    // The shared completion: counters, row, flags, results, status, history, log.
    struct StatusText {
        QString french, english;
    };
    struct StudioCompletion {
        StatusText succeeded, failed, cancelled;        // status texts (they follow the language)
        QString loggedSuccess, loggedFailure;           // log lines
        QString outputRoot;                             // recorded in the history
    };
    void finishStudioJob(const CancellationTokenPtr& token, const MediaOptimizationJobResult& result,
                         const StudioCompletion& texts);
    // One speech run off the main thread. `owns` decides on the main thread whether the run may
    // still write; `transcribing` (the speech tool starts) and `fraction` (a segment line's share
    // of the sound) reach the model only while it does; `finished` gets the outcome.
    void startSpeechRun(const TranscriptionRun::Request& request, const CancellationTokenPtr& token,
                        std::function<bool(MediaStudioModel&)> owns, std::function<void(MediaStudioModel&)> transcribing,
                        std::function<void(MediaStudioModel&, double)> fraction,
                        std::function<void(const TranscriptionRun::Outcome&)> finished);
    // ffprobe for a resolved ffmpeg: the tools folder's, else the one beside it.
    QString ffprobeFor(const QString& ffmpeg);
    // Takes the queue for one subtitle job (busy, status, its one row) and returns its token.
    CancellationTokenPtr beginSubtitleJob(const QString& status, const MediaQueueItemProgress& row);
    // The job row's end: done (progress 1, "Terminé") or failed (progress 0, "Erreur").
    void closeSubtitleRow(bool ok);
    // The ends of a subtitle job made from speech.
    struct AutoSubtitleJob;
    void continueAutoSubtitles(const std::shared_ptr<AutoSubtitleJob>& job, const std::optional<QString>& translated);
    void failAutoSubtitles(const std::shared_ptr<AutoSubtitleJob>& job, const QString& status);
    void finishAutoSubtitles(const std::shared_ptr<AutoSubtitleJob>& job, bool success);
    bool autoSubtitleJobCancelled(const std::shared_ptr<AutoSubtitleJob>& job);
    std::optional<SpeechTool> speechTool_;  // as the panels last saw it
    // The log line that names the speech program a run starts, after the tool's own prefix.
    void logSpeechTool(const QString& frenchPrefix, const QString& englishPrefix, const SpeechTool& tool);
    void applyGIFExportProgress(const CancellationTokenPtr& token, const QString& detail, std::optional<double> fraction);

public:
    // --- Subtitle translation hand-off -------------------------------------------------------
    // What the waiting subtitle job receives: the translated texts in request order, or an error.
    struct TranslationResult {
        bool ok = false;
        QStringList texts;
        QString error;
    };
    struct TranslationContinuation {
        std::shared_ptr<std::function<void(const TranslationResult&)>> resume;
    };
    // The subtitle languages a translation may target, in menu order.
    static const QStringList& subtitleTranslationLanguages();
    // Translates an SRT file's cues through the hand-off below and writes "<stem>_<lang>.srt"
    // beside it; `done` gets its path, or nothing (unreadable, no cue, a language not offered, an
    // error or no answer within translationTimeoutMs).
    void translateSRTFile(const QString& srtPath, const QString& targetLanguage,
                          std::function<void(const std::optional<QString>& path)> done);
    int translationStageDelayMs = 80;
    int translationTimeoutMs = 90000;

    // Queues one batch for the main view's translation task and raises the trigger.
    void queueTranslation(const QStringList& sources, const QString& targetLanguage,
                          std::function<void(const TranslationResult& result)> resume);
    // The queued batch, emptied; nothing (and the field untouched) when none is queued.
    std::optional<QStringList> takePendingTranslationRequests();
    // Resume the waiting job once (trigger lowered); nothing without one.
    void completeTranslation(const QStringList& texts);
    void failTranslation(const QString& error);

private:
    void resumeTranslation(const TranslationResult& result);
};

}  // namespace velmoras

Q_DECLARE_METATYPE(velmoras::MediaStudioModel::TranslationContinuation)
