/*
 * Runs delayed work on single-shot Qt timers parented to the application object; a hash from id to
 * timer links schedule with cancel, and one static instance is shared by the callers of system().
 */
#include "Velmoras/core/timing/DelayScheduler.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QTimer>

namespace velmoras {
namespace {

class TimerDelayScheduler final : public DelayScheduler {
public:
    TaskId schedule(std::chrono::milliseconds delay, std::function<void()> work) override {
        const TaskId id = ++lastId_;
        auto* timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
        timers_.insert(id, timer);
        QObject::connect(timer, &QTimer::timeout, timer, [this, id, timer, work = std::move(work)]() {
            // The entry goes before the work runs, so a cancel of the same id from inside the work
            // finds nothing.
            timers_.remove(id);
            timer->deleteLater();
            if (work) work();
        });
        timer->start(std::max<qint64>(0, delay.count()));
        return id;
    }

    void cancel(TaskId id) override {
        const QPointer<QTimer> timer = timers_.take(id);
        if (timer == nullptr) return;
        timer->stop();
        timer->deleteLater();
    }

private:
    TaskId lastId_ = 0;
    // Weak pointers, because the application object owns the timers and may delete them first.
    QHash<TaskId, QPointer<QTimer>> timers_;
};

} // namespace

std::shared_ptr<DelayScheduler> DelayScheduler::system() {
    static const std::shared_ptr<DelayScheduler> scheduler = std::make_shared<TimerDelayScheduler>();
    return scheduler;
}

} // namespace velmoras
