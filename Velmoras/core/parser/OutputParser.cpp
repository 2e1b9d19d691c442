/*
 * Routes the output of a finished action to the function that reads it. The title is lower-cased
 * and tested against an ordered list of keywords, which yields a ResultParser value; a switch
 * turns that value into a function pointer, and parseGeneric takes over when there is none. Rows
 * are built in French, and parse alone hands them to localizeRows as its last step. Choosing and
 * reading are separate, so a caller that already holds a ResultParser value can skip the title
 * lookup.
 */
#include "Velmoras/core/parser/OutputParser.h"

#include "Velmoras/core/parser/CacheParsers.h"
#include "Velmoras/core/parser/CleanupParsers.h"
#include "Velmoras/core/parser/DiskHealthParser.h"
#include "Velmoras/core/parser/FullDiagnosticParser.h"
#include "Velmoras/core/parser/LargeFilesParser.h"
#include "Velmoras/core/parser/Localization.h"
#include "Velmoras/core/parser/MemoryParsers.h"
#include "Velmoras/core/parser/NetworkParsers.h"
#include "Velmoras/core/parser/PowerParsers.h"
#include "Velmoras/core/parser/ProcessesParser.h"
#include "Velmoras/core/parser/SecurityParsers.h"
#include "Velmoras/core/parser/SoftwareUpdateParser.h"
#include "Velmoras/core/parser/StartupParsers.h"
#include "Velmoras/core/parser/TextReading.h"
#include "Velmoras/core/parser/TimeMachineParsers.h"
#include "Velmoras/core/parser/WiFiParsers.h"

#include <initializer_list>

using namespace Qt::StringLiterals;

namespace velmoras::OutputParser {

namespace {

using Parser = QList<ResultRow> (*)(const QString& output);

// The parameter is unnamed because the output is not read; it is there so that the function fits
// the Parser type. The row follows from the choice of parser alone.
QList<ResultRow> dnsResetRow(const QString&) {
    return {ResultRow::make(u"checkmark.circle.fill"_s, u"DNS"_s, u"Réinitialisés (DHCP automatique)"_s,
                            ResultAccent::green)};
}

QList<ResultRow> dnsFlushedRow(const QString&) {
    return {ResultRow::make(u"checkmark.circle.fill"_s, u"Cache DNS"_s, u"Vidé avec succès"_s, ResultAccent::green)};
}

// A plain, case-sensitive substring search: the key must already be lower-cased and the keywords
// must be written in lower case. A keyword also matches inside a longer word.
bool containsAny(const QString& key, std::initializer_list<QStringView> keywords) {
    for (QStringView keyword : keywords)
        if (key.contains(keyword)) return true;
    return false;
}

// The first row of the table whose keywords occur in the lower-cased title decides.
ResultParser chooseParser(const QString& key) {
    // The order of these tests is part of the behaviour. Since they are substring searches, a
    // specific phrase has to stand above any broader one that it contains, and a new row must be
    // checked against all rows before it.
    if (containsAny(key, {u"diagnostic complet", u"complete diagnostic", u"full diagnostic"}))
        return ResultParser::fullDiagnostic;
    if (containsAny(key, {u"statistiques mémoire", u"memory statistics"})) return ResultParser::memoryStatistics;
    if (containsAny(key, {u"santé du disque", u"disk health", u"smart"})) return ResultParser::diskHealth;
    if (containsAny(key, {u"gros fichiers", u"large files"})) return ResultParser::largeFiles;
    if (containsAny(key, {u"software update"})) return ResultParser::softwareUpdate;
    if (containsAny(key, {u"processus et services", u"processes and services"}))
        return ResultParser::processesAndServices;
    // The bare "purge" takes every title with these letters that got past the tests above, "Purger
    // la RAM" included. A purge action that needs another parser must have its row above this one.
    if (containsAny(key, {u"purger la ram", u"purge ram", u"clear ram", u"purge"})) return ResultParser::purgeRam;
    if (containsAny(key, {u"aperçu des caches", u"cache overview"})) return ResultParser::cacheOverview;
    if (containsAny(key, {u"vider caches utilisateur", u"empty user caches", u"clear user caches"}))
        return ResultParser::emptyUserCaches;
    // Must stay ahead of the next test: "thinning snapshots" also contains "snapshots" and would
    // otherwise be read as a list of snapshots.
    if (containsAny(key, {u"thinning snapshots"})) return ResultParser::snapshotThinning;
    // A title that names both snapshots and Time Machine ends here, before the Time Machine test
    // further down.
    if (containsAny(key, {u"snapshots", u"lister les snapshots", u"list snapshots"}))
        return ResultParser::localSnapshots;
    if (containsAny(key, {u"diagnostic énergie", u"énergie complet", u"energy diagnostic", u"power diagnostic"}))
        return ResultParser::energyDiagnostic;
    if (containsAny(key, {u"profil économique", u"profil performance", u"profil normal", u"economy profile",
                          u"performance profile", u"normal profile", u"power profile"}))
        return ResultParser::powerProfile;
    if (containsAny(key, {u"diagnostic réseau", u"network diagnostic"})) return ResultParser::networkDiagnostic;
    if (containsAny(key, {u"connexions actives", u"active connections"})) return ResultParser::activeConnections;
    if (containsAny(key, {u"wi-fi", u"wifi"})) return ResultParser::wifiInfo;
    if (containsAny(key, {u"dns personnalisée", u"dns cloudflare", u"custom dns", u"cloudflare dns"}))
        return ResultParser::customDns;
    if (containsAny(key, {u"réinitialiser dns", u"reset dns"})) return ResultParser::dnsReset;
    if (containsAny(key, {u"nettoyage post-update", u"nettoyage logs", u"post-update cleanup", u"log cleanup"}))
        return ResultParser::logCleanup;
    if (containsAny(key, {u"vider la corbeille", u"empty trash"})) return ResultParser::emptyTrash;
    if (containsAny(key, {u"flush dns"})) return ResultParser::dnsFlushed;
    if (containsAny(key, {u"deriveddata"})) return ResultParser::derivedDataRemoval;
    if (containsAny(key, {u"simulateurs ios", u"ios simulators"})) return ResultParser::simulatorRemoval;
    // "ram" alone would be too broad, as it also lies inside words such as "paramètres", so an
    // action word is required as well. "Libérer la RAM" matches no earlier row and is caught here.
    if (key.contains(u"ram") && containsAny(key, {u"libérer", u"vider", u"purge", u"clear", u"free"}))
        return ResultParser::purgeRam;
    // "time machine" by itself is not enough; the title must also speak of backups or of the
    // status in one of these phrases.
    if (containsAny(key, {u"sauvegardes time machine", u"statut time machine", u"time machine backups",
                          u"time machine status"}))
        return ResultParser::timeMachineBackups;
    if (containsAny(key, {u"interfaces réseau détaillées", u"detailed network interfaces"}))
        return ResultParser::networkInterfaces;
    if (containsAny(key, {u"qualité réseau", u"networkquality", u"network quality"}))
        return ResultParser::networkQuality;
    if (containsAny(key, {u"connexions vpn", u"vpn connections"})) return ResultParser::vpnConnections;
    if (containsAny(key, {u"rapport santé batterie", u"cycles de charge batterie", u"battery health report",
                          u"battery charge cycles"}))
        return ResultParser::batteryHealthReport;
    if (containsAny(key, {u"malwares connus", u"chemins de malwares", u"known malware", u"malware paths"}))
        return ResultParser::knownMalwareChecks;
    if (containsAny(key, {u"éléments d'ouverture", u"launchagents utilisateur", u"login items", u"user launchagents"}))
        return ResultParser::loginItems;
    if (containsAny(key, {u"temps de démarrage", u"boot time"})) return ResultParser::bootTime;
    // No keyword occurred. readerOf has no function for this value, which leads to parseGeneric.
    return ResultParser::generic;
}

Parser readerOf(ResultParser parser) {
    // There is no default label, so a compiler that checks switches over enumerations can report a
    // value without a case. A new ResultParser value needs a case here as well as a row in
    // chooseParser.
    switch (parser) {
    case ResultParser::fullDiagnostic: return parseFullDiagnostic;
    case ResultParser::memoryStatistics: return parseMemoryStatistics;
    case ResultParser::diskHealth: return parseDiskHealth;
    case ResultParser::largeFiles: return parseLargeFiles;
    case ResultParser::softwareUpdate: return parseSoftwareUpdate;
    case ResultParser::processesAndServices: return parseProcessesAndServices;
    case ResultParser::purgeRam: return parsePurgeRam;
    case ResultParser::cacheOverview: return parseCacheOverview;
    case ResultParser::emptyUserCaches: return parseEmptyUserCaches;
    case ResultParser::snapshotThinning: return parseSnapshotThinning;
    case ResultParser::localSnapshots: return parseLocalSnapshots;
    case ResultParser::energyDiagnostic: return parseEnergyDiagnostic;
    case ResultParser::powerProfile: return parsePowerProfile;
    case ResultParser::networkDiagnostic: return parseNetworkDiagnostic;
    case ResultParser::activeConnections: return parseActiveConnections;
    case ResultParser::wifiInfo: return parseWiFiInfo;
    case ResultParser::customDns: return parseCustomDNS;
    case ResultParser::dnsReset: return dnsResetRow;
    case ResultParser::logCleanup: return parseLogCleanup;
    case ResultParser::emptyTrash: return parseEmptyTrash;
    case ResultParser::dnsFlushed: return dnsFlushedRow;
    case ResultParser::derivedDataRemoval: return parseDerivedDataRemoval;
    case ResultParser::simulatorRemoval: return parseSimulatorRemoval;
    case ResultParser::timeMachineBackups: return parseTimeMachineBackups;
    case ResultParser::networkInterfaces: return parseNetworkInterfaces;
    case ResultParser::networkQuality: return parseNetworkQuality;
    case ResultParser::vpnConnections: return parseVPNConnections;
    case ResultParser::batteryHealthReport: return parseBatteryHealthReport;
    case ResultParser::knownMalwareChecks: return parseKnownMalwareChecks;
    case ResultParser::loginItems: return parseLoginItems;
    case ResultParser::bootTime: return parseBootTime;
    // parseGeneric also needs the title and so does not fit the Parser type. The null pointer
    // returned below tells parseInFrench to call it instead.
    case ResultParser::generic: break;
    }
    return nullptr;
}

}  // namespace

// QString::toLower does not depend on the user's locale, so a title gets the same parser on every
// system.
ResultParser parserForTitle(const QString& title) { return chooseParser(title.toLower()); }

// The title matters only to the fallback here; it is not used to check that the parser suits it.
QList<ResultRow> parseInFrench(ResultParser parser, const QString& title, const QString& output) {
    const Parser reader = readerOf(parser);
    return reader ? reader(output) : parseGeneric(title, output);
}

QList<ResultRow> parseInFrench(const QString& title, const QString& output) {
    return parseInFrench(parserForTitle(title), title, output);
}

// Translation comes last because the parsers build French rows only.
QList<ResultRow> parse(const QString& title, const QString& output) { return localizeRows(parseInFrench(title, output)); }

QList<ResultRow> parseGeneric(const QString& title, const QString& output) {
    // The lines are gathered first and filtered later, so that silence can be told apart from
    // output that merely holds nothing worth showing.
    QStringList pieces;
    for (const QString& line : lines(output)) {
        const QString trimmed = trimWhitespace(line);
        if (!trimmed.isEmpty()) pieces.append(trimmed);
    }
    // Only an output that is empty or all white space counts as silent success.
    if (pieces.isEmpty())
        return {ResultRow::make(u"checkmark.circle.fill"_s, title, u"Exécutée avec succès"_s, ResultAccent::green)};

    // May stay empty: an output made up of separators and very short lines gives no rows, and no
    // success row either.
    QList<ResultRow> rows;
    for (const QString& line : pieces) {
        // Leaves out lines that begin like a shell prompt and the "===" or "---" lines that set
        // off sections.
        if (line.startsWith(u'$') || line.startsWith(u"===") || line.startsWith(u"---")) continue;
        // "ok" and "yes" are dropped, while "done" with its four characters is kept.
        if (characterCount(line) < 4) continue;
        rows.append(ResultRow::make(u"terminal"_s, QString(), line));
        // Counts the rows added, not the lines read, so skipped lines do not use up any of the
        // four places.
        if (rows.size() == 4) break;
    }
    return rows;
}

}  // namespace velmoras::OutputParser
