/*
 * Turns a constant table of subfolder rules into one list of rules per prediction and hands those
 * lists out. The first lookup walks the rows in order, converts their literals to Qt strings,
 * splits and prepares the keywords with the subfolder matcher, and files each rule under its
 * prediction. Later lookups only index the finished table, which is shared by all callers and not
 * changed again. No text is matched here: the rules carry the kind, the confidence and the
 * prepared keywords for whoever evaluates them.
 */
#include "Velmoras/smartsort/engine/SmartSortSubfolderRuleTable.h"

#include <array>

namespace velmoras {

namespace {

using P = SmartSortNamePrediction;
using K = SmartSortSubfolderRuleKind;

// One line of the table in a form the compiler can lay down as a constant: enum values, a number
// and pointers to string literals, with no Qt string that would need the heap. Rows are filled by
// position, so the order of the fields is part of the table's format. Identifier, subfolder and
// keywords share one type, which means that two of them swapped in a row still compile; a new row
// is best copied from a neighbour and changed field by field.
struct Row {
    // Selects the list the rule goes to. Rows of one prediction need not stand together, though
    // they do here; only their order relative to each other survives. The same keyword may serve
    // several predictions, since each has its own list: "attestation" occurs alone under both
    // insurance and administrative, and "mutuelle" under both insurance and medical, without the
    // rules ever meeting in one list.
    P prediction;
    // Four rows use a kind other than plain keywords: "invoice-supplier-",
    // "administrative-lettre", "work-lettre-motivation" and "webassets-pwa". The table gives the
    // kind no meaning of its own, so a new kind needs support in the code that evaluates the
    // rules, not in the build below.
    K kind;
    // Names the rule, and occurs only once in the whole table, which the subfolder name does not:
    // "insurance-avenant" and "contracts-avenant" both lead to "Avenants". The first part groups
    // the rules of one prediction, as "po-" does for purchase orders. Nothing in the build checks
    // for repeats, so a new row has to bring an identifier that no other row has.
    const char16_t* identifier;
    // The name with its capitals and accents as written. Unlike the keywords it never goes through
    // the matcher's normalisation, so changing a single accent gives a different name. Names may
    // repeat between predictions, as "CV" does under cvResume and work, and "Baux" under contracts
    // and realEstate.
    const char16_t* subfolder;
    // Lies between 0.90 and 0.98 in the present rows. It plays no part in the order of a list: the
    // bank statement rules begin with 0.93, 0.92, 0.93, 0.93 and 0.95. Code that wants the
    // strongest rule has to compare the values itself and cannot take the first.
    double confidence;
    // The bar cannot be part of a keyword, and blanks beside it belong to the keyword they touch.
    // Marks at either end of a keyword make no difference once it is normalised: "cv_" and "_cv"
    // both come down to "cv", and "visa " to "visa". They do not force a word boundary, so a short
    // keyword is also found inside longer words. Marks within a keyword become a blank: "e-visa"
    // is sought as "e visa" and as "evisa".
    const char16_t* keywords;  // separated by '|'
};

// Keywords mix French and English, accented and plain, spaced and underscored spellings; the
// matcher normalises them, so "ca_" stands for the letters "ca" anywhere in the text.
constexpr Row rows[] = {
    {P::bankStatements, K::keywords, u"bank-cheque", u"Chèques", 0.93, u"chequier|chéquier|cheque|chèque"},
    {P::bankStatements, K::keywords, u"bank-virement", u"Virements", 0.92, u"virement|virements|ordre de virement|bank transfer|wire transfer|sepa"},
    {P::bankStatements, K::keywords, u"bank-pret", u"Prêts & Crédits", 0.93, u"pret|prêt|credit|crédit|emprunt|loan|mortgage|amortissement"},
    {P::bankStatements, K::keywords, u"bank-epargne", u"Épargne", 0.93, u"epargne|épargne|livret a|livret_a|livret|savings|ldds"},
    {P::bankStatements, K::keywords, u"bank-rib", u"RIB", 0.95, u"rib|releve d'identite|releve identite"},
    {P::bankStatements, K::keywords, u"bank-releve", u"Relevés de compte", 0.93, u"releve de compte|relevé de compte|releve bancaire|relevé bancaire|releve|relevé|bank statement|extrait de compte"},
    {P::bankStatements, K::keywords, u"bank-bnp", u"BNP Paribas", 0.94, u"bnp|bnp_|bnpparibas|hello bank"},
    {P::bankStatements, K::keywords, u"bank-ca", u"Crédit Agricole", 0.94, u"credit agricole|crédit agricole|ca_|credit_agricole"},
    {P::bankStatements, K::keywords, u"bank-sg", u"Société Générale", 0.94, u"societe generale|société générale|sg_|socgen"},
    {P::bankStatements, K::keywords, u"bank-lcl", u"LCL", 0.94, u"lcl_|lcl "},
    {P::bankStatements, K::keywords, u"bank-cm", u"Crédit Mutuel", 0.94, u"credit mutuel|crédit mutuel|credit_mutuel|creditmutuel"},
    {P::bankStatements, K::keywords, u"bank-ce", u"Caisse d'Épargne", 0.94, u"caisse d'epargne|caisse d'épargne|caisse_epargne|caisse epargne"},
    {P::bankStatements, K::keywords, u"bank-bourso", u"Boursorama", 0.94, u"boursorama|bourso_"},
    {P::bankStatements, K::keywords, u"bank-lbp", u"La Banque Postale", 0.94, u"banque postale|la banque postale|labanquepostale|lbp_"},

    {P::insurance, K::keywords, u"insurance-attestation", u"Attestations", 0.93, u"attestation"},
    {P::insurance, K::keywords, u"insurance-carte-verte", u"Cartes vertes", 0.95, u"carte verte|carte_verte|green card|memo vehicule assure"},
    {P::insurance, K::keywords, u"insurance-sinistre", u"Sinistres", 0.94, u"sinistre|declaration de sinistre|insurance claim|degat des eaux|dégât des eaux"},
    {P::insurance, K::keywords, u"insurance-quittance", u"Quittances", 0.93, u"quittance|avis d'echeance|avis d echeance|appel de cotisation"},
    {P::insurance, K::keywords, u"insurance-constat", u"Constats", 0.94, u"constat|constat amiable|constat_amiable|accident report"},
    {P::insurance, K::keywords, u"insurance-avenant", u"Avenants", 0.93, u"avenant|amendment|addendum"},
    {P::insurance, K::keywords, u"insurance-habitation", u"Habitation", 0.94, u"assurance habitation|assurance_habitation|mrh"},
    {P::insurance, K::keywords, u"insurance-auto", u"Auto", 0.94, u"assurance auto|assurance_auto|assurance voiture|car insurance|auto insurance"},
    {P::insurance, K::keywords, u"insurance-vie", u"Vie & Prévoyance", 0.93, u"assurance vie|assurance_vie|life insurance|prevoyance|prévoyance"},
    {P::insurance, K::keywords, u"insurance-sante", u"Santé", 0.93, u"mutuelle|complementaire sante|complémentaire santé|health insurance"},

    {P::invoices, K::keywords, u"invoice-proforma", u"Proformas", 0.95, u"proforma|pro-forma|pro_forma"},
    {P::invoices, K::keywords, u"invoice-avoir", u"Avoirs", 0.94, u"avoir|avoir_|credit note|credit_note|note de credit|note de crédit"},
    {P::invoices, K::invoiceSuppliers, u"invoice-supplier-", u"", 0.93, u"facture|invoice|fact-|fact_|fact "},

    {P::purchaseOrders, K::keywords, u"po-commande", u"Bons de commande", 0.95, u"bon de commande|bon_de_commande|bdc_|purchase order|purchase_order"},
    {P::purchaseOrders, K::keywords, u"po-reception", u"Bons de réception", 0.95, u"bon de reception|bon de réception|bon_de_reception|goods receipt|delivery receipt"},
    {P::purchaseOrders, K::keywords, u"po-bordereau", u"Bordereaux", 0.94, u"bordereau|bordereaux|bordereau_"},

    {P::quotes, K::keywords, u"quotes-devis", u"Devis", 0.93, u"devis"},
    {P::quotes, K::keywords, u"quotes-proforma", u"Proformas", 0.94, u"proforma|pro-forma|pro_forma|facture proforma"},
    {P::quotes, K::keywords, u"quotes-proposition", u"Propositions", 0.94, u"proposition|proposition commerciale|offre commerciale|proposal"},

    {P::shippingDocuments, K::keywords, u"shipping-livraison", u"Bons de livraison", 0.95, u"bon de livraison|bon_de_livraison|bl_|delivery note"},
    {P::shippingDocuments, K::keywords, u"shipping-expedition", u"Bons d'expédition", 0.95, u"bon d'expedition|bon d expedition|bon d'expédition|expedition|expédition|shipping note|dispatch note"},
    {P::shippingDocuments, K::keywords, u"shipping-retour", u"Bons de retour", 0.95, u"bon de retour|bon_de_retour|return label|return_label|rma_|return slip"},
    {P::shippingDocuments, K::keywords, u"shipping-voiture", u"Lettres de voiture", 0.94, u"lettre de voiture|lettre_de_voiture|cmr_|waybill|bill of lading|consignment note"},

    {P::tax, K::keywords, u"tax-attestation", u"Attestations fiscales", 0.97, u"attestation fiscale|attestation_fiscale|attestation-fiscale|certificat fiscal"},
    {P::tax, K::keywords, u"tax-avis-imposition", u"Avis d'imposition", 0.97, u"avis d'imposition|avis d imposition"},
    {P::tax, K::keywords, u"tax-declaration", u"Déclarations", 0.93, u"declaration de revenus|déclaration de revenus|declaration revenus|declaration d'impot|tax return|declaration_2042"},
    {P::tax, K::keywords, u"tax-liasse", u"Liasses fiscales", 0.95, u"liasse fiscale|liasse_fiscale|liasse"},

    {P::medical, K::keywords, u"medical-ordonnance", u"Ordonnances", 0.94, u"ordonnance"},
    {P::medical, K::keywords, u"medical-analyse", u"Analyses", 0.93, u"analyse|analyses|bilan sanguin|prise de sang|laboratoire|lab results|blood test"},
    {P::medical, K::keywords, u"medical-imagerie", u"Imagerie", 0.93, u"radiographie|radio_|irm|echographie|échographie|mri_|x-ray|xray|imagerie"},
    {P::medical, K::keywords, u"medical-mutuelle", u"Mutuelle", 0.93, u"mutuelle|tiers payant|complementaire sante|complémentaire santé"},
    {P::medical, K::keywords, u"medical-carte-vitale", u"Carte vitale", 0.95, u"carte vitale|carte_vitale|cartevitale|attestation vitale"},
    {P::medical, K::keywords, u"medical-vaccination", u"Vaccinations", 0.94, u"vaccin|vaccination|carnet de vaccination|vaccine"},
    {P::medical, K::keywords, u"medical-cr", u"Comptes rendus", 0.93, u"compte rendu|compte_rendu|cr_|consultation"},
    {P::medical, K::keywords, u"medical-remboursement", u"Remboursements", 0.93, u"remboursement|decompte|décompte|reimbursement|ameli"},
    {P::medical, K::keywords, u"medical-dentaire", u"Dentaire", 0.93, u"dentiste|dentaire|dental|orthodontie"},
    {P::medical, K::keywords, u"medical-optique", u"Optique", 0.92, u"opticien|optique|lunettes|lentilles|ophtalmo|eyewear"},

    {P::cvResume, K::keywords, u"cv-cv", u"CV", 0.95, u"curriculum vitae|cv_|_cv|mon cv|mon_cv"},
    {P::cvResume, K::keywords, u"cv-lettre", u"Lettres de motivation", 0.95, u"lettre de motivation|lettre_motivation|cover letter|cover_letter"},
    {P::cvResume, K::keywords, u"cv-portfolio", u"Portfolios", 0.92, u"portfolio|portefolio|book_"},
    {P::cvResume, K::keywords, u"cv-candidature", u"Candidatures", 0.92, u"candidature|candidatures|job application|postuler"},

    {P::contracts, K::keywords, u"contracts-avenant", u"Avenants", 0.96, u"avenant"},
    {P::contracts, K::keywords, u"contracts-conditions", u"Conditions générales", 0.95, u"conditions generales|conditions générales|cgv_|cgu_|terms and conditions|terms of service"},
    {P::contracts, K::keywords, u"contracts-bail", u"Baux", 0.95, u"bail|contrat de location|contrat_location|rental agreement|baux"},
    {P::contracts, K::keywords, u"contracts-travail", u"Contrats de travail", 0.95, u"contrat de travail|contrat_travail|employment contract|work contract|cdi_|cdd_"},
    {P::contracts, K::keywords, u"contracts-maintenance", u"Contrats de maintenance", 0.95, u"contrat de maintenance|maintenance|contrat d'entretien|service agreement"},

    {P::scannedDocs, K::keywords, u"scan-camscanner", u"CamScanner", 0.93, u"camscanner"},
    {P::scannedDocs, K::keywords, u"scan-adobescan", u"Adobe Scan", 0.93, u"adobe scan|adobescan|adobe_scan"},
    {P::scannedDocs, K::keywords, u"scan-geniusscan", u"Genius Scan", 0.93, u"genius scan|geniusscan|genius_scan"},
    {P::scannedDocs, K::keywords, u"scan-mslens", u"Microsoft Lens", 0.93, u"microsoft lens|office lens|mslens|ms_lens|officelens"},

    {P::receipts, K::keywords, u"receipts-ticket", u"Tickets de caisse", 0.93, u"ticket|ticket_caisse|ticket de caisse"},
    {P::receipts, K::keywords, u"receipts-recu", u"Reçus", 0.93, u"recu|reçu|receipt"},
    {P::receipts, K::keywords, u"receipts-notes-frais", u"Notes de frais", 0.95, u"note de frais|notes de frais|note_de_frais|expense report|expenses"},

    {P::screenshots, K::keywords, u"screenshots-tuto", u"Tutoriels", 0.93, u"screenshot_tuto|capture_tuto|tuto_"},
    {P::screenshots, K::keywords, u"screenshots-debug", u"Debug", 0.92, u"debug|bug_|erreur|error|crash|stacktrace"},

    {P::education, K::keywords, u"education-diplome", u"Diplômes", 0.95, u"diplome|diplôme|diploma"},
    {P::education, K::keywords, u"education-releve", u"Relevés de notes", 0.94, u"releve de notes|relevé de notes|bulletin de notes|transcript"},
    {P::education, K::keywords, u"education-these", u"Travaux académiques", 0.93, u"these|thèse|memoire|mémoire|thesis|dissertation|rapport de stage"},
    {P::education, K::keywords, u"education-certificat", u"Certificats", 0.93, u"certificat de scolarite|certificat de scolarité|certificat|certificate"},

    {P::realEstate, K::keywords, u"realestate-quittance", u"Quittances de loyer", 0.95, u"quittance de loyer|quittance loyer|quittance_loyer"},
    {P::realEstate, K::keywords, u"realestate-edl", u"États des lieux", 0.95, u"etat des lieux|état des lieux|etat_des_lieux|edl_"},
    {P::realEstate, K::keywords, u"realestate-diagnostic", u"Diagnostics", 0.94, u"diagnostic energetique|diagnostic immobilier|diagnostics immobilier|dpe_|diagnostic_"},
    {P::realEstate, K::keywords, u"realestate-vente", u"Actes de vente", 0.95, u"acte de vente|compromis de vente|promesse de vente|compromis|sale agreement"},
    {P::realEstate, K::keywords, u"realestate-notaire", u"Notaire", 0.94, u"notaire|notary|office notarial"},
    {P::realEstate, K::keywords, u"realestate-syndic", u"Syndic & Copropriété", 0.93, u"syndic|copropriete|copropriété|charges de copropriete"},
    {P::realEstate, K::keywords, u"realestate-taxe", u"Taxe foncière", 0.95, u"taxe fonciere|taxe foncière|taxe_fonciere|taxe d'habitation"},
    {P::realEstate, K::keywords, u"realestate-travaux", u"Travaux & Rénovations", 0.92, u"travaux|renovation|rénovation|chantier"},
    {P::realEstate, K::keywords, u"realestate-bail", u"Baux", 0.94, u"bail|contrat de location|rental agreement|baux"},

    {P::travel, K::keywords, u"travel-boarding", u"Cartes d'embarquement", 0.95, u"boarding|embarquement|carte_embarquement|carte d'embarquement|boarding_pass"},
    {P::travel, K::keywords, u"travel-reservation", u"Réservations", 0.92, u"reservation|réservation|booking"},
    {P::travel, K::keywords, u"travel-itineraire", u"Itinéraires", 0.93, u"itineraire|itinéraire|itinerary|roadbook"},
    {P::travel, K::keywords, u"travel-visa", u"Visas", 0.94, u"visa_|visa |e-visa|evisa"},
    {P::travel, K::keywords, u"travel-hotel", u"Hébergements", 0.93, u"hotel|hôtel|airbnb|hebergement|hébergement"},
    {P::travel, K::keywords, u"travel-billet", u"Billets", 0.93, u"billet|billets|e-ticket|eticket|billet de train|billet d'avion"},

    {P::administrative, K::keywords, u"administrative-attestation", u"Attestations", 0.93, u"attestation"},
    {P::administrative, K::keywords, u"administrative-justificatif", u"Justificatifs", 0.93, u"justificatif|justificatif de domicile|proof of address"},
    {P::administrative, K::keywords, u"administrative-echeance", u"Échéanciers", 0.95, u"echeancier|échéancier|echeance|échéance|avis d'echeance"},
    {P::administrative, K::lettreWithoutMotivation, u"administrative-lettre", u"Lettres", 0.90, u"lettre"},
    {P::administrative, K::keywords, u"administrative-identite", u"Identité", 0.94, u"cni|passeport|passport|permis|recto|verso"},
    {P::administrative, K::keywords, u"administrative-formulaire", u"Formulaires", 0.92, u"formulaire|formulaires|cerfa"},
    {P::administrative, K::keywords, u"administrative-notification", u"Notifications", 0.92, u"notification|convocation"},
    {P::administrative, K::keywords, u"administrative-recepisse", u"Récépissés", 0.93, u"recepisse|récépissé|accuse de reception|accusé de réception"},

    {P::warranties, K::keywords, u"warranties-notice", u"Notices", 0.92, u"notice"},
    {P::warranties, K::keywords, u"warranties-manuel", u"Manuels", 0.92, u"manuel|mode d'emploi|user guide|user manual|guide utilisateur"},
    {P::warranties, K::keywords, u"warranties-certificat", u"Certificats de garantie", 0.93, u"certificat de garantie|garantie|warranty|extension de garantie"},
    {P::warranties, K::keywords, u"warranties-preuve", u"Preuves d'achat", 0.92, u"preuve d'achat|preuve achat|proof of purchase|justificatif d'achat"},

    {P::telecom, K::keywords, u"telecom-free", u"Free", 0.94, u"free mobile|freebox|free_"},
    {P::telecom, K::keywords, u"telecom-orange", u"Orange", 0.94, u"orange|sosh|livebox"},
    {P::telecom, K::keywords, u"telecom-sfr", u"SFR", 0.94, u"sfr|red by sfr|sfr_"},
    {P::telecom, K::keywords, u"telecom-bouygues", u"Bouygues", 0.94, u"bouygues|bbox|b&you"},
    {P::telecom, K::keywords, u"telecom-mobile", u"Mobile", 0.92, u"forfait mobile|mobile|portable|smartphone"},
    {P::telecom, K::keywords, u"telecom-internet", u"Internet", 0.92, u"internet|box internet|fibre|adsl|broadband"},

    {P::automobile, K::keywords, u"auto-ct", u"Contrôles techniques", 0.96, u"controle technique|contrôle technique"},
    {P::automobile, K::keywords, u"auto-carte-grise", u"Carte grise", 0.95, u"carte grise|carte_grise|certificat d'immatriculation|immatriculation"},
    {P::automobile, K::keywords, u"auto-constat", u"Constats", 0.94, u"constat|constat amiable|constat_amiable"},
    {P::automobile, K::keywords, u"auto-amende", u"Amendes & Contraventions", 0.94, u"contravention|amende|pv stationnement|pv_|infraction"},
    {P::automobile, K::keywords, u"auto-assurance", u"Assurance auto", 0.94, u"assurance auto|assurance_auto|assurance voiture|car insurance"},
    {P::automobile, K::keywords, u"auto-entretien", u"Entretien & Révisions", 0.93, u"entretien|revision|révision|vidange"},
    {P::automobile, K::keywords, u"auto-garage", u"Garage & Mécanique", 0.93, u"garage|mecanique|mécanique|reparation|réparation|carrosserie|pneus"},
    {P::automobile, K::keywords, u"auto-permis", u"Permis de conduire", 0.95, u"permis de conduire|permis|driving licence|driver license|driving license"},

    {P::creativeProjects, K::keywords, u"creative-photoshop", u"Photoshop", 0.95, u"photoshop|.psd"},
    {P::creativeProjects, K::keywords, u"creative-illustrator", u"Illustrator", 0.95, u"illustrator|.ai"},
    {P::creativeProjects, K::keywords, u"creative-sketch", u"Sketch", 0.95, u"sketch|.sketch"},
    {P::creativeProjects, K::keywords, u"creative-figma", u"Figma", 0.95, u"figma|.fig"},
    {P::creativeProjects, K::keywords, u"creative-indesign", u"InDesign", 0.95, u"indesign|.indd|.idml"},
    {P::creativeProjects, K::keywords, u"creative-blender", u"Blender", 0.95, u"blender|.blend"},
    {P::creativeProjects, K::keywords, u"creative-video", u"Vidéo", 0.94, u"premiere pro|final cut|davinci|after effects|.prproj|.aep|montage video"},

    {P::subscriptions, K::keywords, u"sub-streaming-video", u"Streaming vidéo", 0.93, u"netflix|disney+|disney plus|prime video|hbo|canal+|canal plus"},
    {P::subscriptions, K::keywords, u"sub-streaming-music", u"Streaming musique", 0.93, u"spotify|deezer|apple music|tidal|youtube music|soundcloud"},
    {P::subscriptions, K::keywords, u"sub-software", u"Logiciels", 0.93, u"adobe|microsoft 365|office 365|creative cloud|licence logiciel|software license"},
    {P::subscriptions, K::keywords, u"sub-facture", u"Factures", 0.92, u"facture|invoice|billing"},
    {P::subscriptions, K::keywords, u"sub-renouvellement", u"Renouvellements", 0.91, u"renouvellement|renewal|reconduction|resiliation|résiliation"},

    {P::legalDocs, K::keywords, u"legal-proces-verbal", u"Procès-verbaux", 0.95, u"proces-verbal|proces verbal|procesverbal|proces verbale|procesverbale|pv_"},
    {P::legalDocs, K::keywords, u"legal-accuse-enregistrement", u"Accusés d'enregistrement", 0.95, u"accuse d'enregistrement|accusé d'enregistrement|accuse enregistrement"},
    {P::legalDocs, K::keywords, u"legal-statuts", u"Statuts", 0.94, u"statuts|bylaws|articles of association"},
    {P::legalDocs, K::keywords, u"legal-reglement", u"Règlements intérieurs", 0.94, u"reglement interieur|règlement intérieur|reglement|règlement"},
    {P::legalDocs, K::keywords, u"legal-procuration", u"Procurations", 0.93, u"procuration|power of attorney|mandat"},
    {P::legalDocs, K::keywords, u"legal-jugement", u"Jugements", 0.94, u"jugement|tribunal|decision de justice|verdict"},
    {P::legalDocs, K::keywords, u"legal-notaire", u"Actes notariés", 0.94, u"acte notarie|acte notarié|notaire|notarial|notarized"},
    {P::legalDocs, K::keywords, u"legal-plainte", u"Plaintes", 0.93, u"plainte|depot de plainte|dépôt de plainte|main courante"},
    {P::legalDocs, K::keywords, u"legal-succession", u"Successions", 0.93, u"succession|heritage|héritage|testament|inheritance"},

    {P::work, K::keywords, u"work-cv", u"CV", 0.95, u"curriculum vitae|cv"},
    {P::work, K::lettreWithMotivation, u"work-lettre-motivation", u"Lettres motivation", 0.96, u"lettre|motivation"},
    {P::work, K::keywords, u"work-paie", u"Paie", 0.95, u"fiche de paie|bulletin de salaire|bulletin de paie|paie|payslip|salaire|payroll"},
    {P::work, K::keywords, u"work-contrat", u"Contrats", 0.95, u"contrat de travail|contrat|contract"},
    {P::work, K::keywords, u"work-attestation", u"Attestations employeur", 0.95, u"attestation employeur|attestation de travail|certificat de travail|attestation_employeur"},
    {P::work, K::keywords, u"work-planning", u"Planning", 0.90, u"planning|roster|emploi du temps"},

    {P::accounting, K::keywords, u"accounting-grand-livre", u"Grand livre", 0.94, u"grand_livre|grand livre|general_ledger"},
    {P::accounting, K::keywords, u"accounting-journal", u"Journaux", 0.93, u"journal|journaux|journal comptable|journal des ventes"},
    {P::accounting, K::keywords, u"accounting-fec", u"FEC", 0.95, u"fec|fichier des ecritures"},
    {P::accounting, K::keywords, u"accounting-balance", u"Balances", 0.93, u"balance|balance generale|trial balance"},
    {P::accounting, K::keywords, u"accounting-tva", u"TVA", 0.94, u"tva|declaration tva|vat_|taxe sur la valeur ajoutee"},
    {P::accounting, K::keywords, u"accounting-paie", u"Paie", 0.93, u"paie|livre de paie|payroll"},

    {P::donations, K::keywords, u"donations-recu-fiscal", u"Reçus fiscaux", 0.95, u"recu fiscal|reçu fiscal|cerfa"},
    {P::donations, K::keywords, u"donations-attestation", u"Attestations de don", 0.94, u"attestation de don|attestation don|donation certificate"},
    {P::donations, K::keywords, u"donations-don", u"Dons", 0.91, u"don_|dons|donation|charity"},

    {P::pets, K::keywords, u"pets-carnet", u"Carnets de santé", 0.94, u"carnet_sante|carnet de sante|carnet de santé|carnet_vaccination"},
    {P::pets, K::keywords, u"pets-vaccination", u"Vaccinations", 0.93, u"vaccin|vaccination|rappel vaccin|vaccine"},

    {P::kids, K::keywords, u"kids-carnet-sante", u"Carnet de santé", 0.94, u"carnet sante bebe|carnet santé bébé|carnet_sante|carnet de sante"},
    {P::kids, K::keywords, u"kids-bulletin", u"Bulletins scolaires", 0.94, u"bulletin scolaire|bulletin|livret scolaire|report card"},
    {P::kids, K::keywords, u"kids-inscription", u"Inscriptions", 0.93, u"inscription|inscription scolaire|enrollment"},
    {P::kids, K::keywords, u"kids-garderie", u"Garderie & Périscolaire", 0.93, u"garderie|periscolaire|périscolaire|creche|crèche|daycare"},
    {P::kids, K::keywords, u"kids-caf", u"CAF & Allocations", 0.94, u"allocation familiale|caf_|pajemploi|paje_"},
    {P::kids, K::keywords, u"kids-nounou", u"Nounou", 0.93, u"nounou|assistante maternelle|nourrice|babysitter|baby-sitter"},
    {P::kids, K::keywords, u"kids-activites", u"Activités & Loisirs", 0.92, u"activite|activité|activites|loisirs|colonie|centre aere"},

    {P::sports, K::keywords, u"sports-licence", u"Licences sportives", 0.92, u"licence|license"},
    {P::sports, K::keywords, u"sports-classement", u"Classements", 0.92, u"classement|classements|ranking|standings"},
    {P::sports, K::keywords, u"sports-inscription", u"Inscriptions", 0.91, u"inscription|adhesion|adhésion"},
    {P::sports, K::keywords, u"sports-certif", u"Certificats médicaux", 0.93, u"certificat medical|certificat médical|certif medical|certificat_medical|medical certificate"},
    {P::sports, K::keywords, u"sports-entrainement", u"Entraînements", 0.91, u"entrainement|entraînement|training|workout"},
    {P::sports, K::keywords, u"sports-resultat", u"Résultats & Compétitions", 0.92, u"resultat|résultat|resultats|competition|compétition|tournoi"},

    {P::business, K::keywords, u"business-pv", u"Procès-verbaux", 0.95, u"proces-verbal|proces verbal|procesverbal|pv_ag|pv_"},
    {P::business, K::keywords, u"business-accuse", u"Accusés d'enregistrement", 0.95, u"accuse d'enregistrement|accusé d'enregistrement|accuse de depot|accusé de dépôt"},
    {P::business, K::keywords, u"business-kbis", u"KBIS", 0.97, u"kbis|k-bis|extrait kbis"},
    {P::business, K::keywords, u"business-siret", u"SIRET & SIREN", 0.95, u"siret|siren|avis de situation|insee"},
    {P::business, K::keywords, u"business-publications", u"Publications officielles", 0.95, u"bodacc|annonce legale|annonce légale|journal officiel|publication officielle"},
    {P::business, K::keywords, u"business-statuts", u"Statuts", 0.94, u"statuts|statuts constitutifs"},
    {P::business, K::keywords, u"business-bilan", u"Bilans", 0.93, u"bilan|bilan comptable|comptes annuels|compte de resultat"},
    {P::business, K::keywords, u"business-ag", u"Assemblées Générales", 0.95, u"assemblee generale|assemblée générale|general meeting"},
    {P::business, K::keywords, u"business-inpi", u"INPI", 0.95, u"inpi|depot de marque|dépôt de marque|brevet|trademark|patent"},

    {P::marketing, K::keywords, u"marketing-campagne", u"Campagnes", 0.93, u"campagne|campaign"},
    {P::marketing, K::keywords, u"marketing-newsletter", u"Newsletters", 0.94, u"newsletter|emailing|infolettre"},
    {P::marketing, K::keywords, u"marketing-flyer", u"Flyers & Tracts", 0.93, u"flyer|flyers|tract|tracts|prospectus"},
    {P::marketing, K::keywords, u"marketing-affiche", u"Affiches", 0.93, u"affiche|affiches|poster"},
    {P::marketing, K::keywords, u"marketing-brochure", u"Brochures & Catalogues", 0.93, u"brochure|catalogue|catalog|plaquette|depliant|dépliant"},
    {P::marketing, K::keywords, u"marketing-identite", u"Identité visuelle", 0.93, u"charte graphique|identite visuelle|identité visuelle|brand guidelines|brand book"},
    {P::marketing, K::keywords, u"marketing-presentation", u"Présentations", 0.93, u"presentation|présentation|pitch deck|keynote"},
    {P::marketing, K::keywords, u"marketing-presse", u"Communiqués de presse", 0.94, u"communique de presse|communiqué de presse|press release|dossier de presse"},

    {P::logos, K::keywords, u"logos-monochrome", u"Monochrome", 0.92, u"monochrome|noir_blanc|nb_|bw_|black_white"},
    {P::logos, K::keywords, u"logos-couleur", u"Couleur", 0.92, u"couleur|couleurs|color|colour"},
    {P::logos, K::keywords, u"logos-declinaison", u"Déclinaisons", 0.92, u"declinaison|déclinaison|variante|variant"},
    {P::logos, K::keywords, u"logos-favicon", u"Favicons", 0.94, u"favicon|fav_icon"},
    {P::logos, K::keywords, u"logos-badge", u"Badges & Emblèmes", 0.92, u"badge|embleme|emblème|emblem|insigne"},
    {P::logos, K::keywords, u"logos-appicon", u"App Icons", 0.94, u"app icon|app_icon|appicon|ios icon|android icon"},
    {P::logos, K::keywords, u"logos-watermark", u"Filigranes", 0.93, u"watermark|filigrane|water_mark"},

    {P::gameAssets, K::keywords, u"game-sprite", u"Sprites & Tilesets", 0.94, u"sprite|tileset|tilemap|spritesheet"},
    {P::gameAssets, K::keywords, u"game-texture", u"Textures", 0.93, u"texture|textures|normal map|normalmap|albedo"},
    {P::gameAssets, K::keywords, u"game-character", u"Personnages", 0.93, u"character|personnage|perso_|npc_"},
    {P::gameAssets, K::keywords, u"game-hud", u"UI & HUD", 0.93, u"hud|hud_|gui_|ui kit|healthbar"},
    {P::gameAssets, K::keywords, u"game-3d", u"Modèles 3D", 0.94, u"3d_model|model3d|.obj|.fbx|.gltf"},
    {P::gameAssets, K::keywords, u"game-particle", u"Particules & Effets", 0.93, u"particle|particule|vfx|explosion"},
    {P::gameAssets, K::keywords, u"game-unity", u"Unity", 0.93, u"unity_|unitypackage"},
    {P::gameAssets, K::keywords, u"game-unreal", u"Unreal", 0.93, u"unreal_|uasset"},
    {P::gameAssets, K::keywords, u"game-godot", u"Godot", 0.93, u"godot_|.tres|.tscn"},

    {P::wallpapers, K::keywords, u"wall-mobile", u"Mobile", 0.94, u"iphone_wall|iphone_fond|mobile_wall|phone_wall"},
    {P::wallpapers, K::keywords, u"wall-lockscreen", u"Écran de verrouillage", 0.94, u"lockscreen|lock screen|lock_screen|ecran de verrouillage|écran de verrouillage"},
    {P::wallpapers, K::keywords, u"wall-desktop", u"Bureau", 0.93, u"desktop|bureau|ultrawide"},
    {P::wallpapers, K::keywords, u"wall-dark", u"Thème sombre", 0.92, u"dark_theme|dark_mode|dark|sombre"},
    {P::wallpapers, K::keywords, u"wall-light", u"Thème clair", 0.92, u"light_theme|light_mode|clair"},

    {P::socialMedia, K::keywords, u"social-instagram", u"Instagram", 0.94, u"instagram|insta_|ig_"},
    {P::socialMedia, K::keywords, u"social-facebook", u"Facebook", 0.94, u"facebook|fb_"},
    {P::socialMedia, K::keywords, u"social-twitter", u"Twitter & X", 0.93, u"twitter|tweet"},
    {P::socialMedia, K::keywords, u"social-tiktok", u"TikTok", 0.94, u"tiktok|tik tok|tik_tok"},
    {P::socialMedia, K::keywords, u"social-linkedin", u"LinkedIn", 0.94, u"linkedin|linked_in"},
    {P::socialMedia, K::keywords, u"social-youtube", u"YouTube", 0.93, u"youtube|yt_"},
    {P::socialMedia, K::keywords, u"social-pinterest", u"Pinterest", 0.93, u"pinterest"},
    {P::socialMedia, K::keywords, u"social-discord", u"Discord", 0.93, u"discord"},
    {P::socialMedia, K::keywords, u"social-snapchat", u"Snapchat", 0.93, u"snapchat|snap_"},
    {P::socialMedia, K::keywords, u"social-twitch", u"Twitch", 0.93, u"twitch"},
    {P::socialMedia, K::keywords, u"social-stories", u"Stories", 0.92, u"story|stories"},
    {P::socialMedia, K::keywords, u"social-reels", u"Reels", 0.92, u"reel_|reels"},

    {P::webAssets, K::webIconOrKeywords, u"webassets-pwa", u"PWA", 0.98, u"pwa|apple-touch-icon|android-chrome|maskable|manifest|150x150|192x192|512x512"},
    {P::webAssets, K::keywords, u"webassets-favicon", u"Favicons", 0.95, u"favicon"},
    {P::webAssets, K::keywords, u"webassets-og", u"Social & OG", 0.95, u"opengraph|open graph|ogimage|social card|twitter card"},
    {P::webAssets, K::keywords, u"webassets-sprite", u"Sprites", 0.94, u"sprite|spritesheet|css sprite"},
    {P::webAssets, K::keywords, u"webassets-mockup", u"Maquettes", 0.93, u"mockup|maquette|wireframe|mock_up"},
    {P::webAssets, K::keywords, u"webassets-store", u"Store Assets", 0.95, u"app store|play store|appstore|playstore|store listing"},
    {P::webAssets, K::keywords, u"webassets-banner", u"Bannières", 0.94, u"banner|banniere|bannière|hero_image"},
    {P::webAssets, K::keywords, u"webassets-icon", u"Icônes", 0.93, u"icon_|icon-|icon.|icone_|icône_|iconset|icon_set"},
    {P::webAssets, K::keywords, u"webassets-email", u"Email Templates", 0.94, u"email template|email_template|mail template"},
    {P::webAssets, K::keywords, u"webassets-landing", u"Landing Pages", 0.93, u"landing|landing page|landing_page"},
    {P::webAssets, K::keywords, u"webassets-placeholder", u"Placeholders", 0.92, u"placeholder|lorem ipsum"},
    {P::webAssets, K::keywords, u"webassets-bg", u"Backgrounds", 0.92, u"background|backdrop|arriere plan|arrière-plan"},

    {P::memes, K::keywords, u"memes-sticker", u"Stickers", 0.92, u"sticker_|sticker "},
    {P::memes, K::keywords, u"memes-emoji", u"Emojis", 0.92, u"emoji|emojis|emote|smiley"},
    {P::memes, K::keywords, u"memes-template", u"Templates", 0.92, u"template|meme template|modele"},
    {P::memes, K::keywords, u"memes-reaction", u"Réactions", 0.91, u"reaction|réaction"},

    {P::references, K::keywords, u"ref-tutoriel", u"Tutoriels", 0.93, u"tutorial|tutoriel|tuto_|howto|how_to"},
    {P::references, K::keywords, u"ref-documentation", u"Documentation", 0.92, u"documentation|docs_|readme|user guide"},
    {P::references, K::keywords, u"ref-recherche", u"Recherches", 0.92, u"recherche|research|etude|étude|whitepaper"},
    {P::references, K::keywords, u"ref-infographie", u"Infographies", 0.93, u"infographie|infographic|infographics"},
    {P::references, K::keywords, u"ref-cheatsheet", u"Aide-mémoire", 0.93, u"cheatsheet|cheat sheet|cheat_sheet|aide-memoire|aide memoire"},
    {P::references, K::keywords, u"ref-diagramme", u"Diagrammes", 0.92, u"diagramme|diagram|schema|schéma|flowchart|organigramme"},
    {P::references, K::keywords, u"ref-moodboard", u"Moodboards", 0.92, u"moodboard|mood board|mood_board|planche tendance"},
    {P::references, K::keywords, u"ref-comparatif", u"Comparatifs", 0.92, u"comparatif|comparison|comparaison|benchmark"},

    {P::films, K::keywords, u"films-series", u"Séries", 0.95, u"s01e|s02e|s03e|s04e|s05e|s06e|s07e|s08e|s09e|s10e|s01.|s02.|s03.|s04.|s05.|s06.|s07.|s08.|s09.|s10.|saison|season|episode|complete series"},
    {P::films, K::keywords, u"films-anime", u"Anime", 0.94, u"anime|[horriblesubs]|[subsplease]|[erai-raws]|vostfr|[mal]|ova|oad"},
    {P::films, K::keywords, u"films-documentaire", u"Documentaires", 0.93, u"documentaire|documentary|docu_|reportage"},

    {P::gifsAnimations, K::keywords, u"gifs-sticker", u"Stickers", 0.93, u"sticker"},
    {P::gifsAnimations, K::keywords, u"gifs-lottie", u"Lottie", 0.95, u"lottie|.lottie|bodymovin"},
    {P::gifsAnimations, K::keywords, u"gifs-screenrecord", u"Enregistrements écran", 0.94, u"screen recording|screenrecord|screen_record|enregistrement ecran|enregistrement écran|screencast"},

    {P::softwareInstallers, K::keywords, u"installers-driver", u"Drivers & Firmware", 0.93, u"driver|firmware"},
    {P::softwareInstallers, K::keywords, u"installers-sdk", u"SDK & Runtime", 0.93, u"sdk|jdk|jre|runtime"},
    {P::softwareInstallers, K::keywords, u"installers-update", u"Mises à jour", 0.92, u"update|mise a jour|mise à jour|maj_|upgrade"},
};

using Table = std::array<QList<SmartSortSubfolderRule>, caseCount<SmartSortNamePrediction>()>;

// The rules grouped by prediction, one slot for each value of the enum. The slot number is the
// enum's numeric value, so this layout relies on the values running from 0 upwards without gaps,
// with caseCount() giving their number. A value outside that range would index past the end of the
// array, since its operator[] makes no check.
const Table& table() {
    // Built by a lambda that runs once, when the first caller gets here; other threads that arrive
    // meanwhile wait until it is done. Waiting for first use also keeps the build out of program
    // start-up, where the keyword and translation tables it reads through the matcher might not be
    // set up yet. The build must not lead back into table(), not even through a helper, because
    // entering the initialisation of a static again from within itself is undefined.
    static const Table groups = [] {
        // Starts with an empty list in every slot. A prediction that no row mentions therefore
        // keeps a list with nothing in it, and callers can loop over it without a special case.
        Table t;
        // The order of the rows becomes the order within each list, as rules are only ever
        // appended: for invoices that is "invoice-proforma", "invoice-avoir", "invoice-supplier-".
        // The order matters to a reader that stops at the first hit. The text "avenant contrat de
        // travail" meets the keywords of both "contracts-avenant" and "contracts-travail", and the
        // former comes first. Moving rows can thus change results even when no keyword changes.
        for (const Row& row : rows) {
            // A new rule for each row, so nothing carries over from the row before. A field that
            // is not set below keeps the default of its type, so a column added to Row has to be
            // copied here as well. The prediction is not copied into the rule; which list the rule
            // sits in is what tells it.
            SmartSortSubfolderRule rule;
            // Every kind goes through the same steps below, special ones included.
            // "work-lettre-motivation" has the list "lettre|motivation", which becomes two
            // separate keywords, and smartSortTextMatchesKeywords() accepts a text that holds
            // either one. The kind is what lets the evaluating code tell such a rule from a plain
            // keyword rule.
            rule.kind = row.kind;
            // Without a length, fromUtf16() reads up to the terminating zero and copies the
            // characters into a string of its own. The literals are char16_t in the machine's byte
            // order, which is what it expects when no byte order mark is present.
            rule.identifier = QString::fromUtf16(row.identifier);
            // The conversion keeps accents and the typed spelling: "Prêts & Crédits" arrives with
            // both accented letters and the ampersand, since UTF-16 literals need no detour
            // through a local 8-bit encoding.
            rule.subfolderName = QString::fromUtf16(row.subfolder);
            // Taken over as it stands, with no clamping or scaling, so a slip in a row such as 9.3
            // for 0.93 would reach the callers unchanged.
            rule.confidence = row.confidence;
            // Splitting trims nothing and keeps empty pieces. "visa_|visa |e-visa|evisa" gives
            // four strings, the second still with its blank at the end. A stray bar at the end of
            // a row would add an empty keyword; it prepares to no phrase variant and no token, so
            // it matches nothing, but it does stay in this list. The spellings are stored as
            // typed, next to their prepared forms.
            rule.keywords = QString::fromUtf16(row.keywords).split(u'|');
            // Has to come after the split, because it reads the list just stored; run earlier it
            // would prepare nothing and the keywords could never match. Doing it here means that
            // normalising, removing blanks and looking up translations happens once per keyword
            // instead of once per text. The result has one entry per keyword in the same order, so
            // index i means the same keyword in both lists. For "e-visa" the entry has the phrase
            // forms "e visa" and "evisa", plus any translations; its "e" is too short to be a
            // token.
            rule.prepared = smartSortPrepareMatchKeywords(rule.keywords);
            // The cast is the same one that smartSortSubfolderRules() uses to read, and the two
            // have to stay alike for a rule to be found under its prediction. Appending copies the
            // rule, but its strings and lists are implicitly shared by Qt, so the characters
            // themselves are not duplicated when the local rule goes away at the end of the pass.
            t[static_cast<std::size_t>(row.prediction)].append(rule);
        }
        // Becomes the value of the static; from here on the table is const, so the lists are
        // complete before any caller can see them.
        return t;
    }();
    // Given out by reference: a copy of the array would touch every list on each lookup, and the
    // reference that smartSortSubfolderRules() returns would then point into a temporary.
    return groups;
}

}  // namespace

// The rules of one prediction in table order, or an empty list if it has none. The reference
// points into the shared table and holds until static objects are destroyed at program exit, so
// callers may keep it and need not copy the list; a destructor of another static object should not
// rely on it. Several threads may read the lists at once, as nothing writes to them after the
// build. The argument must be one of the enum's own values, because a number cast from elsewhere
// is not checked.
const QList<SmartSortSubfolderRule>& smartSortSubfolderRules(SmartSortNamePrediction prediction) {
    // The very first call, for whichever prediction, pays for building the lists of all of them;
    // after that a lookup is one array access. A caller that cannot afford the delay at its first
    // real lookup can ask for any prediction beforehand and ignore the answer.
    return table()[static_cast<std::size_t>(prediction)];
}

}  // namespace velmoras
