#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace velmoras {

// Cooperative cancellation of some work, shared between the thread that may cancel it
// and the threads doing it (hold it in a std::shared_ptr). The work polls isCancelled(); the
// optional cancel action (stop a timer, kill a process, wake a wait) lets it stop sooner.
//
// - The cancel action runs at most once, on the thread that calls cancel(), outside the
//   token's lock (it may call back into the token).
// - Setting an action on a token already cancelled runs that action at once, on the calling
//   thread. Setting one before replaces the pending action, which then never runs.
// - setCancelAction() and clearCancelAction() first wait for an action running on another
//   thread to return, as std::stop_callback does: once clearCancelAction() has returned, no
//   action is running or will run, so an action may capture things the work destroys
//   afterwards. The action must therefore never wait for the work itself.
class CancellationToken final {
public:
    explicit CancellationToken(std::function<void()> onCancel = {});
    CancellationToken(const CancellationToken&) = delete;
    CancellationToken& operator=(const CancellationToken&) = delete;

    static std::shared_ptr<CancellationToken> create(std::function<void()> onCancel = {});

    // Cancels; true for the call that did it, false when the token was already cancelled.
    bool cancel();
    bool isCancelled() const { return cancelled_.load(std::memory_order_acquire); }

    void setCancelAction(std::function<void()> onCancel);
    // Forgets the pending cancel action (the work no longer needs it, say its process ended).
    void clearCancelAction();

private:
    void waitForRunningAction(std::unique_lock<std::mutex>& lock);
    void actionReturned();

    std::atomic<bool> cancelled_{false};
    std::mutex mutex_;
    std::condition_variable actionDone_;
    std::function<void()> onCancel_;
    bool actionRunning_ = false;
    std::thread::id actionThread_;
};

using CancellationTokenPtr = std::shared_ptr<CancellationToken>;

// A cancel action for the length of a scope, for actions that capture locals:
//
//   QSemaphore wake;
//   ScopedCancelAction onCancel(*context.token(), [&wake] { wake.release(); });
//
// The destructor clears the action and waits for it if it is running elsewhere, so the
// action never touches the locals after they are gone.
class ScopedCancelAction final {
public:
    ScopedCancelAction(CancellationToken& token, std::function<void()> action) : token_(token) {
        token_.setCancelAction(std::move(action));
    }
    ~ScopedCancelAction() { token_.clearCancelAction(); }
    ScopedCancelAction(const ScopedCancelAction&) = delete;
    ScopedCancelAction& operator=(const ScopedCancelAction&) = delete;

private:
    CancellationToken& token_;
};

// Cancels the token a field holds, if any, and leaves the field empty.
inline void cancelAndClear(CancellationTokenPtr& token) {
    if (token) token->cancel();
    token.reset();
}

}  // namespace velmoras
