#pragma once

#include "Velmoras/troubleshoot/engine/EvaluationRules.h"

#include <QString>

#include <optional>

// This desktop's words in the troubleshooting texts written for macOS: the phrases that name a
// macOS thing with a counterpart here (the Mac, the Finder, WindowServer, launchd's agents,
// System Settings) in the counterpart's words, in French and in English. A text without one
// comes back unchanged.
namespace velmoras::troubleshoot {

QString linuxWords(const QString& text, bool french);

// The title and description of a built-in category on this desktop, where its macOS ones name a
// macOS thing; none for the others.
struct CategoryWords {
    Texts title;
    Texts description;
};
std::optional<CategoryWords> linuxCategoryWords(const QString& categoryId);

}  // namespace velmoras::troubleshoot
