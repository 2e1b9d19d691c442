#pragma once

#include <QString>

#include <functional>

namespace velmoras {

// What the application hands every feature model: the in-app journal and the language in force.
// Unset entries fall back to harmless defaults (nothing logged, the language setting read afresh).
struct FeatureContext {
    // Adds a line to the journal; main thread only.
    std::function<void(const QString& line, bool isError)> appendLog;
    // "fr" or "en": the language the screens show now.
    std::function<QString()> languageCode;
};

}  // namespace velmoras
