#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>
#include <span>

namespace velmoras {

// The text machinery of every smart-sort comparison: folding, normalising and the keyword
// matcher. Pure functions, callable from any thread.

// Calls `f` with every code point of `text` (a lone surrogate is passed as it is).
template <typename F>
void smartSortForEachCodePoint(QStringView text, F&& f) {
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(text[i + 1].unicode())) {
            f(QChar::surrogateToUcs4(c, text[i + 1].unicode()));
            ++i;
        } else {
            f(char32_t(c));
        }
    }
}

// Full Unicode lower-casing (root locale).
QString smartSortLowercased(const QString& text);
// Full Unicode upper-casing (root locale).
QString smartSortUppercased(const QString& text);
// Lower-cases, then removes diacritics as French folding does (Relevé → releve, Écran → ecran).
// Punctuation, spaces and digits stay.
QString smartSortFolded(const QString& text);
// Folded, apostrophes and separators turned into single spaces, white space collapsed, trimmed:
// "Facture_EDF-mars.2024 l’été" → "facture edf mars 2024 l ete".
QString smartSortNormalizedText(const QString& text);
// The text with every U+0020 space removed.
QString smartSortWithoutSpaces(const QString& text);
// Number of user-perceived characters (grapheme clusters).
qsizetype smartSortCharacterCount(QStringView text);

// The forms of a text that the matcher searches: folded, normalised, normalised without spaces
// (duplicates and empty forms dropped).
QStringList smartSortTextVariants(const QString& text);
// The whole-keyword forms the matcher looks for (normalised, without spaces, and the English
// renderings of a known French phrase).
QStringList smartSortKeywordVariants(const QString& keyword);
// The significant words of a keyword, in order (more than 2 characters, no stop words).
QStringList smartSortKeywordTokens(const QString& keyword);

bool smartSortTextMatchesKeyword(const QString& text, const QString& keyword);
bool smartSortContainsAnyKeyword(const QString& text, const QStringList& keywords);

// A set of hashed pairs of adjacent UTF-16 units. A text can contain a needle only when the
// needle's pairs are all among the text's, which lets the matcher skip most searches.
struct SmartSortBigramMask {
    static constexpr unsigned slotCount = 256;
    std::array<quint64, slotCount / 64> bits{};
    void addPairsOf(QStringView text);
    void intersect(const SmartSortBigramMask& other) {
        for (std::size_t i = 0; i < bits.size(); ++i) bits[i] &= other.bits[i];
    }
    void unite(const SmartSortBigramMask& other) {
        for (std::size_t i = 0; i < bits.size(); ++i) bits[i] |= other.bits[i];
    }
    bool covers(const SmartSortBigramMask& needle) const {
        for (std::size_t i = 0; i < bits.size(); ++i)
            if (needle.bits[i] & ~bits[i]) return false;
        return true;
    }
};

struct SmartSortNeedle {
    QString text;
    SmartSortBigramMask mask;
};

// A keyword with everything the matcher derives from it computed once. Matching a prepared
// keyword against a prepared text gives exactly smartSortTextMatchesKeyword.
struct SmartSortPreparedKeyword {
    // Pairs that every way of matching needs: a text without them cannot match at all.
    SmartSortBigramMask required;
    QString keyword;                          // as given
    SmartSortNeedle folded;                   // the literal needle
    QList<SmartSortNeedle> variants;          // whole-keyword variants of more than 2 characters
    QList<QList<SmartSortNeedle>> tokenCandidates;  // per significant token: its forms of 3+ characters
};

struct SmartSortPreparedText {
    QString folded;
    QStringList forms;            // smartSortTextVariants
    // The normalised forms. A normalised needle found in the folded form is also found in the
    // normalised form (normalising only turns punctuation and white-space runs into one space),
    // so the later steps search these alone.
    QStringList normalizedForms;
    SmartSortBigramMask mask;     // pairs of every form
};

SmartSortPreparedKeyword smartSortPrepareKeyword(const QString& keyword);
SmartSortPreparedText smartSortPrepareText(const QString& text);
bool smartSortMatches(const SmartSortPreparedText& text, const SmartSortPreparedKeyword& keyword);
bool smartSortMatchesAny(const SmartSortPreparedText& text, std::span<const SmartSortPreparedKeyword> keywords);
// Prepares a constant keyword list once (kept for the life of the process by the caller).
QList<SmartSortPreparedKeyword> smartSortPrepareKeywords(std::span<const char16_t* const> keywords);

// Web and app icons: the web-icon words, an icon size in the name, or icon pixel dimensions.
bool smartSortLooksLikeWebIcon(const QString& fileName, std::optional<int> pixelWidth, std::optional<int> pixelHeight);

// Constant vocabulary, exposed for the tables' own checks.
const QStringList& smartSortStopWords();
const QStringList& smartSortWebIconKeywords();
const QStringList& smartSortIconSizes();
QString smartSortIconSizePatternText();
QString smartSortDateStampPatternText();
// Whether the icon-size pattern finds a match in `text`.
bool smartSortIconSizePatternMatches(const QString& text);
// Whether the date-stamp pattern finds a match in `text` (images and videos each keep their own
// compiled copy of the same pattern).
bool smartSortImageDateStampMatches(const QString& text);
bool smartSortVideoDateStampMatches(const QString& text);

}  // namespace velmoras
