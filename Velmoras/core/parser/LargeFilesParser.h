#pragma once

#include "Velmoras/core/parser/ResultRow.h"

#include <QList>
#include <QString>

namespace velmoras::OutputParser {

// Developer build data, simulator data, the heaviest folders (du -h) and the files above 100 MB
// (ls -l) of the large-files action. Folder and file rows carry their path. Never empty.
QList<ResultRow> parseLargeFiles(const QString& output);

// Whether a size token names more than `limit` gigabytes ("5.1G" over 5; "900M" never).
bool sizeTokenExceedsGigabytes(const QString& token, double limit);

}  // namespace velmoras::OutputParser
