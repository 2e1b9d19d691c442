#pragma once

#include <QHashFunctions>
#include <QString>

namespace velmoras {

// A disk that file recovery can scan. Identified by `id`; equality and hashing over all fields.
struct RecoverySource {
    QString id;
    QString devicePath;  // given to the recovery tool
    QString displayName;
    QString mountPoint;
    QString filesystem;
    qint64 sizeBytes = 0;  // 0 when unknown

    bool operator==(const RecoverySource&) const = default;
};

inline size_t qHash(const RecoverySource& s, size_t seed = 0) noexcept {
    return qHashMulti(seed, s.id, s.devicePath, s.displayName, s.mountPoint, s.filesystem, s.sizeBytes);
}

}  // namespace velmoras
