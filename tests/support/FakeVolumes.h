#pragma once

#include "Velmoras/platform/Volumes.h"

#include <QMutex>

namespace velmoras {

// Settable volumes and block devices (tests). The volumes list holds every mount; mark pseudo
// ones with isPseudo so that mountedVolumes() leaves them out as the real one does.
class FakeVolumes final : public Volumes {
public:
    QList<Volume> allMountedVolumes() override;
    BlockDeviceList blockDevices() override;

    void setVolumes(QList<Volume> volumes);
    void setBlockDevices(BlockDeviceList devices);
    int volumeListCount() const;
    int blockDeviceListCount() const;

private:
    mutable QMutex mutex_;
    QList<Volume> volumes_;
    BlockDeviceList devices_;
    int volumeLists_ = 0;
    int blockDeviceLists_ = 0;
};

}  // namespace velmoras
