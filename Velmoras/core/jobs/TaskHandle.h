#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace velmoras {

// The handle of a cancellable piece of asynchronous work. Cancellation is cooperative: the work
// polls isCancelled(), and the optional cancel action (stopping a timer, interrupting a process)
// runs once, on the thread that cancels. Safe to share between threads.
class TaskHandle final {
public:
    static std::shared_ptr<TaskHandle> create(std::function<void()> onCancel = {});

    void cancel();
    bool isCancelled() const { return cancelled_.load(std::memory_order_acquire); }
    // Replaces the cancel action; runs it at once when the handle is already cancelled.
    void setCancelAction(std::function<void()> onCancel);

private:
    TaskHandle() = default;
    std::atomic<bool> cancelled_{false};
    std::mutex mutex_;
    std::function<void()> onCancel_;
};

using Task = std::shared_ptr<TaskHandle>;

// Cancels the task a field holds, if any, and leaves the field empty.
inline void cancelAndClear(Task& task) {
    if (task) task->cancel();
    task.reset();
}

}  // namespace velmoras
