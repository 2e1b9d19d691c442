#pragma once

#include "Velmoras/platform/Volumes.h"

#include <QByteArray>
#include <QStringList>

namespace velmoras {

// lsblk's JSON listing of the block devices.
namespace VolumesLsblk {

// The command line: lsblk --json -b -o NAME,PATH,SIZE,TYPE,MOUNTPOINT,FSTYPE,LABEL,RM,RO,MODEL,TRAN
QStringList command();

// Reads the listing with its nested "children". Accepts what every lsblk version prints:
// numbers as numbers or strings, flags as booleans, 0/1 or "0"/"1", null for an empty value, a
// "mountpoints" array instead of "mountpoint". An empty or unreadable answer, or one without a
// "blockdevices" array, gives no device and an error text.
BlockDeviceList parse(const QByteArray& json);

}  // namespace VolumesLsblk

}  // namespace velmoras
