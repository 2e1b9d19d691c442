#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

namespace velmoras {

// A cancellable unit of work scheduled on the main event loop after a delay (0 = the next turn
// of the loop). It runs only while its context object still exists and it has not been
// cancelled. The debounced recomputations keep the last item in a field and cancel it when a
// newer change arrives.
class WorkItem final {
public:
    static std::shared_ptr<WorkItem> schedule(QObject* context, int delayMs, std::function<void()> body);

    void cancel() { cancelled_ = true; }
    bool isCancelled() const { return cancelled_; }
    bool hasRun() const { return ran_; }

private:
    WorkItem() = default;
    bool cancelled_ = false;
    bool ran_ = false;
    std::function<void()> body_;
};

using WorkItemRef = std::shared_ptr<WorkItem>;

// Runs `body` on the next turn of the main event loop while `context` exists.
void onNextMainTurn(QObject* context, std::function<void()> body);

}  // namespace velmoras
