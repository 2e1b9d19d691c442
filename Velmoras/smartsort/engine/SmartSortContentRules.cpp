/*
 * Turns a document's text into a classification decision and moves images off document classes.
 * Text arrives through documentTextDecision, which reads the file, or scannedPDFDecision, which
 * uses recognised text; both hand it to documentContentDecision, where the first rule that applies
 * ends the search. An empty optional means that the text gave no usable evidence and leaves the
 * choice to the caller. The image policy works apart from this, on a finished item list. The
 * instance methods are const and read their services and evidence functions from the setup fixed
 * at construction.
 */
#include "Velmoras/smartsort/engine/SmartSortContentRules.h"

#include "Velmoras/model/Localized.h"
#include "Velmoras/model/smartsort/SmartSortMarkerLists.h"
#include "Velmoras/model/smartsort/SmartSortPredictionRules.h"
#include "Velmoras/model/smartsort/SmartSortText.h"
#include "Velmoras/smartsort/engine/SmartSortSubfolderMatcher.h"

#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

using P = SmartSortNamePrediction;
using S = SmartSortClassificationSource;

// The name points to a string literal, so it needs no owner; it is what ends up in a decision's
// family list and reason text.
struct Family {
    const char16_t* name;
    QStringList keywords;
};

// Keywords are written in lower case and without accents because they are looked up in folded
// text. The order of the rows is the order of the families in the results.
const QList<Family>& documentFamilies() {
    static const QList<Family> families{
        {u"contrat", {u"contrat"_s, u"avenant"_s}},
        {u"commande", {u"bon de commande"_s, u"purchase order"_s}},
        {u"devis", {u"devis"_s, u"quotation"_s, u"estimate"_s}},
        {u"livraison", {u"bon de livraison"_s, u"delivery note"_s, u"packing slip"_s, u"packing list"_s}},
        {u"fiscal", {u"attestation fiscale"_s, u"avis d'imposition"_s, u"dgfip"_s, u"impots.gouv"_s}},
        {u"administratif", {u"justificatif"_s, u"accuse d'enregistrement"_s, u"echeancier"_s, u"avis d'echeance"_s}},
        {u"comptabilite", {u"export"_s, u"csv"_s, u"rapprochement"_s, u"journal comptable"_s}},
    };
    return families;
}

// Classes that an image may keep whatever its name is. manualSort is among them, so the image
// policy leaves an item that is already there untouched, with its own decision and confidence.
const QSet<P>& imageClasses() {
    static const QSet<P> classes{P::screenshots, P::photosByDate, P::scannedDocs, P::creativeProjects, P::logos,
                                 P::gameAssets,  P::wallpapers,   P::socialMedia, P::webAssets,        P::memes,
                                 P::references,  P::films,        P::gifsAnimations, P::manualSort};
    return classes;
}

}  // namespace

// The switch has no default, which lets a compiler warn when a new signal is added without a
// source. The last return serves values outside the enumeration.
SmartSortClassificationSource smartSortSourceForSignal(SmartSortMLSignal signal) {
    switch (signal) {
    case SmartSortMLSignal::ocr: return S::ocrVision;
    case SmartSortMLSignal::ocrTesseract: return S::ocrTesseract;
    case SmartSortMLSignal::nlText: return S::mlText;
    case SmartSortMLSignal::avMetadata: return S::avMetadata;
    case SmartSortMLSignal::foundationModel: return S::foundationModel;
    }
    return S::mlText;
}

SmartSortContentRules::SmartSortContentRules(Setup setup) : setup_(std::move(setup)) {
    const SmartSortTextEvidence builtIn = SmartSortTextEvidence::builtIn();
    // Each part is filled on its own, so a caller may replace the marker rule or the ranking and
    // keep the built-in other one. documentContentDecision calls both without testing them.
    if (!setup_.evidence.marker) setup_.evidence.marker = builtIn.marker;
    if (!setup_.evidence.ranking) setup_.evidence.ranking = builtIn.ranking;
}

QList<SmartSortRankedMatch> SmartSortContentRules::rankedDocumentKeywordMatches(const QString& text, SmartSortFileCategory category,
                                                                                const std::optional<QString>& extension) {
    return SmartSortMLClassifier::rankedKeywordMatches(text, category, extension);
}

// The text is folded once, then tested against each row. A family appears once however many of its
// keywords occur: a text with "purchase order", "export" and "csv" gives commande and
// comptabilite.
QStringList SmartSortContentRules::documentKeywordFamilies(const QString& text) {
    const QString folded = smartSortFolded(text);
    QStringList found;
    for (const Family& family : documentFamilies())
        if (smartSortTextContainsAny(family.keywords, folded))
            found << QString::fromUtf16(family.name);
    return found;
}

QStringList SmartSortContentRules::receiptConflictFamilies(const QString& text) {
    return SmartSortMLClassifier::receiptConflictMarkers(text);
}

// The order of the tests matters: a marker beats scores, the receipt and invoice blocks come
// before the classifier, and the score limits apply only when the classifier was not used or gave
// no answer.
std::optional<SmartSortClassificationDecision> SmartSortContentRules::documentContentDecision(const QString& text, const QString& extension,
                                                                                              SmartSortFileCategory category,
                                                                                              bool allowClassifier) const {
    // An empty extension is passed on as no extension at all.
    const std::optional<QString> ext = extension.isEmpty() ? std::nullopt : std::optional<QString>(extension);
    if (const auto marker = setup_.evidence.marker(text, category, ext))
        return SmartSortClassificationDecision{marker->prediction, 0.96, marker->reason, S::deterministicContent, {}};

    const QList<SmartSortRankedMatch> ranked = setup_.evidence.ranking(text, category, ext);
    if (ranked.isEmpty()) return std::nullopt;
    // The first entry is taken as the best match and the second as its runner-up.
    const P top = ranked[0].prediction;
    const int m = ranked[0].evidence.score;
    const QStringList& matched = ranked[0].evidence.notes;
    const int o = ranked[0].evidence.matchCount;
    // With a single candidate the runner-up counts as 0, so the margin is the whole score.
    const int t = ranked.size() > 1 ? ranked[1].evidence.score : 0;
    // One shortfall is enough to make the evidence weak. A score of 11 against 9 is weak because
    // the margin is 2, even with several matches.
    const bool weak = m < 10 || m - t < 3 || o < 2;
    const QStringList fam7 = documentKeywordFamilies(text);
    const QStringList fam5 = receiptConflictFamilies(text);

    // A receipt score of 13 gives way to a conflicting family, while 14 or more stands. The
    // redirection is dereferenced unchecked, so it must have a value for a non-empty family list.
    if (top == P::receipts && !fam5.isEmpty() && m < 14)
        return SmartSortClassificationDecision{*SmartSortMLClassifier::receiptRedirection(fam5), 0.78,
                                               u"receipt blocked by "_s + fam5.join(u", "_s), S::deterministicContent, fam5};
    // An invoice has no other class to be redirected to, so it goes to manual sorting; from a
    // score of 12 up it stands despite other families.
    if (top == P::invoices && !fam7.isEmpty() && m < 12)
        return SmartSortClassificationDecision{P::manualSort, 0.4, u"invoice blocked by "_s + fam7.join(u", "_s), S::fallbackManual, fam7};

    if (weak && allowClassifier && setup_.onDeviceClassifierAvailable && setup_.classifier) {
        // An answer here replaces the keyword ranking outright. Without one, control falls through
        // to the score limits below.
        if (const auto result = setup_.classifier->classifyText(text, QString())) {
            // The classifier can choose receipts where the ranking had another class on top, so
            // the conflict block is applied again, this time without a score limit.
            if (result->prediction == P::receipts && !fam5.isEmpty())
                return SmartSortClassificationDecision{*SmartSortMLClassifier::receiptRedirection(fam5), std::max(0.78, result->confidence),
                                                       u"ml-receipt blocked by "_s + fam5.join(u", "_s), S::deterministicContent, fam5};
            return SmartSortClassificationDecision{result->prediction, result->confidence, u"ml-rerank"_s,
                                                   smartSortSourceForSignal(result->signal), fam7};
        }
    }
    // Scores below 6 give no decision. From 6 to 9 a lone match is called ambiguous: score 8 with
    // one match goes to manualSort, with two it keeps its class at 8 / 24, about 0.33.
    if (m < 6) return std::nullopt;
    if (o < 2 && m < 10) return SmartSortClassificationDecision{P::manualSort, 0.34, u"ambiguous content"_s, S::fallbackManual, fam7};
    // At most six notes go into the reason, which keeps it short for long match lists.
    QString reason = matched.mid(0, 6).join(u", "_s);
    if (reason.isEmpty()) reason = u"keyword-score"_s;
    // A score of 12 gives 0.5 and 22 about 0.92; from 23 the cap of 0.94 holds, which keeps
    // keyword evidence below the 0.96 of a marker.
    return SmartSortClassificationDecision{top, std::min(0.94, m / 24.0), reason, S::keywordScore, fam7};
}

std::optional<SmartSortClassificationDecision> SmartSortContentRules::documentTextDecision(const QString& path, const QString& extension,
                                                                                           bool allowClassifier,
                                                                                           CancellationToken* cancel) const {
    const QString ext = extension.toLower();
    std::optional<QString> text;
    // PDF text is read by a static function, so this branch works without a document service;
    // other formats need one and otherwise end with no decision.
    if (ext == u"pdf"_s) {
        if (const auto styled = SmartSortDocumentText::pdfAttributedText(path, 20)) text = styled->text;
    } else if (setup_.documents) {
        text = setup_.documents->documentPlainText(path, ext, cancel);
    }
    if (!text) return std::nullopt;
    return documentContentDecision(*text, ext, SmartSortFileCategory::documents, allowClassifier);
}

std::optional<SmartSortClassificationDecision> SmartSortContentRules::scannedPDFDecision(const QString& path, bool localAIEnabled,
                                                                                         bool enhancedOCREnabled,
                                                                                         CancellationToken* cancel) const {
    if (!localAIEnabled || !setup_.documents) return std::nullopt;
    const auto recognized = setup_.documents->scannedPDFOCRText(path, 3, 12000, enhancedOCREnabled, cancel);
    if (!recognized) return std::nullopt;
    // The classifier is allowed unconditionally here because the local AI setting was already
    // checked above.
    auto decision = documentContentDecision(recognized->text, u"pdf"_s, SmartSortFileCategory::documents, true);
    if (!decision) return std::nullopt;
    // Recognition quality sets a floor and does not lower a decision: text recognised at 0.9
    // raises a keyword confidence of 0.5 to 0.738.
    decision->confidence = std::max(decision->confidence, 0.82 * recognized->confidence);
    // Decisions reached by rules are recorded under the recogniser that supplied the text. Those
    // of the classifier keep their own source.
    if (decision->source == S::deterministicContent || decision->source == S::keywordScore || decision->source == S::fallbackManual)
        decision->source = recognized->source;
    return decision;
}

// Edits the items in place. An item changes only if it is an image with a built-in prediction
// outside the image classes and a name without any of the explicit keywords.
void SmartSortContentRules::applySmartSortImagePolicy(QList<SmartSortFileItem>& items, const SmartSortDestinationResolver& destination) {
    static const QStringList explicitKeywords = [] {
        QStringList list;
        for (const char16_t* keyword : SmartSortMarkers::imageDocument) list << QString::fromUtf16(keyword);
        return list;
    }();
    for (SmartSortFileItem& item : items) {
        // Items with a custom prediction are left alone, as are those that have no prediction to
        // correct.
        if (item.category != SmartSortFileCategory::images || item.customPredictionId || !item.semanticPrediction) continue;
        if (imageClasses().contains(*item.semanticPrediction)) continue;
        if (smartSortContainsAnyKeyword(smartSortFolded(item.fileName), explicitKeywords)) continue;
        // Prediction, folder, subfolder, path and decision change together; a field left behind
        // would still describe the rejected class.
        item.semanticPrediction = P::manualSort;
        item.predictedFolder = pickLocalized(u"À trier manuellement"_s, u"Manual Sort"_s);
        item.predictedSubfolder.reset();
        item.subfolderReason.reset();
        // Without a resolver the path becomes empty, so the old destination does not survive.
        item.destinationPath = destination ? destination(P::manualSort, SmartSortFileCategory::images) : QString();
        item.classificationDecision =
            SmartSortClassificationDecision{P::manualSort, 0.35, u"image-policy-non-explicit-document"_s, S::fallbackManual, {}};
        // The old confidence belonged to the class just dropped.
        item.mlConfidence.reset();
    }
}

}  // namespace velmoras
