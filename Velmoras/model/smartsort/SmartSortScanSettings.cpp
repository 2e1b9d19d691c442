/*
 * Supplies the French and English titles of the scan depth, sort mode and date range choices, and
 * turns a date range into the moment it starts. The switches have no default label, so a compiler
 * that warns about unhandled enum values can point out a choice added without a case here.
 */
#include "Velmoras/model/Localized.h"
#include "Velmoras/model/smartsort/SmartSortDateRange.h"
#include "Velmoras/model/smartsort/SmartSortScanDepth.h"
#include "Velmoras/model/smartsort/SmartSortSortMode.h"

using namespace Qt::StringLiterals;

namespace velmoras {

QString localizedTitle(SmartSortScanDepth depth) {
    switch (depth) {
    case SmartSortScanDepth::rootOnly: return pickLocalized(u"Racine uniquement"_s, u"Root only"_s);
    case SmartSortScanDepth::depth1: return pickLocalized(u"1 niveau de sous-dossiers"_s, u"1 subfolder level"_s);
    case SmartSortScanDepth::depth2: return pickLocalized(u"2 niveaux de sous-dossiers"_s, u"2 subfolder levels"_s);
    case SmartSortScanDepth::unlimited: return pickLocalized(u"Tous les sous-dossiers"_s, u"All subfolders"_s);
    }
    // Reached only by a value outside the enum, for example one made by a cast.
    return {};
}

QString localizedTitle(SmartSortSortMode mode) {
    switch (mode) {
    case SmartSortSortMode::byCategoryAndPrediction:
        return pickLocalized(u"Par catégorie + prédiction"_s, u"By category + prediction"_s);
    case SmartSortSortMode::byDate: return pickLocalized(u"Par date (année/mois)"_s, u"By date (year/month)"_s);
    }
    return {};
}

QString localizedTitle(SmartSortDateRange range) {
    switch (range) {
    case SmartSortDateRange::allTime: return pickLocalized(u"Tout"_s, u"All"_s);
    case SmartSortDateRange::lastMonth: return pickLocalized(u"1 mois"_s, u"1 month"_s);
    case SmartSortDateRange::last3Months: return pickLocalized(u"3 mois"_s, u"3 months"_s);
    case SmartSortDateRange::last6Months: return pickLocalized(u"6 mois"_s, u"6 months"_s);
    case SmartSortDateRange::lastYear: return pickLocalized(u"1 an"_s, u"1 year"_s);
    }
    return {};
}

std::optional<QDateTime> startDate(SmartSortDateRange range, const QDateTime& now) {
    switch (range) {
    // No start date means no lower bound.
    case SmartSortDateRange::allTime: return std::nullopt;
    // Calendar months, not 30 days: Qt moves a day that doesn't exist to the month's last one, so
    // 31 March gives 28 February, or 29 in a leap year.
    case SmartSortDateRange::lastMonth: return now.addMonths(-1);
    case SmartSortDateRange::last3Months: return now.addMonths(-3);
    case SmartSortDateRange::last6Months: return now.addMonths(-6);
    // 29 February becomes 28 February of the year before.
    case SmartSortDateRange::lastYear: return now.addYears(-1);
    }
    return std::nullopt;
}

}  // namespace velmoras
