#pragma once

#include "Velmoras/model/ActionRunState.h"
#include "Velmoras/model/ExecutionProgress.h"

#include <QMap>
#include <QString>
#include <QUuid>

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
using ToggleStateMap = QMap<QUuid, bool>;
using OptionalExecutionProgress = std::optional<ExecutionProgress>;
using OptionalCompletedAction = std::optional<CompletedAction>;

}  // namespace velmoras
