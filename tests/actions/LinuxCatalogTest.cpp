// The Linux side of the action catalogue: one side per action in every builder, the conditions
// and marks, the shell syntax and programs of every Linux line, the read-only lines and switch
// checks run for real, and the lines that change the system run against stand-ins on the PATH.
#include "Velmoras/actions/engine/catalog/ActionCatalog.h"
#include "Velmoras/actions/engine/catalog/HostFacts.h"
#include "Velmoras/actions/engine/catalog/linux/LinuxSides.h"
#include "Velmoras/actions/engine/runner/ActionResultRows.h"
#include "Velmoras/core/parser/OutputParser.h"
#include "Velmoras/core/shell/ParameterSubstitution.h"
#include "Velmoras/core/shell/ShellExecutor.h"
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"
#include "tests/actions/ShellTemplateChecks.h"
#include "tests/support/ShellLineCalls.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras {
namespace {

using SideTable = std::vector<catalog::LinuxSide> (*)();
using Builder = QList<OptimizerAction> (*)();

// One row ties a builder to the table of its Linux sides. Both are plain function pointers called
// inside the tests, so a row holds no actions itself, and the two lists are matched by position
// only.
struct SideCase {
    // Used as the test's name suffix, so it must be unique and made of letters, digits or
    // underscores. It also starts the label of each line in linuxLines, as in "caches.1".
    const char* name;
    Builder build;
    SideTable sides;
    // 1-based positions of the actions without a Linux meaning.
    std::vector<int> macOSOnly;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure.
// Without it, a struct like this would be shown as raw bytes.
void PrintTo(const SideCase& c, std::ostream* os) { *os << c.name; }

// The single list behind both the per-builder tests and linuxLines. A builder that is not listed
// here escapes the side, syntax, program and switch checks.
const std::vector<SideCase>& sideCases() {
    using namespace catalog;
    // The positions must be in ascending order, since they are compared with a vector filled while
    // walking the table upwards. They add up to 70 over all the rows, the number of marked cards
    // LinuxCatalogTest expects out of 223, which leaves its 153 runnable ones.
    static const std::vector<SideCase> cases = {
        {"diagnostics", &buildDiagnosticsActions, &diagnosticsLinuxSides, {}},
        {"cleanup", &buildCleanupActions, &cleanupLinuxSides, {5, 6, 7}},
        {"caches", &buildCachesActions, &cachesLinuxSides, {6}},
        {"ram", &buildRamActions, &ramLinuxSides, {3, 4, 7}},
        {"snapshots", &buildSnapshotsActions, &snapshotsLinuxSides, {}},
        {"power", &buildPowerActions, &powerLinuxSides, {10, 11, 12, 14}},
        {"network", &buildNetworkActions, &networkLinuxSides, {}},
        {"security", &buildSecurityActions, &securityLinuxSides, {}},
        {"services", &buildServicesActions, &servicesLinuxSides, {6}},
        {"maintenance", &buildMaintenanceActions, &maintenanceLinuxSides, {}},
        {"finder", &buildFinderActions, &finderLinuxSides, {3, 4, 8, 9, 10, 11, 12, 13}},
        {"tweaks", &buildTweaksActions, &tweaksLinuxSides,
         {1, 2, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 18, 19, 20, 21, 22, 24, 26, 27, 32, 33}},
        {"display", &buildDisplayActions, &displayLinuxSides, {2}},
        {"input", &buildInputActions, &inputLinuxSides, {2, 3, 4, 5, 6, 7}},
        {"safari", &buildSafariActions, &safariLinuxSides, {1, 2, 3, 4}},
        {"applesilicon", &buildAppleSiliconActions, &appleSiliconLinuxSides, {4}},
        {"macos26", &buildMacOS26Actions, &macOS26LinuxSides, {4, 5, 6, 8, 10, 15, 16}},
        {"backgrounditems", &buildBackgroundItemsActions, &backgroundItemsLinuxSides, {2}},
        {"storage", &buildStorageActions, &storageLinuxSides, {6}},
        {"timemachine", &buildTimeMachineActions, &timeMachineLinuxSides, {}},
        {"developer", &buildDeveloperActions, &developerLinuxSides, {1, 2, 3, 9, 10, 11, 13}},
    };
    // The static list lives until the program ends, so callers may keep the reference and iterate
    // it directly.
    return cases;
}

// A machine that offers everything the conditions ask for, or nothing.
HostFacts hostWithEverything(bool everything) {
    // The two extremes bracket the conditions: with true only the lack of a Linux side can stop a
    // card, with false a card runs only if it has no condition that this host fails.
    HostFacts host;
    host.desktop = everything ? u"ubuntu:GNOME"_s : QString();
    host.systemd = host.networkManager = host.soundServer = host.battery = host.wifi = everything;
    // The poor host still has a root file system, just not the Btrfs one asked for, so that
    // condition fails on a real value rather than on a blank.
    host.rootFileSystemType = everything ? u"btrfs"_s : u"ext4"_s;
    // The flag is captured by value because the lambda is stored in the returned host and called
    // after this function has ended. A reference capture would dangle.
    host.hasProgram = [everything](const QString&) { return everything; };
    host.hasSchema = [everything](const QString&) { return everything; };
    return host;
}

class LinuxSidesTest : public ::testing::TestWithParam<SideCase> {
protected:
    // The language is a shared setting that other tests in this program switch to French, so it is
    // set again before each test rather than assumed.
    void SetUp() override { SettingsStore::standard().setString(appLanguageDefaultsKey, u"english"_s); }
};

// Each builder's Linux table lines up with its actions, and the actions without a Linux side are
// exactly the ones with no meaning here.
TEST_P(LinuxSidesTest, OneSidePerActionAndTheMacOSOnlyOnesAtTheirPlaces) {
    const SideCase& c = GetParam();
    const QList<OptimizerAction> actions = c.build();
    const std::vector<catalog::LinuxSide> sides = c.sides();
    // This has to stop the test, not just record a failure: the loop uses the index of a side to
    // reach the action at the same place.
    ASSERT_EQ(static_cast<qsizetype>(sides.size()), actions.size());
    std::vector<int> withoutSteps;
    for (std::size_t i = 0; i < sides.size(); ++i) {
        // A side with no steps is how a table says that its action has no meaning here. Its
        // position is noted, and the switch and parameter checks, which need lines to look at, are
        // passed over.
        if (sides[i].steps.empty()) {
            withoutSteps.push_back(static_cast<int>(i) + 1);
            continue;
        }
        const OptimizerAction& action = actions.at(static_cast<qsizetype>(i));
        // A switch stays a switch with both its Linux lines; a run stays a run.
        EXPECT_EQ(sides[i].toggle.has_value(), action.toggleInfo.has_value()) << action.title.toStdString();
        // The equality above has compared presence only. The two commands are trimmed first, so
        // one made of blanks counts as missing.
        if (sides[i].toggle) {
            EXPECT_FALSE(sides[i].toggle->checkCommand.trimmed().isEmpty());
            EXPECT_FALSE(sides[i].toggle->disableCommand.trimmed().isEmpty());
        }
        // The Linux lines use the action's own parameters, and all of them.
        QSet<QString> keys;
        // The sets are compared whole, so both mistakes show. With parameters DNS_PRIMARY and
        // DNS_SECONDARY, a line using only the first leaves used one key short, and a misspelt
        // placeholder adds a key that the action does not have.
        for (const ActionParameter& parameter : action.parameters) keys.insert(parameter.key);
        QSet<QString> used;
        // Only the steps are scanned. A placeholder that appears solely in a switch's check or off
        // line would not count as used.
        for (const catalog::StepRow& step : sides[i].steps)
            for (const QString& name : placeholderNames(step.command)) used.insert(name);
        EXPECT_EQ(used, keys) << action.title.toStdString();
    }
    // The comparison covers both directions: a side that loses its steps adds a position, and a
    // macOS-only action that gains some removes one. Either change must be made in sideCases as
    // well.
    EXPECT_EQ(withoutSteps, c.macOSOnly);
}

INSTANTIATE_TEST_SUITE_P(Builders, LinuxSidesTest, ::testing::ValuesIn(sideCases()),
                         [](const ::testing::TestParamInfo<SideCase>& info) { return std::string(info.param.name); });

class LinuxCatalogTest : public ::testing::Test {
protected:
    void SetUp() override { SettingsStore::standard().setString(appLanguageDefaultsKey, u"english"_s); }
};

TEST_F(LinuxCatalogTest, RunnableCardsNameThisDesktopsThings) {
    // A card that runs here names what its lines touch (the thumbnail cache, ~/.cache, the file
    // indexer…), never the macOS thing it stands for, in both languages.
    for (const char* language : {"english", "french"}) {
        // The language is set before the catalogue is built, and the catalogue is built anew on
        // each pass, so the texts read below are those of that language.
        SettingsStore::standard().setString(appLanguageDefaultsKey, QString::fromLatin1(language));
        for (const OptimizerAction& action : buildLinuxActionCatalog(hostWithEverything(true))) {
            // A card that does not run keeps its macOS text on purpose, so the words looked for
            // below are allowed there.
            if (!action.availability.runnable) continue;
            // The search is for case-sensitive substrings, hence "Mac" followed by a space or a
            // comma: the bare word would also match the start of "Machine".
            for (const QString& word : {u"QuickLook"_s, u"~/Library"_s, u"Finder"_s, u"Spotlight"_s, u"launchd"_s, u"APFS"_s,
                                        u"Time Machine"_s, u"Mac "_s, u"Mac,"_s, u"macOS"_s, u"Safari"_s}) {
                EXPECT_FALSE(action.title.contains(word)) << action.title.toStdString();
                EXPECT_FALSE(action.subtitle.contains(word)) << action.subtitle.toStdString();
            }
        }
    }
    // The loop ends in French, while the card below is looked up by its English title.
    SettingsStore::standard().setString(appLanguageDefaultsKey, u"english"_s);
    const QList<OptimizerAction> catalog = buildLinuxActionCatalog(hostWithEverything(true));
    const auto thumbnails = std::find_if(catalog.cbegin(), catalog.cend(), [](const OptimizerAction& a) {
        return a.title == u"Clear thumbnail cache"_s;
    });
    // The iterator is dereferenced next, so a missing card must end the test here.
    ASSERT_NE(thumbnails, catalog.cend());
    EXPECT_EQ(thumbnails->category, ActionCategory::caches);
    EXPECT_TRUE(thumbnails->availability.runnable);
}

TEST_F(LinuxCatalogTest, KeepsTheCatalogueAndMarksWhatCannotRunHere) {
    // Three catalogues are compared place by place: the macOS one as the reference, then the Linux
    // one on the richest and the poorest host. The order of the cards must therefore be the same
    // in all of them.
    const QList<OptimizerAction> macOS = buildActionCatalog();
    const QList<OptimizerAction> everything = buildLinuxActionCatalog(hostWithEverything(true));
    const QList<OptimizerAction> nothing = buildLinuxActionCatalog(hostWithEverything(false));
    // Both sizes are asserted before the loop, which uses one index for the macOS and Linux lists.
    // Adding or removing an action means changing these two numbers along with the counts further
    // down.
    ASSERT_EQ(everything.size(), 223);
    ASSERT_EQ(nothing.size(), 223);
    int runnable = 0;
    int linuxSteps = 0;
    for (qsizetype i = 0; i < everything.size(); ++i) {
        const OptimizerAction& linux = everything.at(i);
        // Same texts, category, risk and parameters as the macOS action; a card whose macOS text
        // names a macOS thing says this desktop's words instead.
        if (!catalog::linuxCardTexts().contains(int(i) + 1)) {
            // The table of replacement texts is keyed by the card's place in the whole catalogue,
            // counted from 1: index 0 looks up key 1. Inserting an action in the middle shifts the
            // key of each card after it.
            EXPECT_EQ(linux.title, macOS.at(i).title);
            EXPECT_EQ(linux.subtitle, macOS.at(i).subtitle);
        }
        EXPECT_EQ(linux.category, macOS.at(i).category);
        EXPECT_EQ(linux.risk, macOS.at(i).risk);
        EXPECT_EQ(linux.parameters.size(), macOS.at(i).parameters.size());
        // This host meets the conditions, so a card that still cannot run must be one without a
        // Linux side. That is why the other branch can require the macOS-only mark outright.
        if (linux.availability.runnable) {
            ++runnable;
            // The table tells which system a command was written for. A runnable card with one
            // step left on the macOS table would mix the two, so each step is checked, and the
            // switch separately.
            for (const CommandStep& step : linux.steps) EXPECT_EQ(step.table, CommandTable::linuxDesktop);
            if (linux.toggleInfo) {
                EXPECT_EQ(linux.toggleInfo->table, CommandTable::linuxDesktop);
            }
            linuxSteps += static_cast<int>(linux.steps.size());
        } else {
            // No Linux side: the macOS lines stay, shown and never run, under the mark.
            EXPECT_TRUE(linux.availability.macOSOnly);
            EXPECT_EQ(linux.availability.reason, u"No Linux equivalent"_s);
            // The number of steps and their table show that the macOS lines were kept as they
            // were, not emptied out or relabelled as Linux ones.
            EXPECT_EQ(linux.steps.size(), macOS.at(i).steps.size());
            for (const CommandStep& step : linux.steps) EXPECT_EQ(step.table, CommandTable::macOS);
        }
    }
    // 223 cards less the 70 macOS-only positions listed in sideCases give 153. Giving a Linux side
    // to one more action raises this by one and lowers the count of marked cards below.
    EXPECT_EQ(runnable, 153);
    EXPECT_GT(linuxSteps, 300);

    // Where nothing is offered, only the actions without conditions run; the others name the
    // first thing missing.
    QSet<QString> reasons;
    // A set, because many cards can share a reason; what matters is that each expected reason
    // turns up at least once.
    for (const OptimizerAction& action : nothing)
        if (!action.availability.runnable) reasons.insert(action.availability.reason);
    // A card reports only its first unmet condition, so a requirement that stands second on each
    // of its cards would not appear here. The texts are the English ones set by the fixture.
    for (const QString& reason : {u"No Linux equivalent"_s, u"GNOME only"_s, u"Requires systemd"_s, u"Requires NetworkManager"_s,
                                  u"Requires smartmontools"_s, u"Requires a sound server (PipeWire or PulseAudio)"_s,
                                  u"Requires a battery"_s, u"Requires a Btrfs root file system"_s, u"Requires ufw"_s})
        EXPECT_TRUE(reasons.contains(reason)) << reason.toStdString();

    // Only the actions without a Linux equivalent are macOS only; the others name what they need
    // and, when it is a package, which one.
    int marked = 0;
    // Maps each reason to the package offered with it. Cards with the same reason write to the
    // same key and the last one wins, so the check assumes that they agree.
    QHash<QString, QString> packages;
    for (const OptimizerAction& action : nothing) {
        if (action.availability.runnable) continue;
        if (action.availability.macOSOnly) {
            ++marked;
            EXPECT_EQ(action.availability.reason, u"No Linux equivalent"_s);
            EXPECT_TRUE(action.availability.package.isEmpty());
        } else {
            packages.insert(action.availability.reason, action.availability.package);
        }
    }
    // The same 70 as in sideCases, this time on the poorest host: the macOS-only mark comes from
    // the missing side and does not depend on what the machine offers.
    EXPECT_EQ(marked, 70);
    EXPECT_EQ(packages.value(u"Requires smartmontools"_s), u"smartmontools"_s);
    // The package is offered because this host has no programs at all. Where nmcli is present but
    // NetworkManager is not running, the expected package is empty, as a row of ConditionTest
    // shows.
    EXPECT_EQ(packages.value(u"Requires NetworkManager"_s), u"network-manager"_s);
    EXPECT_EQ(packages.value(u"Requires ufw"_s), u"ufw"_s);
    // The key's presence is checked as well, since value() also returns an empty string for a
    // reason that was never recorded. A desktop or an init system is not something to install as a
    // package, so none is named.
    EXPECT_TRUE(packages.contains(u"GNOME only"_s) && packages.value(u"GNOME only"_s).isEmpty());
    EXPECT_TRUE(packages.contains(u"Requires systemd"_s) && packages.value(u"Requires systemd"_s).isEmpty());
}

struct ConditionCase {
    const char* name;
    // The condition is judged against the host of the same row, so each row is complete in itself
    // and does not depend on the machine that runs the tests.
    catalog::Condition condition;
    HostFacts host;
    bool holds;
    // The text names the requirement whether or not it is met, so rows whose condition holds give
    // their texts too.
    const char* english;
    const char* french;
    const char* package;  // to install when the condition does not hold
};

void PrintTo(const ConditionCase& c, std::ostream* os) { *os << c.name; }

// Builds a host that lacks everything except what the callback sets, so a row of the table shows
// only the fact it is about.
HostFacts with(const std::function<void(HostFacts&)>& change) {
    HostFacts host = hostWithEverything(false);
    change(host);
    return host;
}

class ConditionTest : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(ConditionTest, HoldsAndSaysWhyInBothLanguages) {
    const ConditionCase& c = GetParam();
    EXPECT_EQ(conditionHolds(c.condition, c.host), c.holds);
    // conditionText takes its language from the setting at the time of the call, so the setting is
    // changed before each reading. English is put back last, before the package check, and is what
    // the next test finds.
    SettingsStore::standard().setString(appLanguageDefaultsKey, u"english"_s);
    EXPECT_EQ(conditionText(c.condition), QString::fromUtf8(c.english));
    SettingsStore::standard().setString(appLanguageDefaultsKey, u"french"_s);
    EXPECT_EQ(conditionText(c.condition), QString::fromUtf8(c.french));
    SettingsStore::standard().setString(appLanguageDefaultsKey, u"english"_s);
    // Checked on all rows, met or not: the networkManager row holds and still expects
    // "network-manager", because its host has no nmcli program.
    EXPECT_EQ(conditionPackage(c.condition, c.host), QString::fromUtf8(c.package));
}

using catalog::needs;
using catalog::Requirement;

// The desktop is a colon-separated list whose entries must match whole: "ubuntu:GNOME" holds,
// while "GNOME-Classic:KDE" does not although it contains the word. With nmcli found but
// NetworkManager stopped, the condition fails and no package is named, as installing one would
// change nothing. The smartctl row has only iostat, which shows that the exact program asked for
// is looked up.
INSTANTIATE_TEST_SUITE_P(
    Conditions, ConditionTest,
    ::testing::Values(
        ConditionCase{"gnomeInAList", needs(Requirement::gnome), with([](HostFacts& h) { h.desktop = u"ubuntu:GNOME"_s; }), true,
                      "GNOME only", "GNOME uniquement", ""},
        ConditionCase{"gnomeClassicIsNotGnomeAlone", needs(Requirement::gnome),
                      with([](HostFacts& h) { h.desktop = u"GNOME-Classic:KDE"_s; }), false, "GNOME only", "GNOME uniquement", ""},
        ConditionCase{"noDesktop", needs(Requirement::gnome), with([](HostFacts&) {}), false, "GNOME only", "GNOME uniquement", ""},
        ConditionCase{"networkManager", needs(Requirement::networkManager), with([](HostFacts& h) { h.networkManager = true; }),
                      true, "Requires NetworkManager", "Nécessite NetworkManager", "network-manager"},
        ConditionCase{"networkManagerInstalledButStopped", needs(Requirement::networkManager),
                      with([](HostFacts& h) { h.hasProgram = [](const QString& p) { return p == u"nmcli"_s; }; }), false,
                      "Requires NetworkManager", "Nécessite NetworkManager", ""},
        ConditionCase{"programNamesItsPackage", needs(u"smartctl"_s, u"smartmontools"_s),
                      with([](HostFacts& h) { h.hasProgram = [](const QString& p) { return p == u"iostat"_s; }; }), false,
                      "Requires smartmontools", "Nécessite smartmontools", "smartmontools"},
        ConditionCase{"programFound", needs(u"iostat"_s, u"sysstat"_s),
                      with([](HostFacts& h) { h.hasProgram = [](const QString& p) { return p == u"iostat"_s; }; }), true,
                      "Requires sysstat", "Nécessite sysstat", "sysstat"},
        ConditionCase{"btrfsOnExt4", needs(Requirement::btrfsRoot), with([](HostFacts&) {}), false,
                      "Requires a Btrfs root file system", "Nécessite une racine Btrfs", ""},
        ConditionCase{"schema", catalog::needsSchema(u"org.gnome.DejaDup"_s, u"deja-dup"_s),
                      with([](HostFacts& h) { h.hasSchema = [](const QString& s) { return s == u"org.gnome.DejaDup"_s; }; }),
                      true, "Requires deja-dup", "Nécessite deja-dup", "deja-dup"}),
    [](const ::testing::TestParamInfo<ConditionCase>& info) { return std::string(info.param.name); });

// A schema is found by its file or, where its file has another name, by its id.
TEST(HostFactsTest, FindsASchemaByItsFileOrItsId) {
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    // GLib keeps its schemas in this subfolder of each data directory, so the temporary folder can
    // stand in for one.
    ASSERT_TRUE(QDir().mkpath(data.filePath(u"glib-2.0/schemas"_s)));
    // The first file holds two ids, neither equal to its own name, so they can be found only by
    // reading it. The second file is named after the one id it holds.
    for (const auto& [file, ids] : {std::pair{u"org.example.files.gschema.xml"_s, QStringList{u"org.example.files.preferences"_s,
                                                                                              u"org.example.files.window"_s}},
                                    std::pair{u"org.example.dock.gschema.xml"_s, QStringList{u"org.example.dock"_s}}}) {
        // The file object ends with each pass of the loop, which flushes and closes the schema
        // before anything looks for it.
        QFile xml(data.filePath(u"glib-2.0/schemas/"_s + file));
        ASSERT_TRUE(xml.open(QIODevice::WriteOnly));
        xml.write("<schemalist>\n");
        for (const QString& id : ids) xml.write("  <schema id=\"" + id.toUtf8() + "\" path=\"/org/example/\"></schema>\n");
        xml.write("</schemalist>\n");
    }
    // qgetenv gives a null array for a variable that is not set and an empty one for a variable
    // set to nothing. The restoring code at the end relies on that difference.
    const QByteArray saved = qgetenv("XDG_DATA_DIRS");
    // The variable is replaced before the host facts are taken and put back only after the last
    // lookup, so the result is the same whether the folders are read at once or on each call.
    qputenv("XDG_DATA_DIRS", data.path().toUtf8());
    const HostFacts host = HostFacts::current();
    EXPECT_TRUE(host.hasSchema(u"org.example.dock"_s));
    EXPECT_TRUE(host.hasSchema(u"org.example.files.preferences"_s));
    EXPECT_TRUE(host.hasSchema(u"org.example.files.window"_s));
    // A file of this name exists, but it defines no such id, so the file name alone must not count
    // as a match.
    EXPECT_FALSE(host.hasSchema(u"org.example.files"_s));
    // This is the beginning of an id that does exist, "org.example.files.preferences". Ids have to
    // match to their end.
    EXPECT_FALSE(host.hasSchema(u"org.example.files.pref"_s));
    // An unset variable is removed again rather than set to an empty value, so later tests see the
    // environment they started with.
    if (saved.isNull()) qunsetenv("XDG_DATA_DIRS");
    else qputenv("XDG_DATA_DIRS", saved);
}

// --- The lines themselves -------------------------------------------------------------------------

struct LinuxLine {
    // Tells which action a failing line belongs to: the builder's name and the 1-based position,
    // with " check" or " off" added for a switch, as in "network.10 off".
    QString where;
    QString command;
    bool admin = false;
    // Marks the lines that report a switch's state. They are the only ones run for real over the
    // whole list, so a line that changes something must not carry it.
    bool toggleCheck = false;
};

// Flattens the tables into one list: each step gives a line, and each switch adds two more, its
// check and its off line. Actions without a Linux side have no steps and so add none.
QList<LinuxLine> linuxLines() {
    QList<LinuxLine> lines;
    for (const SideCase& c : sideCases()) {
        const std::vector<catalog::LinuxSide> sides = c.sides();
        for (std::size_t i = 0; i < sides.size(); ++i) {
            const QString where = QString::fromUtf8(c.name) + u'.' + QString::number(i + 1);
            for (const catalog::StepRow& step : sides[i].steps) lines.append({where, step.command, step.requiresAdmin});
            if (sides[i].toggle) {
                lines.append({where + u" check"_s, sides[i].toggle->checkCommand, false, true});
                lines.append({where + u" off"_s, sides[i].toggle->disableCommand, sides[i].toggle->requiresAdmin});
            }
        }
    }
    return lines;
}

// Values for every placeholder of the Linux lines, as the parameter rules would let them through.
const QMap<QString, QString>& sampleValues() {
    // Several values are awkward on purpose. An apostrophe, as in o'dd name, would leave a quote
    // open if it were pasted in bare, and others hold spaces, double quotes or $(c). A filled line
    // parses only if the substitution quotes them properly.
    static const QMap<QString, QString> values = {
        {u"DAYS"_s, u"MWF"_s},          {u"WAKE_TIME"_s, u"08:05"_s},       {u"SHUTDOWN_TIME"_s, u"22:00"_s},
        {u"RESTART_TIME"_s, u"05:00"_s}, {u"DURATION_SECONDS"_s, u"1800"_s}, {u"DNS_PRIMARY"_s, u"1.1.1.1"_s},
        {u"DNS_SECONDARY"_s, u"8.8.8.8"_s}, {u"APP_PATH"_s, u"/usr/bin/o'dd name"_s},
        {u"FOLDER_PATH"_s, u"/tmp/a \"b\" $(c)"_s}, {u"FIREWALL_APP_PATH"_s, u"/opt/My App.app"_s},
        {u"TM_EXCLUDE_PATH"_s, u"/home/me/it's"_s}, {u"PROCESS_PID"_s, u"1"_s},
    };
    return values;
}

TEST(LinuxLinesTest, EveryLineParsesUnderZshAsWrittenAndFilled) {
    if (!test::zshParses(u"true"_s)) GTEST_SKIP() << "zsh is not installed";
    const QList<LinuxLine> lines = linuxLines();
    // Guards against a pass on an empty or shortened list, where the loop below would find nothing
    // to complain about.
    ASSERT_GT(lines.size(), 350);
    for (const LinuxLine& line : lines) {
        EXPECT_EQ(test::zshParses(line.command), true) << line.where.toStdString() << ": " << line.command.toStdString();
        // Each line is parsed twice, since a template can be valid while its filled form is not.
        // This check between the two looks at where the placeholders stand in the line.
        EXPECT_TRUE(test::misplacedPlaceholders(line.command).isEmpty()) << line.where.toStdString();
        const QString filled = substituteParameters(line.command, sampleValues());
        // A placeholder that is left over has no entry in sampleValues, so a new parameter used by
        // a Linux line needs a value there.
        EXPECT_TRUE(placeholderNames(filled).isEmpty()) << line.where.toStdString();
        EXPECT_EQ(test::zshParses(filled), true) << line.where.toStdString() << ": " << filled.toStdString();
    }
}

// Every program the Linux lines call is one Debian 12 ships (the table of the line readers), and
// the ones this project installs are found where the lines call them.
TEST(LinuxLinesTest, CallOnlyProgramsThatDebianShips) {
    // Unknown programs are gathered and reported together, each with the line that calls it, so
    // one run shows the whole list.
    QSet<QString> unknown;
    QSet<QString> used;
    for (const LinuxLine& line : linuxLines())
        for (const test::ProgramCall& call : test::programCalls(line.command)) {
            // Words that the shell handles itself belong to no package and are left out before the
            // lookup.
            if (test::shellBuiltins().contains(call.program)) continue;
            used.insert(call.program);
            if (!test::debianPackageOf().contains(call.program)) unknown.insert(line.where + u": "_s + call.program);
        }
    EXPECT_TRUE(unknown.isEmpty()) << QStringList(unknown.values()).join(u", "_s).toStdString();
    // A program is looked for only if some line uses it. The folders are given explicitly because
    // the sbin ones, where tools such as smartctl often live, may be absent from a user's PATH.
    for (const QString& program : {u"smartctl"_s, u"iostat"_s, u"lsblk"_s, u"ss"_s, u"ip"_s, u"free"_s, u"gsettings"_s})
        if (used.contains(program) && QStandardPaths::findExecutable(program, {u"/usr/bin"_s, u"/usr/sbin"_s, u"/bin"_s, u"/sbin"_s}).isEmpty())
            ADD_FAILURE() << program.toStdString() << " is not installed (scripts/install-deps)";
}

// --- Run for real --------------------------------------------------------------------------------

CommandResult runZsh(const QString& command) {
    // The command is passed as one argument after -c, so its quotes, pipes and expansions are read
    // once, by the shell that the application's own executor uses.
    return ShellExecutor::runProcessSync(ShellExecutor::shared().shellPath(), {u"-c"_s, command}, 120.0);
}

// The caches overview gives the user cache's size once, then its largest folders.
TEST(CachesOverviewLineTest, NamesTheUserCacheOnceThenItsFolders) {
    if (!test::zshParses(u"true"_s)) GTEST_SKIP() << "zsh is not installed";
    SettingsStore::standard().setString(appLanguageDefaultsKey, u"english"_s);
    // The line reads the real user cache, so a folder with a known name is put there for the test
    // to recognise among the results.
    const QString folder = QDir::homePath() + u"/.cache/overview-probe"_s;
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile file(folder + u"/blob"_s);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Gives the folder a size of 64 KiB, so it does not count as empty when sizes are measured.
    file.write(QByteArray(64 * 1024, 'x'));
    // Closing writes the buffered bytes to disk before another process measures them.
    file.close();
    const catalog::LinuxSide side = catalog::cachesLinuxSides().at(0);
    QString output;
    for (const catalog::StepRow& step : side.steps)
        if (!step.requiresAdmin) output += runZsh(step.command).output + u"\n"_s;
    // The probe is removed as soon as the lines have run, before the results are judged, so it
    // does not stay in the user's cache when an expectation fails.
    QDir(folder).removeRecursively();
    const QList<ResultRow> rows = actionResultRows(buildCachesActions().at(0), output);
    QStringList labels;
    for (const ResultRow& row : rows) labels.append(row.label);
    // An exact count, because the total must not show up twice, for instance once as the overall
    // size and again among the folders.
    EXPECT_EQ(labels.count(u"~/.cache"_s), 1) << labels.join(u", "_s).toStdString();
    EXPECT_TRUE(labels.contains(u"~/.cache/overview-probe"_s)) << labels.join(u", "_s).toStdString();
}

// Read-only diagnostics that touch neither the network nor anything outside this machine: each
// runs for real when this machine meets its conditions, every user step succeeds, and the output
// gives result rows.
struct ReadOnlyCase {
    const char* name;
    SideTable sides;
    // Counted from 1, and used for both the table of sides and the list of actions, which is why
    // sides and build in one row must belong to the same builder.
    int position;
    Builder build;
};

void PrintTo(const ReadOnlyCase& c, std::ostream* os) { *os << c.name; }

class ReadOnlyLineTest : public ::testing::TestWithParam<ReadOnlyCase> {
protected:
    void SetUp() override { SettingsStore::standard().setString(appLanguageDefaultsKey, u"english"_s); }
};

TEST_P(ReadOnlyLineTest, RunsAndItsOutputIsParsed) {
    if (!test::zshParses(u"true"_s)) GTEST_SKIP() << "zsh is not installed";
    const ReadOnlyCase& c = GetParam();
    const catalog::LinuxSide side = c.sides().at(static_cast<std::size_t>(c.position - 1));
    const HostFacts host = HostFacts::current();
    // An unmet condition skips the case with its reason instead of failing it, so what is really
    // covered depends on the machine running the tests.
    for (const catalog::Condition& condition : side.conditions)
        if (!conditionHolds(condition, host)) GTEST_SKIP() << conditionText(condition).toStdString();
    QString output;
    for (const catalog::StepRow& step : side.steps) {
        // Steps that need administrator rights are left out, so a case vouches only for what an
        // ordinary user can run.
        if (step.requiresAdmin) continue;
        const CommandResult result = runZsh(step.command);
        EXPECT_EQ(result.exitCode, 0) << step.title.english.toStdString() << "\n" << step.command.toStdString() << "\n"
                                      << result.error.toStdString();
        // A single step may succeed and print nothing. Only the joined output of all the steps has
        // to hold something.
        if (!result.output.trimmed().isEmpty()) output += result.output + u"\n"_s;
    }
    EXPECT_FALSE(output.trimmed().isEmpty());
    // The parser is given the action's title along with the output. The title comes from the real
    // builder, in the language set by the fixture, so the pair is the one a card would supply.
    const QString title = c.build().at(c.position - 1).title;
    EXPECT_FALSE(OutputParser::parse(title, output).isEmpty()) << output.toStdString();
}

// A row points at an action by its place, so inserting one into a builder moves the rows behind
// it: energyParameters, at 19 in the power table, would silently test its neighbour. Only lines
// that read and change nothing belong here, since they run on the real machine.
INSTANTIATE_TEST_SUITE_P(
    Diagnostics, ReadOnlyLineTest,
    ::testing::Values(ReadOnlyCase{"completeDiagnosis", &catalog::diagnosticsLinuxSides, 1, &buildDiagnosticsActions},
                      ReadOnlyCase{"memoryStatistics", &catalog::diagnosticsLinuxSides, 2, &buildDiagnosticsActions},
                      ReadOnlyCase{"diskHealth", &catalog::diagnosticsLinuxSides, 3, &buildDiagnosticsActions},
                      ReadOnlyCase{"largeFiles", &catalog::diagnosticsLinuxSides, 4, &buildDiagnosticsActions},
                      ReadOnlyCase{"cachesOverview", &catalog::cachesLinuxSides, 1, &buildCachesActions},
                      ReadOnlyCase{"ramDiagnostics", &catalog::ramLinuxSides, 1, &buildRamActions},
                      ReadOnlyCase{"topRam", &catalog::ramLinuxSides, 2, &buildRamActions},
                      ReadOnlyCase{"kernelMemory", &catalog::ramLinuxSides, 8, &buildRamActions},
                      ReadOnlyCase{"swap", &catalog::ramLinuxSides, 9, &buildRamActions},
                      ReadOnlyCase{"priorities", &catalog::ramLinuxSides, 10, &buildRamActions},
                      ReadOnlyCase{"powerDiagnostics", &catalog::powerLinuxSides, 1, &buildPowerActions},
                      ReadOnlyCase{"energyParameters", &catalog::powerLinuxSides, 19, &buildPowerActions},
                      ReadOnlyCase{"activeConnections", &catalog::networkLinuxSides, 2, &buildNetworkActions},
                      ReadOnlyCase{"interfaces", &catalog::networkLinuxSides, 9, &buildNetworkActions},
                      ReadOnlyCase{"proxies", &catalog::networkLinuxSides, 11, &buildNetworkActions},
                      ReadOnlyCase{"vpn", &catalog::networkLinuxSides, 12, &buildNetworkActions},
                      ReadOnlyCase{"securityAudit", &catalog::securityLinuxSides, 1, &buildSecurityActions},
                      ReadOnlyCase{"malwarePaths", &catalog::servicesLinuxSides, 11, &buildServicesActions},
                      ReadOnlyCase{"scheduledTasks", &catalog::maintenanceLinuxSides, 8, &buildMaintenanceActions},
                      ReadOnlyCase{"uptime", &catalog::maintenanceLinuxSides, 9, &buildMaintenanceActions},
                      ReadOnlyCase{"chip", &catalog::appleSiliconLinuxSides, 1, &buildAppleSiliconActions},
                      ReadOnlyCase{"thermal", &catalog::appleSiliconLinuxSides, 3, &buildAppleSiliconActions},
                      ReadOnlyCase{"kernelModules", &catalog::appleSiliconLinuxSides, 5, &buildAppleSiliconActions},
                      ReadOnlyCase{"hardwareTree", &catalog::appleSiliconLinuxSides, 7, &buildAppleSiliconActions},
                      ReadOnlyCase{"startupItems", &catalog::backgroundItemsLinuxSides, 1, &buildBackgroundItemsActions},
                      ReadOnlyCase{"loginItems", &catalog::backgroundItemsLinuxSides, 3, &buildBackgroundItemsActions},
                      ReadOnlyCase{"backgroundActivity", &catalog::backgroundItemsLinuxSides, 6, &buildBackgroundItemsActions},
                      ReadOnlyCase{"configOrphans", &catalog::storageLinuxSides, 3, &buildStorageActions},
                      ReadOnlyCase{"packageHealth", &catalog::developerLinuxSides, 4, &buildDeveloperActions},
                      ReadOnlyCase{"topCpu", &catalog::developerLinuxSides, 5, &buildDeveloperActions}),
    [](const ::testing::TestParamInfo<ReadOnlyCase>& info) { return std::string(info.param.name); });

TEST(LinuxLinesTest, SwitchChecksRunAndAnswerOnOffOrNothing) {
    if (!test::zshParses(u"true"_s)) GTEST_SKIP() << "zsh is not installed";
    int checks = 0;
    for (const LinuxLine& line : linuxLines()) {
        if (!line.toggleCheck) continue;
        ++checks;
        const QString output = runZsh(line.command).output.trimmed();
        // Nothing is an accepted answer, for a machine where the state cannot be read. Any other
        // text, such as "true" or an error message on the output, could not be taken as on or off.
        EXPECT_TRUE(output.isEmpty() || output == u"0"_s || output == u"1"_s)
            << line.where.toStdString() << ": " << output.toStdString();
    }
    // The number of switches with a Linux side. It changes when one is added or removed, and it
    // keeps the loop from passing without having run a check.
    EXPECT_EQ(checks, 24);
}

// --- Lines that change the system, against stand-ins ---------------------------------------------

struct StandInCase {
    const char* name;
    SideTable sides;
    int position;
    int step;  // 1-based; 0 for the switch's off line
    // Fills the placeholders of the line. It stays empty for lines that have none.
    QMap<QString, QString> values;
    // The stand-in programs: name → what each prints (the arguments are recorded).
    QMap<QString, QString> programs;
    // The exit code of the whole line, which is not zero in the rows where the line has to refuse
    // or give up.
    int exitCode;
    QStringList calls;  // "program arg arg …" in order
};

void PrintTo(const StandInCase& c, std::ostream* os) { *os << c.name; }

class StandInTest : public ::testing::TestWithParam<StandInCase> {};

// The line runs in a real shell, but the programs named in the row are replaced by small scripts
// that note how they were called. The expected calls can then be compared without touching the
// system's settings.
TEST_P(StandInTest, CallsTheStandInsWithTheExpectedArguments) {
    if (!test::zshParses(u"true"_s)) GTEST_SKIP() << "zsh is not installed";
    const StandInCase& c = GetParam();
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QString log = bin.filePath(u"calls.log"_s);
    for (auto it = c.programs.cbegin(); it != c.programs.cend(); ++it) {
        QFile script(bin.filePath(it.key()));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The script appends its name and arguments to the log as one line, then prints its
        // prepared answer, the same one on each call. Quotes in the answer are escaped for the
        // shell: ['/srv'] is written as '['\''/srv'\'']'. The arguments are joined by spaces, so
        // the log shows their order but not where one ends and the next begins.
        script.write(("#!/bin/sh\nprintf '%s' \"" + it.key().toUtf8() + "\" >> '" + log.toUtf8() +
                      "'\nfor a in \"$@\"; do printf ' %s' \"$a\" >> '" + log.toUtf8() + "'; done\necho >> '" +
                      log.toUtf8() + "'\nprintf '%s\\n' '" + it.value().toUtf8().replace("'", "'\\''") + "'\n"));
        // Closing flushes the script, so that it is complete when the shell starts it.
        script.close();
        // A newly created file is not executable, and the shell could not run it from the PATH
        // without this.
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    const catalog::LinuxSide side = c.sides().at(static_cast<std::size_t>(c.position - 1));
    // Step 0 reads the switch, so such a row must point at an action whose side has one. Other
    // steps are counted from 1.
    const QString raw = c.step == 0 ? side.toggle->disableCommand : side.steps.at(static_cast<std::size_t>(c.step - 1)).command;
    const QString command = u"PATH="_s + bin.path() + u":/usr/bin:/bin; "_s + substituteParameters(raw, c.values);
    const CommandResult result = runZsh(command);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.output.toStdString() << result.error.toStdString();
    QFile calls(log);
    QStringList recorded;
    if (calls.open(QIODevice::ReadOnly)) recorded = QString::fromUtf8(calls.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // The whole list is compared, in order, so an extra call fails the test as much as a missing
    // one.
    EXPECT_EQ(recorded, c.calls);
}

// nmcli's terse output writes a colon inside a name as "\:", so the line must turn Home\:Net back
// into Home:Net. With only a wired connection it stops with 1 after the listing. Adding
// /home/me/it's to ['/srv'] escapes the apostrophe for the settings list, and the typed empty list
// "@as []" becomes ['/data'] with no stray comma. The process number "1; rm -rf ~" ends with 2
// before renice is called.
INSTANTIATE_TEST_SUITE_P(
    Lines, StandInTest,
    ::testing::Values(
        StandInCase{"customDnsOnTheActiveWifi", &catalog::networkLinuxSides, 5, 1, {},
                    {{u"nmcli"_s, u"802-11-wireless:Home\\:Net"_s}}, 0,
                    {u"nmcli -t -f TYPE,NAME connection show --active"_s,
                     u"nmcli connection modify Home:Net ipv4.dns 1.1.1.1 8.8.8.8 ipv4.ignore-auto-dns yes"_s,
                     u"nmcli connection up Home:Net"_s}},
        StandInCase{"chosenDnsPair", &catalog::networkLinuxSides, 8, 1,
                    {{u"DNS_PRIMARY"_s, u"9.9.9.9"_s}, {u"DNS_SECONDARY"_s, u"149.112.112.112"_s}},
                    {{u"nmcli"_s, u"802-11-wireless:Cafe"_s}}, 0,
                    {u"nmcli -t -f TYPE,NAME connection show --active"_s,
                     u"nmcli connection modify Cafe ipv4.dns 9.9.9.9 149.112.112.112 ipv4.ignore-auto-dns yes"_s,
                     u"nmcli connection up Cafe"_s}},
        StandInCase{"noWifiConnectionChangesNothing", &catalog::networkLinuxSides, 5, 1, {},
                    {{u"nmcli"_s, u"802-3-ethernet:Wired"_s}}, 1, {u"nmcli -t -f TYPE,NAME connection show --active"_s}},
        StandInCase{"excludeAFolderWithAQuote", &catalog::timeMachineLinuxSides, 6, 1,
                    {{u"TM_EXCLUDE_PATH"_s, u"/home/me/it's"_s}}, {{u"gsettings"_s, u"['/srv']"_s}}, 0,
                    {u"gsettings get org.gnome.DejaDup exclude-list"_s,
                     u"gsettings set org.gnome.DejaDup exclude-list ['/srv', '/home/me/it\\'s']"_s}},
        StandInCase{"excludeIntoAnEmptyList", &catalog::timeMachineLinuxSides, 6, 1, {{u"TM_EXCLUDE_PATH"_s, u"/data"_s}},
                    {{u"gsettings"_s, u"@as []"_s}}, 0,
                    {u"gsettings get org.gnome.DejaDup exclude-list"_s, u"gsettings set org.gnome.DejaDup exclude-list ['/data']"_s}},
        StandInCase{"reniceRefusesWhatIsNotAPid", &catalog::developerLinuxSides, 14, 2, {{u"PROCESS_PID"_s, u"1; rm -rf ~"_s}},
                    {{u"renice"_s, u""_s}}, 2, {}},
        StandInCase{"reniceANumber", &catalog::developerLinuxSides, 14, 2, {{u"PROCESS_PID"_s, u"4242"_s}},
                    {{u"renice"_s, u""_s}}, 0, {u"renice -n 10 -p 4242"_s}},
        StandInCase{"darkModeOff", &catalog::displayLinuxSides, 5, 0, {}, {{u"gsettings"_s, u""_s}}, 0,
                    {u"gsettings set org.gnome.desktop.interface color-scheme default"_s}},
        StandInCase{"wifiRadioOff", &catalog::networkLinuxSides, 10, 0, {}, {{u"nmcli"_s, u""_s}}, 0,
                    {u"nmcli radio wifi off"_s}}),
    [](const ::testing::TestParamInfo<StandInCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmoras
