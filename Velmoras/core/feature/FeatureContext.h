#pragma once

#include <QString>

#include <functional>

namespace velmoras {

class JobPool;

// What the application hands every feature model: the in-app journal and the language in force
// and the pool its long work runs on.
// Unset entries fall back to harmless defaults (nothing logged, the language setting read afresh).
struct FeatureContext {
    // Adds a line to the journal; main thread only.
    std::function<void(const QString& line, bool isError)> appendLog;
    // "fr" or "en": the language the screens show now.
    std::function<QString()> languageCode;
    // The application's pool for long work (not owned); null: a pool shared by the process.
    JobPool* jobPool = nullptr;
};

}  // namespace velmoras
