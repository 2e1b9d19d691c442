#include "Velmoras/core/parser/DiskHealthParser.h"

#include "Velmoras/core/parser/PatternSearch.h"
#include "Velmoras/core/parser/TextReading.h"

using namespace Qt::StringLiterals;

namespace velmoras::OutputParser {

QList<ResultRow> parseDiskHealth(const QString& output) {
    QList<ResultRow> rows;

    if (const auto status = firstCapture(output, uR"(SMART Status:\s*(.+))"_s)) {
        const QString lower = status->toLower();
        const QString label = u"État SMART du disque"_s;
        if (lower.contains(u"verified") || lower.contains(u"ok"))
            rows.append(ResultRow::make(u"checkmark.shield.fill"_s, label, u"Sain ✓"_s, ResultAccent::green));
        else
            rows.append(ResultRow::make(u"exclamationmark.shield.fill"_s, label, u"Attention: "_s + *status,
                                        ResultAccent::red, true));
    }

    if (const auto device = firstCapture(output, uR"(Device / Media Name:\s*(.+))"_s))
        rows.append(ResultRow::make(u"internaldrive"_s, u"Modèle de disque"_s, trimSpaces(*device)));

    if (const auto size = firstCapture(output, uR"(Disk Size:\s*(.+))"_s))
        rows.append(ResultRow::make(u"cylinder.fill"_s, u"Capacité totale"_s, trimSpaces(*size)));

    if (const auto ejectable = firstCapture(output, uR"(Ejectable:\s*(\S+))"_s)) {
        if (ejectable->toLower() == u"yes")
            rows.append(ResultRow::make(u"eject.fill"_s, u"Disque"_s, u"Amovible"_s));
        else
            rows.append(ResultRow::make(u"pin.fill"_s, u"Disque"_s, u"Interne"_s));
    }

    const qsizetype volumes = countLinesContaining(lines(output), {u"APFS Volume", u"EFI", u"Apple_APFS"});
    if (volumes > 0)
        rows.append(ResultRow::make(u"tray.2.fill"_s, u"Volumes détectés"_s, QString::number(volumes) + u" partitions"_s));

    if (rows.isEmpty())
        rows.append(ResultRow::make(u"checkmark.shield"_s, u"Disque"_s, u"Information non disponible"_s));
    return rows;
}

}  // namespace velmoras::OutputParser
