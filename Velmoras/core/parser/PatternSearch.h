#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Regular expressions as the output parsers use them: ICU syntax, no options (so "\s" also
// matches line breaks, "." does not, "^" and "$" anchor at the ends of the searched text), searched
// over the whole text given. A pattern that does not compile matches nothing.
namespace velmoras::OutputParser {

// Where a match lies in the searched text (UTF-16 offsets) and what its group 1 captured.
struct PatternMatch {
    qsizetype start = 0;
    qsizetype end = 0;
    std::optional<QString> capture;
};

// The first match, or nothing.
std::optional<PatternMatch> firstMatch(const QString& text, const QString& pattern);

// Capture group 1 of the first match; nothing when there is no match or the group took no part.
std::optional<QString> firstCapture(const QString& text, const QString& pattern);

// Capture group 1 of every non-overlapping match, in order (matches where the group took no part
// are left out).
QStringList allCaptures(const QString& text, const QString& pattern);

// Whether the pattern matches anywhere in the text.
bool containsMatch(const QString& text, const QString& pattern);

// The text with every character that has a meaning in a pattern escaped, so that it matches
// itself literally.
QString escapedPattern(const QString& literal);

}  // namespace velmoras::OutputParser
