/*
 * Turns the collected text of network commands into French display rows. Each parser scans the
 * text on its own, line by line or with one pattern over the whole output, and adds a row for what
 * it recognises; a fallback or fixed rows keep the list from being empty. The custom resolver pair
 * is defined here once and feeds both the custom DNS rows and the confirmation text. Nothing is
 * carried from one call to the next, so the parsers can be called in any order.
 */
#include "Velmoras/core/parser/NetworkParsers.h"

#include "Velmoras/core/parser/PatternSearch.h"
#include "Velmoras/core/parser/ProcessesParser.h"
#include "Velmoras/core/parser/TextReading.h"

using namespace Qt::StringLiterals;

namespace velmoras::OutputParser {

// parseCustomDNS shows this pair without reading it from the output, so the two addresses must
// agree with what the custom DNS action applies.
QString customDnsPrimaryResolver() { return u"1.1.1.1"_s; }
QString customDnsFallbackResolver() { return u"8.8.8.8"_s; }

QString customDnsUpdatedValue() {
    return u"Mis à jour ("_s + customDnsPrimaryResolver() + u", "_s + customDnsFallbackResolver() + u')';
}

namespace {

// The address echo service answers with the address alone on its line. The interface listing,
// the routing table, the resolvers and ping print addresses too (the loopback address first of
// all), but never alone on a line.
std::optional<QString> publicAddress(const QStringList& lines) {
    for (const QString& line : lines) {
        const QString trimmed = trimWhitespace(line);
        if (containsMatch(trimmed, uR"(^\d{1,3}\.\d{1,3}\.\d{1,3}\.\d{1,3}$)"_s)) return trimmed;
    }
    return std::nullopt;
}

}  // namespace

QList<ResultRow> parseNetworkDiagnostic(const QString& output) {
    QList<ResultRow> rows;
    const QStringList all = lines(output);

    // The offline messages are looked for only when no address was found, so an address line
    // outweighs them.
    if (const auto address = publicAddress(all))
        rows.append(ResultRow::make(u"globe"_s, u"Adresse IP publique"_s, *address));
    else if (output.contains(u"Pas de connexion") || output.contains(u"No internet connection"))
        rows.append(ResultRow::make(u"wifi.slash"_s, u"Connexion Internet"_s, u"Non disponible"_s, ResultAccent::red,
                                    true));

    // The resolvers as scutil prints them ("nameserver[0] : 1.1.1.1"), as /etc/resolv.conf
    // lists them ("nameserver 1.1.1.1") or as resolvectl gives them per link
    // ("Link 2 (eth0): 192.168.1.1 fe80::1%eth0").
    QStringList resolvers;
    for (const QString& line : all) {
        if (const auto resolver = firstCapture(line, uR"(nameserver\[\d+\] : (\S+))"_s)) {
            resolvers.append(*resolver);
        } else if (const auto listed = firstCapture(trimWhitespace(line), uR"(^nameserver\s+(\S+))"_s)) {
            resolvers.append(*listed);
        } else if (const auto perLink = firstCapture(trimWhitespace(line), uR"(^(?:Global|Link \d+ \([^)]*\)):\s*(\S.*)$)"_s)) {
            for (const QString& server : trimWhitespace(*perLink).split(u' ', Qt::SkipEmptyParts)) resolvers.append(server);
        }
    }
    // The first three entries in printed order are shown; a server printed twice counts twice.
    if (!resolvers.isEmpty())
        rows.append(ResultRow::make(u"server.rack"_s, u"Serveurs DNS"_s, resolvers.mid(0, 3).join(u", "_s)));

    // ping's summary: "round-trip min/avg/max/stddev = …" here, "rtt min/avg/max/mdev = …" on Linux.
    if (const auto average = firstCapture(output, uR"(min/avg/max/(?:stddev|mdev) = [\d.]+/(\d+(?:\.\d+)?)/)"_s)) {
        // Group 1 is the second of the four figures, the average: "= 12.1/15.3/20.0/2.1 ms" gives
        // 15.3.
        const double milliseconds = readDecimal(*average).value_or(0.0);
        // Exactly 100 ms still counts as normal.
        const bool slow = milliseconds > 100.0;
        rows.append(ResultRow::make(u"waveform"_s, u"Latence réseau (ping Google)"_s,
                                    formatFixed(milliseconds, 1) + u" ms"_s,
                                    slow ? ResultAccent::orange : ResultAccent::green, slow));
    }

    // One interface per ifconfig block ("en0: flags=…"), or per line of `ip -brief addr`
    // ("wlp2s0   UP   192.168.1.20/24 …", any interface name, then its state).
    qsizetype interfaces = 0;
    // Both patterns are tied to the start of the line, so the indented detail lines of an ifconfig
    // block are not counted. Joining them with "or" counts a line once even if it fits both.
    for (const QString& line : all)
        if (containsMatch(line, uR"(^[a-z]+\d+:)"_s) ||
            containsMatch(line, uR"(^\S+\s+(UP|DOWN|UNKNOWN|DORMANT|LOWERLAYERDOWN|NOTPRESENT|TESTING)(\s|$))"_s))
            ++interfaces;
    if (interfaces > 0)
        rows.append(ResultRow::make(u"network"_s, u"Interfaces réseau"_s,
                                    QString::number(interfaces) + u" interface(s)"_s));

    // Reached when neither an address, an offline message, resolvers, a latency nor an interface
    // was found.
    if (rows.isEmpty()) rows.append(ResultRow::make(u"network"_s, u"Réseau"_s, u"Diagnostic terminé"_s));
    return rows;
}

QList<ResultRow> parseActiveConnections(const QString& output) {
    // Whole lines are kept, not just a count, because the application names are taken from their
    // first field below.
    QStringList established;
    qsizetype listening = 0;
    for (const QString& line : lines(output)) {
        if (line.contains(u"ESTABLISHED")) established.append(line);
        if (line.contains(u"LISTEN")) ++listening;
    }

    QList<ResultRow> rows;
    // The orange accent starts at 31 connections. The explicit optional gives both branches of the
    // conditional a common type with nullopt.
    rows.append(ResultRow::make(u"arrow.left.arrow.right"_s, u"Connexions établies"_s,
                                QString::number(established.size()),
                                established.size() > 30 ? std::optional(ResultAccent::orange) : std::nullopt));
    rows.append(ResultRow::make(u"antenna.radiowaves.left.and.right"_s, u"Ports en écoute"_s,
                                QString::number(listening)));
    const QStringList applications = distinctFirstFields(established, 10);
    if (!applications.isEmpty())
        rows.append(ResultRow::make(u"app.badge"_s, u"Applications connectées"_s, applications.join(u", "_s)));
    return rows;
}

QList<ResultRow> parseCustomDNS(const QString& output) {
    QList<ResultRow> rows;
    // The search is case-sensitive and expects the lower-case wording. Only this row depends on
    // the output; the two resolver rows follow in every case.
    if (output.contains(u"mis à jour"))
        rows.append(ResultRow::make(u"checkmark.circle.fill"_s, u"DNS"_s, customDnsUpdatedValue(), ResultAccent::green));
    rows.append(ResultRow::make(u"server.rack"_s, u"DNS Cloudflare"_s, customDnsPrimaryResolver()));
    rows.append(ResultRow::make(u"server.rack"_s, u"DNS Google (secours)"_s, customDnsFallbackResolver()));
    return rows;
}

QList<ResultRow> parseNetworkQuality(const QString& output) {
    // Group 1 of the pattern becomes the value of the row; an accent of nullopt leaves the row
    // without a colour.
    struct Measure {
        QString pattern;
        QString icon;
        QString label;
        std::optional<ResultAccent> accent;
    };
    // Built once, on the first call, and only read afterwards. The order here is the order of the
    // rows, whatever the order in the output. The responsiveness patterns keep a single word:
    // "Upload responsiveness: High (1200 RPM)" gives "High".
    static const QList<Measure> measures{
        {uR"(Download capacity:\s*([\d.]+ \w+/s))"_s, u"arrow.down.circle.fill"_s, u"Débit descendant"_s,
         ResultAccent::green},
        {uR"(Upload capacity:\s*([\d.]+ \w+/s))"_s, u"arrow.up.circle.fill"_s, u"Débit montant"_s, ResultAccent::blue},
        {uR"(Download responsiveness:\s*(\S+))"_s, u"waveform"_s, u"Réactivité descendante"_s, std::nullopt},
        {uR"(Upload responsiveness:\s*(\S+))"_s, u"waveform"_s, u"Réactivité montante"_s, std::nullopt},
        {uR"(Idle Latency:\s*([\d.]+ \w+))"_s, u"timer"_s, u"Latence au repos"_s, std::nullopt},
    };

    QList<ResultRow> rows;
    for (const Measure& measure : measures)
        if (const auto value = firstCapture(output, measure.pattern))
            rows.append(ResultRow::make(measure.icon, measure.label, *value, measure.accent));

    // When no measure is found, the beginning of the output is shown instead, so that an error
    // message from the command stays visible.
    if (rows.isEmpty())
        rows.append(ResultRow::make(u"network"_s, u"Test réseau"_s,
                                    output.isEmpty() ? u"Test terminé (aucun résultat parseable)"_s
                                                     : characterPrefix(output, 80)));
    return rows;
}

}  // namespace velmoras::OutputParser
