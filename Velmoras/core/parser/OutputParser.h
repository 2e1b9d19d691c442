#pragma once

#include "Velmoras/core/parser/ResultRow.h"
#include "Velmoras/model/ResultParser.h"

#include <QList>
#include <QString>

// Turns the text a finished catalogue action printed into display rows. A namespace of pure
// functions: the dispatcher picks a parser from keywords of the action's title, the parser builds
// its rows in French, and the rows are translated to English afterwards when the interface
// language resolves to English. Parsing never fails; an empty list is a valid answer.
namespace velmoras::OutputParser {

// The one entry used outside the parser: rows for the action's title and collected output.
QList<ResultRow> parse(const QString& title, const QString& output);
// The same rows as the parsers build them, in French whatever the language; what a result keeps,
// so that it can be shown again in the language of the moment (localizeRows).
QList<ResultRow> parseInFrench(const QString& title, const QString& output);

// The parser the dispatch table gives a title: the first row whose keywords occur in the
// lower-cased title; `generic` when none does.
ResultParser parserForTitle(const QString& title);
// The rows `parser` reads from the output, in French; `title` names the success row of `generic`.
QList<ResultRow> parseInFrench(ResultParser parser, const QString& title, const QString& output);

// The fallback for titles without a parser of their own: a success row for an empty output, or
// up to four informative lines as they are.
QList<ResultRow> parseGeneric(const QString& title, const QString& output);

}  // namespace velmoras::OutputParser
