#pragma once

#include "Velmoras/core/services/UpdateManager.h"

#include <QObject>
#include <QString>

#include <functional>

namespace velmoras {

class LogSink;

// The view model's side of updates: connects the update manager's log lines and availability
// states once, starts it, applies the automatic-check setting, schedules the start-up check and
// keeps the one-line status text that the settings footer and the toolbar show. Main thread.
class UpdateSystemController final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool autoUpdateEnabled READ autoUpdateEnabled WRITE setAutoUpdateEnabled NOTIFY autoUpdateEnabledChanged)
    Q_PROPERTY(QString updateStatusText READ updateStatusText NOTIFY updateStatusTextChanged)
    Q_PROPERTY(QString updateAvailabilityKind READ updateAvailabilityKind NOTIFY updateAvailabilityStateChanged)
    Q_PROPERTY(QString updateAvailableVersion READ updateAvailableVersion NOTIFY updateAvailabilityStateChanged)

public:
    using LanguageCode = std::function<QString()>;  // "fr" or "en"

    // `log` receives the log lines (the view model's log); `languageCode` is the interface
    // language. The automatic-check setting is read from the user defaults.
    UpdateSystemController(UpdateManager& manager, LogSink* log, LanguageCode languageCode, QObject* parent = nullptr);

    bool autoUpdateEnabled() const { return autoUpdateEnabled_; }
    // Stores the setting; after the update system has started it also applies it at once.
    void setAutoUpdateEnabled(bool enabled);
    QString updateStatusText() const { return updateStatusText_; }
    const UpdateManager::AvailabilityState& updateAvailabilityState() const { return updateAvailabilityState_; }
    QString updateAvailabilityKind() const;
    QString updateAvailableVersion() const;
    bool updateSystemStarted() const { return updateSystemStarted_; }
    bool didTriggerStartupAutoUpdateCheck() const { return didTriggerStartupAutoUpdateCheck_; }

    Q_INVOKABLE void startUpdateSystem();
    Q_INVOKABLE void checkForUpdatesManually();
    QString updateAvailabilityText(const UpdateManager::AvailabilityState& state) const;

Q_SIGNALS:
    void autoUpdateEnabledChanged();
    void updateStatusTextChanged();
    void updateAvailabilityStateChanged();

private:
    bool french() const { return languageCode_ && languageCode_() == u"fr"; }
    QString text(const QString& fr, const QString& en) const { return french() ? fr : en; }
    void setStatusText(const QString& text);
    void applyUpdateAvailability(const UpdateManager::AvailabilityState& state);

    UpdateManager& manager_;
    LogSink* log_;
    LanguageCode languageCode_;
    bool autoUpdateEnabled_ = true;
    QString updateStatusText_;
    UpdateManager::AvailabilityState updateAvailabilityState_ = UpdateManager::AvailabilityState::unknown();
    bool updateSystemStarted_ = false;
    bool didTriggerStartupAutoUpdateCheck_ = false;
};

}  // namespace velmoras
