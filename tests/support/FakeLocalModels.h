#pragma once

#include "Velmoras/platform/LocalModels.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <atomic>

namespace velmoras::test {

// On-device models answered from the test's tables.
class FakeLocalModels final : public LocalModels {
public:
    bool localClassification = true;
    // The recogniser: present when `lines` is set; `failure` makes it fail with that reason.
    std::optional<QList<RecognizedLine>> lines;
    QString recognitionFailure;
    std::atomic<int> recognitionCalls{0};
    // The embedding of the "fr" language: distances by "a|b"; the tagger's words.
    bool frenchEmbedding = false;
    QHash<QString, double> distances;
    std::optional<QList<TaggedWord>> taggedWords;
    // The language model: available with an answer, or failing with `modelFailure`.
    bool languageModel = false;
    std::optional<QString> answer;
    QString modelFailure;
    QString lastPrompt;
    std::atomic<int> modelCalls{0};

    bool localClassificationAvailable() const override { return localClassification; }
    bool hasTextRecognizer() const override { return lines.has_value() || !recognitionFailure.isEmpty(); }
    std::optional<QList<RecognizedLine>> recognizeTextLines(const QByteArray&, QString* failure) override {
        ++recognitionCalls;
        if (!recognitionFailure.isEmpty()) {
            if (failure) *failure = recognitionFailure;
            return std::nullopt;
        }
        return lines;
    }
    bool hasWordEmbedding(const QString& language) const override { return frenchEmbedding && language == QStringLiteral("fr"); }
    std::optional<double> wordDistance(const QString&, const QString& a, const QString& b) override {
        const auto it = distances.constFind(a + u'|' + b);
        if (it == distances.cend()) return std::nullopt;
        return *it;
    }
    std::optional<QList<TaggedWord>> lexicalWords(const QString&) override { return taggedWords; }
    bool languageModelAvailable() const override { return languageModel; }
    std::optional<QString> respond(const QString&, const QString& prompt, QString* failure) override {
        ++modelCalls;
        QMutexLocker lock(&mutex_);
        lastPrompt = prompt;
        if (!modelFailure.isEmpty()) {
            if (failure) *failure = modelFailure;
            return std::nullopt;
        }
        return answer;
    }

private:
    QMutex mutex_;
};

}  // namespace velmoras::test
