#pragma once

#include <QString>

namespace velmoras {

// A case-insensitive substring search in a locale's rules, in which accents stay significant and
// canonically equivalent texts are equal: a path stored decomposed ("e" + U+0301, as files copied
// from macOS keep it) is found by the query typed composed ("é"), and the reverse. Both sides are
// compared in their composed (NFC) form, lower-cased by the locale's rules (the Turkish dotted and
// dotless i among them), composed again.
class LocaleTextSearch final {
public:
    // `localeName` as QLocale::name() gives it ("fr_FR", "tr_TR"); empty: the root rules.
    LocaleTextSearch(const QString& query, const QString& localeName);

    bool isEmpty() const { return needle_.isEmpty(); }
    // True for an empty query.
    bool matches(const QString& text) const;

    // The folded form both sides are compared in.
    static QString folded(const QString& text, const QString& localeName);

private:
    QString localeName_;
    QString needle_;
};

}  // namespace velmoras
