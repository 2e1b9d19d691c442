#pragma once

#include <QString>

namespace velmoras {

// Chooses the French or the English text of a pair, French first. Reads the language setting
// afresh at every call: "french" and "english" choose; anything else (absent, "system", any
// other text) follows the first preferred system language: French when it begins with "fr".
// Callable from any thread. Returns one of its two arguments unchanged (a shared copy).
QString pickLocalized(const QString& french, const QString& english);

// The French text when the system's first preferred language begins with "fr", else the
// English one, whatever the language setting says.
QString systemLocaleText(const QString& french, const QString& english);

// Whether the system's first preferred language (lower-cased; "en" when there is none)
// begins with "fr".
bool systemPrefersFrench();

}  // namespace velmoras
