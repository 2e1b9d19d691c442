/*
 * Hands wanted reminder states from the main thread to a one-thread pool that installs or removes
 * the units. apply() numbers a state, puts it in a single slot and starts a worker if none is
 * running; the worker empties the slot until nothing is left and queues each result back, where
 * only the newest number is announced.
 */
#include "Velmoras/core/services/ReminderTimerSync.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace velmoras {

ReminderTimerSync::ReminderTimerSync(std::shared_ptr<SystemdReminderTimers> timers, QObject* parent)
    : QObject(parent), timers_(std::move(timers)) {}

// The pool goes first and waits for the write in progress; its report, queued to this object,
// is then dropped with it.
ReminderTimerSync::~ReminderTimerSync() = default;

void ReminderTimerSync::apply(std::optional<Batch> wanted) {
    bool start = false;
    {
        const std::lock_guard lock(mutex_);
        // Overwrites a state not yet taken: with 1 being written, 2 and then 3 asked for, 2 is
        // never installed and the result of 1 is dropped because requested_ is 3.
        pending_ = Wanted{++requested_, std::move(wanted)};
        if (!working_) working_ = start = true;
    }
    if (start) runPending();
}

void ReminderTimerSync::runPending() {
    pool_.submit(CancellationToken::create(), [this] {
        for (;;) {
            Wanted wanted;
            {
                const std::lock_guard lock(mutex_);
                if (!pending_) {
                    // Cleared under the same lock that found the slot empty, so an apply()
                    // arriving now either was seen here or starts a new worker.
                    working_ = false;
                    return;
                }
                wanted = std::move(*pending_);
                pending_.reset();
            }
            const std::optional<QString> error =
                wanted.batch ? timers_->install(wanted.batch->dates, wanted.batch->title, wanted.batch->body) : timers_->remove();
            QMetaObject::invokeMethod(
                this,
                [this, sequence = wanted.sequence, error] {
                    // A state asked for since is reported when it is reached.
                    if (sequence != requested_) return;
                    reported_ = sequence;
                    Q_EMIT applied(!error, error.value_or(QString()));
                },
                Qt::QueuedConnection);
        }
    });
}

bool ReminderTimerSync::waitUntilIdle(int msecs) {
    const QDeadlineTimer deadline(msecs);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        const std::lock_guard lock(mutex_);
        if (!working_ && !pending_ && reported_ == requested_) return true;
    }
    return false;
}

}  // namespace velmoras
