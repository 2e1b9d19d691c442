#include "Velmoras/core/jobs/JobPool.h"

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace velmoras {

JobPool::JobPool(int maxThreadCount) {
    threads_.setObjectName(u"VelmorasJobs"_s);
    setMaxThreadCount(maxThreadCount);
}

JobPool::~JobPool() {
    cancelAll();
    threads_.waitForDone();
}

int JobPool::maxThreadCount() const { return threads_.maxThreadCount(); }

void JobPool::setMaxThreadCount(int count) { threads_.setMaxThreadCount(std::max(1, count)); }

void JobPool::cancelAll() {
    std::vector<CancellationTokenPtr> live;
    {
        std::lock_guard lock(mutex_);
        for (const std::weak_ptr<CancellationToken>& weak : tokens_)
            if (CancellationTokenPtr token = weak.lock()) live.push_back(std::move(token));
    }
    // Cancel actions run outside the lock: they may start or end other jobs.
    for (const CancellationTokenPtr& token : live) token->cancel();
}

bool JobPool::waitForDone(int msecs) { return threads_.waitForDone(msecs); }

quint64 JobPool::nextGeneration() { return lastGeneration_.fetch_add(1, std::memory_order_relaxed) + 1; }

void JobPool::submit(const CancellationTokenPtr& token, std::function<void()> run) {
    {
        std::lock_guard lock(mutex_);
        tokens_.push_back(token);
    }
    // A job that has returned is no longer the pool's to cancel. The destructor waits for
    // every runnable, so `this` outlives them.
    const std::weak_ptr<CancellationToken> weakToken = token;
    threads_.start([this, weakToken, run = std::move(run)] {
        run();
        std::lock_guard lock(mutex_);
        std::erase_if(tokens_, [&weakToken](const std::weak_ptr<CancellationToken>& weak) {
            const bool same = !weak.owner_before(weakToken) && !weakToken.owner_before(weak);
            return same || weak.expired();
        });
    });
}

}  // namespace velmoras
