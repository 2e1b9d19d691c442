/*
 * Keeps one operation record and a second copy with a shorter life, and calls the owner's callback
 * whenever either changes. Each update copies the current record, alters the copy and passes it
 * through one write function, so both copies change together. Finishing starts a delayed task that
 * removes only the second copy, while clearing removes both. The delayed task shares a liveness
 * flag with the object, since it can outlast it.
 */
#include "Velmoras/vault/DocumentProtectionOperationProgress.h"

#include "Velmoras/model/JsonCoding.h"

#include <QUuid>

#include <algorithm>
#include <chrono>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {
constexpr std::chrono::seconds menuBarLinger{12};
}

DocumentProtectionOperationProgress::DocumentProtectionOperationProgress(std::shared_ptr<DelayScheduler> scheduler,
                                                                         std::function<void()> changed)
    : scheduler_(scheduler ? std::move(scheduler) : DelayScheduler::system()), changed_(std::move(changed)) {}

// The flag covers a task that still fires despite the cancel; the task checks it before touching
// any member.
DocumentProtectionOperationProgress::~DocumentProtectionOperationProgress() {
    *alive_ = false;
    if (clearTask_ != 0) scheduler_->cancel(clearTask_);
}

void DocumentProtectionOperationProgress::write(const DocumentProtectionOperation& record) {
    operation_ = record;
    snapshot_ = operation_;
    if (changed_) changed_();
}

// A total of 0 is stored as 1, so a share of the total never divides by zero. A clear task from an
// earlier run may still be pending; it leaves the new record alone because that one is not
// completed.
void DocumentProtectionOperationProgress::begin(DocumentProtectionOperationKind kind, const QString& title, qint64 total,
                                                bool reset) {
    DocumentProtectionOperation record;
    record.id = QUuid::createUuid();
    record.kind = kind;
    record.isReset = reset;
    record.title = title;
    record.statusText = title;
    record.total = std::max<qint64>(total, 1);
    write(record);
}

void DocumentProtectionOperationProgress::report(const QString& statusText, double fraction, qint64 current, qint64 count) {
    if (!operation_ || operation_->isCompleted) return;
    DocumentProtectionOperation record = *operation_;
    record.statusText = statusText;
    // The self-comparison is false only for NaN, which is skipped. Otherwise the value is limited
    // to 0 to 1 and may not fall: at 0.6, a report of 0.4 leaves 0.6, and one of 1.7 gives 1.
    if (fraction == fraction) record.progress = std::max(record.progress, std::clamp(fraction, 0.0, 1.0));
    record.current = std::max<qint64>(record.current, current < 1 ? 0 : current);
    record.total = std::max<qint64>(record.total, std::max<qint64>(count, 1));
    write(record);
}

DocumentProtectionOperationProgress::Record DocumentProtectionOperationProgress::finish(const QString& statusText, bool failed, qint64 succeededItems,
                                                                                  qint64 failedItems) {
    if (!operation_) return std::nullopt;
    DocumentProtectionOperation record = *operation_;
    record.statusText = statusText;
    record.succeededItems = std::max<qint64>(0, succeededItems);
    record.failedItems = std::max<qint64>(0, failedItems);
    // A failed run keeps the progress it had reached.
    if (!failed) record.progress = 1;
    record.canCancel = false;
    record.isCompleted = true;
    record.didSucceed = !failed;
    write(record);
    // The menu-bar copy of a finished record goes after a while; a newer running one stays.
    if (clearTask_ != 0) scheduler_->cancel(clearTask_);
    const std::weak_ptr<bool> alive = alive_;
    clearTask_ = scheduler_->schedule(menuBarLinger, [this, alive] {
        const auto living = alive.lock();
        if (!living || !*living) return;
        // The task has fired, so its id is forgotten and no later call tries to cancel it.
        clearTask_ = 0;
        if (!snapshot_ || !snapshot_->isCompleted) return;
        snapshot_.reset();
        if (changed_) changed_();
    });
    // The local copy is returned because the callback run by the write may already have cleared
    // the member.
    return record;
}

void DocumentProtectionOperationProgress::markCancelling(const QString& statusText) {
    if (!operation_) return;
    DocumentProtectionOperation record = *operation_;
    record.statusText = statusText;
    record.canCancel = false;
    write(record);
}

void DocumentProtectionOperationProgress::closeCancel() {
    // A call that would change nothing stops here, so the callback does not run for it.
    if (!operation_ || operation_->isCompleted || !operation_->canCancel) return;
    DocumentProtectionOperation record = *operation_;
    record.canCancel = false;
    write(record);
}

void DocumentProtectionOperationProgress::clear() {
    if (!operation_ && !snapshot_) return;
    operation_.reset();
    snapshot_.reset();
    if (changed_) changed_();
}

QVariantMap DocumentProtectionOperationProgress::toVariantMap(const Record& record) {
    if (!record) return {};
    return {{u"id"_s, json::uuidText(record->id)},
            {u"kind"_s, rawValue(record->kind)},
            {u"title"_s, record->title},
            {u"statusText"_s, record->statusText},
            {u"progress"_s, record->progress},
            {u"current"_s, record->current},
            {u"total"_s, record->total},
            {u"canCancel"_s, record->canCancel},
            {u"isCompleted"_s, record->isCompleted},
            {u"didSucceed"_s, record->didSucceed},
            {u"isReset"_s, record->isReset},
            {u"succeededItems"_s, record->succeededItems},
            {u"failedItems"_s, record->failedItems}};
}

}  // namespace velmoras
