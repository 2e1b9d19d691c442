#pragma once

#include "Velmoras/core/jobs/CancellationToken.h"
#include "Velmoras/core/jobs/JobContext.h"
#include "Velmoras/core/jobs/JobHandle.h"
#include "Velmoras/core/jobs/JobProgress.h"

#include <QMetaObject>
#include <QMutex>
#include <QObject>
#include <QtGlobal>

#include <atomic>
#include <functional>
#include <memory>

namespace velmoras {

class JobPool;

namespace detail {

// The part of a job that does not depend on its result type: the worker side, the coalesced
// progress, and the guarded delivery to the receiving ("context") object's thread. Job<R>
// derives from it to run typed work and hand over a typed result.
//
// Delivery: every call back is posted to the context object with a queued call. The pointer
// to the context is cleared, under a lock, when the context is destroyed (its destroyed()
// signal), and posting takes the same lock, so a worker never posts to a dead object; a call
// already queued when the context dies is discarded with the context's pending events. The
// callbacks are only ever run, and released, on the context's thread.
class JobRun : public std::enable_shared_from_this<JobRun> {
public:
    explicit JobRun(quint64 generation, std::function<void(const JobProgressUpdate&)> onProgress);
    virtual ~JobRun();
    JobRun(const JobRun&) = delete;
    JobRun& operator=(const JobRun&) = delete;

    quint64 generation() const { return generation_; }
    const CancellationTokenPtr& token() const { return token_; }
    bool isFinished() const { return finished_.load(std::memory_order_acquire); }

    // Starts the run on `pool`, delivering to `context` (its thread must be the calling one).
    void launch(JobPool& pool, QObject* context);

protected:
    // Pool thread: runs the work (never throws) and keeps its outcome for deliverFinished().
    virtual void execute(JobContext& context) = 0;
    // Context thread, at most once: hands over the outcome; `cancelled` when the run was
    // cancelled, in which case the outcome is reported as a cancellation.
    virtual void deliverFinished(bool cancelled) = 0;
    // Context thread: releases the typed callbacks (the run delivers nothing more).
    virtual void releaseFinishedCallback() = 0;

private:
    void runOnWorker();
    void post(void (JobRun::*call)());
    void deliverProgress();
    void deliverOutcome();
    void contextDestroyed();
    void releaseCallbacks();

    const quint64 generation_;
    const CancellationTokenPtr token_;
    JobProgress progress_;
    std::function<void(const JobProgressUpdate&)> onProgress_;  // context thread only
    bool done_ = false;                                           // context thread only
    std::atomic<bool> finished_{false};

    QMutex contextMutex_;
    QObject* context_ = nullptr;  // guarded by contextMutex_
    QMetaObject::Connection contextWatch_;
};

}  // namespace detail
}  // namespace velmoras
