#pragma once

#include <QString>

#include <optional>

namespace velmoras {

// The one language rule: "fr" or "en" for a raw interface-language setting. "french" and
// "english" choose; anything else (absent, "system", any other text) follows the first
// preferred system language: "fr" when it begins with "fr". The view model's language state and
// pickLocalized both resolve the setting with it.
QString languageCodeForSetting(const std::optional<QString>& setting);

// Chooses the French or the English text of a pair, French first. Reads the language setting
// afresh at every call and resolves it with languageCodeForSetting. Callable from any thread.
// Returns one of its two arguments unchanged (a shared copy).
QString pickLocalized(const QString& french, const QString& english);

// The French text when the system's first preferred language begins with "fr", else the
// English one, whatever the language setting says.
QString systemLocaleText(const QString& french, const QString& english);

// The French or the English text, for code that already holds the language it draws in.
inline QString pick(bool french, const QString& frenchText, const QString& englishText) {
    return french ? frenchText : englishText;
}

// A duration in seconds with one decimal, as each language writes it: "2.5s" in English,
// "2,5 s" in French (decimal comma, a no-break space before the unit). Not finite: zero.
QString secondsText(double seconds, bool french);

// Whether the system's first preferred language (lower-cased; "en" when there is none)
// begins with "fr".
bool systemPrefersFrench();

}  // namespace velmoras
