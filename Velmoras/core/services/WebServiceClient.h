#pragma once

#include "Velmoras/core/services/SecureStringStore.h"
#include "Velmoras/core/services/WebServiceRecords.h"
#include "Velmoras/core/services/WebServiceResult.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace velmoras {

// The application's one client of the maker's web service: JSON bodies sent with POST over
// HTTPS, for the review requests and the vault's web-recovery requests. Every body carries the
// application version, the platform, a fresh nonce and a timestamp. Lives on the main thread;
// every request answers through its callback on the main thread, never before it returns.
class WebServiceClient final : public QObject {
    Q_OBJECT

public:
    template <class T>
    using Callback = std::function<void(const WebServiceResult<T>&)>;

    // Every request goes through `urlSession` (not owned). The install id is kept in `keychain`.
    explicit WebServiceClient(QNetworkAccessManager* urlSession,
                              std::shared_ptr<Keychain> keychain = Keychain::standard(), QObject* parent = nullptr);
    ~WebServiceClient() override;

    // Plain HTTP to a loopback host (127.0.0.1, ::1, localhost) is accepted only after this
    // call: the test servers. Any other address that is not HTTPS is refused before sending.
    void setAllowsLoopbackHttpForTesting(bool allow) { allowsLoopbackHttp_ = allow; }
    // Replaces the requests' time-outs (tests of a silent server).
    void setTimeoutOverrideForTesting(std::optional<int> milliseconds) { timeoutOverride_ = milliseconds; }

    // The install id of this installation (read once per run, made on first use).
    QString reviewAppInstallID();
    const QString& cachedReviewAppInstallID() const { return cachedReviewAppInstallID_; }
    SecureStringStore& secureStore() { return secureStore_; }

    // The error code of a request refused because no service address is configured.
    static inline const QString notConfiguredErrorCode = QStringLiteral("service_not_configured");

    static QString makeNonce();
    static QString appVersion();
    static bool isValidInstallID(const QString& value);
    static std::optional<QString> normalizedEmail(const std::optional<QString>& email);
    // The error code in the body of a failed recovery response, if it names one.
    static std::optional<QString> parseServerError(const QByteArray& body);

    // The endpoints of the configured host and API base; no value when the configured address
    // is not acceptable (not HTTPS, no host, user info).
    std::optional<QUrl> reviewEndpoint() const;
    std::optional<QUrl> recoveryEndpoint(const QString& relativePath) const;

    void fetchAppReviewStatus(const std::optional<QString>& email, Callback<AppReviewStatus> done);
    void submitAppReview(const QString& firstName, const std::optional<QString>& email, int rating,
                         const QString& comment, Callback<AppReviewSubmission> done);

    void registerDocumentProtectionRecovery(const QList<DocumentProtectionRecoveryQuestionAnswer>& answers,
                                            const QByteArray& vaultBackup, const QString& recoveryKey,
                                            Callback<DocumentProtectionRecoveryResult> done);
    // Registration that sends no backup key: the three answers only as the caller's salted
    // hashes (one object each, with its "questionID") beside the vault backup.
    void registerDocumentProtectionRecoveryWithAnswerHashes(const QJsonArray& answerHashes, const QByteArray& vaultBackup,
                                                            Callback<DocumentProtectionRecoveryResult> done);
    void syncDocumentProtectionRecovery(const QByteArray& vaultBackup, const std::optional<QString>& recoveryKey,
                                        Callback<DocumentProtectionRecoveryResult> done);
    // Whether a recovery service address is configured and acceptable.
    bool isRecoveryServiceConfigured() const { return recoveryEndpoint(recoveryRegisterPath).has_value(); }
    static inline const QString recoveryRegisterPath = QStringLiteral("document-protection/register-recovery.php");
    void deleteDocumentProtectionRecovery(Callback<DocumentProtectionRecoveryResult> done);

private:
    enum class Family { review, recovery };
    using BodyHandler = std::function<void(const WebServiceResult<QJsonObject>&)>;

    std::optional<QUrl> acceptableUrl(const QString& configured) const;
    // Why an endpoint could not be formed: nothing configured, or an address refused.
    static QString endpointFailureCode(const QString& key, const QString& defaultValue);
    QJsonObject commonFields() const;
    // Steps 4-8 of every request: POST the body, read the response, map the status.
    void send(const QUrl& endpoint, const QJsonObject& body, int timeoutMs, Family family, BodyHandler handler);
    void sendRecovery(const QString& relativePath, QJsonObject body, const QString& defaultFailureCode,
                      const QString& defaultStatus, Callback<DocumentProtectionRecoveryResult> done);
    // Delivers a result on a later turn of the event loop.
    template <class T>
    void finishLater(Callback<T> done, WebServiceResult<T> result);

    QPointer<QNetworkAccessManager> urlSession_;
    SecureStringStore secureStore_;
    QString cachedReviewAppInstallID_;
    bool allowsLoopbackHttp_ = false;
    std::optional<int> timeoutOverride_;
};

}  // namespace velmoras
