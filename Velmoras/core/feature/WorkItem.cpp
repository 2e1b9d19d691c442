/*
 * Puts work on the event loop of a context object, either as a delayed item that can be cancelled
 * until it fires or as a plain queued call.
 */
#include "Velmoras/core/feature/WorkItem.h"

#include <QTimer>

namespace velmoras {

std::shared_ptr<WorkItem> WorkItem::schedule(QObject* context, int delayMs, std::function<void()> body) {
    std::shared_ptr<WorkItem> item(new WorkItem);
    item->body_ = std::move(body);
    QTimer::singleShot(delayMs, context, [item] {
        if (item->cancelled_ || item->ran_) return;
        item->ran_ = true;
        // Moved out so the captures are freed after the call, even while someone still holds the
        // item.
        auto body = std::move(item->body_);
        item->body_ = nullptr;
        if (body) body();
    });
    return item;
}

void onNextMainTurn(QObject* context, std::function<void()> body) {
    QMetaObject::invokeMethod(context, std::move(body), Qt::QueuedConnection);
}

}  // namespace velmoras
