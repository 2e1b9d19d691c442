#pragma once

// The progress record of the one vault operation that runs at a time (encrypt, decrypt or
// refresh), as the main window shows it, and its copy for the menu-bar window, which drops the
// finished record 12 seconds after the finish unless a new operation has begun. Main thread.

#include "Velmoras/core/timing/DelayScheduler.h"
#include "Velmoras/vault/engine/DocumentProtectionRecords.h"

#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace velmoras {

class DocumentProtectionOperationProgress final {
public:
    using Record = std::optional<DocumentProtectionOperation>;

    // `changed` runs after every write of either record.
    DocumentProtectionOperationProgress(std::shared_ptr<DelayScheduler> scheduler, std::function<void()> changed);
    ~DocumentProtectionOperationProgress();
    DocumentProtectionOperationProgress(const DocumentProtectionOperationProgress&) = delete;
    DocumentProtectionOperationProgress& operator=(const DocumentProtectionOperationProgress&) = delete;

    const Record& operation() const { return operation_; }
    const Record& menuBarSnapshot() const { return snapshot_; }

    // A new running record (total at least 1); `reset` marks the vault's reset.
    void begin(DocumentProtectionOperationKind kind, const QString& title, qint64 total, bool reset = false);
    // A report of the running operation: the text replaces the status; progress, element number
    // and element count only ever rise. Ignored when no record runs.
    void report(const QString& statusText, double fraction, qint64 current, qint64 count);
    // Completes the record (progress 1 unless it failed), with the numbers of items that went
    // through and that failed. The record as finished, or none when there was none (then nothing
    // is scheduled either).
    Record finish(const QString& statusText, bool failed, qint64 succeededItems = 0, qint64 failedItems = 0);
    // The cancel button: the shown record says so and can no longer be cancelled.
    void markCancelling(const QString& statusText);
    // The running operation has passed its last point of cancellation: the card's cancel goes.
    void closeCancel();
    // Both records go (the card's close button, a reset).
    void clear();

    // The record for the screens: the record's fields by name; empty when there is none.
    static QVariantMap toVariantMap(const Record& record);

private:
    void write(const DocumentProtectionOperation& record);

    std::shared_ptr<DelayScheduler> scheduler_;
    std::function<void()> changed_;
    Record operation_;
    Record snapshot_;
    DelayScheduler::TaskId clearTask_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace velmoras
