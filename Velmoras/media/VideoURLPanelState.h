#pragma once

#include "Velmoras/core/feature/VariantRowsModel.h"
#include "Velmoras/media/MediaModel.h"
#include "Velmoras/media/MediaQueueRowModel.h"

#include <QObject>
#include <QPointer>

#include <functional>

namespace velmoras {

// Whether a result list is the outcome of a video-link batch: not empty, and every result a
// conversion to a video-link format whose input begins with "http://" or "https://".
bool isVideoURLExtractionBatch(const MediaJobResultList& results);
// The formats offered for an output kind, in menu order.
QList<MediaOptimizationTargetFormat> videoURLFormats(MediaVideoURLOutputKind kind);

// What the video-link panel draws: the two texts of the input row, the choices, the job rows,
// the lower area and the batch's result card. It reads the media and download models and calls
// their operations; every text is picked here in French or English. Main thread only.
class VideoURLPanelState final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool french READ french NOTIFY changed)
    Q_PROPERTY(QString input READ input WRITE setInput NOTIFY changed)
    Q_PROPERTY(QString outputName READ outputName WRITE setOutputName NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool addEnabled READ addEnabled NOTIFY changed)
    Q_PROPERTY(bool hasJobs READ hasJobs NOTIFY changed)
    Q_PROPERTY(QString outputKind READ outputKind NOTIFY changed)
    Q_PROPERTY(QString outputKindTitle READ outputKindTitle NOTIFY changed)
    Q_PROPERTY(QVariantList kindChoices READ kindChoices NOTIFY changed)
    Q_PROPERTY(QString formatLabel READ formatLabel NOTIFY changed)
    Q_PROPERTY(QVariantList formatChoices READ formatChoices NOTIFY changed)
    Q_PROPERTY(QString outputNote READ outputNote NOTIFY changed)
    // "queue", "results", "jobs" or "empty".
    Q_PROPERTY(QString lowerArea READ lowerArea NOTIFY changed)
    Q_PROPERTY(VariantRowsModel* jobRows READ jobRows CONSTANT)
    // The download queue while it runs: its rows, the overall progress (within 0…1) and status.
    Q_PROPERTY(MediaQueueRowModel* queueRows READ queueRows CONSTANT)
    Q_PROPERTY(double queueProgress READ queueProgress NOTIFY changed)
    Q_PROPERTY(QString queuePercentText READ queuePercentText NOTIFY changed)
    Q_PROPERTY(QString queueStatusLine READ queueStatusLine NOTIFY changed)
    // The batch's card.
    Q_PROPERTY(QString cardState READ cardState NOTIFY changed)
    Q_PROPERTY(bool audioBatch READ audioBatch NOTIFY changed)
    Q_PROPERTY(QString cardSymbol READ cardSymbol NOTIFY changed)
    Q_PROPERTY(QString cardTitle READ cardTitle NOTIFY changed)
    Q_PROPERTY(QString cardCountText READ cardCountText NOTIFY changed)
    Q_PROPERTY(bool showOutputs READ showOutputs NOTIFY changed)
    Q_PROPERTY(QString outputsSymbol READ outputsSymbol NOTIFY changed)
    Q_PROPERTY(QString outputsCaption READ outputsCaption NOTIFY changed)
    Q_PROPERTY(QString outputsText READ outputsText NOTIFY changed)
    Q_PROPERTY(QString newExtractionLabel READ newExtractionLabel NOTIFY changed)
    Q_PROPERTY(QString revealLabel READ revealLabel NOTIFY changed)
    Q_PROPERTY(VariantRowsModel* cardRows READ cardRows CONSTANT)

public:
    explicit VideoURLPanelState(QObject* parent = nullptr);

    void setModels(MediaModel* media, VideoDownloadModel* video);
    void setLanguageSource(std::function<bool()> french) { french_ = std::move(french); }
    void setRevealInFinder(std::function<void(const QString&)> reveal) { reveal_ = std::move(reveal); }
    // The folder the app writes thumbnails to: local thumbnails elsewhere are not shown.
    void setThumbnailFolder(const QString& folder);
    bool french() const { return french_ && french_(); }
    // Redraws the rows when the interface language is no longer the one they were made in.
    void followLanguage();

    const QString& input() const { return input_; }
    void setInput(const QString& text);
    const QString& outputName() const { return outputName_; }
    void setOutputName(const QString& text);
    bool busy() const;
    bool addEnabled() const;
    bool hasJobs() const;
    QString outputKind() const;
    QString outputKindTitle() const;
    QVariantList kindChoices() const;
    QString formatLabel() const;
    QVariantList formatChoices() const;
    QString outputNote() const;
    QString lowerArea() const;
    VariantRowsModel* jobRows() const { return jobRows_; }
    MediaQueueRowModel* queueRows() const { return queueRows_; }
    double queueProgress() const;
    QString queuePercentText() const;
    // The engine's status text, or the download's own words while it has none.
    QString queueStatusLine() const;

    QString cardState() const;
    bool audioBatch() const;
    QString cardSymbol() const;
    QString cardTitle() const;
    QString cardCountText() const;
    bool showOutputs() const;
    QString outputsSymbol() const;
    QString outputsCaption() const;
    QString outputsText() const;
    QString newExtractionLabel() const;
    QString revealLabel() const;
    VariantRowsModel* cardRows() const { return cardRows_; }

    // The add button: both texts go to the engine, then both are emptied whatever it did.
    Q_INVOKABLE void addURLs();
    Q_INVOKABLE void chooseOutputKind(const QString& raw);
    Q_INVOKABLE void chooseFormat(const QString& raw);
    Q_INVOKABLE void startExtraction();
    Q_INVOKABLE void clearJobs();
    Q_INVOKABLE void renameJob(const QString& jobID, const QString& name);
    Q_INVOKABLE void removeJob(const QString& jobID);
    Q_INVOKABLE void reveal(const QString& path);
    // The footer's reveal: the first produced file.
    Q_INVOKABLE void revealFirstOutput();
    Q_INVOKABLE void newExtraction();

Q_SIGNALS:
    void changed();

private Q_SLOTS:
    void refresh();

private:
    QString pick(const QString& fr, const QString& en) const { return french() ? fr : en; }
    MediaJobResultList cardResults() const;
    MediaJobResultList producedResults() const;

    QPointer<MediaModel> media_;
    QPointer<VideoDownloadModel> video_;
    QList<QMetaObject::Connection> connections_;
    std::function<bool()> french_;
    std::function<void(const QString&)> reveal_;
    QString thumbnailFolder_;
    bool rowsFrench_ = false;
    QString input_;
    QString outputName_;
    VariantRowsModel* jobRows_;
    VariantRowsModel* cardRows_;
    MediaQueueRowModel* queueRows_;
};

}  // namespace velmoras
