#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace velmoras {

// The on-device models the smart sort may ask: a text recogniser that answers lines with their
// confidences, a word embedding with a lexical tagger, and a language model. Where the system
// has none of them (this Linux side) every question answers "unavailable" and the callers take
// their other roads: keyword rules, and the tesseract program for recognition.
//
// Implementations are thread-safe; the calls block while a model works.
class LocalModels {
public:
    // One recognised line: its best text and a confidence between 0 and 1.
    struct RecognizedLine {
        QString text;
        double confidence = 0;
    };

    // A word tagged by the lexical tagger, with its class.
    struct TaggedWord {
        enum class Kind { noun, verb, adjective, other };
        QString text;
        Kind kind = Kind::other;
    };

    virtual ~LocalModels() = default;

    // Whether this system classifies content on the device at all (the AI pass of smart sort:
    // recognition, keyword scoring, media tags). True here: those are ours.
    virtual bool localClassificationAvailable() const = 0;

    // Whether the text recogniser exists (callers then skip preparing its images).
    virtual bool hasTextRecognizer() const = 0;
    // Recognises French and English text in an image (encoded bytes: PNG, JPEG…), accurate level
    // with language correction: the lines in reading order, or no value when the recogniser is
    // unavailable or fails. `failure` receives the reason of a failure (for the log).
    virtual std::optional<QList<RecognizedLine>> recognizeTextLines(const QByteArray& image, QString* failure) = 0;

    // Whether a word embedding exists for a language ("fr", then "en").
    virtual bool hasWordEmbedding(const QString& language) const = 0;
    // The cosine distance (0 to 2) of two words in that language's embedding; none when a word
    // is unknown or there is no embedding.
    virtual std::optional<double> wordDistance(const QString& language, const QString& a, const QString& b) = 0;
    // The words of a text with their lexical classes, in order; none without a tagger.
    virtual std::optional<QList<TaggedWord>> lexicalWords(const QString& text) = 0;

    // Whether the system language model is present and ready.
    virtual bool languageModelAvailable() const = 0;
    // One answer of the language model to a prompt under instructions; none when unavailable
    // or on failure (`failure` then holds the reason).
    virtual std::optional<QString> respond(const QString& instructions, const QString& prompt, QString* failure) = 0;

    // The process-wide instance (UnavailableLocalModels unless replaced); an empty pointer
    // restores it.
    static std::shared_ptr<LocalModels> current();
    static void setCurrent(std::shared_ptr<LocalModels> models);
};

// This system: no on-device text recogniser, embedding, tagger or language model; local
// classification itself (our keyword scorer, tesseract, media tags) is available.
class UnavailableLocalModels final : public LocalModels {
public:
    bool localClassificationAvailable() const override { return true; }
    bool hasTextRecognizer() const override { return false; }
    std::optional<QList<RecognizedLine>> recognizeTextLines(const QByteArray&, QString*) override { return std::nullopt; }
    bool hasWordEmbedding(const QString&) const override { return false; }
    std::optional<double> wordDistance(const QString&, const QString&, const QString&) override { return std::nullopt; }
    std::optional<QList<TaggedWord>> lexicalWords(const QString&) override { return std::nullopt; }
    bool languageModelAvailable() const override { return false; }
    std::optional<QString> respond(const QString&, const QString&, QString*) override { return std::nullopt; }
};

}  // namespace velmoras
