#pragma once

#include <QString>

namespace velmoras {

// The sorted list of localisation folders that the unused-language scan no longer offers.
inline const QString unusedLanguagesIgnoredPathsDefaultsKey = QStringLiteral("velmora.scan.unusedLanguages.ignoredPaths");

}  // namespace velmoras
