/*
 * Gives the settings and welcome screens their data and actions. The tables of sections, credits
 * and terms hold both languages, and the methods here turn them into variant maps or strings for
 * the language passed in. Acceptance of the terms is read from the settings store once at
 * construction, then kept in step by storeAcceptance. The review model made here shares the
 * scheduler and asks for the acceptance through a callback.
 */
#include "Velmoras/settings/SettingsModel.h"

#include "Velmoras/core/AppInfo.h"
#include "Velmoras/core/services/AppcastUpdater.h"
#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/platform/Workspace.h"
#include "Velmoras/settings/SettingsDefaultsKeys.h"
#include "Velmoras/settings/engine/OpenSourceComponents.h"
#include "Velmoras/settings/engine/SettingsSections.h"
#include "Velmoras/settings/engine/TermsTexts.h"
#include "Velmoras/core/shell/PlatformWords.h"

#include <QUrl>
#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

QString boxName(SettingsSectionBox box) {
    switch (box) {
        case SettingsSectionBox::row: return u"row"_s;
        case SettingsSectionBox::section: return u"section"_s;
        case SettingsSectionBox::none: return u"none"_s;
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new box kind is not handled.
    return u"none"_s;
}

QStringList picked(const QList<LocalizedText>& texts, bool french) {
    QStringList out;
    for (const LocalizedText& text : texts) out.append(text.pick(french));
    return out;
}

}  // namespace

// The context is copied into the base class because the constructor body still needs it, and moves
// it into the review model at the end.
SettingsModel::SettingsModel(FeatureContext context, Dependencies dependencies, QObject* parent)
    : FeatureModel(context, parent),
      scheduler_(dependencies.scheduler ? dependencies.scheduler : DelayScheduler::system()),
      workspace_(dependencies.workspace) {
    eulaAccepted_ = SettingsStore::standard().boolValue(eulaAcceptedDefaultsKey);
    ReviewRequestModel::Dependencies reviewDependencies;
    reviewDependencies.scheduler = scheduler_;
    reviewDependencies.webServiceClient = std::move(dependencies.webServiceClient);
    // Reads the member at each call instead of capturing its value, so terms accepted later in the
    // run count for a review check already scheduled.
    reviewDependencies.isEulaAccepted = [this] { return eulaAccepted_; };
    // This object is the parent and deletes the review model with itself.
    review_ = new ReviewRequestModel(std::move(context), std::move(reviewDependencies), this);
}

// Both models must use one scheduler, so the review model gets the resolved pointer, after null
// has been replaced by the system one.
void SettingsModel::setDelayScheduler(std::shared_ptr<DelayScheduler> scheduler) {
    scheduler_ = scheduler ? std::move(scheduler) : DelayScheduler::system();
    review_->setDelayScheduler(scheduler_);
}

QString SettingsModel::versionText() {
    const QString version = AppInfo::version().trimmed();
    // A version of blanks only is empty after trimming and also gives "Version 1.0".
    return u"Version "_s + (version.isEmpty() ? u"1.0"_s : version);
}

QString SettingsModel::updateFrameworkName() { return AppcastUpdater::displayName; }

// The qualification is needed: inside the class the bare name finds this method, which would call
// itself without end.
QString SettingsModel::mitLicenseNotice() { return velmoras::mitLicenseNotice(); }

// The store is written even when the terms were already accepted; the early return only spares the
// signal. The member changes before the signal, so a reader woken by it sees true.
void SettingsModel::storeAcceptance() {
    SettingsStore::standard().setBool(eulaAcceptedDefaultsKey, true);
    if (eulaAccepted_) return;
    eulaAccepted_ = true;
    Q_EMIT eulaAcceptedChanged();
}

void SettingsModel::acceptTermsFromWelcome() { storeAcceptance(); }

void SettingsModel::acceptTermsFromSettings() { storeAcceptance(); }

bool SettingsModel::openComponentWebPage(const QString& address) {
    if (!isOpenSourceComponentAddress(address)) return false;
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != u"https" || url.host().isEmpty()) return false;
    Workspace& workspace = workspace_ ? *workspace_ : Workspace::shared();
    return workspace.openUrl(url);
}

// The map keys are what the screens read by name, so renaming one here breaks them. Only the tint
// depends on the two states; sectionTint gives it again when they change.
QVariantList SettingsModel::sections(bool french, bool biometryAvailable, bool termsAccepted) const {
    QVariantList out;
    for (const SettingsSection& section : settingsSections()) {
        out.append(QVariantMap{
            {u"key"_s, section.key},
            {u"box"_s, boxName(section.box)},
            {u"symbol"_s, section.symbol},
            {u"fallbackSymbol"_s, section.fallbackSymbol},
            {u"tint"_s, settingsSectionTintName(section.tint, biometryAvailable, termsAccepted)},
            {u"title"_s, section.title.pick(french)},
        });
    }
    return out;
}

QString SettingsModel::sectionTint(const QString& key, bool biometryAvailable, bool termsAccepted) const {
    for (const SettingsSection& section : settingsSections())
        if (section.key == key) return settingsSectionTintName(section.tint, biometryAvailable, termsAccepted);
    // An unknown key gives an empty string, which reads the same as a section without a tint.
    return {};
}

// Only the role is translated; name, license, holder and address are the same in both languages.
QVariantList SettingsModel::components(bool french) const {
    QVariantList out;
    for (const OpenSourceComponent& component : openSourceComponents()) {
        out.append(QVariantMap{
            {u"name"_s, component.name},
            {u"license"_s, component.license},
            {u"role"_s, component.role.pick(french)},
            {u"holder"_s, component.holder},
            {u"webAddress"_s, component.webAddress},
        });
    }
    return out;
}

QStringList SettingsModel::welcomeStatements(bool french) const { return picked(velmoras::welcomeStatements(), french); }

QStringList SettingsModel::termsConditions(bool french) const { return picked(velmoras::termsConditions(), french); }

QString SettingsModel::text(const QString& name, bool french) const { return termsText(name).pick(french); }

QString SettingsModel::updateNote(bool french) const {
    const QString name = updateFrameworkName();
    // The path to the language setting differs between desktops, so the platform is chosen first
    // and the language second.
    if (!textsNameMacOS()) {
        if (french) return u"La fenêtre "_s + name + u" suit la langue du système (Paramètres > Région et langue)."_s;
        return name + u" window follows the system language (Settings > Region & Language)."_s;
    }
    if (french) return u"La fenêtre "_s + name + u" suit la langue système macOS (Réglages > Langue et région)."_s;
    return name + u" window follows macOS system language (System Settings > Language & Region)."_s;
}

bool SettingsModel::sensorStatusIsFailure(const QString& status) const { return velmoras::sensorStatusIsFailure(status); }

}  // namespace velmoras
