// Generated once from the vocabulary tables; edit by hand only with care.
#include "Velmoras/model/smartsort/SmartSortMarkerLists.h"

namespace velmoras::SmartSortMarkers {

const std::array<const char16_t*, 61> imageDocument{
    u"rib", u"iban", u"facture", u"invoice", u"devis", u"quotation", u"quote", u"estimate",
    u"bon de commande", u"purchase order", u"bon de livraison", u"delivery note",
    u"bon d'expedition", u"bon d expedition", u"packing slip", u"packing list",
    u"avis d'imposition", u"avis d imposition", u"impots", u"tax return", u"contrat", u"contract",
    u"avenant", u"kbis", u"accuse d'enregistrement", u"accuse d enregistrement",
    u"accuse reception", u"accuse de reception", u"justificatif", u"justificatif de domicile",
    u"justificatif domicile", u"justificatif d'achat", u"justificatif achat", u"preuve d'achat",
    u"preuve achat", u"echeancier", u"avis d'echeance", u"avis echeance", u"recto", u"verso",
    u"recto verso", u"recto-verso", u"carte d'identite", u"carte identite", u"piece d'identite",
    u"piece identite", u"titre de sejour", u"titre sejour", u"carte de sejour", u"carte sejour",
    u"permis de conduire", u"passport", u"passeport", u"cni", u"carte nationale d'identite", u"cmu",
    u"cmu-c", u"carte vitale", u"carte mutuelle", u"mutuelle sante", u"mutuelle santé",
};

// File-name markers.

const std::array<const char16_t*, 1> nameAmendment{
    u"avenant",
};

const std::array<const char16_t*, 9> nameIdentity{
    u"cni", u"carte nationale d'identite", u"carte d'identite", u"carte identite",
    u"piece d'identite", u"piece identite", u"passeport", u"passport", u"permis",
};

const std::array<const char16_t*, 7> nameHealthCard{
    u"cmu", u"cmu-c", u"carte vitale", u"carte mutuelle", u"mutuelle sante", u"mutuelle santé",
    u"complementaire sante solidaire",
};

const std::array<const char16_t*, 1> nameRecto{
    u"recto",
};

const std::array<const char16_t*, 1> nameVerso{
    u"verso",
};

const std::array<const char16_t*, 13> nameIdentityPaper{
    u"carte identite", u"carte d'identite", u"piece identite", u"piece d'identite", u"id card",
    u"national id", u"passport", u"passeport", u"permis de conduire", u"titre sejour",
    u"titre de sejour", u"carte sejour", u"carte de sejour",
};

const std::array<const char16_t*, 1> nameExport{
    u"export",
};

const std::array<const char16_t*, 8> nameAccounting{
    u"rapprochement", u"compta", u"ecriture", u"journal", u"grand-livre", u"grand_livre",
    u"balance", u"lettrage",
};

const std::array<const char16_t*, 5> nameBank{
    u"releve", u"statement", u"iban", u"bic", u"swift",
};

const std::array<const char16_t*, 11> nameContract{
    u"contrat", u"avenant", u"contrat api", u"conditions-generales", u"conditions_generales",
    u"conditions generales", u"terms-and-conditions", u"terms_conditions", u"terms and conditions",
    u"cgu", u"cgv",
};

const std::array<const char16_t*, 4> nameDueNotice{
    u"echeancier", u"avis d'echeance", u"avis echeance", u"appel de cotisation",
};

const std::array<const char16_t*, 1> nameProof{
    u"justificatif",
};

const std::array<const char16_t*, 4> nameAddress{
    u"domicile", u"residence", u"adresse", u"address",
};

const std::array<const char16_t*, 8> namePurchase{
    u"achat", u"purchase", u"paiement", u"payment", u"preuve", u"ticket", u"recu", u"receipt",
};

const std::array<const char16_t*, 1> nameMotivation{
    u"motivation",
};

const std::array<const char16_t*, 1> nameLetter{
    u"lettre",
};

const std::array<const char16_t*, 21> nameEmployment{
    u"curriculum vitae", u"lettre de motivation", u"lettre motivation", u"cover letter",
    u"candidature", u"fiche de paie", u"fiche_paie", u"fiche-paie", u"bulletin de paie",
    u"bulletin_paie", u"bulletin-paie", u"bulletin de salaire", u"bulletin_salaire",
    u"bulletin-salaire", u"payslip", u"payroll", u"paie", u"paye", u"paies", u"payes", u"salaire",
};

const std::array<const char16_t*, 5> nameMinutes{
    u"proces-verbal", u"proces verbal", u"procesverbal", u"proces verbale", u"procesverbale",
};

// Document-text markers.

const std::array<const char16_t*, 13> textTax{
    u"avis d'imposition", u"avis d imposition", u"impots.gouv", u"dgfip", u"declaration d'impot",
    u"declaration impot", u"tax return", u"attestation fiscale", u"attestation fiscal",
    u"certificat fiscal", u"justificatif fiscal", u"attestation d'impot", u"attestation impot",
};

const std::array<const char16_t*, 14> textShipping{
    u"bon de livraison", u"delivery note", u"packing slip", u"packing list",
    u"bordereau d'expedition", u"bordereau expedition", u"tracking number", u"numero de suivi",
    u"bill of lading", u"air waybill", u"proof of delivery", u"bon d'expedition",
    u"bon d expedition", u"shipping label",
};

const std::array<const char16_t*, 7> textPurchaseOrder{
    u"bon de commande", u"purchase order", u"commande fournisseur", u"order number", u"po number",
    u"po#", u"purchase order number",
};

const std::array<const char16_t*, 8> textQuote{
    u"devis", u"quotation", u"quote", u"estimate", u"proforma", u"pro forma",
    u"proposition commerciale", u"offre commerciale",
};

const std::array<const char16_t*, 7> textAddressProof{
    u"justificatif de domicile", u"justificatif domicile", u"justificatif de residence",
    u"justificatif residence", u"attestation de domicile", u"proof of address",
    u"proof of residence",
};

const std::array<const char16_t*, 9> textIdentity{
    u"cni", u"carte nationale d'identite", u"carte d'identite", u"carte identite",
    u"piece d'identite", u"piece identite", u"passeport", u"passport", u"permis de conduire",
};

const std::array<const char16_t*, 5> textDueNotice{
    u"echeancier", u"avis d'echeance", u"avis echeance", u"calendrier de paiement",
    u"appel de cotisation",
};

const std::array<const char16_t*, 1> textRecto{
    u"recto",
};

const std::array<const char16_t*, 1> textVerso{
    u"verso",
};

const std::array<const char16_t*, 13> textIdentityPaper{
    u"carte d'identite", u"carte identite", u"piece d'identite", u"piece identite", u"id card",
    u"national id", u"passeport", u"passport", u"permis de conduire", u"titre de sejour",
    u"titre sejour", u"carte de sejour", u"carte sejour",
};

const std::array<const char16_t*, 9> textHealthCoverage{
    u"cmu", u"cmu-c", u"complementaire sante solidaire", u"complémentaire santé solidaire",
    u"carte vitale", u"carte mutuelle", u"mutuelle sante", u"mutuelle santé", u"tiers payant",
};

const std::array<const char16_t*, 12> textPurchaseProof{
    u"preuve d'achat", u"preuve achat", u"proof of purchase", u"justificatif d'achat",
    u"justificatif achat", u"justificatif de paiement", u"preuve de paiement", u"ticket de caisse",
    u"ticket caisse", u"receipt", u"recu", u"reçu",
};

const std::array<const char16_t*, 2> textInvoiceWord{
    u"facture", u"invoice",
};

const std::array<const char16_t*, 11> textInvoiceHeadingWords{
    u"date facture", u"date d'emission", u"date d emission", u"net a payer", u"a payer",
    u"amount due", u"balance due", u"total ttc", u"total ht", u"subtotal", u"invoice date",
};

const std::array<const char16_t*, 6> textInvoiceAnchorWords{
    u"montant ttc", u"total ttc", u"total ht", u"date d'echeance", u"due date", u"invoice number",
};

const std::array<const char16_t*, 6> textContract{
    u"contrat", u"avenant", u"terms and conditions", u"conditions generales",
    u"conditions generales de vente", u"conditions of service",
};

const std::array<const char16_t*, 1> textLetter{
    u"lettre",
};

const std::array<const char16_t*, 1> textMotivation{
    u"motivation",
};

const std::array<const char16_t*, 11> textEmploymentWords{
    u"curriculum vitae", u"lettre de motivation", u"cover letter", u"candidature", u"fiche de paie",
    u"fiche paie", u"bulletin de paie", u"bulletin de salaire", u"payslip", u"payroll",
    u"attestation employeur",
};

const std::array<const char16_t*, 12> textAccounting{
    u"rapprochement bancaire", u"journal comptable", u"grand livre", u"balance comptable",
    u"ecriture comptable", u"ecritures comptables", u"fichier des ecritures comptables",
    u"lettrage", u"export comptable", u"export rapprochement", u"compte de resultat",
    u"comptabilite",
};

const std::array<const char16_t*, 6> textBank{
    u"releve bancaire", u"releve de compte", u"bank statement", u"iban", u"bic", u"swift",
};

const std::array<const char16_t*, 7> textExport{
    u"export", u".csv", u"csv", u"xlsx", u"tableur", u"extract", u"report",
};

const std::array<const char16_t*, 7> textRegistration{
    u"accuse d'enregistrement", u"accuse d enregistrement", u"accuse reception",
    u"accuse de reception", u"journal officiel", u"inpi", u"greffe",
};

const std::array<const char16_t*, 1> textAmendment{
    u"avenant",
};

const std::array<const char16_t*, 9> textInstallerExtensions{
    u"dmg", u"pkg", u"iso", u"msi", u"deb", u"rpm", u"apk", u"ipa", u"appimage",
};

const std::array<const char16_t*, 6> textInstallerWords{
    u"installer", u"setup", u"update", u"updater", u"patch", u"driver",
};

}  // namespace velmoras::SmartSortMarkers
