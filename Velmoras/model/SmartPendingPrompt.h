#pragma once

#include "Velmoras/model/UserPrompt.h"

#include <QUuid>

#include <utility>

namespace velmoras {

// The question a step put to the user, awaiting an answer.
struct SmartPendingPrompt {
    QUuid stepId;  // the step that asks
    UserPrompt prompt;

    SmartPendingPrompt() = default;
    SmartPendingPrompt(const QUuid& stepId, UserPrompt prompt) : stepId(stepId), prompt(std::move(prompt)) {}

    bool operator==(const SmartPendingPrompt&) const = default;
};

}  // namespace velmoras
