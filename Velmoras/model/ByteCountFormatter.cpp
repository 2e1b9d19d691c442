/*
 * Turns a byte count into a short text with a decimal unit, in French or English. Zero and counts
 * below 1000 have their own wording; larger ones are divided by 1000 until they fit a unit, then
 * rounded, trimmed and given the sign again.
 */
#include "Velmoras/model/ByteCountFormatter.h"

#include "Velmoras/model/Localized.h"

#include <array>
#include <cmath>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace velmoras {

QString ByteCountFormatter::fileSize(qint64 bytes) {
    // The language codes themselves are offered as the two texts, so the one that comes back tells
    // the current language.
    return fileSize(bytes, pickLocalized(u"fr"_s, u"en"_s) == u"fr"_s);
}

QString ByteCountFormatter::fileSize(qint64 bytes, bool french) {
    if (bytes == 0) return french ? u"Zéro Ko"_s : u"Zero KB"_s;

    // The conversion to double comes before the negation, because the lowest qint64 has no
    // positive counterpart.
    const bool negative = bytes < 0;
    // The magnitude as a double; exact below 2^53, and far beyond any size shown.
    const double magnitude = negative ? -static_cast<double>(bytes) : static_cast<double>(bytes);
    const QString sign = negative ? u"-"_s : QString();

    if (magnitude < 1000) {
        const qint64 count = static_cast<qint64>(magnitude);
        const QString unit = french ? (count == 1 ? u"octet"_s : u"octets"_s) : (count == 1 ? u"byte"_s : u"bytes"_s);
        return sign + QString::number(count) + u' ' + unit;
    }

    static const std::array<QString, 6> unitsEN{u"KB"_s, u"MB"_s, u"GB"_s, u"TB"_s, u"PB"_s, u"EB"_s};
    static const std::array<QString, 6> unitsFR{u"Ko"_s, u"Mo"_s, u"Go"_s, u"To"_s, u"Po"_s, u"Eo"_s};
    std::size_t unit = 0;
    double value = magnitude / 1000.0;
    while (value >= 1000.0 && unit + 1 < unitsEN.size()) {
        value /= 1000.0;
        ++unit;
    }
    const auto decimalsFor = [](std::size_t u) { return u == 0 ? 0 : (u == 1 ? 1 : 2); };
    int decimals = decimalsFor(unit);
    double scale = std::pow(10.0, decimals);
    double rounded = std::round(value * scale) / scale;
    if (rounded >= 1000.0 && unit + 1 < unitsEN.size()) {
        // 999.96 MB rounds to 1000 MB: show it as 1 GB.
        ++unit;
        // The unrounded value is divided, then rounded for the new unit: 999,600 bytes round to
        // 1000 KB and become "1 MB".
        value /= 1000.0;
        decimals = decimalsFor(unit);
        scale = std::pow(10.0, decimals);
        rounded = std::round(value * scale) / scale;
    }
    QString number = QString::number(rounded, 'f', decimals);
    // Without this test a whole number such as "100" would lose its own zeros.
    if (number.contains(u'.')) {
        while (number.endsWith(u'0')) number.chop(1);
        if (number.endsWith(u'.')) number.chop(1);
    }
    if (french) number.replace(u'.', u',');
    return sign + number + u' ' + (french ? unitsFR[unit] : unitsEN[unit]);
}

}  // namespace velmoras
