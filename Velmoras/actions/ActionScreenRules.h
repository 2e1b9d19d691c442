#pragma once

#include "Velmoras/core/parser/ResultRow.h"
#include "Velmoras/model/ActionCategory.h"
#include "Velmoras/model/ActionRisk.h"
#include "Velmoras/model/ActionRunState.h"
#include "Velmoras/model/CommandCatalogItem.h"
#include "Velmoras/model/OptimizerAction.h"

#include <QList>
#include <QString>

#include <optional>

// The decisions of the Actions, command catalogue and journal screens, as plain functions of
// their inputs: what is listed, what each card and summary says, the console width. The screens
// only draw what these return. `languageCode` is "fr" for French, anything else for English.

namespace velmoras::actionscreen {

// The category's title in the interface language ("Diagnostic" / "Diagnostics", …).
QString categoryTitle(ActionCategory category, const QString& languageCode);

// The actions to list: those of `category` (none: all), then, for a non-empty query, those whose
// title, subtitle, category raw value or category title contains the lower-cased query. Accents
// count; the catalogue order is kept.
QList<OptimizerAction> filteredActions(const QList<OptimizerAction>& actions, std::optional<ActionCategory> category,
                                       const QString& query, const QString& languageCode);

// The console column's width from the stored one: 420 when it is not a finite number, else
// clamped into 300…700.
double consolePaneWidth(double storedWidth);
// The width a drag sets: the start width minus the horizontal translation, clamped into 300…700.
double draggedConsoleWidth(double startWidth, double translationX);
constexpr double consoleMinWidth = 300;
constexpr double consoleMaxWidth = 700;
constexpr double consoleDefaultWidth = 420;

// --- Card --------------------------------------------------------------------------------------
// "idle", "running", "success" or "failure".
QString stateKind(const ActionRunState& state);
// "En cours…" / "Running…" while running, else "Analyser" / "Analyze" for an analyse-only action,
// else "Exécuter" / "Run".
QString runButtonLabel(const OptimizerAction& action, bool running, const QString& languageCode);
// The number of steps, a blank and "action"/"step", with "s" from 2 on.
QString stepsCountText(qsizetype steps, const QString& languageCode);
// "Action 2/5: <title>" (French) or "Step 2/5: <title>".
QString runningLineText(int stepIndex, qsizetype steps, const QString& stepTitle, const QString& languageCode);
// The step bar's fraction: the 0-based step over the step count (0 without steps).
double runningFraction(int stepIndex, qsizetype steps);
// The status pill: "Terminé en 2,0 s" / "Completed in 2.0s", "Échec: <step>" / "Failure: <step>",
// or the category title.
QString statusPillText(const ActionRunState& state, ActionCategory category, const QString& languageCode);
QString riskLabel(ActionRisk risk, const QString& languageCode);
QString riskSymbol(ActionRisk risk);
// The platform colour name of the risk: "green", "orange" or "red".
QString riskColorName(ActionRisk risk);
// The mark of an action without a Linux equivalent: "macOS uniquement" / "macOS only".
QString macOSOnlyMarkText(const QString& languageCode);
// The badge of an action that cannot run here: "macOS only" for one without a Linux equivalent,
// else what its line needs ("Requires NetworkManager"); empty for a runnable action.
QString unavailableMarkText(const ActionAvailability& availability, const QString& languageCode);
// The words beside that badge: why there is no Linux side ("No Linux equivalent"), or the
// package to install ("Paquet à installer : smartmontools" / "Package to install: smartmontools");
// empty when the badge says it all.
QString unavailableDetailText(const ActionAvailability& availability, const QString& languageCode);
// The whole explanation, for the disabled button's tool tip: the reason, then the package.
QString unavailableExplanation(const ActionAvailability& availability, const QString& languageCode);

// --- Result summary and detail rows -------------------------------------------------------------
// How a result row is drawn: "nothing" (no label, no value), "heading" (a label only) or "value".
QString resultRowKind(const ResultRow& row);
// At most the first eight rows are shown on the card.
constexpr qsizetype summaryRowLimit = 8;
// "+<n> élément(s) supplémentaire(s)" / "+<n> more item(s)" for the rows past the eighth; empty
// when none is left out.
QString moreItemsText(qsizetype rowCount, const QString& languageCode);

// --- Command catalogue -----------------------------------------------------------------------------
struct CatalogCounters {
    qsizetype total = 0;
    qsizetype safe = 0;
    qsizetype advanced = 0;  // advanced and aggressive together
    friend bool operator==(const CatalogCounters&, const CatalogCounters&) = default;
};
CatalogCounters catalogCounters(const QList<CommandCatalogItem>& items);
// "126 commandes shell avancées" / "126 advanced shell commands".
QString catalogHeaderLine(qsizetype count, const QString& languageCode);

}  // namespace velmoras::actionscreen
