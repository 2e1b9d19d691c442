#pragma once

#include "Velmoras/core/parser/ResultRow.h"

#include <QList>
#include <QString>

namespace velmoras::OutputParser {

// Removed log files and the completion of the log clean-up. Never empty.
QList<ResultRow> parseLogCleanup(const QString& output);

// The Trash summary line ("Corbeille: N supprimé(s), F échec(s), R restant(s)"). Never empty.
QList<ResultRow> parseEmptyTrash(const QString& output);

// The size freed by removing DerivedData, or its confirmation; empty when nothing is recognised.
QList<ResultRow> parseDerivedDataRemoval(const QString& output);

// The size freed by removing unavailable simulators and their confirmation. Never empty.
QList<ResultRow> parseSimulatorRemoval(const QString& output);

}  // namespace velmoras::OutputParser
