/*
 * Holds the process-wide LocalModels instance behind a mutex, filling the slot with the
 * unavailable variant when it is empty.
 */
#include "Velmoras/platform/LocalModels.h"

#include <QMutex>
#include <QMutexLocker>

namespace velmoras {

namespace {

QMutex& currentMutex() {
    static QMutex mutex;
    return mutex;
}

std::shared_ptr<LocalModels>& currentSlot() {
    static std::shared_ptr<LocalModels> slot;
    return slot;
}

}  // namespace

std::shared_ptr<LocalModels> LocalModels::current() {
    QMutexLocker lock(&currentMutex());
    auto& slot = currentSlot();
    if (!slot) slot = std::make_shared<UnavailableLocalModels>();
    // The caller gets its own shared pointer, which stays valid after a later setCurrent().
    return slot;
}

void LocalModels::setCurrent(std::shared_ptr<LocalModels> models) {
    QMutexLocker lock(&currentMutex());
    currentSlot() = std::move(models);
}

}  // namespace velmoras
