/*
 * Describes one disk as a plain value whose equality and hash take in all its fields, not just the
 * id.
 */
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

namespace velmoras {

// A disk offered to the troubleshooting steps; identified by `id`.
struct DiagnosticDiskTarget {
    QString id;
    QString deviceIdentifier;
    QString displayName;
    QString mountPoint;
    QString filesystem;
    qint64 totalBytes = 0;
    qint64 freeBytes = 0;

    friend bool operator==(const DiagnosticDiskTarget&, const DiagnosticDiskTarget&) = default;
};

// Free space counts too, so a disk listed again after its free space changed is a different value
// under the same id.
inline size_t qHash(const DiagnosticDiskTarget& t, size_t seed = 0) {
    return qHashMulti(seed, t.id, t.deviceIdentifier, t.displayName, t.mountPoint, t.filesystem, t.totalBytes, t.freeBytes);
}

using DiagnosticDiskTargetList = QList<DiagnosticDiskTarget>;

}  // namespace velmoras
