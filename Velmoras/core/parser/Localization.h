#pragma once

#include "Velmoras/core/parser/ResultRow.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QString>

#include <utility>

// The result parsers build every row in French; in English mode the rows are translated
// afterwards from three fixed tables and from the supplement of the texts our parsers add to
// them, so that no row of ours stays French. Other French (of a command's own output) stays.
namespace velmoras::OutputParser {

// "fr" or "en", from the language setting (read afresh at every call) or the system's languages.
QString languageCode();

// The text in the current language: whole-text lookups in the label table, the value table and
// the supplement, then the supplement's fragments and the fragment table, each in its order.
QString translate(const QString& text);

// French: the list itself, ids included. English: new rows (fresh ids) with label and value
// translated and everything else kept, in the same order.
QList<ResultRow> localizeRows(const QList<ResultRow>& rows);
// The same for a language given as "fr" or "en".
QList<ResultRow> localizeRows(const QList<ResultRow>& rows, const QString& languageCode);

// The tables, built once on first use and never changed afterwards. Despite their names, both
// maps serve labels and values alike.
const QHash<QString, QString>& labelTranslations();
const QHash<QString, QString>& valueTranslations();
const QList<std::pair<QString, QString>>& fragmentTranslations();
// The whole texts and the parts of composed values our parsers build beyond the three tables.
const QHash<QString, QString>& supplementaryTranslations();
const QList<std::pair<QRegularExpression, QString>>& supplementaryFragments();

}  // namespace velmoras::OutputParser
