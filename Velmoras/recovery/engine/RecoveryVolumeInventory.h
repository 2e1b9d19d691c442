#pragma once

#include "Velmoras/model/RecoveryDestinationVolume.h"
#include "Velmoras/model/RecoverySource.h"
#include "Velmoras/recovery/engine/DiskTopology.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace velmoras {

class Volumes;

namespace recovery {

// The disks and volumes file recovery chooses from. Implementations block (they ask the system):
// call them off the main thread, except physical-disk questions, which read sysfs only.
class RecoveryVolumeInventory {
public:
    virtual ~RecoveryVolumeInventory() = default;

    // The mounted volumes the recovery tool can scan; never empty (a fallback record at worst).
    virtual QList<RecoverySource> listRecoverySources() = 0;
    // The writable external volumes that can receive recovered files, sorted.
    virtual QList<RecoveryDestinationVolume> listRecoveryDestinationVolumes() = 0;
    // The devices to scan for a source, in the order of the attempts.
    virtual QStringList recoveryDeviceCandidates(const RecoverySource& source) = 0;
    // Whether the path lies on one of the physical disks that hold the source; no value when
    // either side's disks cannot be told.
    virtual std::optional<bool> isPathOnSourceDisk(const RecoverySource& source, const QString& path) = 0;
};

// The Linux side: lsblk's tree and the mount table (through Volumes) for the lists, sysfs for
// the physical disks behind a device or a path.
class LinuxRecoveryVolumeInventory final : public RecoveryVolumeInventory {
public:
    explicit LinuxRecoveryVolumeInventory(std::shared_ptr<Volumes> volumes = {}, DiskTopology topology = {});

    QList<RecoverySource> listRecoverySources() override;
    QList<RecoveryDestinationVolume> listRecoveryDestinationVolumes() override;
    QStringList recoveryDeviceCandidates(const RecoverySource& source) override;
    std::optional<bool> isPathOnSourceDisk(const RecoverySource& source, const QString& path) override;

private:
    std::shared_ptr<Volumes> volumes() const;

    std::shared_ptr<Volumes> volumes_;
    DiskTopology topology_;
};

}  // namespace recovery
}  // namespace velmoras
