/*
 * Downloads the speech model and keeps one observable state about it: presence, activity,
 * progress, status text and last error. startDownload() opens the temporary file and sends the
 * request. The reply's signals then write chunks, move the progress and end in handleFinished(),
 * which checks the file and renames it. Starting, cancelling and destroying each raise
 * generation_, and each callback compares the number it was started with, so late signals of an
 * older transfer change nothing.
 */
#include "Velmoras/media/WhisperManager.h"

#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/model/Localized.h"
#include "Velmoras/platform/SettingsStore.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>

#include <cmath>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {
const QString modelFileName = u"ggml-base.bin"_s;
// The first four bytes of a model file: the format's mark, 0x67676d6c stored little-endian.
const QByteArray ggmlMark("lmgg", 4);
}  // namespace

// Values given in setup win over the stored settings, and the built-in address comes last. An
// sha256 that is present but empty counts as given: the setting is not read and verify() skips the
// digest. A byte count of zero or less skips the size check in the same way.
WhisperManager::WhisperManager(Setup setup, QObject* parent) : QObject(parent), setup_(std::move(setup)) {
    SettingsStore& settings = SettingsStore::standard();
    if (setup_.modelsDirectory.isEmpty()) setup_.modelsDirectory = modelsDirectoryPath();
    if (setup_.url.isEmpty()) {
        const std::optional<QString> configured = settings.stringValue(mediaWhisperModelURLDefaultsKey);
        setup_.url = configured && !configured->trimmed().isEmpty() ? QUrl(configured->trimmed()) : defaultModelDownloadURL();
    }
    if (!setup_.sha256) {
        const QString pinned = settings.stringValue(mediaWhisperModelSHA256DefaultsKey).value_or(QString()).trimmed();
        // verify() compares with toHex(), which writes lower-case digits, so the setting is
        // lowered here. A digest passed in through setup is used as it stands and must already be
        // lower case.
        setup_.sha256 = pinned.toLatin1().toLower();
    }
    if (!setup_.bytes) setup_.bytes = settings.integerValue(mediaWhisperModelBytesDefaultsKey);
    network_ = new QNetworkAccessManager(this);
    // A redirect from HTTPS down to plain HTTP ends the transfer with an error.
    network_->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    refreshAvailability();
}

// abort() emits finished() while this object still receives signals. The generation is raised
// first so that handleFinished() returns early and emits no changed() during destruction.
WhisperManager::~WhisperManager() {
    ++generation_;
    if (reply_) reply_->abort();
}

// The instance is made on first use and is not deleted, so its destructor does not run at exit.
WhisperManager& WhisperManager::shared() {
    static WhisperManager* instance = new WhisperManager();
    return *instance;
}

// The generic location contains no application name, so the folder stays the same whatever name
// the running program has.
QString WhisperManager::modelsDirectoryPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/Velmoras/models"_s;
}

QUrl WhisperManager::defaultModelDownloadURL() {
    return QUrl(u"https://huggingface.co/ggerganov/whisper.cpp/resolve/main/ggml-base.bin"_s);
}

QString WhisperManager::modelPath() const { return QDir(setup_.modelsDirectory).filePath(modelFileName); }
QString WhisperManager::temporaryPath() const { return modelPath() + u".tmp"_s; }

bool WhisperManager::isAllowedSource(const QUrl& url) {
    if (url.scheme() == u"https"_s) return true;
    return url.scheme() == u"http"_s && QHostAddress(url.host()).isLoopback();
}

// Looks only for a regular file under the final name and does not read it; the content was checked
// before the rename. changed() is emitted only when the answer differs from the last one.
void WhisperManager::refreshAvailability() {
    const bool present = QFileInfo(modelPath()).isFile();
    if (present == available_) return;
    available_ = present;
    Q_EMIT changed();
}

void WhisperManager::setState(bool downloading, double progress, const QString& status) {
    downloading_ = downloading;
    progress_ = progress;
    status_ = status;
    Q_EMIT changed();
}

// Does nothing while a transfer runs or when the model is there. Later failures arrive through
// fail(), so callers watch changed() rather than a return value.
void WhisperManager::startDownload() {
    if (downloading_ || available_) return;
    const quint64 generation = ++generation_;
    error_.reset();
    setState(true, 0, pickLocalized(u"Préparation du téléchargement…"_s, u"Preparing download…"_s));
    QDir().mkpath(setup_.modelsDirectory);
    setState(true, 0.02, pickLocalized(u"Téléchargement du modèle (142 Mo)…"_s, u"Downloading model (142 MB)…"_s));
    if (!isAllowedSource(setup_.url)) {
        fail(pickLocalized(u"adresse non sécurisée refusée"_s, u"insecure address refused"_s));
        return;
    }
    // A transfer that broke off earlier goes on where it stopped.
    file_ = std::make_unique<QFile>(temporaryPath());
    // ReadWrite opens without truncating, so the bytes of an earlier attempt survive. A missing
    // file counts as 0 and sends no Range header; with 1000 bytes present the request asks for
    // "bytes=1000-".
    resumedFrom_ = QFileInfo(temporaryPath()).isFile() ? QFileInfo(temporaryPath()).size() : 0;
    if (!file_->open(QIODevice::ReadWrite)) {
        fail(file_->errorString());
        return;
    }
    QNetworkRequest request(setup_.url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    if (resumedFrom_ > 0) request.setRawHeader("Range", "bytes=" + QByteArray::number(resumedFrom_) + '-');
    QNetworkReply* reply = network_->get(request);
    reply_ = reply;
    // The headers arrive before the body, so the write position is settled before the first chunk.
    // The file was opened at position 0, and without the seek a 206 answer would overwrite the
    // start of the kept bytes.
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply, generation] {
        if (generation != generation_ || !file_) return;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status == 206) {
            file_->seek(resumedFrom_);
        } else if (status == 200) {
            // The server sends the whole file again: start it afresh.
            resumedFrom_ = 0;
            file_->resize(0);
            file_->seek(0);
        }
    });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply, generation] {
        if (generation != generation_ || !file_) return;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status != 200 && status != 206) return;  // an error page is never written
        const QByteArray chunk = reply->readAll();
        // A short write, as on a full disk, ends the transfer. abort() leads into
        // handleFinished(), which resets file_, so nothing after this call may use it.
        if (file_->write(chunk) != chunk.size()) reply->abort();
    });
    connect(reply, &QNetworkReply::downloadProgress, this,
            [this, generation](qint64 received, qint64 total) { handleProgress(generation, received, total); });
    connect(reply, &QNetworkReply::finished, this, [this, reply, generation] { handleFinished(generation, reply); });
}

// received and total cover only this answer, so the resumed bytes are added to both. With 20 bytes
// kept, 55 received and 80 announced, f is 75 / 100, the text shows 75% and the progress is 0.02 +
// 0.96 * 0.75 = 0.74. An unknown total leaves the last state standing.
void WhisperManager::handleProgress(quint64 generation, qint64 received, qint64 total) {
    if (generation != generation_ || !downloading_ || total <= 0) return;
    const double f = std::clamp(double(resumedFrom_ + received) / double(resumedFrom_ + total), 0.0, 1.0);
    const QString percent = QString::number(int(std::trunc(f * 100)));
    setState(true, 0.02 + 0.96 * f,
             pickLocalized(u"Téléchargement du modèle… "_s + percent + u'%', u"Downloading model… "_s + percent + u'%'));
}

// Returns the reason for refusal, or nothing when the file passes. The cheap checks come first, so
// the whole file is read only when a digest is pinned.
std::optional<QString> WhisperManager::verify(const QString& path) const {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return file.errorString();
    const QString notAModel = pickLocalized(u"le fichier reçu n'est pas un modèle"_s, u"the received file is not a model"_s);
    if (file.read(4) != ggmlMark) return notAModel;
    if (setup_.bytes && *setup_.bytes > 0 && file.size() != *setup_.bytes)
        return pickLocalized(u"taille inattendue"_s, u"unexpected size"_s);
    if (setup_.sha256 && !setup_.sha256->isEmpty()) {
        // The mark check has moved the position to 4, and the digest must cover the file from its
        // first byte.
        file.seek(0);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        if (!hash.addData(&file)) return file.errorString();
        if (hash.result().toHex() != *setup_.sha256) return pickLocalized(u"empreinte SHA-256 inattendue"_s, u"unexpected SHA-256 digest"_s);
    }
    return std::nullopt;
}

// deleteLater() also covers stale replies and leaves this one usable until the function returns.
void WhisperManager::handleFinished(quint64 generation, QNetworkReply* reply) {
    reply->deleteLater();
    if (generation != generation_) return;  // a cancelled transfer's end changes nothing
    reply_ = nullptr;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError) {
        const QString description = reply->errorString();
        // Status 0 means no HTTP answer came at all. A 416 answer to a Range request is not in
        // this list, so the temporary file goes and the next start begins from zero.
        const bool brokenOff = status == 0 || status == 200 || status == 206;
        if (file_) file_->close();
        file_.reset();
        // A transfer that broke off keeps what arrived, for the next start to resume; an error
        // answer leaves nothing.
        if (!brokenOff) QFile::remove(temporaryPath());
        fail(description);
        return;
    }
    if (file_) {
        file_->flush();
        file_->close();
    }
    file_.reset();
    const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    const qint64 received = QFileInfo(temporaryPath()).size();
    if (status != 200 && status != 206) {
        QFile::remove(temporaryPath());
        fail(u"HTTP "_s + QString::number(status));
        return;
    }
    // Content-Length of a 206 answer counts only the remainder: with 60 bytes kept and 40
    // announced, the file must hold 100. Without the header announced is 0 and the check is
    // skipped.
    if (announced > 0 && received != resumedFrom_ + announced) {
        QFile::remove(temporaryPath());
        fail(pickLocalized(u"téléchargement incomplet"_s, u"incomplete download"_s));
        return;
    }
    if (const std::optional<QString> problem = verify(temporaryPath())) {
        QFile::remove(temporaryPath());
        fail(*problem);
        return;
    }
    // QFile::rename() does not overwrite, so an old model has to go first. That happens only after
    // the new file has passed verify().
    if (QFileInfo::exists(modelPath()) && !QFile::remove(modelPath())) {
        QFile::remove(temporaryPath());
        fail(pickLocalized(u"impossible de remplacer l'ancien modèle"_s, u"could not replace the old model"_s));
        return;
    }
    if (!QFile::rename(temporaryPath(), modelPath())) {
        QFile::remove(temporaryPath());
        fail(pickLocalized(u"impossible d'installer le modèle"_s, u"could not install the model"_s));
        return;
    }
    setState(false, 1, pickLocalized(u"Modèle installé."_s, u"Model installed."_s));
    refreshAvailability();
}

// error_ is set before setState(), whose changed() makes listeners read both texts. The temporary
// file is left to the caller.
void WhisperManager::fail(const QString& description) {
    const QString text = pickLocalized(u"Erreur téléchargement modèle: "_s, u"Model download error: "_s) + description;
    error_ = text;
    setState(false, 0, text);
}

// Unlike a transfer that broke off, a cancelled one loses its partial file, so the next start
// begins from zero.
void WhisperManager::cancelDownload() {
    ++generation_;  // the aborted transfer's callbacks are now stale
    if (reply_) {
        QNetworkReply* reply = reply_;
        reply_ = nullptr;
        reply->abort();
        reply->deleteLater();
    }
    if (file_) file_->close();
    file_.reset();
    QFile::remove(temporaryPath());
    setState(false, 0, pickLocalized(u"Téléchargement annulé."_s, u"Download cancelled."_s));
}

}  // namespace velmoras
