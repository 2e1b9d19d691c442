#pragma once

#include "Velmoras/core/parser/ResultRow.h"

#include <QList>
#include <QString>

namespace velmoras::OutputParser {

// The size of the user's cache folder and its largest folders (du -h). Never empty.
QList<ResultRow> parseCacheOverview(const QString& output);

// The space freed by emptying the user's caches and the confirmation. Never empty.
QList<ResultRow> parseEmptyUserCaches(const QString& output);

}  // namespace velmoras::OutputParser
