#pragma once

#include "Velmoras/core/parser/ResultRow.h"

#include <QList>
#include <QString>

namespace velmoras::OutputParser {

// Local Time Machine snapshots and APFS snapshots (tmutil listlocalsnapshots, diskutil apfs
// listSnapshots). Never empty.
QList<ResultRow> parseLocalSnapshots(const QString& output);

// The request to thin local snapshots and the space it freed. Never empty.
QList<ResultRow> parseSnapshotThinning(const QString& output);

// Backups, local snapshots, destination and backup state (tmutil listbackups, destinationinfo,
// status). Never empty.
QList<ResultRow> parseTimeMachineBackups(const QString& output);

}  // namespace velmoras::OutputParser
