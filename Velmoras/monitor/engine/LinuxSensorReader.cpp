/*
 * Reads temperatures, fan speeds and power from the sensor files under /sys. The constructor
 * searches the folders once and stores paths in order of preference; each later reading only opens
 * those paths, so a sensor that appears afterwards is not picked up. Temperatures take the first
 * plausible value in their list, with thermal zones as a second choice for the processor. Power
 * from energy counters is a difference between two readings, so the counters keep state and the
 * first reading gives no watts for them.
 */
#include "Velmoras/monitor/engine/LinuxSensorReader.h"

#include "Velmoras/monitor/engine/MonitorParsing.h"
#include "Velmoras/monitor/engine/SysfsFiles.h"

#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras::monitor {

namespace {

struct Chip {
    QString folder;
    QString name;
    // temp<n> → label, in channel order.
    QList<std::pair<QString, QString>> temps;  // (input path, label)
    QList<std::pair<QString, QString>> fans;
};

// Pairs each "<kind><n>_input" file with its label, which is empty when there is no label file.
// Sorting uses the number, not the text, so temp2 comes before temp10.
QList<std::pair<QString, QString>> channelsOf(const QString& folder, const QStringList& names, const QString& kind) {
    static const QRegularExpression inputName(u"^([a-z]+)([0-9]+)_input$"_s);
    QList<std::pair<int, std::pair<QString, QString>>> found;
    for (const QString& entry : names) {
        const QRegularExpressionMatch m = inputName.match(entry);
        if (!m.hasMatch() || m.captured(1) != kind) continue;
        const QString index = m.captured(2);
        const QString label = sysfs::readLine(folder + u'/' + kind + index + u"_label"_s).value_or(QString());
        found.append({index.toInt(), {folder + u'/' + entry, label}});
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<std::pair<QString, QString>> out;
    for (const auto& f : found) out.append(f.second);
    return out;
}

}  // namespace

LinuxSensorReader::LinuxSensorReader(QString sysRoot, MonitorClock clock) : clock_(std::move(clock)) {
    QList<Chip> chips;
    const QString hwmon = sysRoot + u"/class/hwmon"_s;
    for (const QString& entry : sysfs::entries(hwmon)) {
        Chip chip;
        chip.folder = hwmon + u'/' + entry;
        chip.name = sysfs::readLine(chip.folder + u"/name"_s).value_or(QString());
        const QStringList names = sysfs::entries(chip.folder);
        chip.temps = channelsOf(chip.folder, names, u"temp"_s);
        chip.fans = channelsOf(chip.folder, names, u"fan"_s);
        if (chip.name == u"amdgpu"_s && names.contains(u"power1_average"_s))
            gpuPower_.append({chip.folder + u"/power1_average"_s, {}});
        chips.append(chip);
    }
    // Appends matching channels in the order of `labels`, which becomes the order in which they
    // are tried. An empty label means the chip's first temperature channel whatever its label, and
    // stops there.
    const auto take = [&](const QString& chipName, const QStringList& labels, QList<Channel>& into) {
        for (const Chip& chip : chips) {
            if (chip.name != chipName) continue;
            for (const QString& wanted : labels)
                for (const auto& [path, label] : chip.temps)
                    if (wanted.isEmpty() ? true : label == wanted) {
                        into.append({path, label});
                        if (wanted.isEmpty()) break;
                    }
        }
    };
    // The package sensor goes in first; the cores appended next are used only when it gives no
    // plausible value.
    take(u"coretemp"_s, {u"Package id 0"_s}, cpuTemps_);
    for (const Chip& chip : chips)
        if (chip.name == u"coretemp"_s)
            for (const auto& [path, label] : chip.temps)
                if (label.startsWith(u"Core "_s)) cpuTemps_.append({path, label});
    take(u"k10temp"_s, {u"Tdie"_s, u"Tctl"_s}, cpuTemps_);
    take(u"zenpower"_s, {u"Tdie"_s, u"Tctl"_s}, cpuTemps_);
    take(u"cpu_thermal"_s, {QString()}, cpuTemps_);
    take(u"applesmc"_s, {u"TC0P"_s, u"TC0D"_s, u"TC0E"_s, u"TC0F"_s, u"TCXC"_s, u"TCXc"_s, u"TC1C"_s, u"TC2C"_s}, cpuTemps_);
    take(u"amdgpu"_s, {u"edge"_s, u"junction"_s}, gpuTemps_);
    take(u"radeon"_s, {QString()}, gpuTemps_);
    take(u"nouveau"_s, {QString()}, gpuTemps_);
    take(u"applesmc"_s, {u"TG0P"_s, u"TG0D"_s, u"TCGC"_s, u"TG1D"_s, u"TG0T"_s, u"TGDD"_s}, gpuTemps_);
    static const QRegularExpression ccd(u"^Tccd([0-9]+)$"_s);
    for (const Chip& chip : chips)
        if (chip.name == u"k10temp"_s)
            for (const auto& [path, label] : chip.temps)
                if (const auto m = ccd.match(label); m.hasMatch()) clusterTemps_.append({path, u"CCD "_s + m.captured(1)});
    for (const Chip& chip : chips)
        for (const auto& [path, label] : chip.fans) fans_.append({path, label});

    const QString zones = sysRoot + u"/class/thermal"_s;
    QList<std::pair<QString, QString>> zoneList;  // (temp path, type)
    for (const QString& entry : sysfs::entries(zones)) {
        if (!entry.startsWith(u"thermal_zone"_s)) continue;
        const QString type = sysfs::readLine(zones + u'/' + entry + u"/type"_s).value_or(QString());
        zoneList.append({zones + u'/' + entry + u"/temp"_s, type});
    }
    // The outer loop runs over the wanted types, so their order decides and not the numbering of
    // the zones.
    for (const QString& wanted : {u"x86_pkg_temp"_s, u"cpu-thermal"_s, u"cpu_thermal"_s, u"acpitz"_s})
        for (const auto& [path, type] : zoneList)
            if (type == wanted) cpuZoneTemps_.append({path, type});

    const QString rapl = sysRoot + u"/class/powercap"_s;
    const auto energy = [&](const QString& zone) -> std::optional<Energy> {
        const QString path = rapl + u'/' + zone + u"/energy_uj"_s;
        // A trial read: a counter is kept only if this process can read it now. A missing range
        // becomes 0, which wattsFrom() treats as unknown.
        if (!sysfs::readInteger(path)) return std::nullopt;  // absent or root-only
        Energy e;
        e.path = path;
        e.range = static_cast<quint64>(sysfs::readInteger(rapl + u'/' + zone + u"/max_energy_range_uj"_s).value_or(0));
        return e;
    };
    packageEnergy_ = energy(u"intel-rapl:0"_s);
    coreEnergy_ = energy(u"intel-rapl:0:0"_s);
}

bool LinuxSensorReader::hasNoChannels() const {
    return cpuTemps_.isEmpty() && cpuZoneTemps_.isEmpty() && gpuTemps_.isEmpty() && fans_.isEmpty() &&
           gpuPower_.isEmpty() && !packageEnergy_ && !coreEnergy_;
}

// The files hold thousandths of a degree: 45000 is 45.0 °C. An unreadable or implausible channel
// is passed over for the next one.
std::optional<double> LinuxSensorReader::firstTemperature(const QList<Channel>& channels) const {
    for (const Channel& c : channels) {
        const auto milli = sysfs::readInteger(c.path);
        if (!milli) continue;
        const double celsius = static_cast<double>(*milli) / 1000.0;
        if (isPlausibleTemperature(celsius)) return celsius;
    }
    return std::nullopt;
}

// Average power since the previous successful call: 30000000 µJ more after 2 s is 15 W. The first
// call only sets the baseline, and a failed read leaves it alone, so the next figure covers the
// longer interval.
std::optional<double> LinuxSensorReader::wattsFrom(Energy& counter, double now) {
    const auto value = sysfs::readInteger(counter.path);
    if (!value || *value < 0) return std::nullopt;
    const quint64 microjoules = static_cast<quint64>(*value);
    std::optional<double> watts;
    if (counter.last && now - counter.lastTime > 0.05) {
        // The counter restarts after its range. With range 1000, last 900 and now 50, the energy
        // used is 1000 - 900 + 50 = 150. If it fell and no usable range is known, the difference
        // counts as 0.
        quint64 delta = microjoules >= *counter.last ? microjoules - *counter.last
                        : counter.range > *counter.last ? counter.range - *counter.last + microjoules : 0;
        watts = static_cast<double>(delta) / 1e6 / (now - counter.lastTime);
    }
    counter.last = microjoules;
    counter.lastTime = now;
    return watts;
}

// Fills one snapshot and names its source as it goes: any figure that sets `fromHwmon` outranks
// the thermal zones in the label, even if the processor temperature came from a zone.
ThermalSnapshot LinuxSensorReader::read() {
    ThermalSnapshot out;
    bool fromHwmon = false;
    if ((out.cpuTemp = firstTemperature(cpuTemps_))) fromHwmon = true;
    bool fromZone = false;
    if (!out.cpuTemp && (out.cpuTemp = firstTemperature(cpuZoneTemps_))) fromZone = true;
    if ((out.gpuTemp = firstTemperature(gpuTemps_))) fromHwmon = true;
    for (const Channel& c : clusterTemps_)
        if (const auto t = firstTemperature({c})) out.cpuClusterTemps.append({c.label, *t});
    for (qsizetype i = 0; i < fans_.size(); ++i) {
        const auto rpm = sysfs::readInteger(fans_[i].path);
        if (!rpm || *rpm < 0) continue;
        // An unlabelled fan is numbered by its place in the stored list, so its name stays the
        // same when another fan cannot be read.
        const QString name = fans_[i].label.isEmpty() ? u"Fan "_s + QString::number(i) : fans_[i].label;
        out.allFans.append({name, *rpm});
    }
    if (!out.allFans.isEmpty()) {
        // The single figure is the first fan that could be read; a stopped fan at 0 counts as
        // read.
        out.fanRPM = out.allFans.first().rpm;
        fromHwmon = true;
    }
    // One time for both counters, so package and core power cover intervals with the same end.
    const double now = clock_();
    if (packageEnergy_) out.packagePowerW = wattsFrom(*packageEnergy_, now);
    if (coreEnergy_) out.cpuPowerW = wattsFrom(*coreEnergy_, now);
    for (const Channel& c : gpuPower_)
        if (const auto micro = sysfs::readInteger(c.path); micro && *micro >= 0) {
            out.gpuPowerW = static_cast<double>(*micro) / 1e6;
            break;
        }
    // Watts from the energy counters also count as hwmon for the label.
    if (out.packagePowerW || out.cpuPowerW || out.gpuPowerW) fromHwmon = true;
    out.source = fromHwmon ? hwmonSourceLabel : fromZone ? thermalZoneSourceLabel : noSensorsSourceLabel;
    if (!out.cpuTemp && !out.gpuTemp && !out.fanRPM && !out.cpuPowerW && !out.gpuPowerW && !out.anePowerW &&
        !out.packagePowerW && !out.thermalPressure)
        return ThermalSnapshot{};
    return out;
}

}  // namespace velmoras::monitor
