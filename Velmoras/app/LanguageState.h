#pragma once

#include "Velmoras/app/AppLanguage.h"
#include "Velmoras/app/ViewModelPart.h"

#include <QString>

namespace velmoras {

// The interface language: the one language state of the application. The setting is stored
// under the interface-language key before the change is announced, so pickLocalized (which
// reads the stored setting) and every screen bound to this object agree at once; both resolve
// the setting with languageCodeForSetting.
class LanguageState final : public ViewModelPart {
    Q_OBJECT
    Q_PROPERTY(AppLanguage appLanguage READ appLanguage WRITE setAppLanguage NOTIFY appLanguageChanged)
    // The raw setting for the screens: "system", "french" or "english"; other texts are ignored.
    Q_PROPERTY(QString appLanguageSetting READ appLanguageSetting WRITE setAppLanguageSetting NOTIFY appLanguageChanged)
    // "fr" or "en".
    Q_PROPERTY(QString languageCode READ currentLanguageCode NOTIFY appLanguageChanged)
    Q_PROPERTY(bool french READ isFrench NOTIFY appLanguageChanged)

public:
    explicit LanguageState(AppViewModel& viewModel);

    AppLanguage appLanguage() const { return appLanguage_; }
    // Stores the setting, announces a change, then rebuilds the texts built from it (the action
    // catalogue). Every assignment stores and rebuilds, also one that keeps the value.
    void setAppLanguage(AppLanguage language);
    QString appLanguageSetting() const { return rawValue(appLanguage_); }
    void setAppLanguageSetting(const QString& setting);

    // "fr" or "en", from the setting and, for `system`, the first preferred system language.
    Q_INVOKABLE QString currentLanguageCode() const;
    bool isFrench() const { return currentLanguageCode() == u"fr"; }
    // The French or the English text by currentLanguageCode().
    Q_INVOKABLE QString text(const QString& french, const QString& english) const;

Q_SIGNALS:
    void appLanguageChanged();

private:
    AppLanguage appLanguage_ = AppLanguage::system;
};

}  // namespace velmoras
