/*
 * Builds the application's notification texts in French or English and posts them through the
 * notification centre, for which it also acts as delegate. Each notify method picks an identifier
 * and wording, then calls postNotification, which drops unforced messages while the application is
 * active. The centre calls back into presentationOptions during delivery and into
 * didReceiveResponse on a click, which becomes the activationRequested signal. A granted
 * permission runs a replaceable handler that by default rebuilds the cleaning reminders.
 */
#include "Velmoras/core/services/NotificationManager.h"

#include "Velmoras/core/services/CleaningScheduler.h"
#include "Velmoras/model/Localized.h"

#include <QCoreApplication>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace velmoras {

// The centre holds a single delegate pointer, so constructing a second manager on the same centre
// takes over its callbacks. The default handler reaches the shared scheduler only when it runs,
// not during construction.
NotificationManager::NotificationManager(NotificationCenter& center, QObject* parent)
    : QObject(parent), center_(center), centerAlive_(&center) {
    center_.setDelegate(this);
    onGranted_ = [] { CleaningScheduler::shared().reschedule(); };
}

// A reference cannot tell whether its object still exists, so the guarded pointer, which Qt clears
// when the centre is destroyed, is tested before center_ is touched.
NotificationManager::~NotificationManager() {
    // Both may be children of the application object, which deletes the centre first.
    if (centerAlive_) center_.setDelegate(nullptr);
}

NotificationManager& NotificationManager::shared() {
    static NotificationManager* manager = [] {
        // Asking for the centre here creates it first, so it joins the application object's
        // children ahead of this manager.
        auto* m = new NotificationManager(NotificationCenter::current());
        if (QCoreApplication::instance()) m->setParent(QCoreApplication::instance());
        return m;
    }();
    return *manager;
}

QString NotificationManager::localizedText(const QString& french, const QString& english) {
    return pickLocalized(french, english);
}

// Uses one decimal and steps of 1000: 1500000 bytes reads as 1.5 MB, with the separator and unit
// of the system locale.
QString NotificationManager::formattedByteCount(qint64 bytes) {
    return QLocale::system().formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
}

void NotificationManager::requestAuthorization() {
    center_.requestAuthorization([this](bool granted) {
        // A refusal ends here without any signal. The handler is queued once more, so it runs on
        // its own turn of the event loop, after the centre's callback has returned, and not at all
        // if the manager is gone by then.
        if (granted && onGranted_) QMetaObject::invokeMethod(this, [this] { onGranted_(); }, Qt::QueuedConnection);
    });
}

void NotificationManager::postNotification(const QString& identifier, const QString& title, const QString& body,
                                           bool force) {
    // With force the message is posted even over the active application; presentationOptions then
    // decides separately whether it shows a banner and plays a sound.
    if (!force && applicationIsActive()) return;
    center_.removePendingRequests({identifier});
    // Delivering under the same identifier replaces the notification already shown.
    center_.add(NotificationRequest{identifier, NotificationContent{title, body, true}, std::nullopt});
}

void NotificationManager::notifyScanCompleted(qint64 recoverableBytes, double seconds) {
    // Repeats the test in postNotification so that no text is formatted for a message that would
    // be dropped.
    if (applicationIsActive()) return;
    const QString size = formattedByteCount(recoverableBytes);
    // Keeps one decimal and a point in both languages: 12.34 becomes 12.3, whatever the system
    // locale.
    const QString duration = QString::asprintf("%.1f", seconds);
    postNotification(scanCompletedIdentifier, localizedText(u"Analyse terminée"_s, u"Scan completed"_s),
                     localizedText(size + u" récupérable détecté en "_s + duration + u"s. Lance le nettoyage depuis Velmoras."_s,
                                   size + u" recoverable space found in "_s + duration + u"s. Start cleanup in Velmoras."_s),
                     false);
}

void NotificationManager::notifyCleanupCompleted(qint64 reclaimedBytes) {
    if (applicationIsActive()) return;
    const QString size = formattedByteCount(reclaimedBytes);
    postNotification(cleanCompletedIdentifier, localizedText(u"Nettoyage terminé ✓"_s, u"Cleanup completed ✓"_s),
                     localizedText(size + u" libéré avec succès sur le disque système."_s,
                                   size + u" reclaimed on the system disk."_s),
                     false);
}

// An unfinished scan is tested first, so its detection count is ignored and the text never claims
// that the file has no threat. The result is forced, so it appears even while the user is in the
// application.
void NotificationManager::notifySecurityFileScanCompleted(const QString& fileName, int detections, bool completed,
                                                          const QString& detail) {
    const QString name = fileName.isEmpty() ? localizedText(u"fichier sélectionné"_s, u"selected file"_s) : fileName;
    QString body;
    if (!completed) {
        body = localizedText(u"Analyse de "_s + name + u" non terminée: "_s + detail,
                             u"Scan of "_s + name + u" not completed: "_s + detail);
    } else if (detections < 1) {
        body = localizedText(u"Analyse de "_s + name + u": aucune menace détectée. "_s + detail,
                             u"Scan of "_s + name + u": no threat detected. "_s + detail);
    } else {
        const QString count = QString::number(detections);
        body = localizedText(u"Analyse de "_s + name + u": "_s + count + u" détection(s). "_s + detail,
                             u"Scan of "_s + name + u": "_s + count + u" detection(s). "_s + detail);
    }
    postNotification(securityFileScanCompletedIdentifier, localizedText(u"Scan fichier terminé"_s, u"File scan completed"_s),
                     body, true);
}

// A false success still announces an end, only with a warning in the title. The body comes from
// the caller and is shown unchanged.
void NotificationManager::notifyDocumentEncryptionCompleted(const QString& body, bool success) {
    const QString title = success ? localizedText(u"Chiffrement terminé ✓"_s, u"Encryption completed ✓"_s)
                                  : localizedText(u"Chiffrement terminé avec avertissement"_s,
                                                  u"Encryption completed with warning"_s);
    postNotification(documentEncryptCompletedIdentifier, title, body, true);
}

// Sharing the identifier with the completed case means a failure replaces an earlier encryption
// result still on screen, and the reverse.
void NotificationManager::notifyDocumentEncryptionFailed(const QString& body) {
    postNotification(documentEncryptCompletedIdentifier, localizedText(u"Échec du chiffrement"_s, u"Encryption failed"_s), body,
                     true);
}

void NotificationManager::notifyDocumentDecryptionCompleted(const QString& body, bool success) {
    const QString title = success ? localizedText(u"Déchiffrement terminé ✓"_s, u"Decryption completed ✓"_s)
                                  : localizedText(u"Déchiffrement terminé avec avertissement"_s,
                                                  u"Decryption completed with warning"_s);
    postNotification(documentDecryptCompletedIdentifier, title, body, true);
}

// Unforced, so nothing is posted when the session expires while the application is active.
void NotificationManager::notifyAdminSessionExpired() {
    postNotification(adminExpiredIdentifier, localizedText(u"Session admin expirée"_s, u"Admin session expired"_s),
                     localizedText(u"Les droits administrateur ont expiré. Ouvre Velmoras pour les réactiver."_s,
                                   u"Administrator privileges expired. Open Velmoras to reactivate them."_s),
                     false);
}

NotificationPresentationOptions NotificationManager::presentationOptions(const NotificationRequest& request) {
    const QString& id = request.identifier;
    // These prefixes cover the identifiers posted with force, as well as the cleaning reminders. A
    // new forced notification needs its prefix here too, or it would arrive without banner and
    // sound over the active application.
    if (id.startsWith(cleanReminderIdentifierPrefix) || id.startsWith(u"docprotection."_s) ||
        id.startsWith(u"security.file-scan."_s)) {
        return NotificationPresentationOption::banner | NotificationPresentationOption::sound;
    }
    // Shown while the application is in the background; kept quiet over the active one.
    if (!applicationIsActive()) return NotificationPresentationOption::banner | NotificationPresentationOption::sound;
    // Empty options do not cancel the delivery: the centre still sends the notification, marked as
    // having no banner and with its sound off.
    return {};
}

// The request and action key are ignored, so a click on any notification has the same effect.
// Queuing lets the centre finish its own click handling before the connected slots run.
void NotificationManager::didReceiveResponse(const NotificationRequest&, const QString&) {
    QMetaObject::invokeMethod(this, [this] { Q_EMIT activationRequested(); }, Qt::QueuedConnection);
}

}  // namespace velmoras
