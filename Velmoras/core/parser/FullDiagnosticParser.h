#pragma once

#include "Velmoras/core/parser/ResultRow.h"

#include <QList>
#include <QString>

#include <optional>

namespace velmoras::OutputParser {

// An overview of the Mac from the full diagnostic's mixed output (sw_vers, the hardware report,
// uptime, df, the swap usage, memory_pressure and the Spotlight state).
QList<ResultRow> parseFullDiagnostic(const QString& output);

// The system disk's use from a disk-free listing: the first line that holds a capacity in "%".
std::optional<ResultRow> systemDiskRow(const QString& output);

}  // namespace velmoras::OutputParser
