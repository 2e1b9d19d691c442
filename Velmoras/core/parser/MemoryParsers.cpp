/*
 * Turns macOS memory output (page counts, swap usage, memory pressure, process list) into rows.
 * parseMemoryStatistics describes one snapshot, while parsePurgeRam compares the first and last
 * readings found in one text, so its command must print the figures before and after the purge.
 * Page counts become bytes through the page size found in the output, or a default. Both finish
 * with a fallback row if nothing was recognised.
 */
#include "Velmoras/core/parser/MemoryParsers.h"

#include "Velmoras/core/parser/PatternSearch.h"
#include "Velmoras/core/parser/SharedReading.h"
#include "Velmoras/core/parser/TextReading.h"

using namespace Qt::StringLiterals;

namespace velmoras::OutputParser {

namespace {

// Bytes per page, 16 KiB as on Apple silicon Macs, for output in which pageSize finds no value.
constexpr double defaultPageSize = 16384.0;

void appendProcessRows(QList<ResultRow>& rows, const QString& output) {
    // The same text is parsed twice because the two rankings differ: a process can be in one top
    // ten, in both or in neither.
    const QList<ProcessInfo> byMemory = parseProcessList(output, ProcessSort::ram);
    if (!byMemory.isEmpty()) {
        rows.append(ResultRow::make(u"chart.bar.fill"_s, u"Processus les plus gourmands (RAM)"_s, QString()));
        for (qsizetype i = 0; i < byMemory.size() && i < 10; ++i) {
            const ProcessInfo& process = byMemory.at(i);
            // From 1024 MB up the value is shown in Go: 1536 gives "1.5 Go", while 700 gives "700
            // Mo". Both are over 500 and so orange.
            const QString value = process.ramMB >= 1024.0 ? formatFixed(process.ramMB / 1024.0, 1) + u" Go"_s
                                                          : formatFixed(process.ramMB, 0) + u" Mo"_s;
            rows.append(ResultRow::make(u"app"_s, process.name, value,
                                        process.ramMB > 500.0 ? std::optional(ResultAccent::orange) : std::nullopt));
        }
    }

    const QList<ProcessInfo> byProcessor = parseProcessList(output, ProcessSort::cpu);
    if (!byProcessor.isEmpty()) {
        rows.append(ResultRow::make(u"cpu"_s, u"Processus les plus gourmands (CPU)"_s, QString()));
        for (qsizetype i = 0; i < byProcessor.size() && i < 10; ++i) {
            const ProcessInfo& process = byProcessor.at(i);
            // The "%" is removed for the comparison and kept in the displayed text; "62.5%" is
            // over 50 and turns orange, and an unreadable figure gets no accent.
            const auto percent = readDecimal(QString(process.cpuStr).remove(u'%'));
            rows.append(ResultRow::make(u"app"_s, process.name, process.cpuStr + u" CPU"_s,
                                        percent && *percent > 50.0 ? std::optional(ResultAccent::orange)
                                                                   : std::nullopt));
        }
    }
}

}  // namespace

QList<ResultRow> parseMemoryStatistics(const QString& output) {
    QList<ResultRow> rows;
    const double size = pageSize(output).value_or(defaultPageSize);

    // A counter missing from the output counts as 0, so the sums below still work with partial
    // output.
    const auto count = [&](const QStringList& keys) { return pageCount(output, keys).value_or(0.0); };
    const double freePages = count({u"Pages free"_s});
    const double active = count({u"Pages active"_s});
    const double inactive = count({u"Pages inactive"_s});
    const double speculative = count({u"Pages speculative"_s});
    const double wired = count({u"Pages wired down"_s});
    const double compressed = count({u"Pages occupied by compressor"_s, u"Pages stored in compressor"_s});

    // With every count at 0 the section is left out, since rows of zeros would keep the final
    // fallback row from appearing. With 16384-byte pages, 200000 active, 100000 wired and 50000
    // compressed make 350000 pages, or 5734400000 bytes used.
    if (active + wired + compressed > 0 || inactive + speculative > 0 || freePages > 0) {
        rows.append(ResultRow::make(u"memorychip.fill"_s, u"Mémoire utilisée"_s,
                                    formatPageBytes(active + wired + compressed, size)));
        rows.append(ResultRow::make(u"archivebox.fill"_s, u"Fichiers en cache"_s,
                                    formatPageBytes(inactive + speculative, size), ResultAccent::secondary));
        // Orange below 1000000000 bytes: at 16384 bytes per page, 61035 free pages are orange and
        // 61036 green.
        rows.append(ResultRow::make(u"checkmark.circle"_s, u"Mémoire libre"_s, formatPageBytes(freePages, size),
                                    freePages * size < 1000000000.0 ? ResultAccent::orange : ResultAccent::green));
        rows.append(ResultRow::make(u"lock.fill"_s, u"Mémoire câblée (wired)"_s, formatPageBytes(wired, size)));
        if (compressed > 0)
            rows.append(ResultRow::make(u"archivebox"_s, u"Mémoire compressée"_s, formatPageBytes(compressed, size)));
    }

    const auto total = firstCapture(output, uR"(vm\.swapusage:\s*total = ([\d.]+)M)"_s);
    const auto used = firstCapture(output, uR"(vm\.swapusage:.*used = ([\d.]+)M)"_s);
    // 2048.00M used of 3072.00M reads "2.00 Go / 3.00 Go" after division by 1024, orange because
    // it is over 1.5.
    if (total && used) {
        const double totalGiB = readDecimal(*total).value_or(0.0) / 1024.0;
        const auto usedMiB = readDecimal(*used);
        double usedGiB = usedMiB ? *usedMiB / 1024.0 : 0.0;
        QString value;
        // Less than 0.01 GiB, about 10 MiB, counts as no swap, as does a figure that cannot be
        // read.
        if (!usedMiB || usedGiB < 0.01) {
            value = u"Aucun swap utilisé"_s;
            usedGiB = 0.0;
        } else {
            value = formatFixed(usedGiB, 2) + u" Go / "_s + formatFixed(totalGiB, 2) + u" Go"_s;
        }
        rows.append(ResultRow::make(u"internaldrive"_s, u"Swap utilisé"_s, value,
                                    usedGiB > 1.5 ? ResultAccent::orange : ResultAccent::green));
    }

    rows.append(memoryPressureRows(output));
    appendProcessRows(rows, output);

    if (rows.isEmpty()) rows.append(ResultRow::make(u"memorychip"_s, u"Mémoire"_s, u"Résultat non disponible"_s));
    return rows;
}

QList<ResultRow> parsePurgeRam(const QString& output) {
    QList<ResultRow> rows;
    const double size = pageSize(output).value_or(defaultPageSize);

    const QList<double> freeCounts = capturedNumbers(output, uR"(Pages free:\s*([0-9][0-9,]*))"_s, true);
    // A change needs two readings; with fewer no row is added. 100000 free pages first and 150000
    // last give 50000 × 16384 = 819200000 bytes, shown green; a change of 0 is green too.
    if (freeCounts.size() >= 2) {
        const double delta = (freeCounts.last() - freeCounts.first()) * size;
        if (delta >= 0)
            rows.append(ResultRow::make(u"checkmark.circle.fill"_s, u"Variation mémoire libre"_s,
                                        formatSignedBytes(delta), ResultAccent::green));
        else
            rows.append(ResultRow::make(u"exclamationmark.circle.fill"_s, u"Mémoire libre après purge"_s,
                                        formatSignedBytes(delta), ResultAccent::orange, true));
    }

    const QList<double> swapUsed =
        capturedNumbers(output, uR"(vm\.swapusage:\s*total = [\d.]+M\s+used = ([\d.]+)M)"_s, false);
    if (swapUsed.size() >= 2) {
        const double last = swapUsed.last();
        const double diff = last - swapUsed.first();
        QString value = formatFixed(last, 0) + u" Mo (inchangé)"_s;
        // The plus sign is added by hand for growth: 1000 then 1200 gives "1200 Mo (+200 Mo)",
        // orange and flagged as a warning. Equal readings keep "(inchangé)".
        if (diff != 0)
            value = formatFixed(last, 0) + u" Mo ("_s + (diff > 0 ? u"+"_s : QString()) + formatFixed(diff, 0) + u" Mo)"_s;
        const bool grew = diff > 0;
        rows.append(ResultRow::make(u"internaldrive"_s, u"Swap après purge"_s, value,
                                    grew ? ResultAccent::orange : ResultAccent::green, grew));
    }

    if (output.contains(u"Purge terminée"))
        rows.append(ResultRow::make(u"memorychip"_s, u"Purge RAM"_s,
                                    u"Commande exécutée (macOS peut conserver la mémoire en cache si la pression est faible)"_s,
                                    ResultAccent::green));

    rows.append(memoryPressureRows(output));

    if (rows.isEmpty())
        rows.append(ResultRow::make(u"checkmark.circle"_s, u"Purge RAM"_s,
                                    u"Opération exécutée (variation faible possible)"_s));
    return rows;
}

}  // namespace velmoras::OutputParser
