/*
 * Drives the appcast updater and turns its events into availability states and log lines in French
 * or English. startEngine() runs once; startup and manual checks start it on demand and go on only
 * if a feed is configured. A manual check that meets a running session is kept in
 * pendingUserInitiatedCheck_, and is taken up by whichever comes first: a pass of the deferred
 * timer or the end of the cycle. Whoever takes it up clears the flag before checking, so one
 * request does not lead to two retries.
 */
#include "Velmoras/core/services/UpdateManager.h"

#include "Velmoras/core/services/LogSink.h"
#include "Velmoras/model/Localized.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QSysInfo>

#include <sys/utsname.h>

#include "Velmoras/core/services/ServiceDefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"

#ifndef VELMORAS_UPDATE_FEED
// An empty value means that no feed is built in, which leaves the user setting as the source of
// the address.
#define VELMORAS_UPDATE_FEED ""
#endif

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {
constexpr int kDeferredPollIntervalMs = 200;
// 25 waits of 200 ms make a deferred manual check poll for about 5 seconds.
constexpr int kDeferredMaximumSleeps = 25;
constexpr int kDownloadTimeoutSeconds = 600;
const QString& frameworkName() { return AppcastUpdater::displayName; }
QString shownVersion(const AppcastItem& item) { return item.shownVersion(); }
}  // namespace

UpdateManager::UpdateManager(QNetworkAccessManager* network, QString appcastURL, QObject* parent)
    : QObject(parent), appcastURL_(std::move(appcastURL)) {
    // Created without starting it; this manager is its delegate.
    updaterController_ = std::make_unique<AppcastUpdater>(network, this);
    // Single shot: deferredPass() arms the timer again for each further wait, so the polling ends
    // as soon as a pass does not.
    deferredTimer_.setSingleShot(true);
    connect(&deferredTimer_, &QTimer::timeout, this, &UpdateManager::deferredPass);
}

UpdateManager::~UpdateManager() = default;

UpdateManager& UpdateManager::shared() {
    // The static holds a plain pointer, and the application object, when there is one, owns the
    // manager. The reference must not be used after the application object is destroyed.
    static UpdateManager* manager = [] {
        auto* network = new QNetworkAccessManager(QCoreApplication::instance());
        auto* m = new UpdateManager(network);
        if (QCoreApplication::instance()) m->setParent(QCoreApplication::instance());
        return m;
    }();
    return *manager;
}

QString UpdateManager::defaultAppcastURLString() {
    // A setting made only of spaces counts as unset and falls through to the built-in address.
    const QString configured = SettingsStore::standard().stringValue(updateFeedDefaultsKey).value_or(QString()).trimmed();
    if (!configured.isEmpty()) return configured;
    return QString::fromUtf8(VELMORAS_UPDATE_FEED).trimmed();
}

bool UpdateManager::isFeedConfigured() const { return !appcastURL_.trimmed().isEmpty(); }

void UpdateManager::reportNotConfigured() {
    report(AvailabilityState::notConfigured());
    log(u"Mises à jour: aucune source de mises à jour définie, vérifications désactivées."_s,
        u"Updates: no update feed is set, checks are off."_s);
}

// The logger keeps the bare pointer, so the sink has to stay alive until another sink or null is
// set here.
void UpdateManager::setLogSink(LogSink* sink) {
    if (!sink) {
        logger = nullptr;
        return;
    }
    logger = [sink](const QString& message, bool isError) { sink->appendLog(message, isError); };
}

// Lines are dropped, not stored, while no logger is set.
void UpdateManager::log(const QString& french, const QString& english, bool isError) {
    if (logger) logger(pickLocalized(french, english), isError);
}

void UpdateManager::report(const AvailabilityState& state) {
    if (availabilityHandler) availabilityHandler(state);
}

QString UpdateManager::machineArchitecture() {
    struct utsname info {};
    // If uname() fails, Qt's own idea of the CPU is used, so the description still names an
    // architecture.
    if (::uname(&info) != 0) return QSysInfo::currentCpuArchitecture();
    return QString::fromLocal8Bit(info.machine);
}

QString UpdateManager::runtimeContextDescription() {
    const QString version = AppcastUpdater::version();
    const QString frameworkVersion = version.isEmpty() ? pickLocalized(u"inconnue"_s, u"unknown"_s) : version;
    return u"OS="_s + QSysInfo::prettyProductName() + u", arch="_s + machineArchitecture() + u", "_s + frameworkName() +
           u'=' + frameworkVersion;
}

// The updater delivers "nothing newer" as an error. The domain and code are tried first; otherwise
// the lowercased description decides, so an error from another domain reading "No update
// available" counts too. The match is on English words, and a translated description would pass
// only by its code.
bool UpdateManager::isNoUpdateError(const UpdaterError& error) {
    if (error.errorDomain == UpdaterError::domain && error.code == UpdaterError::noUpdateError) return true;
    const QString description = error.localizedDescription.toLower();
    return description.contains(u"up to date"_s) || description.contains(u"no update"_s);
}

// Also accepts an installation that was cancelled; it affects how the end of a cycle is logged.
bool UpdateManager::isBenignCycleEnd(const UpdaterError& error) {
    return isNoUpdateError(error) ||
           (error.errorDomain == UpdaterError::domain && error.code == UpdaterError::installationCanceled);
}

// ---- entry points --------------------------------------------------------------------------

void UpdateManager::startEngine() {
    if (started_) return;
    // Set before the outcome is known: after a failed start or a missing feed, later calls return
    // at once and do not try again.
    started_ = true;
    // No feed: nothing to start and nothing failed; the checks stay off.
    if (!isFeedConfigured()) {
        reportNotConfigured();
        return;
    }
    if (const std::optional<UpdaterError> failure = updaterController_->start()) {
        // Kept because start is not repeated; a later manual check reports this same text.
        startFailure_ = failure->localizedDescription;
        report(AvailabilityState::error(failure->localizedDescription));
        log(u"Mises à jour: démarrage "_s + frameworkName() + u" impossible ("_s + failure->localizedDescription + u")."_s,
            u"Updates: unable to start "_s + frameworkName() + u" ("_s + failure->localizedDescription + u")."_s, true);
        return;
    }
    if (!didLogRuntimeContext_) {
        didLogRuntimeContext_ = true;
        const QString context = runtimeContextDescription();
        log(u"Mises à jour: contexte runtime "_s + context + u'.', u"Updates: runtime context "_s + context + u'.');
    }
    log(u"Mises à jour: moteur "_s + frameworkName() + u" démarré."_s, u"Updates: "_s + frameworkName() + u" engine started."_s);
}

void UpdateManager::setAutomaticChecks(bool enabled) {
    // The choice is passed on even without a feed; only the log line is held back.
    updaterController_->setAutomaticallyChecksForUpdates(enabled);
    // Without a feed no check runs, automatic or not: the not-configured line is the true one.
    if (!isFeedConfigured()) return;
    log(u"Mises à jour: vérification automatique "_s + (enabled ? u"activée"_s : u"désactivée"_s) + u'.',
        u"Updates: automatic checks "_s + (enabled ? u"enabled"_s : u"disabled"_s) + u'.');
}

void UpdateManager::runStartupAutoCheck() {
    // Makes the call order free: the engine need not have been started by the caller.
    if (!started_) startEngine();
    if (!isFeedConfigured()) return;
    if (!updaterController_->automaticallyChecksForUpdates()) {
        log(u"Mises à jour: vérification auto au démarrage ignorée (désactivée)."_s,
            u"Updates: startup auto-check skipped (disabled)."_s);
        return;
    }
    if (updaterController_->canCheckForUpdates()) {
        report(AvailabilityState::checking());
        log(u"Mises à jour: vérification automatique au démarrage…"_s, u"Updates: automatic startup check…"_s);
        updaterController_->checkForUpdatesInBackground();
        return;
    }
    // Nothing is scheduled for later here. Unlike a manual check, the startup check sets no
    // pending flag, so it is simply skipped while a session runs.
    log(u"Mises à jour: vérification auto différée (session "_s + frameworkName() + u" en cours)."_s,
        u"Updates: auto-check deferred ("_s + frameworkName() + u" session in progress)."_s);
}

void UpdateManager::checkForUpdatesUserInitiated() {
    if (!started_) startEngine();
    if (!isFeedConfigured()) {
        reportNotConfigured();
        return;
    }
    report(AvailabilityState::checking());
    log(u"Mises à jour: vérification manuelle demandée."_s, u"Updates: manual check requested."_s);
    if (!updaterController_->isStarted()) {
        // The engine could not start (no acceptable feed address): no check will ever run in
        // this run, so the request ends in the start failure instead of waiting for a session.
        report(AvailabilityState::error(startFailure_));
        log(u"Mises à jour: vérification impossible ("_s + startFailure_ + u")."_s,
            u"Updates: unable to check ("_s + startFailure_ + u")."_s, true);
        return;
    }
    // Set before the signal and the session test, so that the request is on record if it cannot
    // run at once.
    pendingUserInitiatedCheck_ = true;
    Q_EMIT activationRequested();
    if (updaterController_->canCheckForUpdates()) {
        // Cleared before the call, so that a cycle ending as a result of this check does not find
        // the flag and open another one.
        pendingUserInitiatedCheck_ = false;
        updaterController_->checkForUpdates();
        return;
    }
    log(u"Mises à jour: session déjà en cours, vérification manuelle différée."_s,
        u"Updates: a session is already running, manual check deferred."_s);
    // The flag stays set across this call; the polling started next, or the end of the running
    // cycle, makes the check again once the updater is free.
    updaterController_->checkForUpdates();
    scheduleDeferredUserCheck();
}

// A new request starts the full waiting time afresh. The zero delay makes the first pass run from
// the event loop, not inside the caller.
void UpdateManager::scheduleDeferredUserCheck() {
    deferredTimer_.stop();  // the earlier polling ends without a line
    deferredSleeps_ = 0;
    deferredTimer_.start(0);
}

void UpdateManager::deferredPass() {
    // While the updater is busy, passes 1 to 25 each arm another 200 ms wait; the 26th finds the
    // counter at 25 and goes on to the result below.
    if (!updaterController_->canCheckForUpdates() && deferredSleeps_ < kDeferredMaximumSleeps) {
        ++deferredSleeps_;
        deferredTimer_.start(kDeferredPollIntervalMs);
        return;
    }
    // didFinishUpdateCycle() may have taken up the request during the wait, and then there is
    // nothing left to do.
    if (!pendingUserInitiatedCheck_) return;
    if (updaterController_->canCheckForUpdates()) {
        pendingUserInitiatedCheck_ = false;
        log(u"Mises à jour: relance de la vérification manuelle."_s, u"Updates: retrying manual check."_s);
        Q_EMIT activationRequested();
        updaterController_->checkForUpdates();
        return;
    }
    // The polling gives up, but the flag remains set: a cycle that ends later still runs the
    // request.
    log(u"Mises à jour: vérification manuelle encore indisponible (session en cours)."_s,
        u"Updates: manual check still unavailable (session in progress)."_s);
}

// ---- updater events ------------------------------------------------------------------------

bool UpdateManager::mayPerformUpdateCheck() {
    // Permission is not withheld here; the call serves to show the checking state for checks that
    // the updater begins by itself as well.
    report(AvailabilityState::checking());
    log(u"Mises à jour: recherche de nouvelle version…"_s, u"Updates: searching for a new version…"_s);
    return true;
}

void UpdateManager::didFindValidUpdate(const AppcastItem& item) {
    const QString v = shownVersion(item);
    report(AvailabilityState::available(v));
    log(u"Mise à jour disponible: "_s + v + u'.', u"Update available: "_s + v + u'.');
}

void UpdateManager::didNotFindUpdate(const UpdaterError& error) {
    // Being up to date is a normal outcome, so it is reported as a state and logged without the
    // error mark. Other reasons become an error state with the updater's text.
    if (isNoUpdateError(error)) {
        report(AvailabilityState::upToDate());
        log(u"Mises à jour: vous êtes déjà à jour."_s, u"Updates: app is already up to date."_s);
        return;
    }
    report(AvailabilityState::error(error.localizedDescription));
    log(u"Mises à jour: aucune mise à jour trouvée ("_s + error.localizedDescription + u")."_s,
        u"Updates: no update found ("_s + error.localizedDescription + u")."_s, true);
}

// Sorts errors as didNotFindUpdate() does, so an abort that only means "no update" does not appear
// as a failure.
void UpdateManager::didAbort(const UpdaterError& error) {
    if (isNoUpdateError(error)) {
        report(AvailabilityState::upToDate());
        log(u"Mises à jour: vous êtes déjà à jour."_s, u"Updates: app is already up to date."_s);
        return;
    }
    report(AvailabilityState::error(error.localizedDescription));
    log(u"Mises à jour: échec ("_s + error.localizedDescription + u")."_s,
        u"Updates: failed ("_s + error.localizedDescription + u")."_s, true);
}

// Logs the end in one of three ways and reports no availability state itself, which leaves the
// state set by the earlier events in place. Then it looks after a waiting manual check.
void UpdateManager::didFinishUpdateCycle(UpdateCheckKind, const std::optional<UpdaterError>& error) {
    if (!error) {
        log(u"Mises à jour: cycle terminé sans erreur."_s, u"Updates: cycle finished without error."_s);
    } else if (isBenignCycleEnd(*error)) {
        log(u"Mises à jour: cycle terminé ("_s + error->localizedDescription + u")."_s,
            u"Updates: cycle finished ("_s + error->localizedDescription + u")."_s);
    } else {
        log(u"Mises à jour: cycle terminé avec erreur ("_s + error->localizedDescription + u")."_s,
            u"Updates: cycle finished with error ("_s + error->localizedDescription + u")."_s, true);
    }
    if (!pendingUserInitiatedCheck_) return;
    if (updaterController_->canCheckForUpdates()) {
        // A timer pass still outstanding will find the flag cleared and return without a second
        // check.
        pendingUserInitiatedCheck_ = false;
        log(u"Mises à jour: fin de session détectée, ouverture de la fenêtre "_s + frameworkName() + u'.',
            u"Updates: session end detected, opening "_s + frameworkName() + u" window."_s);
        Q_EMIT activationRequested();
        // After the cycle's own work is done: the updater is still finishing it.
        QMetaObject::invokeMethod(this, [this] { updaterController_->checkForUpdates(); }, Qt::QueuedConnection);
        return;
    }
    // The updater can still be busy at this point, so the polling begins again with its counter at
    // zero.
    scheduleDeferredUserCheck();
}

void UpdateManager::willDownloadUpdate(const AppcastItem& item, QNetworkRequest& request) {
    // Qt takes milliseconds, hence 600 * 1000 = 600000. The limit applies to a transfer that
    // stands still, not to the whole download, so a slow one that keeps moving may take longer.
    request.setTransferTimeout(kDownloadTimeoutSeconds * 1000);
    const QString v = shownVersion(item);
    const QString seconds = QString::number(kDownloadTimeoutSeconds);
    log(u"Mises à jour: téléchargement de "_s + v + u" démarré (timeout "_s + seconds + u"s)."_s,
        u"Updates: download of "_s + v + u" started (timeout "_s + seconds + u"s)."_s);
}

void UpdateManager::didDownloadUpdate(const AppcastItem& item) {
    const QString v = shownVersion(item);
    log(u"Mises à jour: téléchargement terminé ("_s + v + u")."_s, u"Updates: download finished ("_s + v + u")."_s);
}

// Writes an error line but leaves the availability state as it was.
void UpdateManager::failedToDownloadUpdate(const AppcastItem& item, const UpdaterError& error) {
    const QString v = shownVersion(item);
    log(u"Mises à jour: échec téléchargement ("_s + v + u") — "_s + error.localizedDescription + u'.',
        u"Updates: download failed ("_s + v + u") — "_s + error.localizedDescription + u'.', true);
}

void UpdateManager::willExtractUpdate(const AppcastItem& item) {
    const QString v = shownVersion(item);
    log(u"Mises à jour: extraction en cours ("_s + v + u")."_s, u"Updates: extracting ("_s + v + u")."_s);
}

void UpdateManager::didExtractUpdate(const AppcastItem& item) {
    const QString v = shownVersion(item);
    log(u"Mises à jour: extraction terminée ("_s + v + u")."_s, u"Updates: extraction finished ("_s + v + u")."_s);
}

void UpdateManager::willInstallUpdate(const AppcastItem& item) {
    const QString v = shownVersion(item);
    log(u"Mises à jour: installation en cours ("_s + v + u")."_s, u"Updates: installing ("_s + v + u")."_s);
}

void UpdateManager::willRelaunchApplication() {
    log(u"Mises à jour: relance de l'application demandée par "_s + frameworkName() + u'.',
        u"Updates: application relaunch requested by "_s + frameworkName() + u'.');
}

// Does not hold back the relaunch; the answer is yes in each case, and the line records that it
// was asked.
bool UpdateManager::mayRelaunchApplication() {
    log(u"Mises à jour: validation relance application (autorisé)."_s, u"Updates: relaunch validation (allowed)."_s);
    return true;
}

}  // namespace velmoras
