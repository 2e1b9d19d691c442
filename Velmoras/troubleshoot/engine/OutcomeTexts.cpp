/*
 * Builds French and English pairs of user-facing sentences, inserting names, counts or services
 * into fixed wording. Nothing is remembered between calls except two compiled patterns, which read
 * a finished not-checked text back and hand the name found in it to the same builders that write
 * such texts. The wording of those builders and of the patterns is therefore one contract: change
 * a word in one and the other must follow, in both languages.
 */
#include "Velmoras/troubleshoot/engine/OutcomeTexts.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace velmoras::troubleshoot {

// Only the macOS table gets the Apple wording; any other table value falls through to the text
// about the maker and the distribution.
Texts escalationApology(CommandTable table) {
    if (table == CommandTable::macOS) {
        return {u"Nous sommes désolés: malgré toutes les tentatives de réparation, le problème n'a pas pu être résolu. Rapprochez-vous d'un Apple Store ou contactez l'assistance Apple pour vérifier une éventuelle anomalie matérielle. En dernier recours, essayez de réinstaller macOS."_s,
                u"We're sorry: despite all repair attempts, the issue could not be resolved. Please visit an Apple Store or contact Apple Support to check for a possible hardware issue. As a last resort, try reinstalling macOS."_s};
    }
    return {u"Nous sommes désolés: malgré toutes les tentatives de réparation, le problème n'a pas pu être résolu. Faites vérifier le matériel par son fabricant ou un réparateur, ou demandez de l'aide à l'assistance de votre distribution. En dernier recours, essayez de réinstaller le système."_s,
            u"We're sorry: despite all repair attempts, the issue could not be resolved. Have the hardware checked by its maker or a repair shop, or ask your distribution's support for help. As a last resort, try reinstalling the system."_s};
}

Texts notCheckedHere() { return {u"Non vérifié sur ce système"_s, u"Not checked on this system"_s}; }

Texts notCheckedMissingPrograms(const QString& names) {
    return {u"Non vérifié sur ce système (programme absent : "_s + names + u')',
            u"Not checked on this system (program missing: "_s + names + u')'};
}

Texts notCheckedRequiring(const QString& service) {
    return {u"Non vérifié sur ce système (nécessite "_s + service + u')',
            u"Not checked on this system (requires "_s + service + u')'};
}

// Tries the plain form by exact comparison first, then the two forms that carry a name. "Not
// checked on this system (requires NetworkManager)" yields the capture "NetworkManager", from
// which notCheckedRequiring rebuilds both languages. The name itself is carried over untranslated.
std::optional<Texts> notCheckedInBothLanguages(const QString& text) {
    const Texts plain = notCheckedHere();
    if (text == plain.fr || text == plain.en) return plain;
    // Static, so the pattern is compiled once, on first use. The anchors refuse a text with words
    // before or after the form, and the greedy group runs to the last parenthesis, so a name like
    // "foo (bar)" is captured whole. An empty name does not match, because the group needs at
    // least one character.
    static const QRegularExpression requiring(
        u"^(?:Non vérifié sur ce système \\(nécessite|Not checked on this system \\(requires) (.+)\\)$"_s);
    if (const QRegularExpressionMatch match = requiring.match(text); match.hasMatch())
        return notCheckedRequiring(match.captured(1));
    static const QRegularExpression missing(
        u"^(?:Non vérifié sur ce système \\(programme absent :|Not checked on this system \\(program missing:) (.+)\\)$"_s);
    if (const QRegularExpressionMatch match = missing.match(text); match.hasMatch())
        return notCheckedMissingPrograms(match.captured(1));
    return std::nullopt;
}

Texts categoryNotChecked() {
    return {u"Non vérifié sur ce système: aucune vérification de cette catégorie ne peut s'exécuter ici (programme ou service absent, ou sans équivalent)."_s,
            u"Not checked on this system: none of this category's checks can run here (program or service absent, or no equivalent)."_s};
}

// The "(s)" endings serve singular and plural alike, so no count needs its own sentence: 3 gives
// "3 check(s) not run on this system".
Texts uncheckedCount(int count) {
    const QString n = QString::number(count);
    return {n + u" vérification(s) non effectuée(s) sur ce système"_s, n + u" check(s) not run on this system"_s};
}

Texts actionsNotRunHere(const QStringList& namesFR, const QStringList& namesEN) {
    // Quotes the names before joining them, so a comma inside a name cannot be taken for a
    // separator: two names A and B become "A", "B". The two languages are quoted separately and
    // their lengths are not compared, so the caller has to pass matching lists.
    const auto quoted = [](const QStringList& names) {
        QStringList list;
        for (const QString& name : names) list.append(u'"' + name + u'"');
        return list.join(u", "_s);
    };
    return {u"Réparation(s) qui n'ont pas pu s'exécuter sur ce système (rien n'a été fait): "_s + quoted(namesFR) + u'.',
            u"Repair(s) that could not run on this system (nothing was done): "_s + quoted(namesEN) + u'.'};
}

Texts noRepairTried() {
    return {u"Aucune réparation n'a été tentée: consultez le détail des vérifications."_s,
            u"No repair was tried: see the checks' details."_s};
}

Texts noRepairCouldRunHere(const QStringList& services) {
    // Without this case the sentence would end in an empty "(requires )".
    if (services.isEmpty()) {
        return {u"Le problème persiste: aucune réparation n'a pu être tentée sur ce système."_s,
                u"The problem remains: no repair could be tried on this system."_s};
    }
    const QString names = services.join(u", "_s);
    return {u"Le problème persiste: aucune réparation n'a pu être tentée sur ce système (nécessite "_s + names + u")."_s,
            u"The problem remains: no repair could be tried on this system (requires "_s + names + u")."_s};
}

Texts couldNotRunTryAnother(const std::optional<QString>& service) {
    // The fragment brings its own leading comma, so an absent service leaves "(nothing was done)"
    // and a present one gives "(nothing was done, requires NetworkManager)".
    const QString needFR = service ? u", nécessite "_s + *service : QString();
    const QString needEN = service ? u", requires "_s + *service : QString();
    return {u"Action impossible sur ce système (rien n'a été fait"_s + needFR +
                u"). Tenter une autre action ?"_s,
            u"This action could not run on this system (nothing was done"_s + needEN + u"). Try another action?"_s};
}

}  // namespace velmoras::troubleshoot
