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
    // Set where the parser the titles point to does not read what the card's line prints.
    std::optional<ResultParser> resultParser = std::nullopt;
};

// The parser a card's output is read with, the same whichever language the catalogue is built in:
// `chosen` where the card names one; else the one the dispatch table gives the French title, or,
// when the French title names none, the English title.
ResultParser cardParser(const Text& title, std::optional<ResultParser> chosen = std::nullopt);

// --- Linux side ---------------------------------------------------------------------------------
// What a Linux line needs of the machine beyond Debian's base system, checked when the catalogue
// is built; the first one missing is the reason shown on the card.
enum class Requirement {
    program,         // `program` found on the PATH (package `name`)
    gnome,           // a GNOME session (XDG_CURRENT_DESKTOP)
    systemd,         // systemd runs as PID 1 (/run/systemd/system)
    networkManager,  // nmcli installed and NetworkManager running
    soundServer,     // a PipeWire or PulseAudio server of the user's session
    battery,         // a battery under /sys/class/power_supply
    wifi,            // a wireless network interface
    btrfsRoot,       // the root file system is Btrfs
    schema,          // the GSettings schema `program` is installed (package `name`)
};

struct Condition {
    Requirement requirement;
    QString program = {};
    QString name = {};  // the package to name on the card ("Requires smartmontools")
};

// `program` must be installed; the card names `package` (default: the program itself).
inline Condition needs(const QString& program, const QString& package = {}) {
    return {Requirement::program, program, package.isEmpty() ? program : package};
}
inline Condition needs(Requirement requirement) { return {requirement}; }
// The programs of procps (ps, free, vmstat, uptime, top, pgrep, sysctl, slabtop, pmap), of
// iproute2 (ip, ss, nstat) and the gsettings tool: a condition on one program of a package holds
// for all of them.
inline Condition procps() { return needs(QStringLiteral("ps"), QStringLiteral("procps")); }
inline Condition iproute() { return needs(QStringLiteral("ip"), QStringLiteral("iproute2")); }
inline Condition gsettingsTool() { return needs(QStringLiteral("gsettings"), QStringLiteral("libglib2.0-bin")); }
// The GSettings schema `schema` must be installed; the card names `package`.
inline Condition needsSchema(const QString& schema, const QString& package) {
    return {Requirement::schema, schema, package};
}

// An action's Linux side, held beside its macOS row (same position in its builder): the steps,
// the switch's check and off lines, and what the machine must offer. No steps: the action has no
// meaning on Linux and stays macOS only.
struct LinuxSide {
    std::vector<StepRow> steps = {};
    std::optional<ToggleRow> toggle = std::nullopt;
    std::vector<Condition> conditions = {};
    // Set where the keyword rule (isAnalysisOnly) misreads the Linux line: whether it only reads.
    std::optional<bool> analyzeOnly = std::nullopt;
    // Set where the parser the card's titles point to does not read what the Linux line prints.
    std::optional<ResultParser> resultParser = std::nullopt;
};

// The side of an action without a Linux equivalent.
inline LinuxSide macOSOnly() { return {}; }

// The records of `rows`, in order: texts resolved with pickLocalized, every action, step and
// parameter with a fresh id, the category `category` unless the row names its own.
QList<OptimizerAction> buildActions(ActionCategory category, const std::vector<ActionRow>& rows);

}  // namespace velmoras::catalog
