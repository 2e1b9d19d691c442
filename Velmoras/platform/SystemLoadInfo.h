#pragma once

#include "Velmoras/platform/PowerProfiles.h"

#include <QString>

namespace velmoras {

// How hard the machine may be worked right now: the power-saving mode, the thermal state and
// the number of processors online.
class SystemLoadInfo {
public:
    enum class ThermalState { nominal, fair, serious, critical };

    virtual ~SystemLoadInfo() = default;
    virtual bool isLowPowerModeEnabled() const = 0;
    virtual ThermalState thermalState() const = 0;
    virtual int activeProcessorCount() const = 0;

    // This system's: the power-profiles daemon's profile ("power-saver"), else the ACPI platform
    // profile ("low-power"); the thermal zones of /sys against their trip points; the processors
    // online.
    static const SystemLoadInfo& current();
};

// The Linux side, reading below `sysRoot` (normally "/sys"); the power profile from `profiles`
// (not owned; null: the daemon on the system bus).
class SysfsSystemLoadInfo final : public SystemLoadInfo {
public:
    explicit SysfsSystemLoadInfo(QString sysRoot = QStringLiteral("/sys"), const PowerProfiles* profiles = nullptr);
    bool isLowPowerModeEnabled() const override;
    ThermalState thermalState() const override;
    int activeProcessorCount() const override;

private:
    QString sysRoot_;
    const PowerProfiles* profiles_;
};

}  // namespace velmoras
