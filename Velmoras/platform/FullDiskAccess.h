#pragma once

#include <QStringList>

#include <functional>

namespace velmoras {

// Outcome of a probe for the full-disk-access privacy permission.
enum class FullDiskAccessProbeResult { granted, denied, indeterminate };

// The full-disk-access permission. Linux has no such privacy gate: a user process reads what
// the file permissions allow, so the probe reports the permission as granted. Tests install
// their own answer.
class FullDiskAccess final {
public:
    using Probe = std::function<FullDiskAccessProbeResult()>;

    static FullDiskAccessProbeResult probe();
    // Replaces the probe; an empty function restores the system's.
    static void setProbe(Probe probe);

    // The addresses of the settings pane that lists the permission, most specific first.
    static QStringList settingsPaneAddresses();
};

}  // namespace velmoras
