#pragma once

#include <QHashFunctions>
#include <QString>

namespace velmoras {

// One removed item and where it can be restored from. Identified by `originalPath`; equality and
// hashing over both fields.
struct RollbackEntry {
    QString originalPath;
    QString backupPath;

    QString id() const { return originalPath; }

    bool operator==(const RollbackEntry&) const = default;
};

inline size_t qHash(const RollbackEntry& entry, size_t seed = 0) noexcept {
    return qHashMulti(seed, entry.originalPath, entry.backupPath);
}

}  // namespace velmoras
