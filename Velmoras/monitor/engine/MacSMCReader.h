#pragma once

#include "Velmoras/monitor/engine/CommandRunner.h"
#include "Velmoras/monitor/engine/MonitorRecords.h"
#include "Velmoras/platform/MachHost.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// Temperatures and fans of an Intel Mac's system management controller (through the host's
// "AppleSMC" user client), and the graphics temperature found in the I/O registry's text.
namespace velmoras::monitor::mac {

inline const QStringList smcProcessorTemperatureKeys = {QStringLiteral("TC0P"), QStringLiteral("TC0D"), QStringLiteral("TC0E"), QStringLiteral("TC0F"),
                                                        QStringLiteral("TCXC"), QStringLiteral("TCXc"), QStringLiteral("TC1C"), QStringLiteral("TC2C")};
inline const QStringList smcGraphicsTemperatureKeys = {QStringLiteral("TG0P"), QStringLiteral("TG0D"), QStringLiteral("TCGC"),
                                                       QStringLiteral("TG1D"), QStringLiteral("TG0T"), QStringLiteral("TGDD")};

// The key's first four UTF-8 bytes packed, the first one most significant.
quint32 smcKeyCode(const QString& key);

// The 76-byte request block: key code, data size (read command only) and command
// (9 = key information, 5 = read bytes), every other field zero; native byte order.
inline constexpr int smcBlockSize = 76;
QByteArray smcRequestBlock(quint32 keyCode, quint32 dataSize, quint8 command);

struct SMCValue {
    QByteArray bytes;  // 1 to 32 bytes
    QString dataType;  // "sp78", "flt ", "ui8 ", "ui16", "fpe2", …
};
std::optional<SMCValue> readSMCKey(MachHost& host, const QString& key);

// Degrees Celsius from big-endian value bytes: sp78, flt, ui8, ui16; anything else nothing.
std::optional<double> decodeSMCTemperature(const QByteArray& bytes, const QString& dataType);
// The first key's value strictly between 1 and 130 degrees.
std::optional<double> readFirstSMCTemperature(MachHost& host, const QStringList& keys);
// Revolutions per minute: fpe2, ui16, ui8; any other type taken when 200-8000.
std::optional<qint64> decodeSMCFanSpeed(const QByteArray& bytes, const QString& dataType);
// "Fan <index>" for each fan (FNum of 1-8, else 1) whose F<index>Ac reads.
FanList readSMCFans(MachHost& host);

// The graphics temperature in `ioreg -r -l -w 0 -c <class>` texts, accelerators first, then the
// platform expert device; values above 150 are hundredths of a degree.
std::optional<double> readRegistryGPUTemperature(const CommandRunner& run);

}  // namespace velmoras::monitor::mac
