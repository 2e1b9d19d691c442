#pragma once

#include "Velmoras/core/shell/CommandResult.h"

#include <QFuture>
#include <QObject>

#include <functional>
#include <memory>
#include <sys/types.h>

namespace velmoras {

namespace detail {
struct ShellRunState;
}

// The handle of one streamed run (or of a sequence of runs, such as an administrator command).
// Cheap to copy; every copy refers to the same run. The run goes on when all handles are dropped.
class ShellRun final {
public:
    ShellRun() = default;
    explicit ShellRun(std::shared_ptr<detail::ShellRunState> state);

    bool isValid() const { return static_cast<bool>(state_); }

    // Completes once, after the last line-handler call of the run.
    QFuture<CommandResult> future() const;
    // Blocks the calling thread until the run has ended. Never call it on the main thread for a
    // command that may run long.
    CommandResult waitForResult() const;
    bool isFinished() const;

    // Stops this run only: an interrupt (SIGINT) to its process group, then a terminate (SIGTERM)
    // 0.8 s later if it still runs. A run that has ended, or not started, is left alone; a
    // sequence that has not reached its next process does not start it.
    void cancel() const;
    // The process (and process-group) id of the process running now; -1 when none.
    pid_t processId() const;

    // Calls f(result) on context's thread when the run has ended (not at all if context is gone).
    void onFinished(QObject* context, std::function<void(const CommandResult&)> f) const;

    const std::shared_ptr<detail::ShellRunState>& state() const { return state_; }

private:
    std::shared_ptr<detail::ShellRunState> state_;
};

}  // namespace velmoras
