#pragma once

#include "Velmoras/model/DiagnosticCategory.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace velmoras {

// The built-in troubleshooting categories in catalogue order. Built once, on first use (thread
// safe); later calls return the same list, so step and repair ids hold for the whole run.
const QList<DiagnosticCategory>& diagnosticCatalog();

namespace troubleshoot {

// One builder per category, each called once by diagnosticCatalog.
DiagnosticCategory makeFinderCategory();
DiagnosticCategory makeSpotlightCategory();
DiagnosticCategory makePrintingCategory();
DiagnosticCategory makeDisplayCategory();
DiagnosticCategory makeApplicationsCategory();

// Every problem key a category refers to: its steps' evaluator keys, the keys its prompts'
// answers lead to ("problem" standing for the step's own key), the keys its repairs address and
// the keys of its fallback map (sources and targets). Proactive repairs are not looked at.
QSet<QString> referencedProblemKeys(const DiagnosticCategory& category);

// Informational keys that need no repair.
const QSet<QString>& diagnosticRepairExemptKeys();

// One warning line per referenced key that is neither exempt nor covered by a safe or advanced
// repair or by an auto-fix of a step raising it. Categories in the given order.
QStringList validate(const QList<DiagnosticCategory>& categories);

}  // namespace troubleshoot

// The warning lines of the built-in catalogue.
QStringList validateDiagnosticCatalog();

}  // namespace velmoras
