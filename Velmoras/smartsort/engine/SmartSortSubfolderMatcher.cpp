/*
 * Decides whether a text holds one of a set of keywords, by bringing both sides to the same
 * normalised form and looking for substrings. Keywords become phrase variants and groups of token
 * alternatives, texts become haystacks; both can be prepared once and reused, while the plain
 * string overload prepares them on every call. Each keyword is tried as a whole phrase first, then
 * by its tokens. Empty forms are kept out of the prepared data, because an empty substring is
 * found in every text.
 */
#include "Velmoras/smartsort/engine/SmartSortSubfolderMatcher.h"

#include "Velmoras/model/smartsort/SmartSortText.h"
#include "Velmoras/smartsort/engine/SmartSortKeywordTables.h"

#include <QSet>

namespace velmoras {

namespace {

bool isApostrophe(char32_t c) { return c == U'\u2019' || c == U'\'' || c == U'`'; }
bool isSeparator(char32_t c) { return c == U'_' || c == U'-' || c == U'/' || c == U'.'; }

void appendCodePoint(QString& out, char32_t c) {
    if (QChar::requiresSurrogates(c)) {
        out.append(QChar(QChar::highSurrogate(c)));
        out.append(QChar(QChar::lowSurrogate(c)));
    } else {
        out.append(QChar(static_cast<char16_t>(c)));
    }
}

const QSet<QString>& stopWords() {
    // The two iterators come from separate calls, so smartSortStopWords() has to return the same
    // container each time.
    static const QSet<QString> set(smartSortStopWords().cbegin(), smartSortStopWords().cend());
    return set;
}

void addUnique(QStringList& list, const QString& form) {
    if (!form.isEmpty() && !list.contains(form)) list.append(form);
}

}  // namespace

QString smartSortNormalizedMatchText(const QString& text) {
    const QString folded = smartSortFolded(text);
    QString out;
    out.reserve(folded.size());
    bool pendingBlank = false;
    smartSortForEachCodePoint(folded, [&](char32_t c) {
        if (isApostrophe(c) || isSeparator(c) || QChar::isSpace(c)) {
            // A separator is only noted here and written before the next ordinary character, so
            // leading and trailing ones vanish: "_bon--de_" gives "bon de".
            pendingBlank = !out.isEmpty();
            return;
        }
        if (pendingBlank) out.append(u' ');
        pendingBlank = false;
        appendCodePoint(out, c);
    });
    return out;
}

QStringList smartSortSignificantTokens(const QString& text) {
    QStringList tokens;
    QString piece;
    const auto flush = [&] {
        // size() counts UTF-16 units, two for a character beyond U+FFFF, so it only screens out
        // short pieces before the characters are counted.
        if (piece.size() >= 3 && smartSortCharacterCount(piece) >= 3 && !stopWords().contains(piece)) tokens.append(piece);
        piece.clear();
    };
    smartSortForEachCodePoint(smartSortNormalizedMatchText(text), [&](char32_t c) {
        if (QChar::isLetterOrNumber(c)) {
            appendCodePoint(piece, c);
        } else {
            flush();
        }
    });
    flush();
    return tokens;
}

SmartSortMatchKeyword smartSortPrepareMatchKeyword(const QString& keyword) {
    SmartSortMatchKeyword prepared;
    const QString phrase = smartSortNormalizedMatchText(keyword);
    if (!phrase.isEmpty()) {
        addUnique(prepared.phraseVariants, phrase);
        addUnique(prepared.phraseVariants, smartSortWithoutSpaces(phrase));
        // Looked up by the normalised phrase, so a key of the translation table is found only if
        // it is written in that form.
        const auto found = smartSortPhraseTranslations().constFind(phrase);
        if (found != smartSortPhraseTranslations().cend()) {
            for (const QString& english : *found) {
                const QString n = smartSortNormalizedMatchText(english);
                addUnique(prepared.phraseVariants, n);
                addUnique(prepared.phraseVariants, smartSortWithoutSpaces(n));
            }
        }
    }
    for (const QString& token : smartSortSignificantTokens(keyword)) {
        QStringList alternatives{token};
        const auto found = smartSortWordTranslations().constFind(token);
        if (found != smartSortWordTranslations().cend())
            for (const QString& english : *found) addUnique(alternatives, smartSortNormalizedMatchText(english));
        prepared.tokenAlternatives.append(alternatives);
    }
    return prepared;
}

QList<SmartSortMatchKeyword> smartSortPrepareMatchKeywords(const QStringList& keywords) {
    QList<SmartSortMatchKeyword> prepared;
    prepared.reserve(keywords.size());
    for (const QString& keyword : keywords) prepared.append(smartSortPrepareMatchKeyword(keyword));
    return prepared;
}

SmartSortMatchText smartSortPrepareMatchText(const QString& text) {
    SmartSortMatchText prepared;
    const QString h = smartSortNormalizedMatchText(text);
    if (!h.isEmpty()) prepared.haystacks.append(h);
    const QString h0 = smartSortWithoutSpaces(h);
    if (!h0.isEmpty()) prepared.haystacks.append(h0);
    return prepared;
}

bool smartSortTextMatchesKeywords(const SmartSortMatchText& text, const QList<SmartSortMatchKeyword>& keywords) {
    if (text.haystacks.isEmpty() || keywords.isEmpty()) return false;
    for (const SmartSortMatchKeyword& keyword : keywords) {
        for (const QString& variant : keyword.phraseVariants)
            for (const QString& haystack : text.haystacks)
                if (haystack.contains(variant)) return true;
        // A keyword such as "cv" yields no token of three characters. Without this line `all`
        // would stay true below and the keyword would match every text.
        if (keyword.tokenAlternatives.isEmpty()) continue;
        for (const QString& haystack : text.haystacks) {
            bool all = true;
            // Tokens may stand in any order, but one haystack must hold them all: "bon de
            // commande" is found in "commande_bon_42" through "bon" and "commande", provided
            // neither is a stop word.
            for (const QStringList& alternatives : keyword.tokenAlternatives) {
                bool any = false;
                for (const QString& alternative : alternatives) {
                    if (haystack.contains(alternative)) {
                        any = true;
                        break;
                    }
                }
                if (!any) {
                    all = false;
                    break;
                }
            }
            if (all) return true;
        }
    }
    return false;
}

bool smartSortTextMatchesKeywords(const QString& text, const QStringList& keywords) {
    return smartSortTextMatchesKeywords(smartSortPrepareMatchText(text), smartSortPrepareMatchKeywords(keywords));
}

// An element that is empty matches every text. Both sides are compared as given, so callers bring
// them to the same case and form beforehand.
bool smartSortTextContainsAny(const QStringList& list, const QString& text) {
    for (const QString& element : list)
        if (text.contains(element)) return true;
    return false;
}

}  // namespace velmoras
