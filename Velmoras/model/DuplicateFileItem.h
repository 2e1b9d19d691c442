#pragma once

#include <QDateTime>
#include <QHashFunctions>
#include <QString>

#include <optional>

namespace velmoras {

// One file of a duplicate group. Identified by `path`; equality and hashing over all four
// fields (an absent date differs from any present one).
struct DuplicateFileItem {
    QString path;
    qint64 sizeBytes = 0;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> modifiedAt;

    QString id() const { return path; }

    bool operator==(const DuplicateFileItem&) const = default;
};

inline size_t qHash(const DuplicateFileItem& item, size_t seed = 0) noexcept {
    seed = qHashMulti(seed, item.path, item.sizeBytes, item.createdAt.has_value());
    if (item.createdAt) seed = qHash(*item.createdAt, seed);
    seed = qHashMulti(seed, item.modifiedAt.has_value());
    if (item.modifiedAt) seed = qHash(*item.modifiedAt, seed);
    return seed;
}

}  // namespace velmoras
