#pragma once

#include "Velmoras/core/jobs/CancellationToken.h"

#include <QtGlobal>

#include <memory>

namespace velmoras {

namespace detail {
class JobRun;
}

// The starter's hold on one started job: its generation, its cancellation, whether its work
// has returned. Cheap to copy; an empty handle (default-made) has generation 0 and ignores
// cancel(). Any thread.
class JobHandle final {
public:
    JobHandle() = default;
    explicit JobHandle(std::shared_ptr<detail::JobRun> run);

    bool isValid() const { return run_ != nullptr; }
    quint64 generation() const;

    // Asks the work to stop (cooperative). Its progress is no longer delivered; its outcome is
    // delivered as a cancellation once the work has returned, whatever the work returned.
    void cancel() const;
    bool isCancelled() const;
    // Whether the work has returned (or, cancelled while queued, was skipped). Already true
    // when the outcome is delivered; to wait until outcomes are queued, use
    // JobPool::waitForDone().
    bool isFinished() const;

    // The run's token (null for an empty handle).
    CancellationTokenPtr token() const;

private:
    std::shared_ptr<detail::JobRun> run_;
};

}  // namespace velmoras
