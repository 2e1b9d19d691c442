/*
 * Holds the chosen language, saves it and has the action catalogue rebuilt after it is set. Text
 * pairs are resolved against it at each call.
 */
#include "Velmoras/app/LanguageState.h"

#include "Velmoras/app/AppViewModel.h"
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/model/Localized.h"
#include "Velmoras/platform/SettingsStore.h"

namespace velmoras {

LanguageState::LanguageState(AppViewModel& viewModel) : ViewModelPart(viewModel) {}

void LanguageState::setAppLanguage(AppLanguage language) {
    const bool changed = language != appLanguage_;
    appLanguage_ = language;
    SettingsStore::standard().setString(appLanguageDefaultsKey, rawValue(appLanguage_));
    // Only a real change is announced, while saving and rebuilding happen even when the same
    // language is set again.
    if (changed) Q_EMIT appLanguageChanged();
    viewModel().rebuildActionCatalog();
}

void LanguageState::setAppLanguageSetting(const QString& setting) {
    // A setting that matches no language is ignored.
    if (const auto language = fromRaw<AppLanguage>(setting)) setAppLanguage(*language);
}

QString LanguageState::currentLanguageCode() const { return languageCodeForSetting(rawValue(appLanguage_)); }

QString LanguageState::text(const QString& french, const QString& english) const { return isFrench() ? french : english; }

}  // namespace velmoras
