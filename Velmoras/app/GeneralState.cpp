#include "Velmoras/app/GeneralState.h"

#include "Velmoras/app/AppViewModel.h"
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"

using namespace Qt::StringLiterals;

namespace velmoras {

GeneralState::GeneralState(AppViewModel& viewModel) : ViewModelPart(viewModel), logModel_(new LogListModel(this)) {
    m_autoUpdateEnabled = true;
    m_updateState = u"unknown"_s;
    connect(this, &GeneralState::logsChanged, logModel_, [this] { logModel_->sync(m_logs); });
}

void GeneralState::clearLogs() { setLogs({}); }

void GeneralState::flushPendingLogEntries() {
    logFlushScheduled = false;
    if (pendingLogEntries.isEmpty()) return;
    m_logs.append(pendingLogEntries);
    Q_EMIT logsChanged();
    pendingLogEntries.clear();  // QList::clear keeps no capacity; reserve it back
    pendingLogEntries.reserve(64);
    if (m_logs.size() > maximumLogEntries) {
        m_logs.remove(0, m_logs.size() - maximumLogEntries);
        Q_EMIT logsChanged();
    }
}

void GeneralState::autoUpdateEnabledDidSet(const bool&) { autoUpdateEnabledDidChange(); }

void GeneralState::autoUpdateEnabledDidChange() {
    SettingsStore::standard().setBool(autoUpdateChecksDefaultsKey, m_autoUpdateEnabled);
    if (!updateSystemStarted) return;
    viewModel().forwardAutomaticUpdateChecks(m_autoUpdateEnabled);
    const bool french = viewModel().currentLanguageCode() == u"fr"_s;
    if (m_autoUpdateEnabled)
        setUpdateStatusText(french ? u"Vérification automatique activée"_s : u"Automatic update checks enabled"_s);
    else
        setUpdateStatusText(french ? u"Vérification automatique désactivée"_s : u"Automatic update checks disabled"_s);
    if (m_autoUpdateEnabled) viewModel().runStartupUpdateCheck();
}

}  // namespace velmoras
