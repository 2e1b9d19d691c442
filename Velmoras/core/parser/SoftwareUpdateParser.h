#pragma once

#include "Velmoras/core/parser/ResultRow.h"

#include <QList>
#include <QString>

namespace velmoras::OutputParser {

// Nothing pending, or the number of pending updates and their names (softwareupdate -l).
// Never empty.
QList<ResultRow> parseSoftwareUpdate(const QString& output);

}  // namespace velmoras::OutputParser
