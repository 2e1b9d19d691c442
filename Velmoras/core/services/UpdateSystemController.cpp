#include "Velmoras/core/services/UpdateSystemController.h"

#include "Velmoras/core/services/LogSink.h"
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"

#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {
constexpr int kStartupCheckDelayMs = 1200;
}

UpdateSystemController::UpdateSystemController(UpdateManager& manager, LogSink* log, LanguageCode languageCode,
                                               QObject* parent)
    : QObject(parent), manager_(manager), log_(log), languageCode_(std::move(languageCode)) {
    const SettingsStore& defaults = SettingsStore::standard();
    autoUpdateEnabled_ = defaults.contains(autoUpdateChecksDefaultsKey) ? defaults.boolValue(autoUpdateChecksDefaultsKey) : true;
}

QString UpdateSystemController::updateAvailabilityKind() const {
    switch (updateAvailabilityState_.kind()) {
        case UpdateManager::AvailabilityState::Kind::available: return u"available"_s;
        case UpdateManager::AvailabilityState::Kind::error: return u"error"_s;
        case UpdateManager::AvailabilityState::Kind::unknown: return u"unknown"_s;
        case UpdateManager::AvailabilityState::Kind::checking: return u"checking"_s;
        case UpdateManager::AvailabilityState::Kind::upToDate: return u"upToDate"_s;
        case UpdateManager::AvailabilityState::Kind::notConfigured: return u"notConfigured"_s;
    }
    return u"unknown"_s;
}

QString UpdateSystemController::updateAvailableVersion() const {
    return updateAvailabilityState_.kind() == UpdateManager::AvailabilityState::Kind::available
               ? updateAvailabilityState_.payload()
               : QString();
}

void UpdateSystemController::setStatusText(const QString& value) {
    updateStatusText_ = value;
    Q_EMIT updateStatusTextChanged();
}

QString UpdateSystemController::updateAvailabilityText(const UpdateManager::AvailabilityState& state) const {
    using Kind = UpdateManager::AvailabilityState::Kind;
    switch (state.kind()) {
        case Kind::available:
            return text(u"Mise à jour disponible: "_s + state.payload(), u"Update available: "_s + state.payload());
        case Kind::error: return text(u"Échec de vérification des mises à jour"_s, u"Update check failed"_s);
        case Kind::unknown:
            return autoUpdateEnabled_ ? text(u"Vérification automatique active"_s, u"Automatic checks are active"_s)
                                      : text(u"Vérification automatique inactive"_s, u"Automatic checks are inactive"_s);
        case Kind::checking: return text(u"Vérification en cours…"_s, u"Checking for updates…"_s);
        case Kind::upToDate: return text(u"Application déjà à jour"_s, u"Application is already up to date"_s);
        case Kind::notConfigured: return text(UpdateManager::notConfiguredFrench, UpdateManager::notConfiguredEnglish);
    }
    return {};
}

void UpdateSystemController::applyUpdateAvailability(const UpdateManager::AvailabilityState& state) {
    updateAvailabilityState_ = state;
    Q_EMIT updateAvailabilityStateChanged();
    setStatusText(updateAvailabilityText(state));
}

void UpdateSystemController::startUpdateSystem() {
    if (updateSystemStarted_) return;
    updateSystemStarted_ = true;

    QPointer<UpdateSystemController> self(this);
    manager_.logger = [self](const QString& message, bool isError) {
        if (!self) return;
        QMetaObject::invokeMethod(
            self.data(), [self, message, isError] { if (self && self->log_) self->log_->appendLog(message, isError); },
            Qt::QueuedConnection);
    };
    manager_.availabilityHandler = [self](const UpdateManager::AvailabilityState& state) {
        if (!self) return;
        QMetaObject::invokeMethod(
            self.data(), [self, state] { if (self) self->applyUpdateAvailability(state); }, Qt::QueuedConnection);
    };
    manager_.startEngine();
    manager_.setAutomaticChecks(autoUpdateEnabled_);
    if (!manager_.isFeedConfigured()) {
        setStatusText(text(UpdateManager::notConfiguredFrench, UpdateManager::notConfiguredEnglish));
        return;
    }
    setStatusText(autoUpdateEnabled_ ? text(u"Vérification automatique active"_s, u"Automatic checks are active"_s)
                                     : text(u"Vérification automatique inactive"_s, u"Automatic checks are inactive"_s));
    if (autoUpdateEnabled_ && !didTriggerStartupAutoUpdateCheck_) {
        didTriggerStartupAutoUpdateCheck_ = true;
        UpdateManager* manager = &manager_;
        QTimer::singleShot(kStartupCheckDelayMs, this, [manager] { manager->runStartupAutoCheck(); });
    }
}

void UpdateSystemController::checkForUpdatesManually() {
    setStatusText(text(u"Vérification en cours…"_s, u"Checking for updates…"_s));
    if (log_) log_->appendLog(text(u"Mises à jour: vérification manuelle lancée."_s, u"Updates: manual check started."_s), false);
    manager_.checkForUpdatesUserInitiated();
}

void UpdateSystemController::setAutoUpdateEnabled(bool enabled) {
    autoUpdateEnabled_ = enabled;
    Q_EMIT autoUpdateEnabledChanged();
    SettingsStore::standard().setBool(autoUpdateChecksDefaultsKey, enabled);
    if (!updateSystemStarted_) return;
    manager_.setAutomaticChecks(enabled);
    // Without a feed the status keeps saying that checks are off.
    if (!manager_.isFeedConfigured()) return;
    setStatusText(enabled ? text(u"Vérification automatique activée"_s, u"Automatic update checks enabled"_s)
                          : text(u"Vérification automatique désactivée"_s, u"Automatic update checks disabled"_s));
    if (enabled) manager_.runStartupAutoCheck();
}

}  // namespace velmoras
