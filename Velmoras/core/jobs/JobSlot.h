#pragma once

#include "Velmoras/core/jobs/Job.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <utility>

namespace velmoras {

// The one job of a feature at a time ("cleanup", "duplicates", ...), living on the feature
// model's thread, with its state exposed for screens.
//
// - start() while a job runs (or winds down after a cancel) is refused: it returns false, logs
//   the refusal as an error through the injected log function (qWarning when there is none),
//   and leaves the running job alone.
// - Every start takes a new generation. Progress and outcome reach the callbacks, the
//   progress/status properties and the signals only while their generation is the slot's
//   current one and has not been cancelled, so a cancelled or replaced run never touches the
//   state of a newer one.
// - cancel() cancels the token at once (its cancel action runs on the calling thread), stops
//   progress delivery and sets `cancelling`. The slot stays running, and refuses starts, until
//   the cancelled work has actually returned: two runs of one feature never overlap, which
//   matters for work that changes files. The run's onFinished then receives a cancellation
//   (never its late result) and the slot becomes idle.
// - restart() is the exception, for work that only reads (a search, a preview): it cancels the
//   current run and starts the new one at once. The replaced run finishes in the background;
//   nothing of it is delivered, not even its cancellation.
// - The slot is the context of its jobs: destroying it (with its feature model) cancels the
//   current run and nothing more is delivered.
//
// When a run finishes, the slot first becomes idle (runningChanged(false)) and then calls the
// run's onFinished, so onFinished may start the next job of the slot.
class JobSlot final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(bool running READ isRunning NOTIFY runningChanged)
    Q_PROPERTY(bool cancelling READ isCancelling NOTIFY cancellingChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)

public:
    using LogFunction = std::function<void(const QString& line, bool isError)>;

    JobSlot(QString name, JobPool& pool, LogFunction log = {}, QObject* parent = nullptr);
    ~JobSlot() override;

    const QString& name() const { return name_; }

    // Starts `work` (a callable taking JobContext& and returning JobResult<R>) unless a job
    // runs; false when refused.
    template <typename Work>
    bool start(Work&& work, JobCallbacks<JobValueOf<Work>> callbacks = {});
    // Cancels the current run, if any, and starts `work` at once (see above).
    template <typename Work>
    void restart(Work&& work, JobCallbacks<JobValueOf<Work>> callbacks = {});

    void cancel();

    bool isRunning() const { return running_; }
    bool isCancelling() const { return cancelling_; }
    // The generation of the latest start (0 before the first).
    quint64 generation() const { return generation_; }
    // The current run's latest delivered progress, 0 and "" at each start; left as they were
    // when the run ends.
    double progress() const { return progress_; }
    const QString& status() const { return status_; }

    // Runs the event loop until the slot is idle or `msecs` have passed (< 0: no limit); true
    // when idle. For tests and for shutting down.
    bool waitForIdle(int msecs);

Q_SIGNALS:
    void runningChanged(bool running);
    void cancellingChanged(bool cancelling);
    void progressChanged(double progress);
    void statusChanged(const QString& status);

private:
    template <typename R>
    void launch(typename Job<R>::Work work, JobCallbacks<R> callbacks);

    void refuse();
    quint64 beginRun();
    bool acceptProgress(quint64 generation, const JobProgressUpdate& update);
    bool acceptFinished(quint64 generation);
    void setRunning(bool running);
    void setCancelling(bool cancelling);
    void setProgress(const JobProgressUpdate& update);

    const QString name_;
    JobPool& pool_;
    const LogFunction log_;
    JobHandle current_;
    quint64 generation_ = 0;
    bool running_ = false;
    bool cancelling_ = false;
    double progress_ = 0.0;
    QString status_;
};

template <typename Work>
bool JobSlot::start(Work&& work, JobCallbacks<JobValueOf<Work>> callbacks) {
    if (running_) {
        refuse();
        return false;
    }
    launch<JobValueOf<Work>>(std::forward<Work>(work), std::move(callbacks));
    return true;
}

template <typename Work>
void JobSlot::restart(Work&& work, JobCallbacks<JobValueOf<Work>> callbacks) {
    current_.cancel();
    launch<JobValueOf<Work>>(std::forward<Work>(work), std::move(callbacks));
}

template <typename R>
void JobSlot::launch(typename Job<R>::Work work, JobCallbacks<R> callbacks) {
    const quint64 generation = beginRun();
    JobCallbacks<R> guarded;
    guarded.onProgress = [this, generation, onProgress = std::move(callbacks.onProgress)](const JobProgressUpdate& update) {
        if (!acceptProgress(generation, update)) return;
        if (onProgress) onProgress(update);
    };
    guarded.onFinished = [this, generation, onFinished = std::move(callbacks.onFinished)](JobResult<R> result) {
        const QPointer<JobSlot> alive(this);
        if (!acceptFinished(generation) || !alive) return;
        if (onFinished) onFinished(std::move(result));
    };
    current_ = Job<R>::start(pool_, this, std::move(work), std::move(guarded), generation);
}

}  // namespace velmoras
