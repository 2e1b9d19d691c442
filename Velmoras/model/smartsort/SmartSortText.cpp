/*
 * Reduces file names and keywords to comparable forms and decides whether a keyword occurs in a
 * text. Text and keyword pass through the same folding and normalising. The keyword side also
 * gains English renderings from the translation tables, both for the whole phrase and word by
 * word. Preparing either side computes its forms and a mask of character pairs, so that
 * smartSortMatches can reject a text cheaply before it searches for substrings. The icon and
 * date-stamp tests work the same way, with a cheap scan ahead of a regular expression. Shared
 * tables and patterns are function-local statics, built on first use and only read afterwards.
 */
#include "Velmoras/model/smartsort/SmartSortText.h"

#include "Velmoras/model/smartsort/SmartSortRegex.h"
#include "Velmoras/model/smartsort/SmartSortTranslationTables.h"

#include <QHash>
#include <QSet>
#include <QTextBoundaryFinder>

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Control characters are excluded because a carriage return and line feed together form one
// grapheme, which would break the one-unit-per-character count in smartSortCharacterCount.
bool isPrintableAscii(QStringView text) {
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E) return false;
    return true;
}

bool isAscii(QStringView text) {
    for (const QChar c : text)
        if (c.unicode() > 0x7F) return false;
    return true;
}

// Both libraries store UTF-16, so the cast only changes the unit type. This QString constructor
// copies, so the result may outlive the ICU string.
QString fromIcu(const icu::UnicodeString& text) {
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

icu::UnicodeString toIcu(const QString& text) {
    return icu::UnicodeString(reinterpret_cast<const UChar*>(text.utf16()), static_cast<int32_t>(text.size()));
}

// The text itself (shared, not copied) when it has nothing to change.
QString asciiCased(const QString& text, char16_t from, char16_t to) {
    // Looks for the first unit in the range, so the copy is made only when something changes and
    // the second loop can start there.
    qsizetype first = 0;
    while (first < text.size() && (text[first].unicode() < from || text[first].unicode() > to)) ++first;
    if (first == text.size()) return text;
    QString out = text;
    // Taking the pointer detaches the copy once, and the loop then writes without touching the
    // caller's text.
    QChar* data = out.data();
    // Upper and lower case lie 32 apart in ASCII: 'A' is 65 and 'a' is 97.
    const int shift = from == u'A' ? 32 : -32;
    for (qsizetype i = first; i < out.size(); ++i)
        if (data[i].unicode() >= from && data[i].unicode() <= to) data[i] = QChar(char16_t(data[i].unicode() + shift));
    return out;
}

QString asciiLower(const QString& text) { return asciiCased(text, u'A', u'Z'); }

// The characters that "\s" of the normalisation stands for: tab, line feed, form feed, carriage
// return and every space separator.
bool isRegexSpace(char32_t c) {
    // Vertical tab is not in this set, so inside a text it stays as an ordinary character, while
    // trimmedWhiteSpace does remove it at either end.
    if (c == u'\t' || c == u'\n' || c == u'\f' || c == u'\r' || c == u' ') return true;
    if (c < 0x80) return false;  // no other ASCII character is a separator
    const auto category = u_charType(static_cast<UChar32>(c));
    return category == U_SPACE_SEPARATOR || category == U_LINE_SEPARATOR || category == U_PARAGRAPH_SEPARATOR;
}

// Treated as a word break by smartSortNormalizedText, so "l'ete" becomes "l ete" and not "lete".
bool isApostrophe(char32_t c) { return c == U'\u2019' || c == U'\'' || c == U'`'; }
// Other punctuation, such as commas and brackets, survives normalising. smartSortKeywordTokens
// still splits at it, because it is not alphanumeric.
bool isSeparator(char32_t c) { return c == U'_' || c == U'-' || c == U'/' || c == U'\\' || c == U'.'; }

// Combining marks count as part of a word, so a script that writes vowels as marks is not cut in
// the middle of one.
bool isAlphanumeric(char32_t c) {
    switch (u_charType(static_cast<UChar32>(c))) {
    case U_UPPERCASE_LETTER:
    case U_LOWERCASE_LETTER:
    case U_TITLECASE_LETTER:
    case U_MODIFIER_LETTER:
    case U_OTHER_LETTER:
    case U_NON_SPACING_MARK:
    case U_ENCLOSING_MARK:
    case U_COMBINING_SPACING_MARK:
    case U_DECIMAL_DIGIT_NUMBER:
    case U_LETTER_NUMBER:
    case U_OTHER_NUMBER:
        return true;
    default:
        return false;
    }
}

// Trims by the Unicode White_Space property, one UTF-16 unit at a time. That is enough because no
// white space lies beyond the basic plane, so a surrogate ends the scan. A text of white space
// alone gives an empty result.
QString trimmedWhiteSpace(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end) {
        const char32_t c = text.at(begin).unicode();
        if (QChar::isHighSurrogate(c) || !u_isUWhiteSpace(static_cast<UChar32>(c))) break;
        ++begin;
    }
    while (end > begin) {
        const char32_t c = text.at(end - 1).unicode();
        if (QChar::isLowSurrogate(c) || !u_isUWhiteSpace(static_cast<UChar32>(c))) break;
        --end;
    }
    return text.mid(begin, end - begin);
}

struct Translations {
    QHash<QString, QStringList> phrases;
    QHash<QString, QStringList> words;
};

// Null entries in a row's English list are skipped. French keys are stored exactly as written, and
// when a key occurs twice the later row replaces the earlier one.
QHash<QString, QStringList> buildTranslations(std::span<const SmartSortTranslation> rows) {
    QHash<QString, QStringList> map;
    for (const auto& row : rows) {
        QStringList english;
        for (const char16_t* e : row.english)
            if (e) english.append(QString::fromUtf16(e));
        map.insert(QString::fromUtf16(row.french), english);
    }
    return map;
}

const Translations& translations() {
    // A local static is initialised once even when several threads arrive together, which keeps
    // the matcher callable from any thread.
    static const Translations tables{buildTranslations(smartSortPhraseTranslationRows()),
                                     buildTranslations(smartSortWordTranslationRows())};
    return tables;
}

const QSet<QString>& stopWordSet() {
    // Both iterators must come from the same list. They do, because smartSortStopWords returns a
    // reference to one static object.
    static const QSet<QString> set(smartSortStopWords().cbegin(), smartSortStopWords().cend());
    return set;
}


}  // namespace

// Names from disks that store decomposed forms compare like their composed forms.
static QString composed(const icu::UnicodeString& text) {
    // ICU calls do nothing when handed a failed status, so it has to start as U_ZERO_ERROR. On
    // failure the text is returned uncomposed rather than lost.
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) return fromIcu(text);
    const icu::UnicodeString out = nfc->normalize(text, status);
    return U_SUCCESS(status) ? fromIcu(out) : fromIcu(text);
}

QString smartSortLowercased(const QString& text) {
    // ASCII text needs neither locale rules nor composition, so it skips the ICU round trip.
    if (isAscii(text)) return asciiLower(text);
    icu::UnicodeString u = toIcu(text);
    u.toLower(icu::Locale::getRoot());
    return composed(u);
}

QString smartSortUppercased(const QString& text) {
    if (isAscii(text)) return asciiCased(text, u'a', u'z');
    icu::UnicodeString u = toIcu(text);
    // Upper-casing can change the length: "ß" becomes "SS". Positions in the input therefore don't
    // carry over to the result.
    u.toUpper(icu::Locale::getRoot());
    return composed(u);
}

// Marks can be removed only once they stand apart from their letters, hence the order: lower-case,
// decompose, strip, recompose. "É" becomes "é", then "e" plus a combining accent, then "e".
// Recomposing restores whatever else was split, such as Hangul syllables. Letters without a
// decomposition, such as "ø", stay as they are. If ICU fails, the result of the last completed
// step is returned.
QString smartSortFolded(const QString& text) {
    if (isAscii(text)) return asciiLower(text);
    icu::UnicodeString lower = toIcu(text);
    lower.toLower(icu::Locale::getRoot());
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) return fromIcu(lower);
    const icu::UnicodeString decomposed = nfd->normalize(lower, status);
    if (U_FAILURE(status)) return fromIcu(lower);
    icu::UnicodeString stripped;
    for (int32_t i = 0; i < decomposed.length();) {
        const UChar32 c = decomposed.char32At(i);
        if (u_charType(c) != U_NON_SPACING_MARK) stripped.append(c);
        // Advances by one or two units, so a surrogate pair is read as one character.
        i += U16_LENGTH(c);
    }
    const icu::UnicodeString composed = nfc->normalize(stripped, status);
    return U_SUCCESS(status) ? fromIcu(composed) : fromIcu(stripped);
}

// A break is only remembered in pendingSpace and written before the next kept character, which
// turns a run of breaks into one space. "L'été - 2024" folds to "l'ete - 2024" and comes out as "l
// ete 2024". The output cannot grow longer than the folded text, so one reservation is enough.
QString smartSortNormalizedText(const QString& text) {
    const QString folded = smartSortFolded(text);
    QString out;
    out.reserve(folded.size());
    bool pendingSpace = false;
    smartSortForEachCodePoint(folded, [&](char32_t c) {
        if (isApostrophe(c) || isSeparator(c) || isRegexSpace(c)) {
            pendingSpace = true;
            return;
        }
        if (pendingSpace) {
            out.append(u' ');
            pendingSpace = false;
        }
        if (QChar::requiresSurrogates(c)) {
            out.append(QChar(QChar::highSurrogate(c)));
            out.append(QChar(QChar::lowSurrogate(c)));
        } else {
            out.append(QChar(static_cast<char16_t>(c)));
        }
    });
    if (pendingSpace) out.append(u' ');
    // Removes the space left by breaks at either end, and also white space that isRegexSpace does
    // not count.
    return trimmedWhiteSpace(out);
}

QString smartSortWithoutSpaces(const QString& text) {
    if (!text.contains(u' ')) return text;
    QString out = text;
    out.remove(u' ');
    return out;
}

qsizetype smartSortCharacterCount(QStringView text) {
    if (isPrintableAscii(text)) return text.size();
    // An empty text has already returned 0 above, so the finder has at least one unit. It returns
    // -1 after the last boundary, which ends the count.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    qsizetype count = 0;
    while (finder.toNextBoundary() > 0) ++count;
    return count;
}

// "A-B" gives "a-b", "a b" and "ab", in that order. An already plain word gives a single form.
QStringList smartSortTextVariants(const QString& text) {
    QStringList forms;
    const auto add = [&forms](const QString& form) {
        if (!form.isEmpty() && !forms.contains(form)) forms.append(form);
    };
    add(smartSortFolded(text));
    const QString normalized = smartSortNormalizedText(text);
    add(normalized);
    add(smartSortWithoutSpaces(normalized));
    return forms;
}

QStringList smartSortKeywordVariants(const QString& keyword) {
    const QString n = smartSortNormalizedText(keyword);
    if (n.isEmpty()) return {};
    QStringList variants;
    const auto add = [&variants](const QString& form) {
        if (!form.isEmpty() && !variants.contains(form)) variants.append(form);
    };
    add(n);
    add(smartSortWithoutSpaces(n));
    // The phrase table is keyed by normalised text, and only the whole keyword is looked up.
    // "Carte_Grise" finds "carte grise" and adds "vehicle registration" and "vehicleregistration",
    // among others, while "carte grise 2024" finds nothing here.
    const auto phrase = translations().phrases.constFind(n);
    if (phrase != translations().phrases.cend()) {
        for (const QString& english : *phrase) {
            const QString m = smartSortNormalizedText(english);
            if (m.isEmpty()) continue;
            add(m);
            add(smartSortWithoutSpaces(m));
        }
    }
    return variants;
}

// Collects alphanumeric runs and closes one at each other character. "Avis d'échéance" gives
// "avis" and "echeance", since "d" is too short. Repeated words are kept.
QStringList smartSortKeywordTokens(const QString& keyword) {
    const QString n = smartSortNormalizedText(keyword);
    QStringList tokens;
    QString piece;
    const auto flush = [&]() {
        const QString token = trimmedWhiteSpace(piece);
        piece.clear();
        if (smartSortCharacterCount(token) > 2 && !stopWordSet().contains(token)) tokens.append(token);
    };
    smartSortForEachCodePoint(n, [&](char32_t c) {
        if (!isAlphanumeric(c)) {
            flush();
            return;
        }
        if (QChar::requiresSurrogates(c)) {
            piece.append(QChar(QChar::highSurrogate(c)));
            piece.append(QChar(QChar::lowSurrogate(c)));
        } else {
            piece.append(QChar(static_cast<char16_t>(c)));
        }
    });
    // The last word has no character after it to close it.
    flush();
    return tokens;
}

// A text of fewer than two units adds nothing, so its mask is empty and every text covers it.
void SmartSortBigramMask::addPairsOf(QStringView text) {
    for (qsizetype i = 1; i < text.size(); ++i) {
        const quint32 pair = quint32(text[i - 1].unicode()) << 16 | text[i].unicode();
        // The product wraps modulo 2^32 by design. Slot 200, for instance, lands in bits[3], bit
        // 8. Two pairs may share a slot, which can let an unneeded search through but cannot hide
        // a real match.
        const unsigned h = unsigned((pair * 0x9E3779B1u) >> 24);  // the top 8 bits: one of 256 slots
        bits[h >> 6] |= quint64(1) << (h & 63u);
    }
}

static SmartSortNeedle needle(const QString& text) {
    SmartSortNeedle n{text, {}};
    n.mask.addPairsOf(text);
    return n;
}

SmartSortPreparedKeyword smartSortPrepareKeyword(const QString& keyword) {
    SmartSortPreparedKeyword prepared;
    prepared.keyword = keyword;
    prepared.folded = needle(smartSortFolded(keyword));
    for (const QString& v : smartSortKeywordVariants(keyword))
        if (smartSortCharacterCount(v) > 2) prepared.variants.append(needle(v));
    for (const QString& token : smartSortKeywordTokens(keyword)) {
        // The token itself comes first, so the list is not empty and first() below is valid.
        QStringList candidates{token};
        const auto word = translations().words.constFind(token);
        if (word != translations().words.cend()) {
            for (const QString& english : *word) {
                const QString m = smartSortNormalizedText(english);
                // English forms under three characters are dropped: "identite" gains "identity"
                // but not "id".
                for (const QString& form : {m, smartSortWithoutSpaces(m)})
                    if (!form.isEmpty() && smartSortCharacterCount(form) >= 3 && !candidates.contains(form))
                        candidates.append(form);
            }
        }
        QList<SmartSortNeedle> needles;
        for (const QString& c : candidates) needles.append(needle(c));
        prepared.tokenCandidates.append(needles);
    }
    // What every path needs: the literal needle, each whole-keyword variant and, when there are
    // tokens, the pairs shared by all forms of each token.
    SmartSortBigramMask required = prepared.folded.mask;
    // A text needs only one route to match, so a pair is required only if all routes share it.
    // Within the word route every token must be found, so their pairs are united instead. "scan"
    // keeps "sc", "ca" and "an". For "facture", the candidates "invoice" and "bill" share no pair
    // with it, so apart from hash collisions nothing is required. Adding a new way of matching
    // means intersecting its pairs here too, or real matches would be rejected.
    for (const auto& v : prepared.variants) required.intersect(v.mask);
    if (!prepared.tokenCandidates.isEmpty()) {
        SmartSortBigramMask tokens;
        for (const auto& candidates : prepared.tokenCandidates) {
            SmartSortBigramMask shared = candidates.first().mask;
            for (const auto& c : candidates) shared.intersect(c.mask);
            tokens.unite(shared);
        }
        required.intersect(tokens);
    }
    prepared.required = required;
    return prepared;
}

SmartSortPreparedText smartSortPrepareText(const QString& text) {
    SmartSortPreparedText prepared;
    prepared.folded = smartSortFolded(text);
    const QString normalized = smartSortNormalizedText(text);
    const QString compact = smartSortWithoutSpaces(normalized);
    // Added even when empty, so that it is the first entry. The removeFirst below then takes out
    // exactly that one.
    prepared.forms.append(prepared.folded);
    for (const QString& form : {normalized, compact}) {
        if (form.isEmpty()) continue;
        if (!prepared.forms.contains(form)) prepared.forms.append(form);
        // Kept apart from the check above, because a normalised form equal to the folded one must
        // still be listed here.
        if (!prepared.normalizedForms.contains(form)) prepared.normalizedForms.append(form);
    }
    if (prepared.folded.isEmpty()) prepared.forms.removeFirst();
    // Every form has to contribute: the pair "ab" of "a-b" exists only in its form without spaces.
    for (const QString& form : prepared.forms) prepared.mask.addPairsOf(form);
    return prepared;
}

// The mask covers all forms of the text together, so passing it proves nothing about this one
// form. The substring search decides.
static bool found(const SmartSortPreparedText& text, const QString& form, const SmartSortNeedle& needle) {
    return text.mask.covers(needle.mask) && form.contains(needle.text);
}

// Tries the cheapest route first. An empty keyword has no needle, variant or token, so it matches
// nothing.
bool smartSortMatches(const SmartSortPreparedText& text, const SmartSortPreparedKeyword& keyword) {
    if (!text.mask.covers(keyword.required)) return false;
    // 1. Literal test on the folded texts.
    if (!keyword.folded.text.isEmpty() && found(text, text.folded, keyword.folded)) return true;
    // 2.
    if (text.forms.isEmpty()) return false;
    // 3. Whole-keyword variants.
    for (const SmartSortNeedle& variant : keyword.variants) {
        if (!text.mask.covers(variant.mask)) continue;
        for (const QString& h : text.normalizedForms)
            if (h.contains(variant.text)) return true;
    }
    // 4.
    if (keyword.tokenCandidates.isEmpty()) return false;
    // 5. Every significant word, French or English, in one form of the text.
    for (const QString& h : text.normalizedForms) {
        // Words may come in any order but must all occur in the same form. "facture livraison"
        // matches "Delivery invoice 12", since "invoice" stands for the first word and "delivery"
        // for the second.
        bool allFound = true;
        for (const QList<SmartSortNeedle>& candidates : keyword.tokenCandidates) {
            bool any = false;
            for (const SmartSortNeedle& candidate : candidates) {
                if (found(text, h, candidate)) {
                    any = true;
                    break;
                }
            }
            if (!any) {
                allFound = false;
                break;
            }
        }
        if (allFound) return true;
    }
    return false;
}

bool smartSortMatchesAny(const SmartSortPreparedText& text, std::span<const SmartSortPreparedKeyword> keywords) {
    for (const auto& keyword : keywords)
        if (smartSortMatches(text, keyword)) return true;
    return false;
}

QList<SmartSortPreparedKeyword> smartSortPrepareKeywords(std::span<const char16_t* const> keywords) {
    QList<SmartSortPreparedKeyword> prepared;
    prepared.reserve(static_cast<qsizetype>(keywords.size()));
    // Each entry must be a zero-terminated string, as no length is passed.
    for (const char16_t* k : keywords) prepared.append(smartSortPrepareKeyword(QString::fromUtf16(k)));
    return prepared;
}

// Prepares both sides on each call. Loops over many texts or keywords should prepare once and call
// smartSortMatches.
bool smartSortTextMatchesKeyword(const QString& text, const QString& keyword) {
    return smartSortMatches(smartSortPrepareText(text), smartSortPrepareKeyword(keyword));
}

// The text is prepared once, and keywords one at a time until the first match.
bool smartSortContainsAnyKeyword(const QString& text, const QStringList& keywords) {
    if (keywords.isEmpty()) return false;
    const SmartSortPreparedText prepared = smartSortPrepareText(text);
    for (const QString& keyword : keywords)
        if (smartSortMatches(prepared, smartSortPrepareKeyword(keyword))) return true;
    return false;
}

// Entries must be lower-case and without accents, because they are compared with normalised
// tokens. Words of one or two letters are already dropped by the length test in
// smartSortKeywordTokens.
const QStringList& smartSortStopWords() {
    static const QStringList words{u"a"_s,  u"an"_s, u"and"_s, u"or"_s,  u"the"_s,  u"of"_s,   u"for"_s,  u"to"_s,
                                   u"in"_s, u"on"_s, u"by"_s,  u"with"_s, u"de"_s,  u"du"_s,   u"des"_s,  u"la"_s,
                                   u"le"_s, u"les"_s, u"d"_s,  u"l"_s,   u"et"_s,   u"ou"_s,   u"au"_s,   u"aux"_s,
                                   u"sur"_s, u"par"_s, u"pour"_s, u"dans"_s, u"en"_s, u"un"_s, u"une"_s};
    return words;
}

// These go through the keyword matcher, so "Apple_Touch_Icon" is recognised as well as the
// hyphenated spelling.
const QStringList& smartSortWebIconKeywords() {
    static const QStringList words{u"pwa"_s,      u"apple-touch-icon"_s, u"android-chrome"_s, u"maskable"_s,
                                   u"manifest"_s, u"site.webmanifest"_s, u"favicon"_s};
    return words;
}

// Must list the same sizes as smartSortIconSizePatternText. mayHoldAnIconSize turns away a text
// containing none of these, so a size added only to the pattern would not be found.
const QStringList& smartSortIconSizes() {
    static const QStringList sizes{u"150x150"_s, u"152x152"_s, u"167x167"_s, u"180x180"_s,
                                   u"192x192"_s, u"256x256"_s, u"384x384"_s, u"512x512"_s};
    return sizes;
}

// The size may not touch another digit: "icon-192x192.png" matches, "1192x192" does not.
QString smartSortIconSizePatternText() {
    return u"(?i)(?:^|[^0-9])(150x150|152x152|167x167|180x180|192x192|256x256|384x384|512x512)(?:[^0-9]|$)"_s;
}

// Needs at least 4 + 2 + 2 + 2 = 10 digits, the number mayHoldADateStamp relies on.
// "IMG_20240315_142530" matches, while "2024-03-15" has only eight. Months and days are not
// range-checked.
QString smartSortDateStampPatternText() { return u"\\d{4}[-_.]?\\d{2}[-_.]?\\d{2}[-_.]?\\d{2,6}"_s; }

// Tests that turn away, without the pattern, a text the pattern cannot match.
static bool mayHoldAnIconSize(const QString& text) {
    // Every size is three digits, an "x" and three digits; nothing else folds to an ASCII "x".
    const auto digit = [&text](qsizetype i) { return text[i].unicode() >= u'0' && text[i].unicode() <= u'9'; };
    bool shaped = false;
    // Starts at 3 and stops three short of the end, because a size needs three digits on each
    // side. Only the nearest digit on each side is tested, as the full sizes are compared below.
    for (qsizetype i = 3; i + 3 < text.size() && !shaped; ++i)
        shaped = (text[i] == u'x' || text[i] == u'X') && digit(i - 1) && digit(i + 1);
    if (!shaped) return false;
    for (const QString& size : smartSortIconSizes())
        if (text.contains(size, Qt::CaseInsensitive)) return true;
    return false;
}

// A date stamp has at least ten digits; a unit of a pair beyond the basic plane may be one.
static bool mayHoldADateStamp(const QString& text) {
    // Digits are counted across the whole text, adjacent or not, so passing only means that the
    // pattern is worth running.
    int digits = 0;
    for (const QChar c : text)
        if ((c.isDigit() || c.isSurrogate()) && ++digits >= 10) return true;
    return false;
}

bool smartSortIconSizePatternMatches(const QString& text) {
    static const SmartSortRegex pattern(smartSortIconSizePatternText(), SmartSortRegex::builtInTimeLimit);
    Q_ASSERT(pattern.isValid());
    // The order matters for cost: the expression runs only on a text that passes the scan.
    return mayHoldAnIconSize(text) && pattern.findsMatch(text);
}

bool smartSortImageDateStampMatches(const QString& text) {
    static const SmartSortRegex pattern(smartSortDateStampPatternText(), SmartSortRegex::builtInTimeLimit);
    Q_ASSERT(pattern.isValid());
    return mayHoldADateStamp(text) && pattern.findsMatch(text);
}

// Gives the same answer as smartSortImageDateStampMatches, since both use one pattern text.
// Changing that text changes both.
bool smartSortVideoDateStampMatches(const QString& text) {
    static const SmartSortRegex pattern(smartSortDateStampPatternText(), SmartSortRegex::builtInTimeLimit);
    Q_ASSERT(pattern.isValid());
    return mayHoldADateStamp(text) && pattern.findsMatch(text);
}

bool smartSortLooksLikeWebIcon(const QString& fileName, std::optional<int> pixelWidth, std::optional<int> pixelHeight) {
    static const QList<SmartSortPreparedKeyword> webIconWords = [] {
        QList<SmartSortPreparedKeyword> list;
        for (const QString& k : smartSortWebIconKeywords()) list.append(smartSortPrepareKeyword(k));
        return list;
    }();
    const QString n = smartSortFolded(fileName);
    if (smartSortMatchesAny(smartSortPrepareText(n), webIconWords)) return true;
    if (smartSortIconSizePatternMatches(n)) return true;
    // The name has given no evidence by now, so both dimensions are needed. They must equal a
    // listed size exactly: 192 by 192 passes, 192 by 191 does not.
    if (!pixelWidth || !pixelHeight) return false;
    const QString size = QString::number(*pixelWidth) + u'x' + QString::number(*pixelHeight);
    return smartSortIconSizes().contains(size);
}

}  // namespace velmoras
