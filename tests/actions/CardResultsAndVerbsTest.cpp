// What a card's result and its button say: the parser a card's output is read with is the same in
// both languages and fits what its line prints, and the button reads "Analyze" only for a card
// whose line only reads.
#include "LinuxWordsSupport.h"

#include "Velmoras/actions/ActionScreenRules.h"
#include "Velmoras/actions/engine/runner/ActionResultRows.h"
#include "Velmoras/core/parser/OutputParser.h"
#include "tests/actions/CatalogRunnerTestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <tuple>

using namespace Qt::StringLiterals;

namespace velmoras {
namespace {

using RowText = std::tuple<QString, QString, QString, std::optional<ResultAccent>, bool, std::optional<QString>>;

QList<RowText> rowTexts(const QList<ResultRow>& rows) {
    QList<RowText> out;
    for (const ResultRow& row : rows)
        out.append({row.icon, row.label, row.value, row.accent, row.isWarning, row.filePath});
    return out;
}

QString fixture(const QString& name) {
    QFile file(QStringLiteral(VELMORAS_TEST_SOURCE_DIR "/fixtures/") + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Outputs that the readers tell apart: macOS reports, Linux ones, and plain lines, each long
// enough that no reader gives the success row that names the card.
QStringList sampleOutputs() {
    return {
        fixture(u"parser/full_diagnostic.txt"_s),
        fixture(u"parser/disk_health.txt"_s),
        u"Disk examined: /dev/sda\nSMART overall-health self-assessment test result: PASSED\n"_s,
        u"               total        used        free\nMem:            23Gi       5.1Gi        10Gi\n"
        "Page cache freed\n 12:00:01 up 3 days,  2:04,  1 user,  load average: 0.10, 0.20, 0.30\n"_s,
        u"first line of a report\nsecond line of a report\n* Label: macOS 26.1\n/home/tester/big.iso 2,1G\n"_s,
    };
}

enum class Side { macOS, linux };

void PrintTo(Side side, std::ostream* os) { *os << (side == Side::macOS ? "macOS" : "linux"); }

QList<OptimizerAction> catalogue(Side side, const QString& setting) {
    SettingsStore::standard().setString(appLanguageDefaultsKey, setting);
    return side == Side::macOS ? buildActionCatalog() : buildLinuxActionCatalog(test::hostWithEverything());
}

// A table of cases over catalogues built in both languages; the window is left in English.
template <class Case>
class BothLanguagesTest : public ::testing::TestWithParam<Case> {
protected:
    void TearDown() override { SettingsStore::standard().setString(appLanguageDefaultsKey, u"english"_s); }
};

class CardResultsTest : public BothLanguagesTest<Side> {};

// Every card, built in a French window and in an English one, reads the same outputs into the
// same rows (kept in French, shown later in the window's language).
TEST_P(CardResultsTest, EveryCardReadsTheSameOutputsTheSameWayInBothLanguages) {
    const QList<OptimizerAction> french = catalogue(GetParam(), u"french"_s);
    const QList<OptimizerAction> english = catalogue(GetParam(), u"english"_s);
    ASSERT_EQ(french.size(), english.size());
    const QStringList outputs = sampleOutputs();
    for (const QString& output : outputs) ASSERT_FALSE(output.trimmed().isEmpty());
    for (qsizetype i = 0; i < french.size(); ++i) {
        EXPECT_EQ(french[i].resultParser, english[i].resultParser)
            << "#" << i + 1 << " " << french[i].title.toStdString() << " / " << english[i].title.toStdString();
        for (const QString& output : outputs)
            EXPECT_EQ(rowTexts(actionResultRows(french[i], output)), rowTexts(actionResultRows(english[i], output)))
                << "#" << i + 1 << " " << french[i].title.toStdString() << " / " << english[i].title.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogues, CardResultsTest, ::testing::Values(Side::macOS, Side::linux),
                         [](const ::testing::TestParamInfo<Side>& info) {
                             return std::string(info.param == Side::macOS ? "macOS" : "linux");
                         });

// Cards whose titles in one language, or whose keywords, point to a reader that does not fit
// what their line prints, and the reader each takes instead, by 1-based catalogue position.
struct ParserCase {
    const char* name;
    Side side;
    int position;
    const char* englishTitle;
    ResultParser parser;
};

void PrintTo(const ParserCase& c, std::ostream* os) { *os << c.name; }

class CardParserTest : public BothLanguagesTest<ParserCase> {};

TEST_P(CardParserTest, ReadsItsOutputWithTheParserThatFitsItsLine) {
    const ParserCase& c = GetParam();
    for (const QString& setting : {u"french"_s, u"english"_s}) {
        const QList<OptimizerAction> actions = catalogue(c.side, setting);
        ASSERT_GE(actions.size(), c.position);
        const OptimizerAction& action = actions.at(c.position - 1);
        if (setting == u"english"_s) {
            ASSERT_EQ(action.title, QString::fromUtf8(c.englishTitle));
        }
        EXPECT_EQ(action.resultParser, c.parser) << setting.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cards, CardParserTest,
    ::testing::Values(
        // The English title names no reader; the French one does.
        ParserCase{"completeDiagnosis", Side::macOS, 1, "Complete diagnosis", ResultParser::fullDiagnostic},
        ParserCase{"completeDiagnosisHere", Side::linux, 1, "Complete diagnosis", ResultParser::fullDiagnostic},
        ParserCase{"emptyTheTrash", Side::linux, 8, "Empty the trash", ResultParser::emptyTrash},
        ParserCase{"cleaningSystemLogs", Side::linux, 10, "Cleaning system logs", ResultParser::logCleanup},
        ParserCase{"cachesOverview", Side::linux, 14, "Caches overview", ResultParser::cacheOverview},
        ParserCase{"batterySaverProfile", Side::linux, 34, "Battery saver profile", ResultParser::powerProfile},
        // The French title names none; the English one does.
        ParserCase{"deepPostUpdateCleanup", Side::linux, 182, "Post-Update Cleanup (DEEP)", ResultParser::logCleanup},
        // A keyword in one language that is not what the line does.
        ParserCase{"gpuCachesAreNoRamPurge", Side::macOS, 23, "Purging GPU caches", ResultParser::generic},
        ParserCase{"purgeableSpaceIsNoRamPurge", Side::macOS, 11, "Purgeable space pressure (10 GB)",
                   ResultParser::generic},
        ParserCase{"smartQuotesAreNoDisk", Side::macOS, 153, "Disable smart quotes", ResultParser::generic},
        ParserCase{"smartHyphensAreNoDisk", Side::macOS, 154, "Disable smart hyphens", ResultParser::generic},
        // The three cards that read the system disk's SMART.
        ParserCase{"diskHealth", Side::linux, 3, "Disk Health (SMART)", ResultParser::diskHealth},
        ParserCase{"ssdHealth", Side::linux, 91, "SSD Health (SMART + TRIM)", ResultParser::diskHealth},
        ParserCase{"trimAndSsdHealth", Side::linux, 201, "TRIM diagnostics & SSD health", ResultParser::diskHealth},
        // Linux lines whose reports the macOS readers do not know: shown as they are.
        ParserCase{"processesAndServices", Side::linux, 6, "Active processes and services", ResultParser::generic},
        ParserCase{"listSnapshots", Side::linux, 30, "List snapshots", ResultParser::generic},
        ParserCase{"reduceSnapshots", Side::linux, 31, "Reduce snapshots", ResultParser::generic},
        ParserCase{"deleteAllSnapshots", Side::linux, 32, "Delete all snapshots", ResultParser::generic},
        ParserCase{"batteryHealthReport", Side::linux, 49, "Complete battery health report", ResultParser::generic},
        ParserCase{"batteryChargeCycles", Side::linux, 50, "Battery charge cycles", ResultParser::generic},
        ParserCase{"mdnsServices", Side::linux, 58, "mDNS local network diagnostics", ResultParser::generic},
        ParserCase{"knownMalwarePaths", Side::linux, 83, "Check known malware paths", ResultParser::generic},
        ParserCase{"bootTime", Side::linux, 95, "Boot time analysis", ResultParser::generic},
        ParserCase{"loginItems", Side::linux, 188, "List Login Items", ResultParser::generic},
        ParserCase{"deleteTimeshiftSnapshots", Side::linux, 204, "Delete local snapshots", ResultParser::generic},
        ParserCase{"thinTimeshiftSnapshots", Side::linux, 205, "Lighten local snapshots (thinning)",
                   ResultParser::generic}),
    [](const ::testing::TestParamInfo<ParserCase>& info) { return std::string(info.param.name); });

// What those Linux lines print, and a text of it the result must show: the macOS readers said
// "No local snapshot", "Information unavailable", "0 service(s)" or "Check completed" instead.
struct LinuxReportCase {
    const char* name;
    int position;
    const char* output;
    const char* shown;
};

void PrintTo(const LinuxReportCase& c, std::ostream* os) { *os << c.name; }

class LinuxReportTest : public BothLanguagesTest<LinuxReportCase> {};

TEST_P(LinuxReportTest, TheResultShowsWhatTheLinePrinted) {
    const LinuxReportCase& c = GetParam();
    const OptimizerAction action = catalogue(Side::linux, u"english"_s).at(c.position - 1);
    QStringList values;
    for (const ResultRow& row : actionResultRows(action, QString::fromUtf8(c.output)))
        values.append(row.label + u' ' + row.value);
    EXPECT_TRUE(values.join(u'\n').contains(QString::fromUtf8(c.shown))) << action.title.toStdString() << "\n"
                                                                         << values.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LinuxReportTest,
    ::testing::Values(
        LinuxReportCase{"runningServices", 6,
                        "  UNIT            LOAD   ACTIVE SUB     DESCRIPTION\n"
                        "  cron.service    loaded active running Regular background program processing daemon\n"
                        "  ssh.service     loaded active running OpenBSD Secure Shell server\n",
                        "ssh.service"},
        LinuxReportCase{"btrfsSnapshots", 30,
                        "ID 260 gen 40 cgen 38 top level 258 otime 2024-05-01 10:00:01 path .snapshots/1/snapshot\n",
                        ".snapshots/1/snapshot"},
        LinuxReportCase{"snapperThinned", 31, "Snapshots thinned\n", "Snapshots thinned"},
        LinuxReportCase{"snapperRemoved", 32, "Removed: 1\nRemoved: 2\n", "Removed: 2"},
        LinuxReportCase{"upowerReport", 49,
                        "  native-path:          BAT0\n  state:                charging\n  percentage:           81%\n",
                        "percentage:           81%"},
        LinuxReportCase{"cycleCounters", 50, "BAT0\n  cycle_count: 312\n  energy_full: 50100000\n", "cycle_count: 312"},
        LinuxReportCase{"avahiServices", 58, "+;eth0;IPv4;myhost;_ssh._tcp;local\nScan finished\n", "_ssh._tcp"},
        LinuxReportCase{"suspiciousAutostart", 83,
                        "/home/tester/.config/autostart/updater.desktop\nNo /etc/ld.so.preload\nNo user cron job\n",
                        "/home/tester/.config/autostart/updater.desktop"},
        LinuxReportCase{"systemdAnalyze", 95,
                        "Startup finished in 2.1s (kernel) + 5.3s (userspace) = 7.4s\n"
                        "graphical.target reached after 5.2s in userspace\n",
                        "= 7.4s"},
        LinuxReportCase{"autostartEntries", 188, "/etc/xdg/autostart/org.gnome.Evolution-alarm-notify.desktop\n",
                        "org.gnome.Evolution-alarm-notify.desktop"},
        LinuxReportCase{"timeshiftList", 204,
                        "Num     Name                 Tags  Description\n"
                        "------------------------------------------------------------------------------\n"
                        "0    >  2024-05-01_10-00-01  O\n",
                        "2024-05-01_10-00-01"},
        LinuxReportCase{"timeshiftOldestRemoved", 205, "Removing '2024-05-01_10-00-01'...\n", "2024-05-01_10-00-01"}),
    [](const ::testing::TestParamInfo<LinuxReportCase>& info) { return std::string(info.param.name); });

// The runner reads a finished run with the card's parser: the English "Complete diagnosis" gets
// the overview rows the French card gets, not the report's first lines.
class CardResultRunnerTest : public test::CatalogRunnerFixture {};

TEST_F(CardResultRunnerTest, AnEnglishRunGetsTheRowsOfTheCardsParser) {
    const QString report = fixture(u"parser/full_diagnostic.txt"_s);
    ASSERT_FALSE(report.isEmpty());
    CommandPolicy::shared().setSystem(CommandPolicy::System::macOS);
    QList<QList<ResultRow>> results;
    for (const QString& setting : {u"french"_s, u"english"_s}) {
        SettingsStore::standard().setString(appLanguageDefaultsKey, setting);
        const OptimizerAction diagnosis = buildDiagnosticsActions().at(0);
        for (const CommandStep& step : diagnosis.steps) answers.insert(step.command, CommandResult{0, report, {}});
        runAndWait(diagnosis);
        results.append(model->actionResults().value(diagnosis.id));
    }
    SettingsStore::standard().setString(appLanguageDefaultsKey, u"english"_s);
    ASSERT_EQ(results.size(), 2);
    EXPECT_EQ(rowTexts(results.at(1)), rowTexts(results.at(0)));
    QStringList labels;
    for (const ResultRow& row : results.at(1)) labels.append(row.label);
    EXPECT_TRUE(labels.contains(u"Version macOS"_s)) << labels.join(u", "_s).toStdString();
    EXPECT_TRUE(labels.contains(u"Depuis le démarrage"_s)) << labels.join(u", "_s).toStdString();
}

// The verb of a card's button ("Analyze" for a card whose line only reads, "Run" otherwise) for the
// runnable Linux cards the keyword rule misreads, and a few it reads right.
struct VerbCase {
    const char* name;
    int position;
    const char* englishTitle;
    bool analyzes;
};

void PrintTo(const VerbCase& c, std::ostream* os) { *os << c.name; }

class LinuxVerbTest : public BothLanguagesTest<VerbCase> {};

TEST_P(LinuxVerbTest, TheButtonSaysWhatTheLineDoes) {
    const VerbCase& c = GetParam();
    for (const auto& [setting, code, analyze, run] : {std::tuple{u"french"_s, u"fr"_s, u"Analyser"_s, u"Exécuter"_s},
                                                      std::tuple{u"english"_s, u"en"_s, u"Analyze"_s, u"Run"_s}}) {
        const OptimizerAction action = catalogue(Side::linux, setting).at(c.position - 1);
        ASSERT_TRUE(test::runsHere(action)) << c.name;
        if (setting == u"english"_s) {
            ASSERT_EQ(action.title, QString::fromUtf8(c.englishTitle));
        }
        EXPECT_EQ(actionscreen::runButtonLabel(action, false, code), c.analyzes ? analyze : run)
            << setting.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cards, LinuxVerbTest,
    ::testing::Values(
        // Lines that change something without one of the rule's words.
        VerbCase{"restartTheFileManager", 77, "Restart the file manager", false},
        VerbCase{"restartTheFileManagerFinder", 111, "Restart the file manager", false},
        VerbCase{"sleepNow", 39, "Sleep now", false}, VerbCase{"customDns", 56, "Custom DNS configuration", false},
        VerbCase{"resetDns", 57, "Reset DNS (DHCP)", false}, VerbCase{"changeDns", 59, "Change DNS (provider)", false},
        VerbCase{"resetAppPermissions", 176, "Reset app permissions", false},
        VerbCase{"optimizeSqlite", 196, "Optimize SQLite system databases", false},
        VerbCase{"clearCcache", 216, "Clear the build cache (ccache)", false},
        VerbCase{"renice", 222, "CPU priority of processes (renice)", false},
        // Lines that only read, with one of the words or an administrator step.
        VerbCase{"completeRamDiagnostics", 20, "Complete RAM diagnostics", true},
        VerbCase{"kernelMemory", 27, "Kernel memory diagnostic", true},
        VerbCase{"listSnapshots", 30, "List snapshots", true},
        VerbCase{"powerDiagnostics", 33, "Complete power diagnostics", true},
        VerbCase{"proxies", 62, "Status of network proxies", true},
        VerbCase{"completeSecurityAudit", 65, "Complete security audit", true},
        VerbCase{"securityLogs", 70, "Recent security logs", true},
        VerbCase{"thirdPartyServices", 73, "List third-party services", true},
        VerbCase{"firewallRules", 80, "Firewall rules (allowed apps)", true},
        VerbCase{"rootFileSystem", 89, "Check the root file system", true},
        VerbCase{"scheduledTasks", 93, "List scheduled tasks (cron)", true},
        VerbCase{"uptimeAndReboots", 94, "System Uptime and Last Reboot", true},
        VerbCase{"energyInRealTime", 163, "Energy consumption in real time", true},
        VerbCase{"kernelModules", 166, "Kernel modules", true}, VerbCase{"hardwareTree", 168, "Hardware tree", true},
        VerbCase{"systemEvents", 172, "Monitoring system events", true},
        VerbCase{"trafficPerProcess", 180, "Network traffic per process", true},
        VerbCase{"systemTracing", 181, "Real-time system tracing", true},
        VerbCase{"startupItems", 186, "Startup items", true},
        VerbCase{"systemServices", 190, "System services (third party)", true},
        VerbCase{"diskSpace", 192, "Disk space analysis (ncdu style)", true},
        VerbCase{"openDeletedFiles", 193, "Open and Recoverable Files (lsof)", true},
        VerbCase{"listBackups", 202, "List backups", true}, VerbCase{"backupStatus", 203, "Backup status", true},
        VerbCase{"excludedFolders", 208, "Folders excluded from backups", true},
        // Read right by the rule.
        VerbCase{"completeDiagnosis", 1, "Complete diagnosis", true},
        VerbCase{"emptyTheTrash", 8, "Empty the trash", false},
        VerbCase{"ssdHealth", 91, "SSD Health (SMART + TRIM)", true},
        VerbCase{"trimRuns", 201, "TRIM diagnostics & SSD health", false}),
    [](const ::testing::TestParamInfo<VerbCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmoras
