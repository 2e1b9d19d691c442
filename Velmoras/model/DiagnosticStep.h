#pragma once

#include "Velmoras/model/CommandTable.h"
#include "Velmoras/model/UserPrompt.h"

#include <QStringList>

#include <QString>
#include <QUuid>

#include <optional>
#include <utility>

namespace velmoras {

// A fix the troubleshooting engine may apply directly for a step's problem, followed by a
// re-check of the step.
struct AutoFix {
    QString command;
    bool requiresAdmin = false;
    QString descriptionFR;  // what the fix does
    QString descriptionEN;
    CommandTable table = CommandTable::macOS;  // the system the line was written for
    QStringList requiredPrograms;              // programs the line calls that a system may lack

    AutoFix() = default;
    AutoFix(QString command, bool requiresAdmin, QString descriptionFR, QString descriptionEN,
            CommandTable table = CommandTable::macOS, QStringList requiredPrograms = {})
        : command(std::move(command)), requiresAdmin(requiresAdmin), descriptionFR(std::move(descriptionFR)),
          descriptionEN(std::move(descriptionEN)), table(table), requiredPrograms(std::move(requiredPrograms)) {}

    bool operator==(const AutoFix&) const = default;
};

// One probe of a troubleshooting category. Its command prints KEY=VALUE lines or marker words;
// the evaluation rule named by `evaluatorKey` turns the output into a DiagnosticStepResult.
struct DiagnosticStep {
    QUuid id = QUuid::createUuid();  // fresh for every step built; holds for the run only
    QString titleFR;
    QString titleEN;
    QString command;
    bool requiresAdmin = false;
    QString evaluatorKey;  // e.g. "audio.not_muted", "network.default_route"
    std::optional<AutoFix> autoFix;
    std::optional<UserPrompt> userPrompt;
    // The system the line was written for; an empty line has no meaning on that system.
    CommandTable table = CommandTable::macOS;
    QStringList requiredPrograms;  // programs the line calls that a system may lack

    DiagnosticStep() = default;
    DiagnosticStep(QString titleFR, QString titleEN, QString command, bool requiresAdmin, QString evaluatorKey,
                   std::optional<AutoFix> autoFix = std::nullopt, std::optional<UserPrompt> userPrompt = std::nullopt)
        : titleFR(std::move(titleFR)), titleEN(std::move(titleEN)), command(std::move(command)),
          requiresAdmin(requiresAdmin), evaluatorKey(std::move(evaluatorKey)), autoFix(std::move(autoFix)),
          userPrompt(std::move(userPrompt)) {}

    bool operator==(const DiagnosticStep&) const = default;
};

}  // namespace velmoras
