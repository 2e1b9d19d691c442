/*
 * Guesses a document's class from words in its text. The text is folded and prepared once, then
 * tested against a set of keyword lists and one invoice-number pattern, which gives a row of
 * yes/no flags. A chain of tests then reads the flags in order of priority, and the first that
 * holds supplies the prediction and a short reason. The keyword lists and the pattern are built on
 * first use and shared by all later calls.
 */
#include "Velmoras/model/smartsort/SmartSortMarkerLists.h"
#include "Velmoras/model/smartsort/SmartSortPredictionRules.h"
#include "Velmoras/model/smartsort/SmartSortRegex.h"
#include "Velmoras/model/smartsort/SmartSortText.h"

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

using P = SmartSortNamePrediction;
using C = SmartSortFileCategory;
using List = QList<SmartSortPreparedKeyword>;

// Takes the array length from its type, so lists of different sizes go through one helper.
template <std::size_t N>
List prepared(const std::array<const char16_t*, N>& list) {
    return smartSortPrepareKeywords(std::span<const char16_t* const>(list.data(), list.size()));
}

struct TextMarkers {
    List tax, shipping, purchaseOrder, quote, addressProof, identity, dueNotice, recto, verso, identityPaper,
        healthCoverage, purchaseProof, invoiceWord, invoiceHeadingWords, invoiceAnchorWords, contract, letter,
        motivation, employmentWords, accounting, bank, exportWords, registration, amendment, installerWords;
    QStringList installerExtensions;
};

// The static local is filled once, on the first call, and C++ makes that safe when several threads
// arrive together. A list added to the struct must also be filled here, or it stays empty.
const TextMarkers& textMarkers() {
    namespace M = SmartSortMarkers;
    static const TextMarkers markers = [] {
        TextMarkers m;
        m.tax = prepared(M::textTax);
        m.shipping = prepared(M::textShipping);
        m.purchaseOrder = prepared(M::textPurchaseOrder);
        m.quote = prepared(M::textQuote);
        m.addressProof = prepared(M::textAddressProof);
        m.identity = prepared(M::textIdentity);
        m.dueNotice = prepared(M::textDueNotice);
        m.recto = prepared(M::textRecto);
        m.verso = prepared(M::textVerso);
        m.identityPaper = prepared(M::textIdentityPaper);
        m.healthCoverage = prepared(M::textHealthCoverage);
        m.purchaseProof = prepared(M::textPurchaseProof);
        m.invoiceWord = prepared(M::textInvoiceWord);
        m.invoiceHeadingWords = prepared(M::textInvoiceHeadingWords);
        m.invoiceAnchorWords = prepared(M::textInvoiceAnchorWords);
        m.contract = prepared(M::textContract);
        m.letter = prepared(M::textLetter);
        m.motivation = prepared(M::textMotivation);
        m.employmentWords = prepared(M::textEmploymentWords);
        m.accounting = prepared(M::textAccounting);
        m.bank = prepared(M::textBank);
        m.exportWords = prepared(M::textExport);
        m.registration = prepared(M::textRegistration);
        m.amendment = prepared(M::textAmendment);
        m.installerWords = prepared(M::textInstallerWords);
        for (const char16_t* e : M::textInstallerExtensions) m.installerExtensions.append(QString::fromUtf16(e));
        return m;
    }();
    return markers;
}

const SmartSortRegex& invoiceNumberPattern() {
    // The first alternative wants a number sign or word after the invoice word, as in "invoice #
    // 7a"; the second takes a bare reference with at least two digits in a row, as in "invoice
    // inv2024". "invoice 7" fits neither.
    static const SmartSortRegex pattern(
        u"(?i)(?:\\b(?:facture|invoice)\\s*(?:n[°o]|number|num(?:ero)?|#)\\s*[:\\-]?\\s*[a-z0-9-]{2,}\\b)|"
        u"(?:\\b(?:facture|invoice)\\s*[:\\-]?\\s*[a-z]*\\d{2,}[a-z0-9-]*\\b)"_s,
        SmartSortRegex::builtInTimeLimit);
    // Checked only in builds with assertions on, so run one after editing the pattern.
    Q_ASSERT(pattern.isValid());
    return pattern;
}

}  // namespace

QString smartSortInvoiceNumberPatternText() { return invoiceNumberPattern().patternText(); }

std::optional<SmartSortMarkerPrediction> smartSortDocumentMarkerPrediction(const QString& text,
                                                                           SmartSortFileCategory category,
                                                                           const std::optional<QString>& fileExtension) {
    // Other categories leave before the costlier folding and matching.
    if (category != C::documents && category != C::images) return std::nullopt;
    const QString folded = smartSortFolded(text);
    // The length is counted after folding: 19 characters give no prediction, 20 go on.
    if (smartSortCharacterCount(folded) < 20) return std::nullopt;

    const TextMarkers& m = textMarkers();
    const SmartSortPreparedText t = smartSortPrepareText(folded);
    // Holds the prepared text by reference, so it must not be used beyond this function.
    const auto has = [&t](const List& list) { return smartSortMatchesAny(t, list); };

    const bool tax = has(m.tax);
    const bool shipping = has(m.shipping);
    const bool purchaseOrder = has(m.purchaseOrder);
    const bool quote = has(m.quote);
    const bool addressProof = has(m.addressProof);
    const bool identity = has(m.identity);
    const bool dueNotice = has(m.dueNotice);
    const bool recto = has(m.recto);
    const bool verso = has(m.verso);
    const bool identityPaper = has(m.identityPaper);
    const bool healthCoverage = has(m.healthCoverage);
    const bool purchaseProof = has(m.purchaseProof);
    const bool invoiceWord = has(m.invoiceWord);
    // Heading and anchor words count only together with an invoice word; alone they set neither
    // flag.
    const bool invoiceHeading = invoiceWord && has(m.invoiceHeadingWords);
    const bool invoiceAnchor = invoiceWord && has(m.invoiceAnchorWords);
    const bool contract = has(m.contract);
    const bool letter = has(m.letter);
    const bool motivation = has(m.motivation);
    // A letter counts as employment only with motivation words; otherwise it may still become an
    // administrative letter further down.
    const bool employment = has(m.employmentWords) || (letter && motivation);
    const bool accounting = has(m.accounting);
    const bool bank = has(m.bank);
    const bool exportFlag = has(m.exportWords);
    const bool registration = has(m.registration);
    const bool amendment = has(m.amendment);
    // Both sides named is enough; a single side needs an identity-paper word as well, so "recto"
    // alone does not count.
    const bool rectoVerso = (recto && verso) || ((recto || verso) && identityPaper);
    // Runs on the folded string and not on the prepared text that the keyword lists use.
    const bool invoiceNumber = invoiceNumberPattern().findsMatch(folded);

    const auto result = [](P prediction, const char16_t* reason) {
        return std::optional<SmartSortMarkerPrediction>(SmartSortMarkerPrediction{prediction, QString::fromUtf16(reason)});
    };
    // From here on the order decides. A text with both tax and contract markers is filed as tax,
    // so moving a line changes results even when its condition stays the same.
    if (tax) return result(P::tax, u"tax markers");
    if (amendment) return result(P::contracts, u"avenant markers");
    // Bank words alone decide nothing; they need an export word. Standing above the invoice tests,
    // this keeps a bank export that quotes an invoice number among the bank statements.
    if (bank && exportFlag) return result(P::bankStatements, u"bank-export markers");
    // Has to come before the next test, which would otherwise claim an accounting export that
    // carries an invoice number.
    if (accounting && exportFlag && invoiceNumber) return result(P::invoices, u"invoice anchor markers");
    if (accounting && exportFlag) return result(P::accounting, u"accounting-export markers");
    // An invoice number outranks the markers below, so a quote or contract that cites one is filed
    // as an invoice.
    if (invoiceNumber) return result(P::invoices, u"invoice anchor markers");
    if (identity) return result(P::administrative, u"identity-document markers");
    if (rectoVerso) return result(P::administrative, u"identity recto-verso markers");
    if (healthCoverage) return result(P::medical, u"health-coverage markers");
    if (addressProof) return result(P::administrative, u"administrative-proof markers");
    if (dueNotice) return result(P::administrative, u"due-notice markers");
    if (quote) return result(P::quotes, u"quote markers");
    if (contract) return result(P::contracts, u"contract markers");
    // With an invoice heading present the text is not taken for a receipt. It falls through, and
    // becomes an invoice at the heading test unless shipping or purchase-order markers match
    // first.
    if (purchaseProof && !invoiceHeading) return result(P::receipts, u"purchase-proof markers");
    if (shipping) return result(P::shippingDocuments, u"shipping markers");
    if (purchaseOrder) return result(P::purchaseOrders, u"purchase-order markers");
    if (invoiceHeading) return result(P::invoices, u"invoice heading markers");
    if (employment) return result(P::work, u"employment markers");
    // Letters with motivation words have already been returned as work by the line above.
    if (letter && !motivation) return result(P::administrative, u"administrative-letter markers");
    if (registration) return result(P::business, u"registration markers");
    // An invoice word with an anchor word is the weakest invoice sign, so it is tried after the
    // more specific classes.
    if (invoiceAnchor) return result(P::invoices, u"invoice markers");
    // Needs a known extension as well as the words; without an extension the test is skipped and
    // there is no prediction. The extension is lowercased first, so "DMG" and "dmg" are treated
    // alike.
    if (fileExtension && m.installerExtensions.contains(smartSortLowercased(*fileExtension)) && has(m.installerWords))
        return result(P::softwareInstallers, u"installer markers");
    return std::nullopt;
}

}  // namespace velmoras
