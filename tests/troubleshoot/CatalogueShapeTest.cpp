// The sixteen categories as the troubleshooting screen and the run rely on them, a few of their
// probes under zsh with stand-ins of the macOS tools, and the network resolver settings.
#include "Velmoras/core/shell/ParameterSubstitution.h"
#include "Velmoras/troubleshoot/TroubleshootModel.h"
#include "Velmoras/troubleshoot/engine/DiagnosticCatalog.h"
#include "Velmoras/troubleshoot/engine/StepOutputEvaluator.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// An unknown id records a failure without ending the test and gives back an empty category, so the
// caller then reports wrong sizes instead of crashing. The fallback object is static because the
// function returns a reference. For the same reason diagnosticCatalog has to hand out storage that
// outlives this call.
const DiagnosticCategory& categoryOf(const QString& id) {
    for (const DiagnosticCategory& category : diagnosticCatalog(CommandTable::macOS)) {
        if (category.id == id) return category;
    }
    static const DiagnosticCategory none;
    ADD_FAILURE() << "no category " << id.toStdString();
    return none;
}

// One row of the expected catalogue shape. Adding or removing a step, a repair or a fallback entry
// in the catalogue means changing the numbers of its row here as well.
struct ShapeCase {
    const char* name;
    QString id;
    // Kept apart from the id because two categories use a shorter prefix: appcrashes has keys
    // under "apps." and timemachine under "tm.". The dot is part of the prefix, so a key such as
    // "audiox.y" does not pass for audio.
    QString keyPrefix;
    qsizetype steps;
    qsizetype repairs;
    // Counts the problem keys that have a fallback list, not the entries inside those lists: one
    // key leading to three other keys counts as 1.
    qsizetype fallbacks;
};

class CatalogueShapeTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(CatalogueShapeTest, StepsRepairsFallbacksAndKeysOfEachCategory) {
    const ShapeCase& c = GetParam();
    const DiagnosticCategory& category = categoryOf(c.id);
    EXPECT_EQ(category.diagnoseSteps.size(), c.steps);
    EXPECT_EQ(category.repairs.size(), c.repairs);
    EXPECT_EQ(category.fallbackProblemKeys.size(), c.fallbacks);
    for (const QString& key : troubleshoot::referencedProblemKeys(category)) {
        EXPECT_TRUE(key.startsWith(c.keyPrefix)) << key.toStdString();
    }
    for (const DiagnosticStep& step : category.diagnoseSteps) {
        // A question step is decided by its answer; every other one by its grading rule.
        if (!step.userPrompt) {
            EXPECT_TRUE(troubleshoot::hasEvaluationRule(step.evaluatorKey)) << step.evaluatorKey.toStdString();
        }
        // A step without a question loops over an empty list, so the empty optional is not
        // dereferenced. The conditional yields a temporary list, which the range-based for keeps
        // alive until the loop ends.
        for (const UserPrompt::PromptChoice& choice : step.userPrompt ? step.userPrompt->choices : QList<UserPrompt::PromptChoice>{}) {
            // An answer reaches the model as the id of the choice, so a choice with an empty id
            // could not be told from no choice.
            EXPECT_FALSE(choice.id.isEmpty());
        }
    }
    for (const DiagnosticRepair& repair : category.repairs) {
        EXPECT_FALSE(repair.steps.isEmpty()) << repair.titleEN.toStdString();
        for (const CommandStep& step : repair.steps) {
            // Every privileged step runs through the administrator runner.
            if (step.command.contains(u"sudo "_s)) {
                // The rule runs one way: a step may ask for administrator rights without having
                // sudo in its command, but not the reverse.
                EXPECT_TRUE(step.requiresAdmin) << step.title.toStdString();
            }
            // The folder placeholder only appears in the repair that asks for a folder.
            if (step.command.contains(u"{{TARGET_FOLDER_PATH}}"_s)) {
                EXPECT_TRUE(repair.requiresFolderSelection);
            }
        }
    }
}

// The three numbers of a row are steps, repairs and fallback keys, in that order: audio has 12
// steps, 7 repairs and 5 keys with fallbacks. The lambda turns the name into the test's suffix, so
// names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, CatalogueShapeTest,
    testing::Values(ShapeCase{"audio", u"audio"_s, u"audio."_s, 12, 7, 5},
                    ShapeCase{"network", u"network"_s, u"network."_s, 10, 8, 7},
                    ShapeCase{"bluetooth", u"bluetooth"_s, u"bluetooth."_s, 7, 4, 7},
                    ShapeCase{"disk", u"disk"_s, u"disk."_s, 7, 7, 4},
                    ShapeCase{"finder", u"finder"_s, u"finder."_s, 3, 3, 3},
                    ShapeCase{"spotlight", u"spotlight"_s, u"spotlight."_s, 3, 3, 3},
                    ShapeCase{"printing", u"printing"_s, u"printing."_s, 3, 3, 3},
                    ShapeCase{"display", u"display"_s, u"display."_s, 3, 3, 3},
                    ShapeCase{"appcrashes", u"appcrashes"_s, u"apps."_s, 3, 3, 3},
                    ShapeCase{"mail", u"mail"_s, u"mail."_s, 3, 4, 3},
                    ShapeCase{"performance", u"performance"_s, u"performance."_s, 4, 3, 4},
                    ShapeCase{"timemachine", u"timemachine"_s, u"tm."_s, 3, 3, 3},
                    ShapeCase{"icloud", u"icloud"_s, u"icloud."_s, 3, 3, 3},
                    ShapeCase{"usb", u"usb"_s, u"usb."_s, 4, 4, 4},
                    ShapeCase{"startup", u"startup"_s, u"startup."_s, 4, 3, 4},
                    ShapeCase{"applications", u"applications"_s, u"applications."_s, 1, 1, 0}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

// The list comparison covers length and order, so a category that is missing, added or moved fails
// here even when its own shape row still passes.
TEST(CatalogueTest, SixteenCategoriesInCardOrderWithOneFolderRepair) {
    QStringList ids;
    int folderRepairs = 0;
    for (const DiagnosticCategory& category : diagnosticCatalog(CommandTable::macOS)) {
        ids.append(category.id);
        for (const DiagnosticRepair& repair : category.repairs) folderRepairs += repair.requiresFolderSelection ? 1 : 0;
    }
    EXPECT_EQ(ids, (QStringList{u"audio"_s, u"network"_s, u"bluetooth"_s, u"disk"_s, u"finder"_s, u"spotlight"_s,
                                u"printing"_s, u"display"_s, u"appcrashes"_s, u"mail"_s, u"performance"_s, u"timemachine"_s,
                                u"icloud"_s, u"usb"_s, u"startup"_s, u"applications"_s}));
    EXPECT_EQ(folderRepairs, 1);
    // Together with the count of 1 above, this says that no category other than disk has a repair
    // asking for a folder, and that it is the first one disk lists.
    EXPECT_TRUE(categoryOf(u"disk"_s).repairs.first().requiresFolderSelection);
}

// The sound test steps share one evaluator key, and step results are stored by step id, so a
// repeated id would make one result overwrite another. The sets drop duplicates: a size of 3 means
// three different ids and three different questions.
TEST(CatalogueTest, TheAudioSoundTestRepeatsWithItsOwnIdsAndQuestions) {
    QSet<QUuid> ids;
    QSet<QString> questions;
    for (const DiagnosticStep& step : categoryOf(u"audio"_s).diagnoseSteps) {
        if (step.evaluatorKey != u"audio.sound_test") continue;
        ids.insert(step.id);
        // Reads the question without a check, so each step with this evaluator key has to carry a
        // prompt.
        questions.insert(step.userPrompt->questionEN);
    }
    EXPECT_EQ(ids.size(), 3);
    EXPECT_EQ(questions.size(), 3);
}

TEST(CatalogueTest, RepairsOfOneRiskFollowTheTitlesOfTheInterfaceLanguage) {
    FeatureContext context;
    QString language = u"fr"_s;
    // Captures the variable by reference, so changing it later switches the language of the
    // existing model without building a new one.
    context.languageCode = [&language] { return language; };
    TroubleshootModel model(context);
    const DiagnosticCategory& network = categoryOf(u"network"_s);
    // Asks the model again on each call, because the order of the candidates depends on the
    // language at that moment.
    const auto titles = [&] {
        QStringList list;
        for (const DiagnosticRepair& r : model.smartCandidateRepairs(network, u"network"_s, u"network.has_ip"_s)) {
            list.append(language == u"fr" ? r.titleFR : r.titleEN);
        }
        return list;
    };
    EXPECT_EQ(titles(), (QStringList{u"Redémarrer l'interface réseau active"_s, u"Renouveler le bail DHCP"_s,
                                     u"Réinitialiser la configuration réseau"_s}));
    language = u"en"_s;
    // By title alone "Reset" would come before "Restart", yet it stands last, as its French title
    // does: the title only orders repairs of equal rank. Between the other two the language
    // decides, since "Redémarrer" precedes "Renouveler" while "Renew" precedes "Restart".
    EXPECT_EQ(titles(), (QStringList{u"Renew DHCP lease"_s, u"Restart active network interface"_s,
                                     u"Reset network configuration"_s}));
}

struct ResolverCase {
    const char* name;
    QString primary;
    QString secondary;
    QString host;
    // A row with empty braces here expects the values of a default-constructed settings object, so
    // these rows follow the defaults when those change.
    troubleshoot::NetworkResolverSettings expected;
};

class ResolverSettingsTest : public testing::TestWithParam<ResolverCase> {};

TEST_P(ResolverSettingsTest, OnlyAddressLiteralsAndHostNamesReachTheCommands) {
    const ResolverCase& c = GetParam();
    const troubleshoot::NetworkResolverSettings checked =
        troubleshoot::checkedNetworkResolverSettings(c.primary, c.secondary, c.host);
    EXPECT_EQ(checked.primary, c.expected.primary);
    EXPECT_EQ(checked.secondary, c.expected.secondary);
    EXPECT_EQ(checked.probeHost, c.expected.probeHost);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ResolverSettingsTest,
    testing::Values(
        ResolverCase{"valid", u"9.9.9.9"_s, u"2620:fe::fe"_s, u"example.org"_s, {u"9.9.9.9"_s, u"2620:fe::fe"_s, u"example.org"_s}},
        ResolverCase{"injectedAddress", u"1.1.1.1; rm -rf ~"_s, u"$(id)"_s, u"a.b"_s, {u"1.1.1.1"_s, u"1.0.0.1"_s, u"a.b"_s}},
        ResolverCase{"injectedHost", u"8.8.8.8"_s, u"8.8.4.4"_s, u"apple.com`id`"_s, {u"8.8.8.8"_s, u"8.8.4.4"_s, u"apple.com"_s}},
        ResolverCase{"hyphenEdges", u""_s, u""_s, u"-bad.example"_s, {}},
        ResolverCase{"scopedAddress", u"fe80::1%en0"_s, u"x"_s, u""_s, {}}),
    [](const testing::TestParamInfo<ResolverCase>& info) { return std::string(info.param.name); });

// Probes under zsh.

struct ProbeCase {
    const char* name;
    QString category;
    // Selects the step of the category by its evaluator key, and is also the key under which the
    // output is graded.
    QString key;
    QMap<QString, QString> tools;  // stand-in name -> its shell body
    QStringList expectedLines;     // lines the probe prints, in this order, with nothing between
    bool ok;                       // graded ok (else problem)
};

class CatalogueProbeTest : public testing::TestWithParam<ProbeCase> {};

// Writes each fake tool as a script into a temporary folder, puts that folder first on the PATH,
// and runs the real catalogue command in a real zsh. The printed lines and the grade given to them
// are checked separately. It needs zsh on the machine.
TEST_P(CatalogueProbeTest, PrintsItsMarkersUnderZsh) {
    const ProbeCase& c = GetParam();
    QTemporaryDir tools;
    ASSERT_TRUE(tools.isValid());
    for (auto it = c.tools.cbegin(); it != c.tools.cend(); ++it) {
        QFile file(QDir(tools.path()).filePath(it.key()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QString(u"#!/bin/sh\n"_s + it.value() + u"\n"_s).toUtf8());
        // Closing flushes the script to disk. Linux also refuses to execute a file that is still
        // open for writing.
        file.close();
        // Without the execute bit the shell would pass over the script and look for the tool
        // further along the PATH.
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    DiagnosticStep step;
    for (const DiagnosticStep& candidate : categoryOf(c.category).diagnoseSteps) {
        // There is no break, so the last step wins when several share a key.
        if (candidate.evaluatorKey == c.key) step = candidate;
    }
    // Stops here when no step has the key; otherwise zsh would run an empty command and the
    // failure would point at the output.
    ASSERT_FALSE(step.command.isEmpty());
    QString command = step.command;
    if (c.category == u"disk") {
        // The folder name has a space and an apostrophe on purpose: the substitution has to quote
        // it properly or the shell would split the path or leave a quote open.
        command = substituteParameters(command, {{u"DISK_TARGET_WRITE_DIR"_s, tools.path() + u"/it's here"_s},
                                                 {u"DISK_TARGET_MOUNT"_s, u"/Volumes/Data"_s}});
        QDir().mkpath(tools.path() + u"/it's here"_s);
    }
    QProcess zsh;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Only the tools folder, /usr/bin and /bin are searched, so a tool that lives elsewhere, for
    // example in /sbin, is found only when the case supplies it.
    environment.insert(u"PATH"_s, tools.path() + u":/usr/bin:/bin"_s);
    zsh.setProcessEnvironment(environment);
    zsh.setWorkingDirectory(tools.path());
    // The -f option skips the user's startup files, whose aliases or options could change the
    // result. With nonomatch a pattern that matches no file stays as text, where zsh would
    // otherwise abort the command.
    zsh.start(u"zsh"_s, {u"-f"_s, u"-c"_s, u"setopt nonomatch; "_s + command});
    // Also false when zsh could not be started, not only after 30 seconds.
    ASSERT_TRUE(zsh.waitForFinished(30000));
    QString output = QString::fromUtf8(zsh.readAllStandardOutput());
    // The temporary path differs on each run, so a fixed word takes its place before the
    // comparison with the expected lines.
    output.replace(tools.path(), u"TOOLS"_s);
    // The lines must follow each other directly. The closing newline keeps a longer value from
    // matching: "LOAD=OK:16" does not accept "LOAD=OK:16.5". Other lines may come before and
    // after.
    EXPECT_TRUE(output.contains(c.expectedLines.join(u'\n') + u'\n')) << output.toStdString();
    const DiagnosticStepResult graded = troubleshoot::evaluateStepOutput(step.evaluatorKey, output, zsh.exitCode(), false);
    EXPECT_EQ(graded.is<DiagnosticStepResult::Ok>(), c.ok) << graded.detail().toStdString();
    if (c.category == u"disk") {
        // The write test has to remove its own file. Hidden entries are listed too, since a
        // leftover dot file would otherwise go unseen.
        EXPECT_TRUE(QDir(tools.path() + u"/it's here"_s).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    }
}

// Puts the Wi-Fi port on en0, while the case using it routes through en7, so the default interface
// is not the Wi-Fi one.
const QString hardwarePorts = u"echo 'Hardware Port: Wi-Fi'; echo 'Device: en0'"_s;

// The load cases sit on both sides of the limit: 8 processors times 2 is 16, so 16.01 is a problem
// and exactly 16 is not. Some tools would give a telling answer if they were asked: networksetup
// would say On where NA is expected, system_profiler would print USB three times, and tmutil would
// list two snapshots where the probe must print 0.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, CatalogueProbeTest,
    testing::Values(
        ProbeCase{"wifiStepOverEthernetNeverReadsThePower", u"network"_s, u"network.wifi_powered"_s,
                  {{u"route"_s, u"echo '  interface: en7'"_s},
                   {u"networksetup"_s, u"case \"$1\" in -listallhardwareports) "_s + hardwarePorts + u" ;; *) echo 'Wi-Fi Power (en0): On' ;; esac"_s}},
                  {u"WIFI_STATE=NOT_WIFI:en7"_s, u"NET_DEFIF=en7"_s, u"NET_WIFI_IFACE=en0"_s, u"NET_WIFI_POWER=NA"_s},
                  true},
        ProbeCase{"noDefaultRouteNoWifiPort", u"network"_s, u"network.default_route"_s,
                  {{u"route"_s, u"exit 1"_s}, {u"networksetup"_s, u"exit 1"_s}},
                  {u"NO_ROUTE"_s, u"NET_DEFAULT_IFACE=NONE"_s, u"NET_WIFI_IFACE=NONE"_s},
                  false},
        ProbeCase{"nothingHung", u"appcrashes"_s, u"apps.no_hung"_s, {{u"ps"_s, u"printf 'Ss\\nR+\\n'"_s}},
                  {u"HUNG_COUNT=0"_s, u"CHECK=OK"_s}, true},
        ProbeCase{"loadJustAboveTwicePerProcessor", u"performance"_s, u"performance.load_ok"_s,
                  {{u"sysctl"_s, u"case \"$2\" in vm.loadavg) echo '{ 16.01 3.00 2.00 }' ;; hw.ncpu) echo 8 ;; esac"_s}},
                  {u"LOAD=KO:16.01"_s}, false},
        ProbeCase{"loadAtTwicePerProcessor", u"performance"_s, u"performance.load_ok"_s,
                  {{u"sysctl"_s, u"case \"$2\" in vm.loadavg) echo '{ 16 3.00 2.00 }' ;; hw.ncpu) echo 8 ;; esac"_s}},
                  {u"LOAD=OK:16"_s}, true},
        ProbeCase{"noLoginItems", u"startup"_s, u"startup.login_items_reasonable"_s, {{u"osascript"_s, u"echo"_s}},
                  {u"LOGIN_ITEMS_COUNT=OK:0"_s}, true},
        ProbeCase{"backupStatusUnreadable", u"timemachine"_s, u"tm.status_ok"_s, {{u"tmutil"_s, u"echo 'Backup'"_s}},
                  {u"TM_STATUS=KO"_s}, false},
        ProbeCase{"usbDevicesSkipTheProfiler", u"usb"_s, u"usb.devices_detected"_s,
                  {{u"ioreg"_s, u"echo '+-o IOUSBHostDevice'"_s}, {u"system_profiler"_s, u"echo USB USB USB"_s}},
                  {u"USB_DEVICES=1"_s, u"USB_CONTROLLERS=0"_s, u"USB_SP_MATCHES=NA"_s, u"USB_CTRL=OK:1"_s}, true},
        ProbeCase{"bluetoothWithoutStateOrPreference", u"bluetooth"_s, u"bluetooth.powered_on"_s,
                  {{u"system_profiler"_s, u"echo 'Bluetooth:'"_s}, {u"defaults"_s, u"exit 1"_s}, {u"pgrep"_s, u"exit 1"_s}},
                  {u"BT_STATE=UNKNOWN"_s, u"BT_SP_STATE=UNKNOWN"_s, u"BT_CTRL_PWR=UNKNOWN"_s, u"BT_DAEMON=NOT_RUNNING"_s},
                  true},  // an undetermined state is not reported as a problem
        ProbeCase{"frenchBluetoothReport", u"bluetooth"_s, u"bluetooth.has_devices"_s,
                  {{u"system_profiler"_s, u"printf 'Bluetooth:\\n  AirPods:\\n    Adresse: AA\\n    Connecté: Oui\\n'"_s}},
                  {u"BT_DEVICES=YES:2"_s}, true},
        ProbeCase{"emptySyncStatus", u"icloud"_s, u"icloud.sync_status"_s, {{u"brctl"_s, u"exit 0"_s}},
                  {u"ICLOUD_SYNC=KO"_s}, false},
        ProbeCase{"mailNotRunning", u"mail"_s, u"mail.running"_s, {{u"pgrep"_s, u"exit 1"_s}},
                  {u"MAIL_PROC=OFF"_s, u"MAIL_PID=NONE"_s}, false},
        ProbeCase{"writeTestInAQuotedFolderLeavesNothing", u"disk"_s, u"disk.write_ok"_s, {},
                  {u"WRITE_TARGET=TOOLS/it's here"_s, u"WRITE_OK"_s}, true},
        ProbeCase{"snapshotsOnlyCountedOnTheSystemVolume", u"disk"_s, u"disk.snapshots_reasonable"_s,
                  {{u"tmutil"_s, u"touch CALLED; echo a; echo b"_s}}, {u"0"_s}, true}),
    [](const testing::TestParamInfo<ProbeCase>& info) { return std::string(info.param.name); });

}  // namespace
