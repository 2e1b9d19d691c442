#include "Velmoras/core/shell/ShellRun.h"

#include "Velmoras/core/shell/ChildProcess.h"
#include "Velmoras/core/shell/ShellRunState.h"

#include <QPointer>

#include <chrono>
#include <csignal>
#include <thread>

namespace velmoras {

namespace detail {

namespace {
constexpr auto terminateDelay = std::chrono::milliseconds(800);
}

ShellRunState::ShellRunState() { futureInterface.reportStarted(); }

void ShellRunState::markLaunched(pid_t processGroup) {
    std::lock_guard lock(mutex);
    group = processGroup;
    phase = Phase::launched;
}

void ShellRunState::markProcessDone() {
    std::lock_guard lock(mutex);
    if (phase == Phase::launched) phase = Phase::completed;
    group = -1;
}

void ShellRunState::complete(const CommandResult& value) {
    {
        std::lock_guard lock(mutex);
        if (finished) return;
        finished = true;
        result = value;
        if (phase == Phase::launched) phase = Phase::completed;
        group = -1;
        currentChild.reset();
    }
    futureInterface.reportResult(value);
    futureInterface.reportFinished();
    finishedCondition.notify_all();
}

bool ShellRunState::isProcessRunning() const {
    std::lock_guard lock(mutex);
    return phase == Phase::launched && group > 0;
}

bool ShellRunState::isCancelled() const {
    std::lock_guard lock(mutex);
    return cancelled;
}

void ShellRunState::setCurrentChild(std::shared_ptr<ShellRunState> child) {
    std::lock_guard lock(mutex);
    currentChild = std::move(child);
}

bool ShellRunState::interrupt() {
    std::shared_ptr<ShellRunState> child;
    pid_t target = -1;
    {
        std::lock_guard lock(mutex);
        if (finished) return false;
        cancelled = true;
        child = currentChild;
        if (phase == Phase::launched) target = group;
    }
    if (child) return child->interrupt();
    if (target <= 0) return false;
    ChildProcess::signalGroup(target, SIGINT);
    // The terminate follows on a short-lived thread of its own; cancels are rare.
    std::thread([self = shared_from_this(), target] {
        std::this_thread::sleep_for(terminateDelay);
        std::lock_guard lock(self->mutex);
        if (self->phase == Phase::launched && self->group == target) ChildProcess::signalGroup(target, SIGTERM);
    }).detach();
    return true;
}

}  // namespace detail

ShellRun::ShellRun(std::shared_ptr<detail::ShellRunState> state) : state_(std::move(state)) {}

QFuture<CommandResult> ShellRun::future() const {
    if (!state_) return {};
    return state_->futureInterface.future();
}

CommandResult ShellRun::waitForResult() const {
    if (!state_) return {};
    std::unique_lock lock(state_->mutex);
    state_->finishedCondition.wait(lock, [this] { return state_->finished; });
    return state_->result;
}

bool ShellRun::isFinished() const {
    if (!state_) return true;
    std::lock_guard lock(state_->mutex);
    return state_->finished;
}

void ShellRun::cancel() const {
    if (state_) state_->interrupt();
}

pid_t ShellRun::processId() const {
    if (!state_) return -1;
    std::shared_ptr<detail::ShellRunState> child;
    {
        std::lock_guard lock(state_->mutex);
        if (!state_->currentChild) return state_->phase == detail::ShellRunState::Phase::launched ? state_->group : -1;
        child = state_->currentChild;
    }
    return ShellRun(child).processId();
}

void ShellRun::onFinished(QObject* context, std::function<void(const CommandResult&)> f) const {
    if (!state_) return;
    QPointer<QObject> guard(context);
    future().then(context, [guard, f = std::move(f)](const CommandResult& result) {
        if (guard) f(result);
    });
}

}  // namespace velmoras
