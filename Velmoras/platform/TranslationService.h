#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace velmoras {

// The outcome of one batch translation: the translated texts in request order, or a failure with
// its reason in both interface languages.
struct TranslationOutcome {
    bool ok = false;
    QStringList texts;
    QString errorFrench;
    QString errorEnglish;

    static TranslationOutcome success(QStringList texts) { return {true, std::move(texts), {}, {}}; }
    static TranslationOutcome failure(QString french, QString english) {
        return {false, {}, std::move(french), std::move(english)};
    }
};

// The system's text translation: one batch of source texts into a target language (a locale
// language identifier such as "fr" or "en"), the source language left to the service. This
// system has none: its service answers every batch with a failure, so callers take their
// fallback path.
class TranslationService {
public:
    using Done = std::function<void(const TranslationOutcome& outcome)>;

    virtual ~TranslationService() = default;

    // Calls `done` once, on the caller's thread, possibly before returning.
    virtual void translate(const QStringList& sources, const QString& targetLanguage, Done done) = 0;

    // The process-wide service (the unavailable one unless replaced).
    static TranslationService& current();
    // Replaces it (null restores the system's); tests.
    static void setCurrent(std::shared_ptr<TranslationService> service);
};

// The service of a system without translation.
class UnavailableTranslationService final : public TranslationService {
public:
    void translate(const QStringList& sources, const QString& targetLanguage, Done done) override;
};

}  // namespace velmoras
