#pragma once

#include <QtGlobal>

#include <chrono>
#include <functional>
#include <memory>

namespace velmoras {

// Runs work once after a delay, on the main thread. Screens and models take one by injection so
// their staggered animations, follow-ups and timed checks advance on virtual time in tests.
class DelayScheduler {
public:
    using TaskId = quint64;

    virtual ~DelayScheduler() = default;

    // Schedules `work` after `delay` (negative delays count as 0); the id cancels it. Ids are never 0.
    virtual TaskId schedule(std::chrono::milliseconds delay, std::function<void()> work) = 0;
    // Drops a task that has not run yet; unknown or finished ids are ignored.
    virtual void cancel(TaskId id) = 0;

    // The application's scheduler: Qt timers on the main thread's event loop.
    static std::shared_ptr<DelayScheduler> system();
};

// Seconds as the scheduler's unit, rounded to the nearest millisecond.
inline std::chrono::milliseconds delayFromSeconds(double seconds) {
    if (!(seconds > 0.0)) return std::chrono::milliseconds{0};
    return std::chrono::milliseconds{static_cast<qint64>(seconds * 1000.0 + 0.5)};
}

} // namespace velmoras
