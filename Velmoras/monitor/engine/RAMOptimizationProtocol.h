#pragma once

#include "Velmoras/monitor/RAMOptimizationCandidate.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace velmoras::monitor {

// The line protocol of the memory optimisation. A preview prints one line per proposed process,
//   RAMOPT_PREVIEW|<pid>|<MiB>|<name>|<command>
// and a run reports its steps and measurements as
//   RAMOPT_MARKER|<key>|<value>
// Fields are separated by vertical bars with no quoting: free text has every bar replaced by a
// space before it is printed.

inline constexpr QStringView ramPreviewPrefix = u"RAMOPT_PREVIEW|";
inline constexpr QStringView ramMarkerPrefix = u"RAMOPT_MARKER|";

// Free text made safe for a protocol field: every vertical bar and line break becomes a space.
QString ramProtocolField(const QString& text);
QString ramPreviewLine(qint64 pid, qint64 memoryMB, const QString& name, const QString& command);
QString ramMarkerLine(QStringView key, const QString& value);

// The candidates of a preview's output: the well-formed preview lines, largest memory first,
// then by increasing pid. Malformed lines are skipped one by one.
RAMOptimizationCandidateList parseRAMOptimizationPreview(const QString& text);

// The first "RAMOPT_MARKER|<key>|<digits>" value of a run's output; absent when there is none
// or it does not fit in 64 bits.
std::optional<qint64> parseRAMOptimizationResult(const QString& text, const QString& key);

// The text split at every line break (LF, VT, FF, CR, NEL, LS, PS), empty lines dropped.
QStringList ramProtocolLines(const QString& text);

}  // namespace velmoras::monitor
