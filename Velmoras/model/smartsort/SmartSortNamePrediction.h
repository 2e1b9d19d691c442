/*
 * Lists the document classes and ties each to the French string under which it is stored. The enum
 * gives the compact value used in code, and the table below it links that value to its string;
 * hashing and JSON go through the string. The folder name is a separate, localized text, so it can
 * change without touching saved data. A new class needs an enumerator, a table entry in the same
 * place, a new count and a folder name.
 */
#pragma once

#include "Velmoras/model/RawEnum.h"

#include <QHashFunctions>

#include <QJsonValue>
#include <QString>

#include <cstdint>
#include <optional>

namespace velmoras {

// The built-in document classes of smart sort. Raw values are the stored form (French words).
enum class SmartSortNamePrediction : std::uint8_t {
    // Numbered from 0 by position. These numbers are not what gets saved, so an enumerator may be
    // inserted in the middle as long as its table entry goes to the same place.
    bankStatements,
    insurance,
    invoices,
    // Its stored string, "Bons de commande & Devis", contains that of quotes, "Devis". The two
    // differ only when compared whole, so a search for part of a string would confuse them.
    purchaseOrders,
    quotes,
    shippingDocuments,
    tax,
    medical,
    cvResume,
    contracts,
    scannedDocs,
    receipts,
    screenshots,
    photosByDate,
    education,
    realEstate,
    travel,
    administrative,
    warranties,
    telecom,
    automobile,
    creativeProjects,
    subscriptions,
    legalDocs,
    work,
    accounting,
    donations,
    pets,
    kids,
    sports,
    business,
    marketing,
    logos,
    gameAssets,
    wallpapers,
    socialMedia,
    webAssets,
    memes,
    references,
    films,
    gifsAnimations,
    softwareInstallers,
    // Last of the list, with the number 42.
    manualSort,
};

template <>
struct RawValues<SmartSortNamePrediction> {
    // Each string is the saved form of its class. Changing one, even by an accent, would leave
    // data saved with the old string unreadable, because the reader refuses text that is no raw
    // value. The array's length is deduced from the entries.
    static constexpr std::array cases{
        RawCase{SmartSortNamePrediction::bankStatements, u"Relevés Bancaires"},
        RawCase{SmartSortNamePrediction::insurance, u"Assurances"},
        RawCase{SmartSortNamePrediction::invoices, u"Factures"},
        RawCase{SmartSortNamePrediction::purchaseOrders, u"Bons de commande & Devis"},
        RawCase{SmartSortNamePrediction::quotes, u"Devis"},
        RawCase{SmartSortNamePrediction::shippingDocuments, u"Expédition & Livraison"},
        RawCase{SmartSortNamePrediction::tax, u"Fiscalité"},
        RawCase{SmartSortNamePrediction::medical, u"Médical"},
        RawCase{SmartSortNamePrediction::cvResume, u"CV & Candidatures"},
        RawCase{SmartSortNamePrediction::contracts, u"Contrats"},
        RawCase{SmartSortNamePrediction::scannedDocs, u"Documents scannés"},
        RawCase{SmartSortNamePrediction::receipts, u"Reçus de paiement"},
        RawCase{SmartSortNamePrediction::screenshots, u"Captures d'écran"},
        RawCase{SmartSortNamePrediction::photosByDate, u"Photos"},
        RawCase{SmartSortNamePrediction::education, u"Éducation"},
        RawCase{SmartSortNamePrediction::realEstate, u"Immobilier"},
        RawCase{SmartSortNamePrediction::travel, u"Voyages"},
        RawCase{SmartSortNamePrediction::administrative, u"Administratif"},
        RawCase{SmartSortNamePrediction::warranties, u"Garanties & Notices"},
        RawCase{SmartSortNamePrediction::telecom, u"Télécom & Internet"},
        RawCase{SmartSortNamePrediction::automobile, u"Automobile"},
        RawCase{SmartSortNamePrediction::creativeProjects, u"Projets créatifs"},
        RawCase{SmartSortNamePrediction::subscriptions, u"Abonnements"},
        RawCase{SmartSortNamePrediction::legalDocs, u"Juridique"},
        RawCase{SmartSortNamePrediction::work, u"Travail & Emploi"},
        RawCase{SmartSortNamePrediction::accounting, u"Comptabilité"},
        RawCase{SmartSortNamePrediction::donations, u"Dons & Caritatif"},
        RawCase{SmartSortNamePrediction::pets, u"Animaux"},
        RawCase{SmartSortNamePrediction::kids, u"Enfants & Famille"},
        RawCase{SmartSortNamePrediction::sports, u"Sports & Loisirs"},
        RawCase{SmartSortNamePrediction::business, u"Entreprise"},
        RawCase{SmartSortNamePrediction::marketing, u"Marketing & Communication"},
        RawCase{SmartSortNamePrediction::logos, u"Logos & Icônes"},
        RawCase{SmartSortNamePrediction::gameAssets, u"Assets Jeux & Design"},
        RawCase{SmartSortNamePrediction::wallpapers, u"Fonds d'écran"},
        RawCase{SmartSortNamePrediction::socialMedia, u"Réseaux sociaux"},
        RawCase{SmartSortNamePrediction::webAssets, u"Assets Web & Dev"},
        RawCase{SmartSortNamePrediction::memes, u"Memes & Fun"},
        RawCase{SmartSortNamePrediction::references, u"Références & Recherches"},
        RawCase{SmartSortNamePrediction::films, u"Films & Séries"},
        RawCase{SmartSortNamePrediction::gifsAnimations, u"GIFs & Animations"},
        RawCase{SmartSortNamePrediction::softwareInstallers, u"Installeurs logiciels"},
        RawCase{SmartSortNamePrediction::manualSort, u"À trier manuellement"},
    };
};
// Turns a misplaced entry into a build error, so that position in the table and enumerator number
// stay matched.
static_assert(rawCasesInDeclarationOrder<SmartSortNamePrediction>());
// The enumerators run from 0 to 42, which makes 43. The fixed number makes adding or removing a
// class a deliberate step and a reminder to look at the switches over this enum, such as
// localizedFolderName.
static_assert(caseCount<SmartSortNamePrediction>() == 43);

// Lives in the enum's own namespace, where QHash and QSet find it by argument-dependent lookup.
// Equal values have equal raw strings and so equal hashes.
inline size_t qHash(SmartSortNamePrediction value, size_t seed = 0) { return qHash(rawValue(value), seed); }

// The destination subfolder of files with this prediction, French or English.
QString localizedFolderName(SmartSortNamePrediction prediction);

// JSON form: the raw value as a single string.
QJsonValue toJson(SmartSortNamePrediction prediction);
// Reading a string that is no raw value fails (no value), with a description in `error`.
std::optional<SmartSortNamePrediction> smartSortNamePredictionFromJson(const QJsonValue& value, QString* error = nullptr);

}  // namespace velmoras
