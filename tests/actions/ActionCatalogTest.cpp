// The built-in action catalogue as a whole and builder by builder: shape, order, languages,
// identifiers, parameters and the shell syntax of every command line.
#include "Velmoras/actions/engine/catalog/ActionCatalog.h"
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/PreferredLanguages.h"
#include "Velmoras/platform/SettingsStore.h"
#include "tests/actions/ShellTemplateChecks.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace velmoras {
namespace {

using Builder = QList<OptimizerAction> (*)();

// One row per builder function, with the totals its list must add up to. The shape test recounts
// each number from the records the builder returns, so adding, dropping or reclassifying an action
// means changing its row here too.
struct BuilderCase {
    // Becomes the suffix of the generated test names, so it must be unique among the rows and made
    // of ASCII letters and digits only, as GoogleTest requires.
    const char* name;
    Builder build;
    // The category expected on the builder's actions; the category test allows one exception,
    // inside the services list.
    ActionCategory category;
    int actions;
    int steps;
    // Counts only the steps that require admin. The rights a toggle asks for are counted apart, in
    // adminToggles, so in the power row 14 admin steps stand beside 8 admin toggles.
    int adminSteps;
    int toggles;
    int adminToggles;
    int parameters;
    // One letter per action: s safe, a advanced, x aggressive.
    const char* risks;
    // 1-based positions of the actions whose analyzeOnly is set (always true in this catalogue).
    std::vector<int> analyzeOnly;
};

// GoogleTest finds this by argument lookup and prints the row's name in failure messages instead
// of a dump of the struct's bytes.
void PrintTo(const BuilderCase& c, std::ostream* os) { *os << c.name; }

// The rows stand in the order in which the full catalogue joins its builders:
// JoinsTheBuildersInTheirOrder walks both side by side, so moving a row here breaks that test
// unless the catalogue moves too. The table is built on the first call and shared by reference
// afterwards.
const std::vector<BuilderCase>& builderCases() {
    // In the risks column the letter's place is the action's place: "assaxax" for cleanup makes
    // actions 1, 4 and 6 advanced, 2 and 3 safe, 5 and 7 aggressive. Over all rows the actions add
    // up to 223, the steps to 486, the parameters to 17 and the toggles to 62; later tests repeat
    // these sums as literals, so they change together.
    static const std::vector<BuilderCase> cases = {
        {"diagnostics", &buildDiagnosticsActions, ActionCategory::diagnostics, 6, 22, 0, 0, 0, 0, "ssssss", {}},
        {"cleanup", &buildCleanupActions, ActionCategory::cleanup, 7, 15, 5, 0, 0, 0, "assaxax", {}},
        {"caches", &buildCachesActions, ActionCategory::caches, 6, 11, 2, 0, 0, 0, "sasasa", {}},
        {"ram", &buildRamActions, ActionCategory::ram, 10, 30, 4, 0, 0, 0, "sssassssss", {}},
        {"snapshots", &buildSnapshotsActions, ActionCategory::snapshots, 3, 4, 2, 0, 0, 0, "sax", {}},
        {"power", &buildPowerActions, ActionCategory::power, 19, 35, 14, 8, 8, 7, "saaaxassasassaaasss", {17, 18, 19}},
        {"network", &buildNetworkActions, ActionCategory::network, 13, 34, 7, 1, 0, 2, "ssssaasasasss", {}},
        {"security", &buildSecurityActions, ActionCategory::security, 8, 20, 3, 0, 0, 1, "saasssss", {7, 8}},
        {"services", &buildServicesActions, ActionCategory::services, 13, 32, 12, 0, 0, 2, "ssaaaaasassas", {11, 13}},
        {"maintenance", &buildMaintenanceActions, ActionCategory::maintenance, 10, 22, 7, 0, 0, 0, "axaaasasss", {6, 10}},
        {"finder", &buildFinderActions, ActionCategory::finder, 16, 17, 0, 8, 0, 0, "ssssssssssssssss", {}},
        {"tweaks", &buildTweaksActions, ActionCategory::tweaks, 33, 36, 4, 27, 3, 1, "sssssssxasssasssssssssssassssaaaa", {}},
        {"display", &buildDisplayActions, ActionCategory::display, 6, 6, 0, 6, 0, 0, "ssssss", {}},
        {"input", &buildInputActions, ActionCategory::input, 7, 7, 0, 7, 0, 0, "sssssss", {}},
        {"safari", &buildSafariActions, ActionCategory::safari, 4, 4, 0, 4, 0, 0, "ssss", {}},
        {"applesilicon", &buildAppleSiliconActions, ActionCategory::applesilicon, 8, 27, 9, 0, 0, 0, "sssssxss", {}},
        {"macos26", &buildMacOS26Actions, ActionCategory::macos26, 16, 53, 8, 0, 0, 1, "asasasxssasaxxas", {16}},
        {"backgroundItems", &buildBackgroundItemsActions, ActionCategory::backgroundItems, 6, 10, 4, 0, 0, 0, "sassss", {}},
        {"storage", &buildStorageActions, ActionCategory::storage, 10, 33, 2, 0, 0, 0, "ssaaaaaass", {}},
        {"timeMachine", &buildTimeMachineActions, ActionCategory::timeMachine, 7, 17, 2, 1, 1, 1, "ssxaaas", {}},
        {"developer", &buildDeveloperActions, ActionCategory::developer, 15, 51, 4, 0, 0, 2, "axassaaaxaaaaas", {15}},
    };
    return cases;
}

// The switch has no default branch, which lets a compiler with enum warnings on point out a risk
// level that was added without a letter.
char riskLetter(ActionRisk risk) {
    switch (risk) {
        case ActionRisk::safe:
            return 's';
        case ActionRisk::advanced:
            return 'a';
        case ActionRisk::aggressive:
            return 'x';
    }
    // No row contains this character, so a risk value outside the three cases fails the comparison
    // of the risks string.
    return '?';
}

// Writes to the shared settings store and does not put the old value back. A test that compares
// texts therefore sets its own language first, and does so before it builds any actions, because
// the titles are chosen while the records are built.
void setLanguage(const QString& raw) { SettingsStore::standard().setValue(appLanguageDefaultsKey, raw); }

// Every command line of the catalogue with where it comes from.
struct CommandLine {
    // A label for failure messages, made of the action's title and the part the command comes
    // from, such as "Complete diagnosis / step 1".
    QString where;
    QString command;
    // Points into the list handed to stepCommands or toggleCommands and owns nothing, so it may be
    // followed only while that list is alive and unchanged. The other two fields hold their own
    // strings and do not depend on the list.
    const OptimizerAction* action;
};

// Flattens the actions into one entry per step, in list order, with steps numbered from 1 in the
// label. For a toggle this covers the command that switches it on, since that is the action's
// single step.
std::vector<CommandLine> stepCommands(const QList<OptimizerAction>& actions) {
    std::vector<CommandLine> lines;
    for (const OptimizerAction& action : actions)
        for (qsizetype i = 0; i < action.steps.size(); ++i)
            lines.push_back({action.title + u" / step "_s + QString::number(i + 1), action.steps[i].command, &action});
    return lines;
}

// Gives two entries per toggle, the check and the switch-off command. The switch-on command is
// left to stepCommands, so the two helpers together cover each command once.
std::vector<CommandLine> toggleCommands(const QList<OptimizerAction>& actions) {
    std::vector<CommandLine> lines;
    for (const OptimizerAction& action : actions) {
        // An action without toggleInfo is a plain one and adds nothing here.
        if (!action.toggleInfo) continue;
        lines.push_back({action.title + u" / check"_s, action.toggleInfo->checkCommand, &action});
        lines.push_back({action.title + u" / off"_s, action.toggleInfo->disableCommand, &action});
    }
    return lines;
}

// --- Builder by builder -------------------------------------------------------------------

class CatalogBuilderTest : public testing::TestWithParam<BuilderCase> {};

// Recounts the builder's list and compares it with the table row. Counts are summed over the whole
// list, while risks and analyzeOnly keep positions, so swapping two actions of different risk
// shows up even though every sum stays the same.
TEST_P(CatalogBuilderTest, HasTheShapeOfItsList) {
    const BuilderCase& c = GetParam();
    const QList<OptimizerAction> actions = c.build();
    // Ends the test at once on a wrong length, because the positions compared further down would
    // all be shifted and tell nothing.
    ASSERT_EQ(actions.size(), c.actions);

    int steps = 0, adminSteps = 0, toggles = 0, adminToggles = 0, parameters = 0;
    std::string risks;
    std::vector<int> analyzeOnly;
    for (qsizetype i = 0; i < actions.size(); ++i) {
        const OptimizerAction& action = actions[i];
        EXPECT_FALSE(action.title.isEmpty());
        EXPECT_FALSE(action.subtitle.isEmpty()) << action.title.toStdString();
        EXPECT_FALSE(action.steps.isEmpty()) << action.title.toStdString();
        steps += int(action.steps.size());
        for (const CommandStep& step : action.steps) {
            EXPECT_FALSE(step.title.isEmpty()) << action.title.toStdString();
            // Trimmed first, so a command made of blanks alone counts as missing.
            EXPECT_FALSE(step.command.trimmed().isEmpty()) << action.title.toStdString();
            adminSteps += step.requiresAdmin ? 1 : 0;
        }
        // toggleInfo is optional; its presence is what makes an action a toggle.
        if (action.toggleInfo) {
            ++toggles;
            adminToggles += action.toggleInfo->requiresAdmin ? 1 : 0;
            // Switching on runs the action's one step.
            EXPECT_EQ(action.steps.size(), 1) << action.title.toStdString();
        }
        parameters += int(action.parameters.size());
        risks += riskLetter(action.risk);
        // Three states are possible: not set, true and false. Not set is the normal case and is
        // passed over; a value of false is reported as a failure but its position is still
        // recorded.
        if (action.analyzeOnly) {
            EXPECT_TRUE(*action.analyzeOnly) << action.title.toStdString();
            // Converts the index to the 1-based position used in the table: index 16 in the power
            // list is recorded as 17.
            analyzeOnly.push_back(int(i + 1));
        }
    }
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(adminSteps, c.adminSteps);
    EXPECT_EQ(toggles, c.toggles);
    EXPECT_EQ(adminToggles, c.adminToggles);
    EXPECT_EQ(parameters, c.parameters);
    EXPECT_EQ(risks, c.risks);
    // Order matters in this comparison; the positions were collected in rising order, so the table
    // must list them that way.
    EXPECT_EQ(analyzeOnly, c.analyzeOnly);
}

// Checks the category stored in each record, which need not be that of the list it is built in.
// For services this means 9 of the 13 actions carry the services category and 4 carry security.
TEST_P(CatalogBuilderTest, ServesItsCategory) {
    const BuilderCase& c = GetParam();
    const QList<OptimizerAction> actions = c.build();
    for (qsizetype i = 0; i < actions.size(); ++i) {
        // The services list lends its actions 8 to 11 (the firewall rules) to security.
        const bool lent = c.category == ActionCategory::services && i >= 7 && i <= 10;
        EXPECT_EQ(actions[i].category, lent ? ActionCategory::security : c.category)
            << c.name << " action " << (i + 1);
    }
}

// Two calls must give equal content under different identifiers. Each id is first shown to differ,
// then overwritten in a copy with the one from the first build, so the closing comparison of whole
// records cannot fail because of ids alone.
TEST_P(CatalogBuilderTest, EveryCallBuildsFreshRecords) {
    const BuilderCase& c = GetParam();
    const QList<OptimizerAction> first = c.build();
    const QList<OptimizerAction> second = c.build();
    ASSERT_EQ(first.size(), second.size());
    for (qsizetype i = 0; i < first.size(); ++i) {
        EXPECT_NE(first[i].id, second[i].id);
        // A copy is needed because the lists are const and the ids are about to be replaced.
        OptimizerAction copy = second[i];
        copy.id = first[i].id;
        // Must hold before the loop below, which uses one index for the steps of both records.
        ASSERT_EQ(copy.steps.size(), first[i].steps.size());
        for (qsizetype s = 0; s < copy.steps.size(); ++s) {
            EXPECT_NE(copy.steps[s].id, first[i].steps[s].id);
            copy.steps[s].id = first[i].steps[s].id;
        }
        for (qsizetype p = 0; p < copy.parameters.size(); ++p) {
            EXPECT_NE(copy.parameters[p].id, first[i].parameters[p].id);
            copy.parameters[p].id = first[i].parameters[p].id;
        }
        EXPECT_EQ(copy, first[i]) << c.name << " action " << (i + 1);
    }
}

// The lambda replaces GoogleTest's numeric suffix with the row's name, giving for example
// Builders/CatalogBuilderTest.ServesItsCategory/cleanup, which can be picked out with a filter.
INSTANTIATE_TEST_SUITE_P(Builders, CatalogBuilderTest, testing::ValuesIn(builderCases()),
                         [](const testing::TestParamInfo<BuilderCase>& info) { return std::string(info.param.name); });

// --- The whole catalogue ------------------------------------------------------------------

TEST(ActionCatalogTest, JoinsTheBuildersInTheirOrder) {
    // Set once before both builds, so that the titles of the catalogue and of the single builders
    // are in the same language and can be compared.
    setLanguage(u"english"_s);
    const QList<OptimizerAction> catalog = buildActionCatalog();
    ASSERT_EQ(catalog.size(), 223);
    // Runs on through all builders without being reset: it is the place in the joined catalogue,
    // while the inner loop walks one builder's own list.
    qsizetype at = 0;
    for (const BuilderCase& c : builderCases()) {
        const QList<OptimizerAction> own = c.build();
        for (const OptimizerAction& action : own) {
            // Stops before an index past the end is used, should the builders together yield more
            // actions than the catalogue holds.
            ASSERT_LT(at, catalog.size());
            EXPECT_EQ(catalog[at].title, action.title) << c.name;
            EXPECT_EQ(catalog[at].steps.size(), action.steps.size()) << c.name;
            ++at;
        }
    }
    // Covers the opposite case, a catalogue with actions left over after the last builder.
    EXPECT_EQ(at, catalog.size());
}

// Counts by the category each action carries, not by builder. The result differs from the table in
// two places: security has 8 + 4 = 12 and services 13 - 4 = 9, because of the firewall rules. No
// language is set since no text is compared.
TEST(ActionCatalogTest, CountsPerCategory) {
    const QList<OptimizerAction> catalog = buildActionCatalog();
    QMap<ActionCategory, int> counts;
    for (const OptimizerAction& action : catalog) ++counts[action.category];
    const QMap<ActionCategory, int> expected = {
        {ActionCategory::diagnostics, 6}, {ActionCategory::cleanup, 7},        {ActionCategory::caches, 6},
        {ActionCategory::ram, 10},        {ActionCategory::snapshots, 3},      {ActionCategory::finder, 16},
        {ActionCategory::power, 19},      {ActionCategory::network, 13},       {ActionCategory::security, 12},
        {ActionCategory::services, 9},    {ActionCategory::maintenance, 10},   {ActionCategory::tweaks, 33},
        {ActionCategory::applesilicon, 8}, {ActionCategory::macos26, 16},      {ActionCategory::backgroundItems, 6},
        {ActionCategory::storage, 10},    {ActionCategory::developer, 15},     {ActionCategory::display, 6},
        {ActionCategory::input, 7},       {ActionCategory::safari, 4},         {ActionCategory::timeMachine, 7},
    };
    // Map equality covers the keys as well, so a category that is missing from the expected map
    // fails the test even with a single action.
    EXPECT_EQ(counts, expected);
    EXPECT_FALSE(counts.contains(ActionCategory::apps));
}

// Filtering the catalogue by category keeps its order. The security builder comes before services,
// so its own eight actions lead and the lent ones follow.
TEST(ActionCatalogTest, SecurityListsItsOwnEightThenTheFourFirewallRules) {
    setLanguage(u"english"_s);
    QList<QString> security;
    for (const OptimizerAction& action : buildActionCatalog())
        if (action.category == ActionCategory::security) security.append(action.title);
    QList<QString> expected;
    for (const OptimizerAction& action : buildSecurityActions()) expected.append(action.title);
    const QList<OptimizerAction> services = buildServicesActions();
    // Zero-based indexes of services actions 8 to 11, the same range that ServesItsCategory
    // exempts.
    for (qsizetype i = 7; i <= 10; ++i) expected.append(services[i].title);
    EXPECT_EQ(security, expected);
}

// Puts the ids of two complete builds into one set. A set drops duplicates, so its size reaches
// the full 2 * 726 = 1452 only if no id repeats within a build, between the builds, or between
// actions, steps and parameters; one repeat would leave 1451.
TEST(ActionCatalogTest, TwoBuildsDifferOnlyInTheirIds) {
    const QList<OptimizerAction> first = buildActionCatalog();
    const QList<OptimizerAction> second = buildActionCatalog();
    ASSERT_EQ(first.size(), second.size());
    QSet<QUuid> ids;
    const auto collect = [&ids](const QList<OptimizerAction>& actions) {
        for (const OptimizerAction& action : actions) {
            ids.insert(action.id);
            for (const CommandStep& step : action.steps) ids.insert(step.id);
            for (const ActionParameter& parameter : action.parameters) ids.insert(parameter.id);
        }
    };
    collect(first);
    collect(second);
    // 223 actions, 486 steps and 17 parameters per build, every id its own.
    EXPECT_EQ(ids.size(), 2 * (223 + 486 + 17));
}

// Pairs a stored language setting with a list of system languages and gives the titles expected at
// both ends of the catalogue. The explicit settings are paired with a system in the other
// language, which shows that the setting wins.
struct LanguageCase {
    const char* name;
    QString setting;
    // In order of preference; it decides only when the setting is "system". The systemEnglish row
    // has German first and French second and still expects English, so French in second place is
    // not enough.
    QStringList systemLanguages;
    QString first;
    QString last;
};

// Prints the case's name in failure messages, as for BuilderCase.
void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }

class CatalogLanguageTest : public testing::TestWithParam<LanguageCase> {};

// Both the system languages and the setting must be in place before the catalogue is built.
// Checking the first and the last title reaches two different builders, diagnostics and developer.
TEST_P(CatalogLanguageTest, FirstAndLastTitlesFollowTheSetting) {
    const LanguageCase& c = GetParam();
    ScopedPreferredLanguages languages(c.systemLanguages);
    setLanguage(c.setting);
    const QList<OptimizerAction> catalog = buildActionCatalog();
    // Also guards the two lines below, since first() and last() must not be called on an empty
    // list.
    ASSERT_EQ(catalog.size(), 223);
    EXPECT_EQ(catalog.first().title, c.first);
    EXPECT_EQ(catalog.last().title, c.last);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, CatalogLanguageTest,
    testing::Values(
        LanguageCase{"french", u"french"_s, {u"en-US"_s}, u"Diagnostic complet"_s, u"Inspecter un processus (taskinfo + lsof)"_s},
        LanguageCase{"english", u"english"_s, {u"fr-FR"_s}, u"Complete diagnosis"_s, u"Inspect a process (taskinfo + lsof)"_s},
        LanguageCase{"systemFrench", u"system"_s, {u"fr-CA"_s}, u"Diagnostic complet"_s, u"Inspecter un processus (taskinfo + lsof)"_s},
        LanguageCase{"systemEnglish", u"system"_s, {u"de-DE"_s, u"fr-FR"_s}, u"Complete diagnosis"_s,
                     u"Inspect a process (taskinfo + lsof)"_s}),
    [](const testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.name); });

// The two characters are invisible on screen, so the expected title spells them as escapes; a
// title retyped by hand would look the same and fail. The French title has none.
TEST(ActionCatalogTest, EnglishSpeedTestTitleKeepsItsTwoZeroWidthSpaces) {
    setLanguage(u"english"_s);
    const QList<OptimizerAction> actions = buildMacOS26Actions();
    EXPECT_EQ(actions[1].title, u"Network Speed \u200B\u200BTest"_s);
    setLanguage(u"french"_s);
    EXPECT_EQ(buildMacOS26Actions()[1].title, u"Test de vitesse réseau"_s);
}

// The purgeable-pressure title reads as mended ("Bleedable" was a corrupted word), with the
// French unit in French.
TEST(ActionCatalogTest, PurgeablePressureTitleReadsAsMendedInBothLanguages) {
    setLanguage(u"english"_s);
    EXPECT_EQ(buildCleanupActions()[4].title, u"Purgeable space pressure (10 GB)"_s);
    setLanguage(u"french"_s);
    EXPECT_EQ(buildCleanupActions()[4].title, u"Pression purgeable (10 Go)"_s);
}

// The expected texts are raw strings, so each \" in them is two characters, a backslash and a
// quote, and both must be present in the description. In an ordinary literal the backslash would
// vanish as an escape.
TEST(ActionCatalogTest, SmartQuotesDescriptionsHoldTheirBackslashes) {
    setLanguage(u"english"_s);
    EXPECT_EQ(buildInputActions()[2].subtitle,
              uR"(Disables automatic conversion of straight quotes (\") to curved quotes (\" \") when typing)"_s);
    setLanguage(u"french"_s);
    EXPECT_EQ(buildInputActions()[2].subtitle,
              uR"(Désactive la conversion automatique des guillemets droits (\") en guillemets courbes (\" \") lors de la saisie)"_s);
}

// Returns 1-based positions, in rising order, of the actions that are toggles; with adminOnly set,
// only of those whose toggle requires admin.
std::vector<int> togglePositions(const QList<OptimizerAction>& actions, bool adminOnly = false) {
    std::vector<int> positions;
    for (qsizetype i = 0; i < actions.size(); ++i)
        if (actions[i].toggleInfo && (!adminOnly || actions[i].toggleInfo->requiresAdmin)) positions.push_back(int(i + 1));
    return positions;
}

// Complements the toggle counts of the table, which do not say where the toggles sit.
TEST(ActionCatalogTest, TogglesSitWhereTheirListsPutThem) {
    EXPECT_EQ(togglePositions(buildFinderActions()), (std::vector<int>{7, 8, 9, 10, 11, 12, 13, 14}));
    std::vector<int> tweaks = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Adds positions 14 to 29. With the 9 before and the 2 after, that makes 9 + 16 + 2 = 27, the
    // toggle count in the tweaks row.
    for (int i = 14; i <= 29; ++i) tweaks.push_back(i);
    tweaks.insert(tweaks.end(), {31, 32});
    EXPECT_EQ(togglePositions(buildTweaksActions()), tweaks);
    EXPECT_EQ(togglePositions(buildTweaksActions(), true), (std::vector<int>{8, 9, 27}));
    EXPECT_EQ(togglePositions(buildPowerActions()), (std::vector<int>{9, 10, 11, 12, 13, 14, 15, 16}));
    EXPECT_EQ(togglePositions(buildNetworkActions()), std::vector<int>{10});
    EXPECT_EQ(togglePositions(buildTimeMachineActions(), true), std::vector<int>{5});
}

// --- Parameters ---------------------------------------------------------------------------

bool defaultPassesItsRule(const ActionParameter& parameter) {
    // Chooses the rule by the parameter's type and answers whether its default value keeps it.
    // Each branch returns, so a type without a branch reaches the final false and fails the test
    // until it is given a rule.
    const QString& value = parameter.defaultValue;
    using Type = ActionParameter::ParameterType;
    // as gives a null pointer for another type, so the test doubles as the type check. The default
    // must equal the value of one of the options, not its label.
    if (const auto* picker = parameter.type_.as<Type::Picker>())
        return std::any_of(picker->options.cbegin(), picker->options.cend(),
                           [&value](const ActionParameter::PickerOption& o) { return o.value == value; });
    // A 24-hour time with two digits on each side: "08:00" and "23:59" pass, "8:00" and "24:00" do
    // not.
    if (parameter.type_.is<Type::Time>())
        return QRegularExpression(u"^([01][0-9]|2[0-3]):[0-5][0-9]$"_s).match(value).hasMatch();
    // One to seven day letters and nothing else; an empty choice of days is refused.
    if (parameter.type_.is<Type::Weekdays>()) return QRegularExpression(u"^[MTWRFSU]{1,7}$"_s).match(value).hasMatch();
    if (parameter.type_.is<Type::Text>()) {
        // Refuses a null character and line breaks, including the Unicode ones: next line, line
        // separator and paragraph separator. This looks at the untrimmed value, because trimming
        // first would hide a line break at either end.
        for (const QChar c : value)
            if (c == QChar(0) || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r' || c == QChar(0x85) ||
                c == QChar(0x2028) || c == QChar(0x2029))
                return false;
        // The length limits apply after trimming, so a default of blanks counts as empty, and
        // surrounding blanks do not count towards the 4096 UTF-16 units.
        const QString trimmed = value.trimmed();
        return !trimmed.isEmpty() && trimmed.size() <= 4096;
    }
    return false;  // intStepper: no built-in action uses it
}

// Compares the placeholder names found in an action's steps with its parameter keys as sets. A
// name used in several steps counts once, and the equality works both ways: a placeholder without
// a parameter fails, and so does a parameter that no step uses.
TEST(ActionCatalogParametersTest, PlaceholdersAndParametersMatchOneToOne) {
    for (const OptimizerAction& action : buildActionCatalog()) {
        QSet<QString> used;
        for (const CommandStep& step : action.steps)
            for (const QString& name : test::placeholderNamesIn(step.command)) used.insert(name);
        QSet<QString> keys;
        for (const ActionParameter& parameter : action.parameters) {
            // Must come before the insert, as the set would silently swallow a second parameter
            // with the same key.
            EXPECT_FALSE(keys.contains(parameter.key)) << action.title.toStdString();
            keys.insert(parameter.key);
            EXPECT_EQ(parameter.key, parameter.key.toUpper());
        }
        EXPECT_EQ(used, keys) << action.title.toStdString();
        // The set comparison above reads the steps only, so the check and switch-off commands are
        // tested apart; they must be complete as written, with no value to fill in.
        if (action.toggleInfo) {
            EXPECT_TRUE(test::placeholderNamesIn(action.toggleInfo->checkCommand).isEmpty());
            EXPECT_TRUE(test::placeholderNamesIn(action.toggleInfo->disableCommand).isEmpty());
        }
    }
}

TEST(ActionCatalogParametersTest, EveryDefaultPassesItsOwnRule) {
    for (const OptimizerAction& action : buildActionCatalog())
        for (const ActionParameter& parameter : action.parameters)
            EXPECT_TRUE(defaultPassesItsRule(parameter))
                << action.title.toStdString() << ": " << parameter.key.toStdString() << " = "
                << parameter.defaultValue.toStdString();
}

TEST(ActionCatalogParametersTest, PlaceholdersStandBareOrInPlainQuotes) {
    // The catalogue is a temporary here, so the loop reads only where and command; the action
    // pointer must not be followed.
    for (const CommandLine& line : stepCommands(buildActionCatalog()))
        EXPECT_TRUE(test::misplacedPlaceholders(line.command).isEmpty())
            << line.where.toStdString() << ": " << test::misplacedPlaceholders(line.command).join(u", "_s).toStdString();
}

// Tests the helper used by the test above on lines whose answer is known, so that an empty result
// there means something.
TEST(ActionCatalogParametersTest, PlaceholderPositionCheckSeesSubstitutionsAndEscapes) {
    EXPECT_EQ(test::misplacedPlaceholders(u"echo $(ls {{A}}) {{B}}"_s), QStringList{u"A"_s});
    // Only the placeholder inside the backquotes is reported; those in plain single or double
    // quotes are accepted.
    EXPECT_EQ(test::misplacedPlaceholders(u"echo `ls {{A}}` '{{B}}' \"{{C}}\""_s), QStringList{u"A"_s});
    // A is reported because a backslash stands before it. B is accepted: within single quotes the
    // shell takes $( as plain text, so there is no substitution around it.
    EXPECT_EQ(test::misplacedPlaceholders(u"echo \\{{A}} '$({{B}})'"_s), QStringList{u"A"_s});
}

TEST(ActionCatalogParametersTest, ScheduleDefaultsAndPickerValues) {
    setLanguage(u"english"_s);
    const QList<OptimizerAction> power = buildPowerActions();
    // Turns an action's parameters into a map from key to default, so the comparisons below do not
    // depend on the order in which the parameters are declared.
    const auto defaults = [](const OptimizerAction& action) {
        QMap<QString, QString> values;
        for (const ActionParameter& parameter : action.parameters) values.insert(parameter.key, parameter.defaultValue);
        return values;
    };
    // Index 5 is the sixth action of the power list. The indexes in this test are tied to the
    // list's order and must follow any insertion before them.
    EXPECT_EQ(defaults(power[5]), (QMap<QString, QString>{{u"DAYS"_s, u"MTWRFSU"_s}, {u"WAKE_TIME"_s, u"08:00"_s}}));
    EXPECT_EQ(defaults(power[14]), (QMap<QString, QString>{{u"DAYS"_s, u"MTWRFSU"_s}, {u"SHUTDOWN_TIME"_s, u"22:00"_s}}));
    EXPECT_EQ(defaults(power[15]), (QMap<QString, QString>{{u"DAYS"_s, u"U"_s}, {u"RESTART_TIME"_s, u"05:00"_s}}));
    // Both schedules switch off through the one command that cancels every repeating event.
    EXPECT_EQ(power[14].toggleInfo->disableCommand, u"pmset repeat cancel"_s);
    EXPECT_EQ(power[15].toggleInfo->disableCommand, u"pmset repeat cancel"_s);

    const auto* caffeinate = power[7].parameters[0].type_.as<ActionParameter::ParameterType::Picker>();
    // The type lookup gives null if the parameter is not a picker, so this has to stop the test
    // before the pointer is used.
    ASSERT_NE(caffeinate, nullptr);
    QStringList values;
    for (const auto& option : caffeinate->options) values.append(option.value);
    // The values are durations in seconds, from half an hour (1800, labelled "30 mins") to eight
    // hours (28800). Their order is checked too.
    EXPECT_EQ(values, (QStringList{u"1800"_s, u"3600"_s, u"7200"_s, u"14400"_s, u"28800"_s}));
    EXPECT_EQ(caffeinate->options[0].label, u"30 mins"_s);
    setLanguage(u"french"_s);
    // The list is a temporary, so the label is read within the same expression; a picker pointer
    // kept beyond it would dangle.
    EXPECT_EQ(buildPowerActions()[7].parameters[0].type_.as<ActionParameter::ParameterType::Picker>()->options[0].label,
              u"30 min"_s);
}

// --- Sensitive commands -------------------------------------------------------------------

bool sensitive(const QString& command) {
    // The command is lowered once and searched for fragments that must themselves be written in
    // lower case. This is how a path typed as /System/Library/LaunchDaemons/ still matches. The
    // blank at the end of "nvram " is part of the fragment, so the word alone at the end of a
    // command does not match.
    const QString lower = command.toLower();
    for (const char16_t* fragment : {u"spctl --master-disable", u"csrutil disable", u"nvram ",
                                     u"launchctl unload -w /system/library/launchdaemons/", u"tccutil reset all"})
        if (lower.contains(QStringView(fragment))) return true;
    return false;
}

// Pins the exact list of matching commands, in catalogue order, so a new command that contains one
// of the fragments makes the test fail until it is listed here.
TEST(ActionCatalogTest, ExactlyFourCommandsAskForTheSecurityConfirmation) {
    setLanguage(u"english"_s);
    QStringList found;
    for (const OptimizerAction& action : buildActionCatalog()) {
        for (qsizetype i = 0; i < action.steps.size(); ++i)
            if (sensitive(action.steps[i].command)) found.append(action.title + u" step "_s + QString::number(i + 1));
        // The switch-on command of a toggle was already seen among the steps; only the switch-off
        // command is added here.
        if (action.toggleInfo && sensitive(action.toggleInfo->disableCommand)) found.append(action.title + u" off"_s);
    }
    const QList<OptimizerAction> tweaks = buildTweaksActions();
    const QList<OptimizerAction> developer = buildDeveloperActions();
    // Four commands from three actions: the switch-off of tweak 8, both directions of tweak 27,
    // and the third step of developer action 6. Titles are taken from fresh builds, which match
    // because the language has not changed since the setting above.
    EXPECT_EQ(found, (QStringList{tweaks[7].title + u" off"_s, tweaks[26].title + u" step 1"_s,
                                  tweaks[26].title + u" off"_s, developer[5].title + u" step 3"_s}));
}

// --- Shell syntax -------------------------------------------------------------------------

TEST(ActionCatalogShellTest, ZshParsesEveryStepRawAndWithItsDefaults) {
    // Kept in a variable for the whole test because the entries in lines point into it and their
    // parameters are read below.
    const QList<OptimizerAction> catalog = buildActionCatalog();
    const std::vector<CommandLine> lines = stepCommands(catalog);
    // Checked before the skip, so the number of steps is verified even on a machine without zsh.
    ASSERT_EQ(lines.size(), 486u);
    // Parsing the simplest valid command shows whether zsh can be used at all; without this probe
    // each line would be reported as a syntax error.
    if (!test::zshParses(u"true"_s)) GTEST_SKIP() << "zsh is not installed";
    for (const CommandLine& line : lines) {
        // First pass: the template as stored, with its placeholders still in place, must already
        // be valid syntax.
        EXPECT_EQ(test::zshParses(line.command), true) << line.where.toStdString() << ": " << line.command.toStdString();
        // Without parameters the filled command would be the same text, so a second parse would
        // add nothing.
        if (line.action->parameters.isEmpty()) continue;
        QMap<QString, QString> values;
        for (const ActionParameter& parameter : line.action->parameters)
            values.insert(parameter.key, parameter.defaultValue);
        const QString filled = test::substitutePlaceholders(line.command, values);
        // Makes sure the second parse sees a command with all its values in place rather than the
        // template again.
        EXPECT_TRUE(test::placeholderNamesIn(filled).isEmpty()) << line.where.toStdString();
        EXPECT_EQ(test::zshParses(filled), true) << line.where.toStdString() << ": " << filled.toStdString();
    }
}

TEST(ActionCatalogShellTest, ZshParsesEveryToggleCommand) {
    // The catalogue is gone once this statement ends, so only where and command may be read from
    // these entries.
    const std::vector<CommandLine> lines = toggleCommands(buildActionCatalog());
    // Two commands for each of the 62 toggles in the table.
    ASSERT_EQ(lines.size(), 124u);
    if (!test::zshParses(u"true"_s)) GTEST_SKIP() << "zsh is not installed";
    for (const CommandLine& line : lines)
        EXPECT_EQ(test::zshParses(line.command), true) << line.where.toStdString() << ": " << line.command.toStdString();
}

// The counterpart to the tests above: an open quote and a loop without its done must be refused,
// which shows that a pass there is not just a checker accepting everything.
TEST(ActionCatalogShellTest, SyntaxCheckRefusesABrokenLine) {
    if (!test::zshParses(u"true"_s)) GTEST_SKIP() << "zsh is not installed";
    EXPECT_EQ(test::zshParses(u"echo \"unclosed"_s), false);
    EXPECT_EQ(test::zshParses(u"for x in a; do echo $x"_s), false);
}

// The value holds the two characters that need care, an apostrophe and a dollar sign; in each
// context the shell must end up with exactly it's $x.
TEST(ActionCatalogShellTest, FillingQuotesByShellContext) {
    const QMap<QString, QString> values = {{u"NAME"_s, u"it's $x"_s}};
    // A bare placeholder gets single quotes of its own. An apostrophe cannot stand inside them, so
    // the quoting is closed, the apostrophe given in double quotes, and the quoting opened again.
    EXPECT_EQ(test::substitutePlaceholders(u"echo {{NAME}}"_s, values), uR"(echo 'it'"'"'s $x')"_s);
    // Inside double quotes the apostrophe is harmless, but the dollar sign needs a backslash or
    // the shell would expand $x.
    EXPECT_EQ(test::substitutePlaceholders(u"echo \"{{NAME}}\""_s, values), uR"(echo "it's \$x")"_s);
    // The template already supplies the outer single quotes, so only the apostrophe is treated and
    // the result equals that of the bare case.
    EXPECT_EQ(test::substitutePlaceholders(u"echo '{{NAME}}'"_s, values), uR"(echo 'it'"'"'s $x')"_s);
}

}  // namespace
}  // namespace velmoras
