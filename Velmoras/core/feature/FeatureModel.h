#pragma once

#include "Velmoras/core/feature/FeatureContext.h"
#include "Velmoras/core/jobs/JobPool.h"
#include "Velmoras/core/jobs/JobSlot.h"

#include <QObject>

#include <functional>

namespace velmoras {

// Base of a feature's model: the main-thread object holding one tool's state and operations. It
// gets the journal and the language through its context, never through the application object.
class FeatureModel : public QObject {
    Q_OBJECT

public:
    explicit FeatureModel(FeatureContext context, QObject* parent = nullptr);

    const FeatureContext& context() const { return context_; }

protected:
    void appendLog(const QString& line, bool isError = false) const;
    QString currentLanguageCode() const;
    // The French or the English text in the language the screens show now.
    QString localized(const QString& french, const QString& english) const;
    // Runs `body` on a later turn of the main loop while this model exists; not cancellable.
    void spawnMainActorTask(std::function<void()> body);
    // The pool this model's long work runs on.
    JobPool& jobPool() const;
    // The feature's one slot for its long work (made on first use, named after the model): a
    // second start while a run is under way is refused and logged in the journal.
    JobSlot& jobSlot();

private:
    FeatureContext context_;
    JobSlot* jobSlot_ = nullptr;
};

}  // namespace velmoras
