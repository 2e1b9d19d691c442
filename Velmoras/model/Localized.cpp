/*
 * Chooses between French and English texts, either from the stored language setting with the
 * system language as fallback or from the system language alone, and formats durations to suit.
 */
#include "Velmoras/model/Localized.h"

#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/PreferredLanguages.h"
#include "Velmoras/platform/SettingsStore.h"

#include <cmath>

namespace velmoras {

bool systemPrefersFrench() {
    const QStringList languages = PreferredLanguages::current();
    // Lower-casing makes the prefix test ignore case, so "FR-CA" counts as French; an empty list
    // counts as English.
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

QString secondsText(double seconds, bool french) {
    if (!std::isfinite(seconds)) seconds = 0.0;
    // QString::number ignores the locale and writes a point, which the French branch relies on
    // when it swaps in the comma: 2.5 gives "2.5", then "2,5".
    const QString number = QString::number(seconds, 'f', 1);
    if (!french) return number + u's';
    return QString(number).replace(u'.', u',') + QChar(0x00A0) + u's';
}

}  // namespace velmoras
