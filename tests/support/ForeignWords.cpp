/*
 * Checks that the texts on a screen belong to the expected language and desktop. collect() gathers
 * the texts from a tree of items, and wordsFound() then looks in each one for the words of a list,
 * turned by wholeWord() into a pattern. foreignWords() and macOSWords() are that same search with
 * a fixed list, so the matching rules stand in one place.
 */
#include "tests/support/ForeignWords.h"

#include <QQuickItem>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace velmoras::test {

namespace {

void collect(QObject* object, QStringList& out) {
    if (auto* item = qobject_cast<QQuickItem*>(object)) {
        // Returning here drops the whole subtree, because children of a hidden or fully
        // transparent item are not seen either, even when their own opacity is 1.
        if (!item->isVisible() || item->opacity() <= 0.0) return;
        const QMetaObject* meta = item->metaObject();
        // Text items, labels, buttons and fields all carry their words in "text".
        const int index = meta->indexOfProperty("text");
        // The type is checked because an item may have a "text" property that holds something
        // other than a string.
        if (index >= 0 && meta->property(index).metaType().id() == QMetaType::QString) {
            const QString text = item->property("text").toString().trimmed();
            if (!text.isEmpty()) out.append(text);
        }
        // The visual children are followed, not the QObject children, so an item counts where it
        // is drawn, whatever object owns it.
        for (QQuickItem* child : item->childItems()) collect(child, out);
        return;
    }
    // An object that is no item has no visual children; its QObject children are searched until
    // items are met.
    for (QObject* child : object->children()) collect(child, out);
}

bool isWordCharacter(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// `word` (or phrase) standing whole, whatever the case of its first letter: "Spotlight" finds
// "spotlight" too, never "Spotlights"; the rest of the word keeps its case ("MB" is not "Mb"). An
// end of the word that is no letter ("Library/", " Dock") needs nothing beside it.
QRegularExpression wholeWord(const QString& word) {
    // An empty pattern would match every text, so an empty word gets a pattern that can never
    // match.
    if (word.isEmpty()) return QRegularExpression(u"(?!)"_s);
    const QChar first = word.front();
    const QString lower = QString(first).toLower(), upper = QString(first).toUpper();
    // Only the first letter is given in both cases: "Échec" becomes "[éÉ]chec". A first character
    // without case, as in "~/Library", is escaped with the rest.
    QString body = lower != upper ? u'[' + lower + upper + u']' + QRegularExpression::escape(word.mid(1))
                                  : QRegularExpression::escape(word);
    // Each end is guarded only when it is a letter, digit or underscore. "MB" is thus found in "12
    // MB" but not in "12MB", while "Library/" is found in "Library/Caches" because its slash asks
    // for nothing after it.
    if (isWordCharacter(first)) body.prepend(u"(?<![\\p{L}\\p{N}_])"_s);
    if (isWordCharacter(word.back())) body.append(u"(?![\\p{L}\\p{N}_])"_s);
    return QRegularExpression(body, QRegularExpression::UseUnicodePropertiesOption);
}

}  // namespace

QStringList wordsFound(const QStringList& texts, const QStringList& words, const QStringList& allowed, const QStringList& names) {
    QStringList out;
    for (const QString& text : texts) {
        // The comparison is exact and comes before any name is taken out, so an allowed text has
        // to be given as it is shown.
        if (allowed.contains(text)) continue;
        QString read = text;
        // Names are removed from a copy, and the finding below still quotes the full text. With
        // the name "Wake on LAN", the word "on" is not found in "Wake on LAN: actif".
        for (const QString& name : names) read.remove(name);
        for (const QString& word : words)
            if (read.contains(wholeWord(word))) out.append(word + u" « "_s + text + u" »"_s);
    }
    return out;
}

QStringList shownTexts(QObject* root) {
    QStringList out;
    if (root) collect(root, out);
    return out;
}

const QStringList& frenchOnlyWords() {
    // Matching is whole and folds only the first letter, so capitals and plurals need entries of
    // their own: "Erreur" does not find "ERREUR", nor "fichier" "fichiers".
    static const QStringList words{
        u"Analyse"_s,    u"Analyser"_s,   u"Nettoyage"_s,  u"Nettoyer"_s,   u"Réglages"_s,    u"Fermer"_s,    u"Annuler"_s,
        u"Terminé"_s,    u"Échec"_s,      u"Erreur"_s,     u"ERREUR"_s,     u"Manquant"_s,    u"manquants"_s, u"incomplets"_s,
        u"capteurs"_s,   u"embarqué"_s,   u"fichier"_s,    u"fichiers"_s,   u"dossier"_s,     u"dossiers"_s,  u"Vérification"_s,
        u"Non vérifié"_s, u"Aucun"_s,     u"Aucune"_s,     u"Étape"_s,      u"Sélectionner"_s, u"Supprimer"_s, u"Désinstaller"_s,
        u"Mise à jour"_s, u"Démarrer"_s,  u"Quitter"_s,    u"Ouvrir"_s,     u"Enregistrer"_s, u"Voir dans le Finder"_s,
        u"récupérable"_s, u"Ko"_s,        u"Mo"_s,         u"Go"_s,         u"avec"_s,        u"pour"_s,      u"dans"_s,
        u"les"_s,        u"des"_s,        u"une"_s,        u"est"_s,        u"sont"_s,        u"Réel"_s,      u"Actif"_s,
        u"Sûr"_s,        u"Cible"_s,      u"Éléments"_s,   u"Corbeille"_s,   u"Outils"_s,     u"Zéro"_s,
    };
    return words;
}

const QStringList& englishOnlyWords() {
    static const QStringList words{
        u"the"_s,      u"and"_s,       u"with"_s,      u"Safe"_s,     u"Target"_s,    u"Missing"_s,    u"found"_s,
        u"Done"_s,     u"DONE"_s,      u"Failed"_s,    u"Completed"_s, u"Settings"_s, u"Close"_s,      u"Cancel"_s,
        u"KB"_s,        u"MB"_s,       u"GB"_s,        u"Loading"_s,    u"Update"_s,
        u"Updates"_s,  u"Not checked"_s, u"Scan now"_s, u"Select"_s,  u"Delete"_s,    u"Remove"_s,     u"Uninstall"_s,
        u"Step"_s,     u"Open"_s,      u"Save"_s,      u"Show in Finder"_s, u"Reveal"_s, u"Trash"_s,   u"Files"_s,
        u"Folder"_s,   u"Matched"_s,   u"Targets"_s,   u"Recoverable"_s, u"Ready"_s,  u"Running"_s,    u"ERROR"_s,
        u"Zero"_s,
    };
    return words;
}

const QStringList& macOSOnlyWords() {
    static const QStringList words{
        u"Mac"_s,          u"macOS"_s,       u"Finder"_s,      u"Time Machine"_s, u"LaunchAgent"_s, u"LaunchAgents"_s,
        u"LaunchDaemon"_s, u"LaunchDaemons"_s, u"WindowServer"_s, u"launchd"_s,    u"Quick Look"_s,  u"barre menu"_s,
        u"menu bar"_s,     u"Homebrew"_s,    u"iStats"_s,       u"macmon"_s,      u"Apple"_s,
    };
    return words;
}

QStringList macOSWords(const QStringList& texts, const QStringList& allowed) {
    return wordsFound(texts, macOSOnlyWords(), allowed);
}

QStringList foreignWords(const QStringList& texts, bool french, const QStringList& allowed) {
    // The list is that of the other language: texts meant to be French are searched for English
    // words.
    return wordsFound(texts, french ? englishOnlyWords() : frenchOnlyWords(), allowed);
}

}  // namespace velmoras::test
