/*
 * Checks the functions that turn actions, run states, availability and result rows into what the
 * action screen shows: filtered lists, widths, labels and counts. Each function takes its input as
 * arguments, and those whose wording depends on the language get "en" or "fr" as well, so most
 * tests simply compare a call with a fixed text or number. The filter cases run as a table over
 * one small constant catalogue. The last test reads the real command catalogue instead, so its
 * numbers change with the catalogue's content.
 */
#include "Velmoras/actions/ActionScreenRules.h"
#include "Velmoras/actions/engine/catalog/CommandCatalog.h"
#include "Velmoras/model/Localized.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace velmoras;
using namespace velmoras::actionscreen;
using namespace Qt::StringLiterals;

namespace {

// The steps matter only by their number, one unless a test asks for more. Titles count from 1 and
// commands from 0, so two steps give "Step 1" with "echo 0" and "Step 2" with "echo 1".
OptimizerAction action(const QString& title, const QString& subtitle, ActionCategory category, int steps = 1) {
    QList<CommandStep> list;
    for (int i = 0; i < steps; ++i) list.append(CommandStep(u"Step %1"_s.arg(i + 1), u"echo %1"_s.arg(i), false));
    return OptimizerAction(title, subtitle, category, ActionRisk::safe, list);
}

// Reducing the actions to their titles keeps order and repeats visible, and a failed comparison
// stays short enough to read.
QStringList titles(const QList<OptimizerAction>& actions) {
    QStringList out;
    for (const OptimizerAction& a : actions) out.append(a.title);
    return out;
}

// Built once and shared by reference, so no test may change it. French and English texts are
// mixed, and each action has a category of its own, so a match can be traced to a title, a
// subtitle or a category name.
const QList<OptimizerAction>& sampleCatalog() {
    static const QList<OptimizerAction> actions{
        action(u"Vider le cache DNS"_s, u"Flush DNS"_s, ActionCategory::network),
        action(u"Purge memory"_s, u"Frees inactive pages"_s, ActionCategory::ram),
        action(u"Rebuild Spotlight"_s, u"Réindexe le disque"_s, ActionCategory::maintenance),
        action(u"Show hidden files"_s, u"Finder"_s, ActionCategory::finder),
        action(u"Energy report"_s, u"pmset"_s, ActionCategory::power),
    };
    return actions;
}

struct FilterCase {
    const char* name;
    // No value means all categories; a given category must match in addition to the query.
    std::optional<ActionCategory> category;
    QString query;
    QString language;
    QStringList expected;
};

class FilteredActionsTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilteredActionsTest, KeepsCatalogueOrder) {
    const FilterCase& c = GetParam();
    // The whole list is compared, so an extra, missing or moved action fails the case.
    EXPECT_EQ(titles(filteredActions(sampleCatalog(), c.category, c.query, c.language)), c.expected);
}

// The cases separate the searched texts. "network" appears in no title or subtitle, so its hit in
// English comes from the category's translated name, and in French it finds nothing. Three spaces
// are searched as typed; if they were trimmed to an empty query, all five actions would come back.
// "spotlight" exists, but outside the finder category, so combining the two gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilteredActionsTest,
    ::testing::Values(
        FilterCase{"EmptyQueryAll", std::nullopt, u""_s, u"en"_s,
                   {u"Vider le cache DNS"_s, u"Purge memory"_s, u"Rebuild Spotlight"_s, u"Show hidden files"_s, u"Energy report"_s}},
        FilterCase{"CategoryOnly", ActionCategory::ram, u""_s, u"en"_s, {u"Purge memory"_s}},
        FilterCase{"TitleCaseInsensitive", std::nullopt, u"PURGE"_s, u"en"_s, {u"Purge memory"_s}},
        FilterCase{"SubtitleMatches", std::nullopt, u"flush"_s, u"en"_s, {u"Vider le cache DNS"_s}},
        // The French category name is searched in an English interface.
        FilterCase{"RawValueInEnglishUi", std::nullopt, u"réseau"_s, u"en"_s, {u"Vider le cache DNS"_s}},
        FilterCase{"EnglishCategoryTitle", std::nullopt, u"network"_s, u"en"_s, {u"Vider le cache DNS"_s}},
        FilterCase{"EnglishTitleNotInFrenchUi", std::nullopt, u"network"_s, u"fr"_s, {}},
        FilterCase{"FrenchTitleInFrenchUi", std::nullopt, u"énergie"_s, u"fr"_s, {u"Energy report"_s}},
        // Accents count: no accent does not find the accented word.
        FilterCase{"AccentSensitive", std::nullopt, u"reseau"_s, u"en"_s, {}},
        // A combining accent equals the precomposed letter.
        FilterCase{"CanonicalEquivalence", std::nullopt, u"re\u0301seau"_s, u"en"_s, {u"Vider le cache DNS"_s}},
        FilterCase{"SpacesAreAQuery", std::nullopt, u"   "_s, u"en"_s, {}},
        FilterCase{"CategoryAndQuery", ActionCategory::finder, u"spotlight"_s, u"en"_s, {}},
        FilterCase{"NothingMatches", std::nullopt, u"zzz"_s, u"fr"_s, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConsoleWidthTest, StoredWidthIsShownClampedAndDragsStopAtTheBounds) {
    EXPECT_EQ(consolePaneWidth(250), 300);
    EXPECT_EQ(consolePaneWidth(900), 700);
    EXPECT_EQ(consolePaneWidth(512), 512);
    // NaN compares false with everything and could slip through a plain clamp, so it falls back to
    // 420. Infinity does the same and is not treated as a very wide pane, which would give 700.
    EXPECT_EQ(consolePaneWidth(std::numeric_limits<double>::quiet_NaN()), 420);
    EXPECT_EQ(consolePaneWidth(std::numeric_limits<double>::infinity()), 420);
    // Dragging to the left widens the console.
    EXPECT_EQ(draggedConsoleWidth(420, -50), 470);
    EXPECT_EQ(draggedConsoleWidth(420, 500), 300);
    EXPECT_EQ(draggedConsoleWidth(420, -900), 700);
    // A drag from a stored value that is not a number starts from 420.
    EXPECT_EQ(draggedConsoleWidth(std::numeric_limits<double>::quiet_NaN(), -10), 430);
}

TEST(CardTextsTest, RunButtonFollowsRunningAndAnalysisOnly) {
    OptimizerAction diagnostic = action(u"Report"_s, {}, ActionCategory::diagnostics);
    OptimizerAction change = action(u"Tweak"_s, {}, ActionCategory::tweaks);
    // The helper only creates echo steps. This command writes a setting, so the action is no
    // longer a mere analysis and its button must say Run.
    change.steps[0].command = u"defaults write x y"_s;
    EXPECT_EQ(runButtonLabel(diagnostic, false, u"fr"_s), u"Analyser"_s);
    EXPECT_EQ(runButtonLabel(diagnostic, false, u"en"_s), u"Analyze"_s);
    EXPECT_EQ(runButtonLabel(change, false, u"fr"_s), u"Exécuter"_s);
    EXPECT_EQ(runButtonLabel(change, false, u"en"_s), u"Run"_s);
    // A running action shows the same words whether it analyses or changes something, so running
    // is decided before the kind of action.
    EXPECT_EQ(runButtonLabel(change, true, u"fr"_s), u"En cours…"_s);
    EXPECT_EQ(runButtonLabel(diagnostic, true, u"en"_s), u"Running…"_s);
}

TEST(CardTextsTest, StepsCountAndRunningLine) {
    // Zero takes the singular in both languages; the plural starts at 2.
    EXPECT_EQ(stepsCountText(0, u"en"_s), u"0 step"_s);
    EXPECT_EQ(stepsCountText(1, u"fr"_s), u"1 étape"_s);
    EXPECT_EQ(stepsCountText(2, u"en"_s), u"2 steps"_s);
    EXPECT_EQ(stepsCountText(5, u"fr"_s), u"5 étapes"_s);
    EXPECT_EQ(stepsCountText(0, u"fr"_s), u"0 étape"_s);
    // The index counts from 0 and is shown from 1, so index 1 of 5 reads "2/5". The French line
    // says "Action" where the English one says "Step".
    EXPECT_EQ(runningLineText(1, 5, u"Purge"_s, u"en"_s), u"Step 2/5: Purge"_s);
    EXPECT_EQ(runningLineText(0, 4, u"Purge"_s, u"fr"_s), u"Action 1/4: Purge"_s);
    // Four steps: the bar stands at 0, 0.25, 0.5 and 0.75.
    EXPECT_EQ(runningFraction(0, 4), 0.0);
    EXPECT_EQ(runningFraction(1, 4), 0.25);
    EXPECT_EQ(runningFraction(3, 4), 0.75);
    // With no steps the fraction is 0, which avoids a division by zero.
    EXPECT_EQ(runningFraction(2, 0), 0.0);
}

TEST(CardTextsTest, StatusPillShowsOneRoundedDecimalAndTheFailingStep) {
    // French uses a decimal comma and a no-break space before the unit, so number and "s" stay on
    // one line; English uses a point and no space.
    EXPECT_EQ(statusPillText(ActionRunState::success(2.04), ActionCategory::ram, u"fr"_s), u"Terminé en 2,0\u00A0s"_s);
    // Rounding carries over into the whole part: 12.96 becomes 13.0, and the zero after the point
    // is kept.
    EXPECT_EQ(statusPillText(ActionRunState::success(12.96), ActionCategory::ram, u"en"_s), u"Completed in 13.0s"_s);
    // The pill names the failing step but leaves out its code, here 3.
    EXPECT_EQ(statusPillText(ActionRunState::failure(u"Flush"_s, 3), ActionCategory::ram, u"en"_s), u"Failure: Flush"_s);
    EXPECT_EQ(statusPillText(ActionRunState::failure(u"Flush"_s, 3), ActionCategory::ram, u"fr"_s), u"Échec: Flush"_s);
    // Idle and running have no outcome to report, so the pill shows the category's name instead.
    EXPECT_EQ(statusPillText(ActionRunState::idle(), ActionCategory::ram, u"en"_s), u"RAM Memory"_s);
    EXPECT_EQ(statusPillText(ActionRunState::running(0, u"x"_s), ActionCategory::power, u"fr"_s), u"Énergie"_s);
    // The second argument selects the French form. Durations that are not finite are shown as
    // zero, so "nan" or "inf" never reaches the card.
    EXPECT_EQ(secondsText(std::numeric_limits<double>::quiet_NaN(), false), u"0.0s"_s);
    EXPECT_EQ(secondsText(std::numeric_limits<double>::infinity(), true), u"0,0\u00A0s"_s);
}

TEST(CardTextsTest, RiskBadges) {
    EXPECT_EQ(riskLabel(ActionRisk::advanced, u"fr"_s), u"Avancé"_s);
    EXPECT_EQ(riskLabel(ActionRisk::aggressive, u"en"_s), u"Aggressive"_s);
    EXPECT_EQ(riskLabel(ActionRisk::safe, u"fr"_s), u"Sûr"_s);
    EXPECT_EQ(riskLabel(ActionRisk::safe, u"en"_s), u"Safe"_s);
    // Symbol and colour are fixed names that do not depend on the language, unlike the label.
    EXPECT_EQ(riskSymbol(ActionRisk::aggressive), u"flame.fill"_s);
    EXPECT_EQ(riskColorName(ActionRisk::advanced), u"orange"_s);
}

// The badge, the words beside it and the tool tip of a card that cannot run here.
TEST(CardTextsTest, UnavailableCardsSayMacOSOnlyOrWhatTheyNeed) {
    // mark is the badge, detail the words beside it and explanation the tool tip. An empty text
    // means that nothing is to be shown there.
    struct Case {
        ActionAvailability availability;
        const char* language;
        const char* mark;
        const char* detail;
        const char* explanation;
    };
    const ActionAvailability noLinux = ActionAvailability::withoutLinuxEquivalent(u"No Linux equivalent"_s);
    const ActionAvailability service = ActionAvailability::unavailable(u"Requires NetworkManager"_s);
    const ActionAvailability package = ActionAvailability::unavailable(u"Nécessite iputils-ping"_s, u"iputils-ping"_s);
    // The tool tip is built from the other two texts. With a package it joins mark and detail with
    // a dash, with only a reason it repeats the mark, and for a macOS-only card it is the detail
    // alone, without the badge.
    for (const Case& c : {
             Case{ActionAvailability::available(), "en", "", "", ""},
             Case{noLinux, "en", "macOS only", "No Linux equivalent", "No Linux equivalent"},
             Case{ActionAvailability::withoutLinuxEquivalent(u"Aucun équivalent sous Linux"_s), "fr", "macOS uniquement",
                  "Aucun équivalent sous Linux", "Aucun équivalent sous Linux"},
             Case{service, "en", "Requires NetworkManager", "", "Requires NetworkManager"},
             Case{package, "fr", "Nécessite iputils-ping", "Paquet à installer : iputils-ping",
                  "Nécessite iputils-ping — Paquet à installer : iputils-ping"},
             Case{ActionAvailability::unavailable(u"Requires smartmontools"_s, u"smartmontools"_s), "en",
                  "Requires smartmontools", "Package to install: smartmontools",
                  "Requires smartmontools — Package to install: smartmontools"},
         }) {
        const QString language = QString::fromLatin1(c.language);
        // The expected texts hold accents and a long dash, so they are read as UTF-8; the language
        // codes are plain ASCII. The mark is added to each failure message to tell which case
        // broke.
        EXPECT_EQ(unavailableMarkText(c.availability, language), QString::fromUtf8(c.mark)) << c.mark;
        EXPECT_EQ(unavailableDetailText(c.availability, language), QString::fromUtf8(c.detail)) << c.mark;
        EXPECT_EQ(unavailableExplanation(c.availability, language), QString::fromUtf8(c.explanation)) << c.mark;
    }
    // Only withoutLinuxEquivalent sets this flag. A card that waits for a service or a package
    // could still run here, so it must not be marked as macOS only.
    EXPECT_TRUE(noLinux.macOSOnly);
    EXPECT_FALSE(service.macOSOnly);
    EXPECT_FALSE(package.macOSOnly);
}

TEST(ResultSummaryTest, RowKindsAndTheRowsLeftOut) {
    // The final true makes the row a heading, although it has no value. Without that flag the kind
    // depends on the content: no label and no value gives "nothing", and a value alone is enough
    // for "value".
    EXPECT_EQ(resultRowKind(ResultRow::make(u"i"_s, u"Heading"_s, {}, std::nullopt, true)), u"heading"_s);
    EXPECT_EQ(resultRowKind(ResultRow::make(u"i"_s, {}, {})), u"nothing"_s);
    EXPECT_EQ(resultRowKind(ResultRow::make(u"i"_s, {}, u"12 GB"_s)), u"value"_s);
    EXPECT_EQ(resultRowKind(ResultRow::make(u"i"_s, u"Free"_s, u"12 GB"_s)), u"value"_s);
    // Up to 8 rows need no extra line. Beyond that the text counts the remainder: 9 - 8 = 1 and 20
    // - 8 = 12.
    EXPECT_EQ(moreItemsText(8, u"en"_s), QString());
    EXPECT_EQ(moreItemsText(9, u"en"_s), u"+1 more item(s)"_s);
    EXPECT_EQ(moreItemsText(20, u"fr"_s), u"+12 élément(s) supplémentaire(s)"_s);
}

TEST(CommandCatalogScreenTest, CountersOfTheFullCatalogue) {
    const QList<CommandCatalogItem>& items = commandCatalogItems();
    const CatalogCounters counters = catalogCounters(items);
    // The two risk counts add up to the total, 97 + 29 = 126, so every item is either safe or
    // advanced. Adding or removing a command means changing these numbers and the two header lines
    // below.
    EXPECT_EQ(counters.total, 126);
    EXPECT_EQ(counters.safe, 97);
    EXPECT_EQ(counters.advanced, 29);
    EXPECT_EQ(catalogHeaderLine(counters.total, u"fr"_s), u"126 commandes shell avancées"_s);
    EXPECT_EQ(catalogHeaderLine(counters.total, u"en"_s), u"126 advanced shell commands"_s);
}

}  // namespace
