#pragma once

#include "Velmoras/model/UserPrompt.h"

#include <QString>

#include <optional>
#include <utility>

namespace velmoras {

// The user's answer to a step's question.
struct SmartPromptResponse {
    UserPrompt::PromptOutcome outcome;
    std::optional<bool> answeredYes;          // yes/no prompts
    std::optional<QString> selectedChoiceFR;  // labels of the chosen answer of a multiple choice
    std::optional<QString> selectedChoiceEN;

    SmartPromptResponse() = default;
    explicit SmartPromptResponse(UserPrompt::PromptOutcome outcome, std::optional<bool> answeredYes = std::nullopt,
                                 std::optional<QString> selectedChoiceFR = std::nullopt,
                                 std::optional<QString> selectedChoiceEN = std::nullopt)
        : outcome(std::move(outcome)), answeredYes(answeredYes), selectedChoiceFR(std::move(selectedChoiceFR)),
          selectedChoiceEN(std::move(selectedChoiceEN)) {}

    bool operator==(const SmartPromptResponse&) const = default;
};

}  // namespace velmoras
