/*
 * Turns literal rows into three constant sets: English wordings of French phrases, English
 * wordings of single French words, and supplier names with their aliases. Both translation sets
 * pass through one helper that builds a hash from the rows, while the suppliers stay a plain list
 * so that their order is kept. Each accessor builds its set on its first call and afterwards
 * returns a reference to the same object, so callers can keep that reference without copying. No
 * accessor needs another to have run first.
 */
#include "Velmoras/smartsort/engine/SmartSortKeywordTables.h"

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// A key is read up to its terminating null, so it has to be a null-terminated literal.
// QHash::insert replaces an existing value: if a French key stood in two rows, the later row would
// win and the earlier wordings would be lost, so all wordings of one key belong in a single row.
QHash<QString, QStringList> table(std::initializer_list<std::pair<const char16_t*, QStringList>> rows) {
    QHash<QString, QStringList> map;
    map.reserve(static_cast<qsizetype>(rows.size()));
    // Elements of an initializer_list are const and cannot be moved out, so each list is copied
    // into the map; QStringList shares its data, which keeps that copy cheap.
    for (const auto& [french, english] : rows) map.insert(QString::fromUtf16(french), english);
    return map;
}

}  // namespace

// Phrases have their own table because their English wording is not the sum of their words: "carte
// grise" gives "vehicle registration". QHash has no defined iteration order, so the order of the
// rows carries no meaning; only the order inside each English list is kept.
const QHash<QString, QStringList>& smartSortPhraseTranslations() {
    // A hash finds exact matches only, so keys must be written in the normalised form: the
    // apostrophe of "avis d'echeance" becomes a blank, and a key with an accent or a capital would
    // never equal a normalised phrase. The language guarantees that a static local is initialised
    // once, even when several threads arrive together.
    static const QHash<QString, QStringList> phrases = table({
        {u"avis d echeance", {u"due notice"_s, u"payment due notice"_s, u"due date notice"_s}},
        {u"attestation employeur", {u"employment certificate"_s, u"employer certificate"_s}},
        {u"bon de commande", {u"purchase order"_s, u"order form"_s}},
        {u"bon de livraison", {u"delivery note"_s, u"delivery slip"_s}},
        {u"bon de reception", {u"goods receipt"_s, u"delivery receipt"_s}},
        {u"etat des lieux", {u"inventory report"_s, u"property inspection report"_s, u"move in checklist"_s}},
        {u"controle technique", {u"technical inspection"_s, u"vehicle inspection"_s}},
        {u"carte grise", {u"vehicle registration"_s}},
        {u"taxe fonciere", {u"property tax"_s}},
        {u"justificatif domicile", {u"proof of address"_s, u"proof of residence"_s}},
        {u"lettre de motivation", {u"cover letter"_s}},
        {u"carnet de sante", {u"health record"_s, u"medical record book"_s}},
        {u"proces verbal", {u"meeting minutes"_s, u"official report"_s}},
        {u"accuse d enregistrement", {u"filing acknowledgement"_s, u"registration acknowledgement"_s}},
        {u"conditions generales", {u"terms and conditions"_s}},
    });
    return phrases;
}

const QHash<QString, QStringList>& smartSortWordTranslations() {
    // The mapping cannot be reversed: "pret" and "credit" both give "loan" and "credit", in
    // opposite order. "proces" and "verbal" carry the same three words, so either half alone leads
    // to them. Values may hold blanks, as in "installment schedule", so they are not always single
    // words.
    static const QHash<QString, QStringList> words = table({
        {u"attestation", {u"certificate"_s, u"certification"_s, u"proof"_s}},
        {u"justificatif", {u"proof"_s, u"supporting"_s}},
        {u"echeancier", {u"schedule"_s, u"installment schedule"_s, u"payment schedule"_s}},
        {u"echeance", {u"due"_s, u"deadline"_s, u"due date"_s}},
        {u"lettre", {u"letter"_s}},
        {u"motivation", {u"cover"_s}},
        {u"formulaire", {u"form"_s}},
        {u"notification", {u"notice"_s}},
        {u"convocation", {u"summons"_s, u"invitation"_s}},
        {u"recepisse", {u"acknowledgement"_s, u"acknowledgment"_s, u"receipt"_s}},
        {u"identite", {u"identity"_s, u"id"_s}},
        {u"permis", {u"license"_s, u"licence"_s, u"permit"_s}},
        {u"contrat", {u"contract"_s, u"agreement"_s}},
        {u"travail", {u"work"_s, u"employment"_s, u"job"_s}},
        {u"employeur", {u"employer"_s, u"employment"_s}},
        {u"planning", {u"schedule"_s, u"timetable"_s, u"calendar"_s}},
        {u"avenant", {u"addendum"_s, u"amendment"_s}},
        {u"conditions", {u"terms"_s, u"conditions"_s}},
        {u"bail", {u"lease"_s, u"tenancy"_s}},
        {u"location", {u"rental"_s, u"lease"_s}},
        {u"declaration", {u"statement"_s, u"return"_s, u"declaration"_s}},
        {u"proces", {u"minutes"_s, u"report"_s, u"record"_s}},
        {u"verbal", {u"minutes"_s, u"report"_s, u"record"_s}},
        {u"reglement", {u"rules"_s, u"regulation"_s, u"policy"_s}},
        {u"interieur", {u"internal"_s, u"house"_s}},
        {u"acte", {u"deed"_s, u"act"_s}},
        {u"notarie", {u"notarial"_s, u"notarized"_s}},
        {u"succession", {u"estate"_s, u"inheritance"_s, u"probate"_s}},
        {u"assurance", {u"insurance"_s}},
        {u"sante", {u"health"_s, u"medical"_s}},
        {u"chequier", {u"checkbook"_s, u"chequebook"_s}},
        {u"cheque", {u"check"_s, u"cheque"_s}},
        {u"pret", {u"loan"_s, u"credit"_s}},
        {u"credit", {u"credit"_s, u"loan"_s}},
        {u"epargne", {u"savings"_s}},
        {u"releve", {u"statement"_s, u"report"_s}},
        {u"compte", {u"account"_s}},
        {u"recu", {u"receipt"_s}},
        {u"facture", {u"invoice"_s, u"bill"_s, u"billing"_s}},
        {u"reservation", {u"booking"_s, u"reservation"_s}},
        {u"itineraire", {u"itinerary"_s, u"route"_s}},
        {u"hebergement", {u"accommodation"_s, u"lodging"_s}},
        {u"presentation", {u"presentation"_s, u"slides"_s, u"deck"_s}},
        {u"communique", {u"announcement"_s, u"press release"_s}},
        {u"presse", {u"press"_s, u"media"_s}},
        {u"carnet", {u"record book"_s, u"logbook"_s}},
        {u"certificat", {u"certificate"_s}},
        {u"medical", {u"medical"_s, u"health"_s}},
        {u"entrainement", {u"training"_s, u"workout"_s, u"practice"_s}},
        {u"resultat", {u"result"_s, u"results"_s, u"score"_s}},
        {u"banniere", {u"banner"_s}},
        {u"icone", {u"icon"_s}},
        {u"serie", {u"series"_s, u"show"_s}},
        {u"ecran", {u"screen"_s, u"display"_s}},
        {u"verrouillage", {u"lock"_s, u"locked"_s}},
        {u"sombre", {u"dark"_s}},
        {u"clair", {u"light"_s}},
        {u"reaction", {u"reaction"_s, u"react"_s}},
        {u"bulletin", {u"report"_s, u"report card"_s}},
        {u"scolaire", {u"school"_s, u"academic"_s}},
        {u"inscription", {u"registration"_s, u"enrollment"_s, u"enrolment"_s, u"signup"_s}},
        {u"garderie", {u"daycare"_s, u"after school"_s}},
        {u"periscolaire", {u"after school"_s, u"extracurricular"_s}},
        {u"recherche", {u"research"_s, u"study"_s}},
        {u"memoire", {u"memo"_s, u"thesis"_s}},
        {u"modele", {u"template"_s, u"model"_s}},
        {u"travaux", {u"works"_s, u"renovation"_s, u"construction"_s}},
        {u"renovation", {u"renovation"_s, u"remodel"_s}},
        {u"copropriete", {u"condominium"_s, u"hoa"_s, u"co-ownership"_s}},
        {u"syndic", {u"property manager"_s, u"hoa manager"_s}},
        {u"taxe", {u"tax"_s}},
        {u"fonciere", {u"property"_s}},
        {u"donation", {u"donation"_s, u"charity"_s}},
        {u"mecenat", {u"sponsorship"_s, u"patronage"_s}},
        {u"enfant", {u"child"_s, u"kid"_s, u"children"_s, u"family"_s}},
        {u"animaux", {u"animal"_s, u"pet"_s, u"pets"_s}},
        {u"veterinaire", {u"veterinary"_s, u"vet"_s}},
    });
    return words;
}

const QList<SmartSortInvoiceSupplier>& smartSortInvoiceSuppliers() {
    // Several aliases can share one folder name: "1and1" and "1&1" both give "Ionos". The display
    // name is stored because its capitals do not follow from the alias, as in "ovh" to "OVH". A
    // scan from the front meets Amazon before Stripe, so moving a row can change which supplier it
    // finds first.
    static const QList<SmartSortInvoiceSupplier> suppliers{
        {{u"edf"_s}, u"EDF"_s},
        {{u"engie"_s}, u"Engie"_s},
        {{u"orange"_s}, u"Orange"_s},
        {{u"free mobile"_s, u"freebox"_s, u"free"_s}, u"Free"_s},
        {{u"sfr"_s}, u"SFR"_s},
        {{u"bouygues"_s}, u"Bouygues"_s},
        {{u"amazon"_s}, u"Amazon"_s},
        {{u"uber"_s}, u"Uber"_s},
        {{u"ovh"_s}, u"OVH"_s},
        {{u"ionos"_s, u"1and1"_s, u"1&1"_s}, u"Ionos"_s},
        {{u"stripe"_s}, u"Stripe"_s},
        {{u"paypal"_s, u"pay pal"_s}, u"PayPal"_s},
    };
    return suppliers;
}

}  // namespace velmoras
