#pragma once

#include <QMetaObject>
#include <QObject>
#include <QVariantMap>

#include <functional>
#include <utility>

namespace velmoras {

// The values a screen shows, rebuilt at most once per change and announced at most once per turn
// of the event loop, however many changes come in between (a monitor tick changes many figures).
// While the values are read (a screen shows them), they are rebuilt when the announcement is
// due and announced only if they differ: a poll that changes nothing on screen (the same rates,
// a sensor that still reads nothing) costs no rebinding and no frame. Unread, they stay unbuilt
// until the next read. A member of its screen: the announcement is queued on the screen, so none
// arrives after it.
class CoalescedValues final {
public:
    CoalescedValues(QObject* owner, std::function<QVariantMap()> build, std::function<void()> announce)
        : owner_(owner), build_(std::move(build)), announce_(std::move(announce)) {}
    CoalescedValues(const CoalescedValues&) = delete;
    CoalescedValues& operator=(const CoalescedValues&) = delete;

    void invalidate() {
        dirty_ = true;
        if (announcePending_) return;
        announcePending_ = true;
        QMetaObject::invokeMethod(owner_, [this] {
            announcePending_ = false;
            if (readSinceAnnounced_ && dirty_) {
                QVariantMap next = build_();
                dirty_ = false;
                if (next == cache_) return;
                cache_ = std::move(next);
            }
            readSinceAnnounced_ = false;
            announce_();
        }, Qt::QueuedConnection);
    }

    const QVariantMap& values() const {
        readSinceAnnounced_ = true;
        if (dirty_) {
            cache_ = build_();
            dirty_ = false;
        }
        return cache_;
    }

private:
    QObject* owner_;
    std::function<QVariantMap()> build_;
    std::function<void()> announce_;
    mutable QVariantMap cache_;
    mutable bool dirty_ = true;
    // Whether the values were read since the last announcement (someone shows them).
    mutable bool readSinceAnnounced_ = false;
    bool announcePending_ = false;
};

}  // namespace velmoras
