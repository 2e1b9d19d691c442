#pragma once

#include "Velmoras/core/parser/ResultRow.h"
#include "Velmoras/core/shell/CommandResult.h"
#include "Velmoras/model/ActionRunState.h"
#include "Velmoras/model/ExecutionProgress.h"
#include "Velmoras/model/OptimizerAction.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

namespace velmoras {

// The last action that finished: its title, whether it succeeded and how long it ran (s).
struct CompletedAction {
    QString title;
    bool success = false;
    double duration = 0;
    friend bool operator==(const CompletedAction&, const CompletedAction&) = default;
};

using ActionRunStateMap = QMap<QUuid, ActionRunState>;
using ActionResultsMap = QMap<QUuid, QList<ResultRow>>;
using ToggleStateMap = QMap<QUuid, bool>;
using OptionalExecutionProgress = std::optional<ExecutionProgress>;
using OptionalCompletedAction = std::optional<CompletedAction>;

// What the catalogue model needs from the application: the shared busy and dry-run switches and
// the command runners. Unset entries do nothing harmful (nothing runs, the switches read off).
struct CatalogOperations {
    using LineHandler = std::function<void(const QString& line, bool isError)>;
    using Completion = std::function<void(const CommandResult& result)>;

    // The one busy flag shared by catalogue runs, toggles and logged commands.
    std::function<bool()> isRunning;
    std::function<void(bool)> setIsRunning;
    std::function<bool()> dryRun;
    // Runs one command line as the user or with administrator rights; every output line reaches
    // `onLine` and the result reaches `done`, both on the main thread.
    std::function<void(const QString& command, bool admin, LineHandler onLine, Completion done)> runCommand;
    // The logged command runner: dry-run aware unless told to ignore it, logs the output and the
    // outcome under `header`, clears the busy flag, then calls `done`. `catalogTable`: the command is
    // catalogue data of that table, which the command policy may refuse on this system.
    std::function<void(const QString& header, const QString& command, bool admin, bool ignoreDryRun, Completion done,
                       std::optional<CommandTable> catalogTable)>
        runLoggedCommand;
    // Runs a command line as the user and gives its standard output; called off the main thread.
    std::function<QByteArray(const QString& command)> readCommandOutput;
    // The catalogue in force.
    std::function<QList<OptimizerAction>()> actions;
    // The user's home folder (default: the standardised home directory).
    std::function<QString()> homePath;
    // Now, for the run durations (default: the system clock).
    std::function<QDateTime()> now;
};

}  // namespace velmoras
