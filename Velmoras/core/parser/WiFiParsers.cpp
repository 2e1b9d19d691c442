/*
 * Extracts Wi-Fi details and hardware ports from command output, using patterns for single values
 * and a pass over the lines for lists. Each search is independent, so a missing value just leaves
 * out its row, and rows follow the order of the code, not of the output. Only when every search
 * fails does a fallback appear: one fixed row, or the generic parser's rows.
 */
#include "Velmoras/core/parser/WiFiParsers.h"

#include "Velmoras/core/parser/OutputParser.h"
#include "Velmoras/core/parser/PatternSearch.h"
#include "Velmoras/core/parser/TextReading.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras::OutputParser {

QList<ResultRow> parseWiFiInfo(const QString& output) {
    QList<ResultRow> rows;

    // The white space required before "SSID:" keeps a "BSSID:" line from matching, since its
    // "SSID:" follows a "B".
    if (const auto network = firstCapture(output, uR"(\s+SSID:\s*(.+))"_s))
        rows.append(ResultRow::make(u"wifi"_s, u"Réseau Wi-Fi"_s, trimSpaces(*network)));

    if (const auto level = firstCapture(output, uR"(agrCtlRSSI:\s*(-\d+))"_s)) {
        // Bands in dBm: -49 and above is excellent, -50 to -69 good, -70 to -79 fair, and lower is
        // weak. So -65 shows "Bon (-65 dBm)" in green. A number too large to read falls into the
        // last branch and keeps the red accent set below.
        const auto rssi = readInteger(*level);
        QString band;
        ResultAccent accent = ResultAccent::red;
        if (rssi && *rssi >= -49) {
            band = u"Excellent ("_s;
            accent = ResultAccent::green;
        } else if (rssi && *rssi >= -69) {
            band = u"Bon ("_s;
            accent = ResultAccent::green;
        } else if (rssi && *rssi >= -79) {
            band = u"Moyen ("_s;
            accent = ResultAccent::orange;
        } else {
            band = u"Faible ("_s;
        }
        rows.append(ResultRow::make(u"wifi"_s, u"Qualité du signal"_s, band + *level + u" dBm)"_s, accent));
    }

    if (const auto channel = firstCapture(output, uR"(channel:\s*(\d+))"_s))
        rows.append(ResultRow::make(u"waveform.path"_s, u"Canal Wi-Fi"_s, *channel));

    // The count shown is capped at 20, so 35 matching lines still read "20 réseau(x)".
    qsizetype nearby = 0;
    for (const QString& line : lines(output))
        if (line.contains(u'-') && characterCount(line) > 20 && !line.startsWith(u' ')) ++nearby;
    if (nearby > 0)
        rows.append(ResultRow::make(u"wifi.square"_s, u"Réseaux Wi-Fi proches"_s,
                                    QString::number(std::min<qsizetype>(nearby, 20)) + u" réseau(x)"_s));

    if (rows.isEmpty()) rows.append(ResultRow::make(u"wifi"_s, u"Wi-Fi"_s, u"Information non disponible"_s));
    return rows;
}

QList<ResultRow> parseNetworkInterfaces(const QString& output) {
    QList<ResultRow> rows;

    // Carries the port name from its "Hardware Port:" line to the next "Ethernet Address:" line.
    // Clearing it after use means an address without a new port name before it adds no row.
    QString port;
    for (const QString& line : lines(output)) {
        // The line is copied because remove() edits the string in place.
        if (line.contains(u"Hardware Port:")) port = trimSpaces(QString(line).remove(u"Hardware Port: "_s));
        if (line.contains(u"Ethernet Address:") && !port.isEmpty()) {
            rows.append(ResultRow::make(port.toLower().contains(u"wi-fi") ? u"wifi"_s : u"network"_s, port,
                                        trimSpaces(QString(line).remove(u"Ethernet Address: "_s))));
            port.clear();
        }
    }

    if (const auto rate = firstCapture(output, uR"(lastTxRate:\s*(\d+))"_s))
        rows.append(ResultRow::make(u"speedometer"_s, u"Débit Wi-Fi actuel"_s, *rate + u" Mbps"_s));

    // The network's name, not the access point's address printed before it on a "BSSID:" line.
    if (const auto network = firstCapture(output, uR"((?<![A-Za-z])SSID:\s*(\S+))"_s))
        rows.append(ResultRow::make(u"wifi.circle"_s, u"Réseau Wi-Fi connecté"_s, *network));

    if (rows.isEmpty()) return parseGeneric(u"Interfaces réseau"_s, output);
    return rows;
}

}  // namespace velmoras::OutputParser
