/*
 * Checks that parse() picks the right parser from a probe's title, and that the generic parser
 * takes over when no keyword fits. The table of titles runs each one through parse() and through
 * the parser it should reach, on the same outputs, and compares the rows as text. A second table
 * gives parseGeneric() outputs directly and fixes which lines it keeps. The remaining tests cover
 * the English wording, the two DNS rows that ignore the output, and parsing from several threads.
 * The interface language is shared state, so the tests that set it do so before they parse.
 */
#include "Velmoras/core/parser/CacheParsers.h"
#include "Velmoras/core/parser/CleanupParsers.h"
#include "Velmoras/core/parser/DiskHealthParser.h"
#include "Velmoras/core/parser/FullDiagnosticParser.h"
#include "Velmoras/core/parser/LargeFilesParser.h"
#include "Velmoras/core/parser/MemoryParsers.h"
#include "Velmoras/core/parser/NetworkParsers.h"
#include "Velmoras/core/parser/OutputParser.h"
#include "Velmoras/core/parser/PowerParsers.h"
#include "Velmoras/core/parser/ProcessesParser.h"
#include "Velmoras/core/parser/SecurityParsers.h"
#include "Velmoras/core/parser/SoftwareUpdateParser.h"
#include "Velmoras/core/parser/StartupParsers.h"
#include "Velmoras/core/parser/TimeMachineParsers.h"
#include "Velmoras/core/parser/WiFiParsers.h"

#include "tests/core/parser/ParserTestSupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using namespace velmoras::OutputParser;
using velmoras::test::describe;
using velmoras::test::u8;
using velmoras::test::u8List;

namespace {

using Parser = QList<ResultRow> (*)(const QString&);

// Gives the one-argument call a plain function of type Parser, so that its address can stand in
// the table beside the other parsers.
QList<ResultRow> parseBootTimeNow(const QString& output) { return parseBootTime(output); }

// Stands in the table for a title whose row is fixed. The output parameter is unnamed because the
// row must be the same whatever the probe printed.
QList<ResultRow> dnsReset(const QString&) {
    return {ResultRow::make(u"checkmark.circle.fill"_s, u"DNS"_s, u"Réinitialisés (DHCP automatique)"_s,
                            ResultAccent::green)};
}

// As dnsReset, for the flush title: success is reported without reading the output.
QList<ResultRow> dnsFlushed(const QString&) {
    return {ResultRow::make(u"checkmark.circle.fill"_s, u"Cache DNS"_s, u"Vidé avec succès"_s, ResultAccent::green)};
}

// One title and the parser it must reach. Names become part of the GoogleTest test name, so they
// must be unique and hold only letters, digits and underscores.
struct DispatchCase {
    const char* name;
    const char* title;
    Parser expected;  // nullptr: the generic parser with the title as given
};

class DispatchTest : public testing::TestWithParam<DispatchCase> {};

// Each parser answers a probe output in its own way, so equal rows mean the same parser ran.
TEST_P(DispatchTest, ChoosesTheParserOfTheFirstMatchingRow) {
    // The fixed rows above are written in French, so the language has to be French before either
    // side is built.
    velmoras::test::useLanguage(u"french"_s);
    const DispatchCase& c = GetParam();
    const QString title = u8(c.title);
    // Two outputs are tried because one alone could hide a wrong choice: the empty one brings out
    // what a parser says when it has nothing to read, the other holds both a trash summary and a
    // size with a path, which different parsers read differently.
    for (const QString& output : {QString(), u8("Corbeille: 2 supprimé(s), 0 échec(s), 1 restant(s)\n4.5G /x/y/z\n")}) {
        // parseGeneric() also needs the title, since it shows it as the label of its success row.
        // That is why it can't be stored as a Parser and nullptr marks it instead.
        const QList<ResultRow> expected = c.expected ? c.expected(output) : parseGeneric(title, output);
        // The original title is streamed into the message because the rows alone don't tell which
        // title went astray.
        EXPECT_EQ(describe(parse(title, output)), describe(expected)) << c.title;
    }
}

// Several titles hold keywords of two parsers and so pin the order of the dispatch rows: "SMART et
// gros fichiers" must reach disk health before large files, and "Aperçu des caches et purge" the
// purge parser before the cache overview. Moving a row in the dispatch table can break these while
// the simple titles still pass. "Libérer la RAM" goes to the purge parser but "Libérer de l'espace
// disque" to the generic one, so the verb alone must not match.
INSTANTIATE_TEST_SUITE_P(
    Titles, DispatchTest,
    testing::Values(
        DispatchCase{"capitalsStillMatch", "DIAGNOSTIC COMPLET", parseFullDiagnostic},
        DispatchCase{"englishMixedCase", "Full Diagnostic", parseFullDiagnostic},
        DispatchCase{"keywordInsideTitle", "Diagnostic complet iCloud", parseFullDiagnostic},
        DispatchCase{"memoryStatistics", "Statistiques mémoire", parseMemoryStatistics},
        DispatchCase{"capitalAccentLowered", "SANTÉ DU DISQUE", parseDiskHealth},
        DispatchCase{"earlierRowWins", "SMART et gros fichiers", parseDiskHealth},
        DispatchCase{"largeFiles", "Trouver les gros fichiers", parseLargeFiles},
        DispatchCase{"softwareUpdate", "Software Update (liste)", parseSoftwareUpdate},
        DispatchCase{"processes", "Processus et services", parseProcessesAndServices},
        DispatchCase{"purgeBeforeCaches", "Aperçu des caches et purge", parsePurgeRam},
        DispatchCase{"cacheOverview", "Aperçu des caches", parseCacheOverview},
        DispatchCase{"emptyUserCaches", "Vider caches utilisateur", parseEmptyUserCaches},
        DispatchCase{"thinning", "Thinning snapshots locaux", parseSnapshotThinning},
        DispatchCase{"listSnapshots", "Lister les snapshots", parseLocalSnapshots},
        DispatchCase{"energy", "Diagnostic énergie complet", parseEnergyDiagnostic},
        DispatchCase{"powerProfile", "Profil économique (batterie)", parsePowerProfile},
        DispatchCase{"networkDiagnostic", "Diagnostic réseau complet", parseNetworkDiagnostic},
        DispatchCase{"activeConnections", "Connexions actives", parseActiveConnections},
        DispatchCase{"wifi", "Interfaces Wi-Fi", parseWiFiInfo},
        DispatchCase{"customDns", "Configuration DNS personnalisée", parseCustomDNS},
        DispatchCase{"resetDns", "Réinitialiser DNS (DHCP)", dnsReset},
        DispatchCase{"logCleanup", "Nettoyage logs système", parseLogCleanup},
        DispatchCase{"emptyTrash", "Vider la corbeille", parseEmptyTrash},
        DispatchCase{"flushDns", "Flush DNS cache", dnsFlushed},
        DispatchCase{"derivedData", "Supprimer DerivedData", parseDerivedDataRemoval},
        DispatchCase{"simulators", "Supprimer simulateurs iOS indisponibles", parseSimulatorRemoval},
        DispatchCase{"freeRamLateRow", "Libérer la RAM", parsePurgeRam},
        DispatchCase{"emptyRamLateRow", "Vider la RAM", parsePurgeRam},
        DispatchCase{"freeRamEnglish", "Free RAM", parsePurgeRam},
        DispatchCase{"timeMachine", "Statut Time Machine", parseTimeMachineBackups},
        DispatchCase{"interfaces", "Interfaces réseau détaillées", parseNetworkInterfaces},
        DispatchCase{"networkQuality", "Qualité réseau (networkQuality)", parseNetworkQuality},
        DispatchCase{"vpn", "Connexions VPN", parseVPNConnections},
        DispatchCase{"battery", "Rapport santé batterie", parseBatteryHealthReport},
        DispatchCase{"malware", "Vérifier chemins de malwares connus", parseKnownMalwareChecks},
        DispatchCase{"loginItems", "Éléments d'ouverture", parseLoginItems},
        DispatchCase{"bootTime", "Temps de démarrage", parseBootTimeNow},
        DispatchCase{"freeWithoutRam", "Libérer de l'espace disque", nullptr},
        DispatchCase{"noKeyword", "Reconstruire l'index Launch Services", nullptr}),
    velmoras::test::CaseName());

// Runs as DispatchTest, apart from the table's cases, which GoogleTest names Titles/DispatchTest,
// so a test filter has to cover both.
TEST(DispatchTest, FixedRowsIgnoreTheOutputAndTranslate) {
    velmoras::test::useLanguage(u"english"_s);
    // The output is deliberately unrelated text: had it been read, the row could not be this one.
    EXPECT_EQ(describe(parse(u"Réinitialiser DNS"_s, u"anything\nat all"_s)),
              u8List({"checkmark.circle.fill|DNS|Reset (automatic DHCP)|green|"}));
    EXPECT_EQ(describe(parse(u"Flush DNS"_s, QString())),
              u8List({"checkmark.circle.fill|DNS cache|Emptied successfully|green|"}));
}

// An output for the generic parser and its rows in describe() form; an empty list means that no
// row at all may appear.
struct GenericCase {
    const char* name;
    const char* output;
    QStringList expected;
};

class GenericParserTest : public testing::TestWithParam<GenericCase> {};

TEST_P(GenericParserTest, UnknownTitles) {
    EXPECT_EQ(describe(parseGeneric(u"Reconstruire l'Index"_s, u8(GetParam().output))), GetParam().expected);
}

// A blank output counts as success, but one that has only uninformative lines gives no rows. Lines
// starting with "$", "---" or "===" are dropped, as are those shorter than four characters, and
// the first four left are kept, trimmed: "line five" and "line six" are cut. Length is counted in
// characters as seen: "étés" with a combining accent is five code units but four characters and
// stays, while "abc" goes.
INSTANTIATE_TEST_SUITE_P(
    Cases, GenericParserTest,
    testing::Values(
        GenericCase{"emptyOutputKeepsTitleAsGiven", "",
                    u8List({"checkmark.circle.fill|Reconstruire l'Index|Exécutée avec succès|green|"})},
        GenericCase{"blankLinesOnly", " \n\t\r\n", u8List({"checkmark.circle.fill|Reconstruire l'Index|Exécutée avec succès|green|"})},
        GenericCase{"nothingInformative", "$ lsregister -kill\n===\nok\n", {}},
        GenericCase{"firstFourTrimmedLines",
                    "  line one\r\n--- separator\nline two\r\n=== title ===\nline three\nline four\nline five\nline six\n",
                    u8List({"terminal||line one||", "terminal||line two||", "terminal||line three||",
                            "terminal||line four||"})},
        GenericCase{"fourCharactersAsSeen", "e\u0301t\u00e9s\nabc\n", u8List({"terminal||e\u0301t\u00e9s||"})}),
    velmoras::test::CaseName());

TEST(GenericParserTest, EnglishSuccessRowAndUnchangedLines) {
    velmoras::test::useLanguage(u"english"_s);
    EXPECT_EQ(describe(parse(u"Reconstruire l'Index"_s, QString())),
              u8List({"checkmark.circle.fill|Reconstruire l'Index|Executed successfully|green|"}));
    // The title matches no keyword, so the line comes back as a terminal row, with "Aucun" given
    // as "No" and the other words left as they are.
    EXPECT_EQ(describe(parse(u"Rebuild"_s, u8("Aucun fichier à traiter\n"))), u8List({"terminal||No fichier à traiter||"}));
}

}  // namespace

#include <thread>
#include <vector>

namespace {

// Parsing is pure: any thread may parse at the same time, the tables and compiled patterns are
// shared read-only.
TEST(DispatchTest, ParsesConcurrently) {
    // Set once before the threads start, so that no thread changes the setting while others parse.
    velmoras::test::useLanguage(u"english"_s);
    const QString output = velmoras::test::parserFixture(u"memory_statistics.txt"_s);
    const QStringList expected = describe(parse(u"Memory statistics"_s, output));
    // Sized in advance: each thread writes only its own element, and the vector never moves while
    // they run, so no lock is needed.
    std::vector<QStringList> results(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < results.size(); ++i)
        threads.emplace_back([&, i] {
            // The index is captured by value because the loop variable changes while the thread
            // runs; the rest is by reference and outlives the threads, which are joined below.
            // Eight threads of twenty rounds make 160 parses, with the last round's rows kept.
            for (int round = 0; round < 20; ++round) results[i] = describe(parse(u"Memory statistics"_s, output));
        });
    // Joining must come before the comparison: it is what makes the threads' results visible here.
    for (auto& thread : threads) thread.join();
    for (const QStringList& result : results) EXPECT_EQ(velmoras::test::joined(result), velmoras::test::joined(expected));
}

}  // namespace
