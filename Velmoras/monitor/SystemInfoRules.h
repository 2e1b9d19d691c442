#pragma once

#include "Velmoras/monitor/engine/MonitorRecords.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// The decisions and texts of the System information screen, as pure functions of the monitor's
// published values. Colours are theme colour names ("green", "orange", "red", "yellow", "mint",
// "cyan", "blue", "purple", "indigo"), or "muted" (white at 55 %), "faint" (white at 30 %) and
// "neutral" (white at 50 %), which the screens map to the theme.
namespace velmoras::systeminfo {

struct Badge {
    QString text;
    QString color;
};

// ---- Overview columns -------------------------------------------------------------------------
// Trimmed of blanks and line breaks; "N/A" when nothing is left.
QString trimmedSummaryText(const QString& text);
// As stored; "N/A" only when empty (blanks are shown as they are).
QString valueOrNotAvailable(const QString& text);
// "8 (10 logical)", the physical or the logical count alone, or "N/A".
QString coreCountText(std::optional<qint64> physical, std::optional<qint64> logical, bool french);
QString processorCountText(std::optional<qint64> count);
// "~85%" / "92%" coloured by the clamped percentage (>= 80 green, >= 60 orange, else red); a grey
// "N/A" without one.
Badge storageLifeBadge(std::optional<qint64> percent, bool estimated);
Badge fileVaultBadge(std::optional<bool> enabled, bool french);

// ---- Battery card ------------------------------------------------------------------------------
// The battery fields the card reads, as the monitor publishes them.
using BatteryState = BatterySnapshot;
bool isOnBatteryPower(const BatteryState& b);
QString batteryChargeColor(const BatteryState& b);
// The health colour of a present health percentage.
QString batteryHealthColor(qint64 health, std::optional<qint64> cycles);
Badge batteryWearStatus(const BatteryState& b, bool french);
// The raw status when it says more than the power-source badge; empty for no line.
QString batteryStatusLine(const QString& status);
// "~5h30min": the runtime a full charge would give, or absent.
std::optional<QString> batteryRangeAtFullCharge(const BatteryState& b);
std::optional<qint64> parseDurationText(const QString& text);
QString formatMinutesCompact(qint64 minutes);

// ---- Load and disk cards --------------------------------------------------------------------------
QString cpuCardCaption(std::optional<double> cpuTemperature, std::optional<qint64> fanSpeed, bool french);
QString gpuCardCaption(std::optional<double> gpuUsage, std::optional<double> gpuTemperature, bool french);
// Cut toward zero, then "%".
QString percentText(double percent);
QString diskCardColor(double usedFraction);

// ---- Sensors card -------------------------------------------------------------------------------
QString thermalPressureColor(const QString& level);
QString thermalPressureLabel(const QString& level, bool french);
QString temperatureText(std::optional<double> celsius, bool french = false);  // "%.1f°C" ("47,0°C" in French) or "N/A"
QString fanTileText(std::optional<qint64> rpm);          // "<n> RPM" or "N/A"
QString clusterTemperatureColor(double celsius);         // "red", "orange" or "fadedOrange"
QString powerText(double watts, bool french = false);  // "%.1f W" ("12,3 W" in French)
// The footnote when no temperature and no fan speed is known; empty otherwise. On Linux the
// sensors need no privileges, so the hint names what is missing instead.
QString sensorsFootnote(bool anyTemperatureOrFan, bool anyPower, const QString& chipName, bool french, bool linux);

// ---- Throughput and processes ---------------------------------------------------------------------
QString diskRateText(double megabytesPerSecond, bool french = false);
QString networkRateText(double kilobytesPerSecond, bool french = false);
// A memory size written with English units ("24 GB", "1.5 GB") in the interface language.
QString localizedMemoryText(const QString& text, bool french);
bool isSystemProcess(int pid, const QString& name);
QString processLoadColor(double percent);
QString processLoadText(double percent, bool french);
// A percentage with one decimal as each language writes it: "3.0%", "3,0 %" (a no-break space).
QString decimalPercentText(double value, bool french);
QString processMemoryText(double megabytes, bool french = false);
// The values one process row draws (pid, name, pidText, system, loadColor, loadText,
// loadFraction, memoryText), shared by the System information and Memory screens.
QVariantMap processRowValues(const ProcessInfo& process, bool french);

// QVariant helpers: an invalid or null value is absent.
std::optional<double> optionalDouble(const QVariant& value);
std::optional<qint64> optionalInteger(const QVariant& value);
std::optional<bool> optionalBool(const QVariant& value);

}  // namespace velmoras::systeminfo
