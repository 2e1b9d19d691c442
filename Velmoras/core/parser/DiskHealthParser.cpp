#include "Velmoras/core/parser/DiskHealthParser.h"

#include "Velmoras/core/parser/PatternSearch.h"
#include "Velmoras/core/parser/TextReading.h"

#include <initializer_list>

using namespace Qt::StringLiterals;

namespace velmoras::OutputParser {

namespace {

// Capture group 1 of the first of the patterns that matches.
std::optional<QString> firstCaptureOf(const QString& output, std::initializer_list<QString> patterns) {
    for (const QString& pattern : patterns)
        if (std::optional<QString> capture = firstCapture(output, pattern)) return capture;
    return std::nullopt;
}

}  // namespace

QList<ResultRow> parseDiskHealth(const QString& output) {
    QList<ResultRow> rows;

    // The disk a Linux line chose to read, as it names it in either language.
    if (const auto disk = firstCapture(output, uR"((?:Disque examiné|Disk examined): (\S+))"_s))
        rows.append(ResultRow::make(u"internaldrive"_s, u"Disque examiné"_s, *disk));

    // diskutil's "SMART Status:", smartctl's verdict for ATA and NVMe disks, then for SCSI ones.
    const QString label = u"État SMART du disque"_s;
    if (const auto status = firstCaptureOf(
            output, {uR"(SMART Status:\s*(.+))"_s, uR"(SMART overall-health self-assessment test result:\s*(.+))"_s,
                     uR"(SMART Health Status:\s*(.+))"_s})) {
        const QString lower = status->toLower();
        if (lower.contains(u"verified") || lower.contains(u"ok") || lower.contains(u"passed"))
            rows.append(ResultRow::make(u"checkmark.shield.fill"_s, label, u"Sain ✓"_s, ResultAccent::green));
        else
            rows.append(ResultRow::make(u"exclamationmark.shield.fill"_s, label, u"Attention: "_s + *status,
                                        ResultAccent::red, true));
    } else if (const auto code =
                   firstCapture(output, uR"((?:SMART illisible sur|SMART unreadable on) \S+ \(code (-?\d+)\))"_s)) {
        // smartctl could not read the disk (a virtual disk, a bridge it does not know): no verdict.
        rows.append(ResultRow::make(u"questionmark.circle"_s, label, u"Illisible (code "_s + *code + u")"_s,
                                    ResultAccent::orange));
    }

    if (const auto device = firstCaptureOf(output, {uR"(Device / Media Name:\s*(.+))"_s, uR"(Device Model:\s*(.+))"_s,
                                                    uR"(Model Number:\s*(.+))"_s, uR"(Product:\s*(.+))"_s}))
        rows.append(ResultRow::make(u"internaldrive"_s, u"Modèle de disque"_s, trimSpaces(*device)));

    if (const auto size = firstCapture(output, uR"(Disk Size:\s*(.+))"_s)) {
        rows.append(ResultRow::make(u"cylinder.fill"_s, u"Capacité totale"_s, trimSpaces(*size)));
    } else if (const auto capacity =
                   firstCaptureOf(output, {uR"(User Capacity:\s*(.+))"_s, uR"(Total NVM Capacity:\s*(.+))"_s})) {
        // smartctl writes the bytes, then the size in brackets: "500,107,862,016 bytes [500 GB]".
        const auto bracketed = firstCapture(*capacity, uR"(\[([^\]]+)\])"_s);
        rows.append(
            ResultRow::make(u"cylinder.fill"_s, u"Capacité totale"_s, trimSpaces(bracketed.value_or(*capacity))));
    }

    if (const auto ejectable = firstCapture(output, uR"(Ejectable:\s*(\S+))"_s)) {
        if (ejectable->toLower() == u"yes")
            rows.append(ResultRow::make(u"eject.fill"_s, u"Disque"_s, u"Amovible"_s));
        else
            rows.append(ResultRow::make(u"pin.fill"_s, u"Disque"_s, u"Interne"_s));
    }

    const qsizetype volumes = countLinesContaining(lines(output), {u"APFS Volume", u"EFI", u"Apple_APFS"});
    if (volumes > 0)
        rows.append(
            ResultRow::make(u"tray.2.fill"_s, u"Volumes détectés"_s, QString::number(volumes) + u" partitions"_s));

    if (rows.isEmpty())
        rows.append(ResultRow::make(u"checkmark.shield"_s, u"Disque"_s, u"Information non disponible"_s));
    return rows;
}

}  // namespace velmoras::OutputParser
