/*
 * Gathers a machine description from kernel and system text files, with one optional child process
 * for disk health. read() calls the parts one after another; they fall back from a preferred
 * source to weaker ones where there are any, and end in an empty or absent value rather than an
 * error. The disk part is a chain: the device mounted on "/" is found first, then searched for
 * encryption and followed to a physical disk, whose name goes to smartctl. The roots are settled
 * in the constructor, and the parts keep no results between calls.
 */
#include "Velmoras/monitor/engine/LinuxHardwareSummaryReader.h"

#include "Velmoras/core/shell/ShellExecutor.h"
#include "Velmoras/monitor/engine/LinuxLoadReaders.h"
#include "Velmoras/monitor/engine/MonitorParsing.h"
#include "Velmoras/monitor/engine/SysfsFiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <sys/utsname.h>

using namespace Qt::StringLiterals;

namespace velmoras::monitor {

namespace {

// Texts firmware writers leave in DMI fields that name nothing.
bool isPlaceholder(const QString& value) {
    // Entries must be lower case, because the value is trimmed and lowered before the lookup. The
    // whole text has to match: "To Be Filled By O.E.M." is dropped, but "OEM Tower 5" is kept.
    static const QStringList placeholders = {
        u"to be filled by o.e.m."_s, u"system product name"_s, u"system manufacturer"_s, u"default string"_s,
        u"not applicable"_s, u"not specified"_s, u"none"_s, u"o.e.m."_s, u"oem"_s, u"type1productconfigid"_s,
        u"system version"_s, u"0123456789"_s, u"123456789"_s, u"n/a"_s, u"x.x"_s};
    const QString lower = value.trimmed().toLower();
    return lower.isEmpty() || placeholders.contains(lower);
}

// A missing field and a placeholder both become an empty string, so callers need just one
// isEmpty() test to move on to their next source.
QString dmi(const SummaryRoots& roots, const char* field) {
    const QString value = sysfs::readLine(roots.sys + u"/class/dmi/id/"_s + QLatin1StringView(field)).value_or(QString());
    return isPlaceholder(value) ? QString() : value;
}

// Device-tree strings end with a zero byte, and a property such as "compatible" holds several in a
// row. Cutting at the first zero keeps the first string alone and keeps the terminator out of the
// text.
QString deviceTreeText(const SummaryRoots& roots, const char* field) {
    const auto bytes = sysfs::readFile(roots.sys + u"/firmware/devicetree/base/"_s + QLatin1StringView(field), 4096);
    if (!bytes) return {};
    const qsizetype zero = bytes->indexOf('\0');
    return QString::fromUtf8(zero < 0 ? *bytes : bytes->left(zero)).trimmed();
}

// Strips one pair of matching quotes, which os-release values may carry. A value with a quote at
// one end alone is kept whole, and escapes inside are left as they are.
QString unquoted(QString value) {
    value = value.trimmed();
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value;
}

// "0-3,5,7-8" → the listed numbers.
QList<int> parseCpuList(const QString& text) {
    // Malformed, reversed or very wide ranges are skipped one by one and the rest of the list
    // still counts. The width limit keeps a corrupt range from filling memory.
    QList<int> out;
    for (const QString& part : text.trimmed().split(u',', Qt::SkipEmptyParts)) {
        const QStringList range = part.split(u'-');
        bool okA = false, okB = false;
        const int a = range.value(0).toInt(&okA);
        const int b = range.size() > 1 ? range[1].toInt(&okB) : a;
        if (!okA || (range.size() > 1 && !okB) || b < a || b - a > 65536) continue;
        for (int i = a; i <= b; ++i) out.append(i);
    }
    return out;
}

// Relies on the layout of pci.ids: a vendor line starts with its four-digit id, its devices follow
// with one leading tab, and subsystems with two, which are skipped. The next vendor line ends the
// search, because the same device id can occur under another vendor. An unknown device still gives
// the vendor's name; an unknown vendor gives an empty string.
QString pciName(const QString& pciIds, const QString& vendor, const QString& device) {
    if (pciIds.isEmpty()) return {};
    QString vendorName, deviceName;
    bool inVendor = false;
    for (const QStringView line : QStringView(pciIds).split(u'\n')) {
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        if (line.front() != u'\t') {
            if (inVendor) break;
            if (line.left(4).compare(vendor, Qt::CaseInsensitive) == 0) {
                inVendor = true;
                vendorName = line.mid(4).trimmed().toString();
            }
        } else if (inVendor && line.size() > 5 && line[1] != u'\t' && line.mid(1, 4).compare(device, Qt::CaseInsensitive) == 0) {
            deviceName = line.mid(5).trimmed().toString();
            break;
        }
    }
    if (vendorName.isEmpty()) return {};
    return deviceName.isEmpty() ? vendorName : vendorName + u' ' + deviceName;
}

}  // namespace

StorageHealth parseSmartctlJson(const QByteArray& json) {
    StorageHealth out;
    const QJsonObject root = QJsonDocument::fromJson(json).object();
    if (root.isEmpty()) return out;
    const QJsonValue passed = root.value(u"smart_status"_s).toObject().value(u"passed"_s);
    if (passed.isBool()) out.status = passed.toBool() ? u"PASSED"_s : u"FAILED"_s;
    const QJsonValue used = root.value(u"nvme_smart_health_information_log"_s).toObject().value(u"percentage_used"_s);
    if (used.isDouble()) {
        // A drive may report more than 100 percent used, which the clamp turns into 0 left; 7 used
        // gives 93 left.
        out.lifePercent = std::clamp<qint64>(100 - static_cast<qint64>(used.toDouble()), 0, 100);
        return out;
    }
    // SATA SSDs: the vendor wear attributes, normalised to 100 when new.
    const QJsonArray table = root.value(u"ata_smart_attributes"_s).toObject().value(u"table"_s).toArray();
    // The outer loop runs over the ids, so their order here decides which attribute wins, not
    // their order in the drive's table. An attribute without a numeric value is passed over.
    for (const int wanted : {231, 233, 202, 177}) {
        for (const QJsonValue& entry : table) {
            const QJsonObject attribute = entry.toObject();
            if (attribute.value(u"id"_s).toInt(-1) != wanted) continue;
            const QJsonValue value = attribute.value(u"value"_s);
            if (!value.isDouble()) continue;
            out.lifePercent = std::clamp<qint64>(static_cast<qint64>(value.toDouble()), 0, 100);
            out.estimated = true;
            return out;
        }
    }
    return out;
}

LinuxHardwareSummaryReader::ProcessRunner LinuxHardwareSummaryReader::systemProcessRunner() {
    return [](const QString& executable, const QStringList& arguments, double timeout) {
        return ShellExecutor::runProcessSync(executable, arguments, timeout);
    };
}

LinuxHardwareSummaryReader::LinuxHardwareSummaryReader(SummaryRoots roots, ProcessRunner runner)
    : roots_(std::move(roots)), runner_(std::move(runner)) {
    // uname fills just the blanks, so values given by the caller win. If it fails they stay empty,
    // and osVersion() then leaves out the kernel release.
    if (roots_.machine.isEmpty() || roots_.kernelRelease.isEmpty()) {
        utsname names{};
        if (::uname(&names) == 0) {
            if (roots_.machine.isEmpty()) roots_.machine = QString::fromUtf8(names.machine);
            if (roots_.kernelRelease.isEmpty()) roots_.kernelRelease = QString::fromUtf8(names.release);
        }
    }
}

QString LinuxHardwareSummaryReader::modelName() const {
    const QString vendor = dmi(roots_, "sys_vendor");
    QString product = dmi(roots_, "product_name");
    // Lenovo keeps the marketing name in the version field and a part number in the name.
    const QString version = dmi(roots_, "product_version");
    if (vendor.compare(u"LENOVO"_s, Qt::CaseInsensitive) == 0 && !version.isEmpty()) product = version;
    if (product.isEmpty()) product = dmi(roots_, "board_name");
    if (!product.isEmpty()) {
        // A product that already begins with the vendor's name is returned alone, so the name
        // isn't doubled.
        if (vendor.isEmpty() || product.startsWith(vendor, Qt::CaseInsensitive)) return product;
        return vendor + u' ' + product;
    }
    return deviceTreeText(roots_, "model");
}

// Uses product_name without the Lenovo swap, so such a machine shows its part number here and its
// marketing name in modelName().
QString LinuxHardwareSummaryReader::modelIdentifier() const {
    QString id = dmi(roots_, "product_name");
    if (id.isEmpty()) id = dmi(roots_, "board_name");
    if (id.isEmpty()) id = deviceTreeText(roots_, "compatible");
    return id;
}

QString LinuxHardwareSummaryReader::chip() const {
    const QString cpuinfo = QString::fromUtf8(sysfs::readFile(roots_.proc + u"/cpuinfo"_s).value_or(QByteArray()));
    // The outer loop makes key order beat line order: a "model name" anywhere in the file wins
    // over an earlier "Hardware". Matching is case-sensitive, which keeps "Processor" from picking
    // up the "processor : 0" lines that merely number the CPUs.
    for (const QString& key : {u"model name"_s, u"Hardware"_s, u"Processor"_s, u"cpu model"_s}) {
        for (const QStringView line : QStringView(cpuinfo).split(u'\n')) {
            const qsizetype colon = line.indexOf(u':');
            if (colon < 0 || line.left(colon).trimmed() != key) continue;
            const QString value = line.mid(colon + 1).trimmed().toString().simplified();
            if (!value.isEmpty()) return value;
        }
    }
    return {};
}

QString LinuxHardwareSummaryReader::graphicsModel() const {
    QString pciIds;
    // The first readable database is used, with a limit of 8 << 20 = 8,388,608 bytes. With neither
    // file, cards are still listed by their PCI id.
    for (const QString& path : QStringList{roots_.usrShare + u"/misc/pci.ids"_s, roots_.usrShare + u"/hwdata/pci.ids"_s})
        if (const auto bytes = sysfs::readFile(path, 8 << 20)) {
            pciIds = QString::fromUtf8(*bytes);
            break;
        }
    QStringList names;
    const QString drm = roots_.sys + u"/class/drm"_s;
    for (const QString& card : sysfs::entries(drm)) {
        // Names such as "card0-HDMI-A-1" are a card's connectors, not further cards.
        if (!card.startsWith(u"card"_s) || card.contains(u'-')) continue;
        const QString uevent = QString::fromUtf8(sysfs::readFile(drm + u'/' + card + u"/device/uevent"_s).value_or(QByteArray()));
        QString pciId, driver;
        for (const QString& line : uevent.split(u'\n')) {
            if (line.startsWith(u"PCI_ID="_s)) pciId = line.mid(7).trimmed();
            else if (line.startsWith(u"DRIVER="_s)) driver = line.mid(7).trimmed();
        }
        QString name;
        if (const QStringList ids = pciId.split(u':'); ids.size() == 2) {
            name = pciName(pciIds, ids[0], ids[1]);
            if (name.isEmpty()) name = u"PCI "_s + pciId.toLower();
        }
        if (name.isEmpty()) name = driver;
        // Two cards of the same model appear once, since repeated names are dropped.
        if (!name.isEmpty() && !names.contains(name)) names.append(name);
    }
    return names.join(u" + "_s);
}

QString LinuxHardwareSummaryReader::osVersion() const {
    QString pretty, name, version;
    // The copy under /usr/lib serves systems without one in /etc. The break after the first
    // readable file keeps fields of the two from being mixed.
    for (const QString& path : QStringList{roots_.etc + u"/os-release"_s, roots_.etc + u"/../usr/lib/os-release"_s}) {
        const auto bytes = sysfs::readFile(path, 64 * 1024);
        if (!bytes) continue;
        for (const QString& line : QString::fromUtf8(*bytes).split(u'\n')) {
            if (line.startsWith(u"PRETTY_NAME="_s)) pretty = unquoted(line.mid(12));
            else if (line.startsWith(u"NAME="_s)) name = unquoted(line.mid(5));
            else if (line.startsWith(u"VERSION_ID="_s)) version = unquoted(line.mid(11));
        }
        break;
    }
    QString text = !pretty.isEmpty() ? pretty : !name.isEmpty() ? (version.isEmpty() ? name : name + u' ' + version) : u"Linux"_s;
    if (!roots_.kernelRelease.isEmpty()) text += u" ("_s + roots_.kernelRelease + u')';
    return text;
}

QString LinuxHardwareSummaryReader::memoryText() const {
    // Online memory blocks count what is installed and usable; MemTotal leaves out what the
    // kernel and firmware keep.
    const QString memory = roots_.sys + u"/devices/system/memory"_s;
    double bytes = 0;
    bool ok = false;
    // The kernel writes this size in hexadecimal without a prefix, hence base 16: "8000000" is
    // 134,217,728 bytes, 128 MiB, so 128 online blocks make 16 GB.
    const quint64 blockSize = sysfs::readLine(memory + u"/block_size_bytes"_s).value_or(QString()).toULongLong(&ok, 16);
    if (ok && blockSize > 0) {
        quint64 online = 0;
        for (const QString& entry : sysfs::entries(memory))
            if (entry.startsWith(u"memory"_s) && sysfs::readInteger(memory + u'/' + entry + u"/online"_s).value_or(0) == 1)
                ++online;
        bytes = static_cast<double>(online) * static_cast<double>(blockSize);
    }
    if (bytes <= 0) {
        const auto meminfo = parseMeminfo(sysfs::readFile(roots_.proc + u"/meminfo"_s).value_or(QByteArray()), 0);
        if (!meminfo) return {};
        // parseMeminfo sets used to total minus available, so this sum gives MemTotal back.
        bytes = static_cast<double>(meminfo->usedBytes + meminfo->availableBytes);
        if (bytes <= 0) return {};
        // Rounded up because MemTotal lies below the installed size: 15.4 GiB shows as 16 GB. The
        // block count needs no such help and is rounded to the nearest.
        const double gib = std::ceil(bytes / 1073741824.0);
        return QString::number(static_cast<qint64>(gib)) + u" GB"_s;
    }
    const double gib = bytes / 1073741824.0;
    if (gib < 1) return QString::number(static_cast<qint64>(std::llround(bytes / 1048576.0))) + u" MB"_s;
    return QString::number(static_cast<qint64>(std::llround(gib))) + u" GB"_s;
}

void LinuxHardwareSummaryReader::coreCounts(HardwareSummary& into) const {
    const QString cpu = roots_.sys + u"/devices/system/cpu"_s;
    QList<int> online = parseCpuList(sysfs::readLine(cpu + u"/online"_s).value_or(QString()));
    if (online.isEmpty()) {
        // The pattern keeps out neighbouring folders such as cpufreq and cpuidle, which would
        // otherwise count as processors.
        static const QRegularExpression cpuName(u"^cpu([0-9]+)$"_s);
        for (const QString& entry : sysfs::entries(cpu))
            if (const auto m = cpuName.match(entry); m.hasMatch()) online.append(m.captured(1).toInt());
    }
    if (online.isEmpty()) return;
    into.logicalCoreCount = online.size();
    QSet<qint64> packages;
    // core_id repeats from package to package, so a core is identified by the pair. Two packages
    // with core ids 0 to 3 and two threads per core give 16 logical CPUs, 8 pairs and 2 packages.
    QSet<QPair<qint64, qint64>> cores;
    for (const int n : online) {
        const QString topology = cpu + u"/cpu"_s + QString::number(n) + u"/topology/"_s;
        const auto package = sysfs::readInteger(topology + u"physical_package_id"_s);
        const auto core = sysfs::readInteger(topology + u"core_id"_s);
        // A CPU without topology files still counts as logical, but adds no core or package.
        if (!package || !core) continue;
        packages.insert(*package);
        cores.insert({*package, *core});
    }
    if (!packages.isEmpty()) into.processorCount = packages.size();
    if (!cores.isEmpty()) into.physicalCoreCount = cores.size();
}

std::optional<QString> LinuxHardwareSummaryReader::rootBlockDevice() const {
    const auto mountinfo = sysfs::readFile(roots_.proc + u"/self/mountinfo"_s);
    if (!mountinfo) return std::nullopt;
    QString majorMinor;
    for (const QByteArray& line : mountinfo->split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        // Counted from 0, field 2 is the major:minor pair and field 4 the mount point.
        if (f.size() > 4 && f[4] == "/") majorMinor = QString::fromUtf8(f[2]);  // the last mount on "/" wins
    }
    if (majorMinor.isEmpty()) return std::nullopt;
    // The link's last part is the device name: ".../block/sda/sda3" gives "sda3". A filesystem
    // with an anonymous device number, such as an overlay, has no block device to link to, so the
    // result is absent.
    const auto target = sysfs::linkTarget(roots_.sys + u"/dev/block/"_s + majorMinor);
    if (!target) return std::nullopt;
    return target->mid(target->lastIndexOf(u'/') + 1);
}

std::optional<bool> LinuxHardwareSummaryReader::isEncrypted(const QString& device) const {
    const QString folder = roots_.sys + u"/class/block/"_s + device;
    if (!sysfs::exists(folder)) return std::nullopt;
    if (sysfs::readLine(folder + u"/dm/uuid"_s).value_or(QString()).startsWith(u"CRYPT-"_s)) return true;
    for (const QString& slave : sysfs::entries(folder + u"/slaves"_s)) {
        const auto below = isEncrypted(slave);
        // An unknown branch ends the search as unknown, so false is returned only after the whole
        // chain was looked at.
        if (!below) return std::nullopt;
        if (*below) return true;
    }
    return false;
}

std::optional<QString> LinuxHardwareSummaryReader::physicalDisk(const QString& device) const {
    const QString folder = roots_.sys + u"/class/block/"_s + device;
    if (!sysfs::exists(folder)) return std::nullopt;
    const QStringList slaves = sysfs::entries(folder + u"/slaves"_s);
    // Follows the first slave only, so for a volume over several disks the result is one of them.
    // "dm-0" over "sda3" goes to "sda3" and then, through the partition branch, to "sda".
    if (!slaves.isEmpty()) return physicalDisk(slaves.first());
    if (sysfs::exists(folder + u"/partition"_s)) {
        const auto target = sysfs::linkTarget(folder);
        if (!target) return std::nullopt;
        // A partition's folder lies inside its disk's, so in ".../block/sda/sda3" the second part
        // from the end is the disk. This also works for "nvme0n1p2", where cutting digits off the
        // name would not.
        const QStringList parts = target->split(u'/', Qt::SkipEmptyParts);
        return parts.size() >= 2 ? std::optional<QString>(parts[parts.size() - 2]) : std::nullopt;
    }
    return device;
}

StorageHealth LinuxHardwareSummaryReader::storageHealth(const QString& disk) const {
    // The name becomes a device path: nothing but a kernel block-device name may pass.
    static const QRegularExpression safeName(u"^[A-Za-z0-9_-]{1,32}$"_s);
    if (!privilegedAllowed_ || !safeName.match(disk).hasMatch()) return {};
    const QString devicePath = roots_.dev + u'/' + disk;
    // -n: never ask for a password; the session's credentials are cached while it is open.
    const CommandResult result = runner_(u"/usr/bin/sudo"_s,
                                         {u"-n"_s, u"/usr/sbin/smartctl"_s, u"--json"_s, u"-H"_s, u"-A"_s, devicePath}, 10);
    // Bits 0 and 1 of smartctl's status: bad command line, device could not be opened (sudo's
    // own refusal also ends with 1).
    if (result.exitCode < 0 || (result.exitCode & 0x3) != 0 || result.exitCode > 255) return {};
    // The status may still be non-zero here: 8 passes (8 & 3 = 0) and its JSON is read, while 1, 2
    // or 10 (10 & 3 = 2) has already given an empty result.
    return parseSmartctlJson(result.output.toUtf8());
}

std::optional<HardwareSummary> LinuxHardwareSummaryReader::read(bool french) const {
    HardwareSummary out;
    out.modelName = modelName();
    out.modelIdentifier = modelIdentifier();
    out.chip = chip();
    out.graphicsModel = graphicsModel();
    out.architecture = roots_.machine.toUpper();
    coreCounts(out);
    const QString biosVersion = dmi(roots_, "bios_version");
    const QString biosDate = dmi(roots_, "bios_date");
    out.firmwareVersion = biosDate.isEmpty() || biosVersion.isEmpty() ? biosVersion : biosVersion + u" ("_s + biosDate + u')';
    out.memory = memoryText();
    out.serial = dmi(roots_, "product_serial");
    out.osVersion = osVersion();
    StorageHealth health;
    // Without a root device both encryption and health stay unset. Encryption is asked of the
    // device holding the filesystem, not of the physical disk, because the walk down to the disk
    // passes the crypt mapping.
    if (const auto root = rootBlockDevice()) {
        out.fileVaultEnabled = isEncrypted(*root);
        if (const auto disk = physicalDisk(*root)) health = storageHealth(*disk);
    }
    out.storageHealth = storageHealthText(health.status, health.lifePercent, french);
    out.storageSmartStatus = health.status;
    out.storageLifeRemainingPercent = health.lifePercent;
    out.storageLifeIsEstimated = health.lifePercent && health.estimated;
    return out;
}

}  // namespace velmoras::monitor
