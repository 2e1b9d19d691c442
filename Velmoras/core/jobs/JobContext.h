#pragma once

#include "Velmoras/core/jobs/CancellationToken.h"
#include "Velmoras/core/jobs/JobProgress.h"

#include <QString>
#include <QtGlobal>

#include <utility>

namespace velmoras {

// What the work of a job receives on its pool thread: the run's cancellation token (poll it,
// or give it a cancel action that interrupts a wait), its progress reporter and its
// generation. Valid for the duration of the work call only; keep the token (a shared_ptr) if a
// helper needs it longer. A cancel action the work sets never runs once the work has returned
// (the job clears it); one that captures the work's locals goes in a ScopedCancelAction.
class JobContext final {
public:
    JobContext(CancellationTokenPtr token, JobProgress& progress, quint64 generation)
        : token_(std::move(token)), progress_(progress), generation_(generation) {}
    JobContext(const JobContext&) = delete;
    JobContext& operator=(const JobContext&) = delete;

    bool isCancelled() const { return token_->isCancelled(); }
    const CancellationTokenPtr& token() const { return token_; }

    JobProgress& progress() { return progress_; }
    bool reportProgress(double fraction) { return progress_.report(fraction); }
    bool reportProgress(double fraction, const QString& status) { return progress_.report(fraction, status); }

    quint64 generation() const { return generation_; }

private:
    CancellationTokenPtr token_;
    JobProgress& progress_;
    quint64 generation_;
};

}  // namespace velmoras
