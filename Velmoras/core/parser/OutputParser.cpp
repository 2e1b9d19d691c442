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

QList<ResultRow> dnsResetRow(const QString&) {
    return {ResultRow::make(u"checkmark.circle.fill"_s, u"DNS"_s, u"Réinitialisés (DHCP automatique)"_s,
                            ResultAccent::green)};
}

QList<ResultRow> dnsFlushedRow(const QString&) {
    return {ResultRow::make(u"checkmark.circle.fill"_s, u"Cache DNS"_s, u"Vidé avec succès"_s, ResultAccent::green)};
}

bool containsAny(const QString& key, std::initializer_list<QStringView> keywords) {
    for (QStringView keyword : keywords)
        if (key.contains(keyword)) return true;
    return false;
}

// The first row of the table whose keywords occur in the lower-cased title decides. Each row also
// holds the words of the catalogue's title in the other language ("Empty the trash" beside
// "Vider la corbeille"), so that a result is the same whichever window ran the action.
Parser chooseParser(const QString& key) {
    if (containsAny(key, {u"diagnostic complet", u"complete diagnostic", u"full diagnostic"})) return parseFullDiagnostic;
    if (containsAny(key, {u"statistiques mémoire", u"memory statistics"})) return parseMemoryStatistics;
    if (containsAny(key, {u"santé du disque", u"disk health", u"smart"})) return parseDiskHealth;
    if (containsAny(key, {u"gros fichiers", u"large files"})) return parseLargeFiles;
    if (containsAny(key, {u"software update"})) return parseSoftwareUpdate;
    if (containsAny(key, {u"processus et services", u"processes and services"})) return parseProcessesAndServices;
    if (containsAny(key, {u"purger la ram", u"purge ram", u"clear ram", u"purge"})) return parsePurgeRam;
    if (containsAny(key, {u"aperçu des caches", u"cache overview", u"caches overview"})) return parseCacheOverview;
    if (containsAny(key, {u"vider caches utilisateur", u"empty user caches", u"clear user caches"}))
        return parseEmptyUserCaches;
    if (containsAny(key, {u"thinning snapshots"})) return parseSnapshotThinning;
    if (containsAny(key, {u"snapshots", u"lister les snapshots", u"list snapshots"})) return parseLocalSnapshots;
    if (containsAny(key, {u"diagnostic énergie", u"énergie complet", u"energy diagnostic", u"power diagnostic"}))
        return parseEnergyDiagnostic;
    if (containsAny(key, {u"profil économique", u"profil performance", u"profil normal", u"economy profile",
                          u"performance profile", u"normal profile", u"power profile", u"battery saver profile"}))
        return parsePowerProfile;
    if (containsAny(key, {u"diagnostic réseau", u"network diagnostic"})) return parseNetworkDiagnostic;
    if (containsAny(key, {u"connexions actives", u"active connections"})) return parseActiveConnections;
    if (containsAny(key, {u"wi-fi", u"wifi"})) return parseWiFiInfo;
    if (containsAny(key, {u"dns personnalisée", u"dns cloudflare", u"custom dns", u"cloudflare dns"}))
        return parseCustomDNS;
    if (containsAny(key, {u"réinitialiser dns", u"reset dns"})) return dnsResetRow;
    if (containsAny(key, {u"nettoyage post-update", u"nettoyage logs", u"post-update cleanup", u"log cleanup",
                          u"nettoyage après mise à jour", u"nettoyage post-mise à jour", u"cleaning system logs"}))
        return parseLogCleanup;
    if (containsAny(key, {u"vider la corbeille", u"empty trash", u"empty the trash"})) return parseEmptyTrash;
    if (containsAny(key, {u"flush dns"})) return dnsFlushedRow;
    if (containsAny(key, {u"deriveddata"})) return parseDerivedDataRemoval;
    if (containsAny(key, {u"simulateurs ios", u"ios simulators"})) return parseSimulatorRemoval;
    if (key.contains(u"ram") && containsAny(key, {u"libérer", u"vider", u"purge", u"clear", u"free"}))
        return parsePurgeRam;
    if (containsAny(key, {u"sauvegardes time machine", u"statut time machine", u"time machine backups",
                          u"time machine status"}))
        return parseTimeMachineBackups;
    if (containsAny(key, {u"interfaces réseau détaillées", u"detailed network interfaces"}))
        return parseNetworkInterfaces;
    if (containsAny(key, {u"qualité réseau", u"networkquality", u"network quality"})) return parseNetworkQuality;
    if (containsAny(key, {u"connexions vpn", u"vpn connections"})) return parseVPNConnections;
    if (containsAny(key, {u"rapport santé batterie", u"cycles de charge batterie", u"battery health report",
                          u"battery charge cycles"}))
        return parseBatteryHealthReport;
    if (containsAny(key, {u"malwares connus", u"chemins de malwares", u"known malware", u"malware paths"}))
        return parseKnownMalwareChecks;
    if (containsAny(key, {u"éléments d'ouverture", u"launchagents utilisateur", u"login items", u"user launchagents"}))
        return parseLoginItems;
    if (containsAny(key, {u"temps de démarrage", u"boot time"})) return parseBootTime;
    return nullptr;
}

}  // namespace

QList<ResultRow> parseInFrench(const QString& title, const QString& output) {
    const Parser parser = chooseParser(title.toLower());
    return parser ? parser(output) : parseGeneric(title, output);
}

QList<ResultRow> parse(const QString& title, const QString& output) { return localizeRows(parseInFrench(title, output)); }

QList<ResultRow> parseGeneric(const QString& title, const QString& output) {
    QStringList pieces;
    for (const QString& line : lines(output)) {
        const QString trimmed = trimWhitespace(line);
        if (!trimmed.isEmpty()) pieces.append(trimmed);
    }
    if (pieces.isEmpty())
        return {ResultRow::make(u"checkmark.circle.fill"_s, title, u"Exécutée avec succès"_s, ResultAccent::green)};

    QList<ResultRow> rows;
    for (const QString& line : pieces) {
        if (line.startsWith(u'$') || line.startsWith(u"===") || line.startsWith(u"---")) continue;
        if (characterCount(line) < 4) continue;
        rows.append(ResultRow::make(u"terminal"_s, QString(), line));
        if (rows.size() == 4) break;
    }
    return rows;
}

}  // namespace velmoras::OutputParser
