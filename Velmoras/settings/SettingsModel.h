#pragma once

#include "Velmoras/core/feature/FeatureModel.h"
#include "Velmoras/core/feature/ViewModelProperty.h"
#include "Velmoras/settings/ReviewRequestModel.h"

#include <QString>
#include <QVariantList>

namespace velmoras {

class Workspace;

// The settings and about sheet, the terms of use and the first-run welcome: the acceptance of
// the terms (the user default `eulaAccepted`, only ever written true), the sheet's section
// table, credits and texts, and the opening of a credited project's page. It owns the review
// request of the run. Main thread only.
class SettingsModel final : public FeatureModel {
    Q_OBJECT
    Q_PROPERTY(bool eulaAccepted READ eulaAccepted NOTIFY eulaAcceptedChanged)
    Q_PROPERTY(ReviewRequestModel* review READ review CONSTANT)
    // "Version " and the application's version ("1.0" when it has none).
    Q_PROPERTY(QString versionText READ versionText CONSTANT)
    // The self-update framework named by the update note.
    Q_PROPERTY(QString updateFrameworkName READ updateFrameworkName CONSTANT)
    Q_PROPERTY(QString mitLicenseNotice READ mitLicenseNotice CONSTANT)

public:
    struct Dependencies {
        // The delayed checks of the welcome sheet and the review request (Qt timers if unset).
        std::shared_ptr<DelayScheduler> scheduler;
        // Where credited pages open (the process-wide workspace if unset).
        Workspace* workspace = nullptr;
        // The review requests' client; null until the application made it.
        std::function<WebServiceClient*()> webServiceClient;
    };

    SettingsModel(FeatureContext context, Dependencies dependencies, QObject* parent = nullptr);

    bool eulaAccepted() const { return eulaAccepted_; }
    ReviewRequestModel* review() const { return review_; }
    DelayScheduler& scheduler() const { return *scheduler_; }
    // Replaces the delay scheduler of the welcome check and the review request (tests).
    void setDelayScheduler(std::shared_ptr<DelayScheduler> scheduler);
    static QString versionText();
    static QString updateFrameworkName();
    static QString mitLicenseNotice();

    // The welcome sheet's accept button: stores the acceptance (the sheet's closing is the main
    // view's).
    Q_INVOKABLE void acceptTermsFromWelcome();
    // The settings sheet's accept button: the same; the sheet stays open.
    Q_INVOKABLE void acceptTermsFromSettings();

    // Opens a credited project's page in the default browser: only the https addresses of the
    // components table; anything else does nothing. True when the desktop took it.
    Q_INVOKABLE bool openComponentWebPage(const QString& address);

    // The sheet's sections in order: key, box ("row", "section", "none"), symbol, tint (a
    // colour name of the theme, empty for none; the two state tints for the states given) and
    // title in the language asked.
    Q_INVOKABLE QVariantList sections(bool french, bool biometryAvailable = false, bool termsAccepted = false) const;
    // The tint of one section in the current states (the screens follow the states with it
    // without rebuilding the sections).
    Q_INVOKABLE QString sectionTint(const QString& key, bool biometryAvailable, bool termsAccepted) const;
    // The ten credited components: name, license, role, holder, webAddress.
    Q_INVOKABLE QVariantList components(bool french) const;
    Q_INVOKABLE QStringList welcomeStatements(bool french) const;
    Q_INVOKABLE QStringList termsConditions(bool french) const;
    // A single text of the welcome and settings sheets by name ("welcome.title", ...).
    Q_INVOKABLE QString text(const QString& name, bool french) const;
    // The update note, naming the self-update framework.
    Q_INVOKABLE QString updateNote(bool french) const;
    // Whether the sensor check's status reads as a failure (the red mark).
    Q_INVOKABLE bool sensorStatusIsFailure(const QString& status) const;

Q_SIGNALS:
    void eulaAcceptedChanged();

private:
    void storeAcceptance();

    std::shared_ptr<DelayScheduler> scheduler_;
    Workspace* workspace_;
    ReviewRequestModel* review_;
    bool eulaAccepted_ = false;
};

}  // namespace velmoras
