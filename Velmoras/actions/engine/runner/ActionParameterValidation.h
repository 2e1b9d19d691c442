#pragma once

#include "Velmoras/model/ActionParameter.h"
#include "Velmoras/model/OptimizerAction.h"

#include <QString>

#include <optional>

namespace velmoras {

// The trimmed text of a free-text value, or nothing when it holds NUL or a line break (LF, VT,
// FF, CR, NEL, LS, PS) or, once trimmed, is empty or longer than 4096 characters (grapheme
// clusters, as a reader counts them).
std::optional<QString> sanitizedTextParameter(const QString& text);

// The value handed on to the command for one parameter, or nothing when the value breaks the
// parameter's rule: a picker's exact option value; a decimal integer in the stepper's bounds,
// written back plainly; a sanitised text; a time "HH:MM"; weekday letters of "MTWRFSU" without
// repeats, in that order.
std::optional<QString> validatedParameterValue(const QString& value, const ActionParameter& parameter);

// The outcome of validating every parameter of an action: the values by key, or the label of
// the first parameter whose value was refused.
struct ParameterValidation {
    std::optional<ActionParameterValues> values;
    QString refusedLabel;
};

// Validates the entered values of the action's parameters in order (a key not entered takes the
// parameter's default, which is validated like an entered value; keys that are not parameters
// are ignored). A text value whose key ends in "_PATH" and that begins with "~/" has that prefix
// replaced by `homePath` and "/" after validation.
ParameterValidation validateParameterValues(const OptimizerAction& action, const ActionParameterValues& entered,
                                            const QString& homePath);

// The first `count` characters (grapheme clusters) of the text.
QString characterPrefix(const QString& text, qsizetype count);

// The number of characters (grapheme clusters) of the text.
qsizetype characterCount(const QString& text);

}  // namespace velmoras
