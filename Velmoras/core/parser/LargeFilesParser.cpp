/*
 * Builds the large-files result in a fixed order: Xcode data, simulators, heaviest folders, then
 * big files, or one "nothing found" row. Each section is read from the same text on its own.
 * sizeTokenExceedsGigabytes decides which folders are flagged and is shared with the cache parser.
 */
#include "Velmoras/core/parser/LargeFilesParser.h"

#include "Velmoras/core/parser/PatternSearch.h"
#include "Velmoras/core/parser/SharedReading.h"
#include "Velmoras/core/parser/TextReading.h"

using namespace Qt::StringLiterals;

namespace velmoras::OutputParser {

bool sizeTokenExceedsGigabytes(const QString& token, double limit) {
    if (!token.toLower().contains(u'g')) return false;
    // Drops the one-letter unit before reading the number; the comparison is strict, so with a
    // limit of 5 "5.1G" passes and "5.0G" does not.
    const auto number = readDecimal(trimSpaces(token.chopped(token.isEmpty() ? 0 : 1)));
    return number && *number > limit;
}

QList<ResultRow> parseLargeFiles(const QString& output) {
    QList<ResultRow> rows;

    // A measured size wins over the "Aucun DerivedData" message; with neither, no row is added.
    if (const auto size = firstCapture(output, uR"(([\d.]+[KMGTkmgt])\s+.*DerivedData)"_s))
        rows.append(ResultRow::make(u"hammer.fill"_s, u"DerivedData Xcode"_s, *size));
    else if (output.contains(u"Aucun DerivedData"))
        rows.append(ResultRow::make(u"hammer"_s, u"DerivedData Xcode"_s, u"Aucun"_s));

    if (const auto size = firstCapture(output, uR"(([\d.]+[KMGTkmgt])\s+.*CoreSimulator)"_s))
        rows.append(ResultRow::make(u"iphone"_s, u"Simulateurs iOS"_s, *size));
    else if (output.contains(u"Aucun simulateur"))
        rows.append(ResultRow::make(u"iphone"_s, u"Simulateurs iOS"_s, u"Aucun"_s));

    const QList<DuLine> folders = parseDuLines(output, 12);
    if (!folders.isEmpty()) {
        // A row with an empty value serves as the heading, added just when there are folders to
        // list.
        rows.append(ResultRow::make(u"folder.fill"_s, u"Dossiers les plus lourds"_s, QString()));
        for (const DuLine& folder : folders) {
            const bool heavy = sizeTokenExceedsGigabytes(folder.size, 5.0);
            rows.append(ResultRow::make(u"folder"_s, displayPath(folder.path), folder.size,
                                        heavy ? std::optional(ResultAccent::orange) : std::nullopt, heavy,
                                        expandTilde(folder.path)));
        }
    }

    const QList<FileInfo> files = parseFileList(output);
    if (!files.isEmpty()) {
        rows.append(ResultRow::make(u"doc.fill"_s, u"Fichiers volumineux (> 100 Mo)"_s, QString()));
        // parseFileList takes no limit, so the list is cut to 12 here.
        for (qsizetype i = 0; i < files.size() && i < 12; ++i) {
            const FileInfo& file = files.at(i);
            rows.append(ResultRow::make(u"doc"_s, file.name, file.size, ResultAccent::orange, false, file.path));
        }
    }

    if (rows.isEmpty())
        rows.append(ResultRow::make(u"magnifyingglass"_s, u"Résultat"_s, u"Aucun fichier volumineux trouvé"_s));
    return rows;
}

}  // namespace velmoras::OutputParser
