#pragma once

#include "Velmoras/core/parser/ResultRow.h"

#include <QList>
#include <QString>

namespace velmoras::OutputParser {

// Memory used, cached, free, wired and compressed (vm_stat), swap (sysctl vm.swapusage), memory
// pressure and the ten heaviest processes by memory and by processor (ps aux). Never empty.
QList<ResultRow> parseMemoryStatistics(const QString& output);

// The change of free memory and of swap between the reports printed before and after a purge,
// the completion and the memory pressure afterwards. Never empty.
QList<ResultRow> parsePurgeRam(const QString& output);

}  // namespace velmoras::OutputParser
