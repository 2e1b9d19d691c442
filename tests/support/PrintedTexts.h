#pragma once

// What a shell line prints of its own, read without running it: the words it hands to echo,
// print or printf wherever they stand (after ||, &&, ;, |, inside { }, ( ), $( ) and case
// branches), quoted in any way or bare, and the strings an awk program prints. A command whose
// standard output goes into a file (or to /dev/null) prints nothing; one that writes to standard
// error (>&2) still shows. In a printed word, what an expansion brings ($x, ${x}, $(…), $((…)),
// `…`) is the programs' output, not the line's words, and reads as "…".
//
// Not read: the replacement texts of sed, a here-document's body, and a text kept in a variable
// and printed through it (each reads as "…").

#include <QList>
#include <QString>
#include <QStringList>

namespace velmoras::test {

struct PrintedText {
    qsizetype start = 0;  // the printed word in the line, its quotes included (an awk string: its quotes)
    qsizetype end = 0;
    QString text;         // the word as printed, each expansion read as "…"
};

// The printed words of `line`, in the order they stand; a word printed inside another one (an
// echo in a command substitution of a printed word) follows it.
QList<PrintedText> printedWords(const QString& line);

// The texts of printedWords that hold more than white space.
QStringList printedTexts(const QString& line);

// `line` with every outermost printed word replaced by `mark`.
QString withPrintedTextsAs(const QString& line, const QString& mark);

}  // namespace velmoras::test
