/*
 * Plays the running applications of a system from a list kept in memory. Both kinds of termination
 * go through signal(), which records the call and then decides its outcome from the fixed answers,
 * the list and the pids that ignore a polite request. One mutex guards all of this state, so a
 * test may change or inspect it while another thread uses it.
 */
#include "tests/support/FakeRunningApplications.h"

namespace velmoras {

QList<RunningApplication> FakeRunningApplications::list() {
    QMutexLocker lock(&mutex_);
    ++listCount_;
    // The caller gets a copy, so later signals do not change a list already handed out.
    return applications_;
}

RunningApplicationSignalResult FakeRunningApplications::terminate(const RunningApplication& app) {
    return signal(app, false);
}

RunningApplicationSignalResult FakeRunningApplications::forceTerminate(const RunningApplication& app) {
    return signal(app, true);
}

bool FakeRunningApplications::isRunning(const RunningApplication& app) {
    QMutexLocker lock(&mutex_);
    for (const RunningApplication& listed : applications_) {
        // A reused pid with another start time counts as a different process, so the answer is
        // false.
        if (listed.pid == app.pid) return listed.startTime == app.startTime;
    }
    return false;
}

void FakeRunningApplications::setApplications(QList<RunningApplication> applications) {
    QMutexLocker lock(&mutex_);
    applications_ = std::move(applications);
}

QList<FakeRunningApplications::SignalCall> FakeRunningApplications::signalCalls() const {
    QMutexLocker lock(&mutex_);
    return calls_;
}

int FakeRunningApplications::listCount() const {
    QMutexLocker lock(&mutex_);
    return listCount_;
}

void FakeRunningApplications::setIgnoresTerminate(qint64 pid, bool ignores) {
    QMutexLocker lock(&mutex_);
    if (ignores) ignoresTerminate_.insert(pid);
    else ignoresTerminate_.remove(pid);
}

void FakeRunningApplications::setSignalResult(qint64 pid, RunningApplicationSignalResult result) {
    QMutexLocker lock(&mutex_);
    fixedResults_.insert(pid, result);
}

RunningApplicationSignalResult FakeRunningApplications::signal(const RunningApplication& app, bool forced) {
    QMutexLocker lock(&mutex_);
    // Recorded before any outcome is chosen, so calls that end as gone, replaced or a fixed answer
    // are kept too.
    calls_.append({app.pid, app.startTime, forced});
    if (const auto fixed = fixedResults_.constFind(app.pid); fixed != fixedResults_.cend()) return *fixed;
    for (qsizetype i = 0; i < applications_.size(); ++i) {
        if (applications_[i].pid != app.pid) continue;
        if (applications_[i].startTime != app.startTime) return RunningApplicationSignalResult::replaced;
        // Removing while looping is fine only because the function returns right after.
        if (forced || !ignoresTerminate_.contains(app.pid)) applications_.removeAt(i);
        return RunningApplicationSignalResult::delivered;
    }
    return RunningApplicationSignalResult::gone;
}

}  // namespace velmoras
