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

QString languageCodeForSetting(const std::optional<QString>& setting) {
    if (setting) {
        if (*setting == u"french") return QStringLiteral("fr");
        if (*setting == u"english") return QStringLiteral("en");
    }
    return systemPrefersFrench() ? QStringLiteral("fr") : QStringLiteral("en");
}

QString pickLocalized(const QString& french, const QString& english) {
    return languageCodeForSetting(SettingsStore::standard().stringValue(appLanguageDefaultsKey)) == u"fr" ? french : english;
}

QString systemLocaleText(const QString& french, const QString& english) {
    return systemPrefersFrench() ? french : english;
}

}  // namespace velmoras
