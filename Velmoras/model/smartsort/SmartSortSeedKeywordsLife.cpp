// Generated once from the vocabulary tables; edit by hand only with care.
#include "Velmoras/model/smartsort/SmartSortSeedKeywords.h"

namespace velmoras {

namespace {

// 20 keywords
constexpr SmartSortKeywordWeight screenshotsSeeds[] = {
    {u"screenshot", 8}, {u"screenshots", 9}, {u"screen shot", 8}, {u"screen shots", 8},
    {u"screen_shot", 8}, {u"screen-shot", 8}, {u"capture d'ecran", 10}, {u"capture d'écran", 10},
    {u"capture d’ecran", 10}, {u"capture d’écran", 10}, {u"captures d'ecran", 10},
    {u"captures d'écran", 10}, {u"captures d’ecran", 10}, {u"captures d’écran", 10},
    {u"capture ecran", 9}, {u"capture d ecran", 9}, {u"capture_ecran", 9}, {u"capture-ecran", 9},
    {u"captura de pantalla", 9}, {u"capture", 3},
};

// 35 keywords
constexpr SmartSortKeywordWeight educationSeeds[] = {
    {u"cours_", 6}, {u"formation_", 6}, {u"examen", 6}, {u"diplome", 7}, {u"diplôme", 7},
    {u"universite", 6}, {u"université", 6}, {u"ecole", 5}, {u"école", 5}, {u"memoire_", 6},
    {u"mémoire_", 6}, {u"these", 6}, {u"thèse", 6}, {u"rapport de stage", 10},
    {u"rapport stage", 9}, {u"bulletin scolaire", 10}, {u"bulletin notes", 9}, {u"releve notes", 9},
    {u"relevé notes", 9}, {u"certificat scolarite", 10}, {u"certificat scolarité", 10},
    {u"attestation reussite", 9}, {u"doctorat", 7}, {u"baccalaureat", 8}, {u"baccalauréat", 8},
    {u"brevet", 5}, {u"concours", 5}, {u"syllabus", 8}, {u"planning cours", 9}, {u"td_", 6},
    {u"tp_", 6}, {u"cm_", 5}, {u"partiel", 6}, {u"homework", 7}, {u"assignment", 6},
};

// 29 keywords
constexpr SmartSortKeywordWeight realEstateSeeds[] = {
    {u"immobilier", 7}, {u"loyer", 6}, {u"proprietaire", 6}, {u"propriétaire", 6},
    {u"locataire", 6}, {u"quittance de loyer", 10}, {u"quittance loyer", 9},
    {u"etat des lieux", 10}, {u"état des lieux", 10}, {u"agence immobiliere", 9},
    {u"agence immobilière", 9}, {u"diagnostics immobilier", 10}, {u"diagnostic energetique", 9},
    {u"acte de vente", 10}, {u"compromis de vente", 10}, {u"promesse de vente", 10},
    {u"notaire", 6}, {u"taxe fonciere", 8}, {u"taxe foncière", 8}, {u"charges copropriete", 9},
    {u"charges copropriété", 9}, {u"syndic", 6}, {u"renovation", 5}, {u"rénovation", 5},
    {u"travaux", 4}, {u"devis travaux", 9}, {u"permis construire", 9}, {u"plan maison", 8},
    {u"cadastre", 7},
};

// 25 keywords
constexpr SmartSortKeywordWeight travelSeeds[] = {
    {u"billet avion", 10}, {u"billet train", 10}, {u"carte embarquement", 10},
    {u"boarding pass", 10}, {u"reservation hotel", 10}, {u"réservation hôtel", 10}, {u"booking", 5},
    {u"airbnb", 7}, {u"sncf", 6}, {u"tgv", 5}, {u"eurostar", 7}, {u"ryanair", 7}, {u"easyjet", 7},
    {u"air france", 8}, {u"vueling", 7}, {u"transavia", 7}, {u"passeport", 6}, {u"itineraire_", 6},
    {u"itinéraire_", 6}, {u"voyage_", 6}, {u"vol_", 5}, {u"flight_", 6}, {u"location voiture", 9},
    {u"rental car", 8}, {u"guide voyage", 9},
};

// 48 keywords
constexpr SmartSortKeywordWeight administrativeSeeds[] = {
    {u"carte identite", 10}, {u"carte d'identité", 10}, {u"carte identité", 10},
    {u"piece d'identite", 10}, {u"piece identite", 10}, {u"pièce d'identité", 10},
    {u"permis de conduire", 10}, {u"acte de naissance", 10}, {u"acte naissance", 9},
    {u"livret de famille", 10}, {u"livret famille", 9}, {u"justificatif domicile", 10},
    {u"justificatif de domicile", 10}, {u"justificatif de residence", 10},
    {u"justificatif residence", 9}, {u"attestation de domicile", 10}, {u"proof of address", 10},
    {u"proof of residence", 10}, {u"echeancier", 10}, {u"echeance", 5}, {u"avis d'echeance", 11},
    {u"avis echeance", 10}, {u"calendrier de paiement", 9}, {u"appel de cotisation", 9},
    {u"recto", 6}, {u"verso", 6}, {u"recto verso", 9}, {u"recto-verso", 9},
    {u"casier judiciaire", 10}, {u"extrait casier", 9}, {u"carte sejour", 9}, {u"carte séjour", 9},
    {u"titre sejour", 9}, {u"titre séjour", 9}, {u"carte grise", 8}, {u"acte mariage", 9},
    {u"acte deces", 9}, {u"acte décès", 9}, {u"procuration", 7}, {u"declaration sur honneur", 10},
    {u"déclaration sur l'honneur", 10}, {u"pacs", 5}, {u"divorce", 6}, {u"naturalisation", 8},
    {u"nationalite", 7}, {u"nationalité", 7}, {u"lettre", 6}, {u"courrier", 6},
};

// 19 keywords
constexpr SmartSortKeywordWeight warrantiesSeeds[] = {
    {u"garantie_", 6}, {u"warranty", 6}, {u"mode emploi", 8}, {u"mode d'emploi", 9},
    {u"manuel utilisateur", 9}, {u"user manual", 8}, {u"guide utilisateur", 9},
    {u"guide demarrage", 8}, {u"guide démarrage", 8}, {u"quick start", 8}, {u"fiche technique", 9},
    {u"datasheet", 7}, {u"spec sheet", 8}, {u"bon garantie", 9}, {u"certificate warranty", 9},
    {u"setup guide", 8}, {u"installation guide", 9}, {u"notice_", 6}, {u"notice technique", 9},
};

// 23 keywords
constexpr SmartSortKeywordWeight telecomSeeds[] = {
    {u"facture free", 9}, {u"facture orange", 9}, {u"facture sfr", 9}, {u"facture bouygues", 9},
    {u"forfait mobile", 9}, {u"forfait internet", 9}, {u"free mobile", 8}, {u"orange mobile", 8},
    {u"sfr mobile", 8}, {u"bouygues telecom", 9}, {u"freebox", 7}, {u"livebox", 7}, {u"bbox", 6},
    {u"fibre", 4}, {u"facture mobile", 9}, {u"facture internet", 9}, {u"facture telephone", 9},
    {u"facture téléphone", 9}, {u"red by sfr", 8}, {u"sosh", 6}, {u"b&you", 7}, {u"coriolis", 6},
    {u"prixtel", 6},
};

// 25 keywords
constexpr SmartSortKeywordWeight automobileSeeds[] = {
    {u"controle technique", 10}, {u"contrôle technique", 10}, {u"carte grise", 9},
    {u"certificat immatriculation", 10}, {u"constat amiable", 10}, {u"constat accident", 9},
    {u"pv stationnement", 9}, {u"contravention", 7}, {u"amende", 5}, {u"permis conduire", 8},
    {u"assurance auto", 9}, {u"assurance voiture", 9}, {u"revision voiture", 9},
    {u"révision voiture", 9}, {u"entretien voiture", 9}, {u"facture garage", 9},
    {u"facture mecanique", 9}, {u"facture mécanique", 9}, {u"vidange", 6}, {u"pneumatique", 6},
    {u"pneu", 4}, {u"vehicule", 4}, {u"véhicule", 4}, {u"voiture", 3}, {u"automobile", 5},
};

// 20 keywords
constexpr SmartSortKeywordWeight creativeProjectsSeeds[] = {
    {u"projet_creatif", 10}, {u"project_", 5}, {u"brouillon_", 6}, {u"wireframe", 8},
    {u"mockup", 8}, {u"maquette", 6}, {u"prototype", 6}, {u"storyboard", 8}, {u"scenario_", 6},
    {u"scénario_", 6}, {u"brief_", 7}, {u"brief creatif", 9}, {u"brief créatif", 9},
    {u"mood board", 8}, {u"planche tendance", 9}, {u"logo_", 6}, {u"charte graphique", 10},
    {u"brand guide", 9}, {u"identite visuelle", 10}, {u"identité visuelle", 10},
};

// 24 keywords
constexpr SmartSortKeywordWeight subscriptionsSeeds[] = {
    {u"abonnement", 6}, {u"subscription", 6}, {u"souscription", 6}, {u"netflix", 6},
    {u"spotify", 6}, {u"amazon prime", 8}, {u"disney+", 7}, {u"disney plus", 8},
    {u"apple music", 8}, {u"deezer", 6}, {u"canal+", 6}, {u"canal plus", 7}, {u"prime video", 8},
    {u"hbo", 5}, {u"youtube premium", 9}, {u"adobe creative", 9}, {u"office 365", 8},
    {u"microsoft 365", 8}, {u"facture abonnement", 10}, {u"renouvellement", 6}, {u"prelevement", 5},
    {u"prélèvement", 5}, {u"mensualite", 6}, {u"mensualité", 6},
};

// 30 keywords
constexpr SmartSortKeywordWeight legalDocsSeeds[] = {
    {u"jugement", 7}, {u"tribunal", 6}, {u"assignation", 8}, {u"mise en demeure", 10},
    {u"plainte", 6}, {u"recours", 5}, {u"litige", 6}, {u"contentieux", 7}, {u"huissier", 7},
    {u"avocat", 5}, {u"notaire", 5}, {u"acte notarie", 9}, {u"acte notarié", 9}, {u"testament", 8},
    {u"succession", 7}, {u"heritage", 6}, {u"héritage", 6}, {u"proces verbal", 9},
    {u"procès-verbal", 9}, {u"pv", 3}, {u"procesverbal", 9}, {u"proces verbale", 9},
    {u"procesverbale", 9}, {u"procès verbale", 9}, {u"depot plainte", 9}, {u"dépôt plainte", 9},
    {u"main courante", 9}, {u"decision justice", 9}, {u"décision justice", 9},
    {u"ordonnance tribunal", 10},
};

// 42 keywords
constexpr SmartSortKeywordWeight workSeeds[] = {
    {u"fiche de paie", 10}, {u"fiche paie", 9}, {u"bulletin de salaire", 10},
    {u"bulletin salaire", 9}, {u"bulletin de paie", 11}, {u"paie", 6}, {u"paye", 6}, {u"payes", 6},
    {u"payslip", 9}, {u"payroll", 9}, {u"contrat de travail", 10}, {u"attestation employeur", 10},
    {u"certificat travail", 9}, {u"solde tout compte", 10}, {u"solde de tout compte", 10},
    {u"arret maladie", 9}, {u"arrêt maladie", 9}, {u"note de service", 9},
    {u"compte rendu reunion", 10}, {u"compte rendu réunion", 10}, {u"ordre du jour", 8},
    {u"proces verbal reunion", 10}, {u"organigramme", 7}, {u"reglement interieur", 9},
    {u"règlement intérieur", 9}, {u"conge_", 6}, {u"congé_", 6}, {u"curriculum vitae", 12},
    {u"cv", 8}, {u"cv_", 11}, {u"_cv", 11}, {u"resume", 9}, {u"résumé", 9},
    {u"lettre de motivation", 12}, {u"lettre motivation", 11}, {u"cover letter", 10},
    {u"candidature", 9}, {u"emploi", 7}, {u"recrutement", 8}, {u"paycheck", 7}, {u"salary", 5},
    {u"salaire", 5},
};

}  // namespace

// The returned span points straight into one of the constexpr arrays above. They have static
// storage, as do the u"" literals they refer to, so a caller may keep the span for the life of the
// program and nothing is copied or freed. Rows come back in the order they are written.
std::span<const SmartSortKeywordWeight> smartSortSeedKeywordsLife(SmartSortNamePrediction prediction) {
    // Each return builds the span from the array type, so its length follows the table by itself;
    // the keyword counts noted above the tables are plain text that has to be updated by hand.
    // Because of the default branch, a new enumerator compiles without a missing-case warning and
    // yields no keywords until it gets its own line here.
    switch (prediction) {
    // Spellings are separate rows: with and without accent, with straight or curly apostrophe,
    // with space, underscore or hyphen. The accented literals depend on the compiler reading this
    // source in its real encoding. The bare word "capture" weighs only 3 against 10 for "capture
    // d'écran".
    case SmartSortNamePrediction::screenshots: return screenshotsSeeds;
    // A trailing underscore belongs to the keyword, so "td_" can be found in "td_maths" but not in
    // "outdoor". Dropping it from such short rows would make them occur inside ordinary words.
    case SmartSortNamePrediction::education: return educationSeeds;
    // Longer phrases weigh more than the words they contain: "travaux" has 4 and "devis travaux"
    // 9, while "loyer" has 6 and "quittance de loyer" 10. "notaire" is shared with the legal
    // table, at 6 here and 5 there.
    case SmartSortNamePrediction::realEstate: return realEstateSeeds;
    // "location voiture" has 9 here, while the automobile table gives the contained word "voiture"
    // 3, so a car rental leans towards travel. Keep that gap when changing either weight.
    case SmartSortNamePrediction::travel: return travelSeeds;
    // "carte grise" is listed here at 8 and in the automobile table at 9, a lead of one point for
    // the latter. The general word "lettre" has 6, half of the 12 that the work table gives
    // "lettre de motivation".
    case SmartSortNamePrediction::administrative: return administrativeSeeds;
    // "mode d'emploi" has 9 and must stay above the 7 of "emploi" in the work table, because the
    // phrase contains that word and would otherwise lean towards work.
    case SmartSortNamePrediction::warranties: return warrantiesSeeds;
    // No row, here or in the other tables of this namespace, is the bare word "facture". It
    // appears only with a second word that tells the subjects apart, such as "facture internet" at
    // 9 here and "facture garage" at 9 for automobile.
    case SmartSortNamePrediction::telecom: return telecomSeeds;
    // Single words stay low, with "voiture" at 3 and "pneu" at 4, and pairs such as "assurance
    // voiture" reach 9. A name with "pneumatique" also contains "pneu", so both rows, 6 and 4, can
    // apply to it.
    case SmartSortNamePrediction::automobile: return automobileSeeds;
    // "wireframe" has 8 both here and in the web assets table, so that word alone does not
    // separate the two. "mockup" does, by one point: 8 here against 7 there.
    case SmartSortNamePrediction::creativeProjects: return creativeProjectsSeeds;
    // Some rows contain a plus sign. Keywords are plain text, so code that turns them into regular
    // expressions has to escape them first, or the sign would act as a repeat operator.
    case SmartSortNamePrediction::subscriptions: return subscriptionsSeeds;
    // "proces verbal" has six spellings, all at 9, so the variant used in a name makes no
    // difference. The abbreviation "pv" has just 3, well below "pv stationnement" at 9 in the
    // automobile table.
    case SmartSortNamePrediction::legalDocs: return legalDocsSeeds;
    // This table reaches 12, the highest weight in the file, for "curriculum vitae" and "lettre de
    // motivation". The two letters "cv" have 8 on their own and 11 with an underscore on either
    // side, where they are more likely to be a separate word.
    case SmartSortNamePrediction::work: return workSeeds;
    // A prediction without a table here is not an error: it gets an empty span, whose size is 0
    // and whose data pointer is null. Looping over it does nothing, but reading its first element
    // is undefined, so test empty() before indexing.
    default: return {};
    }
}

}  // namespace velmoras
