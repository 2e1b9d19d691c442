/*
 * Folds the query once at construction and each candidate text per matches() call, then does a
 * plain substring test on the two folded forms.
 */
#include "Velmoras/model/LocaleTextSearch.h"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

namespace velmoras {

namespace {

icu::UnicodeString composed(const icu::UnicodeString& text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) return text;
    if (nfc->isNormalized(text, status) && U_SUCCESS(status)) return text;
    // ICU calls return at once when handed a failed status, so an error from the check above must
    // be cleared before normalizing.
    status = U_ZERO_ERROR;
    icu::UnicodeString out = nfc->normalize(text, status);
    return U_SUCCESS(status) ? out : text;
}

}  // namespace

QString LocaleTextSearch::folded(const QString& text, const QString& localeName) {
    icu::UnicodeString u(reinterpret_cast<const UChar*>(text.utf16()), static_cast<int32_t>(text.size()));
    u = composed(u);
    const icu::Locale locale = localeName.isEmpty() ? icu::Locale::getRoot() : icu::Locale(localeName.toLatin1().constData());
    u.toLower(locale);
    // Lower-casing can create pairs that now compose: "J" + U+030C has no composed form, but "j" +
    // U+030C becomes U+01F0.
    u = composed(u);
    return QString(reinterpret_cast<const QChar*>(u.getBuffer()), u.length());
}

LocaleTextSearch::LocaleTextSearch(const QString& query, const QString& localeName)
    : localeName_(localeName), needle_(query.isEmpty() ? QString() : folded(query, localeName)) {}

bool LocaleTextSearch::matches(const QString& text) const {
    if (needle_.isEmpty()) return true;
    return folded(text, localeName_).contains(needle_);
}

}  // namespace velmoras
