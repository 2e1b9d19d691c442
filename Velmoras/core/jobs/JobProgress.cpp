/*
 * Holds one reading and a pending mark under a mutex. Reports and status changes meet in update(),
 * which requests a delivery when it sets the mark; takePending() clears it.
 */
#include "Velmoras/core/jobs/JobProgress.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace velmoras {

JobProgress::JobProgress(std::function<void()> scheduleDelivery) : scheduleDelivery_(std::move(scheduleDelivery)) {}

bool JobProgress::report(double fraction) {
    // NaN would pass through std::clamp and differ from every stored fraction, so each report
    // would count as a change.
    if (std::isnan(fraction)) return false;
    update(&fraction, nullptr);
    return true;
}

bool JobProgress::report(double fraction, const QString& status) {
    if (std::isnan(fraction)) return false;
    update(&fraction, &status);
    return true;
}

void JobProgress::setStatus(const QString& status) { update(nullptr, &status); }

JobProgressUpdate JobProgress::latest() const {
    std::lock_guard lock(mutex_);
    return latest_;
}

JobProgressUpdate JobProgress::takePending() {
    std::lock_guard lock(mutex_);
    // Cleared under the lock that guards the copy, so a later change schedules another delivery.
    pending_ = false;
    return latest_;
}

// Either part may be absent (null): that part of the reading stays as it was.
void JobProgress::update(const double* fraction, const QString* status) {
    bool schedule = false;
    {
        std::lock_guard lock(mutex_);
        const double clamped = fraction ? std::clamp(*fraction, 0.0, 1.0) : latest_.fraction;
        const bool changed = clamped != latest_.fraction || (status && *status != latest_.status);
        if (!changed) return;
        latest_.fraction = clamped;
        if (status) latest_.status = *status;
        schedule = !pending_;
        pending_ = true;
    }
    // Called unlocked, so the callback may read this object without deadlocking on mutex_.
    if (schedule && scheduleDelivery_) scheduleDelivery_();
}

}  // namespace velmoras

