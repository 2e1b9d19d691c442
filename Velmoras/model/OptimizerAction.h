#pragma once

#include "Velmoras/model/ActionCategory.h"
#include "Velmoras/model/ActionParameter.h"
#include "Velmoras/model/ActionRisk.h"
#include "Velmoras/model/CommandStep.h"
#include "Velmoras/model/ResultParser.h"
#include "Velmoras/model/ToggleInfo.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace velmoras {

// Whether an action can be started on this system, decided when the catalogue is built. An
// action that cannot says why on its card before any run. `macOSOnly` marks one without a Linux
// equivalent; one whose Linux line needs what this machine lacks (a service, a desktop, a
// package) is not macOS only: its `reason` names what it needs ("Requires NetworkManager") and
// `package` the Debian package that provides it, when that is a package. Texts are in the
// interface language.
struct ActionAvailability {
    bool runnable = true;
    bool macOSOnly = false;
    QString reason;
    QString package;

    static ActionAvailability available() { return {}; }
    // The action has no meaning on this system.
    static ActionAvailability withoutLinuxEquivalent(QString reason) { return {false, true, std::move(reason), {}}; }
    // The action's line needs something this machine lacks.
    static ActionAvailability unavailable(QString reason, QString package = {}) {
        return {false, false, std::move(reason), std::move(package)};
    }
    bool operator==(const ActionAvailability&) const = default;
};

// A built-in maintenance action: a titled list of shell steps with a category, a risk level, an
// optional on/off toggle and optional parameters. Title and subtitle are already in the interface
// language chosen when the catalogue was built.
struct OptimizerAction {
    QUuid id = QUuid::createUuid();  // fresh for every action built; holds for the run only
    QString title;
    QString subtitle;
    ActionCategory category = ActionCategory::diagnostics;
    ActionRisk risk = ActionRisk::safe;
    QList<CommandStep> steps;
    std::optional<ToggleInfo> toggleInfo;
    std::optional<bool> analyzeOnly;  // explicit statement; absent lets isAnalysisOnly decide
    QList<ActionParameter> parameters;
    ActionAvailability availability;
    // The reader of a finished run's output, chosen for the card whatever the window's language;
    // absent: the one the title's keywords point to.
    std::optional<ResultParser> resultParser;

    OptimizerAction() = default;
    OptimizerAction(QString title, QString subtitle, ActionCategory category, ActionRisk risk,
                    QList<CommandStep> steps, std::optional<ToggleInfo> toggleInfo = std::nullopt,
                    std::optional<bool> analyzeOnly = std::nullopt, QList<ActionParameter> parameters = {})
        : title(std::move(title)), subtitle(std::move(subtitle)), category(category), risk(risk),
          steps(std::move(steps)), toggleInfo(std::move(toggleInfo)), analyzeOnly(analyzeOnly),
          parameters(std::move(parameters)) {}

    // True when the action only reads the system: the explicit flag when there is one; else a
    // diagnostics action or one without steps; else no step needs administrator rights and no
    // command contains a mutating word ("set", "kill", "rm ", …, matched as plain substrings of
    // the lower-cased command, so "reset" and "killall" count). The screens label the button
    // "Analyze" rather than "Run" from it.
    bool isAnalysisOnly() const;

    bool operator==(const OptimizerAction&) const = default;
};

// The words whose presence in a command marks it as changing the system, in the order tried.
const QList<QString>& optimizerActionMutatingWords();

}  // namespace velmoras
