/*
 * Fills one snapshot field by field from several optional readings, then labels it. The host kind
 * selects the source order for temperatures and fans; power and thermal pressure follow one order
 * on both kinds. Because fields are chosen independently, a snapshot can mix sources while
 * carrying a single label. The label is decided by its own chain of tests after the fields are
 * set, so a change to a source order usually needs a matching look at that chain.
 */
#include "Velmoras/monitor/engine/MacThermalMerge.h"

#include "Velmoras/monitor/engine/MacSamplerReader.h"
#include "Velmoras/monitor/engine/MonitorParsing.h"

using namespace Qt::StringLiterals;

namespace velmoras::monitor::mac {

namespace {

std::optional<double> plausible(std::optional<double> v) {
    return v && isPlausibleTemperature(*v) ? v : std::nullopt;
}

// The list order is the priority. A present but out-of-range value, such as 0, does not block the
// sources after it.
std::optional<double> firstPlausible(std::initializer_list<std::optional<double>> values) {
    for (const auto& v : values)
        if (plausible(v)) return v;
    return std::nullopt;
}

// Reads one field of a snapshot that may be absent. Without a snapshot, `field` is not called and
// its return type's empty value comes back, so callers need no check of their own.
template <typename T, typename F>
auto member(const std::optional<T>& snapshot, F field) -> decltype(field(*snapshot)) {
    if (!snapshot) return {};
    return field(*snapshot);
}

}  // namespace

ThermalSnapshot mergeThermalSources(const ThermalSources& in) {
    const auto& S = in.sampler;
    const auto& P = in.powermetrics;
    const auto sCpu = member(S, [](const ThermalSnapshot& s) { return s.cpuTemp; });
    const auto sGpu = member(S, [](const ThermalSnapshot& s) { return s.gpuTemp; });
    const auto sFan = member(S, [](const ThermalSnapshot& s) { return s.fanRPM; });
    const FanList sFans = S ? S->allFans : FanList{};
    const auto pFan = member(P, [](const ThermalSnapshot& s) { return s.fanRPM; });

    ThermalSnapshot out;
    std::optional<double> registry;
    bool registryRead = false;
    // On this branch powermetrics supplies neither temperatures nor fans; it can still contribute
    // power, pressure and the label below.
    if (in.appleSilicon) {
        out.cpuTemp = plausible(sCpu);
        out.gpuTemp = plausible(sGpu);
        // Speed and list are picked separately, so either one can come from the sensor tool while
        // the other comes from the sampler.
        out.fanRPM = in.sensorToolFans.firstSpeed ? in.sensorToolFans.firstSpeed : sFan;
        out.allFans = !in.sensorToolFans.fans.isEmpty() ? in.sensorToolFans.fans : sFans;
    } else {
        out.cpuTemp = firstPlausible({in.smcCPU, in.sensorToolTemps.cpu,
                                      member(P, [](const ThermalSnapshot& s) { return s.cpuTemp; }), sCpu});
        out.gpuTemp = firstPlausible({in.smcGPU, in.sensorToolTemps.gpu,
                                      member(P, [](const ThermalSnapshot& s) { return s.gpuTemp; }), sGpu});
        // The registry callback may be empty, and it runs at most once, after the four sources
        // above gave no plausible value.
        if (!out.gpuTemp && in.registryGPU) {
            registryRead = true;
            registry = plausible(in.registryGPU());
            out.gpuTemp = registry;
        }
        out.fanRPM = pFan ? pFan : (!in.smcFans.isEmpty() ? std::optional<qint64>(in.smcFans.first().rpm) : sFan);
        if (P && !P->allFans.isEmpty()) out.allFans = P->allFans;
        else if (P && pFan) out.allFans = {{u"Fan"_s, *pFan}};
        else if (!in.smcFans.isEmpty()) out.allFans = in.smcFans;
        else out.allFans = sFans;
    }
    // Keeps the single speed in step with the list: after this, an absent speed means the list is
    // empty too.
    if (!out.fanRPM && !out.allFans.isEmpty()) out.fanRPM = out.allFans.first().rpm;

    // The choice is made per field: CPU power can come from the sampler and GPU power from
    // powermetrics.
    const auto pick = [&](auto field) {
        const auto s = member(S, field);
        return s ? s : member(P, field);
    };
    out.cpuPowerW = pick([](const ThermalSnapshot& s) { return s.cpuPowerW; });
    out.gpuPowerW = pick([](const ThermalSnapshot& s) { return s.gpuPowerW; });
    out.anePowerW = pick([](const ThermalSnapshot& s) { return s.anePowerW; });
    out.packagePowerW = pick([](const ThermalSnapshot& s) { return s.packagePowerW; });
    out.thermalPressure = pick([](const ThermalSnapshot& s) { return s.thermalPressure; });
    out.cpuClusterTemps = S ? S->cpuClusterTemps : ClusterTemperatureList{};

    if (in.appleSilicon) {
        // A sampler that gave only power figures does not earn the label here; it needs a
        // plausible temperature or some fan data.
        if (S && (plausible(sCpu) || plausible(sGpu) || sFan || !sFans.isEmpty())) out.source = samplerSourceLabel;
        else if (in.sensorToolFans.firstSpeed || !in.sensorToolFans.fans.isEmpty()) out.source = sensorToolFanSourceLabel;
        else if (P) out.source = u"powermetrics"_s;
        else out.source = noSensorsSourceLabel;
    } else {
        if (in.smcCPU || in.smcGPU) out.source = P && pFan ? u"SMC + powermetrics (fan)"_s : u"SMC"_s;
        else if (P && pFan) out.source = u"powermetrics (fan)"_s;
        else if (plausible(in.sensorToolTemps.cpu) || plausible(in.sensorToolTemps.gpu)) out.source = u"iStats"_s;
        else if (P) out.source = u"powermetrics"_s;
        else if (S) out.source = samplerSourceLabel;
        else if (registryRead && registry) out.source = u"IORegistry"_s;
        else out.source = noSensorsSourceLabel;
    }

    // With no main reading left, the label and cluster temperatures set above are dropped as well.
    // The fan list needs no test, since a non-empty one would have supplied a speed.
    if (!out.cpuTemp && !out.gpuTemp && !out.fanRPM && !out.cpuPowerW && !out.gpuPowerW && !out.anePowerW &&
        !out.packagePowerW && !out.thermalPressure)
        return ThermalSnapshot{};
    return out;
}

}  // namespace velmoras::monitor::mac
