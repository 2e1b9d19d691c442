/*
 * Keeps the state the main window reads and carries out its requests without running any system
 * command: the command operations only write journal lines. Lines pass through appendLog into a
 * buffer, and a zero-delay timer hands the whole batch to the log list model. Each message is
 * worded by text() when it is logged, so a later language change leaves journal lines as they are.
 * Outside service requests go straight to the handler, or wait in a queue until one is set.
 * Nothing here is locked; the buffer, its flag and the queue rely on all calls coming from one
 * thread.
 */
#include "Velmoras/ui/MainWindowModel.h"

#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/model/Localized.h"
#include "Velmoras/platform/SettingsStore.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QTimer>
#include <QUrl>

using namespace Qt::StringLiterals;

#ifndef VELMORAS_WEBSITE_HOST
// Applies only when the build defines no host. The value must be a bare host name, as
// bugReportUrl() adds the scheme and the path itself.
#define VELMORAS_WEBSITE_HOST "www.velmoras.com"
#endif

namespace velmoras {

namespace {
// QPointer turns null when its model is destroyed, so shared() then falls back to the default
// instead of returning a dangling pointer.
QPointer<MainWindowModel> installedModel;
QPointer<MainWindowModel> defaultModel;
}  // namespace

MainWindowModel::MainWindowModel(QObject* parent) : QObject(parent), logs_(new LogListModel(this)) {
    const std::optional<QString> stored = SettingsStore::standard().stringValue(appLanguageDefaultsKey);
    // Anything but the two known values, a missing setting included, becomes "system". The member
    // is set directly, so construction neither writes the setting nor emits languageChanged.
    appLanguage_ = stored && (*stored == u"french"_s || *stored == u"english"_s) ? *stored : u"system"_s;
    setUpdateState(u"unknown"_s);
    setScanState(u"idle"_s);
    // The disk-access probe of this system reports the permission granted.
    setHasFullDiskAccess(true);
}

MainWindowModel::~MainWindowModel() = default;

MainWindowModel* MainWindowModel::shared() {
    if (installedModel) return installedModel;
    // The application object must exist before the first call, since it becomes the parent that
    // deletes this instance.
    if (!defaultModel) defaultModel = new MainWindowModel(QCoreApplication::instance());
    return defaultModel;
}

// Swapping models neither deletes the old one nor signals the change, so code that kept an earlier
// shared() pointer goes on using that object.
void MainWindowModel::setShared(MainWindowModel* model) { installedModel = model; }

void MainWindowModel::setAppLanguage(const QString& language) {
    // Normalised before the comparison: an unknown value counts as "system", so it causes no write
    // and no signal when "system" is already set.
    const QString value = language == u"french"_s || language == u"english"_s ? language : u"system"_s;
    if (value == appLanguage_) return;
    appLanguage_ = value;
    // Member and setting are both updated before the signal, so a slot that reads either one sees
    // the new language.
    SettingsStore::standard().setString(appLanguageDefaultsKey, value);
    Q_EMIT languageChanged();
}

QString MainWindowModel::languageCode() const {
    if (appLanguage_ == u"french"_s) return u"fr"_s;
    if (appLanguage_ == u"english"_s) return u"en"_s;
    // Asked again on each call rather than cached.
    return systemPrefersFrench() ? u"fr"_s : u"en"_s;
}

void MainWindowModel::setActions(const QList<OptimizerAction>& actions) {
    actions_ = actions;
    Q_EMIT actionsChanged();
}

void MainWindowModel::setLastCompletedAction(const std::optional<CompletedActionResult>& result) {
    // Compared before the assignment, while the old title is still there. No result counts as an
    // empty title, and only the title decides whether the signal is sent.
    const bool titleChanged = (lastCompletedAction_ ? lastCompletedAction_->title : QString()) !=
                              (result ? result->title : QString());
    lastCompletedAction_ = result;
    if (titleChanged) Q_EMIT lastCompletedActionChanged();
}

void MainWindowModel::appendLog(const QString& line, bool isError) {
    ShellLogEntry entry;
    entry.line = line;
    entry.isError = isError;
    pendingLogs_.append(entry);
    // The first line of a batch starts the timer and later ones just join: three calls in one turn
    // give a single append of three entries. With this object as the timer's context, the flush is
    // dropped if the model is destroyed first.
    if (flushScheduled_) return;
    flushScheduled_ = true;
    QTimer::singleShot(0, this, &MainWindowModel::flushPendingLogEntries);
}

void MainWindowModel::flushPendingLogEntries() {
    // Cleared even when the buffer is empty, or no later line could start a timer. After a direct
    // call the earlier timer still fires; it publishes what has arrived since, or finds nothing
    // and returns.
    flushScheduled_ = false;
    if (pendingLogs_.isEmpty()) return;
    // The buffer is emptied before the append, so a line logged by a slot reacting to the new rows
    // starts a fresh batch.
    const ShellLogEntryList batch = std::exchange(pendingLogs_, {});
    logs_->append(batch);
}

void MainWindowModel::clearLogs() { logs_->clear(); }

void MainWindowModel::activateAdminSession() {
    if (isRunning()) {
        appendLog(text(u"Une exécution est déjà en cours."_s, u"An execution is already running."_s), true);
        return;
    }
    appendLog(u"=== "_s + text(u"Activation session admin"_s, u"Admin session activation"_s) + u" ==="_s);
    // No administrator runner is attached to this model: the activation fails honestly.
    appendLog(text(u"Activation session admin échouée."_s, u"Failed to enable admin session."_s), true);
    setAdminSessionActive(false);
}

void MainWindowModel::deactivateAdminSession() { setAdminSessionActive(false); }

void MainWindowModel::runOptimizerAction(const OptimizerAction& action, const ActionParameterValues& values) {
    if (isRunning()) {
        appendLog(text(u"Une exécution est déjà en cours."_s, u"An execution is already running."_s), true);
        return;
    }
    appendLog(u"=== "_s + action.title + u" ==="_s);
    // Stays true for an action without steps and for a dry run. Outside a dry run any step makes
    // it false, yet the loop goes on so that each step gets its own line.
    bool success = true;
    for (const CommandStep& step : action.steps) {
        QString command = step.command;
        // With HOST set to "alpha", "ping {{HOST}}" becomes "ping alpha". A placeholder that has
        // no entry in values stays as written.
        for (auto it = values.cbegin(); it != values.cend(); ++it) command.replace(u"{{"_s + it.key() + u"}}"_s, it.value());
        if (dryRun()) {
            appendLog(u"[DRY-RUN] "_s + command);
        } else {
            appendLog(text(u"Étape indisponible sur ce système : "_s, u"Step unavailable on this system: "_s) + step.title, true);
            success = false;
        }
    }
    setLastCompletedAction(CompletedActionResult{action.title, success, 0.0});
}

void MainWindowModel::runLabeledCommand(const QString& command, const QString& label, bool admin, bool ignoreDryRun) {
    Q_UNUSED(admin);
    // ignoreDryRun leads to the failure branch even while dry run is on.
    if (dryRun() && !ignoreDryRun) {
        appendLog(u"[DRY-RUN] "_s + command);
        appendLog(text(u"Terminé: "_s, u"Completed: "_s) + label);
    } else {
        appendLog(text(u"Échec "_s, u"Failure "_s) + label + u" (code 127)"_s, true);
    }
    setIsRunning(false);
}

void MainWindowModel::checkForUpdatesManually() {
    setUpdateStatusText(text(u"Vérification en cours…"_s, u"Checking for updates…"_s));
    appendLog(text(u"Mises à jour: vérification manuelle lancée."_s, u"Updates: manual check started."_s));
}

void MainWindowModel::deleteSelectedDuplicates() {}

void MainWindowModel::openFullDiskAccessSettings() {
    appendLog(text(u"Impossible d'ouvrir automatiquement les Réglages système."_s,
                   u"Unable to open System Settings automatically."_s),
              true);
}

void MainWindowModel::refreshFullDiskAccessStatus() {
    // Derived from the stored property; nothing is probed here, so hasFullDiskAccess must be set
    // beforehand.
    setShowStartupPrivilegesPrompt(!hasFullDiskAccess());
}

void MainWindowModel::handleExternalScanRequest(const QStringList& paths, bool silent) {
    appendLog(text(u"Scan demandé depuis le Finder : "_s, u"Scan requested from the Finder: "_s) +
              QString::number(paths.size()) + (silent ? u" (silent)"_s : QString()));
}

void MainWindowModel::handleFinderDocumentProtectionRequest(const QString& action, const QStringList& paths) {
    appendLog(text(u"Protection documents : "_s, u"Document Protection: "_s) + action + u" · "_s +
              QString::number(paths.size()));
}

void MainWindowModel::activeTabChanged(AppTab) {}

void MainWindowModel::resetFeaturesAfterTabChange(AppTab) {}

QString MainWindowModel::bugReportUrl() const {
    const QString path = isFrench() ? u"bugs.html"_s : u"en/bugs.html"_s;
    const QUrl url(u"https://"_s + QString::fromLatin1(VELMORAS_WEBSITE_HOST) + u"/"_s + path + u"#bug-report"_s);
    // An empty result is the signal for openBugReportPage() to open nothing.
    return url.isValid() && !url.host().isEmpty() ? url.toString() : QString();
}

void MainWindowModel::openBugReportPage() {
    const QString url = bugReportUrl();
    if (!url.isEmpty()) QDesktopServices::openUrl(QUrl(url));
}

// Only asks the event loop to end, so the caller's code after this call still runs.
void MainWindowModel::quitApplication() { QCoreApplication::quit(); }

void MainWindowModel::setServiceRequestHandler(ServiceRequestHandler handler) {
    serviceHandler_ = std::move(handler);
    // An empty handler uninstalls the current one, and later requests are queued again.
    if (!serviceHandler_) return;
    // The queue is taken out before the replay, so a handler that submits or installs again
    // meanwhile cannot disturb this loop or have a request replayed twice.
    const auto queued = std::exchange(pendingServiceRequests_, {});
    for (const auto& request : queued) serviceHandler_(request.first, request.second);
}

void MainWindowModel::submitServiceRequest(const QString& action, const QStringList& paths) {
    if (serviceHandler_) {
        serviceHandler_(action, paths);
        return;
    }
    pendingServiceRequests_.append({action, paths});
}

}  // namespace velmoras
