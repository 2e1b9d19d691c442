#pragma once

#include <QDateTime>
#include <QString>

namespace velmoras {

// Relative times in short units, as the overview cards show the last session refresh:
// "il y a 5 min" / "5 min. ago", "dans 2 h" / "in 2 hr.". The largest unit that fits is used
// (seconds, minutes, hours, days, weeks, months of 30 days, years of 365 days).
class RelativeTimeFormatter final {
public:
    RelativeTimeFormatter() = delete;

    static QString shortText(const QDateTime& date, const QDateTime& now, bool french);
};

}  // namespace velmoras
