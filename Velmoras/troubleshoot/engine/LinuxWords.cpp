/*
 * Rewords troubleshooting text about macOS for this desktop, in French or English. Running text
 * goes through linuxWords, which applies one ordered phrase table per language to a copy of the
 * text. Six category identifiers instead have whole titles and descriptions ready in
 * linuxCategoryWords, with no phrase replacement involved. The phrase tables are built on first
 * use and shared by later calls.
 */
#include "Velmoras/troubleshoot/engine/LinuxWords.h"

#include <QList>

#include <utility>

using namespace Qt::StringLiterals;

namespace velmoras::troubleshoot {

namespace {

// Applied in order: a longer phrase before the shorter one it holds.
const QList<std::pair<QString, QString>>& frenchPhrases() {
    // The order also keeps the grammar right: "de WindowServer" must become "du serveur
    // graphique", but with the bare "WindowServer" entry first it would end as "de serveur
    // graphique". Matching is case-sensitive, so "le Mac" and "Le Mac" need an entry each.
    static const QList<std::pair<QString, QString>> phrases{
        {u"haut-parleurs du Mac"_s, u"haut-parleurs de l'ordinateur"_s},
        {u"Mon Mac"_s, u"Mon ordinateur"_s},
        {u"du statut Time Machine"_s, u"de l'état des sauvegardes"_s},
        {u"statut Time Machine"_s, u"état des sauvegardes"_s},
        {u"sur ce Mac"_s, u"sur cet ordinateur"_s},
        {u"de ce Mac"_s, u"de cet ordinateur"_s},
        {u"ce Mac"_s, u"cet ordinateur"_s},
        {u"votre Mac"_s, u"votre ordinateur"_s},
        {u"du Mac"_s, u"de l'ordinateur"_s},
        {u"le Mac"_s, u"l'ordinateur"_s},
        {u"Le Mac"_s, u"L'ordinateur"_s},
        {u"Mac lent"_s, u"Ordinateur lent"_s},
        {u"Réglages Système"_s, u"Paramètres"_s},
        {u"de WindowServer"_s, u"du serveur graphique"_s},
        {u"WindowServer"_s, u"serveur graphique"_s},
        {u"du Finder"_s, u"du gestionnaire de fichiers"_s},
        {u"le Finder"_s, u"le gestionnaire de fichiers"_s},
        {u"Finder"_s, u"gestionnaire de fichiers"_s},
        {u"LaunchAgents/Daemons"_s, u"services de démarrage"_s},
        {u"LaunchAgents"_s, u"services de démarrage"_s},
        {u"LaunchAgent(s)"_s, u"service(s) de démarrage"_s},
        {u"LaunchAgent"_s, u"service de démarrage"_s},
        {u"LaunchDaemons"_s, u"services système"_s},
    };
    return phrases;
}

const QList<std::pair<QString, QString>>& englishPhrases() {
    // "LaunchAgents/Daemons" has to precede "LaunchAgents", or the text would end as "startup
    // services/Daemons". "this Mac's" is already handled by the "this Mac" entry and gives "this
    // computer's"; the "Mac's" entry serves what the earlier ones leave.
    static const QList<std::pair<QString, QString>> phrases{
        {u"Mac speakers"_s, u"computer speakers"_s},
        {u"My Mac"_s, u"My computer"_s},
        {u"Mac discoverability"_s, u"computer discoverability"_s},
        {u"Time Machine status"_s, u"backup status"_s},
        {u"this Mac"_s, u"this computer"_s},
        {u"your Mac"_s, u"your computer"_s},
        {u"the Mac"_s, u"the computer"_s},
        {u"The Mac"_s, u"The computer"_s},
        {u"Mac's"_s, u"computer's"_s},
        {u"Slow Mac"_s, u"Slow computer"_s},
        {u"System Settings"_s, u"Settings"_s},
        {u"WindowServer"_s, u"display server"_s},
        {u"the Finder"_s, u"the file manager"_s},
        {u"Finder"_s, u"file manager"_s},
        {u"LaunchAgents/Daemons"_s, u"startup services"_s},
        {u"LaunchAgents"_s, u"startup services"_s},
        {u"LaunchAgent(s)"_s, u"startup service(s)"_s},
        {u"LaunchAgent"_s, u"startup service"_s},
        {u"LaunchDaemons"_s, u"system services"_s},
    };
    return phrases;
}

}  // namespace

QString linuxWords(const QString& text, bool french) {
    QString result = text;
    // Each pass replaces every occurrence and works on the output of the passes before it, so a
    // replacement must not contain a phrase listed further down. In English "Slow Mac,
    // WindowServer" first becomes "Slow computer, WindowServer", then "Slow computer, display
    // server".
    for (const auto& [macOS, here] : french ? frenchPhrases() : englishPhrases()) result.replace(macOS, here);
    return result;
}

// The identifier must match exactly, case included. In each pair of texts French comes first and
// English second, and the title pair precedes the description pair.
std::optional<CategoryWords> linuxCategoryWords(const QString& categoryId) {
    if (categoryId == u"finder")
        return CategoryWords{{u"Gestionnaire de fichiers"_s, u"File manager"_s},
                             {u"Gestionnaire de fichiers bloqué, associations de fichiers"_s, u"File manager frozen, file associations"_s}};
    if (categoryId == u"spotlight")
        return CategoryWords{{u"Recherche de fichiers"_s, u"File search"_s},
                             {u"Recherche lente ou cassée, indexation"_s, u"Slow or broken search, indexing"_s}};
    if (categoryId == u"display")
        return CategoryWords{{u"Affichage"_s, u"Display"_s},
                             {u"Affichage lent, serveur graphique, résolution"_s, u"Slow display, display server, resolution"_s}};
    if (categoryId == u"performance")
        return CategoryWords{{u"Performances"_s, u"Performance"_s},
                             {u"Ordinateur lent, mémoire, CPU, swap, température"_s, u"Slow computer, memory, CPU, swap, temperature"_s}};
    if (categoryId == u"timemachine")
        return CategoryWords{{u"Sauvegardes"_s, u"Backups"_s},
                             {u"Sauvegardes, instantanés, état des sauvegardes"_s, u"Backups, snapshots, backup status"_s}};
    if (categoryId == u"startup")
        return CategoryWords{{u"Démarrage lent"_s, u"Slow Startup"_s},
                             {u"Démarrage long, applications au démarrage, services"_s, u"Slow boot, startup applications, services"_s}};
    // An identifier such as "network" ends here and yields no replacement texts.
    return std::nullopt;
}

}  // namespace velmoras::troubleshoot
