#pragma once

#include "Velmoras/core/timing/DelayScheduler.h"

#include <QList>

#include <algorithm>
#include <chrono>

namespace velmoras::test {

// A delay scheduler on virtual time: nothing runs until the test advances the clock.
class ManualDelayScheduler final : public DelayScheduler {
public:
    TaskId schedule(std::chrono::milliseconds delay, std::function<void()> work) override {
        const TaskId id = ++lastId_;
        tasks_.append(Task{id, now_ + std::max<qint64>(0, delay.count()), std::move(work)});
        return id;
    }
    void cancel(TaskId id) override {
        tasks_.removeIf([id](const Task& task) { return task.id == id; });
    }

    // Moves the clock forward, running every task that falls due in time order (ties: scheduling
    // order), also tasks scheduled by the work itself when they fall inside the window.
    void advance(std::chrono::milliseconds by) {
        const qint64 until = now_ + std::max<qint64>(0, by.count());
        for (;;) {
            auto next = std::min_element(tasks_.begin(), tasks_.end(), [](const Task& a, const Task& b) {
                return a.due != b.due ? a.due < b.due : a.id < b.id;
            });
            if (next == tasks_.end() || next->due > until) break;
            const Task task = *next;
            tasks_.erase(next);
            now_ = task.due;
            if (task.work) task.work();
        }
        now_ = until;
    }
    void advanceSeconds(double seconds) { advance(delayFromSeconds(seconds)); }
    // Runs everything pending (and what it schedules), however far ahead.
    void runAll() {
        while (!tasks_.isEmpty()) advance(std::chrono::milliseconds{nextDelayMs()});
    }

    qint64 nowMs() const { return now_; }
    qsizetype pendingCount() const { return tasks_.size(); }
    // Milliseconds until the next task is due; -1 when none is pending.
    qint64 nextDelayMs() const {
        if (tasks_.isEmpty()) return -1;
        qint64 due = tasks_.first().due;
        for (const Task& task : tasks_) due = std::min(due, task.due);
        return due - now_;
    }

private:
    struct Task {
        TaskId id;
        qint64 due;
        std::function<void()> work;
    };
    TaskId lastId_ = 0;
    qint64 now_ = 0;
    QList<Task> tasks_;
};

} // namespace velmoras::test
