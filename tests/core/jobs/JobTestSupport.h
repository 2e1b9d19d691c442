#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QSemaphore>
#include <QThread>
#include <QTimer>

#include <functional>

namespace velmoras::test {

// How long a test waits for something that should happen at once before it fails instead of
// hanging. Never an ordering margin: every wait below ends as soon as its condition holds.
inline constexpr int jobTestTimeoutMs = 20000;

// A one-way signal between threads: open() lets every waiter through.
class Gate final {
public:
    void open() { semaphore_.release(1 << 20); }
    // True when the gate opened (false after jobTestTimeoutMs, so a broken test fails).
    bool wait() {
        if (!semaphore_.tryAcquire(1, jobTestTimeoutMs)) return false;
        semaphore_.release();
        return true;
    }

private:
    QSemaphore semaphore_;
};

// Runs the event loop until `done` holds; false when it still does not hold after the timeout.
inline bool pumpUntil(const std::function<bool()>& done, int timeoutMs = jobTestTimeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    QTimer tick;  // wakes the wait below so that conditions set by other threads are seen
    tick.start(1);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return done();
}

// Delivers every call already queued to this thread.
inline void drainQueuedCalls() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

inline bool onMainThread() { return QThread::currentThread() == QCoreApplication::instance()->thread(); }

}  // namespace velmoras::test
