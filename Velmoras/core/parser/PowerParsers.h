#pragma once

#include "Velmoras/core/parser/ResultRow.h"

#include <QList>
#include <QString>

namespace velmoras::OutputParser {

// Battery capacity and cycles (system_profiler) and the power-management settings (pmset -g).
// Never empty.
QList<ResultRow> parseEnergyDiagnostic(const QString& output);

// The confirmation of an applied power profile with its sleep and low-power settings. Never empty.
QList<ResultRow> parsePowerProfile(const QString& output);

// Cycles, health, temperature and charging state from the I/O registry's battery entry
// (ioreg -rn AppleSmartBattery), with system_profiler's capacity as fallback. Never empty.
QList<ResultRow> parseBatteryHealthReport(const QString& output);

}  // namespace velmoras::OutputParser
