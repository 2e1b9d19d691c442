/*
 * Publishes buffered log entries in batches and turns the update status code into a sentence. The
 * sentence is not stored: it is built at each read, and the constructor's connections announce
 * when something it depends on has changed. The automatic-update switch is saved at each change
 * but acts on the update system only once that has started.
 */
#include "Velmoras/app/GeneralState.h"

#include "Velmoras/app/AppViewModel.h"
#include "Velmoras/core/services/UpdateManager.h"
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"

using namespace Qt::StringLiterals;

namespace velmoras {

GeneralState::GeneralState(AppViewModel& viewModel) : ViewModelPart(viewModel), logModel_(new LogListModel(this)) {
    // Written straight to the fields, so these defaults emit no signal and the switch is not saved
    // to the settings.
    m_autoUpdateEnabled = true;
    m_updateState = u"unknown"_s;
    m_updateStatus = u"ready"_s;
    connect(this, &GeneralState::logsChanged, logModel_, [this] { logModel_->sync(m_logs); });
    // The text follows its state, the version, the automatic switch and the language.
    for (auto signal : {&GeneralState::updateStatusChanged, &GeneralState::updateVersionChanged,
                        &GeneralState::autoUpdateEnabledChanged})
        connect(this, signal, this, &GeneralState::updateStatusTextChanged);
    connect(viewModel.language(), &LanguageState::appLanguageChanged, this, &GeneralState::updateStatusTextChanged);
}

QString GeneralState::updateStatusText() const {
    const auto text = [this](const QString& fr, const QString& en) { return viewModel().localized(fr, en); };
    const QString& status = m_updateStatus;
    if (status == u"available")
        return text(u"Mise à jour disponible: "_s + m_updateVersion, u"Update available: "_s + m_updateVersion);
    if (status == u"error") return text(u"Échec de vérification des mises à jour"_s, u"Update check failed"_s);
    if (status == u"checking") return text(u"Vérification en cours…"_s, u"Checking for updates…"_s);
    if (status == u"upToDate") return text(u"Application déjà à jour"_s, u"Application is already up to date"_s);
    if (status == u"notConfigured") return text(UpdateManager::notConfiguredFrench, UpdateManager::notConfiguredEnglish);
    if (status == u"automatic")
        return m_autoUpdateEnabled ? text(u"Vérification automatique active"_s, u"Automatic checks are active"_s)
                                   : text(u"Vérification automatique inactive"_s, u"Automatic checks are inactive"_s);
    if (status == u"automaticEnabled")
        return text(u"Vérification automatique activée"_s, u"Automatic update checks enabled"_s);
    if (status == u"automaticDisabled")
        return text(u"Vérification automatique désactivée"_s, u"Automatic update checks disabled"_s);
    // Reached by "ready" and by any code not matched above.
    return text(u"Prêt à vérifier les mises à jour"_s, u"Ready to check for updates"_s);
}

void GeneralState::applyUpdateAvailability(const QString& state, const QString& version) {
    setUpdateState(state);
    // The version is set before the status, so the text is complete once the status changes:
    // "available" with "2.1" reads "Update available: 2.1". Any other state empties the version.
    setUpdateVersion(state == u"available" ? version : QString());
    setUpdateStatus(state == u"unknown" ? u"automatic"_s : state);
}

void GeneralState::clearLogs() { setLogs({}); }

void GeneralState::flushPendingLogEntries() {
    // Lowered even when nothing is pending; otherwise the flag would keep saying that a flush is
    // on its way.
    logFlushScheduled = false;
    if (pendingLogEntries.isEmpty()) return;
    m_logs.append(pendingLogEntries);
    Q_EMIT logsChanged();
    pendingLogEntries.clear();  // QList::clear keeps no capacity; reserve it back
    pendingLogEntries.reserve(64);
    // The oldest entries go first. With 4990 published and 20 pending the log reaches 5010, the
    // first 10 are removed, and a second signal reports the trim.
    if (m_logs.size() > maximumLogEntries) {
        m_logs.remove(0, m_logs.size() - maximumLogEntries);
        Q_EMIT logsChanged();
    }
}

void GeneralState::autoUpdateEnabledDidSet(const bool&) { autoUpdateEnabledDidChange(); }

void GeneralState::autoUpdateEnabledDidChange() {
    // Saved before the start test, so a choice made before the update system runs is kept too.
    SettingsStore::standard().setBool(autoUpdateChecksDefaultsKey, m_autoUpdateEnabled);
    if (!updateSystemStarted) return;
    viewModel().forwardAutomaticUpdateChecks(m_autoUpdateEnabled);
    // Without a feed the switch changes nothing the footer could report.
    if (m_updateState == u"notConfigured") return;
    // Set before the check starts, so this line does not overwrite a status the check reports.
    setUpdateStatus(m_autoUpdateEnabled ? u"automaticEnabled"_s : u"automaticDisabled"_s);
    if (m_autoUpdateEnabled) viewModel().runStartupUpdateCheck();
}

}  // namespace velmoras
