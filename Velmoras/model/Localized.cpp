#include "Velmoras/model/Localized.h"

#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/PreferredLanguages.h"
#include "Velmoras/platform/SettingsStore.h"

namespace velmoras {

bool systemPrefersFrench() {
    const QStringList languages = PreferredLanguages::current();
    const QString first = languages.isEmpty() ? QStringLiteral("en") : languages.first().toLower();
    return first.startsWith(u"fr");
}

QString pickLocalized(const QString& french, const QString& english) {
    const auto setting = SettingsStore::standard().stringValue(appLanguageDefaultsKey);
    if (setting) {
        if (*setting == u"french") return french;
        if (*setting == u"english") return english;
    }
    return systemPrefersFrench() ? french : english;
}

QString systemLocaleText(const QString& french, const QString& english) {
    return systemPrefersFrench() ? french : english;
}

}  // namespace velmoras
