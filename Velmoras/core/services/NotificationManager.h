#pragma once

#include "Velmoras/core/services/NotificationCenter.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace velmoras {

// Posts the application's local notifications (scan and cleanup ends, single-file scans, vault
// operations, expiry of the administrator session) and is the notification centre's delegate:
// how a notification shows while the application is active, and that a click brings the
// application forward. Main thread only.
class NotificationManager final : public QObject, public NotificationCenterDelegate {
    Q_OBJECT

public:
    // The identifiers of the application's notifications.
    static inline const QString scanCompletedIdentifier = QStringLiteral("scan.completed");
    static inline const QString cleanCompletedIdentifier = QStringLiteral("clean.completed");
    static inline const QString securityFileScanCompletedIdentifier = QStringLiteral("security.file-scan.completed");
    static inline const QString documentEncryptCompletedIdentifier = QStringLiteral("docprotection.encrypt.completed");
    static inline const QString documentDecryptCompletedIdentifier = QStringLiteral("docprotection.decrypt.completed");
    static inline const QString adminExpiredIdentifier = QStringLiteral("admin.expired");
    static inline const QString cleanReminderIdentifierPrefix = QStringLiteral("velmora.cleanreminder.");

    explicit NotificationManager(NotificationCenter& center, QObject* parent = nullptr);
    ~NotificationManager() override;

    // The process-wide manager on NotificationCenter::current(), created on first use.
    static NotificationManager& shared();

    // Whether the application is the active (frontmost) one; the user interface installs it.
    // Without it the application counts as inactive.
    void setApplicationActiveProvider(std::function<bool()> provider) { isActive_ = std::move(provider); }
    // What a granted permission runs (the reminders' reschedule by default).
    void setAuthorizationGrantedHandler(std::function<void()> handler) { onGranted_ = std::move(handler); }

    NotificationCenter& center() { return center_; }

    void requestAuthorization();
    void postNotification(const QString& identifier, const QString& title, const QString& body, bool force);

    void notifyScanCompleted(qint64 recoverableBytes, double seconds);
    void notifyCleanupCompleted(qint64 reclaimedBytes);
    void notifySecurityFileScanCompleted(const QString& fileName, int detections, bool completed, const QString& detail);
    void notifyDocumentEncryptionCompleted(const QString& body, bool success);
    // An encryption in which no item was encrypted (same identifier).
    void notifyDocumentEncryptionFailed(const QString& body);
    void notifyDocumentDecryptionCompleted(const QString& body, bool success);
    void notifyAdminSessionExpired();

    static QString localizedText(const QString& french, const QString& english);
    // Byte counts as the notifications write them (file style: 1000-based units).
    static QString formattedByteCount(qint64 bytes);

    // NotificationCenterDelegate
    NotificationPresentationOptions presentationOptions(const NotificationRequest& request) override;
    void didReceiveResponse(const NotificationRequest& request, const QString& actionKey) override;

Q_SIGNALS:
    // A notification was clicked: bring the main window forward.
    void activationRequested();

private:
    bool applicationIsActive() const { return isActive_ && isActive_(); }

    NotificationCenter& center_;
    QPointer<NotificationCenter> centerAlive_;  // null once the centre is gone
    std::function<bool()> isActive_;
    std::function<void()> onGranted_;
};

}  // namespace velmoras
