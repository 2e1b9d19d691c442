/*
 * Turns the text of a cache listing and of a cache clean-up into result rows. Each parser tries
 * its searches independently, appends a row per hit and adds a neutral fallback row when nothing
 * matched. The row texts are French; localizeRows translates them afterwards.
 */
#include "Velmoras/core/parser/CacheParsers.h"

#include "Velmoras/core/parser/LargeFilesParser.h"
#include "Velmoras/core/parser/PatternSearch.h"
#include "Velmoras/core/parser/SharedReading.h"

using namespace Qt::StringLiterals;

namespace velmoras::OutputParser {

QList<ResultRow> parseCacheOverview(const QString& output) {
    QList<ResultRow> rows;

    // Matches a size followed by a path with "Caches" in it, as in "6.2G /Users/x/Library/Caches".
    // Above 5 GB the row turns orange: "6.2G" does, "5.0G" does not.
    if (const auto total = firstCapture(output, uR"(([\d.]+[KMGTkmgt])\s+.*Caches)"_s))
        rows.append(ResultRow::make(u"archivebox.fill"_s, u"Caches utilisateur"_s, *total,
                                    sizeTokenExceedsGigabytes(*total, 5.0) ? std::optional(ResultAccent::orange)
                                                                           : std::nullopt));

    for (const DuLine& folder : parseDuLines(output, 10))
        rows.append(ResultRow::make(u"archivebox"_s, displayPath(folder.path), folder.size));

    if (rows.isEmpty()) rows.append(ResultRow::make(u"archivebox"_s, u"Caches"_s, u"Information non disponible"_s));
    return rows;
}

QList<ResultRow> parseEmptyUserCaches(const QString& output) {
    QList<ResultRow> rows;

    // The size must end at white space or the end of the text: "4.2G /path" gives "4.2G", while
    // "12KB" gives nothing.
    if (const auto freed = firstCapture(output, uR"(([\d.]+[KMGTkmgt])(?:\s+|$))"_s))
        rows.append(ResultRow::make(u"trash.fill"_s, u"Espace libéré (estimation)"_s, *freed, ResultAccent::green));

    // The Linux line says it in the window's language ("User caches emptied").
    if (output.contains(u"Caches utilisateur vidés") || output.contains(u"vidé") || output.contains(u"emptied"))
        rows.append(ResultRow::make(u"checkmark.circle.fill"_s, u"Caches"_s, u"Vidés avec succès"_s, ResultAccent::green));

    if (rows.isEmpty()) rows.append(ResultRow::make(u"checkmark.circle"_s, u"Caches"_s, u"Opération terminée"_s));
    return rows;
}

}  // namespace velmoras::OutputParser
