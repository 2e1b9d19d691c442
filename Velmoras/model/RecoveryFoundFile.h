#pragma once

#include <QDateTime>
#include <QHashFunctions>
#include <QString>

#include <optional>

namespace velmoras {

// The kinds the recovery screen filters, counts and sorts by.
enum class RecoveryFileKind { image, video, document, music, other };

// One file found by a recovery scan, in the scan's output folder. Identified by `path`;
// equality and hashing over all fields.
struct RecoveryFoundFile {
    QString path;
    qint64 sizeBytes = 0;
    std::optional<QDateTime> modifiedAt;

    QString id() const { return path; }

    // From the lower-cased extension of the last path component; `other` without one or for an
    // extension of no listed kind.
    RecoveryFileKind fileKind() const;

    bool operator==(const RecoveryFoundFile&) const = default;
};

inline size_t qHash(const RecoveryFoundFile& f, size_t seed = 0) noexcept {
    seed = qHashMulti(seed, f.path, f.sizeBytes, f.modifiedAt.has_value());
    return f.modifiedAt ? qHash(*f.modifiedAt, seed) : seed;
}

}  // namespace velmoras
