#pragma once

#include "Velmoras/core/services/AppcastUpdater.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <variant>

namespace velmoras {

class LogSink;

// Drives the application's updater: turns each of its events into one French or English log
// line and an availability state, and runs the start-up, automatic and user-initiated checks.
// Main thread only.
class UpdateManager final : public QObject, public AppcastUpdaterDelegate {
    Q_OBJECT

public:
    // The last thing known about updates; equal by case and payload.
    class AvailabilityState {
    public:
        // notConfigured: no update feed is set, so no check runs.
        enum class Kind { available, error, unknown, checking, upToDate, notConfigured };
        static AvailabilityState available(QString version) { return {Kind::available, std::move(version)}; }
        static AvailabilityState error(QString message) { return {Kind::error, std::move(message)}; }
        static AvailabilityState unknown() { return {Kind::unknown, {}}; }
        static AvailabilityState checking() { return {Kind::checking, {}}; }
        static AvailabilityState upToDate() { return {Kind::upToDate, {}}; }
        static AvailabilityState notConfigured() { return {Kind::notConfigured, {}}; }
        Kind kind() const { return kind_; }
        // The version of `available`, the message of `error`, empty otherwise.
        const QString& payload() const { return payload_; }
        friend bool operator==(const AvailabilityState& a, const AvailabilityState& b) {
            return a.kind_ == b.kind_ && a.payload_ == b.payload_;
        }

    private:
        AvailabilityState(Kind kind, QString payload) : kind_(kind), payload_(std::move(payload)) {}
        Kind kind_;
        QString payload_;
    };

    using Logger = std::function<void(const QString& message, bool isError)>;
    using AvailabilityHandler = std::function<void(const AvailabilityState&)>;

    // The manager with its own updater on `network`, reading `appcastURL` (the build's feed
    // address by default).
    explicit UpdateManager(QNetworkAccessManager* network, QString appcastURL = defaultAppcastURLString(),
                           QObject* parent = nullptr);
    ~UpdateManager() override;

    // The process-wide manager, created on first use.
    static UpdateManager& shared();
    // "https://<update server>/updates/appcast.xml"; the host is a build setting.
    // What the footer and the log say while no feed is set.
    static inline const QString notConfiguredFrench =
        QStringLiteral("Vérifications des mises à jour désactivées : aucune source de mises à jour définie");
    static inline const QString notConfiguredEnglish = QStringLiteral("Update checks are off until an update feed is set");

    // The feed of the settings, else the one the build names; empty when neither is set.
    static QString defaultAppcastURLString();
    // Whether a feed address is set (an unacceptable one still counts: it fails at start).
    bool isFeedConfigured() const;

    AppcastUpdater& updater() { return *updaterController_; }

    Logger logger;
    AvailabilityHandler availabilityHandler;
    // Routes the log lines to a log sink (replaces `logger`).
    void setLogSink(LogSink* sink);

    void startEngine();
    // Sets the updater's automatic-check flag and says so; without a feed it says nothing (the
    // start already said that checks are off).
    void setAutomaticChecks(bool enabled);
    void runStartupAutoCheck();
    void checkForUpdatesUserInitiated();

    bool started() const { return started_; }
    bool pendingUserInitiatedCheck() const { return pendingUserInitiatedCheck_; }
    bool deferredCheckRunning() const { return deferredTimer_.isActive(); }

    static bool isNoUpdateError(const UpdaterError& error);
    static bool isBenignCycleEnd(const UpdaterError& error);
    static QString runtimeContextDescription();
    static QString machineArchitecture();

    // AppcastUpdaterDelegate
    QString appcastURLString() override { return appcastURL_; }
    bool mayPerformUpdateCheck() override;
    void didFindValidUpdate(const AppcastItem& item) override;
    void didNotFindUpdate(const UpdaterError& error) override;
    void didAbort(const UpdaterError& error) override;
    void didFinishUpdateCycle(UpdateCheckKind kind, const std::optional<UpdaterError>& error) override;
    void willDownloadUpdate(const AppcastItem& item, QNetworkRequest& request) override;
    void didDownloadUpdate(const AppcastItem& item) override;
    void failedToDownloadUpdate(const AppcastItem& item, const UpdaterError& error) override;
    void willExtractUpdate(const AppcastItem& item) override;
    void didExtractUpdate(const AppcastItem& item) override;
    void willInstallUpdate(const AppcastItem& item) override;
    void willRelaunchApplication() override;
    bool mayRelaunchApplication() override;

Q_SIGNALS:
    // Bring the application to the front.
    void activationRequested();

private:
    void scheduleDeferredUserCheck();
    void deferredPass();
    void log(const QString& french, const QString& english, bool isError = false);
    void report(const AvailabilityState& state);
    void reportNotConfigured();

    std::unique_ptr<AppcastUpdater> updaterController_;
    QString appcastURL_;
    bool started_ = false;
    bool pendingUserInitiatedCheck_ = false;
    bool didLogRuntimeContext_ = false;
    QString startFailure_;  // the description of a failed engine start
    QTimer deferredTimer_;
    int deferredSleeps_ = 0;
};

}  // namespace velmoras
