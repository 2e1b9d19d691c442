#include "Velmoras/core/jobs/JobRun.h"

#include "Velmoras/core/jobs/JobPool.h"

#include <QCoreApplication>

#include <utility>

namespace velmoras {

namespace detail {

JobRun::JobRun(quint64 generation, std::function<void(const JobProgressUpdate&)> onProgress)
    : generation_(generation),
      token_(CancellationToken::create()),
      progress_([this] { post(&JobRun::deliverProgress); }),
      onProgress_(std::move(onProgress)) {}

JobRun::~JobRun() { QObject::disconnect(contextWatch_); }

void JobRun::launch(JobPool& pool, QObject* context) {
    if (!context) context = QCoreApplication::instance();
    {
        QMutexLocker lock(&contextMutex_);
        context_ = context;
    }
    // Direct connection: runs on the thread destroying the context, before its pending events
    // are discarded.
    const std::weak_ptr<JobRun> weak = weak_from_this();
    contextWatch_ = QObject::connect(context, &QObject::destroyed, [weak] {
        if (const std::shared_ptr<JobRun> run = weak.lock()) run->contextDestroyed();
    });
    pool.submit(token_, [self = shared_from_this()] { self->runOnWorker(); });
}

void JobRun::runOnWorker() {
    JobContext context(token_, progress_, generation_);
    execute(context);
    // The work's cancel action belongs to the work: once the work has returned it never runs
    // (and this waits for one running on another thread to return).
    token_->clearCancelAction();
    finished_.store(true, std::memory_order_release);  // before the outcome can arrive
    post(&JobRun::deliverOutcome);
}

void JobRun::post(void (JobRun::*call)()) {
    QMutexLocker lock(&contextMutex_);
    if (!context_) return;
    QMetaObject::invokeMethod(context_, [self = shared_from_this(), call] { ((*self).*call)(); }, Qt::QueuedConnection);
}

void JobRun::deliverProgress() {
    const JobProgressUpdate update = progress_.takePending();
    if (done_ || token_->isCancelled() || !onProgress_) return;
    // A copy: the callback may destroy the context, which releases the member.
    const std::function<void(const JobProgressUpdate&)> onProgress = onProgress_;
    onProgress(update);
}

void JobRun::deliverOutcome() {
    if (done_) return;
    done_ = true;
    QObject::disconnect(contextWatch_);  // nothing more will be posted
    onProgress_ = nullptr;
    deliverFinished(token_->isCancelled());
    releaseFinishedCallback();
}

void JobRun::contextDestroyed() {
    {
        QMutexLocker lock(&contextMutex_);
        context_ = nullptr;
    }
    done_ = true;
    releaseCallbacks();
}

void JobRun::releaseCallbacks() {
    onProgress_ = nullptr;
    releaseFinishedCallback();
}

}  // namespace detail

JobHandle::JobHandle(std::shared_ptr<detail::JobRun> run) : run_(std::move(run)) {}

quint64 JobHandle::generation() const { return run_ ? run_->generation() : 0; }

void JobHandle::cancel() const {
    if (run_) run_->token()->cancel();
}

bool JobHandle::isCancelled() const { return run_ && run_->token()->isCancelled(); }

bool JobHandle::isFinished() const { return run_ && run_->isFinished(); }

CancellationTokenPtr JobHandle::token() const { return run_ ? run_->token() : nullptr; }

}  // namespace velmoras
