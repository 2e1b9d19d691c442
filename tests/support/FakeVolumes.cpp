/*
 * Hands out the volumes and block devices a test has set, and counts how often each list was asked
 * for, so a test can tell whether a caller asked again. One mutex guards lists and counters.
 */
#include "tests/support/FakeVolumes.h"

namespace velmoras {

QList<Volume> FakeVolumes::allMountedVolumes() {
    QMutexLocker lock(&mutex_);
    ++volumeLists_;
    return volumes_;
}

BlockDeviceList FakeVolumes::blockDevices() {
    QMutexLocker lock(&mutex_);
    ++blockDeviceLists_;
    return devices_;
}

void FakeVolumes::setVolumes(QList<Volume> volumes) {
    QMutexLocker lock(&mutex_);
    volumes_ = std::move(volumes);
}

void FakeVolumes::setBlockDevices(BlockDeviceList devices) {
    QMutexLocker lock(&mutex_);
    devices_ = std::move(devices);
}

int FakeVolumes::volumeListCount() const {
    QMutexLocker lock(&mutex_);
    return volumeLists_;
}

int FakeVolumes::blockDeviceListCount() const {
    QMutexLocker lock(&mutex_);
    return blockDeviceLists_;
}

}  // namespace velmoras
