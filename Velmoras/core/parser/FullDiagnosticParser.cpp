/*
 * Searches one mixed text, the joined output of several system tools, once per fact and appends
 * the rows in a fixed order. A missing section just leaves its row out. The disk and memory
 * pressure rows come from helpers, and text in which nothing is recognised goes to parseGeneric
 * instead.
 */
#include "Velmoras/core/parser/FullDiagnosticParser.h"

#include "Velmoras/core/parser/OutputParser.h"
#include "Velmoras/core/parser/PatternSearch.h"
#include "Velmoras/core/parser/SharedReading.h"
#include "Velmoras/core/parser/TextReading.h"

using namespace Qt::StringLiterals;

namespace velmoras::OutputParser {

QList<ResultRow> parseFullDiagnostic(const QString& output) {
    QList<ResultRow> rows;

    if (const auto version = firstCapture(output, uR"(ProductVersion:\s*(\S+))"_s)) {
        const QString build = firstCapture(output, uR"(BuildVersion:\s*(\S+))"_s).value_or(QString());
        QString value = u"macOS "_s + *version;
        if (!build.isEmpty()) value += u" ("_s + build + u')';
        rows.append(ResultRow::make(u"apple.logo"_s, u"Version macOS"_s, value));
    }

    // The capture takes letters, digits, commas and spaces, so "Model Name: MacBook Pro" gives
    // "MacBook Pro"; the hw.model line is read when this finds nothing.
    auto model = firstCapture(output, uR"((Mac\w+[\w, ]+))"_s);
    if (!model) model = firstCapture(output, uR"(hw\.model = (\S+))"_s);
    if (model) rows.append(ResultRow::make(u"desktopcomputer"_s, u"Modèle"_s, *model));

    if (const auto memory = firstCapture(output, uR"(([\d.]+) GB RAM)"_s))
        rows.append(ResultRow::make(u"memorychip"_s, u"Mémoire RAM"_s, *memory + u" Go"_s));

    if (const auto processor = firstCapture(output, uR"((Apple M[\w ]+|Intel Core [\w ]+))"_s))
        rows.append(ResultRow::make(u"cpu"_s, u"Processeur"_s, *processor));

    // The lazy capture stops at the comma before the user count: "up 3 days, 4:05, 2 users" gives
    // "3 days, 4:05".
    if (const auto uptime = firstCapture(output, uR"(up (.*?),\s+\d+ user)"_s))
        rows.append(ResultRow::make(u"clock"_s, u"Depuis le démarrage"_s, trimSpaces(*uptime)));

    if (auto disk = systemDiskRow(output)) rows.append(*disk);

    const auto total = firstCapture(output, uR"(total = ([\d.]+)M)"_s);
    const auto used = firstCapture(output, uR"(used = ([\d.]+)M)"_s);
    // Both figures are in MiB and are divided by 1024: 2560.00M used of 3072.00M reads "2.5 Go
    // utilisés / 3.0 Go total", and since 2.5 is over 2.0 the row is an orange warning.
    if (total && used) {
        const double totalGiB = readDecimal(*total).value_or(0.0) / 1024.0;
        const auto usedMiB = readDecimal(*used);
        double usedGiB = usedMiB ? *usedMiB / 1024.0 : 0.0;
        QString value;
        if (!usedMiB || usedGiB < 0.01) {
            value = u"Aucun swap utilisé"_s;
            usedGiB = 0.0;
        } else {
            value = formatFixed(usedGiB, 1) + u" Go utilisés / "_s + formatFixed(totalGiB, 1) + u" Go total"_s;
        }
        const bool heavy = usedGiB > 2.0;
        rows.append(ResultRow::make(u"internaldrive"_s, u"Swap (mémoire virtuelle)"_s, value,
                                    heavy ? ResultAccent::orange : ResultAccent::green, heavy));
    }

    rows.append(memoryPressureRows(output));

    if (output.contains(u"Indexing enabled"))
        rows.append(ResultRow::make(u"magnifyingglass"_s, u"Spotlight"_s, u"Indexation activée"_s));
    else if (output.contains(u"Indexing disabled"))
        rows.append(ResultRow::make(u"magnifyingglass"_s, u"Spotlight"_s, u"Indexation désactivée"_s,
                                    ResultAccent::orange));

    if (rows.isEmpty()) return parseGeneric(u"Diagnostic complet"_s, output);
    return rows;
}

std::optional<ResultRow> systemDiskRow(const QString& output) {
    for (const QString& line : lines(output)) {
        // Skips the heading and lines without a slash; what remains must have at least five fields
        // with a "%" ending the fifth, which is how a df line is told from other tools' text.
        if (!line.contains(u'/') || line.startsWith(u"Filesystem")) continue;
        const QStringList parts = fields(line);
        if (parts.size() < 5) continue;
        const QString& capacity = parts.at(4);
        if (!capacity.endsWith(u'%')) continue;
        const auto percent = readInteger(QString(capacity).remove(u'%'));
        // For "/dev/disk3s1 460Gi 350Gi 110Gi 77%" this gives "350Gi utilisés / 460Gi — 110Gi
        // libres (77%)".
        const QString value = parts.at(2) + u" utilisés / "_s + parts.at(1) + u" — "_s + parts.at(3) + u" libres ("_s
            + capacity + u')';
        const QString label = u"Disque système"_s;
        // Red from 86, orange from 71 to 85, green at 70 or below or when the percentage is not
        // readable.
        if (percent && *percent >= 86)
            return ResultRow::make(u"internaldrive.fill"_s, label, value, ResultAccent::red, true);
        if (percent && *percent > 70) return ResultRow::make(u"internaldrive"_s, label, value, ResultAccent::orange);
        return ResultRow::make(u"internaldrive"_s, label, value, ResultAccent::green);
    }
    return std::nullopt;
}

}  // namespace velmoras::OutputParser
