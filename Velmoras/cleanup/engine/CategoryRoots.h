#pragma once

#include "Velmoras/cleanup/engine/ScanContext.h"
#include "Velmoras/model/ScanCategory.h"

#include <optional>

namespace velmoras {

// Where a category's items are looked for on the scan's system: on macOS the category's own
// scanPaths (absolute system roots below the context's prefix); on Linux the XDG equivalents,
// or no value when the category has nothing to look at on this system.
std::optional<ScanCategoryScanMode> cleanupScanMode(const ScanContext& context, ScanCategory category);

// Whether the category is scanned at all on the context's system (Linux scans 22 of the 41: its
// own sides of the system caches, logs, temporary files and journal among them).
bool isScannedOnPlatform(const ScanContext& context, ScanCategory category);

// The name the cleanup log gives the category (its localised title, chosen as localizedTitle
// chooses), but for what this system's scan and run do under it where that differs: on Linux the
// extended system logs are the systemd journal.
QString cleanupLogTitle(ScanCategory category, bool linuxDesktop);

}  // namespace velmoras
