/*
 * Gives each prediction its two outward forms: a folder name that follows the language, and a JSON
 * string that does not. The folder name comes from a switch with both languages side by side,
 * while the JSON string is the raw value from the header's table and can be read back. Folder
 * names are for display and paths only; nothing here turns one back into a prediction.
 */
#include "Velmoras/model/smartsort/SmartSortNamePrediction.h"

#include "Velmoras/model/Localized.h"

using namespace Qt::StringLiterals;

namespace velmoras {

// Each case passes the French text first and the English second. Both are plain strings, so a
// swapped pair would still compile. The result is used as a subfolder name, so a slash in it would
// make two folder levels.
QString localizedFolderName(SmartSortNamePrediction prediction) {
    // There is no default case, which lets the compiler warn when a new enumerator has no name
    // here.
    switch (prediction) {
    case SmartSortNamePrediction::bankStatements: return pickLocalized(u"Relevés Bancaires"_s, u"Bank Statements"_s);
    case SmartSortNamePrediction::insurance: return pickLocalized(u"Assurances"_s, u"Insurance"_s);
    case SmartSortNamePrediction::invoices: return pickLocalized(u"Factures"_s, u"Invoices"_s);
    // The one French folder name that differs from its raw value, which is "Bons de commande &
    // Devis". Folder names and stored strings must therefore not be used in place of each other,
    // even in French.
    case SmartSortNamePrediction::purchaseOrders: return pickLocalized(u"Bons de commande"_s, u"Purchase Orders"_s);
    case SmartSortNamePrediction::quotes: return pickLocalized(u"Devis"_s, u"Quotes"_s);
    case SmartSortNamePrediction::shippingDocuments: return pickLocalized(u"Expédition & Livraison"_s, u"Shipping & Delivery"_s);
    case SmartSortNamePrediction::tax: return pickLocalized(u"Fiscalité"_s, u"Tax"_s);
    case SmartSortNamePrediction::medical: return pickLocalized(u"Médical"_s, u"Medical"_s);
    case SmartSortNamePrediction::cvResume: return pickLocalized(u"CV & Candidatures"_s, u"CV & Applications"_s);
    case SmartSortNamePrediction::contracts: return pickLocalized(u"Contrats"_s, u"Contracts"_s);
    case SmartSortNamePrediction::scannedDocs: return pickLocalized(u"Documents scannés"_s, u"Scanned Documents"_s);
    case SmartSortNamePrediction::receipts: return pickLocalized(u"Reçus de paiement"_s, u"Payment Receipts"_s);
    case SmartSortNamePrediction::screenshots: return pickLocalized(u"Captures d'écran"_s, u"Screenshots"_s);
    // The same text in both languages, so the folder keeps its name when the language changes. No
    // date is added at this point.
    case SmartSortNamePrediction::photosByDate: return pickLocalized(u"Photos"_s, u"Photos"_s);
    case SmartSortNamePrediction::education: return pickLocalized(u"Éducation"_s, u"Education"_s);
    case SmartSortNamePrediction::realEstate: return pickLocalized(u"Immobilier"_s, u"Real Estate"_s);
    case SmartSortNamePrediction::travel: return pickLocalized(u"Voyages"_s, u"Travel"_s);
    case SmartSortNamePrediction::administrative: return pickLocalized(u"Administratif"_s, u"Administrative"_s);
    case SmartSortNamePrediction::warranties: return pickLocalized(u"Garanties & Notices"_s, u"Warranties & Notices"_s);
    case SmartSortNamePrediction::telecom: return pickLocalized(u"Télécom & Internet"_s, u"Telecom & Internet"_s);
    case SmartSortNamePrediction::automobile: return pickLocalized(u"Automobile"_s, u"Automobile"_s);
    case SmartSortNamePrediction::creativeProjects: return pickLocalized(u"Projets créatifs"_s, u"Creative Projects"_s);
    case SmartSortNamePrediction::subscriptions: return pickLocalized(u"Abonnements"_s, u"Subscriptions"_s);
    case SmartSortNamePrediction::legalDocs: return pickLocalized(u"Juridique"_s, u"Legal"_s);
    case SmartSortNamePrediction::work: return pickLocalized(u"Travail & Emploi"_s, u"Work & Employment"_s);
    case SmartSortNamePrediction::accounting: return pickLocalized(u"Comptabilité"_s, u"Accounting"_s);
    case SmartSortNamePrediction::donations: return pickLocalized(u"Dons & Caritatif"_s, u"Donations & Charity"_s);
    case SmartSortNamePrediction::pets: return pickLocalized(u"Animaux"_s, u"Pets"_s);
    case SmartSortNamePrediction::kids: return pickLocalized(u"Enfants & Famille"_s, u"Kids & Family"_s);
    case SmartSortNamePrediction::sports: return pickLocalized(u"Sports & Loisirs"_s, u"Sports & Leisure"_s);
    case SmartSortNamePrediction::business: return pickLocalized(u"Entreprise"_s, u"Business"_s);
    case SmartSortNamePrediction::marketing: return pickLocalized(u"Marketing & Communication"_s, u"Marketing & Communication"_s);
    case SmartSortNamePrediction::logos: return pickLocalized(u"Logos & Icônes"_s, u"Logos & Icons"_s);
    case SmartSortNamePrediction::gameAssets: return pickLocalized(u"Assets Jeux & Design"_s, u"Game & Design Assets"_s);
    case SmartSortNamePrediction::wallpapers: return pickLocalized(u"Fonds d'écran"_s, u"Wallpapers"_s);
    case SmartSortNamePrediction::socialMedia: return pickLocalized(u"Réseaux sociaux"_s, u"Social Media"_s);
    case SmartSortNamePrediction::webAssets: return pickLocalized(u"Assets Web & Dev"_s, u"Web & Dev Assets"_s);
    case SmartSortNamePrediction::memes: return pickLocalized(u"Memes & Fun"_s, u"Memes & Fun"_s);
    case SmartSortNamePrediction::references: return pickLocalized(u"Références & Recherches"_s, u"References & Research"_s);
    case SmartSortNamePrediction::films: return pickLocalized(u"Films & Séries"_s, u"Films & Series"_s);
    case SmartSortNamePrediction::gifsAnimations: return pickLocalized(u"GIFs & Animations"_s, u"GIFs & Animations"_s);
    case SmartSortNamePrediction::softwareInstallers: return pickLocalized(u"Installeurs logiciels"_s, u"Software Installers"_s);
    case SmartSortNamePrediction::manualSort: return pickLocalized(u"À trier manuellement"_s, u"Manual Sort"_s);
    }
    // Reached only by a value outside the enum, for instance one cast from the number 43; the name
    // is then empty.
    return {};
}

// Writes the raw value whatever the language, so a file saved under one language reads back under
// the other.
QJsonValue toJson(SmartSortNamePrediction prediction) { return QJsonValue(rawValue(prediction)); }

// The text in error is set only on failure and not cleared on success, so callers should test the
// returned optional, not the text. A null error pointer just drops the description.
std::optional<SmartSortNamePrediction> smartSortNamePredictionFromJson(const QJsonValue& value, QString* error) {
    // Catches null, numbers, objects and a missing key, which Qt reports as an undefined value.
    // Without this test, toString would turn them into an empty string and the message would hide
    // the real cause.
    if (!value.isString()) {
        if (error) *error = u"Expected a prediction string"_s;
        return std::nullopt;
    }
    // Looks the text up among the raw values: "Factures" gives invoices, while the English folder
    // name "Invoices" gives no value and ends up quoted in the error message.
    const auto prediction = fromRaw<SmartSortNamePrediction>(value.toString());
    if (!prediction && error) *error = u"Cannot initialize SmartSortNamePrediction from invalid String value "_s + value.toString();
    return prediction;
}

}  // namespace velmoras
