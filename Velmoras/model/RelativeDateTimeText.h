#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace velmoras {

// How long ago (or in how long) a moment is, in a locale's short units ("5 min ago", "il y a
// 5 min", "2 days ago"): the largest unit of second, minute, hour, day, week, month and year
// that fits.
QString relativeDateTimeText(const QDateTime& date, const QDateTime& now, const QLocale& locale);

}  // namespace velmoras
