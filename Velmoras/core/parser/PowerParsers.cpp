/*
 * Reads battery figures and energy settings from the output of power commands and grades them by
 * fixed limits. Each value is searched for separately over the whole text, so the sections may
 * come in any order and a missing one merely leaves out its row. The diagnostic and the battery
 * report fall back to a single row when nothing was found, while the profile parser begins with
 * its success row. The helpers at the top keep the sleep timer pattern and the reading of
 * percentages and switches the same for all three.
 */
#include "Velmoras/core/parser/PowerParsers.h"

#include "Velmoras/core/parser/PatternSearch.h"
#include "Velmoras/core/parser/TextReading.h"

#include <cstdint>
#include <limits>

using namespace Qt::StringLiterals;

namespace velmoras::OutputParser {

namespace {

// A capacity such as "79%" below 80.
bool isLowCapacity(const QString& capture) {
    // remove changes the string it is called on, so it works on a copy of the capture.
    const auto percent = readInteger(QString(capture).remove(u'%'));
    // 79 is low, 80 is not. A number that cannot be read counts as not low, so it raises no alarm.
    return percent && *percent < 80;
}

// "10 min" for a non-zero minute count, else the text for "never" of the caller.
QString minutesText(const QString& capture, const QString& never) {
    // Zero and an unreadable number both end in the caller's word, which lets each caller choose
    // its own label for a timer that is off.
    const auto minutes = readInteger(capture);
    if (minutes && *minutes != 0) return QString::number(*minutes) + u" min"_s;
    return never;
}

// The sleep timer of pmset: "sleep" as a word of its own, so that the "networkoversleep" and
// "disksleep" settings printed before it are not taken for it.
QString sleepPattern() { return uR"((?<![A-Za-z])sleep\s+(\d+))"_s; }

// Only "1" means on; any other digit is shown as off.
QString switchText(const QString& capture) { return capture == u"1" ? u"Activé"_s : u"Désactivé"_s; }

// Health in percent: maximum × 100 / divisor, truncated toward zero, computed wide so that no
// capacity overflows; the result saturates at the ends of the 64-bit range.
std::int64_t healthPercent(std::int64_t maximum, std::int64_t divisor) {
    // The compiler extension gives 128 bits, enough for any 64-bit value times 100; __extension__
    // keeps pedantic builds from warning about the type.
    __extension__ typedef __int128 Wide;
    // Multiplying before dividing keeps the percentage: 4499 × 100 / 5000 gives 89, whereas
    // dividing first would give 0. The divisor must not be zero, which the caller ensures.
    const Wide health = static_cast<Wide>(maximum) * 100 / divisor;
    // The limits are checked while the value is still wide, since after the cast an excess could
    // no longer be seen.
    if (health > std::numeric_limits<std::int64_t>::max()) return std::numeric_limits<std::int64_t>::max();
    if (health < std::numeric_limits<std::int64_t>::min()) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(health);
}

}  // namespace

QList<ResultRow> parseEnergyDiagnostic(const QString& output) {
    QList<ResultRow> rows;

    if (const auto capacity = firstCapture(output, uR"(Maximum Capacity:\s*(\d+%))"_s)) {
        const bool low = isLowCapacity(*capacity);
        rows.append(ResultRow::make(low ? u"battery.25"_s : u"battery.100"_s, u"Capacité batterie"_s, *capacity,
                                    low ? ResultAccent::red : ResultAccent::green, low));
    }

    if (const auto cycles = firstCapture(output, uR"(Cycle Count:\s*(\d+))"_s)) {
        // Digits too long for 64 bits count as 0 for the grading, while the row still shows the
        // text as captured.
        const std::int64_t count = readInteger(*cycles).value_or(0);
        std::optional<ResultAccent> accent;
        // Up to 700 cycles there is no accent, from 701 to 900 it is orange, and from 901 red.
        if (count > 900) accent = ResultAccent::red;
        else if (count >= 701) accent = ResultAccent::orange;
        rows.append(ResultRow::make(u"arrow.2.circlepath"_s, u"Cycles de charge"_s, *cycles + u" cycles"_s, accent,
                                    count > 900));
    }

    // As with the other settings, the first occurrence in the output decides when pmset lists
    // several power sources.
    if (const auto lowPower = firstCapture(output, uR"(lowpowermode\s+(\d))"_s))
        rows.append(ResultRow::make(u"leaf"_s, u"Mode économie d'énergie"_s, switchText(*lowPower)));

    if (const auto sleep = firstCapture(output, sleepPattern()))
        rows.append(ResultRow::make(u"moon.fill"_s, u"Mise en veille (secteur)"_s, minutesText(*sleep, u"Jamais"_s)));

    if (const auto display = firstCapture(output, uR"(displaysleep\s+(\d+))"_s))
        rows.append(ResultRow::make(u"display"_s, u"Écran en veille"_s, minutesText(*display, u"Jamais"_s)));

    if (const auto powerNap = firstCapture(output, uR"(powernap\s+(\d))"_s))
        rows.append(ResultRow::make(u"zzz"_s, u"Power Nap"_s, switchText(*powerNap)));

    if (rows.isEmpty()) rows.append(ResultRow::make(u"bolt.fill"_s, u"Énergie"_s, u"Diagnostic terminé"_s));
    return rows;
}

QList<ResultRow> parsePowerProfile(const QString& output) {
    QList<ResultRow> rows;
    // Added without looking at the output, so the list has at least this row even when no setting
    // is printed back.
    rows.append(ResultRow::make(u"checkmark.circle.fill"_s, u"Profil énergie"_s, u"Appliqué avec succès"_s,
                                ResultAccent::green));
    // The same timer as in the diagnostic, but zero reads "Désactivée" here instead of "Jamais".
    if (const auto sleep = firstCapture(output, sleepPattern()))
        rows.append(ResultRow::make(u"moon.fill"_s, u"Mise en veille"_s, minutesText(*sleep, u"Désactivée"_s)));
    if (const auto lowPower = firstCapture(output, uR"(lowpowermode\s+(\d))"_s))
        rows.append(ResultRow::make(u"leaf"_s, u"Mode économie"_s, switchText(*lowPower)));
    return rows;
}

QList<ResultRow> parseBatteryHealthReport(const QString& output) {
    QList<ResultRow> rows;

    // The quotes belong to the pattern: they keep longer keys that merely contain the name, such
    // as "DesignCycleCount9C", from matching.
    if (const auto cycles = firstCapture(output, uR"("CycleCount"\s*=\s*(\d+))"_s)) {
        const std::int64_t count = readInteger(*cycles).value_or(0);
        // The same limits as in parseEnergyDiagnostic, except that counts up to 700 are shown in
        // green here.
        const ResultAccent accent = count > 900 ? ResultAccent::red
            : count >= 701                      ? ResultAccent::orange
                                                : ResultAccent::green;
        rows.append(ResultRow::make(u"arrow.2.circlepath"_s, u"Cycles de charge"_s, *cycles + u" cycles"_s, accent,
                                    count > 900));
    }

    // Remembers whether the two capacities gave a health row, so that the percentage read further
    // down does not add a second one.
    bool healthShown = false;
    const auto maximum = firstCapture(output, uR"("MaxCapacity"\s*=\s*(\d+))"_s);
    const auto design = firstCapture(output, uR"("DesignCapacity"\s*=\s*(\d+))"_s);
    if (maximum && design) {
        const std::int64_t maxValue = readInteger(*maximum).value_or(0);
        const auto designValue = readInteger(*design);
        // A design capacity that is zero or unreadable becomes 1, which rules out a division by
        // zero.
        const std::int64_t divisor = designValue && *designValue >= 2 ? *designValue : 1;
        // With 4410 and 5000 the health is 88: orange, full battery icon, and the value "88%
        // (4410/5000 mAh)".
        const std::int64_t health = healthPercent(maxValue, divisor);
        const ResultAccent accent = health >= 90 ? ResultAccent::green
            : health >= 80                       ? ResultAccent::orange
                                                 : ResultAccent::red;
        const QString value = QString::number(health) + u"% ("_s + QString::number(maxValue) + u'/' + *design
            + u" mAh)"_s;
        rows.append(ResultRow::make(health < 80 ? u"battery.25"_s : u"battery.100"_s, u"Santé batterie"_s, value,
                                    accent, health < 80));
        healthShown = true;
    }

    if (const auto temperature = firstCapture(output, uR"("Temperature"\s*=\s*(\d+))"_s)) {
        // The figure is taken as hundredths of a degree: 3050 becomes 30.5. Exactly 4000 is not
        // yet hot.
        const double celsius = readDecimal(*temperature).value_or(0.0) / 100.0;
        const bool hot = celsius > 40.0;
        rows.append(ResultRow::make(u"thermometer.medium"_s, u"Température batterie"_s,
                                    formatFixed(celsius, 1) + u" °C"_s,
                                    hot ? std::optional(ResultAccent::orange) : std::nullopt, hot));
    }

    if (const auto charging = firstCapture(output, uR"("IsCharging"\s*=\s*(\w+))"_s)) {
        // Accepts "Yes" in any case as well as "1"; any other word is shown as running on battery.
        const bool isCharging = charging->toLower() == u"yes" || *charging == u"1";
        rows.append(ResultRow::make(isCharging ? u"bolt.fill"_s : u"battery.100"_s, u"Alimentation"_s,
                                    isCharging ? u"En charge"_s : u"Sur batterie"_s));
    }

    // Used only when one of the two capacities was absent from the output.
    if (!healthShown) {
        if (const auto capacity = firstCapture(output, uR"(Maximum Capacity:\s*(\d+%))"_s)) {
            const bool low = isLowCapacity(*capacity);
            rows.append(ResultRow::make(low ? u"battery.25"_s : u"battery.100"_s, u"Capacité maximale"_s, *capacity,
                                        low ? ResultAccent::red : ResultAccent::green));
        }
    }

    // A machine without a battery prints none of these values, hence the hint at a desktop Mac.
    if (rows.isEmpty())
        rows.append(ResultRow::make(u"battery.100"_s, u"Batterie"_s,
                                    u"Information non disponible — Mac de bureau ou iMac ?"_s));
    return rows;
}

}  // namespace velmoras::OutputParser
