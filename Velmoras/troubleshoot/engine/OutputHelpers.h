#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Readers of the KEY=VALUE lines and marker words that troubleshooting probes print.
namespace velmoras::troubleshoot {

// The output split at every newline character (line feed, carriage return and the other Unicode
// line and paragraph separators); a "\r\n" pair yields an empty line between its two halves.
QStringList splitAtNewlines(const QString& output);

// The rest of the first line (untrimmed) that begins with `prefix`, case-sensitive; empty when
// that line holds nothing after the prefix; absent when no line begins with it.
std::optional<QString> markerValue(const QString& prefix, const QString& output);

// The first line that contains `token` (case-sensitive), or nothing.
std::optional<QString> firstLineContaining(const QStringList& lines, const QString& token);

// The first line that contains "LISTENING_PORTS=", or nothing.
std::optional<QString> firstListeningPortsLine(const QStringList& lines);

// The index of the first field that ends with "%", or nothing.
std::optional<qsizetype> firstPercentFieldIndex(const QStringList& fields);

}  // namespace velmoras::troubleshoot
