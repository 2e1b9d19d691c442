#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace velmoras {

// The keyword matcher of the document subfolder rules. Containment is a plain substring test on
// normalised texts, not a whole-word test ("rib" is found in "distribution"); case, accents,
// apostrophes, underscores, hyphens, slashes and full stops make no difference, and in the
// whole-phrase stage neither do blanks. Pure functions, callable from any thread.

// Lower-cased, accents folded, runs of apostrophes and of _ - / . made one blank, white space
// collapsed, trimmed.
QString smartSortNormalizedMatchText(const QString& text);
// The normalised text split at every non-alphanumeric character: the pieces of three characters
// or more that are no stop word, in order, repeats kept.
QStringList smartSortSignificantTokens(const QString& text);

// A keyword with its variants worked out once.
struct SmartSortMatchKeyword {
    QStringList phraseVariants;             // whole-keyword forms (with and without blanks, translations)
    QList<QStringList> tokenAlternatives;   // per significant token: itself and its translations
};
SmartSortMatchKeyword smartSortPrepareMatchKeyword(const QString& keyword);
QList<SmartSortMatchKeyword> smartSortPrepareMatchKeywords(const QStringList& keywords);

// A text to search: its normalised form and that form without blanks (empty ones left out).
struct SmartSortMatchText {
    QStringList haystacks;
};
SmartSortMatchText smartSortPrepareMatchText(const QString& text);

bool smartSortTextMatchesKeywords(const SmartSortMatchText& text, const QList<SmartSortMatchKeyword>& keywords);
bool smartSortTextMatchesKeywords(const QString& text, const QStringList& keywords);

// Whether `text` contains one of `list` as a plain substring (no normalisation); false for an
// empty list.
bool smartSortTextContainsAny(const QStringList& list, const QString& text);

}  // namespace velmoras
