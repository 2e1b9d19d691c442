#pragma once

#include "Velmoras/core/jobs/CancellationToken.h"

#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace velmoras {

// The threads every job runs on: one QThreadPool of the job system's own (long scans must not
// starve Qt's global pool, which Qt itself uses), with a configurable number of threads. Jobs
// beyond that number wait in the pool's queue; a job cancelled while it waits never runs its
// work and reports itself cancelled.
//
// The application owns one pool and hands it to every JobSlot; it must outlive them. Destroying
// the pool cancels every job still queued or running and waits until they have all returned.
// Pool threads have no event loop: work that needs one (a QProcess) runs its own.
class JobPool final {
public:
    // `maxThreadCount` below 1 means 1; the default is the number of processor cores.
    explicit JobPool(int maxThreadCount = QThread::idealThreadCount());
    ~JobPool();
    JobPool(const JobPool&) = delete;
    JobPool& operator=(const JobPool&) = delete;

    int maxThreadCount() const;
    void setMaxThreadCount(int count);

    // Cancels every job started on this pool that has not returned yet.
    void cancelAll();
    // Waits until no job runs or waits (`msecs` < 0: no limit); true when that is so. Results
    // are still to be delivered by the receivers' event loops.
    bool waitForDone(int msecs = -1);

    // A fresh generation: increasing, never 0, unique across the pool.
    quint64 nextGeneration();

    // Queues `run` on the pool; until `run` returns, cancelAll() and the destructor cancel
    // `token`. Used by Job; `run` must not throw.
    void submit(const CancellationTokenPtr& token, std::function<void()> run);

private:
    QThreadPool threads_;
    std::atomic<quint64> lastGeneration_{0};
    std::mutex mutex_;
    std::vector<std::weak_ptr<CancellationToken>> tokens_;
};

}  // namespace velmoras
