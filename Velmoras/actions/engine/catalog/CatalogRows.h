#pragma once

// The table form the catalogue builders write their actions in: plain rows holding both
// languages of every text, turned into OptimizerAction records (texts resolved, fresh ids) by
// buildActions.

#include "Velmoras/model/ActionCategory.h"
#include "Velmoras/model/ActionRisk.h"
#include "Velmoras/model/OptimizerAction.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace velmoras::catalog {

// A French/English pair, French first.
struct Text {
    QString french;
    QString english;
};

// A text that reads the same in both languages.
inline Text both(const QString& text) { return {text, text}; }

// Marks a step that runs with administrator rights.
inline constexpr bool asAdmin = true;

struct StepRow {
    Text title;
    QString command;
    bool requiresAdmin = false;
};

struct ToggleRow {
    QString checkCommand;
    QString disableCommand;
    bool requiresAdmin = false;
};

enum class ParameterKind { picker, text, time, weekdays };

struct OptionRow {
    Text label;
    QString value;
};

struct ParameterRow {
    QString key;
    Text label;
    ParameterKind kind = ParameterKind::text;
    std::vector<OptionRow> options = {};  // picker only
    QString defaultValue = {};
};

struct ActionRow {
    Text title;
    Text subtitle;
    ActionRisk risk = ActionRisk::safe;
    std::optional<bool> analyzeOnly = std::nullopt;
    std::optional<ToggleRow> toggle = std::nullopt;
    std::vector<ParameterRow> parameters = {};
    std::vector<StepRow> steps = {};
    // Set where an action belongs to another category than its builder's.
    std::optional<ActionCategory> category = std::nullopt;
};

// The records of `rows`, in order: texts resolved with pickLocalized, every action, step and
// parameter with a fresh id, the category `category` unless the row names its own.
QList<OptimizerAction> buildActions(ActionCategory category, const std::vector<ActionRow>& rows);

}  // namespace velmoras::catalog
