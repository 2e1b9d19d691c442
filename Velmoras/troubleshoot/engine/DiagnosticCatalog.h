#pragma once

#include "Velmoras/model/CommandTable.h"
#include "Velmoras/model/DiagnosticCategory.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace velmoras {

// The built-in troubleshooting categories in catalogue order, with the command lines of this
// system's table. Built once, on first use (thread safe); later calls return the same list, so
// step and repair ids hold for the whole run.
const QList<DiagnosticCategory>& diagnosticCatalog();
// The same with the lines of a given table (macOS as specified, or the Linux one beside it).
const QList<DiagnosticCategory>& diagnosticCatalog(CommandTable table);

namespace troubleshoot {

// The public resolver the network probes and the DNS repair use, and the host name the
// resolution probe looks up.
struct NetworkResolverSettings {
    QString primary = QStringLiteral("1.1.1.1");
    QString secondary = QStringLiteral("1.0.0.1");
    QString probeHost = QStringLiteral("apple.com");
};

// The settings' values where they are address literals (primary, secondary) and an RFC 1123 host
// name (probe host); the defaults elsewhere. They go into shell commands unquoted.
NetworkResolverSettings checkedNetworkResolverSettings(const QString& primary, const QString& secondary,
                                                       const QString& probeHost);
// The stored resolver settings, checked.
NetworkResolverSettings storedNetworkResolverSettings();

// One builder per category, each called once by diagnosticCatalog.
DiagnosticCategory makeAudioCategory();
DiagnosticCategory makeNetworkCategory(const NetworkResolverSettings& resolver);
DiagnosticCategory makeBluetoothCategory();
DiagnosticCategory makeDiskCategory();
DiagnosticCategory makeFinderCategory();
DiagnosticCategory makeSpotlightCategory();
DiagnosticCategory makePrintingCategory();
DiagnosticCategory makeDisplayCategory();
DiagnosticCategory makeAppCrashesCategory();
DiagnosticCategory makeMailCategory();
DiagnosticCategory makePerformanceCategory();
DiagnosticCategory makeTimeMachineCategory();
DiagnosticCategory makeICloudCategory();
DiagnosticCategory makeUsbCategory();
DiagnosticCategory makeStartupCategory();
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
