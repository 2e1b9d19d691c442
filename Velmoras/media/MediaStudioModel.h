#pragma once

#include "Velmoras/core/feature/FeatureModel.h"
#include "Velmoras/core/feature/ViewModelProperty.h"
#include "Velmoras/core/feature/ViewModelTypes.h"
#include "Velmoras/media/MediaTypes.h"
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <functional>

namespace velmoras {

// State of the media studio tools: GIF, icons, subtitles, transcription.
class MediaStudioModel final : public FeatureModel {
    Q_OBJECT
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

private:
    Operations operations_;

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
