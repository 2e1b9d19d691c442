#pragma once

#include "Velmoras/model/DuplicateFileItem.h"

#include <QHashFunctions>
#include <QList>
#include <QString>

namespace velmoras {

// Files with identical content. Identified by "<hash>:<size>"; equality and hashing over all
// three fields, the items element by element in order.
struct DuplicateGroup {
    QString hash;  // the content digest (SHA-256, lower-case hexadecimal)
    qint64 sizeBytes = 0;
    QList<DuplicateFileItem> items;

    QString id() const { return hash + u':' + QString::number(sizeBytes); }

    bool operator==(const DuplicateGroup&) const = default;
};

inline size_t qHash(const DuplicateGroup& group, size_t seed = 0) noexcept {
    seed = qHashMulti(seed, group.hash, group.sizeBytes, group.items.size());
    for (const DuplicateFileItem& item : group.items) seed = qHash(item, seed);
    return seed;
}

}  // namespace velmoras
