#include "Velmoras/core/parser/Localization.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace velmoras::OutputParser {

// Labels and values our parsers build that the three tables leave out: without them an English
// window would show these rows in French.
const QHash<QString, QString>& supplementaryTranslations() {
    static const QHash<QString, QString> table{
        {u"Connexions établies"_s, u"Established connections"_s},
        {u"Ports en écoute"_s, u"Listening ports"_s},
        {u"Connexions réseau établies"_s, u"Established network connections"_s},
        {u"Latence réseau (ping Google)"_s, u"Network latency (Google ping)"_s},
        {u"Capacité batterie"_s, u"Battery capacity"_s},
        {u"Capacité maximale"_s, u"Maximum capacity"_s},
        {u"Cycles de charge"_s, u"Charge cycles"_s},
        {u"Santé batterie"_s, u"Battery health"_s},
        {u"Température batterie"_s, u"Battery temperature"_s},
        {u"Désactivée"_s, u"Disabled"_s},
        {u"Jamais"_s, u"Never"_s},
        {u"Disque système"_s, u"System disk"_s},
        {u"État SMART du disque"_s, u"Disk SMART status"_s},
        {u"Disque examiné"_s, u"Disk examined"_s},
        {u"Sain ✓"_s, u"Healthy ✓"_s},
        {u"Amovible"_s, u"Removable"_s},
        {u"Interne"_s, u"Internal"_s},
        {u"Mémoire libre (système)"_s, u"Free memory (system)"_s},
        {u"Mémoire libre après purge"_s, u"Free memory after purge"_s},
        {u"Variation mémoire libre"_s, u"Free memory change"_s},
        {u"Swap après purge"_s, u"Swap after purge"_s},
        {u"Commande exécutée (macOS peut conserver la mémoire en cache si la pression est faible)"_s,
         u"Command executed (macOS may keep memory cached while pressure is low)"_s},
        {u"Opération exécutée"_s, u"Operation executed"_s},
        {u"Fichiers suspects détectés"_s, u"Suspicious files detected"_s},
        {u"Snapshots locaux Time Machine"_s, u"Local Time Machine snapshots"_s},
        {u"Diagnostic complet"_s, u"Complete diagnostic"_s},
    };
    return table;
}

// Parts of the values our parsers compose (counts, sizes, states), applied before table F so
// that a longer part wins over the fragment it holds (" fichier(s) suspect(s)" before
// " fichier(s)"). Each pattern is an ICU expression; the replacement may use \1.
const QList<std::pair<QRegularExpression, QString>>& supplementaryFragments() {
    static const QList<std::pair<QRegularExpression, QString>> table{
        {QRegularExpression(u" fichier\\(s\\) suspect\\(s\\)"_s), u" suspicious file(s)"_s},
        {QRegularExpression(u" connexion\\(s\\)"_s), u" connection(s)"_s},
        {QRegularExpression(u" réseau\\(x\\)"_s), u" network(s)"_s},
        {QRegularExpression(u" élément\\(s\\)"_s), u" item(s)"_s},
        {QRegularExpression(u" restant\\(s\\), "_s), u" remaining, "_s},
        {QRegularExpression(u" échec\\(s\\)"_s), u" failure(s)"_s},
        {QRegularExpression(u" utilisés / "_s), u" used / "_s},
        {QRegularExpression(u" libres \\("_s), u" free ("_s},
        {QRegularExpression(u"% libre$"_s), u"% free"_s},
        {QRegularExpression(u" \\(inchangé\\)"_s), u" (unchanged)"_s},
        {QRegularExpression(u"^Attention: "_s), u"Warning: "_s},
        {QRegularExpression(u"^Illisible \\(code "_s), u"Unreadable (code "_s},
        {QRegularExpression(u"^Bon \\("_s), u"Good ("_s},
        {QRegularExpression(u"^Moyen \\("_s), u"Fair ("_s},
        {QRegularExpression(u"^Faible \\("_s), u"Weak ("_s},
        // French byte units after a number: "12 Go" reads "12 GB".
        {QRegularExpression(u"(\\d) Ko\\b"_s), u"\\1 KB"_s},
        {QRegularExpression(u"(\\d) Mo\\b"_s), u"\\1 MB"_s},
        {QRegularExpression(u"(\\d) Go\\b"_s), u"\\1 GB"_s},
        {QRegularExpression(u"(\\d) To\\b"_s), u"\\1 TB"_s},
    };
    return table;
}

}  // namespace velmoras::OutputParser
