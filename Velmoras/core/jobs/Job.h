#pragma once

#include "Velmoras/core/Result.h"
#include "Velmoras/core/jobs/JobContext.h"
#include "Velmoras/core/jobs/JobFailure.h"
#include "Velmoras/core/jobs/JobHandle.h"
#include "Velmoras/core/jobs/JobPool.h"
#include "Velmoras/core/jobs/JobProgress.h"
#include "Velmoras/core/jobs/JobRun.h"

#include <QObject>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace velmoras {

// Where a job's outcome and progress go. Both run on the context object's thread; either may
// be empty.
template <typename R>
struct JobCallbacks {
    // Once per run: the work's result, its failure, or a cancellation (JobFailure::isCancelled).
    std::function<void(JobResult<R>)> onFinished{};
    // The latest progress, coalesced (see JobProgress); never after a cancel or the outcome.
    std::function<void(const JobProgressUpdate&)> onProgress{};
};

// Long work on a JobPool thread, with its result, failure or cancellation delivered back on the
// thread of a context object.
//
//   Job<Report>::start(pool, this, [](JobContext& context) -> JobResult<Report> { ... },
//                      {.onFinished = [this](JobResult<Report> result) { ... }});
//
// - The work receives a JobContext (token, progress, generation) and returns
//   JobResult<R>::success(value) or ::failure(JobFailure::failed(message, code)). An exception
//   escaping it becomes a failure (JobFailure::fromException).
// - Everything is delivered through queued calls to `context` (null: the application object,
//   so the main thread), never from the pool thread. When the context is destroyed first,
//   nothing more is delivered and the callbacks are released.
// - After cancel(), progress stops being delivered and the outcome, once the work has
//   returned, is a cancellation, even when the work ran to the end (its late result is
//   dropped). A job cancelled while it still waits for a thread does not run its work.
// - Start it from the context's thread.
template <typename R>
class Job final {
public:
    using Work = std::function<JobResult<R>(JobContext&)>;

    // `generation` 0 takes the pool's next one; a JobSlot passes the one it reserved.
    static JobHandle start(JobPool& pool, QObject* context, Work work, JobCallbacks<R> callbacks = {},
                           quint64 generation = 0);

    Job() = delete;
};

namespace detail {

template <typename R>
class TypedJobRun final : public JobRun {
public:
    TypedJobRun(quint64 generation, typename Job<R>::Work work, JobCallbacks<R> callbacks)
        : JobRun(generation, std::move(callbacks.onProgress)),
          work_(std::move(work)),
          onFinished_(std::move(callbacks.onFinished)) {}

private:
    void execute(JobContext& context) override {
        if (context.isCancelled()) {
            outcome_.emplace(JobResult<R>::failure(JobFailure::cancelled()));
        } else {
            try {
                outcome_.emplace(work_(context));
            } catch (const std::exception& error) {
                outcome_.emplace(JobResult<R>::failure(JobFailure::fromException(error.what())));
            } catch (...) {
                outcome_.emplace(JobResult<R>::failure(JobFailure::fromException(nullptr)));
            }
        }
        work_ = nullptr;  // what the work holds is released on the worker, once it is done
    }

    void deliverFinished(bool cancelled) override {
        // Moved out first: the callback may destroy the context, which releases the member.
        const std::function<void(JobResult<R>)> onFinished = std::move(onFinished_);
        onFinished_ = nullptr;
        if (!onFinished || !outcome_) {
            outcome_.reset();
            return;
        }
        JobResult<R> outcome = std::move(*outcome_);
        outcome_.reset();
        const bool workCancelled = !outcome.ok() && outcome.error().isCancelled();
        if (cancelled && !workCancelled) {
            onFinished(JobResult<R>::failure(JobFailure::cancelled()));
        } else {
            onFinished(std::move(outcome));
        }
    }

    void releaseFinishedCallback() override { onFinished_ = nullptr; }

    typename Job<R>::Work work_;
    std::function<void(JobResult<R>)> onFinished_;  // context thread only
    std::optional<JobResult<R>> outcome_;            // written by the worker before delivery
};

}  // namespace detail

template <typename R>
JobHandle Job<R>::start(JobPool& pool, QObject* context, Work work, JobCallbacks<R> callbacks, quint64 generation) {
    if (generation == 0) generation = pool.nextGeneration();
    auto run = std::make_shared<detail::TypedJobRun<R>>(generation, std::move(work), std::move(callbacks));
    run->launch(pool, context);
    return JobHandle(std::move(run));
}

namespace detail {

template <typename T>
struct JobValueOfResult {
    static_assert(sizeof(T) == 0, "the work of a job takes a JobContext& and returns JobResult<R>");
};
template <typename R>
struct JobValueOfResult<Result<R, JobFailure>> {
    using type = R;
};

}  // namespace detail

// R for a work callable that returns JobResult<R>.
template <typename Work>
using JobValueOf =
    typename detail::JobValueOfResult<std::remove_cvref_t<std::invoke_result_t<std::decay_t<Work>&, JobContext&>>>::type;

}  // namespace velmoras
