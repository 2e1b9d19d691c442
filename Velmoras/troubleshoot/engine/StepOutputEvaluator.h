#pragma once

#include "Velmoras/model/DiagnosticStepResult.h"

#include <QString>

#include <cstdint>

namespace velmoras {

// Grades a troubleshooting probe's output into ok, problem or error with a detail text in the
// current interface language (pickLocalized). Pure: reads nothing but its arguments and the
// language setting.
DiagnosticStepResult evaluateDiagnosticStepOutput(const QString& evaluatorKey, const QString& output,
                                                  std::int32_t exitCode);

namespace troubleshoot {

// The evaluation in a given language (true: French), for callers and tests that fix it.
DiagnosticStepResult evaluateStepOutput(const QString& evaluatorKey, const QString& output, std::int32_t exitCode,
                                        bool french);

// Whether the key has a grading rule of its own (else the default rule grades it).
bool hasEvaluationRule(const QString& evaluatorKey);

}  // namespace troubleshoot

}  // namespace velmoras
