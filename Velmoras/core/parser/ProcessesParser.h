#pragma once

#include "Velmoras/core/parser/ResultRow.h"

#include <QList>
#include <QString>

namespace velmoras::OutputParser {

// Active third-party launch services (launchctl list), established network connections and the
// processes that hold them (lsof). At least two rows.
QList<ResultRow> parseProcessesAndServices(const QString& output);

// The distinct first fields of the given lines, in first-seen order, at most `limit` of them.
QStringList distinctFirstFields(const QStringList& lines, qsizetype limit);

}  // namespace velmoras::OutputParser
