#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>

#include <chrono>
#include <coroutine>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

// The coroutines of a troubleshooting run. Await named awaitables, not temporaries built inside
// the co_await expression: GCC 12 destroys some of those twice.
// They live on the main thread: every suspension is
// resumed by a call posted to the main event loop, never from inside the call that ends it, so
// an answer given while a run is being cancelled reaches the run only after the cancel is done.
namespace velmoras::troubleshoot {

// Resumes `handle` on a later turn of the main loop.
inline void resumeLater(std::coroutine_handle<> handle) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
}

// An awaitable routine that answers a T (lazy: starts when awaited; the awaiter resumes when it
// ends).
template <typename T>
class Task {
public:
    struct promise_type {
        std::optional<T> value;
        std::coroutine_handle<> continuation;

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                if (h.promise().continuation) return h.promise().continuation;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_value(T v) { value = std::move(v); }
        void unhandled_exception() { std::terminate(); }
    };

    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (handle_) handle_.destroy();
    }

    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
        handle_.promise().continuation = awaiting;
        return handle_;
    }
    T await_resume() { return std::move(*handle_.promise().value); }

private:
    explicit Task(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    std::coroutine_handle<promise_type> handle_;
};

template <>
class Task<void> {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                if (h.promise().continuation) return h.promise().continuation;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (handle_) handle_.destroy();
    }

    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
        handle_.promise().continuation = awaiting;
        return handle_;
    }
    void await_resume() {}

private:
    explicit Task(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    std::coroutine_handle<promise_type> handle_;
};

namespace detail {

struct Detached {
    struct promise_type {
        Detached get_return_object() { return {}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
};

inline Detached runDetached(Task<void> task) { co_await std::move(task); }

}  // namespace detail

// Starts a routine that nobody awaits; it owns itself until it ends.
inline void startDetached(Task<void> task) { detail::runDetached(std::move(task)); }

// Suspends for a while; the clock's delay function decides how long (tests answer at once).
struct Delay {
    std::function<void(std::chrono::milliseconds, std::function<void()>)> schedule;
    std::chrono::milliseconds duration;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const {
        if (schedule) {
            schedule(duration, [handle] { resumeLater(handle); });
        } else {
            QTimer::singleShot(duration, QCoreApplication::instance(), [handle] { handle.resume(); });
        }
    }
    void await_resume() const noexcept {}
};

// Suspends until a one-shot callback is called with a T. `store` receives that callback (to
// keep in a continuation map, or to hand to a command runner); calling it more than once has
// no further effect.
template <typename T>
struct OneShot {
    std::function<void(std::function<void(T)>)> store;
    std::shared_ptr<std::optional<T>> value = std::make_shared<std::optional<T>>();

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) {
        auto fired = std::make_shared<bool>(false);
        store([handle, fired, slot = value](T v) {
            if (*fired) return;
            *fired = true;
            *slot = std::move(v);
            resumeLater(handle);
        });
    }
    T await_resume() { return std::move(**value); }
};

}  // namespace velmoras::troubleshoot
