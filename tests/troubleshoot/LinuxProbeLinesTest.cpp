// The Linux table of the troubleshooting catalogue: its shape beside the macOS one, its probes run
// in real zsh against stand-in programs (healthy and faulty outputs, graded in both languages),
// and the read-only probes run for real on this machine.
#include "Velmoras/core/shell/CommandPolicy.h"
#include "Velmoras/core/shell/ParameterSubstitution.h"
#include "Velmoras/troubleshoot/TroubleshootModel.h"
#include "Velmoras/troubleshoot/engine/DiagnosticCatalog.h"
#include "Velmoras/troubleshoot/engine/LinuxCatalog.h"
#include "Velmoras/troubleshoot/engine/LinuxWords.h"
#include "Velmoras/troubleshoot/engine/OutcomeTexts.h"
#include "Velmoras/troubleshoot/engine/StepOutputEvaluator.h"
#include "Velmoras/troubleshoot/screen/DiagnosticsScreenRules.h"
#include "tests/troubleshoot/StandInRunner.h"
#include "tests/troubleshoot/TroubleshootRunFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include "tests/support/ForeignWords.h"

#include <gtest/gtest.h>

#include <map>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// Finds a category of the Linux table by id and returns a reference into the catalogue, which must
// therefore outlive the call. For an unknown id the static empty category is returned, so a search
// in it finds no step or repair and the caller's own assertion reports the failure.
const DiagnosticCategory& linuxCategory(const QString& id) {
    for (const DiagnosticCategory& category : diagnosticCatalog(CommandTable::linuxDesktop)) {
        if (category.id == id) return category;
    }
    static const DiagnosticCategory none;
    return none;
}

// Passes over steps that ask the user a question, even when their key matches, because the callers
// want a line whose output can be graded. The pointer leads into the category given, and null
// means that no such probe exists, so callers assert on it before use.
const DiagnosticStep* stepByKey(const DiagnosticCategory& category, const QString& key) {
    for (const DiagnosticStep& step : category.diagnoseSteps) {
        if (step.evaluatorKey == key && !step.userPrompt) return &step;
    }
    return nullptr;
}

// The Linux catalogue says this desktop's words: no category, step, question or repair text names
// the Mac, the Finder, WindowServer, launchd's agents or the menu bar. The categories whose
// subject has no counterpart here (iCloud, Mail) keep their names.
TEST(LinuxCatalogShapeTest, TextsNameNoMacOSThingWithACounterpartHere) {
    // Findings are gathered across the whole table and reported together, so one run lists each
    // offending text with its category instead of stopping at the first.
    QStringList found;
    for (const DiagnosticCategory& category : diagnosticCatalog(CommandTable::linuxDesktop)) {
        QStringList texts{category.titleFR, category.titleEN, category.descriptionFR, category.descriptionEN};
        for (const DiagnosticStep& step : category.diagnoseSteps) {
            texts << step.titleFR << step.titleEN;
            if (step.userPrompt) {
                texts << step.userPrompt->questionFR << step.userPrompt->questionEN;
                // The answers offered with a question are shown to the user too, so their labels
                // are held to the same rule as the question.
                for (const UserPrompt::PromptChoice& choice : step.userPrompt->choices) texts << choice.labelFR << choice.labelEN;
            }
        }
        for (const DiagnosticRepair& repair : category.repairs) texts << repair.titleFR << repair.titleEN << repair.descriptionFR << repair.descriptionEN;
        for (const QString& finding : test::macOSWords(texts)) found.append(category.id + u": "_s + finding);
    }
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();

    // The phrases, in both languages.
    EXPECT_EQ(troubleshoot::linuxWords(u"La sortie audio est-elle bien réglée sur les haut-parleurs du Mac ?"_s, true),
              u"La sortie audio est-elle bien réglée sur les haut-parleurs de l'ordinateur ?"_s);
    EXPECT_EQ(troubleshoot::linuxWords(u"Is audio output set to Mac speakers?"_s, false), u"Is audio output set to computer speakers?"_s);
    // The phrase is replaced inside a longer text and the rest, here the measured 40%, comes
    // through untouched. The flag selects the language: true for French, false for English.
    EXPECT_EQ(troubleshoot::linuxWords(u"WindowServer CPU high: 40%"_s, false), u"display server CPU high: 40%"_s);
    EXPECT_EQ(troubleshoot::linuxWords(u"Macintosh HD"_s, false), u"Macintosh HD"_s) << "a name is not a phrase";
}

// Compares the two tables position by position. A Linux category keeps the id, evaluator keys,
// questions and fallback keys of its macOS counterpart, while its commands may differ. Steps are
// paired by index, so inserting or reordering a step in one table alone breaks this test.
TEST(LinuxCatalogShapeTest, EveryCategoryKeepsItsStepsKeysAndQuestions) {
    const QList<DiagnosticCategory>& mac = diagnosticCatalog(CommandTable::macOS);
    const QList<DiagnosticCategory>& linux = diagnosticCatalog(CommandTable::linuxDesktop);
    // Fatal on purpose: the loop below uses one index for both lists and would read past the end
    // of the shorter one.
    ASSERT_EQ(mac.size(), linux.size());
    // Default settings are enough here, because only the number of entries built from them is
    // compared.
    const troubleshoot::NetworkResolverSettings resolver;
    for (qsizetype c = 0; c < mac.size(); ++c) {
        const DiagnosticCategory& m = mac.at(c);
        const DiagnosticCategory& l = linux.at(c);
        SCOPED_TRACE(m.id.toStdString());
        // The raw Linux entries are counted as well as the finished catalogue, so a forgotten or
        // surplus entry is reported against its category even where the finished lists have equal
        // lengths.
        const troubleshoot::LinuxCategoryLines lines = troubleshoot::linuxLinesFor(m.id, resolver);
        EXPECT_EQ(lines.steps.size(), m.diagnoseSteps.size()) << "one Linux entry per step";
        EXPECT_EQ(lines.repairs.size(), m.repairs.size()) << "one Linux entry per repair";
        EXPECT_EQ(l.id, m.id);
        // Fatal for the same reason as the category count: the steps are read in pairs by index.
        ASSERT_EQ(l.diagnoseSteps.size(), m.diagnoseSteps.size());
        for (qsizetype i = 0; i < m.diagnoseSteps.size(); ++i) {
            const DiagnosticStep& ms = m.diagnoseSteps.at(i);
            const DiagnosticStep& ls = l.diagnoseSteps.at(i);
            EXPECT_EQ(ls.evaluatorKey, ms.evaluatorKey);
            // The same question in this desktop's words.
            std::optional<UserPrompt> expected = ms.userPrompt;
            // A step without a question stays an empty optional, and the comparison after this
            // block then requires the Linux step to have none either.
            if (expected) {
                expected->questionFR = troubleshoot::linuxWords(expected->questionFR, true);
                expected->questionEN = troubleshoot::linuxWords(expected->questionEN, false);
                // The choices are taken by reference because their labels are rewritten in place
                // in the expected copy.
                for (UserPrompt::PromptChoice& choice : expected->choices) {
                    choice.labelFR = troubleshoot::linuxWords(choice.labelFR, true);
                    choice.labelEN = troubleshoot::linuxWords(choice.labelEN, false);
                }
            }
            EXPECT_EQ(ls.userPrompt, expected);
            EXPECT_EQ(ls.table, CommandTable::linuxDesktop);
            if (ls.autoFix) {
                EXPECT_EQ(ls.autoFix->table, CommandTable::linuxDesktop);
            }
            // Only question steps must have a command. A plain probe may have an empty one, which
            // is how a category with nothing to check on Linux is expressed.
            if (ms.userPrompt) {
                EXPECT_FALSE(ls.command.isEmpty()) << "a question is always asked";
            }
        }
        for (const DiagnosticRepair& repair : l.repairs) {
            // A repair without steps would be offered to the user and then do nothing, so each one
            // needs at least one step, marked as belonging to the Linux table.
            EXPECT_FALSE(repair.steps.isEmpty());
            for (const CommandStep& step : repair.steps) EXPECT_EQ(step.table, CommandTable::linuxDesktop) << step.title.toStdString();
        }
        EXPECT_EQ(l.fallbackProblemKeys, m.fallbackProblemKeys);
    }
}

// Checks both directions: a listed category must have at least one real probe, and a category
// absent from the list must have none. Adding the first Linux probe to a category such as mail
// therefore means adding its id here.
TEST(LinuxCatalogShapeTest, CategoriesWithALinuxMeaningHaveProbesAndTheOthersNone) {
    const QStringList withProbes{u"audio"_s,  u"network"_s,    u"bluetooth"_s,   u"disk"_s,        u"spotlight"_s,
                                 u"printing"_s, u"display"_s, u"appcrashes"_s,  u"performance"_s, u"timemachine"_s,
                                 u"usb"_s,    u"startup"_s,    u"applications"_s};
    for (const DiagnosticCategory& category : diagnosticCatalog(CommandTable::linuxDesktop)) {
        // Question steps are left out of the count, since they carry a command even in a category
        // that has no probe.
        const bool anyProbe = std::any_of(category.diagnoseSteps.cbegin(), category.diagnoseSteps.cend(),
                                          [](const DiagnosticStep& s) { return !s.userPrompt && !s.command.isEmpty(); });
        EXPECT_EQ(anyProbe, withProbes.contains(category.id)) << category.id.toStdString();
    }
}

TEST(LinuxCatalogShapeTest, DestructiveResetsStayAggressiveWithTheirWarningAndAdminRowsSayWhy) {
    struct Reset {
        QString category;
        QString titleEN;
    };
    for (const Reset& reset : {Reset{u"network"_s, u"Reset network configuration"_s},
                               Reset{u"bluetooth"_s, u"Reset Bluetooth module"_s},
                               Reset{u"printing"_s, u"Reset print system"_s}}) {
        const DiagnosticCategory& category = linuxCategory(reset.category);
        // Repairs are looked up by their English title, so renaming one of these three in the
        // catalogue means changing it here as well.
        const auto found = std::find_if(category.repairs.cbegin(), category.repairs.cend(),
                                        [&](const DiagnosticRepair& r) { return r.titleEN == reset.titleEN; });
        // Must stop the test before the iterator is dereferenced below.
        ASSERT_NE(found, category.repairs.cend()) << reset.titleEN.toStdString();
        EXPECT_EQ(found->risk, ActionRisk::aggressive);
        // The warning is optional, so its presence is tested before its text is read; an empty
        // warning counts as none.
        EXPECT_TRUE(found->warningEN && !found->warningEN->isEmpty());
        // The lines log what they delete.
        EXPECT_TRUE(found->steps.first().command.contains(u"_DELETED="_s)) << found->steps.first().command.toStdString();
    }
    // Rows that change the system as root go through the administrator runner; polkit rows run
    // as the user.
    for (const DiagnosticCategory& category : diagnosticCatalog(CommandTable::linuxDesktop)) {
        for (const DiagnosticRepair& repair : category.repairs) {
            for (const CommandStep& step : repair.steps) {
                // The equality works both ways: a line with `sudo` must be flagged for the
                // administrator runner, and a flagged line must contain `sudo`. A mismatch would
                // send a privileged line through the ordinary runner, or raise rights for a line
                // that does not use them.
                EXPECT_EQ(step.command.contains(u"sudo "_s), step.requiresAdmin)
                    << category.id.toStdString() << ": " << step.title.toStdString();
                EXPECT_FALSE(step.requiresAdmin && step.command.contains(u"nmcli"_s)) << "NetworkManager asks polkit";
            }
        }
    }
}

// What came back for one line: the gate's full result, including the reason when the line could
// not be checked, and a copy of its output for short comparisons.
struct LineRun {
    troubleshoot::CatalogCommandResult ran;
    QString output;
};

// One line through the troubleshooting gate with the Linux policy, its stand-ins installed.
LineRun runThroughGate(const troubleshoot::CatalogLine& line, const std::map<QString, QString>& standIns,
                       const QMap<QString, QString>& extraEnvironment = {}, bool realPath = false) {
    QTemporaryDir bin;
    test::installStandIns(bin.path(), standIns);
    auto runner = std::make_shared<test::StandInRunner>();
    QProcessEnvironment environment = test::standInEnvironment(realPath ? QString() : bin.path());
    // Inserted after the base environment is built, so a case's own value, such as DISPLAY,
    // replaces one already there.
    for (auto it = extraEnvironment.cbegin(); it != extraEnvironment.cend(); ++it) environment.insert(it.key(), it.value());
    runner->environment = environment;
    CommandPolicy policy;
    // Selects the policy's rules for a system other than macOS, as the Linux lines need.
    policy.setSystem(CommandPolicy::System::other);
    troubleshoot::CatalogCommandGate gate(runner, nullptr, nullptr, &policy, [&](const QString& program) {
        return standIns.count(program) > 0 || troubleshoot::programIsInstalled(program);
    });
    // Filled by the callback, which may fire during `run` or later from the event loop. The loop
    // below handles both: it is skipped when the answer is already there.
    std::optional<troubleshoot::CatalogCommandResult> answer;
    gate.run(line, {}, [&](const troubleshoot::CatalogCommandResult& r) { answer = r; });
    // Turns the event loop until the process has finished. The bound keeps a line that never
    // answers from hanging the suite; the caller then gets an empty LineRun, whose missing output
    // fails its comparison.
    for (int turn = 0; turn < 100000 && !answer; ++turn) QCoreApplication::processEvents();
    if (!answer) return {};
    return {*answer, answer->result.output};
}

// The verdict a case expects. The first two come from grading the output; `notChecked` comes from
// the gate, which gives a reason instead of a result when the line's program or service is not
// available.
enum class Kind { ok, problem, notChecked };

// One row of the tables below. `standIns` maps a program's name to the shell code that plays it,
// and `environment` adds variables such as DISPLAY. The two details are the complete texts
// expected from the grader, so a change of wording fails the row. They stay empty for
// `notChecked`, where nothing is graded.
struct ProbeCase {
    const char* name;
    QString category;
    QString key;
    std::map<QString, QString> standIns;
    QMap<QString, QString> environment;
    Kind kind;
    QString detailFR;
    QString detailEN;
};

class LinuxProbeTest : public testing::TestWithParam<ProbeCase> {};

TEST_P(LinuxProbeTest, GradesTheProgramsOutput) {
    const ProbeCase& c = GetParam();
    const DiagnosticStep* step = stepByKey(linuxCategory(c.category), c.key);
    ASSERT_NE(step, nullptr);
    QString command = step->command;
    // The disk line is written for a chosen mount point, which has to be filled in before the line
    // can run; the root stands for the user's choice.
    command = substituteParameters(command, {{u"DISK_TARGET_MOUNT"_s, u"/"_s}});
    const LineRun run = runThroughGate(TroubleshootModel::probeLine(*step, command), c.standIns, c.environment);
    // There is no usable output to grade in this case, so the test ends once a reason has been
    // given.
    if (c.kind == Kind::notChecked) {
        EXPECT_TRUE(run.ran.unavailableReason.has_value()) << run.output.toStdString();
        return;
    }
    ASSERT_FALSE(run.ran.unavailableReason.has_value()) << run.output.toStdString();
    // The line runs once and its output is graded twice, since the language affects only the
    // grader's text and not the command.
    for (const bool french : {true, false}) {
        const DiagnosticStepResult graded = troubleshoot::evaluateStepOutput(c.key, run.output, run.ran.result.exitCode, french);
        const QString& detail = french ? c.detailFR : c.detailEN;
        // Compares the whole result, verdict and text together, so the right sentence under the
        // wrong verdict still fails.
        EXPECT_EQ(graded, c.kind == Kind::ok ? DiagnosticStepResult::ok(detail) : DiagnosticStepResult::problem(detail))
            << (french ? "fr: " : "en: ") << graded.detail().toStdString() << " | output: " << run.output.toStdString();
    }
}

const QString pactlUp = u"case \"$1\" in info) exit 0 ;; "_s;
// Adds the test's arms and closes the `case`. For example, `list) exit 0 ;;` gives a server that
// answers `info` and lists no sinks. A subcommand without an arm prints nothing and succeeds.
QString pactl(const QString& cases) { return pactlUp + cases + u" esac"_s; }
const QString nmRunning = u"case \"$*\" in *RUNNING*) echo running ;; *radio*) echo "_s;
QString nmcli(const QString& radio, const QString& devices) {
    return nmRunning + radio + u" ;; *DEVICE,TYPE*) printf '"_s + devices + u"' ;; esac"_s;
}
QString route(const QString& device) {
    return u"case \"$*\" in *'route show default'*) echo 'default via 192.168.1.1 dev "_s + device +
           u" proto dhcp metric 600' ;; *'addr show'*) echo '2: "_s + device +
           u"    inet 192.168.1.20/24 brd 192.168.1.255 scope global dynamic' ;; esac"_s;
}
// Success without output: the command works and the routing table has no default entry, which is
// different from `ip` failing.
const QString noRoute = u"exit 0"_s;

// A server that answers but lists no sinks is a problem, while a pactl that fails at every call
// makes the same kind of line not checked, since nothing is then known about the sound. The volume
// is read as a percentage: `42598 /  65%` must give 65%, and 0% on both channels is a problem. The
// lambda turns each case's name into the test's suffix, so names must be unique within a suite and
// use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Audio, LinuxProbeTest,
    testing::Values(
        ProbeCase{"muted", u"audio"_s, u"audio.not_muted"_s, {{u"pactl"_s, pactl(u"get-sink-mute) echo 'Mute: yes' ;;"_s)}}, {},
                  Kind::problem, u"Son coupé (muet)"_s, u"Sound muted (muted)"_s},
        ProbeCase{"not_muted", u"audio"_s, u"audio.not_muted"_s, {{u"pactl"_s, pactl(u"get-sink-mute) echo 'Mute: no' ;;"_s)}},
                  {}, Kind::ok, u"Son activé"_s, u"Sound activated"_s},
        ProbeCase{"volume_zero", u"audio"_s, u"audio.volume_nonzero"_s,
                  {{u"pactl"_s, pactl(u"get-sink-volume) echo 'Volume: front-left: 0 /   0% / -inf dB,   front-right: 0 /   0% / -inf dB' ;;"_s)}},
                  {}, Kind::problem, u"Volume à 0%"_s, u"Volume at 0%"_s},
        ProbeCase{"volume", u"audio"_s, u"audio.volume_nonzero"_s,
                  {{u"pactl"_s, pactl(u"get-sink-volume) echo 'Volume: front-left: 42598 /  65% / -11.23 dB' ;;"_s)}}, {},
                  Kind::ok, u"Volume : 65%"_s, u"Volume: 65%"_s},
        ProbeCase{"no_sinks", u"audio"_s, u"audio.devices_present"_s, {{u"pactl"_s, pactl(u"list) exit 0 ;;"_s)}}, {},
                  Kind::problem, u"Aucun périphérique audio trouvé"_s, u"No audio devices found"_s},
        ProbeCase{"sinks", u"audio"_s, u"audio.devices_present"_s,
                  {{u"pactl"_s, pactl(u"list) printf '47\\talsa_output.pci-0000_00_1f.3.analog-stereo\\tPipeWire\\ts32le 2ch 48000Hz\\tRUNNING\\n' ;;"_s)}},
                  {}, Kind::ok, u"Périphériques audio détectés"_s, u"Audio devices detected"_s},
        ProbeCase{"no_sound_server", u"audio"_s, u"audio.not_muted"_s, {{u"pactl"_s, u"echo 'Connection failure' >&2; exit 1"_s}},
                  {}, Kind::notChecked, {}, {}}),
    [](const testing::TestParamInfo<ProbeCase>& info) { return std::string(info.param.name); });

// The Wi-Fi check depends on two programs: `ip` names the active interface and nmcli gives the
// radio state and the interface's type. A wired route is therefore fine and named as such, and a
// radio that is off with no route is a problem. When nmcli exits with 8, the check is not made
// although a route exists. In `interface_down` the route names eth0 but the address query prints
// nothing, which must read as inactive. The two LISTEN rows of `ss` must give a count of 2.
INSTANTIATE_TEST_SUITE_P(
    Network, LinuxProbeTest,
    testing::Values(
        ProbeCase{"no_default_route", u"network"_s, u"network.default_route"_s, {{u"ip"_s, noRoute}}, {}, Kind::problem,
                  u"Aucune route réseau par défaut"_s, u"No default network route"_s},
        ProbeCase{"default_route", u"network"_s, u"network.default_route"_s, {{u"ip"_s, route(u"wlp2s0"_s)}}, {}, Kind::ok,
                  u"Interface active : wlp2s0"_s, u"Active interface: wlp2s0"_s},
        ProbeCase{"wifi_off", u"network"_s, u"network.wifi_powered"_s,
                  {{u"ip"_s, noRoute}, {u"nmcli"_s, nmcli(u"disabled"_s, u""_s)}}, {}, Kind::problem, u"Wi-Fi désactivé"_s,
                  u"Wi-Fi disabled"_s},
        ProbeCase{"wifi_on", u"network"_s, u"network.wifi_powered"_s,
                  {{u"ip"_s, route(u"wlp2s0"_s)}, {u"nmcli"_s, nmcli(u"enabled"_s, u"wlp2s0:wifi\\nlo:loopback\\n"_s)}}, {},
                  Kind::ok, u"Wi-Fi activé"_s, u"Wi-Fi enabled"_s},
        ProbeCase{"ethernet", u"network"_s, u"network.wifi_powered"_s,
                  {{u"ip"_s, route(u"enp3s0"_s)}, {u"nmcli"_s, nmcli(u"enabled"_s, u"enp3s0:ethernet\\n"_s)}}, {}, Kind::ok,
                  u"Connexion via enp3s0 (Ethernet/autre)"_s, u"Connection via enp3s0 (Ethernet/other)"_s},
        ProbeCase{"no_network_manager", u"network"_s, u"network.wifi_powered"_s,
                  {{u"ip"_s, route(u"wlp2s0"_s)}, {u"nmcli"_s, u"exit 8"_s}}, {}, Kind::notChecked, {}, {}},
        ProbeCase{"address", u"network"_s, u"network.has_ip"_s, {{u"ip"_s, route(u"wlp2s0"_s)}}, {}, Kind::ok,
                  u"IP : 192.168.1.20"_s, u"IP: 192.168.1.20"_s},
        ProbeCase{"interface_down", u"network"_s, u"network.interface_up"_s,
                  {{u"ip"_s, u"case \"$*\" in *'route show default'*) echo 'default via 10.0.0.1 dev eth0' ;; esac"_s}}, {},
                  Kind::problem, u"Interface réseau inactive (eth0)"_s, u"Inactive network interface (eth0)"_s},
        ProbeCase{"ping_fails", u"network"_s, u"network.ping_ok"_s, {{u"ping"_s, u"echo '2 packets transmitted, 0 received'; exit 1"_s}},
                  {}, Kind::problem, u"Pas de réponse ping — pas d'accès internet"_s, u"No ping response — no internet access"_s},
        ProbeCase{"dns_fails", u"network"_s, u"network.dns_resolves"_s, {{u"getent"_s, u"exit 2"_s}}, {}, Kind::problem,
                  u"Échec de résolution DNS"_s, u"DNS resolution failure"_s},
        ProbeCase{"listening_ports", u"network"_s, u"network.listening_ports"_s,
                  {{u"ss"_s, u"printf 'LISTEN 0 128 127.0.0.1:631 0.0.0.0:*\\nLISTEN 0 128 0.0.0.0:22 0.0.0.0:*\\n'"_s}}, {},
                  Kind::ok, u"2 ports en écoute"_s, u"2 listening ports"_s}),
    [](const testing::TestParamInfo<ProbeCase>& info) { return std::string(info.param.name); });

const QString btShow = u"case \"$*\" in show) printf 'Controller 00:1A:7D:DA:71:13 (public)\\n\\tPowered: %s\\n\\tDiscoverable: %s\\n' "_s;

INSTANTIATE_TEST_SUITE_P(
    Bluetooth, LinuxProbeTest,
    testing::Values(
        ProbeCase{"soft_blocked", u"bluetooth"_s, u"bluetooth.powered_on"_s,
                  {{u"rfkill"_s, u"printf '1: hci0: Bluetooth\\n\\tSoft blocked: yes\\n\\tHard blocked: no\\n'"_s},
                   {u"bluetoothctl"_s, btShow + u"no no ;; esac"_s}},
                  {}, Kind::problem, u"Module Bluetooth désactivé"_s, u"Bluetooth module disabled"_s},
        ProbeCase{"powered", u"bluetooth"_s, u"bluetooth.powered_on"_s,
                  {{u"rfkill"_s, u"printf '1: hci0: Bluetooth\\n\\tSoft blocked: no\\n'"_s}, {u"bluetoothctl"_s, btShow + u"yes no ;; esac"_s}},
                  {}, Kind::ok, u"Module Bluetooth activé"_s, u"Bluetooth module activated"_s},
        ProbeCase{"no_controller", u"bluetooth"_s, u"bluetooth.powered_on"_s,
                  {{u"rfkill"_s, u"exit 0"_s}, {u"bluetoothctl"_s, u"echo 'No default controller available'"_s}}, {},
                  Kind::notChecked, {}, {}},
        ProbeCase{"hidden", u"bluetooth"_s, u"bluetooth.discoverable_state"_s, {{u"bluetoothctl"_s, btShow + u"yes no ;; esac"_s}},
                  {}, Kind::problem, u"Mac non visible pour l'appairage Bluetooth"_s, u"Mac not visible for Bluetooth pairing"_s},
        ProbeCase{"paired", u"bluetooth"_s, u"bluetooth.has_devices"_s,
                  {{u"bluetoothctl"_s, u"echo 'Device 38:18:4C:0A:11:22 WH-1000XM4'"_s}}, {}, Kind::ok,
                  u"Appareils Bluetooth détectés (1)"_s, u"Bluetooth devices detected (1)"_s}),
    [](const testing::TestParamInfo<ProbeCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    PrintingDisplayAndMore, LinuxProbeTest,
    testing::Values(
        ProbeCase{"queue_blocked", u"printing"_s, u"printing.queue_clear"_s,
                  {{u"lpstat"_s, u"printf 'Office-1 alice 1024 Mon 10:00\\nOffice-2 alice 2048 Mon 10:01\\n'"_s}}, {},
                  Kind::problem, u"Travaux bloqués dans la file"_s, u"Jobs stuck in queue"_s},
        ProbeCase{"queue_empty", u"printing"_s, u"printing.queue_clear"_s, {{u"lpstat"_s, u"exit 0"_s}}, {}, Kind::ok,
                  u"File d'impression vide"_s, u"Empty print queue"_s},
        ProbeCase{"no_printer", u"printing"_s, u"printing.has_printers"_s,
                  {{u"lpstat"_s, u"echo 'lpstat: No destinations added.' >&2; exit 1"_s}}, {}, Kind::problem,
                  u"Aucune imprimante configurée (0)"_s, u"No printer configured (0)"_s},
        ProbeCase{"printer", u"printing"_s, u"printing.has_printers"_s,
                  {{u"lpstat"_s, u"case \"$1\" in -p) echo 'printer Office is idle.  enabled since Mon 10:00' ;; -v) echo 'device for Office: ipp://10.0.0.5/ipp/print' ;; -e) echo Office ;; esac"_s}},
                  {}, Kind::ok, u"Imprimantes configurées: 1"_s, u"Configured printers: 1"_s},
        ProbeCase{"no_session", u"display"_s, u"display.resolution_ok"_s, {{u"xrandr"_s, u"exit 1"_s}}, {}, Kind::notChecked, {}, {}},
        ProbeCase{"resolution", u"display"_s, u"display.resolution_ok"_s,
                  {{u"xrandr"_s, u"printf 'Screen 0: current 1920 x 1080\\nHDMI-1 connected\\n   1920x1080     60.00*+\\n'"_s}},
                  {{u"DISPLAY"_s, u":0"_s}}, Kind::ok, u"Résolution: 1920x1080"_s, u"Resolution: 1920x1080"_s},
        // xrandr reads X displays only: a Wayland session without Xwayland is not checked.
        ProbeCase{"wayland_only_resolution", u"display"_s, u"display.resolution_ok"_s, {{u"xrandr"_s, u"exit 1"_s}},
                  {{u"WAYLAND_DISPLAY"_s, u"wayland-0"_s}}, Kind::notChecked, {}, {}},
        // The display servers a Linux desktop runs: X servers (Xvfb included), Wayland compositors.
        ProbeCase{"xvfb_serves", u"display"_s, u"display.ws_running"_s, {{u"ps"_s, u"printf 'zsh\nXvfb\nVelmoras\n'"_s}},
                  {{u"DISPLAY"_s, u":99"_s}}, Kind::ok, u"WindowServer actif"_s, u"WindowServer active"_s},
        ProbeCase{"xwayland_serves", u"display"_s, u"display.ws_running"_s, {{u"ps"_s, u"printf 'systemd\nXwayland\n'"_s}},
                  {{u"DISPLAY"_s, u":0"_s}}, Kind::ok, u"WindowServer actif"_s, u"WindowServer active"_s},
        ProbeCase{"sway_serves", u"display"_s, u"display.ws_running"_s, {{u"ps"_s, u"printf 'sway\nfoot\n'"_s}},
                  {{u"WAYLAND_DISPLAY"_s, u"wayland-1"_s}}, Kind::ok, u"WindowServer actif"_s, u"WindowServer active"_s},
        ProbeCase{"no_display_server", u"display"_s, u"display.ws_running"_s, {{u"ps"_s, u"printf 'zsh\nssh\n'"_s}},
                  {{u"DISPLAY"_s, u":0"_s}}, Kind::problem, u"WindowServer inactif"_s, u"WindowServer inactive"_s},
        ProbeCase{"xvfb_cpu", u"display"_s, u"display.ws_cpu_ok"_s, {{u"ps"_s, u"printf ' 3.5 Xvfb\n 90.0 cc1plus\n'"_s}},
                  {{u"DISPLAY"_s, u":99"_s}}, Kind::ok, u"WindowServer CPU: 3.5%"_s, u"WindowServer CPU: 3.5%"_s},
        ProbeCase{"hung_process", u"appcrashes"_s, u"apps.no_hung"_s, {{u"ps"_s, u"printf 'S bash\\nD mount.nfs\\n'"_s}}, {},
                  Kind::problem, u"1 process bloqué(s): mount.nfs"_s, u"1 blocked process(es): mount.nfs"_s},
        ProbeCase{"many_crashes", u"appcrashes"_s, u"apps.recent_crashes"_s,
                  {{u"coredumpctl"_s, u"for i in 1 2 3 4 5 6 7; do echo \"Mon 2026-12-14 10:0$i CET 12$i 1000 1000 SIGSEGV present /usr/bin/app\"; done"_s}},
                  {}, Kind::problem, u"7 crash(s) récents"_s, u"7 recent crash(es)"_s},
        ProbeCase{"full_disk", u"disk"_s, u"disk.space_ok"_s,
                  {{u"df"_s, u"printf 'Filesystem Size Used Avail Use%% Mounted on\\n/dev/nvme0n1p2 468G 455G 13G 98%% /\\n'"_s}}, {},
                  Kind::problem, u"Disque quasi plein (98% utilisé)"_s, u"Disk almost full (98% used)"_s},
        ProbeCase{"smart_failing", u"disk"_s, u"disk.smart_ok"_s,
                  {{u"findmnt"_s, u"echo /dev/sda2"_s}, {u"lsblk"_s, u"echo sda"_s}, {u"sudo"_s, u"\"$@\""_s},
                   {u"smartctl"_s, u"echo 'SMART overall-health self-assessment test result: FAILED!'"_s}},
                  {}, Kind::problem, u"SMART : défaillance détectée !"_s, u"SMART: failure detected!"_s},
        ProbeCase{"indexing_masked", u"spotlight"_s, u"spotlight.indexing_enabled"_s,
                  {{u"tracker3"_s, u"exit 0"_s}, {u"systemctl"_s, u"case \"$*\" in *show-environment*) exit 0 ;; *is-enabled*) echo masked ;; esac"_s}},
                  {}, Kind::problem, u"Indexation Spotlight désactivée"_s, u"Spotlight indexing disabled"_s},
        ProbeCase{"no_backup", u"timemachine"_s, u"tm.recent_backup"_s,
                  {{u"deja-dup"_s, u"exit 0"_s}, {u"gsettings"_s, u"echo \"''\""_s}}, {}, Kind::problem,
                  u"Aucune sauvegarde trouvée"_s, u"No backups found"_s},
        ProbeCase{"many_user_services", u"startup"_s, u"startup.user_agents_reasonable"_s,
                  {{u"systemctl"_s, u"case \"$*\" in *show-environment*) exit 0 ;; *list-unit-files*) for i in $(seq 1 25); do echo \"unit$i.service enabled enabled\"; done ;; esac"_s}},
                  {}, Kind::problem, u"25 LaunchAgents utilisateur"_s, u"25 LaunchAgents user"_s}),
    [](const testing::TestParamInfo<ProbeCase>& info) { return std::string(info.param.name); });

// Where NetworkManager does not run, every fix and repair that drives it says so (not checked)
// instead of reporting the machine's unchanged state as a success.
TEST(LinuxProbeRealRunTest, NetworkManagerRepairsSayWhenItDoesNotRun) {
    // Collects the fixes and repair steps by their use of `nmcli` instead of by name, so a line
    // added to the catalogue later is covered without touching this test.
    const DiagnosticCategory& network = linuxCategory(u"network"_s);
    QList<std::pair<QString, troubleshoot::CatalogLine>> lines;
    for (const DiagnosticStep& step : network.diagnoseSteps)
        if (step.autoFix && step.autoFix->command.contains(u"nmcli"_s))
            lines.append({step.evaluatorKey + u" fix"_s, TroubleshootModel::fixLine(*step.autoFix)});
    for (const DiagnosticRepair& repair : network.repairs)
        for (const CommandStep& step : repair.steps)
            if (step.command.contains(u"nmcli"_s))
                lines.append({repair.titleEN, TroubleshootModel::repairStepLine(repair, step, step.command)});
    // Guards against a search that finds too little, since an empty list would let the loop below
    // pass without testing anything.
    ASSERT_GE(lines.size(), 7);
    // This nmcli prints `stopped` when asked whether the service runs and otherwise prints
    // nothing, yet exits with success each time. A line that skipped the question and trusted exit
    // codes would look as if it had worked. `ip` still reports a default route, so a line cannot
    // stop merely for want of an interface.
    const std::map<QString, QString> stopped{{u"nmcli"_s, u"echo \"$*\" >> \"$HOME/nmcli.calls\"; case \"$*\" in *RUNNING*) echo 'stopped' ;; esac"_s},
                                             {u"ip"_s, u"echo 'default via 10.0.0.1 dev eth0'"_s}};
    for (const auto& [name, line] : lines) {
        SCOPED_TRACE(name.toStdString());
        const LineRun run = runThroughGate(line, stopped);
        EXPECT_TRUE(run.ran.unavailableReason.has_value()) << run.output.toStdString();
        // The line names what it needs, for the question after it and the run's verdict.
        EXPECT_EQ(run.ran.missingService, std::optional(u"NetworkManager"_s));
    }
}

// Probes that only read run for real here: each grades this machine's state (or says it cannot),
// never an error nor an unreadable output.
TEST(LinuxProbeRealRunTest, ReadOnlyProbesGradeThisMachine) {
    const QList<std::pair<QString, QString>> probes{
        {u"performance"_s, u"performance.memory_ok"_s}, {u"performance"_s, u"performance.swap_ok"_s},
        {u"performance"_s, u"performance.load_ok"_s},   {u"performance"_s, u"performance.thermal_ok"_s},
        {u"startup"_s, u"startup.login_items_reasonable"_s}, {u"startup"_s, u"startup.system_agents_reasonable"_s},
        {u"startup"_s, u"startup.daemons_reasonable"_s},     {u"usb"_s, u"usb.devices_detected"_s},
        {u"usb"_s, u"usb.thunderbolt_ok"_s},                  {u"appcrashes"_s, u"apps.no_hung"_s},
        {u"applications"_s, u"applications.list_available"_s}, {u"disk"_s, u"disk.space_ok"_s},
        {u"audio"_s, u"audio.not_muted"_s},                   {u"display"_s, u"display.ws_running"_s},
    };
    for (const auto& [categoryId, key] : probes) {
        SCOPED_TRACE(key.toStdString());
        const DiagnosticStep* step = stepByKey(linuxCategory(categoryId), key);
        ASSERT_NE(step, nullptr);
        const QString command = substituteParameters(step->command, {{u"DISK_TARGET_MOUNT"_s, u"/"_s}});
        const LineRun run = runThroughGate(TroubleshootModel::probeLine(*step, command), {}, {}, true);
        if (run.ran.unavailableReason) continue;  // its program or service is not on this machine
        const DiagnosticStepResult graded = troubleshoot::evaluateStepOutput(key, run.output, run.ran.result.exitCode, false);
        // The state of the machine is unknown, so a problem is as good an answer as a healthy
        // result. What matters is that the evaluator recognised the output and reached one of the
        // two.
        EXPECT_TRUE(graded.is<DiagnosticStepResult::Ok>() || graded.is<DiagnosticStepResult::Problem>())
            << graded.detail().toStdString();
        // Catches a verdict of the right kind whose text admits that the output could not be read.
        // The output is printed so that the unexpected format can be seen.
        EXPECT_FALSE(graded.detail().contains(u"interpretable"_s)) << run.output.toStdString();
    }
}

// The process lookups of the backup and indexer lines run inside a shell whose command line holds
// their pattern: they must find the program, never that shell. Real zsh, real pgrep and pkill,
// with a decoy process standing for the program.
TEST(LinuxProbeRealRunTest, ProcessLookupsNeverFindTheShellThatRunsThem) {
    // Asks the real pgrep whether some process has the pattern in its full command line. Exit code
    // 0 means at least one match.
    const auto running = [](const QString& pattern) {
        QProcess pgrep;  // no shell in between: pgrep never lists itself
        pgrep.start(u"pgrep"_s, {u"-f"_s, pattern});
        pgrep.waitForFinished(10000);
        return pgrep.exitCode() == 0;
    };
    // A real backup or indexer would make the first expectations wrong, and the stop repair tried
    // further down would end a user's running backup.
    if (running(u"duplicity"_s) || running(u"tracker-miner-fs-3"_s))
        GTEST_SKIP() << "a real backup or indexer runs on this machine";
    // These only make the programs appear installed and the services reachable. In particular,
    // `systemctl` reports success without starting anything, while pgrep and pkill stay the real
    // ones.
    const std::map<QString, QString> installed{{u"deja-dup"_s, u"exit 0"_s},
                                               {u"tracker3"_s, u"exit 0"_s},
                                               {u"systemctl"_s, u"exit 0"_s}};
    const DiagnosticCategory& backups = linuxCategory(u"timemachine"_s);
    const DiagnosticStep* status = stepByKey(backups, u"tm.status_ok"_s);
    const DiagnosticStep* indexer = stepByKey(linuxCategory(u"spotlight"_s), u"spotlight.daemon_running"_s);
    ASSERT_NE(status, nullptr);
    ASSERT_NE(indexer, nullptr);

    // Nothing runs: the probes say so, and restarting an indexer that does not come up fails.
    EXPECT_EQ(runThroughGate(TroubleshootModel::probeLine(*status, status->command), installed).output, u"TM_STATUS=OK"_s);
    // With no indexer running, the only command line that could hold the pattern is that of the
    // shell running this probe, so ON here would mean that the probe had found itself.
    EXPECT_EQ(runThroughGate(TroubleshootModel::probeLine(*indexer, indexer->command), installed).output, u"MDS=OFF"_s);
    for (const DiagnosticRepair& repair : linuxCategory(u"spotlight"_s).repairs) {
        SCOPED_TRACE(repair.titleEN.toStdString());
        // Only the first step is run below, so a repair that gained a second step would otherwise
        // go partly untested.
        ASSERT_EQ(repair.steps.size(), 1);
        const CommandStep& step = repair.steps.first();
        const LineRun run = runThroughGate(TroubleshootModel::repairStepLine(repair, step, step.command), installed);
        EXPECT_TRUE(run.output.endsWith(u"REPAIR=KO"_s)) << run.output.toStdString() << " | " << run.ran.unavailableReason.value_or(QString()).toStdString();
    }

    // A backup runs: it is seen, and stopping it stops it and reports so from a shell that lived.
    QProcess decoy;
    // `exec -a` replaces zsh with `sleep` under an invented name, so the process QProcess started
    // is the decoy itself, and pgrep sees `duplicity-decoy` in its command line. The 60 seconds
    // leave ample time for the checks that follow.
    decoy.start(u"/usr/bin/zsh"_s, {u"-c"_s, u"exec -a duplicity-decoy sleep 60"_s});
    ASSERT_TRUE(decoy.waitForStarted());
    // Polls for up to 5 seconds, 50 times 100 ms, since a started process need not be visible to
    // pgrep at once.
    for (int wait = 0; wait < 50 && !running(u"duplicity-decoy"_s); ++wait) QThread::msleep(100);
    // Fatal, because without a visible decoy the checks below would say nothing about how a
    // running backup is handled.
    ASSERT_TRUE(running(u"duplicity-decoy"_s));
    EXPECT_EQ(runThroughGate(TroubleshootModel::probeLine(*status, status->command), installed).output, u"TM_STATUS=BUSY"_s);
    // Relies on the stop repair being the first one of this category.
    const DiagnosticRepair& stop = backups.repairs.first();
    ASSERT_EQ(stop.steps.size(), 1);
    const LineRun stopped = runThroughGate(TroubleshootModel::repairStepLine(stop, stop.steps.first(), stop.steps.first().command), installed);
    // If the kill pattern also matched the shell running the line, that shell would die before it
    // printed anything; a normal exit with REPAIR=OK shows that it survived.
    EXPECT_EQ(stopped.ran.result.exitCode, 0);
    EXPECT_EQ(stopped.output, u"REPAIR=OK"_s);
    // Confirms that the process is really gone, and not merely reported as stopped.
    EXPECT_FALSE(running(u"duplicity-decoy"_s));
    // Cleans up in case the repair left the decoy alive; after a successful stop there is nothing
    // left to kill.
    decoy.kill();
    decoy.waitForFinished(5000);

    // The indexer runs: it is seen by its program.
    QProcess miner;
    // The invented name is a full path, as the indexer's command line would show when started from
    // its installed location.
    miner.start(u"/usr/bin/zsh"_s, {u"-c"_s, u"exec -a /usr/libexec/tracker-miner-fs-3 sleep 60"_s});
    ASSERT_TRUE(miner.waitForStarted());
    // The same wait of up to 5 seconds. If the decoy never shows up, the comparison below fails
    // with OFF instead of ON.
    for (int wait = 0; wait < 50 && !running(u"tracker-miner-fs-3"_s); ++wait) QThread::msleep(100);
    EXPECT_EQ(runThroughGate(TroubleshootModel::probeLine(*indexer, indexer->command), installed).output, u"MDS=ON"_s);
    miner.kill();
    miner.waitForFinished(5000);
}

// Whole diagnoses with the Linux table on a scripted runner.
struct LinuxDiagnosisTest : testing::Test, test::TroubleshootRunFixture {
    // Connects the fixture's model to scripted parts, so a whole diagnosis runs without real
    // commands or delays. The lambdas capture `this` and read `dryRun` and `missing` at each call,
    // so a test can still change both after construction.
    LinuxDiagnosisTest() {
        policy.setSystem(CommandPolicy::System::other);
        TroubleshootModel::Sources sources;
        sources.commandRunner = runner;
        // Pauses are skipped by resuming at once, inside the call that asked for the delay, so no
        // test waits on real time.
        sources.schedule = [](std::chrono::milliseconds, std::function<void()> resume) { resume(); };
        sources.isDryRun = [this] { return dryRun; };
        sources.policy = &policy;
        // A program is present unless the test names it, so each test lists just what its imagined
        // machine lacks.
        sources.programExists = [this](const QString& program) { return !missing.contains(program); };
        model->setSources(std::move(sources));
    }
    // A category that was never started has no entry and is reported as idle.
    SmartTroubleshootState state(const QString& id) const {
        return model->smartTroubleshootStates().value(id, SmartTroubleshootState::idle());
    }
    QList<TroubleshootEvent> events(const QString& id) const { return model->smartTroubleshootEvents().value(id); }
    // Tells whether the run recorded at least one event of the given kind, whatever values that
    // event carries.
    template <typename Case>
    bool has(const QString& id) const {
        const QList<TroubleshootEvent> list = events(id);
        return std::any_of(list.cbegin(), list.cend(), [](const TroubleshootEvent& e) { return e.is<Case>(); });
    }
    // Joins the log for searching and drops the error flag stored with each line.
    QString logText() const {
        QStringList lines;
        for (const auto& [line, error] : log) lines.append(line);
        return lines.join(u'\n');
    }
    // Answers every approval with `approve` and every question with no, until the run ends.
    bool runToEnd(const QString& id, const std::function<bool(const DiagnosticRepair&)>& approve) {
        // The round limit turns a diagnosis that keeps asking into a false return, which the
        // caller's assertion reports, instead of an endless loop.
        for (int round = 0; round < 50; ++round) {
            // A run stops in one of three ways: it has ended, it awaits approval of a repair, or
            // it awaits an answer to a question. Each round handles one such stop.
            waitUntil([&] {
                return state(id).is<SmartTroubleshootState::Completed>() || model->smartTroubleshootContinuations.contains(id) ||
                       model->smartTroubleshootPromptContinuations.contains(id);
            });
            if (state(id).is<SmartTroubleshootState::Completed>()) return true;
            if (model->smartTroubleshootContinuations.contains(id)) {
                // Copied before the approval is given, since resolving it lets the run go on and
                // may change the pending entry.
                const DiagnosticRepair pending = model->smartTroubleshootPendingRepair().value(id);
                // Recorded whether or not the repair is then approved, so tests can check what was
                // proposed apart from what ran.
                offered.append(pending.titleEN);
                model->resolvePendingRepairApproval(id, approve(pending));
            } else if (model->smartTroubleshootPromptContinuations.contains(id)) {
                // Questions get no for an answer, so a test that needs a yes has to drive the run
                // itself, as the offline network test does.
                model->answerPendingPrompt(id, false);
            }
        }
        // Reached only when the rounds are used up without the run ending.
        return false;
    }
    // Programs this imagined machine does not have, read by the `programExists` source.
    QSet<QString> missing;
    // English titles of the repairs proposed so far, in order. Tests that run more than once must
    // clear it between runs.
    QStringList offered;
};

TEST_F(LinuxDiagnosisTest, AMacOnlyCategorySaysSoAtItsStart) {
    EXPECT_FALSE(model->categoryCheckableHere(u"mail"_s));
    model->startSmartDiagnosis(u"mail"_s);
    // No waiting here: with nothing to run, the category must be completed by the time the start
    // call returns.
    ASSERT_TRUE(state(u"mail"_s).is<SmartTroubleshootState::Completed>());
    EXPECT_TRUE(runner->commands.isEmpty());
    EXPECT_TRUE(logText().contains(u"  ℹ Not checked on this system: none of this category's checks can run here"_s));
    // A category that could not be checked must not end like one with open problems, so neither
    // the summary of remaining problems nor the escalation may appear.
    EXPECT_FALSE(has<TroubleshootEvent::SummaryProblemsRemain>(u"mail"_s));
    EXPECT_FALSE(has<TroubleshootEvent::Escalation>(u"mail"_s));
    const diagnostics::OutcomeSummary outcome = diagnostics::outcomeSummary(true, events(u"mail"_s));
    EXPECT_EQ(outcome.title.pick(false), u"Not checked on this system"_s);
    EXPECT_EQ(outcome.title.pick(true), u"Non vérifié sur ce système"_s);
    // The card must show the neutral minus mark too, so that list, log and outcome panel agree.
    EXPECT_EQ(diagnostics::cardStatusMark(state(u"mail"_s), events(u"mail"_s)).symbol, u"minus.circle.fill"_s);
}

TEST_F(LinuxDiagnosisTest, PrintingWithoutCupsInstalledIsNotCheckedNeverUnresolved) {
    // With both programs gone no printing check can run, so the category has to end as not checked
    // before any command is sent.
    missing = {u"lpstat"_s, u"cupsd"_s};
    EXPECT_FALSE(model->categoryCheckableHere(u"printing"_s));
    model->startSmartDiagnosis(u"printing"_s);
    ASSERT_TRUE(state(u"printing"_s).is<SmartTroubleshootState::Completed>());
    EXPECT_TRUE(runner->commands.isEmpty());
    EXPECT_FALSE(logText().contains(u"unresolved"_s));
    EXPECT_FALSE(logText().contains(u"Apple"_s));
}

// A healthy machine whose display is served by Xvfb, without xrandr: the resolution is not
// checked, the display server is found, and nothing is reported unresolved.
TEST_F(LinuxDiagnosisTest, DisplayWithoutXrandrOnXvfbIsHealthyWithOneCheckNotRun) {
    // Only the resolution check needs xrandr, so the category as a whole can still be checked. The
    // answers below are keyed by a piece of the probe's line and hold the output that probe would
    // print.
    missing = {u"xrandr"_s};
    runner->answers.insert(u"WS=ON"_s, CommandResult{0, u"WS=ON"_s, {}});
    runner->answers.insert(u"WS_CPU="_s, CommandResult{0, u"WS_CPU=OK:1.5"_s, {}});
    EXPECT_TRUE(model->categoryCheckableHere(u"display"_s));
    model->startSmartDiagnosis(u"display"_s);
    ASSERT_TRUE(waitUntil([&] { return state(u"display"_s).is<SmartTroubleshootState::Completed>(); }));
    // The resolution check is stopped for want of its program before it reaches the runner, so two
    // of the three checks leave a command.
    EXPECT_EQ(runner->commands.size(), 2);
    EXPECT_TRUE(has<TroubleshootEvent::SummaryNoProblem>(u"display"_s));
    // The count of checks not run stands beside the healthy verdict and does not replace it.
    EXPECT_TRUE(events(u"display"_s).contains(TroubleshootEvent::summaryNotChecked(1)));
    EXPECT_FALSE(logText().contains(u"unresolved"_s));
    EXPECT_TRUE(logText().contains(u"program missing: xrandr"_s)) << logText().toStdString();
}

TEST_F(LinuxDiagnosisTest, AProbeWhoseServiceIsAbsentIsCountedApartFromAHealthyMachine) {
    runner->answers.insert(u"/proc/pressure/memory"_s, CommandResult{0, u"MEM_PRESSURE=OK"_s, {}});
    runner->answers.insert(u"SwapTotal"_s, CommandResult{0, u"SWAP=OK:0"_s, {}});
    runner->answers.insert(u"/proc/loadavg"_s, CommandResult{0, u"LOAD=OK:0.42"_s, {}});
    // This output is the line's own way of saying that what it needs is absent. Unlike a missing
    // program, that is found out only by running the line, so the command still counts among the
    // four below.
    runner->answers.insert(u"thermal_zone"_s, CommandResult{0, u"NOT_CHECKED_HERE"_s, {}});
    model->startSmartDiagnosis(u"performance"_s);
    ASSERT_TRUE(waitUntil([&] { return state(u"performance"_s).is<SmartTroubleshootState::Completed>(); }));
    // Four lines ran although only three gave a verdict.
    EXPECT_EQ(runner->commands.size(), 4);
    EXPECT_TRUE(has<TroubleshootEvent::SummaryNoProblem>(u"performance"_s));
    EXPECT_TRUE(events(u"performance"_s).contains(TroubleshootEvent::summaryNotChecked(1)));
    EXPECT_TRUE(logText().contains(u"  ℹ Checking thermal pressure: Not checked on this system"_s));
    EXPECT_TRUE(logText().contains(u"  ℹ 1 check(s) not run on this system"_s));
    const diagnostics::OutcomeSummary outcome = diagnostics::outcomeSummary(true, events(u"performance"_s));
    EXPECT_EQ(outcome.title.pick(false), u"No problems detected"_s);
    // The healthy title stays, but the sentence under it must still mention the check that was not
    // run.
    EXPECT_TRUE(outcome.sentence.pick(false).endsWith(u"1 check(s) not run on this system."_s));
    // No timeline row is left for the probe that could not run.
    EXPECT_EQ(model->smartTroubleshootShellTimeline().value(u"performance"_s).size(), 3);
}

TEST_F(LinuxDiagnosisTest, TheQueueAutoFixRunsTheLinuxLineAndTheRecheckConfirmsIt) {
    // The scripted queue stays blocked until the test changes it, so the diagnosis has to stop and
    // propose the fix.
    runner->answers.insert(u"cancel -a"_s, CommandResult{0, u"REPAIR=OK"_s, {}});
    runner->answers.insert(u"lpstat -o"_s, CommandResult{0, u"QUEUE=BLOCKED"_s, {}});
    model->startSmartDiagnosis(u"printing"_s);
    // The run is now paused at the approval. Waiting for this point matters, because the answers
    // are swapped below while nothing is executing.
    ASSERT_TRUE(waitUntil([&] { return model->smartTroubleshootContinuations.contains(u"printing"_s); }));
    EXPECT_EQ(model->smartTroubleshootPendingRepair().value(u"printing"_s).titleEN, u"Clear stuck print queue"_s);
    // The blocked answer is replaced before the fix is approved, so the recheck that follows it
    // finds an empty queue, as after a fix that worked.
    runner->answers.remove(u"lpstat -o"_s);
    runner->answers.insert(u"lpstat -o"_s, CommandResult{0, u"QUEUE=EMPTY"_s, {}});
    runner->answers.insert(u"PRINTERS"_s, CommandResult{0, u"PRINTERS=YES:1"_s, {}});
    runner->answers.insert(u"pgrep -x cupsd"_s, CommandResult{0, u"CUPS=RUNNING"_s, {}});
    ASSERT_TRUE(runToEnd(u"printing"_s, [](const DiagnosticRepair&) { return true; }));
    EXPECT_TRUE(state(u"printing"_s).as<SmartTroubleshootState::Completed>()->allResolved);
    // The command itself is looked for, since a good recheck alone would not show that the Linux
    // line had run.
    EXPECT_TRUE(std::any_of(runner->commands.cbegin(), runner->commands.cend(),
                            [](const QString& c) { return c.startsWith(u"cancel -a"_s); }));
    EXPECT_FALSE(logText().contains(u"launchctl"_s));
}

TEST_F(LinuxDiagnosisTest, TheApologyFollowsOnlyRepairsThatRanAndFailed) {
    // The same failing machine is diagnosed twice, first with the restart declined and then with
    // it approved. `approve` then serves as the expected value of the checks below.
    for (const bool approve : {false, true}) {
        SCOPED_TRACE(approve ? "approved" : "declined");
        // The fixture is shared by both passes, so traces of the declined run have to go before
        // the approved one. The commands and their administrator flags are cleared together
        // because they are matched by index further down.
        log.clear();
        offered.clear();
        runner->commands.clear();
        runner->adminFlags.clear();
        runner->answers.clear();
        runner->answers.insert(u"lpstat -o"_s, CommandResult{0, u"QUEUE=EMPTY"_s, {}});
        runner->answers.insert(u"PRINTERS"_s, CommandResult{0, u"PRINTERS=YES:1"_s, {}});
        runner->answers.insert(u"pgrep -x cupsd"_s, CommandResult{0, u"CUPS=STOPPED"_s, {}});
        // The restart exits with 0 but prints KO, so the failure has to be read from the output
        // and not from the exit code.
        runner->answers.insert(u"systemctl restart cups"_s, CommandResult{0, u"REPAIR=KO"_s, {}});
        model->startSmartDiagnosis(u"printing"_s);
        // The restart is approved (or not); the printer reset that follows is always declined.
        ASSERT_TRUE(runToEnd(u"printing"_s, [&](const DiagnosticRepair& r) { return approve && r.titleEN == u"Restart CUPS"_s; }));
        EXPECT_TRUE(offered.contains(u"Restart CUPS"_s));
        EXPECT_TRUE(logText().contains(u"  ⚠ 1 unresolved issue(s)"_s));
        EXPECT_FALSE(logText().contains(u"Apple"_s));
        // The event and the apology's text must both be present after a failed repair. When the
        // repair was declined, nothing was attempted and the line about no repair having been
        // tried takes their place.
        EXPECT_EQ(has<TroubleshootEvent::Escalation>(u"printing"_s) &&
                      logText().contains(u"We're sorry: despite all repair attempts"_s),
                  approve);
        EXPECT_EQ(logText().contains(u"No repair was tried"_s), !approve);
        const diagnostics::OutcomeSummary outcome = diagnostics::outcomeSummary(false, events(u"printing"_s));
        EXPECT_EQ(outcome.sentence.pick(false).contains(u"your distribution's support"_s), approve);
        if (approve) {
            // The pattern begins and ends with `.*` because a list search by regular expression
            // has to match the whole entry.
            const qsizetype restart = runner->commands.indexOf(QRegularExpression(u".*systemctl restart cups.*"_s));
            // Stops here if the command is absent, since -1 must not be used as an index into the
            // flags.
            ASSERT_GE(restart, 0);
            EXPECT_TRUE(runner->adminFlags.at(restart)) << "an administrator row";
        }
    }
}

// An offline machine without NetworkManager: the address is there but nothing answers. The
// interface reset the user approves finds NetworkManager absent and does nothing; the DNS/proxy
// repair runs and does not help. The verdict stays the apology, and names before it the repair
// that never ran, in both languages.
TEST_F(LinuxDiagnosisTest, TheOfflineNetworkVerdictNamesTheRepairThatCouldNotRunHere) {
    // Every line that drives NetworkManager stops at its guard.
    runner->answers.insert(u"NOT_CHECKED_HERE"_s, CommandResult{0, u"NOT_CHECKED_HERE"_s, {}});
    // From here on the answers describe the machine: eth0 is up and has an address, but ping and
    // name lookup both fail. The diagnosis therefore finds real problems that no repair removes.
    runner->answers.insert(u"echo \"NET_DEFAULT_IFACE"_s, CommandResult{0, u"IFACE=eth0\nNET_DEFAULT_IFACE=eth0"_s, {}});
    runner->answers.insert(u"elif ip -o -4 addr"_s, CommandResult{0, u"IFACE_STATE=UP:eth0"_s, {}});
    runner->answers.insert(u"echo 'NET_IFACE=NONE'"_s, CommandResult{0, u"IP=192.168.1.20\nNET_IFACE=eth0"_s, {}});
    runner->answers.insert(u"ping -c 2"_s, CommandResult{0, u"PING_FAIL"_s, {}});
    runner->answers.insert(u"getent hosts"_s, CommandResult{0, u"DNS_FAIL"_s, {}});
    runner->answers.insert(u"grep '^nameserver'"_s, CommandResult{0, u"DNS_SERVERS=1\nnameserver 192.168.1.1"_s, {}});
    // Neither of these two answers changes the ping or DNS results, so the problem is still there
    // when it is checked again.
    runner->answers.insert(u"resolvectl flush-caches"_s, CommandResult{0, u"DNS_CACHE_NONE"_s, {}});
    runner->answers.insert(u"gsettings set org.gnome.system.proxy"_s, CommandResult{0, u"PROXY_DISABLED"_s, {}});
    // The two repairs the user accepts: one that finds its service absent, and one that runs
    // without helping. Others are declined.
    const QStringList approved{u"Restart active network interface"_s, u"Fix browser DNS/proxy path"_s};
    // The one question answered with yes. A no would end the attempts before the second repair was
    // offered, and then the verdict could not be tested with both kinds of outcome.
    const QString tryAnother = u"The attempted action does not seem to have worked. Try another action?"_s;
    for (const QString& language : {u"en"_s, u"fr"_s}) {
        SCOPED_TRACE(language.toStdString());
        // `this->` is required because the loop variable hides the fixture's member of the same
        // name.
        this->language = language;
        log.clear();
        offered.clear();
        runner->commands.clear();
        model->startSmartDiagnosis(u"network"_s);
        bool ended = false;
        // Written out instead of calling `runToEnd`, which answers each question with no.
        for (int round = 0; round < 50 && !ended; ++round) {
            waitUntil([&] {
                return state(u"network"_s).is<SmartTroubleshootState::Completed>() ||
                       model->smartTroubleshootContinuations.contains(u"network"_s) ||
                       model->smartTroubleshootPromptContinuations.contains(u"network"_s);
            });
            if (state(u"network"_s).is<SmartTroubleshootState::Completed>()) {
                ended = true;
            } else if (model->smartTroubleshootContinuations.contains(u"network"_s)) {
                const DiagnosticRepair pending = model->smartTroubleshootPendingRepair().value(u"network"_s);
                offered.append(pending.titleEN);
                model->resolvePendingRepairApproval(u"network"_s, approved.contains(pending.titleEN));
            } else {
                // The English text is compared in both passes, since the prompt carries both
                // languages whatever the run's own language is.
                const QString question = model->smartTroubleshootPendingPrompt().value(u"network"_s).prompt.questionEN;
                // Another action each time it is offered; the issue is never resolved.
                model->answerPendingPrompt(u"network"_s, question == tryAnother);
            }
        }
        ASSERT_TRUE(ended) << logText().toStdString();
        EXPECT_TRUE(offered.contains(u"Restart active network interface"_s)) << offered.join(u", "_s).toStdString();
        EXPECT_TRUE(offered.contains(u"Fix browser DNS/proxy path"_s)) << offered.join(u", "_s).toStdString();
        // The proxy command must really have been sent, as the apology is due only after a repair
        // that ran.
        EXPECT_TRUE(std::any_of(runner->commands.cbegin(), runner->commands.cend(),
                                [](const QString& c) { return c.contains(u"gsettings set org.gnome.system.proxy"_s); }));
        EXPECT_FALSE(state(u"network"_s).as<SmartTroubleshootState::Completed>()->allResolved);

        const QString notRunFR =
            u"Réparation(s) qui n'ont pas pu s'exécuter sur ce système (rien n'a été fait): \"Redémarrer l'interface réseau active\"."_s;
        const QString notRunEN =
            u"Repair(s) that could not run on this system (nothing was done): \"Restart active network interface\"."_s;
        const troubleshoot::Texts apology = troubleshoot::escalationApology(CommandTable::linuxDesktop);
        // The log: the note, then the apology, then the closing line.
        QStringList lines;
        for (const auto& [line, error] : log) lines.append(line);
        // Searches for a complete log line in the run's language; -1 means that it is missing.
        const qsizetype note = lines.indexOf(u"  ℹ "_s + (language == u"fr" ? notRunFR : notRunEN));
        const qsizetype sorry = lines.indexOf(u"  ℹ "_s + (language == u"fr" ? apology.fr : apology.en));
        ASSERT_GE(note, 0) << logText().toStdString();
        // The apology must come directly after the note, with no line between them.
        EXPECT_EQ(sorry, note + 1);
        EXPECT_FALSE(logText().contains(u"Fix browser DNS/proxy path\"."_s)) << "the repair that ran is not named";
        // The outcome panel: the same two sentences, in either language.
        const diagnostics::OutcomeSummary outcome = diagnostics::outcomeSummary(false, events(u"network"_s));
        // Both languages are checked in each pass, because the outcome is built from the events
        // and not from the log's translated lines.
        EXPECT_EQ(outcome.sentence.pick(true), notRunFR + u' ' + apology.fr);
        EXPECT_EQ(outcome.sentence.pick(false), notRunEN + u' ' + apology.en);
    }
}

}  // namespace
