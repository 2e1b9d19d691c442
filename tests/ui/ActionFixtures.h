#pragma once

#include "Velmoras/model/OptimizerAction.h"

namespace velmoras::test {

// A catalogue action for the gate tests: three steps "echo <n>", each followed by the
// placeholders of the parameters; `adminStep` is the index of the one step that needs
// administrator rights (-1 for none).
inline OptimizerAction makeAction(const QString& title, ActionRisk risk, int adminStep = -1,
                                  QList<ActionParameter> parameters = {},
                                  ActionCategory category = ActionCategory::maintenance) {
    QString placeholders;
    for (const ActionParameter& parameter : parameters) placeholders += QStringLiteral(" {{%1}}").arg(parameter.key);
    QList<CommandStep> steps;
    for (int i = 0; i < 3; ++i)
        steps.append(CommandStep(QStringLiteral("Step %1").arg(i + 1), QStringLiteral("echo %1").arg(i + 1) + placeholders, i == adminStep));
    return OptimizerAction(title, QString(), category, risk, steps, std::nullopt, std::nullopt, std::move(parameters));
}

inline ActionParameter makeParameter(const QString& key, const QString& defaultValue) {
    return ActionParameter(key, key, ActionParameter::ParameterType::text(), defaultValue);
}

}  // namespace velmoras::test
