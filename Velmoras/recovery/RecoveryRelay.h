#pragma once

#include <QMetaObject>
#include <QObject>

#include <functional>
#include <mutex>

namespace velmoras::recovery {

// Hands calls from worker threads to a main-thread object for as long as it exists: the object
// detaches itself before it goes, and a call posted before that is dropped with its events.
class MainThreadRelay final {
public:
    explicit MainThreadRelay(QObject* target) : target_(target) {}

    void post(std::function<void()> call) {
        const std::lock_guard lock(mutex_);
        if (!target_) return;
        QMetaObject::invokeMethod(target_, std::move(call), Qt::QueuedConnection);
    }
    void detach() {
        const std::lock_guard lock(mutex_);
        target_ = nullptr;
    }

private:
    std::mutex mutex_;
    QObject* target_;
};

}  // namespace velmoras::recovery
