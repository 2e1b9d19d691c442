#pragma once

#include <QString>

#include <functional>
#include <mutex>

namespace velmoras {

// One progress reading: a fraction of the work done, in [0, 1], and a status text (empty when
// the work gives none).
struct JobProgressUpdate {
    double fraction = 0.0;
    QString status;

    friend bool operator==(const JobProgressUpdate&, const JobProgressUpdate&) = default;
};

// The progress of one job, written by its worker and read where the job delivers.
//
// Updates are coalesced: the worker's reports only replace the latest reading, and at most one
// delivery is scheduled at a time. The job schedules a delivery (a queued call) when a report
// changes the reading and none is pending; the delivery takes the latest reading and clears
// the pending mark. A worker reporting a million times while the receiving thread is busy
// therefore costs that thread one call, which sees the last reading; a report that changes
// nothing schedules nothing. Safe to call from any thread.
class JobProgress final {
public:
    // `scheduleDelivery` is called (on the reporting thread) each time a delivery becomes
    // due; it should arrange for takePending() to run where the progress is read.
    explicit JobProgress(std::function<void()> scheduleDelivery = {});
    JobProgress(const JobProgress&) = delete;
    JobProgress& operator=(const JobProgress&) = delete;

    // Worker side. A fraction outside [0, 1] is clamped into it; NaN is refused (false, and
    // the reading is left as it was).
    bool report(double fraction);
    bool report(double fraction, const QString& status);
    void setStatus(const QString& status);

    // The latest reading, whether or not it was delivered.
    JobProgressUpdate latest() const;

    // Delivery side: the latest reading; the next change schedules a new delivery.
    JobProgressUpdate takePending();

private:
    void update(const double* fraction, const QString* status);

    std::function<void()> scheduleDelivery_;
    mutable std::mutex mutex_;
    JobProgressUpdate latest_;
    bool pending_ = false;
};

}  // namespace velmoras
