// Generated once from the vocabulary tables; edit by hand only with care.
#include "Velmoras/model/smartsort/SmartSortTranslationTables.h"

namespace velmoras {

namespace {

// Keys must be written as smartSortNormalizedText would produce them: lower-case, without accents,
// and with a space for each apostrophe or hyphen. The keyword "Avis d'échéance" is looked up as
// "avis d echeance", so a key spelled with its accents would not be found. A row applies only when
// the whole keyword equals its key. Each English phrase is normalised on use and searched both
// with and without its spaces, so "due notice" also finds "duenotice".
constexpr SmartSortTranslation phraseRows[] = {
    {u"avis d echeance", {u"due notice", u"due date notice", u"payment due notice"}},
    {u"attestation employeur", {u"employment certificate", u"employer certificate"}},
    {u"bon de commande", {u"purchase order", u"order form"}},
    {u"bon de livraison", {u"delivery note", u"delivery slip"}},
    {u"bon d expedition", {u"shipping note", u"dispatch note", u"shipping document"}},
    {u"bordereau d expedition", {u"shipping label", u"dispatch slip"}},
    {u"bordereau de remise", {u"deposit slip", u"remittance slip"}},
    {u"etat des lieux", {u"inventory report", u"property inspection report", u"move in checklist"}},
    {u"controle technique", {u"technical inspection", u"vehicle inspection"}},
    {u"carte grise", {u"vehicle registration", u"registration certificate"}},
    {u"taxe fonciere", {u"property tax"}},
    {u"justificatif domicile", {u"proof of address", u"proof of residence"}},
    {u"lettre de motivation", {u"cover letter"}},
    {u"conditions generales", {u"terms and conditions"}},
    {u"accuse d enregistrement", {u"filing acknowledgement", u"registration acknowledgement"}},
};

// Each key is compared with one token of a keyword, so it must be a single normalised word of at
// least three characters and not a stop word. The comparison is exact: "factures" does not reach
// the row for "facture". Lookup runs from key to renderings only, so the keyword "invoice" does
// not search for "facture". The keyword's language is not checked, so "location" also searches for
// "rental" and "lease". Renderings under three characters, such as "id" and "cv", are dropped when
// the keyword is prepared.
constexpr SmartSortTranslation wordRows[] = {
    {u"attestation", {u"certificate", u"certification", u"proof"}},
    {u"justificatif", {u"proof", u"supporting"}},
    {u"domicile", {u"address", u"residence", u"home"}},
    {u"residence", {u"residence", u"address", u"home"}},
    {u"adresse", {u"address", u"residence"}},
    {u"echeancier", {u"schedule", u"installment schedule", u"payment schedule"}},
    {u"echeance", {u"due", u"deadline", u"due date"}},
    {u"lettre", {u"letter"}},
    {u"motivation", {u"cover"}},
    {u"formulaire", {u"form"}},
    {u"notification", {u"notice"}},
    {u"convocation", {u"summons", u"invitation"}},
    {u"recepisse", {u"acknowledgement", u"acknowledgment", u"receipt"}},
    {u"identite", {u"identity", u"id"}},
    {u"carte", {u"card"}},
    {u"permis", {u"license", u"licence", u"permit"}},
    {u"contrat", {u"contract", u"agreement"}},
    {u"travail", {u"work", u"employment", u"job"}},
    {u"employeur", {u"employer", u"employment"}},
    {u"bulletin", {u"slip", u"report"}},
    {u"paie", {u"payroll", u"salary", u"payslip"}},
    {u"salaire", {u"salary", u"payroll", u"payslip"}},
    {u"planning", {u"schedule", u"timetable", u"calendar"}},
    {u"avenant", {u"addendum", u"amendment"}},
    {u"conditions", {u"terms", u"conditions"}},
    {u"bail", {u"lease", u"tenancy"}},
    {u"location", {u"rental", u"lease"}},
    {u"declaration", {u"statement", u"return", u"declaration"}},
    {u"releve", {u"statement", u"report"}},
    {u"compte", {u"account"}},
    {u"facture", {u"invoice", u"bill", u"billing"}},
    {u"devis", {u"quote", u"quotation", u"estimate"}},
    {u"expedition", {u"shipping", u"dispatch", u"shipment"}},
    {u"livraison", {u"delivery", u"shipment"}},
    {u"quittance", {u"receipt", u"rent receipt"}},
    {u"virement", {u"transfer", u"bank transfer"}},
    {u"assurance", {u"insurance"}},
    {u"sante", {u"health", u"medical"}},
    {u"mutuelle", {u"health insurance", u"insurance"}},
    {u"medical", {u"medical", u"health"}},
    {u"impot", {u"tax"}},
    {u"fiscal", {u"tax"}},
    {u"juridique", {u"legal"}},
    {u"procuration", {u"power of attorney"}},
    {u"naissance", {u"birth"}},
    {u"deces", {u"death"}},
    {u"mariage", {u"marriage"}},
    {u"sejour", {u"residence", u"stay"}},
    {u"passeport", {u"passport"}},
    {u"recu", {u"receipt"}},
    {u"preuve", {u"proof"}},
    {u"achat", {u"purchase", u"buy"}},
    {u"candidature", {u"application"}},
    {u"curriculum", {u"resume", u"cv"}},
    {u"voyage", {u"travel", u"trip"}},
    {u"itineraire", {u"itinerary", u"route"}},
    {u"hebergement", {u"accommodation", u"lodging"}},
    {u"reservation", {u"booking", u"reservation"}},
};

}  // namespace

// The span refers to the constant array itself, which lives as long as the process, so callers may
// keep it.
std::span<const SmartSortTranslation> smartSortPhraseTranslationRows() { return phraseRows; }

// Keep one row per French word: buildTranslations inserts the rows in order, and a repeated key
// would replace the earlier renderings instead of adding to them.
std::span<const SmartSortTranslation> smartSortWordTranslationRows() { return wordRows; }

}  // namespace velmoras
