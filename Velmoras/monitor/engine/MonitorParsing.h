#pragma once

#include "Velmoras/monitor/engine/MonitorRecords.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

// The small pure routines of the hardware monitor: usage histories, processor load, memory
// pressure, number parsing, report lookups, battery decisions and the status texts. Stateless;
// any thread. Texts with a French and an English form take the language as `french`.
namespace velmoras::monitor {

// ---- Usage histories (at most `limit` values, each within 0-100, oldest first) ------------------
void appendUsageSample(QList<double>& history, double value, int limit = 32);
void replaceLatestUsageSample(QList<double>& history, double value);

// Load between two readings of the processor counters, percent 0-100: busy = user + system +
// nice; each difference taken modulo 2^bits (a wrapped counter gives its forward distance).
// Absent when no tick passed.
std::optional<double> cpuUsageBetween(const CPUTicks& previous, const CPUTicks& current, int counterBits);

// "Critical" (>= 92), "Heavy" (>= 84), "Moderate" (>= 74), else "Nominal".
QString memoryPressureLabel(double usagePercent);
// The reading from page counts: available = (free + inactive) pages; absent when physical is 0.
std::optional<MemorySnapshot> memorySnapshotFromPages(quint64 freePages, quint64 inactivePages, quint64 wiredPages,
                                                      quint64 compressorPages, quint64 pageSize, quint64 physicalBytes,
                                                      qint64 swapUsed, qint64 swapTotal);

// ---- Numbers -----------------------------------------------------------------------------------
// Loose decimal: blanks and no-break spaces dropped, "," a decimal mark unless "." is there too.
std::optional<double> parseNumber(const QString& text);
// The digits of the text as a decimal integer.
std::optional<qint64> parseInteger(const QString& text);
// 1 < t < 130, both bounds strict; a value that is not a number is not plausible.
bool isPlausibleTemperature(double celsius);
QList<double> filterPlausibleTemperatures(const QList<double>& values);

// ---- Report lookups ---------------------------------------------------------------------------
// The value of "key: value" in a profiler-style report; empty when no line starts so.
QString profilerValue(const QString& key, const QString& report);
std::optional<qint64> firstInteger(const QString& text);
QString chipDescription(const QString& chip, const QString& name, const QString& speed, const QString& brand);
std::optional<qint64> regexInteger(const QString& pattern, const QString& text);
std::optional<bool> regexBool(const QString& pattern, const QString& text);
std::optional<qint64> dictionaryInt(const QString& key, const QVariantMap& dictionary);
std::optional<bool> dictionaryBool(const QString& key, const QVariantMap& dictionary);
QString dictionaryString(const QString& key, const QVariantMap& dictionary);
// Zero-terminated fixed field to text (invalid UTF-8 replaced).
QString textFromCStringField(const QByteArray& field);

// ---- Battery ----------------------------------------------------------------------------------
// "45min", "2h", "1h5min"; empty below 1.
QString formatMinutes(qint64 minutes);
QString batteryConditionText(const QString& raw, bool french);
std::optional<qint64> pickMaxCapacity(std::optional<qint64> a, std::optional<qint64> b, std::optional<qint64> c);
std::optional<qint64> pickCurrentCapacity(std::optional<qint64> full, std::optional<qint64> b, std::optional<qint64> c);
std::optional<qint64> batteryHealthPercent(const QString& powerReport, std::optional<qint64> registryMax,
                                           std::optional<qint64> full, std::optional<qint64> design);
std::optional<bool> isOnACPower(const QString& state, const QString& pmsetLower, std::optional<bool> external);
// The charging-state sentence of a battery reading.
QString batteryStatusText(bool hasBattery, std::optional<bool> isCharging, std::optional<bool> onACPower,
                          const QString& pmsetLower, bool french);
// The no-battery reading: only the status, mains power on.
BatterySnapshot noBatterySnapshot(bool french);

// ---- Storage ----------------------------------------------------------------------------------
// The health text from a self-test status and a remaining-life figure. A failure word wins
// over a success word found inside another word ("Broken" is not "ok").
QString storageHealthText(const QString& smartStatus, std::optional<qint64> lifePercent, bool french);

}  // namespace velmoras::monitor
