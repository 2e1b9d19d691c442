#include "Velmoras/core/services/WebServiceClient.h"

#include "Velmoras/core/AppInfo.h"
#include "Velmoras/core/services/ServiceDefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"

#include <QDateTime>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QUuid>

#include <array>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

constexpr int kReviewStatusTimeoutMs = 12'000;

// Reads the members of a response object the way a strict decoder does: an absent or null member
// is absent, a member of another JSON type is a decoding error.
class ResponseReader final {
public:
    explicit ResponseReader(const QJsonObject& object) : object_(object) {}

    std::optional<bool> optionalBool(const QString& key) {
        const QJsonValue v = object_.value(key);
        if (v.isUndefined() || v.isNull()) return std::nullopt;
        if (!v.isBool()) return fail(key, u"a boolean"_s), std::nullopt;
        return v.toBool();
    }
    std::optional<QString> optionalString(const QString& key) {
        const QJsonValue v = object_.value(key);
        if (v.isUndefined() || v.isNull()) return std::nullopt;
        if (!v.isString()) return fail(key, u"a string"_s), std::nullopt;
        return v.toString();
    }
    std::optional<qint64> optionalInteger(const QString& key) {
        const QJsonValue v = object_.value(key);
        if (v.isUndefined() || v.isNull()) return std::nullopt;
        const double d = v.toDouble();
        if (!v.isDouble() || d != static_cast<double>(static_cast<qint64>(d))) return fail(key, u"an integer"_s), std::nullopt;
        return static_cast<qint64>(d);
    }
    bool requiredBool(const QString& key) {
        const QJsonValue v = object_.value(key);
        if (v.isUndefined() || v.isNull()) {
            if (error_.isEmpty()) error_ = u"The response has no \"%1\" member."_s.arg(key);
            return false;
        }
        return optionalBool(key).value_or(false);
    }
    const QString& error() const { return error_; }

private:
    void fail(const QString& key, const QString& expected) {
        if (error_.isEmpty()) error_ = u"The response member \"%1\" is not %2."_s.arg(key, expected);
    }
    const QJsonObject& object_;
    QString error_;
};

int graphemeCount(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() > 0) ++count;
    return count;
}

bool isLoopbackHost(const QString& host) {
    if (host.compare(u"localhost"_s, Qt::CaseInsensitive) == 0) return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

}  // namespace

WebServiceClient::WebServiceClient(QNetworkAccessManager* urlSession, std::shared_ptr<Keychain> keychain,
                                   QObject* parent)
    : QObject(parent), urlSession_(urlSession), secureStore_(std::move(keychain), AppInfo::bundleIdentifier()) {}

WebServiceClient::~WebServiceClient() = default;

// ---- shared pieces -------------------------------------------------------------------------

QString WebServiceClient::makeNonce() {
    std::array<quint32, 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    const QByteArray bytes(reinterpret_cast<const char*>(words.data()), 16);
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString WebServiceClient::appVersion() {
    const QString version = AppInfo::version();
    return version.isEmpty() ? u"0"_s : version;
}

bool WebServiceClient::isValidInstallID(const QString& value) {
    static const QRegularExpression pattern(u"^[A-Za-z0-9._-]{16,128}$"_s);
    const QString trimmed = value.trimmed();
    return trimmed.size() >= 16 && trimmed.size() <= 128 && pattern.match(trimmed).hasMatch();
}

QString WebServiceClient::reviewAppInstallID() {
    if (!cachedReviewAppInstallID_.isEmpty()) return cachedReviewAppInstallID_;
    if (const auto stored = secureStore_.read(reviewAppInstallIDKey); stored && isValidInstallID(*stored)) {
        // The check trims; the value kept is the stored one, lower-cased.
        cachedReviewAppInstallID_ = stored->toLower();
        return cachedReviewAppInstallID_;
    }
    const QString made = QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
    secureStore_.write(made, reviewAppInstallIDKey);
    cachedReviewAppInstallID_ = made;
    return made;
}

std::optional<QString> WebServiceClient::normalizedEmail(const std::optional<QString>& email) {
    if (!email) return std::nullopt;
    const QString value = email->trimmed().toLower();
    if (value.isEmpty() || value.size() > 180 || !value.contains(u'@') || value.contains(u' ')) return std::nullopt;
    return value;
}

std::optional<QString> WebServiceClient::parseServerError(const QByteArray& body) {
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    const QJsonValue error = document.object().value(u"error"_s);
    if (!error.isString()) return std::nullopt;
    const QString code = error.toString().trimmed();
    if (code.isEmpty()) return std::nullopt;
    return code;
}

std::optional<QUrl> WebServiceClient::acceptableUrl(const QString& configured) const {
    const QUrl url(configured.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()) return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https") return url;
    if (scheme == u"http" && allowsLoopbackHttp_ && isLoopbackHost(url.host())) return url;
    return std::nullopt;
}

QString WebServiceClient::endpointFailureCode(const QString& key, const QString& defaultValue) {
    const QString configured = SettingsStore::standard().stringValue(key).value_or(QString()).trimmed();
    if (configured.isEmpty() && defaultValue.trimmed().isEmpty()) return notConfiguredErrorCode;
    return u"insecure_endpoint"_s;
}

std::optional<QUrl> WebServiceClient::reviewEndpoint() const {
    const QString host = SettingsStore::standard().stringValue(webServiceHostDefaultsKey).value_or(QString());
    std::optional<QUrl> url = acceptableUrl(host.trimmed().isEmpty() ? webServiceDefaultHost : host);
    if (!url) return std::nullopt;
    url->setPath(u"/api/reviews-app.php"_s);
    url->setQuery(QString());
    url->setFragment(QString());
    return url;
}

std::optional<QUrl> WebServiceClient::recoveryEndpoint(const QString& relativePath) const {
    const QString base = SettingsStore::standard().stringValue(webServiceAPIBaseDefaultsKey).value_or(QString());
    std::optional<QUrl> url = acceptableUrl(base.trimmed().isEmpty() ? webServiceDefaultAPIBase : base);
    if (!url) return std::nullopt;
    QString path = url->path();
    if (!path.endsWith(u'/')) path += u'/';
    url->setPath(path + relativePath);
    url->setFragment(QString());
    return url;
}

QJsonObject WebServiceClient::commonFields() const {
    QJsonObject body;
    body.insert(u"app_version"_s, appVersion());
    body.insert(u"platform"_s, u"macOS"_s);
    body.insert(u"nonce"_s, makeNonce());
    body.insert(u"timestamp"_s, static_cast<qint64>(QDateTime::currentSecsSinceEpoch()));
    return body;
}

template <class T>
void WebServiceClient::finishLater(Callback<T> done, WebServiceResult<T> result) {
    QMetaObject::invokeMethod(
        this, [done = std::move(done), result = std::move(result)] { if (done) done(result); }, Qt::QueuedConnection);
}

void WebServiceClient::send(const QUrl& endpoint, const QJsonObject& body, int timeoutMs, Family family,
                            BodyHandler handler) {
    if (!urlSession_) {
        QMetaObject::invokeMethod(
            this,
            [handler] {
                handler(WebServiceFailure::transport(QNetworkReply::UnknownNetworkError, u"No network session."_s));
            },
            Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request(endpoint);
    request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_s);
    request.setTransferTimeout(timeoutOverride_.value_or(timeoutMs));
    const QByteArray payload = QJsonDocument(body).toJson(QJsonDocument::Compact);
    QNetworkReply* reply = urlSession_->post(request, payload);
    connect(reply, &QNetworkReply::finished, this, [reply, family, handler = std::move(handler)] {
        reply->deleteLater();
        const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!statusAttribute.isValid()) {
            if (reply->error() != QNetworkReply::NoError) {
                handler(WebServiceFailure::transport(reply->error(), reply->errorString()));
            } else {
                handler(WebServiceFailure::service(WebServiceError::server(u"invalid_response"_s)));
            }
            return;
        }
        const int status = statusAttribute.toInt();
        const QByteArray data = reply->readAll();
        if (status < 200 || status > 299) {
            if (family == Family::recovery) {
                if (const auto code = parseServerError(data)) {
                    handler(WebServiceFailure::service(WebServiceError::server(*code)));
                    return;
                }
            }
            handler(WebServiceFailure::service(WebServiceError::httpError(status)));
            return;
        }
        if (reply->error() != QNetworkReply::NoError) {  // the body broke off
            handler(WebServiceFailure::transport(reply->error(), reply->errorString()));
            return;
        }
        QJsonParseError parseError{};
        const QJsonDocument document = QJsonDocument::fromJson(data, &parseError);
        if (parseError.error != QJsonParseError::NoError) {
            handler(WebServiceFailure::decoding(u"The response is not valid JSON (%1)."_s.arg(parseError.errorString())));
            return;
        }
        if (!document.isObject()) {
            handler(WebServiceFailure::decoding(u"The response is not a JSON object."_s));
            return;
        }
        handler(document.object());
    });
}

// ---- review requests -----------------------------------------------------------------------

void WebServiceClient::fetchAppReviewStatus(const std::optional<QString>& email, Callback<AppReviewStatus> done) {
    const std::optional<QUrl> endpoint = reviewEndpoint();
    if (!endpoint) {
        finishLater(std::move(done), WebServiceResult<AppReviewStatus>(WebServiceFailure::service(WebServiceError::server(
                                         endpointFailureCode(webServiceHostDefaultsKey, webServiceDefaultHost)))));
        return;
    }
    QJsonObject body = commonFields();
    body.insert(u"action"_s, u"status"_s);
    body.insert(u"app_install_id"_s, reviewAppInstallID());
    if (const auto address = normalizedEmail(email)) body.insert(u"email"_s, *address);

    send(*endpoint, body, kReviewStatusTimeoutMs, Family::review,
         [done = std::move(done)](const WebServiceResult<QJsonObject>& response) {
             if (!response.ok()) return done(response.failure());
             ResponseReader reader(response.value());
             const bool ok = reader.requiredBool(u"ok"_s);
             const auto alreadySubmitted = reader.optionalBool(u"already_submitted"_s);
             const auto matchedIdentity = reader.optionalString(u"matched_identity"_s);
             const auto reviewStatus = reader.optionalString(u"review_status"_s);
             const auto error = reader.optionalString(u"error"_s);
             if (!reader.error().isEmpty()) return done(WebServiceFailure::decoding(reader.error()));
             if (!ok) {
                 return done(WebServiceFailure::service(WebServiceError::server(error.value_or(u"review_status_failed"_s))));
             }
             done(AppReviewStatus{alreadySubmitted.value_or(false), matchedIdentity.value_or(u"none"_s),
                                  reviewStatus.value_or(u"none"_s)});
         });
}

void WebServiceClient::submitAppReview(const QString& firstName, const std::optional<QString>& email, int rating,
                                       const QString& comment, Callback<AppReviewSubmission> done) {
    const QString trimmedName = firstName.trimmed();
    const QString trimmedComment = comment.trimmed();
    std::optional<QString> localFailure;
    if (graphemeCount(trimmedName) < 2) {
        localFailure = u"invalid_first_name"_s;
    } else if (graphemeCount(trimmedComment) < 8) {
        localFailure = u"invalid_comment"_s;
    } else if (rating < 1 || rating > 5) {
        localFailure = u"invalid_rating"_s;
    }
    const std::optional<QUrl> endpoint = localFailure ? std::nullopt : reviewEndpoint();
    if (!localFailure && !endpoint) localFailure = endpointFailureCode(webServiceHostDefaultsKey, webServiceDefaultHost);
    if (localFailure) {
        finishLater(std::move(done), WebServiceResult<AppReviewSubmission>(
                                         WebServiceFailure::service(WebServiceError::server(*localFailure))));
        return;
    }
    QJsonObject body = commonFields();
    body.insert(u"action"_s, u"submit"_s);
    body.insert(u"first_name"_s, trimmedName);
    body.insert(u"rating"_s, rating);
    body.insert(u"comment"_s, trimmedComment);
    body.insert(u"app_install_id"_s, reviewAppInstallID());
    if (const auto address = normalizedEmail(email)) body.insert(u"email"_s, *address);

    constexpr int kSubmitTimeoutMs = 14'000;
    send(*endpoint, body, kSubmitTimeoutMs, Family::review,
         [done = std::move(done)](const WebServiceResult<QJsonObject>& response) {
             if (!response.ok()) return done(response.failure());
             ResponseReader reader(response.value());
             const bool ok = reader.requiredBool(u"ok"_s);
             const auto status = reader.optionalString(u"status"_s);
             const auto reviewID = reader.optionalInteger(u"review_id"_s);
             const auto error = reader.optionalString(u"error"_s);
             if (!reader.error().isEmpty()) return done(WebServiceFailure::decoding(reader.error()));
             if (!ok) {
                 return done(WebServiceFailure::service(WebServiceError::server(error.value_or(u"review_submit_failed"_s))));
             }
             done(AppReviewSubmission{status.value_or(u"created_pending"_s), reviewID.value_or(0)});
         });
}

// ---- vault web-recovery requests -----------------------------------------------------------

void WebServiceClient::sendRecovery(const QString& relativePath, QJsonObject body, const QString& defaultFailureCode,
                                    const QString& defaultStatus, Callback<DocumentProtectionRecoveryResult> done) {
    const std::optional<QUrl> endpoint = recoveryEndpoint(relativePath);
    if (!endpoint) {
        finishLater(std::move(done), WebServiceResult<DocumentProtectionRecoveryResult>(WebServiceFailure::service(
                                         WebServiceError::server(endpointFailureCode(webServiceAPIBaseDefaultsKey,
                                                                                     webServiceDefaultAPIBase)))));
        return;
    }
    const QJsonObject common = commonFields();
    for (auto it = common.constBegin(); it != common.constEnd(); ++it) body.insert(it.key(), it.value());

    constexpr int kRecoveryTimeoutMs = 18'000;
    send(*endpoint, body, kRecoveryTimeoutMs, Family::recovery,
         [done = std::move(done), defaultFailureCode,
          defaultStatus](const WebServiceResult<QJsonObject>& response) {
             if (!response.ok()) return done(response.failure());
             ResponseReader reader(response.value());
             const bool ok = reader.requiredBool(u"ok"_s);
             const auto status = reader.optionalString(u"status"_s);
             const auto configured = reader.optionalBool(u"web_recovery_configured"_s);
             const auto error = reader.optionalString(u"error"_s);
             if (!reader.error().isEmpty()) return done(WebServiceFailure::decoding(reader.error()));
             if (!ok) return done(WebServiceFailure::service(WebServiceError::server(error.value_or(defaultFailureCode))));
             done(DocumentProtectionRecoveryResult{status.value_or(defaultStatus), configured});
         });
}

void WebServiceClient::registerDocumentProtectionRecovery(const QList<DocumentProtectionRecoveryQuestionAnswer>& answers,
                                                          const QByteArray& vaultBackup, const QString& recoveryKey,
                                                          Callback<DocumentProtectionRecoveryResult> done) {
    std::optional<QString> localFailure;
    const QString trimmedKey = recoveryKey.trimmed();
    if (answers.size() != 3) {
        localFailure = u"invalid_questions_count"_s;
    } else if (vaultBackup.isEmpty()) {
        localFailure = u"invalid_vault_backup"_s;
    } else if (trimmedKey.isEmpty()) {
        localFailure = u"invalid_recovery_key"_s;
    }
    if (localFailure) {
        finishLater(std::move(done), WebServiceResult<DocumentProtectionRecoveryResult>(
                                         WebServiceFailure::service(WebServiceError::server(*localFailure))));
        return;
    }
    QJsonArray questions;
    QJsonObject answerMap;
    for (const DocumentProtectionRecoveryQuestionAnswer& entry : answers) {
        const QString id = entry.questionID.trimmed();
        questions.append(id);
        answerMap.insert(id, entry.answer.trimmed());
    }
    QJsonObject body;
    body.insert(u"questions"_s, questions);
    body.insert(u"answers"_s, answerMap);
    body.insert(u"vault_backup"_s, QString::fromLatin1(vaultBackup.toBase64()));
    body.insert(u"recovery_key"_s, trimmedKey);
    body.insert(u"sync_only"_s, false);
    sendRecovery(u"document-protection/register-recovery.php"_s, body, u"document_protection_register_failed"_s,
                 u"ok"_s, std::move(done));
}

void WebServiceClient::registerDocumentProtectionRecoveryWithAnswerHashes(const QJsonArray& answerHashes,
                                                                          const QByteArray& vaultBackup,
                                                                          Callback<DocumentProtectionRecoveryResult> done) {
    std::optional<QString> localFailure;
    if (answerHashes.size() != 3) localFailure = u"invalid_questions_count"_s;
    else if (vaultBackup.isEmpty()) localFailure = u"invalid_vault_backup"_s;
    if (localFailure) {
        finishLater(std::move(done), WebServiceResult<DocumentProtectionRecoveryResult>(
                                         WebServiceFailure::service(WebServiceError::server(*localFailure))));
        return;
    }
    QJsonArray questions;
    for (const QJsonValue& entry : answerHashes) questions.append(entry.toObject().value(u"questionID"_s).toString());
    QJsonObject body;
    body.insert(u"questions"_s, questions);
    body.insert(u"answer_hashes"_s, answerHashes);
    body.insert(u"vault_backup"_s, QString::fromLatin1(vaultBackup.toBase64()));
    body.insert(u"sync_only"_s, false);
    sendRecovery(recoveryRegisterPath, body, u"document_protection_register_failed"_s, u"ok"_s, std::move(done));
}

void WebServiceClient::syncDocumentProtectionRecovery(const QByteArray& vaultBackup,
                                                      const std::optional<QString>& recoveryKey,
                                                      Callback<DocumentProtectionRecoveryResult> done) {
    if (vaultBackup.isEmpty()) {
        finishLater(std::move(done), WebServiceResult<DocumentProtectionRecoveryResult>(WebServiceFailure::service(
                                         WebServiceError::server(u"invalid_vault_backup"_s))));
        return;
    }
    QJsonObject body;
    body.insert(u"vault_backup"_s, QString::fromLatin1(vaultBackup.toBase64()));
    body.insert(u"sync_only"_s, true);
    if (recoveryKey && !recoveryKey->trimmed().isEmpty()) body.insert(u"recovery_key"_s, recoveryKey->trimmed());
    sendRecovery(u"document-protection/register-recovery.php"_s, body, u"document_protection_sync_failed"_s, u"ok"_s,
                 std::move(done));
}

void WebServiceClient::deleteDocumentProtectionRecovery(Callback<DocumentProtectionRecoveryResult> done) {
    sendRecovery(u"document-protection/delete-recovery.php"_s, QJsonObject(), u"document_protection_delete_failed"_s,
                 u"deleted"_s, std::move(done));
}

}  // namespace velmoras
