#pragma once

#include "Velmoras/core/parser/ResultRow.h"

#include <QList>
#include <QString>

namespace velmoras::OutputParser {

// The disk read (as a Linux line names it), SMART status, device, capacity, removability and
// volume count from diskutil's report of the internal disk and its partition listing, or from
// smartctl's report. Never empty.
QList<ResultRow> parseDiskHealth(const QString& output);

}  // namespace velmoras::OutputParser
