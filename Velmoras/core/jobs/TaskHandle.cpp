/*
 * Moves the cancel action out under the mutex and calls it after unlocking; the atomic flag
 * decides whether a newly set action is stored or run at once.
 */
#include "Velmoras/core/jobs/TaskHandle.h"

namespace velmoras {

std::shared_ptr<TaskHandle> TaskHandle::create(std::function<void()> onCancel) {
    std::shared_ptr<TaskHandle> handle(new TaskHandle);
    handle->onCancel_ = std::move(onCancel);
    return handle;
}

void TaskHandle::cancel() {
    std::function<void()> action;
    {
        std::lock_guard lock(mutex_);
        if (cancelled_.exchange(true, std::memory_order_acq_rel)) return;
        action = std::move(onCancel_);
        onCancel_ = nullptr;
    }
    // Called unlocked, so an action that calls back into this handle cannot deadlock on the mutex.
    if (action) action();
}

void TaskHandle::setCancelAction(std::function<void()> onCancel) {
    {
        std::lock_guard lock(mutex_);
        if (!cancelled_.load(std::memory_order_acquire)) {
            onCancel_ = std::move(onCancel);
            return;
        }
    }
    if (onCancel) onCancel();
}

}  // namespace velmoras
