/*
 * Maps complete result values, as the parsers write them in French, to their English wording. A
 * key is a whole text, so its accents, dashes and punctuation must equal what the parser produces,
 * character for character. One entry is composed instead of written out: its key and the resolvers
 * in its translation come from the network parsers' functions, so a change of resolver there
 * reaches this table without an edit.
 */
#include "Velmoras/core/parser/Localization.h"

#include "Velmoras/core/parser/NetworkParsers.h"

using namespace Qt::StringLiterals;

namespace velmoras::OutputParser {

// Values with a changing part, such as "3 snapshot(s)", cannot equal a fixed key;
// supplementaryFragments holds patterns for pieces of composed values. Several keys may share one
// translation: "Vidés", "Vidée" and "Vidé avec succès" differ only by French agreement and all
// become "Emptied successfully", so the table cannot be reversed to recover the French.
const QHash<QString, QString>& valueTranslations() {
    // Built on the first call, which C++ makes safe even when threads arrive together, and kept
    // until the program ends, so the returned reference stays valid. The network parsers'
    // functions are called at that moment and their results are then fixed for the whole run.
    static const QHash<QString, QString> table{
        {u"Indexation activée"_s, u"Indexing enabled"_s},
        {u"Indexation désactivée"_s, u"Indexing disabled"_s},
        {u"Aucun swap utilisé"_s, u"No swap used"_s},
        {u"Résultat non disponible"_s, u"Result unavailable"_s},
        {u"Aucun"_s, u"None"_s},
        {u"Information non disponible"_s, u"Information unavailable"_s},
        {u"Aucun fichier volumineux trouvé"_s, u"No large file found"_s},
        {u"Aucune mise à jour disponible"_s, u"No update available"_s},
        {u"Vérification terminée"_s, u"Check completed"_s},
        {u"Analyse terminée"_s, u"Analysis completed"_s},
        {u"Opération exécutée (variation faible possible)"_s, u"Operation executed (minor variation possible)"_s},
        {u"Vidés avec succès"_s, u"Emptied successfully"_s},
        {u"Opération terminée"_s, u"Operation completed"_s},
        {u"Aucun snapshot local"_s, u"No local snapshot"_s},
        {u"Demande envoyée à macOS"_s, u"Request sent to macOS"_s},
        {u"Activé"_s, u"Enabled"_s},
        {u"Désactivé"_s, u"Disabled"_s},
        {u"Diagnostic terminé"_s, u"Diagnostic completed"_s},
        {u"Appliqué avec succès"_s, u"Applied successfully"_s},
        {u"Non disponible"_s, u"Unavailable"_s},
        {customDnsUpdatedValue(), u"Updated ("_s + customDnsPrimaryResolver() + u", "_s + customDnsFallbackResolver() + u')'},
        {u"Réinitialisés (DHCP automatique)"_s, u"Reset (automatic DHCP)"_s},
        {u"Terminé avec succès"_s, u"Completed successfully"_s},
        {u"Vidée avec succès"_s, u"Emptied successfully"_s},
        {u"Vidé avec succès"_s, u"Emptied successfully"_s},
        {u"Supprimé avec succès"_s, u"Removed successfully"_s},
        {u"Aucun DerivedData présent"_s, u"No DerivedData present"_s},
        {u"Simulateurs inutilisés supprimés"_s, u"Unused simulators removed"_s},
        {u"Exécutée avec succès"_s, u"Executed successfully"_s},
        {u"Critique — libérez de la RAM"_s, u"Critical — free up RAM"_s},
        {u"Avertissement"_s, u"Warning"_s},
        {u"Normale"_s, u"Normal"_s},
        {u"Sauvegarde en cours"_s, u"Backup in progress"_s},
        {u"Inactif"_s, u"Inactive"_s},
        {u"Information non disponible — configurez Time Machine dans les préférences"_s, u"Information unavailable — configure Time Machine in settings"_s},
        {u"Test terminé (aucun résultat parseable)"_s, u"Test completed (no parsable result)"_s},
        {u"Aucune configuration VPN trouvée"_s, u"No VPN configuration found"_s},
        {u"En charge"_s, u"Charging"_s},
        {u"Sur batterie"_s, u"On battery"_s},
        {u"Information non disponible — Mac de bureau ou iMac ?"_s, u"Information unavailable — desktop Mac or iMac?"_s},
        {u"Aucun malware connu détecté"_s, u"No known malware detected"_s},
        {u"Injection de code détectée — risque de sécurité"_s, u"Code injection detected — security risk"_s},
        {u"Aucune injection de code détectée"_s, u"No code injection detected"_s},
        {u"Aucun profil installé"_s, u"No profile installed"_s},
        {u"Aucun élément trouvé ou accès refusé"_s, u"No item found or access denied"_s},
    };
    return table;
}

}  // namespace velmoras::OutputParser
