#pragma once

#include "Velmoras/monitor/engine/CommandRunner.h"
#include "Velmoras/monitor/engine/MonitorRecords.h"

#include <QString>

#include <optional>

// The macOS hardware summary, loaded once: the profiler's hardware and displays reports,
// sw_vers, uname, sysctl, fdesetup and the storage health.
namespace velmoras::monitor::mac {

// The graphics names of the displays report (JSON first, then the text), each once ignoring
// case, joined by " + ".
QString graphicsModelText(const QString& displaysText, const QString& displaysJSON);
// The FileVault verdict of `fdesetup status`: true (on, or being turned on), false, or nothing.
std::optional<bool> fileVaultEnabledFrom(const QString& fdesetupStatus);
// "macOS 14.5 (23F79)", "macOS 14.5", or "macOS".
QString macOSVersionText(const QString& productVersion, const QString& build);

// Nothing when the hardware report names no model, no identifier and no processor.
std::optional<HardwareSummary> readMacHardwareSummary(const CommandRunner& run, bool french);

}  // namespace velmoras::monitor::mac
