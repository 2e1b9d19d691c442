/*
 * Turns the monitor's readings, the system disk's figures and the current language into one flat
 * map of ready-to-draw texts, colour names, fractions and flags. Each notifying property of the
 * monitor is wired to a slot that marks the cached map stale, and the next read of `texts()` runs
 * `build()` again. `build()` writes the header entries, then passes the same map through five
 * section builders, which take raw values from the monitor and leave most wording and colour
 * decisions to the `systeminfo` rules. The section builders dereference the monitor unchecked and
 * rely on `build()` having tested it first.
 */
#include "Velmoras/monitor/SystemInfoScreen.h"
#include "Velmoras/model/Localized.h"

#include "Velmoras/model/ByteCountFormatter.h"
#include "Velmoras/model/StorageFigures.h"
#include "Velmoras/monitor/DashboardMonitor.h"
#include "Velmoras/monitor/SystemInfoRules.h"

#include <QMetaMethod>
#include <QMetaProperty>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras {

using namespace systeminfo;

namespace {


// The base shape shared by the overview and battery detail rows. Callers that need more
// (`badgeText`, `badgeColor`, `note`) add those keys to the returned map before appending it,
// because the list stores a copy.
QVariantMap row(const QString& key, const QString& label, const QString& value) {
    return {{u"key"_s, key}, {u"label"_s, label}, {u"value"_s, value}};
}

// Only a missing reading becomes "--"; a real zero is still a value and reads "0 mAh".
QString mAh(const QVariant& value) {
    const auto v = optionalInteger(value);
    return v ? QString::number(*v) + u" mAh"_s : u"--"_s;
}

}  // namespace

// `monitor` must not be null here, since its meta-object is read at once. Later methods test
// `monitor_` because the QPointer clears itself when the monitor is destroyed before the screen.
SystemInfoScreen::SystemInfoScreen(DashboardMonitor* monitor, QObject* parent) : QObject(parent), monitor_(monitor) {
    // Any published change of the monitor rebuilds the screen's values.
    const QMetaObject* meta = monitor->metaObject();
    // The slot is looked up by its text signature, so `monitorChanged()` must stay a slot with
    // exactly this name and no parameters. After a rename the code would still compile, but the
    // lookup would give -1 and an invalid method, and no change would reach the screen. Having no
    // parameters also lets it accept a notify signal of any signature.
    const QMetaMethod slot = metaObject()->method(metaObject()->indexOfMethod("monitorChanged()"));
    // Starting at `propertyOffset()` skips inherited properties such as QObject's `objectName`,
    // which the screen doesn't draw.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        // Properties without a notify signal can't be followed and are passed over. When several
        // properties share one signal, each makes its own connection, so one emission calls the
        // slot several times; that only marks the values stale again.
        if (property.hasNotifySignal()) connect(monitor, property.notifySignal(), this, slot);
    }
}

void SystemInfoScreen::setDiskFigures(qint64 total, qint64 used, qint64 free) {
    // A new measurement with the same three figures leaves the cached values alone, so an
    // unchanged disk causes no rebuild.
    if (total == diskTotal_ && used == diskUsed_ && free == diskFree_) return;
    diskTotal_ = total;
    diskUsed_ = used;
    diskFree_ = free;
    invalidate();
}

void SystemInfoScreen::appeared() {
    // Both hooks are optional, and calling an empty `std::function` throws
    // `std::bad_function_call`, hence the test before each call.
    if (refreshDiskUsage_) refreshDiskUsage_();
    if (monitor_) monitor_->start();
    if (prepareSensorModules_) prepareSensorModules_();
}

void SystemInfoScreen::disappeared() {
    if (monitor_) monitor_->stop();
}

void SystemInfoScreen::invalidate() { values_.invalidate(); }

const QVariantMap& SystemInfoScreen::texts() const { return values_.values(); }

QVariantMap SystemInfoScreen::build() const {
    QVariantMap out;
    // Without a monitor the map is empty, so readers must cope with missing keys. This return has
    // to stay ahead of the section builders, which bind `*monitor_` to a reference straight away.
    if (!monitor_) return out;
    const bool fr = french();
    out[u"headerTitle"_s] = pick(fr, u"Informations Système"_s, u"System Info"_s);
    out[u"headerSubtitle"_s] = linux_ ? pick(fr, u"Surveillance matérielle et informations détaillées de l'ordinateur"_s,
                                              u"Hardware monitoring and detailed computer information"_s)
                                       : pick(fr, u"Surveillance matérielle et informations détaillées du Mac"_s,
                                              u"Hardware monitoring and detailed Mac information"_s);
    // The fallback replaces an empty name on either system, and on Linux the name "Mac" too: there
    // "Mac" becomes "Computer" or "Ordinateur", while on macOS it is kept.
    const QString fallbackName = linux_ ? pick(fr, u"Ordinateur"_s, u"Computer"_s) : u"Mac"_s;
    const QString name = monitor_->modelName();
    // The monitor starts with the Mac's placeholder name; here it stands for "no name yet".
    out[u"machineTitle"_s] = name.isEmpty() || (linux_ && name == u"Mac"_s) ? fallbackName : name;
    out[u"machineSubtitle"_s] = monitor_->osVersionText().isEmpty() ? (linux_ ? u"Linux"_s : u"macOS"_s)
                                                                    : monitor_->osVersionText();
    // All sections write into one key space, where a repeated key silently replaces the earlier
    // entry. `diskTitle` (storage card) and `diskIOTitle` (throughput) must therefore stay
    // distinct, and a new key has to be checked against every builder.
    buildOverview(out);
    buildLoadCards(out);
    buildSensors(out);
    buildThroughputAndProcesses(out);
    buildBattery(out);
    return out;
}

// Rows appear in the two lists in the order they are appended here. Their `key` does not depend on
// the language, whereas `label` does, so code that looks for a row should match on `key`.
void SystemInfoScreen::buildOverview(QVariantMap& out) const {
    const bool fr = french();
    const DashboardMonitor& m = *monitor_;
    QVariantList primary;
    primary.append(row(u"model"_s, pick(fr, u"Modèle"_s, u"Model"_s), valueOrNotAvailable(m.modelIdentifier())));
    primary.append(row(u"processor"_s, pick(fr, u"Processeur"_s, u"Processor"_s), valueOrNotAvailable(m.chipName())));
    QVariantMap health = row(u"diskHealth"_s, pick(fr, u"Santé SSD/Disque"_s, u"SSD/Disk health"_s),
                             m.storageHealthText().trimmed().isEmpty() ? pick(fr, u"Non disponible"_s, u"Unavailable"_s)
                                                                       : m.storageHealthText().trimmed());
    // Kept as an optional because the badge and the note both depend on whether a percentage
    // exists, not only on its value.
    const auto life = optionalInteger(m.storageLifeRemainingPercent());
    const Badge lifeBadge = storageLifeBadge(life, m.storageLifeIsEstimated());
    health[u"badgeText"_s] = lifeBadge.text;
    health[u"badgeColor"_s] = lifeBadge.color;
    // The note needs both a percentage and the estimated flag. An estimated 85 gives the badge
    // "~85%" with the note "estimated"; with no percentage the badge is "N/A" and the note stays
    // empty even if the flag is set.
    health[u"note"_s] = life && m.storageLifeIsEstimated() ? pick(fr, u"estimé"_s, u"estimated"_s) : QString();
    primary.append(health);
    primary.append(row(u"architecture"_s, u"Architecture"_s, trimmedSummaryText(m.architectureText())));
    primary.append(row(u"firmware"_s, u"Firmware"_s, valueOrNotAvailable(m.firmwareVersionText())));
    primary.append(row(u"serial"_s, pick(fr, u"Numéro de série"_s, u"Serial"_s), valueOrNotAvailable(m.serialNumber())));

    QVariantList secondary;
    secondary.append(row(u"memory"_s, pick(fr, u"Mémoire"_s, u"Memory"_s), valueOrNotAvailable(localizedMemoryText(m.totalMemoryText(), fr))));
    // The total is 0 until `setDiskFigures()` has delivered one, so anything below 1 byte reads
    // "N/A" rather than a size of zero.
    secondary.append(row(u"storage"_s, pick(fr, u"Stockage"_s, u"Storage"_s),
                         diskTotal_ >= 1 ? ByteCountFormatter::fileSize(diskTotal_, fr) : u"N/A"_s));
    secondary.append(row(u"cores"_s, pick(fr, u"Cœurs"_s, u"Cores"_s),
                         coreCountText(optionalInteger(m.physicalCoreCount()), optionalInteger(m.logicalCoreCount()), fr)));
    secondary.append(row(u"processors"_s, pick(fr, u"Processeurs"_s, u"Processors"_s),
                         processorCountText(optionalInteger(m.processorCount()))));
    secondary.append(row(u"graphics"_s, pick(fr, u"Carte graphique"_s, u"Graphics"_s), trimmedSummaryText(m.graphicsModelText())));
    // On Linux the same line tells whether the system volume sits on an encrypted (LUKS) device.
    QVariantMap vault = row(u"fileVault"_s, linux_ ? pick(fr, u"Chiffrement"_s, u"Encryption"_s) : u"FileVault"_s, QString());
    // The row's own value is left empty because the badge carries the answer. Going through
    // `optionalBool` keeps an unknown state apart from "off", so the badge rule can tell the two
    // cases from each other.
    const Badge vaultBadge = fileVaultBadge(optionalBool(m.fileVaultEnabled()), fr);
    vault[u"badgeText"_s] = vaultBadge.text;
    vault[u"badgeColor"_s] = vaultBadge.color;
    secondary.append(vault);
    out[u"overviewPrimary"_s] = primary;
    out[u"overviewSecondary"_s] = secondary;
}

void SystemInfoScreen::buildLoadCards(QVariantMap& out) const {
    const bool fr = french();
    const DashboardMonitor& m = *monitor_;
    out[u"cpuValue"_s] = percentText(m.cpuUsage());
    // The colour tests the exact load while the text is cut toward zero, so 75.9 shows "75%" in
    // orange and exactly 75 stays blue. The memory card behaves the same way around 80.
    out[u"cpuColor"_s] = m.cpuUsage() > 75 ? u"orange"_s : u"blue"_s;
    out[u"cpuFraction"_s] = m.cpuUsage() / 100.0;
    out[u"cpuCaption"_s] = cpuCardCaption(optionalDouble(m.cpuTemperatureC()), optionalInteger(m.fanSpeedRPM()), fr);
    out[u"ramValue"_s] = percentText(m.ramUsage());
    out[u"ramColor"_s] = m.ramUsage() > 80 ? u"orange"_s : u"mint"_s;
    out[u"ramFraction"_s] = m.ramUsage() / 100.0;
    out[u"ramCaption"_s] = pick(fr, u"Mémoire utilisée"_s, u"Used memory"_s);
    // A missing GPU reading shows "--" over an empty bar; a measured 0 shows "0%" over the same
    // empty bar.
    const auto gpu = optionalDouble(m.gpuUsage());
    out[u"gpuValue"_s] = gpu ? percentText(*gpu) : u"--"_s;
    out[u"gpuFraction"_s] = gpu ? *gpu / 100.0 : 0.0;
    out[u"gpuCaption"_s] = gpuCardCaption(gpu, optionalDouble(m.gpuTemperatureC()), fr);

    // As df: the share of what the user can write that is in use, rounded up.
    const double fraction = diskTotal_ >= 1 ? storagefigures::usedFraction(diskUsed_, diskFree_) : 0.0;
    // `diskTotal_` only tells whether figures have arrived; the share itself comes from used and
    // free space. With 300 GB used and 100 GB free it is 300 / 400, or 75 %, even on a 500 GB
    // volume. Colour and percentage text both derive from this one fraction, so they can't
    // disagree.
    out[u"diskFraction"_s] = fraction;
    out[u"diskColor"_s] = diskCardColor(fraction);
    out[u"diskPercent"_s] = storagefigures::usedPercentText(fraction);
    out[u"diskTitle"_s] = pick(fr, u"Stockage"_s, u"Storage"_s);
    out[u"diskUsedLabel"_s] = pick(fr, u"Utilisé"_s, u"Used"_s);
    out[u"diskFreeLabel"_s] = pick(fr, u"Libre"_s, u"Free"_s);
    out[u"diskUsedText"_s] = ByteCountFormatter::fileSize(diskUsed_, fr);
    out[u"diskFreeText"_s] = ByteCountFormatter::fileSize(diskFree_, fr);
    out[u"diskCaption"_s] = pick(fr, u"Disque système"_s, u"System disk"_s);
}

void SystemInfoScreen::buildSensors(QVariantMap& out) const {
    const bool fr = french();
    const DashboardMonitor& m = *monitor_;
    out[u"sensorsTitle"_s] = pick(fr, u"Capteurs et environnement"_s, u"Sensors & environment"_s);
    // An invalid variant means the pressure is unknown. The label and colour keys are written even
    // then, so readers find them in either case, and `pressureShown` tells whether they mean
    // anything.
    const auto pressure = m.thermalPressure().isValid() ? std::optional<QString>(m.thermalPressure().toString()) : std::nullopt;
    out[u"pressureShown"_s] = pressure.has_value();
    out[u"pressureLabel"_s] = pressure ? thermalPressureLabel(*pressure, fr) : QString();
    out[u"pressureColor"_s] = pressure ? thermalPressureColor(*pressure) : u"green"_s;

    const auto cpuTemp = optionalDouble(m.cpuTemperatureC());
    const auto gpuTemp = optionalDouble(m.gpuTemperatureC());
    const auto fan = optionalInteger(m.fanSpeedRPM());
    // `dimmed` compares the finished text with "N/A", the exact placeholder `temperatureText` and
    // `fanTileText` give for a missing reading. Translating or rewording that placeholder in the
    // rules would stop missing sensors from being dimmed.
    const auto tile = [](const QString& key, const QString& color, const QString& icon, const QString& value, const QString& label) {
        return QVariantMap{{u"key"_s, key}, {u"color"_s, color}, {u"icon"_s, icon}, {u"value"_s, value},
                           {u"label"_s, label}, {u"dimmed"_s, value == u"N/A"_s}};
    };
    out[u"sensorTiles"_s] = QVariantList{
        tile(u"cpuTemp"_s, u"orange"_s, u"thermometer.medium"_s, temperatureText(cpuTemp, fr), pick(fr, u"Temp CPU"_s, u"CPU Temp"_s)),
        tile(u"gpuTemp"_s, u"purple"_s, u"thermometer.medium"_s, temperatureText(gpuTemp, fr), pick(fr, u"Temp GPU"_s, u"GPU Temp"_s)),
        tile(u"fan"_s, u"cyan"_s, u"fan.fill"_s, fanTileText(fan), pick(fr, u"Ventilateur"_s, u"Fan"_s))};

    QVariantList clusters;
    for (const ClusterTemperature& c : m.clusterTemperatures())
        clusters.append(QVariantMap{{u"label"_s, c.label}, {u"value"_s, temperatureText(c.temp, fr)},
                                    {u"color"_s, clusterTemperatureColor(c.temp)}});
    out[u"clusters"_s] = clusters;
    out[u"clusterCaption"_s] = pick(fr, u"Température par cluster"_s, u"Per-cluster temperature"_s);

    const FanList& fans = m.fans();
    // A single fan with the generic name "Fan" would only repeat the fan tile, so the per-fan list
    // is hidden. One fan with another name, or two or more fans, shows it. The chips are filled in
    // regardless of this flag.
    const bool fansShown = fans.size() > 1 || (fans.size() == 1 && fans.first().name != u"Fan"_s);
    QVariantList fanChips;
    for (const FanSpeed& f : fans) fanChips.append(QVariantMap{{u"name"_s, f.name}, {u"value"_s, QString(QString::number(f.rpm) + u" RPM"_s)}});
    out[u"fansShown"_s] = fansShown;
    out[u"fans"_s] = fanChips;
    out[u"fansCaption"_s] = pick(fr, u"Ventilateurs"_s, u"Fans"_s);

    const auto cpuPower = optionalDouble(m.cpuPowerW());
    const auto gpuPower = optionalDouble(m.gpuPowerW());
    const auto anePower = optionalDouble(m.anePowerW());
    const auto packagePower = optionalDouble(m.packagePowerW());
    QVariantList cells;
    // Appends to `cells` by reference, so the order of the calls below is the order of the cells,
    // and a missing reading leaves no gap.
    const auto cell = [&cells, fr](const QString& caption, double watts, const QString& color) {
        cells.append(QVariantMap{{u"caption"_s, caption}, {u"value"_s, powerText(watts, fr)}, {u"color"_s, color}});
    };
    if (cpuPower) cell(u"CPU"_s, *cpuPower, u"orange"_s);
    if (gpuPower) cell(u"GPU"_s, *gpuPower, u"purple"_s);
    // Power is written with one decimal, so an idle reading such as 0.04 W would show as "0.0 W";
    // the threshold leaves that cell out.
    if (anePower && *anePower > 0.05) cell(u"ANE"_s, *anePower, u"indigo"_s);
    if (packagePower) cell(u"Total SoC"_s, *packagePower, u"mint"_s);
    out[u"powerCells"_s] = cells;
    // An ANE reading alone does not open the power section, although it does count as known power
    // for the footnote below.
    out[u"powerShown"_s] = cpuPower || gpuPower || packagePower;
    out[u"powerCaption"_s] = pick(fr, u"Consommation"_s, u"Power"_s);
    // These conditions test whether a reading exists, not its size: a fan standing at 0 RPM counts
    // as a known sensor.
    out[u"footnote"_s] = sensorsFootnote(cpuTemp || gpuTemp || fan, cpuPower || gpuPower || anePower || packagePower,
                                         m.chipName(), fr, linux_);
}

void SystemInfoScreen::buildThroughputAndProcesses(QVariantMap& out) const {
    const bool fr = french();
    const DashboardMonitor& m = *monitor_;
    out[u"diskIOTitle"_s] = pick(fr, u"Disque"_s, u"Disk"_s);
    out[u"networkTitle"_s] = pick(fr, u"Réseau"_s, u"Network"_s);
    out[u"readCaption"_s] = pick(fr, u"Lecture"_s, u"Read"_s);
    out[u"writeCaption"_s] = pick(fr, u"Écriture"_s, u"Write"_s);
    out[u"downCaption"_s] = pick(fr, u"Téléch."_s, u"Down"_s);
    out[u"upCaption"_s] = pick(fr, u"Envoi"_s, u"Up"_s);
    out[u"readText"_s] = diskRateText(m.diskReadMBs(), fr);
    out[u"writeText"_s] = diskRateText(m.diskWriteMBs(), fr);
    out[u"downText"_s] = networkRateText(m.netDownKBs(), fr);
    out[u"upText"_s] = networkRateText(m.netUpKBs(), fr);
    // Reads the caption and text back from `out` by name: "read" fetches `readCaption` and
    // `readText`. Those entries must be written before the chips are made and must keep the key as
    // their prefix, or the chip receives an invalid value without any error.
    const auto chip = [&out](const QString& key, const QString& icon, const QString& color) {
        return QVariantMap{{u"key"_s, key}, {u"caption"_s, out.value(key + u"Caption"_s)}, {u"icon"_s, icon},
                           {u"color"_s, color}, {u"text"_s, out.value(key + u"Text"_s)}};
    };
    out[u"diskChips"_s] = QVariantList{chip(u"read"_s, u"arrow.down.circle.fill"_s, u"blue"_s),
                                       chip(u"write"_s, u"arrow.up.circle.fill"_s, u"orange"_s)};
    out[u"networkChips"_s] = QVariantList{chip(u"down"_s, u"arrow.down.circle.fill"_s, u"cyan"_s),
                                          chip(u"up"_s, u"arrow.up.circle.fill"_s, u"mint"_s)};

    out[u"processesTitle"_s] = pick(fr, u"Processus"_s, u"Processes"_s);
    out[u"loadingText"_s] = pick(fr, u"Chargement…"_s, u"Loading…"_s);
    out[u"nameHeader"_s] = pick(fr, u"Nom"_s, u"Name"_s);
    QVariantList rows;
    // Rows keep the order of `busiestProcesses()`; nothing is sorted or filtered here. While the
    // monitor has no processes, the list is empty.
    for (const ProcessInfo& p : m.busiestProcesses()) rows.append(processRowValues(p, fr));
    out[u"processRows"_s] = rows;
}

void SystemInfoScreen::buildBattery(QVariantMap& out) const {
    const bool fr = french();
    const DashboardMonitor& m = *monitor_;
    // Gathers the monitor's separate battery properties into one value, so that the battery rules
    // all judge the same state. The optionals stay empty for unknown readings; filling in defaults
    // here would make the rules treat a guess as a measurement.
    BatteryState b;
    b.hasBattery = m.batteryHasBattery();
    b.percent = optionalInteger(m.batteryPercent());
    b.status = m.batteryStatus();
    b.healthPercent = optionalInteger(m.batteryHealthPercent());
    b.cycleCount = optionalInteger(m.batteryCycleCount());
    b.condition = m.batteryCondition();
    b.timeRemaining = m.batteryTimeRemaining();
    b.isCharging = optionalBool(m.batteryIsCharging());
    b.onACPower = optionalBool(m.batteryOnACPower());

    // Decided once, so the badge's text, colour and icon always agree on the power source.
    const bool onBattery = isOnBatteryPower(b);
    out[u"hasBattery"_s] = b.hasBattery;
    out[u"batteryTitle"_s] = pick(fr, u"Batterie"_s, u"Battery"_s);
    // `isCharging` is an optional, and comparing it with `true` makes an unknown state count as
    // not charging. A plain `if (b.isCharging)` would instead test whether the value is known.
    out[u"batteryIcon"_s] = b.isCharging == true ? u"battery.100.bolt"_s : u"battery.100"_s;
    out[u"onBattery"_s] = onBattery;
    out[u"powerBadgeText"_s] = onBattery ? pick(fr, u"Batterie"_s, u"Battery"_s) : pick(fr, u"Secteur"_s, u"AC power"_s);
    out[u"powerBadgeColor"_s] = onBattery ? u"cyan"_s : u"mint"_s;
    out[u"powerBadgeIcon"_s] = onBattery ? u"battery.25"_s : u"powerplug.fill"_s;
    out[u"statusLine"_s] = batteryStatusLine(b.status);
    out[u"chargeColor"_s] = batteryChargeColor(b);
    out[u"chargeLabel"_s] = pick(fr, u"Charge batterie"_s, u"Battery charge"_s);
    out[u"chargeHeading"_s] = mAh(m.batteryCurrentCapacitymAh());
    out[u"chargeText"_s] = QString(QString::number(b.percent.value_or(0)) + u'%');
    // Only the bar is clamped: a charge of 104 reads "104%" over a full bar. An unknown charge
    // falls back to 0, whereas unknown health below reads "N/A" in the neutral colour.
    out[u"chargeFraction"_s] = std::clamp(static_cast<double>(b.percent.value_or(0)) / 100.0, 0.0, 1.0);
    out[u"healthLabel"_s] = pick(fr, u"Santé batterie"_s, u"Battery health"_s);
    out[u"healthHeading"_s] = mAh(m.batteryMaxCapacitymAh());
    out[u"healthText"_s] = b.healthPercent ? QString(QString::number(*b.healthPercent) + u'%') : u"N/A"_s;
    out[u"healthFraction"_s] = b.healthPercent ? std::clamp(static_cast<double>(*b.healthPercent) / 100.0, 0.0, 1.0) : 0.0;
    out[u"healthColor"_s] = b.healthPercent ? batteryHealthColor(*b.healthPercent, b.cycleCount) : u"neutral"_s;

    QVariantList details;
    details.append(row(u"fullCharge"_s, pick(fr, u"Capacité max"_s, u"Full charge capacity"_s), mAh(m.batteryMaxCapacitymAh())));
    details.append(row(u"design"_s, pick(fr, u"Capacité design"_s, u"Design capacity"_s), mAh(m.batteryDesignCapacitymAh())));
    details.append(row(u"cycles"_s, pick(fr, u"Cycles"_s, u"Charge cycles"_s),
                       b.cycleCount ? QString::number(*b.cycleCount) : u"--"_s));
    // The wear text goes into the row's `value` and only its colour is added as `badgeColor`,
    // unlike the overview badges, which carry their own `badgeText`.
    const Badge wear = batteryWearStatus(b, fr);
    QVariantMap wearRow = row(u"wear"_s, pick(fr, u"État d’usure"_s, u"Wear status"_s), wear.text);
    wearRow[u"badgeColor"_s] = wear.color;
    details.append(wearRow);
    details.append(row(u"condition"_s, u"Condition"_s, b.condition.isEmpty() ? pick(fr, u"Non disponible"_s, u"Unavailable"_s) : b.condition));
    // Time and range rows are left out when unknown, while the rows above always appear with a
    // placeholder. The same duration is labelled as time to full charge only when charging is
    // confirmed; otherwise, including an unknown state, it is labelled as remaining runtime.
    if (!b.timeRemaining.isEmpty())
        details.append(row(u"time"_s, b.isCharging == true ? pick(fr, u"Temps jusqu’à 100%"_s, u"Time to full charge"_s)
                                                           : pick(fr, u"Autonomie restante"_s, u"Remaining runtime"_s),
                           b.timeRemaining));
    if (const auto range = batteryRangeAtFullCharge(b))
        details.append(row(u"range"_s, pick(fr, u"Autonomie à 100%"_s, u"Range at 100%"_s), u"~"_s + *range));
    out[u"batteryDetails"_s] = details;

    // Written whether or not there is a battery, just as the battery entries above are;
    // `hasBattery` is what tells a reader which set applies.
    out[u"powerSourceTitle"_s] = pick(fr, u"Alimentation"_s, u"Power source"_s);
    // A computer without a battery runs on mains power, as the power-source line beside says.
    out[u"noBatteryNote"_s] = linux_ ? pick(fr, u"Cet ordinateur n'a pas de batterie : il est alimenté sur secteur."_s,
                                            u"This computer has no battery: it runs on AC power."_s)
                                     : pick(fr, u"Aucune information de batterie disponible pour ce Mac."_s,
                                            u"No battery information available for this Mac."_s);
}

}  // namespace velmoras
