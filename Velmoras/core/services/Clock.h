#pragma once

#include <QDateTime>

#include <functional>

namespace velmoras {

// The current date, replaceable so that date arithmetic can be tested at a fixed moment.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

// The system clock, in local time.
class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    static const SystemClock& instance() {
        static const SystemClock clock;
        return clock;
    }
};

// A clock that shows the moment it is given until it is moved (tests).
class ManualClock final : public Clock {
public:
    explicit ManualClock(QDateTime now) : now_(std::move(now)) {}
    QDateTime now() const override { return now_; }
    void setNow(QDateTime now) { now_ = std::move(now); }
    void advance(qint64 seconds) { now_ = now_.addSecs(seconds); }

private:
    QDateTime now_;
};

}  // namespace velmoras
