#include "Velmoras/app/LanguageState.h"

#include "Velmoras/app/AppViewModel.h"
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/PreferredLanguages.h"
#include "Velmoras/platform/SettingsStore.h"

using namespace Qt::StringLiterals;

namespace velmoras {

LanguageState::LanguageState(AppViewModel& viewModel) : ViewModelPart(viewModel) {}

QString LanguageState::currentLanguageCode() const {
    switch (m_appLanguage) {
        case AppLanguage::french:
            return u"fr"_s;
        case AppLanguage::english:
            return u"en"_s;
        case AppLanguage::system:
            break;
    }
    const QStringList preferred = PreferredLanguages::current();
    if (preferred.isEmpty()) return u"en"_s;
    return preferred.constFirst().toLower().startsWith(u"fr"_s) ? u"fr"_s : u"en"_s;
}

QString LanguageState::text(const QString& french, const QString& english) const {
    return currentLanguageCode() == u"fr"_s ? french : english;
}

void LanguageState::appLanguageDidSet(const AppLanguage&) { appLanguageDidChange(); }

void LanguageState::appLanguageDidChange() {
    SettingsStore::standard().setString(appLanguageDefaultsKey, rawValue(m_appLanguage));
    viewModel().rebuildActionCatalog();
}

}  // namespace velmoras
