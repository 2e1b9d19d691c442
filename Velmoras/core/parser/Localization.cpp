/*
 * Translates finished French rows into English by table lookup and text replacement; in French
 * mode text and rows pass through unchanged. translate and localizeRows share toEnglish, which
 * does not check the language itself, so its callers must decide first.
 */
#include "Velmoras/core/parser/Localization.h"

#include "Velmoras/model/Localized.h"

using namespace Qt::StringLiterals;

namespace velmoras::OutputParser {

QString languageCode() {
    // The same rule and the same settings store as every other French/English choice.
    return pickLocalized(u"fr"_s, u"en"_s);
}

const QList<std::pair<QString, QString>>& fragmentTranslations() {
    // Applied in this order: the longer fragments (" profil(s) détecté(s)") before the shorter
    // ones they contain (" détecté(s)").
    static const QList<std::pair<QString, QString>> table{
        {u" mise(s) à jour"_s, u" update(s)"_s},
        {u" fichier(s)"_s, u" file(s)"_s},
        {u" sauvegarde(s)"_s, u" backup(s)"_s},
        {u" profil(s) détecté(s)"_s, u" profile(s) detected"_s},
        {u" agent(s) trouvé(s)"_s, u" agent(s) found"_s},
        {u" tunnel(s) détecté(s)"_s, u" tunnel(s) detected"_s},
        {u" entrée(s)"_s, u" entry(ies)"_s},
        {u" libéré(s)"_s, u" freed"_s},
        {u" libérés"_s, u" freed"_s},
        {u" récupéré(s)"_s, u" recovered"_s},
        {u"Aucun "_s, u"No "_s},
        {u"Aucune "_s, u"No "_s},
        {u"Supprimé"_s, u"Removed"_s},
        {u"supprimé"_s, u"removed"_s},
        {u" détecté(s)"_s, u" detected"_s},
        {u" trouvé(s)"_s, u" found"_s},
    };
    return table;
}

namespace {

QString toEnglish(const QString& text) {
    // A whole-text hit returns at once, so a fixed phrase is not touched by the fragment
    // replacements; the label table wins when a text is in several.
    if (const auto it = labelTranslations().constFind(text); it != labelTranslations().constEnd()) return it.value();
    if (const auto it = valueTranslations().constFind(text); it != valueTranslations().constEnd()) return it.value();
    if (const auto it = supplementaryTranslations().constFind(text); it != supplementaryTranslations().constEnd())
        return it.value();
    // Composed texts change step by step, each replacement working on the result of the one
    // before. The regular expressions run first, while the French words are still there; the
    // fragment table then turns the " fichier(s)" of "3 fichier(s)" into " file(s)".
    QString result = text;
    for (const auto& [pattern, english] : supplementaryFragments()) result.replace(pattern, english);
    for (const auto& [french, english] : fragmentTranslations()) result.replace(french, english);
    return result;
}

}  // namespace

QString translate(const QString& text) {
    if (languageCode() == u"fr") return text;
    return toEnglish(text);
}

// Reads the language once for the whole list, so the rows of one call cannot end up in mixed
// languages.
QList<ResultRow> localizeRows(const QList<ResultRow>& rows) { return localizeRows(rows, languageCode()); }

QList<ResultRow> localizeRows(const QList<ResultRow>& rows, const QString& code) {
    if (code == u"fr") return rows;
    QList<ResultRow> result;
    result.reserve(rows.size());
    // Fields are passed one by one, so a field added to ResultRow must be added here or English
    // rows lose it.
    for (const ResultRow& row : rows)
        result.append(ResultRow::make(row.icon, toEnglish(row.label), toEnglish(row.value), row.accent, row.isWarning,
                                      row.filePath));
    return result;
}

}  // namespace velmoras::OutputParser
