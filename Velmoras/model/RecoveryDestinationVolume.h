#pragma once

#include <QHashFunctions>
#include <QString>

namespace velmoras {

// A volume that can receive recovered files. Identified by `id`; equality and hashing over all
// fields.
struct RecoveryDestinationVolume {
    QString id;
    QString deviceIdentifier;
    QString displayName;
    QString mountPoint;
    QString filesystem;
    qint64 freeBytes = 0;
    qint64 totalBytes = 0;
    bool isRemovable = false;

    bool operator==(const RecoveryDestinationVolume&) const = default;
};

inline size_t qHash(const RecoveryDestinationVolume& v, size_t seed = 0) noexcept {
    return qHashMulti(seed, v.id, v.deviceIdentifier, v.displayName, v.mountPoint, v.filesystem, v.freeBytes,
                      v.totalBytes, v.isRemovable);
}

}  // namespace velmoras
