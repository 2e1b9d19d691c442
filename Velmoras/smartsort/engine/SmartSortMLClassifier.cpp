/*
 * Turns text, documents, video frames, audio tags or a language model's answer into a document
 * class with a confidence. The first four meet in one scoring routine: a marker decides at once,
 * otherwise the best-ranked class must pass score thresholds; a few known audio types are settled
 * before it. The language model path stands apart, building a prompt from the class labels and
 * searching the answer for them. The constructor fills in missing services and later calls only
 * use them, so the methods need no fixed order.
 */
#include "Velmoras/smartsort/engine/SmartSortMLClassifier.h"

#include "Velmoras/model/smartsort/SmartSortPredictionRules.h"
#include "Velmoras/model/smartsort/SmartSortText.h"
#include "Velmoras/smartsort/engine/SmartSortDocumentReaders.h"
#include "Velmoras/smartsort/engine/SmartSortSubfolderMatcher.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

using P = SmartSortNamePrediction;

// Shared by the keyword ranking and the language model prompt, so both offer the same choice of
// classes.
bool offeredToRankings(P p) { return p != P::screenshots && p != P::photosByDate && p != P::manualSort; }

// The name is the key that ties a group to its entry in the redirection's priority list; the two
// spellings must stay identical, or the group is found but redirects nothing.
struct Group {
    const char16_t* name;
    QStringList keywords;
};

const QList<Group>& receiptGroups() {
    static const QList<Group> groups{
        {u"contrat", {u"contrat"_s, u"contrat api"_s, u"avenant"_s, u"conditions generales"_s, u"conditions generales de vente"_s,
                      u"cgv"_s, u"cgu"_s, u"terms and conditions"_s}},
        {u"administratif", {u"administratif"_s, u"lettre"_s, u"attestation"_s, u"justificatif de domicile"_s,
                            u"justificatif residence"_s, u"accuse d'enregistrement"_s}},
        {u"fiscal", {u"attestation fiscale"_s, u"avis d'imposition"_s, u"dgfip"_s, u"impots.gouv"_s}},
        {u"livraison", {u"bon de livraison"_s, u"delivery note"_s, u"packing slip"_s, u"packing list"_s}},
        {u"commande", {u"bon de commande"_s, u"purchase order"_s, u"devis"_s, u"quotation"_s, u"estimate"_s}},
    };
    return groups;
}

}  // namespace

SmartSortTextEvidence SmartSortTextEvidence::builtIn() {
    return {&smartSortDocumentMarkerPrediction, &SmartSortMLClassifier::rankedKeywordMatches};
}

// Each part is filled in on its own, so a caller can replace the ranking and keep the built-in
// marker. Afterwards marker, ranking and run can be called without a check. The recogniser gets no
// default: without one, video frames give no result.
SmartSortMLClassifier::SmartSortMLClassifier(Setup setup) : setup_(std::move(setup)) {
    const SmartSortTextEvidence builtIn = SmartSortTextEvidence::builtIn();
    if (!setup_.evidence.marker) setup_.evidence.marker = builtIn.marker;
    if (!setup_.evidence.ranking) setup_.evidence.ranking = builtIn.ranking;
    if (!setup_.run) setup_.run = smartSortRunTool;
    if (!setup_.models) setup_.models = LocalModels::current();
    if (!setup_.metadata) setup_.metadata = MetadataIndex::current();
}

// Only the part after the last dot counts, so "a.tar.gz" is judged as "gz". Text without a path is
// treated as a document.
SmartSortFileCategory SmartSortMLClassifier::categoryForPath(const QString& path) {
    if (path.isEmpty()) return SmartSortFileCategory::documents;
    return smartSortCategoryForExtension(QFileInfo(path).suffix());
}

std::optional<QString> SmartSortMLClassifier::lowercasedExtension(const QString& path) {
    if (path.isEmpty()) return std::nullopt;
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension.isEmpty()) return std::nullopt;
    return extension;
}

QList<SmartSortRankedMatch> SmartSortMLClassifier::rankedKeywordMatches(const QString& text, SmartSortFileCategory category,
                                                                        const std::optional<QString>& extension) {
    QList<SmartSortRankedMatch> ranked;
    for (const P p : allCases<P>()) {
        if (!offeredToRankings(p)) continue;
        if (auto evidence = keywordScore(p, text, category, extension)) ranked.append({p, *evidence});
    }
    // The candidates were gathered in declaration order, and the stable sort keeps that order for
    // full ties. Score and match count pairs of 12/2, 9/5 and 12/3 come out as 12/3, 12/2, 9/5.
    std::stable_sort(ranked.begin(), ranked.end(), [](const SmartSortRankedMatch& a, const SmartSortRankedMatch& b) {
        if (a.evidence.score != b.evidence.score) return a.evidence.score > b.evidence.score;
        return a.evidence.matchCount > b.evidence.matchCount;
    });
    return ranked;
}

QStringList SmartSortMLClassifier::receiptConflictMarkers(const QString& text) {
    const QString folded = smartSortFolded(text);
    QStringList found;
    for (const Group& group : receiptGroups())
        if (smartSortTextContainsAny(group.keywords, folded)) found << QString::fromUtf16(group.name);
    return found;
}

// Walks its own priority list, not the given groups, so their order does not matter: administratif
// with livraison gives shippingDocuments. The broad administratif group comes last, so a text with
// "attestation fiscale", which also holds its word "attestation", goes to tax.
std::optional<SmartSortNamePrediction> SmartSortMLClassifier::receiptRedirection(const QStringList& groups) {
    static const std::array<std::pair<const char16_t*, P>, 5> priority{{{u"contrat", P::contracts},
                                                                        {u"fiscal", P::tax},
                                                                        {u"livraison", P::shippingDocuments},
                                                                        {u"commande", P::purchaseOrders},
                                                                        {u"administratif", P::administrative}}};
    for (const auto& [name, prediction] : priority)
        if (groups.contains(QString::fromUtf16(name))) return prediction;
    return std::nullopt;
}

// Compares the text's leading words with the class's heaviest keywords by embedding distance.
// Returns 0 when the text is short, a service is missing or no usable word remains, so the caller
// can add the result unconditionally.
double SmartSortMLClassifier::semanticBonus(const QString& text, SmartSortNamePrediction prediction) const {
    const QString folded = smartSortFolded(text);
    if (folded.size() < 20 || !setup_.models) return 0;
    QString language;
    // French is preferred whenever its embedding is present; the language of the text itself is
    // not examined.
    if (setup_.models->hasWordEmbedding(u"fr"_s)) language = u"fr"_s;
    else if (setup_.models->hasWordEmbedding(u"en"_s)) language = u"en"_s;
    else return 0;
    const auto tagged = setup_.models->lexicalWords(folded);
    if (!tagged) return 0;
    QStringList words;
    for (const auto& word : *tagged) {
        if (word.kind == LocalModels::TaggedWord::Kind::other || word.text.size() < 3) continue;
        words << word.text;
        if (words.size() == 40) break;
    }
    if (words.isEmpty()) return 0;
    QList<SmartSortScoredKeyword> anchors = weightedKeywords(prediction);
    // Sorted before the cut, so that the five keywords kept are those with the highest weights.
    std::stable_sort(anchors.begin(), anchors.end(),
                     [](const SmartSortScoredKeyword& a, const SmartSortScoredKeyword& b) { return a.weight > b.weight; });
    if (anchors.size() > 5) anchors.resize(5);
    if (anchors.isEmpty()) return 0;
    int hits = 0;
    double bonus = 0;
    for (const SmartSortScoredKeyword& anchor : anchors) {
        const QString folder = smartSortFolded(anchor.keyword);
        // At most 20 words meet 5 anchors, which limits a call to 100 distance lookups.
        for (qsizetype i = 0; i < words.size() && i < 20; ++i) {
            const auto distance = setup_.models->wordDistance(language, folder, words[i]);
            if (!distance) continue;
            // A distance of 0.4 gives a similarity of 0.8, which passes the limit and adds 1.25 *
            // 0.8 = 1.0. Distances of 0.44 or more add nothing.
            const double similarity = 1 - *distance / 2;
            if (similarity > 0.78) {
                ++hits;
                bonus += 1.25 * similarity;
            }
        }
    }
    // A single close pair counts as chance and gives 0; two pairs at distance 0.4 give 2.0. Hits
    // are counted per pair, so one word close to two anchors is enough.
    return hits >= 2 ? bonus : 0;
}

std::optional<SmartSortMLResult> SmartSortMLClassifier::classifyText(const QString& text, const QString& path) const {
    const SmartSortFileCategory category = categoryForPath(path);
    const auto extension = lowercasedExtension(path);
    if (const auto marker = setup_.evidence.marker(text, category, extension))
        return SmartSortMLResult{marker->prediction, 0.96, SmartSortMLSignal::nlText};
    const QList<SmartSortRankedMatch> ranked = setup_.evidence.ranking(text, category, extension);
    if (ranked.isEmpty()) return std::nullopt;
    // Relies on the ranking being sorted best first. The bonus is computed for this class alone,
    // so it can lift the class over a threshold but cannot change which class leads.
    const SmartSortRankedMatch& top = ranked.first();
    const double total = semanticBonus(text, top.prediction) + top.evidence.score;
    if (total < 8) return std::nullopt;
    // A lone signal needs a higher total: 9 with one match gives no result, while 9 with two
    // matches gives a confidence of 9 / 30 = 0.3.
    if (top.evidence.matchCount <= 1 && total < 10) return std::nullopt;
    // Checked only after the thresholds, so weak receipt evidence is never redirected. The
    // redirected class gets a fixed confidence, since the total measured receipts and not that
    // class.
    if (top.prediction == P::receipts) {
        if (const auto redirected = receiptRedirection(receiptConflictMarkers(text)))
            return SmartSortMLResult{*redirected, 0.8, SmartSortMLSignal::nlText};
    }
    // Accounting exports are full of invoice words, so with an export term the total must reach
    // 16, a confidence of about 0.53. Below that there is no result; the next-ranked class is not
    // tried.
    if (top.prediction == P::invoices) {
        static const QStringList exportTerms{u"export"_s,        u"csv"_s,          u"xlsx"_s,
                                             u"rapprochement"_s, u"journal comptable"_s, u"grand livre"_s,
                                             u"balance comptable"_s, u"lettrage"_s, u"ecriture comptable"_s};
        if (smartSortTextContainsAny(exportTerms, smartSortFolded(text)) && total < 16) return std::nullopt;
    }
    return SmartSortMLResult{top.prediction, std::clamp(total / 30.0, 0.0, 1.0), SmartSortMLSignal::nlText};
}

std::optional<QString> SmartSortMLClassifier::extractDOCXText(const QString& path) { return smartSortDocxTaggedText(path); }

// The extension is compared exactly and must already be lower case. The read limit applies to the
// plain formats only, and an extension outside these lists gives no text.
std::optional<QString> SmartSortMLClassifier::extractText(const QString& extension, const QString& path, CancellationToken* cancel) const {
    static const QSet<QString> plain{u"txt"_s, u"md"_s, u"csv"_s, u"log"_s, u"json"_s, u"xml"_s, u"html"_s, u"htm"_s};
    if (plain.contains(extension)) return smartSortReadTextPrefix(path, extractReadLimit);
    if (extension == u"rtf"_s || extension == u"rtfd"_s || extension == u"doc"_s)
        return smartSortRichDocumentText(path, extension, setup_.run, cancel);
    if (extension == u"docx"_s) return extractDOCXText(path);
    return std::nullopt;
}

std::optional<SmartSortMLResult> SmartSortMLClassifier::classifyDocument(const QString& path, CancellationToken* cancel) const {
    const auto text = extractText(QFileInfo(path).suffix().toLower(), path, cancel);
    if (!text) return std::nullopt;
    // Whitespace is collapsed before measuring, so blank padding neither satisfies the minimum of
    // 20 nor uses up the 5000 characters that are scored.
    const QString collapsed = smartSortCollapsedWhitespace(*text);
    if (collapsed.size() < 20) return std::nullopt;
    return classifyText(smartSortLeftCharacters(collapsed, 5000), path);
}

std::optional<QByteArray> SmartSortMLClassifier::videoFrame(const QString& path, double seconds, CancellationToken* cancel) const {
    const QString ffmpeg = setup_.ffmpegPath.isEmpty() ? smartSortFindProgram(u"ffmpeg"_s) : setup_.ffmpegPath;
    if (ffmpeg.isEmpty() || !QFileInfo(path).isFile()) return std::nullopt;
    // Placing -ss before -i makes ffmpeg seek in the input instead of decoding up to that time.
    // The "file:" prefix with an absolute path keeps a name holding a colon or a leading dash from
    // being read as a protocol or an option. The final "-" sends the image to standard output.
    const SmartSortToolRun run = setup_.run(ffmpeg,
                                            {u"-nostdin"_s, u"-v"_s, u"error"_s, u"-ss"_s, QString::number(seconds, 'f', 3), u"-i"_s,
                                             u"file:"_s + QFileInfo(path).absoluteFilePath(), u"-frames:v"_s, u"1"_s, u"-f"_s,
                                             u"image2pipe"_s, u"-c:v"_s, u"png"_s, u"-"_s},
                                            {}, setup_.frameTimeLimitSeconds, cancel);
    // ffmpeg can exit successfully without writing a frame, for instance when the time lies past
    // the end, so the PNG signature is checked as well.
    if (!run.succeeded() || !run.output.startsWith("\x89PNG")) return std::nullopt;
    return run.output;
}

std::optional<SmartSortMLResult> SmartSortMLClassifier::classifyVideoFrames(const QString& path, CancellationToken* cancel) const {
    if (setup_.ocr) {
        // The first frame whose text yields a class wins. Time 0 comes last as the fallback for
        // clips too short for the other two.
        for (const double seconds : {1.0, 2.0, 0.0}) {
            if (cancel && cancel->isCancelled()) return std::nullopt;
            const auto frame = videoFrame(path, seconds, cancel);
            if (!frame) continue;
            const auto recognized = setup_.ocr->recognizeText(SmartSortOCRImage{{}, *frame}, true, cancel);
            if (!recognized) continue;
            const auto scored = classifyText(recognized->text, path);
            if (!scored) continue;
            // The better of the two confidences counts: a text score of 0.4 with recognition at
            // 0.8 gives 0.72.
            return SmartSortMLResult{scored->prediction, std::min(1.0, std::max(scored->confidence, 0.9 * recognized->confidence)),
                                     recognized->source == SmartSortClassificationSource::ocrTesseract ? SmartSortMLSignal::ocrTesseract
                                                                                                      : SmartSortMLSignal::ocr};
        }
    }
    // Also reached without a recogniser, or when frames were read but their text fitted no class;
    // cancellation returns earlier and logs nothing.
    qCInfo(smartSortMLLog, "[SmartSort ML] Video OCR frame extraction failed for %s", qUtf8Printable(path));
    return std::nullopt;
}

std::optional<SmartSortMLResult> SmartSortMLClassifier::classifyAudioMetadata(const QString& path) const {
    const auto tags = setup_.metadata ? setup_.metadata->mediaTags(path) : std::nullopt;
    if (!tags) return std::nullopt;
    QStringList values;
    std::optional<QString> type;
    // Iterates over pointers to the fields so that the type tag can be told apart by its address
    // below. A blank tag counts as absent.
    for (const auto* value : {&tags->type, &tags->artist, &tags->album, &tags->title}) {
        if (!*value) continue;
        const QString trimmed = (*value)->trimmed();
        if (trimmed.isEmpty()) continue;
        values << trimmed;
        if (value == &tags->type) type = trimmed;
    }
    if (values.isEmpty()) return std::nullopt;
    if (type) {
        const QString lower = type->toLower();
        static const std::array<std::pair<const char16_t*, P>, 3> table{
            {{u"podcast", P::education}, {u"audiobook", P::references}, {u"voice memo", P::manualSort}}};
        for (const auto& [key, prediction] : table)
            if (lower.contains(QString::fromUtf16(key))) return SmartSortMLResult{prediction, 0.7, SmartSortMLSignal::avMetadata};
    }
    const auto scored = classifyText(values.join(u' '), path);
    if (!scored) return std::nullopt;
    // Tags are short and say less than content, so the confidence is scaled down: a marker's 0.96
    // becomes 0.816.
    return SmartSortMLResult{scored->prediction, std::min(1.0, scored->confidence * 0.85), SmartSortMLSignal::avMetadata};
}

QString SmartSortMLClassifier::languageModelInstructions() {
    return u"You classify files into one existing category. Return only the chosen category label."_s;
}

QString SmartSortMLClassifier::languageModelPrompt(const QString& fileName, const std::optional<QString>& content,
                                                   const QString& typeLabel) {
    QStringList labels;
    // These labels must be the same raw values the answer parser searches for.
    for (const P p : allCases<P>())
        if (offeredToRankings(p)) labels << rawValue(p);
    QString prompt = u"File: "_s + fileName + u"\nType: "_s + typeLabel + u"\nCategories: "_s + labels.join(u", "_s) + u'\n';
    if (content && !content->isEmpty()) prompt += u"Content: "_s + smartSortLeftCharacters(*content, 800) + u'\n';
    // Ends without a line break so that the model continues with the label.
    prompt += u"Best category:"_s;
    return prompt;
}

std::optional<SmartSortMLResult> SmartSortMLClassifier::parseLanguageModelAnswer(const QString& answer) {
    const QString lower = answer.trimmed().toLower();
    // Searching inside the answer tolerates extra words around the label. If several labels occur,
    // the class declared first wins, not the one mentioned first. Classes left out of the prompt
    // are accepted here too.
    for (const P p : allCases<P>())
        if (lower.contains(rawValue(p).toLower())) return SmartSortMLResult{p, 0.85, SmartSortMLSignal::foundationModel};
    return std::nullopt;
}

std::optional<SmartSortMLResult> SmartSortMLClassifier::classifyWithLanguageModel(const QString& fileName,
                                                                                  const std::optional<QString>& content,
                                                                                  const QString& typeLabel) const {
    // Availability is tested before the prompt is built. A missing model, a failed call and an
    // answer without a known label all look the same to the caller; only the failed call is
    // logged.
    if (!setup_.models || !setup_.models->languageModelAvailable()) return std::nullopt;
    QString failure;
    const auto answer = setup_.models->respond(languageModelInstructions(), languageModelPrompt(fileName, content, typeLabel), &failure);
    if (!answer) {
        qCDebug(smartSortMLLog, "FoundationModels classification failed: %s", qUtf8Printable(failure));
        return std::nullopt;
    }
    return parseLanguageModelAnswer(*answer);
}

}  // namespace velmoras
