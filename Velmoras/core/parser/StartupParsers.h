#pragma once

#include "Velmoras/core/parser/ResultRow.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>

namespace velmoras::OutputParser {

// Login items (one line of names separated by ", ") and user launch agents (lines
// "label | Chargé or Non chargé | program"). Never empty.
QList<ResultRow> parseLoginItems(const QString& output);

// Last boot (sysctl kern.boottime), current uptime and recent restarts (last reboot). Reads the
// clock once, after formatting the boot instant. Never empty.
QList<ResultRow> parseBootTime(const QString& output);

// The same against a given current instant.
QList<ResultRow> parseBootTime(const QString& output, const QDateTime& now);

// "3h 7min" below a day, "2j 5h 30min" from a day on.
QString uptimeText(std::int64_t seconds);

// The instant in the medium date and time styles of French (France), in the user's time zone.
QString frenchMediumDateTime(std::int64_t secondsSince1970);

}  // namespace velmoras::OutputParser
