/*
 * Wraps the model constructors so that a category table states only what varies, while the fixed
 * arguments of each kind of step, prompt or repair are filled in here.
 */
#pragma once

#include "Velmoras/model/DiagnosticCategory.h"

#include <QString>
#include <QStringList>

// Small constructors the category builders share, so each table reads as data.
namespace velmoras::troubleshoot::building {

using Outcome = UserPrompt::PromptOutcome;

inline UserPrompt yesNo(const QString& questionFR, const QString& questionEN, Outcome yes, Outcome no) {
    return UserPrompt(questionFR, questionEN, UserPrompt::UserPromptType::yesNo, std::move(yes), std::move(no));
}

inline UserPrompt choices(const QString& questionFR, const QString& questionEN, QList<UserPrompt::PromptChoice> list) {
    // The yes and no outcomes are required by the constructor but carry no key here: addOutcomeKey
    // ignores continueFlow, so only the outcomes in the list add problem keys.
    return UserPrompt(questionFR, questionEN, UserPrompt::UserPromptType::multipleChoice, Outcome::continueFlow(),
                      Outcome::continueFlow(), std::move(list));
}

inline UserPrompt::PromptChoice choice(const QString& id, const QString& labelFR, const QString& labelEN, Outcome outcome) {
    return UserPrompt::PromptChoice(id, labelFR, labelEN, std::move(outcome));
}

// A probe without fix or question.
inline DiagnosticStep probe(const QString& titleFR, const QString& titleEN, const QString& command, const QString& key) {
    return DiagnosticStep(titleFR, titleEN, command, false, key);
}

inline DiagnosticStep probeWithFix(const QString& titleFR, const QString& titleEN, const QString& command,
                                   const QString& key, AutoFix fix) {
    return DiagnosticStep(titleFR, titleEN, command, false, key, std::move(fix));
}

inline DiagnosticStep question(const QString& titleFR, const QString& titleEN, const QString& command, const QString& key,
                               UserPrompt prompt) {
    // The nullopt fills the auto-fix position so that the prompt lands in the parameter after it.
    // A question therefore never covers its own key in isCovered; a repair has to.
    return DiagnosticStep(titleFR, titleEN, command, false, key, std::nullopt, std::move(prompt));
}

inline CommandStep userStep(const QString& title, const QString& command) { return CommandStep(title, command, false); }
// The last argument is the sole difference from userStep, so choosing the wrong helper changes the
// rights a command asks for, not its text.
inline CommandStep adminStep(const QString& title, const QString& command) { return CommandStep(title, command, true); }

// Takes no warning texts; a repair that needs them, such as the Bluetooth reset, calls the
// DiagnosticRepair constructor itself.
inline DiagnosticRepair repair(const QString& titleFR, const QString& titleEN, const QString& descriptionFR,
                               const QString& descriptionEN, ActionRisk risk, QList<CommandStep> steps,
                               QStringList keys) {
    return DiagnosticRepair(titleFR, titleEN, descriptionFR, descriptionEN, risk, std::move(steps), std::move(keys));
}

}  // namespace velmoras::troubleshoot::building
