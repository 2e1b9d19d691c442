// Generated once from the vocabulary tables; edit by hand only with care.
#include "Velmoras/model/smartsort/SmartSortSeedKeywords.h"

namespace velmoras {

namespace {

// 33 keywords
constexpr SmartSortKeywordWeight accountingSeeds[] = {
    {u"comptabilite", 7}, {u"comptabilité", 7}, {u"bilan comptable", 10}, {u"bilan annuel", 9},
    {u"compte de resultat", 10}, {u"compte de résultat", 10}, {u"grand livre", 9},
    {u"balance comptable", 10}, {u"journal comptable", 10}, {u"journal des achats", 10},
    {u"journal des ventes", 10}, {u"ecriture comptable", 10}, {u"ecriture", 6}, {u"ecritures", 6},
    {u"lettrage", 8}, {u"rapprochement", 8}, {u"liasse fiscale", 10}, {u"amortissement", 7},
    {u"immobilisation", 6}, {u"tva", 5}, {u"declaration tva", 9}, {u"déclaration tva", 9},
    {u"facture fournisseur", 9}, {u"facture client", 8}, {u"rapprochement bancaire", 10},
    {u"tresorerie", 6}, {u"trésorerie", 6}, {u"export comptable", 10},
    {u"export rapprochement", 10}, {u"export", 4}, {u"csv", 4}, {u"expert comptable", 9},
    {u"commissaire aux comptes", 10},
};

// 17 keywords
constexpr SmartSortKeywordWeight donationsSeeds[] = {
    {u"donation", 6}, {u"recu fiscal", 9}, {u"reçu fiscal", 9}, {u"cerfa don", 9},
    {u"attestation don", 9}, {u"caritatif", 7}, {u"humanitaire", 6}, {u"croix rouge", 8},
    {u"restos du coeur", 9}, {u"secours populaire", 9}, {u"medecins sans frontieres", 10},
    {u"médecins sans frontières", 10}, {u"unicef", 6}, {u"amnesty", 6}, {u"wwf", 5},
    {u"mecenat", 6}, {u"mécénat", 6},
};

// 17 keywords
constexpr SmartSortKeywordWeight petsSeeds[] = {
    {u"veterinaire", 7}, {u"vétérinaire", 7}, {u"carnet sante animal", 10},
    {u"carnet santé animal", 10}, {u"vaccination animal", 9}, {u"vaccin chien", 9},
    {u"vaccin chat", 9}, {u"ordonnance veterinaire", 10}, {u"ordonnance vétérinaire", 10},
    {u"puce electronique", 8}, {u"tatouage animal", 9}, {u"assurance animal", 9},
    {u"mutuelle animal", 9}, {u"pension animale", 8}, {u"toilettage", 6}, {u"elevage", 5},
    {u"élevage", 5},
};

// 21 keywords
constexpr SmartSortKeywordWeight kidsSeeds[] = {
    {u"carnet sante bebe", 10}, {u"carnet santé bébé", 10}, {u"bulletin scolaire", 9},
    {u"bulletin notes", 8}, {u"inscription creche", 9}, {u"inscription crèche", 9},
    {u"inscription ecole", 9}, {u"inscription école", 9}, {u"cantine", 6}, {u"garderie", 6},
    {u"periscolaire", 7}, {u"périscolaire", 7}, {u"allocation familiale", 10}, {u"caf", 5},
    {u"pajemploi", 8}, {u"nounou", 6}, {u"assistante maternelle", 9}, {u"activite enfant", 8},
    {u"activité enfant", 8}, {u"centre de loisirs", 9}, {u"colonie vacances", 9},
};

// 17 keywords
constexpr SmartSortKeywordWeight sportsSeeds[] = {
    {u"inscription club", 8}, {u"licence sportive", 10}, {u"licence sport", 9},
    {u"certificat medical sport", 10}, {u"certificat médical sport", 10}, {u"competition_", 6},
    {u"compétition_", 6}, {u"marathon", 6}, {u"triathlon", 7}, {u"abonnement salle", 9},
    {u"salle de sport", 9}, {u"fitness_", 6}, {u"resultat course", 8}, {u"résultat course", 8},
    {u"entrainement_", 6}, {u"entraînement_", 6}, {u"programme sportif", 9},
};

// 56 keywords
constexpr SmartSortKeywordWeight businessSeeds[] = {
    {u"kbis", 9}, {u"k-bis", 9}, {u"extrait kbis", 10}, {u"siren", 7}, {u"siret", 7},
    {u"avis de situation", 10}, {u"avis situation", 9}, {u"statuts", 6}, {u"statuts societe", 10},
    {u"statuts société", 10}, {u"inpi", 7}, {u"joafe", 9}, {u"journal officiel", 9},
    {u"registre commerce", 10}, {u"rcs", 6}, {u"greffe", 6}, {u"immatriculation", 7},
    {u"creation entreprise", 10}, {u"création entreprise", 10}, {u"business plan", 9},
    {u"plan affaires", 9}, {u"cession", 6}, {u"cession parts", 9}, {u"cession actions", 9},
    {u"assemblee generale", 10}, {u"assemblée générale", 10}, {u"ag_", 6}, {u"pv_ag", 10},
    {u"bilan entreprise", 10}, {u"rapport activite", 9}, {u"rapport activité", 9},
    {u"capital social", 9}, {u"gerant", 5}, {u"gérant", 5}, {u"raison sociale", 9},
    {u"denomination sociale", 10}, {u"dénomination sociale", 10}, {u"naf", 5}, {u"ape", 5},
    {u"insee", 6}, {u"urssaf", 7}, {u"declaration_", 6}, {u"formulaire_", 6},
    {u"accuse enregistrement", 9}, {u"accusé enregistrement", 9}, {u"export_portail", 9},
    {u"portail_data", 9}, {u"publication_", 6}, {u"annonce legale", 9}, {u"annonce légale", 9},
    {u"depot comptes", 9}, {u"dépôt comptes", 9}, {u"auto-entrepreneur", 8},
    {u"micro-entreprise", 8}, {u"association loi 1901", 10}, {u"association_", 6},
};

// 44 keywords
constexpr SmartSortKeywordWeight marketingSeeds[] = {
    {u"strategie marketing", 10}, {u"stratégie marketing", 10}, {u"plan marketing", 9},
    {u"plan communication", 9}, {u"campagne_", 7}, {u"campagne marketing", 10},
    {u"etude de marche", 10}, {u"étude de marché", 10}, {u"etude marche", 9}, {u"benchmark", 7},
    {u"analyse concurrentielle", 10}, {u"veille concurrentielle", 10}, {u"persona_", 8},
    {u"buyer persona", 9}, {u"brand_", 6}, {u"branding", 7}, {u"seo_", 7}, {u"sem_", 6},
    {u"adwords", 7}, {u"google ads", 8}, {u"analytics_", 7}, {u"kpi_", 7}, {u"roi_", 6},
    {u"content marketing", 9}, {u"inbound marketing", 9}, {u"emailing_", 7}, {u"newsletter_", 7},
    {u"community management", 10}, {u"social media plan", 10}, {u"charte editoriale", 9},
    {u"charte éditoriale", 9}, {u"ligne editoriale", 9}, {u"communique presse", 9},
    {u"communiqué presse", 9}, {u"press release", 9}, {u"media kit", 9}, {u"kit presse", 9},
    {u"dossier presse", 9}, {u"plaquette commerciale", 10}, {u"presentation commerciale", 10},
    {u"présentation commerciale", 10}, {u"pitch deck", 9}, {u"proposition commerciale", 10},
    {u"offre commerciale", 10},
};

// 18 keywords
constexpr SmartSortKeywordWeight logosSeeds[] = {
    {u"logo", 8}, {u"icon_", 7}, {u"icone_", 7}, {u"icône_", 7}, {u"favicon", 9}, {u"badge_", 6},
    {u"emblem", 6}, {u"embleme", 6}, {u"emblème", 6}, {u"branding_", 7}, {u"logotype", 9},
    {u"watermark", 7}, {u"filigrane", 7}, {u"monogram", 7}, {u"monogramme", 7}, {u"app_icon", 10},
    {u"appicon", 10}, {u"site_logo", 10},
};

// 24 keywords
constexpr SmartSortKeywordWeight gameAssetsSeeds[] = {
    {u"game_asset", 9}, {u"game_", 5}, {u"sprite", 7}, {u"tileset", 9}, {u"tilemap", 9},
    {u"texture_", 7}, {u"skin_", 6}, {u"character_", 6}, {u"avatar_", 7}, {u"weapon_", 6},
    {u"armor_", 6}, {u"hud_", 6}, {u"ui_element", 8}, {u"particle_", 7}, {u"particule_", 7},
    {u"anim_", 7}, {u"frame_", 6}, {u"rpg_", 6}, {u"mmorpg", 7}, {u"unity_", 6}, {u"unreal_", 6},
    {u"godot_", 6}, {u"3d_model", 9}, {u"model3d", 9},
};

}  // namespace

// The returned span points into one of the constant arrays above, which last as long as the
// program, so it can be kept without a copy. seedKeywords asks this part after finance and life,
// and moves on to media when the answer is empty.
std::span<const SmartSortKeywordWeight> smartSortSeedKeywordsBusiness(SmartSortNamePrediction prediction) {
    switch (prediction) {
    // Words that turn up in many kinds of names weigh least: "export" and "csv" have 4, while
    // "export comptable" has 10. "tva" has 5 but "declaration tva" 9, so the fuller phrase is the
    // stronger sign.
    case SmartSortNamePrediction::accounting: return accountingSeeds;
    // "recu fiscal" at 9 contains words of two finance lists, "recu" from receipts and "fiscal"
    // from tax, each worth 5. Lowering it brings donation receipts closer to those two.
    case SmartSortNamePrediction::donations: return donationsSeeds;
    // Phrases here outweigh the general medical words inside them: "vaccin chien" has 9 against 6
    // for "vaccin", and "ordonnance veterinaire" 10 against 7 for "ordonnance".
    case SmartSortNamePrediction::pets: return petsSeeds;
    // "carnet sante bebe" has 10, one point above the medical list's "carnet sante", which it
    // contains. The three-letter "caf" has the lowest weight of this list, 5.
    case SmartSortNamePrediction::kids: return kidsSeeds;
    // The trailing underscore is part of a keyword: "competition_2024" contains "competition_",
    // but "competitions" does not. "certificat medical sport" has 10, no more than "certificat
    // medical" has in the medical list.
    case SmartSortNamePrediction::sports: return sportsSeeds;
    // Entries can overlap within one name: "pv_ag_2024" contains both "pv_ag" at 10 and "ag_" at
    // 6. "urssaf" has 7 here and in the tax list, so that word alone favors neither.
    case SmartSortNamePrediction::business: return businessSeeds;
    // Two phrases are shared with the quotes list. "proposition commerciale" has 10 in both, while
    // "offre commerciale" has 10 here and 9 there, so a change to either list shifts the balance
    // between the two.
    case SmartSortNamePrediction::marketing: return marketingSeeds;
    // Specific names contain the general one and weigh more: "site_logo" has 10 and "logotype" 9,
    // against 8 for "logo". "branding_" has 7, the same as "branding" in the marketing list.
    case SmartSortNamePrediction::logos: return logosSeeds;
    // "game_asset" at 9 contains "game_" at 5. Many entries here are everyday words kept at 6 or 7
    // and tied to an underscore, such as "frame_", which "framework" does not contain.
    case SmartSortNamePrediction::gameAssets: return gameAssetsSeeds;
    // Predictions of the other groups end here, and so would a new one that got no case. The
    // default label also keeps compilers from warning about it in the usual way, so add the case
    // together with its array.
    default: return {};
    }
}

}  // namespace velmoras
