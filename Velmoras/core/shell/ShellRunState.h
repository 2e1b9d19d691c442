#pragma once

#include "Velmoras/core/shell/CommandResult.h"

#include <QFutureInterface>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <sys/types.h>

namespace velmoras::detail {

// Shared by a run's handles, its worker thread and the executor's running-process slot.
struct ShellRunState : std::enable_shared_from_this<ShellRunState> {
    enum class Phase { created, launched, completed };

    ShellRunState();

    // Marks the process as started; false when the run was cancelled before (it is then stopped).
    void markLaunched(pid_t group);
    // Marks the process (group) as done: nothing is signalled any more.
    void markProcessDone();
    // Delivers the result (once) and wakes waiters.
    void complete(const CommandResult& result);

    // Signals this run: interrupt now, terminate 0.8 s later while the process still runs.
    // Returns whether a signal was sent.
    bool interrupt();
    bool isProcessRunning() const;
    // For a sequence of runs: the run that now does the work (cancel reaches it).
    void setCurrentChild(std::shared_ptr<ShellRunState> child);
    bool isCancelled() const;

    mutable std::mutex mutex;
    std::condition_variable finishedCondition;
    Phase phase = Phase::created;
    pid_t group = -1;
    bool cancelled = false;
    bool finished = false;
    CommandResult result;
    std::shared_ptr<ShellRunState> currentChild;
    QFutureInterface<CommandResult> futureInterface;
};

}  // namespace velmoras::detail
