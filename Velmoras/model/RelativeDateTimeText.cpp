/*
 * Turns the distance between two moments into localized text through ICU. The signed distance in
 * seconds is divided by the largest unit it reaches, cut to a whole number and formatted; if ICU
 * reports a failure, the ISO date is returned instead.
 */
#include "Velmoras/model/RelativeDateTimeText.h"

#include <unicode/locid.h>
#include <unicode/reldatefmt.h>
#include <unicode/unistr.h>

#include <cmath>

namespace velmoras {

QString relativeDateTimeText(const QDateTime& date, const QDateTime& now, const QLocale& locale) {
    // Negative when the date is in the past. The sign is kept through the division because
    // formatNumeric chooses between "ago" and "in" from it.
    const double seconds = double(now.secsTo(date));
    const double magnitude = std::abs(seconds);
    URelativeDateTimeUnit unit = UDAT_REL_UNIT_SECOND;
    double value = seconds;
    if (magnitude >= 365.0 * 86400) unit = UDAT_REL_UNIT_YEAR, value = seconds / (365.0 * 86400);
    else if (magnitude >= 30.0 * 86400) unit = UDAT_REL_UNIT_MONTH, value = seconds / (30.0 * 86400);
    else if (magnitude >= 7.0 * 86400) unit = UDAT_REL_UNIT_WEEK, value = seconds / (7.0 * 86400);
    else if (magnitude >= 86400) unit = UDAT_REL_UNIT_DAY, value = seconds / 86400;
    else if (magnitude >= 3600) unit = UDAT_REL_UNIT_HOUR, value = seconds / 3600;
    else if (magnitude >= 60) unit = UDAT_REL_UNIT_MINUTE, value = seconds / 60;
    // Cuts toward zero, so -90 s gives -1.5 and then -1 minute, not -2.
    value = std::trunc(value);
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale icuLocale(locale.name().toLatin1().constData());
    icu::RelativeDateTimeFormatter formatter(icuLocale, nullptr, UDAT_STYLE_SHORT, UDISPCTX_CAPITALIZATION_NONE, status);
    if (U_FAILURE(status)) return date.toString(Qt::ISODate);
    icu::UnicodeString out;
    formatter.formatNumeric(value, unit, out, status);
    if (U_FAILURE(status)) return date.toString(Qt::ISODate);
    // The length is passed because the ICU buffer need not end in a null character.
    return QString(reinterpret_cast<const QChar*>(out.getBuffer()), out.length());
}

}  // namespace velmoras
