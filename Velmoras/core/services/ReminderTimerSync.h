#pragma once

#include "Velmoras/core/jobs/JobPool.h"
#include "Velmoras/core/services/SystemdReminderTimers.h"

#include <QObject>

#include <memory>
#include <mutex>
#include <optional>

namespace velmoras {

// Brings the system's reminder units to the latest wanted state off the main thread: a batch to
// install, or none (remove them). Wanted states that arrive while one is being applied are
// folded into the latest one, so typing a message runs systemctl for the text as it stands, not
// once per key. Main thread; the units are written on a thread of its own.
class ReminderTimerSync final : public QObject {
    Q_OBJECT

public:
    struct Batch {
        QList<QDateTime> dates;
        QString title;
        QString body;
    };

    explicit ReminderTimerSync(std::shared_ptr<SystemdReminderTimers> timers, QObject* parent = nullptr);
    ~ReminderTimerSync() override;

    const std::shared_ptr<SystemdReminderTimers>& timers() const { return timers_; }

    // The state to reach: a batch, or no units at all.
    void apply(std::optional<Batch> wanted);
    // Waits (running the event loop) until every wanted state is applied and reported; tests.
    bool waitUntilIdle(int msecs);

Q_SIGNALS:
    // The latest wanted state was reached (ok) or a step failed (the error text). Not sent for a
    // state that a newer one replaced.
    void applied(bool ok, const QString& error);

private:
    void runPending();

    std::shared_ptr<SystemdReminderTimers> timers_;
    struct Wanted {
        quint64 sequence = 0;
        std::optional<Batch> batch;
    };
    std::mutex mutex_;
    std::optional<Wanted> pending_;  // guarded by mutex_
    bool working_ = false;           // guarded by mutex_
    quint64 requested_ = 0;          // main thread
    quint64 reported_ = 0;           // main thread
    // Declared last: destroyed first, waiting for the write in progress.
    JobPool pool_{1};
};

}  // namespace velmoras
