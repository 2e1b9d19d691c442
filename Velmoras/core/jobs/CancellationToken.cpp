#include "Velmoras/core/jobs/CancellationToken.h"

#include <utility>

namespace velmoras {

CancellationToken::CancellationToken(std::function<void()> onCancel) : onCancel_(std::move(onCancel)) {}

std::shared_ptr<CancellationToken> CancellationToken::create(std::function<void()> onCancel) {
    return std::make_shared<CancellationToken>(std::move(onCancel));
}

bool CancellationToken::cancel() {
    std::function<void()> action;
    {
        std::lock_guard lock(mutex_);
        if (cancelled_.exchange(true, std::memory_order_acq_rel)) return false;
        if (!onCancel_) return true;
        action = std::exchange(onCancel_, nullptr);
        actionRunning_ = true;
        actionThread_ = std::this_thread::get_id();
    }
    // Marks the action returned even when it throws; its captures go before the mark.
    struct Returned {
        CancellationToken& token;
        std::function<void()>& action;
        ~Returned() {
            action = nullptr;
            token.actionReturned();
        }
    } returned{*this, action};
    action();
    return true;
}

void CancellationToken::setCancelAction(std::function<void()> onCancel) {
    std::function<void()> replaced;  // destroyed outside the lock: its captures may hold the token
    {
        std::unique_lock lock(mutex_);
        waitForRunningAction(lock);
        if (!cancelled_.load(std::memory_order_acquire)) {
            replaced = std::exchange(onCancel_, std::move(onCancel));
            return;
        }
    }
    if (onCancel) onCancel();
}

void CancellationToken::clearCancelAction() {
    std::function<void()> cleared;
    std::unique_lock lock(mutex_);
    waitForRunningAction(lock);
    cleared = std::exchange(onCancel_, nullptr);
}

// The thread running the action may call back into the token without waiting for itself.
void CancellationToken::waitForRunningAction(std::unique_lock<std::mutex>& lock) {
    if (actionRunning_ && actionThread_ == std::this_thread::get_id()) return;
    actionDone_.wait(lock, [this] { return !actionRunning_; });
}

void CancellationToken::actionReturned() {
    {
        std::lock_guard lock(mutex_);
        actionRunning_ = false;
    }
    actionDone_.notify_all();
}

}  // namespace velmoras
