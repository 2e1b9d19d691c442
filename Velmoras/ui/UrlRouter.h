#pragma once

#include "Velmoras/ui/AppTab.h"
#include "Velmoras/ui/FinderPayloadDecoder.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace velmoras {

class AppViewModel;
class FinderDocumentProtectionServiceBridge;
class VelmoraApp;

// Routes what other programs ask of the running application: `velmoras://` addresses (open a
// tab, scan files, encrypt or decrypt documents) and the desktop's service entries. Scans go to
// the antimalware model at once; an encryption or decryption waits in this router's queue until
// the user confirms it in the main window (first request first). Tab and settings requests are
// announced for the main view to apply. Outside input is untrusted: the schemes, hosts and
// actions are checked and the path lists decoded under caps. Main thread only.
class UrlRouter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router belongs to the main view.")
    Q_PROPERTY(bool showExternalProtectionConfirm READ showExternalProtectionConfirm NOTIFY externalRequestChanged)
    Q_PROPERTY(QString externalProtectionAction READ externalProtectionAction NOTIFY externalRequestChanged)
    Q_PROPERTY(QStringList externalProtectionPaths READ externalProtectionPaths NOTIFY externalRequestChanged)

public:
    explicit UrlRouter(QObject* parent = nullptr);
    ~UrlRouter() override;

    AppViewModel* viewModel() const { return vm_; }
    void setViewModel(AppViewModel* viewModel) { vm_ = viewModel; }

    // Shows a desktop notification (title, body); by default the application's notifications.
    void setNotifier(std::function<void(const QString& title, const QString& body)> notifier) { notifier_ = std::move(notifier); }
    static inline const QString refusedRequestNotificationIdentifier = QStringLiteral("handoff.refused");

    // --- Addresses -----------------------------------------------------------------------------
    Q_INVOKABLE void handleIncomingURL(const QUrl& url);
    // Each returns whether the address was of its kind (then nothing else handles it).
    bool handleDocumentProtectionURL(const QUrl& url);
    bool handleSecurityScanURL(const QUrl& url);
    bool handleOpenURL(const QUrl& url);

    // --- Service entries -----------------------------------------------------------------------
    // action: "encrypt", "decrypt" or "scan".
    void routeServiceRequest(const QString& action, const QStringList& paths);
    // From now on receives the service requests of `bridge` and, with `app`, the addresses of
    // later starts; what each of them queued until now is routed at once, in order. A request
    // that arrives after this router is gone waits in the bridge again.
    void installHandlers(FinderDocumentProtectionServiceBridge& bridge, VelmoraApp* app);

    // --- Requests waiting for the user's confirmation ----------------------------------------
    bool showExternalProtectionConfirm() const { return !externalRequests_.isEmpty(); }
    QString externalProtectionAction() const;
    QStringList externalProtectionPaths() const;
    Q_INVOKABLE void confirmExternalProtection();
    Q_INVOKABLE void cancelExternalProtection();

    // The query items of a `velmoras://<host>` address (a name given twice keeps its first
    // value); `taken` tells whether the scheme and host matched, case-insensitively.
    static QHash<QString, QString> queryItems(const QUrl& url, const QString& host, bool* taken);
    // Whether an address asks for a silent scan (`security-scan`, `scan-file`, `silent` on): one
    // that leaves the main window alone.
    static bool isSilentScanURL(const QUrl& url);

Q_SIGNALS:
    void tabRequested(AppTab tab);
    void aboutRequested();
    void externalRequestChanged();

private:
    struct ExternalRequest {
        QString action;
        QStringList paths;
    };

    QString text(const QString& french, const QString& english) const;
    QString refusalReason(FinderPayloadDecoder::FileRefusal reason) const;
    void reportEmptyList(const FinderPayloadDecoder::Decoded& decoded);
    void queueExternalProtection(const QString& action, const QStringList& paths);

    QPointer<AppViewModel> vm_;
    std::function<void(const QString&, const QString&)> notifier_;
    QList<ExternalRequest> externalRequests_;
};

}  // namespace velmoras
