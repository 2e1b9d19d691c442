#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <initializer_list>
#include <optional>

// The reading conventions every output parser shares: how output is cut into lines and fields,
// what trimming removes, how numbers are read and written. Pure functions.
namespace velmoras::OutputParser {

// The text split at every "\n"; empty pieces are lines too, nothing is trimmed.
QStringList lines(const QString& text);

// The line split at single spaces (U+0020) with empty pieces dropped; tabs do not separate.
QStringList fields(const QString& line);

// Removes spaces (every space separator) and tabs at both ends; line breaks stay.
QString trimSpaces(const QString& text);

// Removes white space and line terminators at both ends.
QString trimWhitespace(const QString& text);

// Length in characters as the user sees them (grapheme clusters).
qsizetype characterCount(const QString& text);

// The first n characters as the user sees them (the whole text when it is shorter).
QString characterPrefix(const QString& text, qsizetype n);

// The whole text read as the C library reads a double in the C locale: optional sign, digits with
// an optional ".", optional exponent. Leading white space or any unread character: nothing.
std::optional<double> readDecimal(QStringView text);

// An optional "+" or "-" followed by ASCII decimal digits only, fitting a signed 64-bit integer.
std::optional<std::int64_t> readInteger(QStringView text);

// The value written like printf's "%.<precision>f" in the C locale ("." as decimal point, no
// grouping, ties rounded to even on the exact binary value).
QString formatFixed(double value, int precision);

// The part after the last "/" (a trailing "/" ignored); the whole text when there is no "/".
QString lastPathComponent(const QString& path);

// The user's home folder, without a trailing "/".
QString homeFolder();

// "~" and "~/…" become the home folder; "~name/…" becomes that user's home folder when the user
// exists. Anything else comes back unchanged.
QString expandTilde(const QString& path);

// The number of lines that contain any of the given texts (each line counted once).
qsizetype countLinesContaining(const QStringList& lines, std::initializer_list<QStringView> needles);

}  // namespace velmoras::OutputParser
