// Generated once from the vocabulary tables; edit by hand only with care.
#include "Velmoras/model/smartsort/SmartSortSeedKeywords.h"

namespace velmoras {

namespace {

// 24 keywords
constexpr SmartSortKeywordWeight bankStatementsSeeds[] = {
    {u"releve de compte", 10}, {u"relevé de compte", 10}, {u"releve bancaire", 10},
    {u"relevé bancaire", 10}, {u"compte bancaire", 8}, {u"rib", 6}, {u"iban", 6},
    {u"bnp paribas", 8}, {u"credit agricole", 8}, {u"crédit agricole", 8}, {u"societe generale", 8},
    {u"société générale", 8}, {u"caisse epargne", 8}, {u"caisse d'epargne", 8}, {u"boursorama", 7},
    {u"la banque postale", 8}, {u"credit mutuel", 8}, {u"crédit mutuel", 8},
    {u"banque populaire", 8}, {u"cic", 5}, {u"hsbc", 5}, {u"n26", 5}, {u"revolut", 5},
    {u"bank statement", 8},
};

// 34 keywords
constexpr SmartSortKeywordWeight insuranceSeeds[] = {
    {u"assurance habitation", 10}, {u"assurance auto", 10}, {u"assurance vie", 10},
    {u"assurance sante", 10}, {u"assurance santé", 10}, {u"contrat assurance", 9}, {u"mutuelle", 7},
    {u"mutuelle sante", 10}, {u"mutuelle santé", 10}, {u"carte mutuelle", 11},
    {u"attestation mutuelle", 10}, {u"complementaire sante", 10}, {u"complémentaire santé", 10},
    {u"sinistre", 7}, {u"attestation assurance", 10}, {u"maif", 6}, {u"axa", 5}, {u"allianz", 6},
    {u"matmut", 6}, {u"macif", 6}, {u"groupama", 6}, {u"mma", 5}, {u"generali", 6},
    {u"pacifica", 6}, {u"aviva", 6}, {u"swiss life", 7}, {u"ag2r", 5}, {u"harmonie mutuelle", 9},
    {u"mgen", 5}, {u"prevoyance", 6}, {u"prévoyance", 6}, {u"prime assurance", 9},
    {u"assurance", 5}, {u"indemnisation", 7},
};

// 22 keywords
constexpr SmartSortKeywordWeight invoicesSeeds[] = {
    {u"facture", 6}, {u"invoice", 6}, {u"invoice number", 9}, {u"numero de facture", 9},
    {u"num facture", 9}, {u"no facture", 8}, {u"note de frais", 9}, {u"fact-", 9}, {u"fact_", 9},
    {u"facturation", 7}, {u"avoir", 8}, {u"credit note", 8}, {u"facture edf", 10},
    {u"facture engie", 10}, {u"facture eau", 9}, {u"facture electricite", 10}, {u"facture gaz", 9},
    {u"date d'echeance", 9}, {u"due date", 8}, {u"montant ttc", 9}, {u"total ttc", 9},
    {u"total ht", 8},
};

// 41 keywords
constexpr SmartSortKeywordWeight purchaseOrdersSeeds[] = {
    {u"bon de commande", 11}, {u"bon_de_commande", 11}, {u"bon-de-commande", 11},
    {u"purchase order", 11}, {u"purchase_order", 11}, {u"commande fournisseur", 10},
    {u"commande_fournisseur", 10}, {u"order form", 9}, {u"n° commande", 8},
    {u"numero de commande", 9}, {u"num commande", 8}, {u"order number", 8}, {u"po number", 9},
    {u"po#", 9}, {u"purchase order number", 10}, {u"bdc_", 9}, {u"bdc-", 9}, {u"po_", 8},
    {u"buyer", 7}, {u"purchase requisition", 8}, {u"bon de commande n", 10}, {u"fournisseur", 7},
    {u"supplier", 7}, {u"vendor", 7}, {u"acheteur", 6}, {u"prix unitaire", 8}, {u"unit price", 8},
    {u"quantite", 6}, {u"quantity", 6}, {u"sku", 6}, {u"reference article", 8},
    {u"item reference", 8}, {u"bon de reception", 11}, {u"bon_de_reception", 11},
    {u"bon-de-reception", 11}, {u"bon de sortie", 10}, {u"bon_de_sortie", 10},
    {u"bordereau de remise", 10}, {u"bordereau_remise", 10}, {u"bordereau d'envoi", 10},
    {u"bordereau_envoi", 10},
};

// 21 keywords
constexpr SmartSortKeywordWeight quotesSeeds[] = {
    {u"devis", 12}, {u"devis n", 11}, {u"dev-", 10}, {u"dev_", 10}, {u"quotation", 11},
    {u"quote", 10}, {u"estimate", 10}, {u"proforma", 10}, {u"pro forma", 10}, {u"proposal", 8},
    {u"proposition commerciale", 10}, {u"validite devis", 10}, {u"valid until", 8},
    {u"date de validite", 9}, {u"offre commerciale", 9}, {u"prix unitaire", 8}, {u"unit price", 8},
    {u"quantite", 6}, {u"quantity", 6}, {u"montant estime", 9}, {u"estimated total", 9},
};

// 55 keywords
constexpr SmartSortKeywordWeight shippingDocumentsSeeds[] = {
    {u"bon de livraison", 12}, {u"bon_de_livraison", 12}, {u"bon-de-livraison", 12},
    {u"delivery note", 12}, {u"delivery_note", 12}, {u"delivery receipt", 10},
    {u"bon d'expedition", 11}, {u"bon d expedition", 11}, {u"bon_expedition", 11},
    {u"bordereau d'expedition", 11}, {u"bordereau_expedition", 11}, {u"bordereau expedition", 10},
    {u"packing slip", 11}, {u"packing_slip", 11}, {u"packing list", 11}, {u"packing_list", 11},
    {u"liste de colisage", 11}, {u"shipping note", 10}, {u"shipping document", 10},
    {u"shipping label", 10}, {u"shipping_label", 10}, {u"bill of lading", 11}, {u"air waybill", 11},
    {u"waybill", 9}, {u"awb", 7}, {u"tracking number", 9}, {u"numero de suivi", 9},
    {u"num suivi", 8}, {u"bl_", 8}, {u"bl-", 8}, {u"lettre de voiture", 10},
    {u"lettre_de_voiture", 10}, {u"bon de retour", 11}, {u"bon_de_retour", 11},
    {u"bon-de-retour", 11}, {u"return label", 10}, {u"return_label", 10}, {u"rma_", 8},
    {u"rma-", 8}, {u"transporteur", 7}, {u"carrier", 7}, {u"shipment", 7}, {u"dispatch", 7},
    {u"expedition", 7}, {u"expédition", 7}, {u"livraison", 7}, {u"delivery address", 8},
    {u"ship to", 8}, {u"expedie a", 8}, {u"expédié à", 8}, {u"livrer a", 8}, {u"livré à", 8},
    {u"proof of delivery", 10}, {u"pod", 6}, {u"colis", 6},
};

// 26 keywords
constexpr SmartSortKeywordWeight taxSeeds[] = {
    {u"avis d'imposition", 10}, {u"avis d imposition", 10}, {u"declaration revenus", 10},
    {u"déclaration revenus", 10}, {u"declaration impot", 10}, {u"déclaration impôt", 10},
    {u"attestation fiscale", 12}, {u"attestation fiscal", 11}, {u"certificat fiscal", 11},
    {u"attestation_fiscale", 12}, {u"attestation-fiscale", 12}, {u"justificatif fiscal", 11},
    {u"attestation d'impot", 11}, {u"attestation impot", 11}, {u"taxe fonciere", 9},
    {u"taxe foncière", 9}, {u"taxe habitation", 9}, {u"cerfa", 7}, {u"impot", 5}, {u"impôt", 5},
    {u"fiscal", 5}, {u"tax return", 8}, {u"urssaf", 7}, {u"dgfip", 8}, {u"tresor public", 8},
    {u"cotisation urssaf", 10},
};

// 41 keywords
constexpr SmartSortKeywordWeight medicalSeeds[] = {
    {u"ordonnance", 7}, {u"prescription", 7}, {u"certificat medical", 10},
    {u"certificat médical", 10}, {u"analyse sang", 9}, {u"analyse medicale", 9},
    {u"analyse médicale", 9}, {u"resultat labo", 9}, {u"résultat labo", 9}, {u"bilan sante", 9},
    {u"bilan santé", 9}, {u"carte vitale", 9}, {u"feuille soins", 9}, {u"remboursement sante", 9},
    {u"cmu", 10}, {u"cmu-c", 10}, {u"complementaire sante solidaire", 11},
    {u"complémentaire santé solidaire", 11}, {u"carte mutuelle", 9}, {u"tiers payant", 9},
    {u"ameli", 6}, {u"cpam", 6}, {u"pharmacie", 5}, {u"medecin", 5}, {u"médecin", 5},
    {u"dentiste", 6}, {u"ophtalmologue", 7}, {u"kiné", 5}, {u"kine", 5}, {u"radiologie", 7},
    {u"irm", 5}, {u"echographie", 7}, {u"échographie", 7}, {u"hopital", 6}, {u"hôpital", 6},
    {u"clinique", 5}, {u"vaccination", 7}, {u"vaccin", 6}, {u"carnet sante", 9},
    {u"carnet santé", 9}, {u"laboratoire", 5},
};

// 11 keywords
constexpr SmartSortKeywordWeight cvResumeSeeds[] = {
    {u"curriculum vitae", 10}, {u"lettre de motivation", 10}, {u"lettre motivation", 9},
    {u"cover letter", 9}, {u"candidature", 6}, {u"portfolio", 4}, {u"cv_", 8}, {u"_cv", 8},
    {u"mon cv", 9}, {u"mon_cv", 9}, {u"cv ", 6},
};

// 15 keywords
constexpr SmartSortKeywordWeight contractsSeeds[] = {
    {u"contrat de travail", 10}, {u"contrat de bail", 10}, {u"contrat location", 9},
    {u"contrat de maintenance", 10}, {u"contrat de prestation", 10}, {u"contrat api", 12},
    {u"api contract", 11}, {u"contrat", 5}, {u"bail", 5}, {u"avenant", 6},
    {u"conditions generales", 9}, {u"conditions générales", 9}, {u"cgu", 5}, {u"cgv", 5},
    {u"protocole accord", 9},
};

// 17 keywords
constexpr SmartSortKeywordWeight scannedDocsSeeds[] = {
    {u"camscanner", 9}, {u"adobe scan", 9}, {u"scanbot", 8}, {u"genius scan", 8},
    {u"tiny scanner", 8}, {u"scanner pro", 8}, {u"turboscan", 8}, {u"office lens", 8},
    {u"microsoft lens", 8}, {u"evernote scannable", 8}, {u"scan_", 6}, {u"_scan", 6},
    {u"scanné", 7}, {u"scanne", 6}, {u"scanned", 6}, {u"numérisé", 7}, {u"numerise", 6},
};

// 18 keywords
constexpr SmartSortKeywordWeight receiptsSeeds[] = {
    {u"ticket de caisse", 10}, {u"ticket caisse", 9}, {u"preuve de paiement", 10},
    {u"confirmation de paiement", 10}, {u"confirmation paiement", 9},
    {u"justificatif de paiement", 10}, {u"reçu de paiement", 10}, {u"preuve d'achat", 11},
    {u"preuve achat", 10}, {u"proof of purchase", 11}, {u"justificatif d'achat", 11},
    {u"justificatif achat", 10}, {u"quittance", 7}, {u"bordereau", 5}, {u"virement", 5},
    {u"reçu", 5}, {u"recu", 5}, {u"receipt", 5},
};

}  // namespace

// seedKeywords asks this part first, so a prediction listed here never reaches the other three. If
// a case for the same prediction were also added to another part, that other list would be ignored
// without an error. The span refers to constant arrays and stays valid for the whole run.
std::span<const SmartSortKeywordWeight> smartSortSeedKeywordsFinance(SmartSortNamePrediction prediction) {
    switch (prediction) {
    // Full phrases such as "releve de compte" have 10, the short codes "rib" and "iban" 6, and
    // bank names between 5 and 8, since a name alone says little about the kind of document.
    case SmartSortNamePrediction::bankStatements: return bankStatementsSeeds;
    // "carte mutuelle" has 11 here and 9 in the medical list, which gives insurance a lead of 2 on
    // that phrase. The single word "assurance" has just 5, against 10 for "assurance auto".
    case SmartSortNamePrediction::insurance: return insuranceSeeds;
    // The prefixes "fact-" and "fact_" have 9, more than the 6 of "facture". They cover different
    // names: "fact_12" contains "fact_" but not "facture", and "facture_12" the reverse.
    case SmartSortNamePrediction::invoices: return invoicesSeeds;
    // Phrases are stored with spaces, underscores and hyphens as separate entries of equal weight,
    // 11 for "bon de commande". The longer "bon de commande n" has 10, so here the extra letter
    // doesn't raise the weight.
    case SmartSortNamePrediction::purchaseOrders: return purchaseOrdersSeeds;
    // "devis" at 12 is the top weight of this list, above "devis n" at 11. "prix unitaire", "unit
    // price", "quantite" and "quantity" have the same weights in the purchase order list, so they
    // don't tell the two apart.
    case SmartSortNamePrediction::quotes: return quotesSeeds;
    // "bon de livraison" at 12 contains "livraison" at 7. "livrer a" and "livré à" are not two
    // spellings of one phrase: they differ by a letter as well as by accents, so neither replaces
    // the other. Short codes such as "bl_" can sit inside longer words, as in "tbl_".
    case SmartSortNamePrediction::shippingDocuments: return shippingDocumentsSeeds;
    // "attestation fiscale" contains three entries: itself at 12, "attestation fiscal" at 11 and
    // "fiscal" at 5. "cotisation urssaf" at 10 points to tax, where "urssaf" alone has 7 both here
    // and in the business list.
    case SmartSortNamePrediction::tax: return taxSeeds;
    // "vaccination" at 7 contains "vaccin" at 6. "cmu" has 10 despite its three letters, while
    // "irm" has 5, so weight does not follow length.
    case SmartSortNamePrediction::medical: return medicalSeeds;
    // There is no bare "cv" entry; each short form has an underscore, a space or "mon" beside it.
    // "cv_2024" contains "cv_" at 8. The space that ends "cv " matters: trimmed, the entry would
    // also be found inside words that merely contain those two letters.
    case SmartSortNamePrediction::cvResume: return cvResumeSeeds;
    // "contrat de bail" at 10 contains both "contrat" and "bail", at 5 each. "contrat" alone stays
    // low because other lists use the word too: "contrat assurance" has 9 under insurance.
    case SmartSortNamePrediction::contracts: return contractsSeeds;
    // Accented forms weigh one point more here: "scanné" has 7 and "scanne" 6, "numérisé" 7 and
    // "numerise" 6. Where accents are folded and the highest weight is kept, 7 is the value that
    // remains.
    case SmartSortNamePrediction::scannedDocs: return scannedDocsSeeds;
    // "recu", "bordereau" and "virement" have 5, as they also occur in names of other kinds:
    // "bordereau de remise" has 10 under purchase orders. "preuve d'achat" has 11 and the form
    // without the apostrophe 10.
    case SmartSortNamePrediction::receipts: return receiptsSeeds;
    // Empty means that the prediction is not in this group, not that it has no keywords;
    // seedKeywords then asks the next part.
    default: return {};
    }
}

}  // namespace velmoras
