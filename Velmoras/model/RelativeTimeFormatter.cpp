/*
 * Writes the distance between two moments as a whole number of one unit, in French or English,
 * from a fixed table and without a locale library. The direction is split off first, so that the
 * unit search and division work on a positive number.
 */
#include "Velmoras/model/RelativeTimeFormatter.h"

#include <array>
#include <cstdlib>
#include <limits>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

struct Unit {
    qint64 seconds;
    const char16_t* french;
    const char16_t* english;
    const char16_t* englishPlural;
};

// Must stay ordered from largest to smallest, since the search stops at the first unit that fits.
// 364 days miss the year and give 364 / 30 = 12 months.
constexpr std::array units{
    Unit{365LL * 86400, u"a", u"yr.", u"yr."},
    Unit{30LL * 86400, u"m.", u"mo.", u"mo."},
    Unit{7LL * 86400, u"sem.", u"wk.", u"wk."},
    Unit{86400, u"j", u"day", u"days"},
    Unit{3600, u"h", u"hr.", u"hr."},
    Unit{60, u"min", u"min.", u"min."},
    Unit{1, u"s", u"sec.", u"sec."},
};

}  // namespace

QString RelativeTimeFormatter::shortText(const QDateTime& date, const QDateTime& now, bool french) {
    const qint64 delta = date.secsTo(now);  // positive: in the past
    const bool past = delta >= 0;
    // The smallest qint64 has no positive counterpart, so it is replaced by the largest value
    // before llabs could overflow.
    const qint64 magnitude = delta == std::numeric_limits<qint64>::min() ? std::numeric_limits<qint64>::max() : std::llabs(delta);
    // A distance of 0 reaches no unit and keeps seconds, giving "0 sec. ago".
    const Unit* chosen = &units.back();
    for (const Unit& unit : units) {
        if (magnitude >= unit.seconds) {
            chosen = &unit;
            break;
        }
    }
    const qint64 count = magnitude / chosen->seconds;
    const QString number = QString::number(count);
    if (french) {
        const QString amount = number + u" "_s + QString::fromUtf16(chosen->french);
        return past ? u"il y a "_s + amount : u"dans "_s + amount;
    }
    const QString amount = number + u" "_s + QString::fromUtf16(count == 1 ? chosen->english : chosen->englishPlural);
    return past ? amount + u" ago"_s : u"in "_s + amount;
}

}  // namespace velmoras
