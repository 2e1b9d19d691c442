#pragma once

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

class QCryptographicHash;
class QNetworkAccessManager;
class QNetworkReply;

namespace velmoras {

// The speech model of transcription and automatic subtitles ("ggml-base.bin" in the models
// folder): whether it is there, and its download. The transfer streams into "ggml-base.bin.tmp"
// (resumed when an earlier transfer broke off), and the file takes its final name only once it
// is complete and checked: an HTTP 200 or 206 answer, the announced length, the model format's
// mark, and the pinned size and SHA-256 when they are set. Only HTTPS is used, plain HTTP only
// to the loopback address. Main thread only.
class WhisperManager final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isAvailable READ isAvailable NOTIFY changed)
    Q_PROPERTY(bool isDownloading READ isDownloading NOTIFY changed)
    Q_PROPERTY(double downloadProgress READ downloadProgress NOTIFY changed)
    Q_PROPERTY(QString downloadStatusText READ downloadStatusText NOTIFY changed)
    Q_PROPERTY(QString downloadError READ downloadErrorText NOTIFY changed)

public:
    struct Setup {
        QString modelsDirectory;  // empty: modelsDirectoryPath()
        QUrl url;                 // empty: the setting, else the model hub
        std::optional<QByteArray> sha256;  // hex; empty: the setting (unpinned when not set)
        std::optional<qint64> bytes;       // empty: the setting (unpinned when not set)
    };

    explicit WhisperManager(Setup setup = {}, QObject* parent = nullptr);
    ~WhisperManager() override;
    static WhisperManager& shared();

    static QString modelsDirectoryPath();
    static QUrl defaultModelDownloadURL();
    QString modelPath() const;
    QString temporaryPath() const;

    bool isAvailable() const { return available_; }
    bool isDownloading() const { return downloading_; }
    double downloadProgress() const { return progress_; }
    QString downloadStatusText() const { return status_; }
    std::optional<QString> downloadError() const { return error_; }
    QString downloadErrorText() const { return error_.value_or(QString()); }

    Q_INVOKABLE void refreshAvailability();
    Q_INVOKABLE void startDownload();
    Q_INVOKABLE void cancelDownload();

    // Whether a URL may carry the model: HTTPS, or HTTP to the loopback address.
    static bool isAllowedSource(const QUrl& url);

Q_SIGNALS:
    void changed();

private:
    void setState(bool downloading, double progress, const QString& status);
    void handleProgress(quint64 generation, qint64 received, qint64 total);
    void handleFinished(quint64 generation, QNetworkReply* reply);
    void fail(const QString& description);
    std::optional<QString> verify(const QString& path) const;

    Setup setup_;
    QNetworkAccessManager* network_ = nullptr;
    QPointer<QNetworkReply> reply_;
    std::unique_ptr<QFile> file_;
    qint64 resumedFrom_ = 0;
    quint64 generation_ = 0;
    bool available_ = false;
    bool downloading_ = false;
    double progress_ = 0;
    QString status_;
    std::optional<QString> error_;
};

}  // namespace velmoras
