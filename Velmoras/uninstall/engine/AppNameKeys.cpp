/*
 * Reduces application names and typed queries to comparable keys and builds the identity for a
 * trace search. Text is case-folded and stripped of accents, then of ".app" and punctuation, and
 * keys under three characters are refused because they would match too much. traceSearchKey tells
 * whether a query is usable, and makeTraceSearchIdentity turns it into a pattern and bundle ID
 * variants.
 */
#include "Velmoras/uninstall/engine/AppNameKeys.h"

#include "Velmoras/core/parser/TextReading.h"

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

bool isAlphanumericScalar(char32_t scalar) {
    switch (QChar::category(scalar)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    // Marks count as part of the text, so decomposed accents and vowel signs are not cut out of a
    // name.
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
        return true;
    default:
        return false;
    }
}

QString normalizedName(const QString& text) {
    // Lowercasing comes first so that ".APP" is removed too, and the suffix goes before the
    // punctuation, or "Foo Bar.app" would end as "foobarapp" and not "foobar".
    QString lower = text.toLower();
    lower.remove(u".app"_s);
    return alphanumericOnly(lower);
}

}  // namespace

QString alphanumericOnly(const QString& text) {
    QString out;
    // Walks whole code points, so a character stored as a surrogate pair is judged as one.
    for (const char32_t scalar : text.toUcs4()) {
        if (isAlphanumericScalar(scalar)) out.append(QString::fromUcs4(&scalar, 1));
    }
    return out;
}

QString appNameKey(const QString& text) { return normalizedName(text); }

QStringList nameWords(const QString& text) {
    QStringList words;
    QString current;
    for (const char32_t scalar : text.toUcs4()) {
        if (QChar::isLetterOrNumber(scalar)) {
            current.append(QString::fromUcs4(&scalar, 1));
        } else if (!current.isEmpty()) {
            words.append(current);
            current.clear();
        }
    }
    if (!current.isEmpty()) words.append(current);
    return words;
}

// Decomposing splits an accent from its letter so that it can be dropped: "Café" becomes "cafe".
QString foldedCaseAndDiacritics(const QString& text) {
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing) continue;
        out.append(c);
    }
    return out.normalized(QString::NormalizationForm_C).toCaseFolded().toLower();
}

void addNameKey(const QString& text, NameKeyList& list) {
    const QString key = normalizedName(text);
    if (OutputParser::characterCount(key) < 3 || list.seen.contains(key)) return;
    list.seen.insert(key);
    list.keys.append(key);
}

QString traceSearchKey(const QString& query) {
    const QString folded = foldedCaseAndDiacritics(OutputParser::trimWhitespace(query));
    QString key = folded;
    key.remove(u".app"_s);
    key.replace(u'-', u' ');
    key = alphanumericOnly(OutputParser::trimWhitespace(key));
    if (OutputParser::characterCount(key) >= 3) return key;
    // Keeps names made mostly of signs searchable: "c++" leaves only "c" as a key, but its three
    // plain characters are accepted.
    const QString plain = OutputParser::trimWhitespace(folded);
    return OutputParser::characterCount(plain) >= 3 ? plain : QString();
}

DeepUninstallNative::Identity makeTraceSearchIdentity(const QString& query, const QString& userHome) {
    const QString folded = foldedCaseAndDiacritics(query);
    QString pattern = normalizedName(folded);
    if (OutputParser::characterCount(pattern) < 3) pattern = OutputParser::trimWhitespace(folded);
    if (pattern.isEmpty()) pattern = query;

    NameKeyList keys;
    addNameKey(folded, keys);
    // Without its dots a name cannot lose an inner ".app": "foo.apple" gives "foole" above and
    // "fooapple" here.
    QString dotsAsBlanks = folded;
    dotsAsBlanks.replace(u'.', u' ');
    addNameKey(dotsAsBlanks, keys);
    for (const QString& piece : nameWords(folded)) addNameKey(piece, keys);

    QStringList variants;
    for (const QString& key : keys.keys) {
        const QStringList forms = {QString(u"com."_s + key), QString(u"com."_s + key + u".app"_s),
                                   QString(u"com."_s + key + u".desktop"_s), QString(u"group.com."_s + key)};
        for (const QString& variant : forms) {
            const QString lower = variant.toLower();
            if (!variants.contains(lower)) variants.append(lower);
        }
    }
    const QString raw = OutputParser::trimWhitespace(query).toLower();
    // A typed identifier such as "org.foo.bar" goes to the front, so startTraceSearch takes it as
    // the bundle ID.
    if (raw.contains(u'.') && OutputParser::characterCount(raw) > 5 && !variants.contains(raw)) variants.prepend(raw);

    DeepUninstallNative::Identity identity;
    identity.pattern = pattern;
    identity.appName = query;
    identity.bundleIDs = variants;
    identity.userHome = userHome;
    identity.strictIdentity = true;
    identity.allowFuzzyPattern = false;
    identity.scanProfile = DeepUninstallNative::ScanProfile::extended;
    return identity;
}

}  // namespace velmoras
