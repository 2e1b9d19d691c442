#pragma once

#include "Velmoras/monitor/engine/MonitorRecords.h"

#include <QString>

#include <optional>

// The macOS side of the load readers: what the monitor reads from the output of `iostat -d -K 1 1`,
// `netstat -ib`, `ioreg -r -d 1 -w 0 -c <class>` and `istats fan speed --value-only`. Pure.
namespace velmoras::monitor::mac {

// Half of the summed last field (KB/s) / 1024 over the lines of more than three fields whose
// first field begins with "disk": reported as both the read and the write rate.
double iostatDiskMBs(const QString& output);

struct NetstatTotals {
    quint64 received = 0;
    quint64 sent = 0;
};
// Received (7th field) and sent (10th field) bytes over the lines, after the heading, of more than
// nine fields whose interface begins with "en" or "eth", the "<Link#" network lines left out;
// lines whose figures do not parse are skipped.
NetstatTotals netstatTotals(const QString& output);

// The first utilisation key found (Device Utilization %, GPU Core Utilization, Renderer
// Utilization %, GPU Activity(%), GPU Busy, GPUBusy): a value of 1 or less is a fraction, a value
// above 100 is divided by 10 until it is at most 100; clamped to 0-100.
std::optional<double> ioregGPUUsage(const QString& output);

// One fan per line that reads as a speed of 0 or more, named "Fan <index>" from 0.
std::optional<FanReading> iStatsFanSpeeds(const QString& output);

}  // namespace velmoras::monitor::mac
