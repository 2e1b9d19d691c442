// Generated once from the vocabulary tables; edit by hand only with care.
#include "Velmoras/model/smartsort/SmartSortSeedKeywords.h"

namespace velmoras {

namespace {

// 52 keywords
constexpr SmartSortKeywordWeight invoicesPenalties[] = {
    {u"bon de commande", 6}, {u"purchase order", 6}, {u"devis", 5}, {u"quotation", 5},
    {u"quote", 5}, {u"bon de livraison", 6}, {u"delivery note", 6}, {u"packing slip", 6},
    {u"packing list", 6}, {u"attestation fiscale", 12}, {u"attestation fiscal", 10},
    {u"certificat fiscal", 10}, {u"attestation_fiscale", 12}, {u"attestation-fiscale", 12},
    {u"justificatif fiscal", 10}, {u"attestation d'impot", 10}, {u"attestation impot", 10},
    {u"justificatif de domicile", 10}, {u"justificatif domicile", 10},
    {u"justificatif de residence", 10}, {u"justificatif residence", 9}, {u"preuve d'achat", 10},
    {u"preuve achat", 9}, {u"proof of purchase", 10}, {u"justificatif d'achat", 10},
    {u"justificatif achat", 9}, {u"avenant", 10}, {u"echeancier", 10}, {u"avis d'echeance", 11},
    {u"avis echeance", 10}, {u"appel de cotisation", 9}, {u"fiche de paie", 10}, {u"fiche paie", 9},
    {u"bulletin de paie", 10}, {u"bulletin de salaire", 10}, {u"payroll", 8}, {u"payslip", 8},
    {u"lettre de motivation", 9}, {u"curriculum vitae", 9}, {u"export", 8}, {u"csv", 6},
    {u"rapprochement", 10}, {u"rapprochement bancaire", 12}, {u"comptabilite", 8},
    {u"comptabilité", 8}, {u"journal comptable", 10}, {u"grand livre", 10},
    {u"balance comptable", 10}, {u"lettrage", 8}, {u"ecriture comptable", 10},
    {u"fichier des ecritures comptables", 12}, {u"fec", 10},
};

// 13 keywords
constexpr SmartSortKeywordWeight purchaseOrdersPenalties[] = {
    {u"facture", 5}, {u"invoice", 5}, {u"devis", 4}, {u"quotation", 4}, {u"quote", 4},
    {u"estimate", 4}, {u"proforma", 4}, {u"bon de livraison", 4}, {u"delivery note", 4},
    {u"packing slip", 4}, {u"packing list", 4}, {u"tracking number", 3}, {u"numero de suivi", 3},
};

// 9 keywords
constexpr SmartSortKeywordWeight quotesPenalties[] = {
    {u"facture", 5}, {u"invoice", 5}, {u"bon de commande", 5}, {u"purchase order", 5},
    {u"po number", 4}, {u"bon de livraison", 4}, {u"delivery note", 4}, {u"packing slip", 4},
    {u"packing list", 4},
};

// 16 keywords
constexpr SmartSortKeywordWeight contractsPenalties[] = {
    {u"devis", 10}, {u"dev-", 8}, {u"dev_", 8}, {u"quotation", 10}, {u"quote", 8}, {u"estimate", 8},
    {u"proforma", 10}, {u"pro forma", 10}, {u"proposition commerciale", 10},
    {u"offre commerciale", 8}, {u"facture", 6}, {u"invoice", 6}, {u"bon de commande", 6},
    {u"purchase order", 6}, {u"bon de livraison", 6}, {u"delivery note", 6},
};

// 13 keywords
constexpr SmartSortKeywordWeight receiptsPenalties[] = {
    {u"bon de commande", 4}, {u"purchase order", 4}, {u"bon de livraison", 4},
    {u"delivery note", 4}, {u"contrat", 10}, {u"avenant", 10}, {u"contrat api", 12},
    {u"conditions generales", 12}, {u"conditions générales", 12}, {u"cgu", 10}, {u"cgv", 10},
    {u"terms and conditions", 12}, {u"terms of service", 10},
};

// 4 keywords. The name fragments "insta_" and "snap_" lose their underscore when normalised and
// are then found inside common words ("install-tool.sh", "snapshot.sh"); each such word takes
// the fragment's weight back, so a name made only of it gets no social-media prediction.
constexpr SmartSortKeywordWeight socialMediaPenalties[] = {
    {u"install", 6}, {u"instance", 6}, {u"instant", 6}, {u"snapshot", 6},
};

}  // namespace

// Returns a view, not a copy. The tables are constants with static storage, so the view stays
// valid for the whole run and the caller frees nothing. Its length comes from the array itself, so
// a table can grow without any change here; only the count in the comment above it needs care. The
// weights are stored as positive numbers although they count against the prediction, so the scorer
// has to subtract them.
std::span<const SmartSortKeywordWeight> negativeKeywords(SmartSortNamePrediction prediction) {
    switch (prediction) {
    // Some phrases contain others: a text with "rapprochement bancaire" (12) also holds
    // "rapprochement" (10). Spelling variants, such as "comptabilite" with and without its accent,
    // are separate entries and should keep equal weights.
    case SmartSortNamePrediction::invoices: return invoicesPenalties;
    // Related classes push each other away: "facture" costs this one 5, while "bon de commande"
    // costs invoices 6. When tuning one side, look at the other as well.
    case SmartSortNamePrediction::purchaseOrders: return purchaseOrdersPenalties;
    case SmartSortNamePrediction::quotes: return quotesPenalties;
    // Quote wording weighs more here than invoice or order wording: "devis" takes 10, "facture" 6.
    case SmartSortNamePrediction::contracts: return contractsPenalties;
    case SmartSortNamePrediction::receipts: return receiptsPenalties;
    case SmartSortNamePrediction::socialMedia: return socialMediaPenalties;
    // The other 37 predictions have no penalties and get an empty span, over which a loop simply
    // does nothing. Because of this default, the compiler will not point out a new prediction that
    // lacks a table.
    default: return {};
    }
}

}  // namespace velmoras
