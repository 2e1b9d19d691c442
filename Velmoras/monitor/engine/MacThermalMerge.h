#pragma once

#include "Velmoras/monitor/engine/MacSensorToolReaders.h"
#include "Velmoras/monitor/engine/MonitorRecords.h"

#include <functional>
#include <optional>

// One macOS thermal snapshot from every source that suits the host, each field from the first
// source in a fixed order, labelled by the source that counts as having answered.
namespace velmoras::monitor::mac {

struct ThermalSources {
    bool appleSilicon = false;
    std::optional<ThermalSnapshot> sampler;       // S
    std::optional<ThermalSnapshot> powermetrics;  // P
    FanReading sensorToolFans;                    // A (Apple silicon)
    SensorToolTemperatures sensorToolTemps;       // I (Intel)
    std::optional<double> smcCPU;                 // Intel
    std::optional<double> smcGPU;
    FanList smcFans;
    // The I/O registry's graphics temperature, read only when nothing else gave one (Intel).
    std::function<std::optional<double>()> registryGPU;
};

ThermalSnapshot mergeThermalSources(const ThermalSources& sources);

}  // namespace velmoras::monitor::mac
