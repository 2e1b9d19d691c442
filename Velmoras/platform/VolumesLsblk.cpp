/*
 * Supplies the lsblk command line and turns its JSON answer into a tree of BlockDevice. The
 * columns requested by command() come back as the lower-case keys that devicesOf() reads, so the
 * two must change together. The small readers accept a value as a string, number or boolean, since
 * lsblk versions differ in this, and fall back to an empty or zero value. An unusable answer as a
 * whole becomes an error text in the list.
 */
#include "Velmoras/platform/VolumesLsblk.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <cmath>

using namespace Qt::StringLiterals;

namespace velmoras::VolumesLsblk {

namespace {

// Device stacks are a few levels deep (disk, partition, LUKS, LVM); anything deeper is not lsblk.
constexpr int maxDepth = 16;

QString text(const QJsonObject& object, const QString& key) {
    const QJsonValue value = object.value(key);
    if (value.isString()) return value.toString();
    if (value.isDouble()) return QString::number(value.toDouble(), 'g', 17);
    return {};
}

// Negative, unreadable and missing values all give 0. The bound of 9.0e18 lies just below 2^63
// (about 9.22e18), because converting a double beyond the range of qint64 is undefined.
qint64 number(const QJsonObject& object, const QString& key) {
    const QJsonValue value = object.value(key);
    if (value.isDouble()) {
        const double d = value.toDouble();
        // Beyond 2^53 a double is no longer exact, but no disk is that large.
        if (!std::isfinite(d) || d < 0 || d > 9.0e18) return 0;
        return static_cast<qint64>(d);
    }
    if (value.isString()) {
        bool ok = false;
        const qint64 n = value.toString().trimmed().toLongLong(&ok);
        return ok && n >= 0 ? n : 0;
    }
    return 0;
}

// Accepts true, 1, "1" and "true"; null, a missing key and any other text are false.
bool flag(const QJsonObject& object, const QString& key) {
    const QJsonValue value = object.value(key);
    if (value.isBool()) return value.toBool();
    if (value.isDouble()) return value.toDouble() != 0;
    if (value.isString()) {
        const QString s = value.toString().trimmed();
        return s == u"1"_s || s.compare(u"true"_s, Qt::CaseInsensitive) == 0;
    }
    return false;
}

// Prefers the single key that command() asks for. The list form can hold null for a device that is
// not mounted, so the first non-empty string is taken.
QString mountPointOf(const QJsonObject& object) {
    const QString single = text(object, u"mountpoint"_s);
    if (!single.isEmpty()) return single;
    for (const QJsonValue& value : object.value(u"mountpoints"_s).toArray()) {
        if (value.isString() && !value.toString().isEmpty()) return value.toString();
    }
    return {};
}

// The top level is depth 0, so a LUKS device in a partition is at 2. Levels 0 to 16 are read;
// below that the children are left out without an error, which bounds the recursion.
QList<BlockDevice> devicesOf(const QJsonArray& array, int depth) {
    QList<BlockDevice> devices;
    if (depth > maxDepth) return devices;
    for (const QJsonValue& value : array) {
        if (!value.isObject()) continue;
        const QJsonObject object = value.toObject();
        BlockDevice device;
        device.name = text(object, u"name"_s);
        device.path = text(object, u"path"_s);
        // lsblk before 2.33 has no PATH column.
        if (device.path.isEmpty() && !device.name.isEmpty()) device.path = u"/dev/"_s + device.name;
        device.sizeBytes = number(object, u"size"_s);
        device.type = text(object, u"type"_s);
        device.mountPoint = mountPointOf(object);
        device.fileSystemType = text(object, u"fstype"_s);
        device.label = text(object, u"label"_s);
        device.isRemovable = flag(object, u"rm"_s);
        device.isReadOnly = flag(object, u"ro"_s);
        device.model = text(object, u"model"_s).trimmed();
        device.transport = text(object, u"tran"_s);
        device.children = devicesOf(object.value(u"children"_s).toArray(), depth + 1);
        // The path was already derived from the name, so an entry dropped here has neither; its
        // children go with it.
        if (device.name.isEmpty() && device.path.isEmpty()) continue;
        devices.append(std::move(device));
    }
    return devices;
}

}  // namespace

// -b asks for sizes in plain bytes: number() would turn a text such as "1.8T" into 0.
QStringList command() {
    return {u"lsblk"_s, u"--json"_s, u"-b"_s, u"-o"_s, u"NAME,PATH,SIZE,TYPE,MOUNTPOINT,FSTYPE,LABEL,RM,RO,MODEL,TRAN"_s};
}

BlockDeviceList parse(const QByteArray& json) {
    BlockDeviceList list;
    if (json.trimmed().isEmpty()) {
        list.error = u"lsblk gave no answer (missing, failed or timed out)"_s;
        return list;
    }
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        list.error = u"lsblk's answer is not JSON: "_s + parseError.errorString();
        return list;
    }
    // A document whose top level is not an object gives an empty object here, so it ends in the
    // error below. An empty "blockdevices" list is a valid answer with no devices.
    const QJsonValue devices = document.object().value(u"blockdevices"_s);
    if (!devices.isArray()) {
        list.error = u"lsblk's answer has no \"blockdevices\" list"_s;
        return list;
    }
    list.devices = devicesOf(devices.toArray(), 0);
    return list;
}

}  // namespace velmoras::VolumesLsblk
