/*
 * Guards the entry list with one mutex; list() returns a copy, which later setEntries() calls
 * leave unchanged.
 */
#include "tests/support/FakeInstalledApplications.h"

namespace velmoras {

QList<InstalledApplicationEntry> FakeInstalledApplications::list() {
    QMutexLocker lock(&mutex_);
    return entries_;
}

void FakeInstalledApplications::setEntries(QList<InstalledApplicationEntry> entries) {
    QMutexLocker lock(&mutex_);
    entries_ = std::move(entries);
}

}  // namespace velmoras
