/*
 * Holds the view state of the cleaning screen and turns the scan model's state, results and
 * progress into texts, flags and card lists. A change of scan state goes through
 * handleScanStateChange, which moves the inline progress line, the card removal animation and the
 * restart offer; a change of results recomputes figures_, from which the cards, the gauge and the
 * confirmation sheet read. Card sets are keyed by category id and rows by position in the results,
 * so figures_ has to be recomputed before cards or details are refreshed. Delayed steps run
 * through a replaceable scheduler, and a generation counter turns card steps from before a reset
 * into no-ops. Without a model the screen behaves as idle and empty.
 */
#include "Velmoras/cleanup/CleaningTabState.h"

#include "Velmoras/model/ByteCountFormatter.h"
#include "Velmoras/core/shell/PlatformWords.h"

#include <QDir>
#include <QMetaProperty>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// The services a newly built state starts with. An empty member is valid and means that the
// constructor takes the built-in one, so a caller can replace a single service and leave the
// others empty.
struct NewStateDefaults {
    std::shared_ptr<DelayScheduler> scheduler;
    std::shared_ptr<SystemRestart> restart;
    std::function<QDateTime()> clock;
    std::function<void(CleanupModel&)> refreshDisk;
};

// One mutable instance for the whole process, built on first use, so it does not depend on the
// initialisation order of other globals. Access is not locked.
NewStateDefaults& newStateDefaults() {
    static NewStateDefaults defaults;
    return defaults;
}

bool isCase(const ScanState& state, ScanState::Kind kind) { return state.kind == kind; }

}  // namespace

// Replaces all four defaults at once: passing null or an empty function brings the built-in
// service back instead of keeping the previous override. States that already exist keep what they
// took at construction, so this has to run before the state is created.
void CleaningTabState::setDefaultsForNewStates(std::shared_ptr<DelayScheduler> scheduler,
                                               std::shared_ptr<SystemRestart> restart, std::function<QDateTime()> clock,
                                               std::function<void(CleanupModel&)> refreshDisk) {
    newStateDefaults() = {std::move(scheduler), std::move(restart), std::move(clock), std::move(refreshDisk)};
}

// The services are resolved here once, each falling back on its own. No model is bound yet, so
// until setCleanup is called figures_ has no cards and scanState() answers idle.
CleaningTabState::CleaningTabState(QObject* parent) : QObject(parent), home_(QDir::homePath()) {
    const NewStateDefaults& defaults = newStateDefaults();
    scheduler_ = defaults.scheduler ? defaults.scheduler : DelayScheduler::system();
    restart_ = defaults.restart ? defaults.restart : SystemRestart::system();
    clock_ = defaults.clock ? defaults.clock : std::function<QDateTime()>([] { return QDateTime::currentDateTimeUtc(); });
    refreshDisk_ = defaults.refreshDisk ? defaults.refreshDisk
                                        : std::function<void(CleanupModel&)>([](CleanupModel& model) { model.refreshDiskUsage(); });
    // The list models store ids and result indexes; a row's content is fetched through this
    // callback when needed. That is why a change of language, selection or animation stage needs
    // no second copy of the card data.
    standardCards_ = new ScanCardListModel([this](int index) { return cardData(index); }, this);
    advancedCards_ = new ScanCardListModel([this](int index) { return cardData(index); }, this);
    detailItems_ = new ScanDetailItemModel(this);
}

CleaningTabState::~CleaningTabState() {
    *alive_ = false;
    // The scheduler is shared and can outlive this object, so the tasks still queued are taken
    // back from it.
    if (scheduler_)
        for (DelayScheduler::TaskId id : std::as_const(pendingTasks_)) scheduler_->cancel(id);
}

// Task ids mean something only to the scheduler that issued them, so the queued tasks are
// cancelled on the old one before the pointer changes. They are dropped, not moved: a card removal
// or label transition under way stops at its current stage until the next sync or reset. Null
// selects the system scheduler.
void CleaningTabState::setScheduler(std::shared_ptr<DelayScheduler> scheduler) {
    if (scheduler_)
        for (DelayScheduler::TaskId id : std::as_const(pendingTasks_)) scheduler_->cancel(id);
    pendingTasks_.clear();
    // Without this, cancelInlineTransition would later hand the old scheduler's id to the new one.
    inlineTransitionTask_ = 0;
    scheduler_ = scheduler ? std::move(scheduler) : DelayScheduler::system();
}

// The home path is part of the cards' icon paths and of the item paths in the detail sheet, so
// both are made again.
void CleaningTabState::setHomePath(const QString& home) {
    home_ = home;
    refreshCards();
    refreshDetail();
}

// Rebinding drops the old model's connections first, then subscribes to the new one and recomputes
// everything derived from it. Null is accepted and leaves an empty, idle screen. Binding the same
// model again returns early, which avoids doubled connections.
void CleaningTabState::setCleanup(CleanupModel* cleanup) {
    if (cleanup_ == cleanup) return;
    for (const auto& connection : std::as_const(connections_)) disconnect(connection);
    connections_.clear();
    cleanup_ = cleanup;
    if (cleanup_) {
        // The handlers read the value back from the model instead of taking it from the signal, so
        // they work with what the model holds when they run.
        connections_ << connect(cleanup_, &CleanupModel::scanStateChanged, this,
                                [this] { handleScanStateChange(cleanup_->scanState()); });
        connections_ << connect(cleanup_, &CleanupModel::scanCleaningCategoryProgressChanged, this,
                                [this] { handleCleaningProgressChange(cleanup_->scanCleaningCategoryProgress()); });
        connections_ << connect(cleanup_, &CleanupModel::scanResultsChanged, this, &CleaningTabState::scanResultsChanged);
        connections_ << connect(cleanup_, &CleanupModel::selectedScanCategoryDetailChanged, this, &CleaningTabState::refreshDetail);
        // The braced list compiles only while all its signals have the same pointer type, so a
        // signal with other parameters needs its own connect. These values feed plain getters:
        // announcing a change is enough, with no figure to recompute.
        for (auto signal : {&CleanupModel::diskTotalBytesChanged, &CleanupModel::diskUsedBytesChanged,
                            &CleanupModel::diskFreeBytesChanged, &CleanupModel::hasStartedScanOnceChanged,
                            &CleanupModel::cleaningItemsNotCleanedChanged, &CleanupModel::interruptedCleaningOfferedChanged,
                            &CleanupModel::interruptedCleaningBusyChanged, &CleanupModel::interruptedCleaningTrashCountChanged,
                            &CleanupModel::interruptedCleaningTrashBytesChanged,
                            &CleanupModel::interruptedCleaningFreedBytesChanged,
                            &CleanupModel::interruptedCleaningFinishedChanged,
                            &CleanupModel::interruptedCleaningEmptiedCountChanged,
                            &CleanupModel::interruptedCleaningEmptiedBytesChanged}) {
            connections_ << connect(cleanup_, signal, this, &CleaningTabState::screenChanged);
            connections_ << connect(cleanup_, signal, this, &CleaningTabState::overviewChanged);
        }
    }
    // Called directly because a freshly bound model may emit nothing. It has to come before
    // cleanupChanged, so that listeners reading the getters find figures of the new model and not
    // of the old one.
    scanResultsChanged();
    Q_EMIT cleanupChanged();
    Q_EMIT overviewChanged();
    // A screen already shown (its model bound after its first appearance) measures now.
    if (shown_) refreshShownFigures();
}

// The figures hold numbers and categories but no text, so they stay as they are. Texts are made in
// the current language when read, and the refreshes and signals below cause them to be read again.
void CleaningTabState::setFrench(bool french) {
    if (french_ == french) return;
    french_ = french;
    Q_EMIT frenchChanged();
    // The inline label keeps the language it was made in until the next sync, as a text shown does.
    refreshCards();
    // The detail model is handed the language together with its items, so it needs them again to
    // change language.
    refreshDetail();
    Q_EMIT screenChanged();
    Q_EMIT overviewChanged();
}

// The session object is known only as a QObject and reached by property name. A renamed property
// gives index -1 and a property without a notify signal gives an invalid method; in both cases the
// connection is skipped silently and the screen stops following that value.
void CleaningTabState::setAdmin(QObject* admin) {
    if (admin_ == admin) return;
    disconnect(adminConnection_);
    admin_ = admin;
    if (admin_) {
        const QMetaObject* meta = admin_->metaObject();
        const int index = meta->indexOfProperty("adminSessionActive");
        const int refresh = meta->indexOfProperty("adminSessionLastRefresh");
        const QMetaMethod notify = index >= 0 ? meta->property(index).notifySignal() : QMetaMethod();
        // Connecting a signal found at run time needs a QMetaMethod on the receiving side too, so
        // this object's own signal is looked up by its normalised signature and chained to the
        // session's.
        const QMetaMethod self = metaObject()->method(metaObject()->indexOfSignal("overviewChanged()"));
        if (notify.isValid()) adminConnection_ = connect(admin_, notify, this, self);
        // The system categories' cards say when they need the session.
        const int slot = metaObject()->indexOfSlot("refreshCardsForSession()");
        // The lookup is by name and finds slots only: refreshCardsForSession has to stay declared
        // as a slot with no parameters, or the index is -1 and the cards keep their old session
        // note.
        if (notify.isValid() && slot >= 0) connect(admin_, notify, this, metaObject()->method(slot));
        if (refresh >= 0 && meta->property(refresh).notifySignal().isValid())
            connect(admin_, meta->property(refresh).notifySignal(), this, self);
    }
    Q_EMIT overviewChanged();
}

// Feeds the overview cards. confirmClean does not pass this value on to the model.
void CleaningTabState::setDryRun(bool dryRun) {
    if (dryRun_ == dryRun) return;
    dryRun_ = dryRun;
    Q_EMIT overviewChanged();
}

// The early return for an equal list also stops a loop: if a refresh finds no application and an
// empty list is set again, nothing changed and no further refresh is asked for.
void CleaningTabState::setInstalledAppPaths(const QStringList& paths) {
    if (installedAppPaths_ == paths) return;
    installedAppPaths_ = paths;
    Q_EMIT overviewChanged();
    // The inventory emptied while the screen is shown (the uninstaller forgets its list when
    // its tab is left, after this screen appeared): list the applications again.
    if (shown_ && installedAppPaths_.isEmpty() && cleanup_) cleanup_->refreshInstalledApplications();
}

void CleaningTabState::refreshCardsForSession() {
    refreshCards();
    Q_EMIT screenChanged();  // the confirmation's word on the session
}

void CleaningTabState::setShowReminderPopover(bool show) {
    if (showReminderPopover_ == show) return;
    showReminderPopover_ = show;
    Q_EMIT showReminderPopoverChanged();
}

// A QSet iterates in no defined order, so sorting gives callers the same list for the same
// content.
QStringList CleaningTabState::sorted(const QSet<QString>& set) {
    QStringList list(set.cbegin(), set.cend());
    list.sort();
    return list;
}

// The idle fallback lets the rest of the class ask for the state without first checking for a
// model.
ScanState CleaningTabState::scanState() const { return cleanup_ ? cleanup_->scanState() : ScanState::idle(); }

// Runs work after a delay and keeps its id in pendingTasks_ so that it can be cancelled. The
// wrapper checks that this object still exists, which is why callers may capture a plain `this`.
// The id is shared because it is known only once the scheduler has returned it, while the callback
// needs it later; this relies on the scheduler not running the task inside schedule() itself.
void CleaningTabState::schedule(double seconds, std::function<void()> work) {
    auto id = std::make_shared<DelayScheduler::TaskId>(0);
    const QPointer<CleaningTabState> self(this);
    *id = scheduler_->schedule(delayFromSeconds(seconds), [self, id, work = std::move(work)] {
        if (!self) return;
        // The id leaves the list before the work runs, so work that schedules or cancels other
        // tasks sees a list without the finished one.
        self->pendingTasks_.removeOne(*id);
        work();
    });
    pendingTasks_.append(*id);
}

// --- Handlers ----------------------------------------------------------------------------------

void CleaningTabState::refreshShownFigures() {
    // Disk usage is measured on each call, while the applications are listed only if the inventory
    // is still empty.
    if (!cleanup_) return;
    refreshDisk_(*cleanup_);
    if (installedAppPaths_.isEmpty()) cleanup_->refreshInstalledApplications();
}

// State changes can happen while the screen is hidden, and hiding clears the animation, so both
// are rebuilt from the current state. During a cleaning, the current category becomes the active
// card again; after a finished one, the label is empty and is reset, and the cards still in the
// results leave one after another.
void CleaningTabState::handleSmartCleaningAppear() {
    shown_ = true;
    refreshShownFigures();
    const ScanState state = scanState();
    syncScanInlineProgress(state);
    syncScanCardAnimation(state);
}

// Clears what is drawn, not the run: the model stays connected and its state changes are still
// handled while the screen is hidden. Card steps already queued find another generation when they
// fire and do nothing.
void CleaningTabState::handleSmartCleaningDisappear() {
    shown_ = false;
    resetScanInlineProgress();
    resetScanCardAnimationState();
}

// The model is reset first, so whatever its signals make the handlers do here, the local resets
// come last and leave the state cleared. They also run if the model had nothing to reset and
// emitted nothing.
void CleaningTabState::resetForTabLeave() {
    if (cleanup_) cleanup_->resetScanScreenState();
    cleanupRunCategoryIDs_.clear();
    resetScanInlineProgress();
    resetScanCardAnimationState();
}

// Progress counts only while a category is being cleaned. Once the line is marked done, a late
// value such as 0.97 would pull the displayed 100% back, so it is dropped.
void CleaningTabState::handleCleaningProgressChange(double value) {
    if (!isCase(scanState(), ScanState::Kind::cleaning) || scanInlineCategoryDone_) return;
    scanInlineCategoryProgress_ = CleaningScreenTexts::clampUnit(value);
    Q_EMIT inlineChanged();
}

// Task id 0 stands for no pending transition. The id is removed from both places that hold it, or
// the destructor would cancel it again.
void CleaningTabState::cancelInlineTransition() {
    if (inlineTransitionTask_ == 0) return;
    scheduler_->cancel(inlineTransitionTask_);
    pendingTasks_.removeOne(inlineTransitionTask_);
    inlineTransitionTask_ = 0;
}

// Cancelling comes first: a transition left pending would still match its id and could blank the
// label of the next scan.
void CleaningTabState::resetScanInlineProgress() {
    cancelInlineTransition();
    scanInlineCategoryLabel_.clear();
    scanInlineCategoryProgress_ = 0;
    scanInlineCategoryDone_ = false;
    Q_EMIT inlineChanged();
}

// Brings the line under the gauge in step with the scan state. Running states show a category and
// its fraction, a finished cleaning holds 100% for a moment, and the two remaining states clear
// the line at once.
void CleaningTabState::syncScanInlineProgress(const ScanState& state) {
    switch (state.kind) {
        case ScanState::Kind::scanning:
        case ScanState::Kind::cleaning: {
            const QString trimmed = state.currentCategory.trimmed();
            // A running state that names no category yet leaves the previous line untouched, so
            // the label does not flicker between two categories.
            if (trimmed.isEmpty()) return;
            // The two phases measure different things: a scan carries its progress in the state
            // itself, while a cleaning takes the progress of the current category from the model.
            const double fraction = state.kind == ScanState::Kind::scanning
                                        ? state.progress
                                        : (cleanup_ ? cleanup_->scanCleaningCategoryProgress() : 0.0);
            // The previous category's done phase may still be waiting to clear the line; it has to
            // go before the new label is written.
            cancelInlineTransition();
            scanInlineCategoryLabel_ = CleaningScreenTexts::categoryNameForText(trimmed, french_);
            scanInlineCategoryProgress_ = CleaningScreenTexts::clampUnit(fraction);
            scanInlineCategoryDone_ = false;
            Q_EMIT inlineChanged();
            return;
        }
        case ScanState::Kind::cleanCompleted:
            // No label means that no category was on display, for example when the screen opens
            // after the run, so there is nothing to show as done.
            if (scanInlineCategoryLabel_.isEmpty()) {
                resetScanInlineProgress();
                return;
            }
            cancelInlineTransition();
            finishScanInlineCategory();
            return;
        case ScanState::Kind::completed:
        case ScanState::Kind::idle:
            resetScanInlineProgress();
            return;
    }
}

// Shows the category as complete, then clears the line after doneTransitionDelay. The caller
// cancels an earlier transition first, because only one id is remembered.
void CleaningTabState::finishScanInlineCategory() {
    scanInlineCategoryDone_ = true;
    scanInlineCategoryProgress_ = 1;
    Q_EMIT inlineChanged();
    auto id = std::make_shared<DelayScheduler::TaskId>(0);
    const QPointer<CleaningTabState> self(this);
    *id = scheduler_->schedule(delayFromSeconds(doneTransitionDelay), [self, id] {
        // Comparing ids also covers a newer transition that has taken this one's place: the older
        // callback must not clear the newer label.
        if (!self || self->inlineTransitionTask_ != *id) return;  // cancelled
        self->pendingTasks_.removeOne(*id);
        self->inlineTransitionTask_ = 0;
        self->scanInlineCategoryLabel_.clear();
        self->scanInlineCategoryProgress_ = 0;
        self->scanInlineCategoryDone_ = false;
        Q_EMIT self->inlineChanged();
    });
    inlineTransitionTask_ = *id;
    pendingTasks_.append(*id);
}

QString CleaningTabState::scanInlinePercentText() const {
    return scanInlineCategoryDone_ ? u"100%"_s : CleaningScreenTexts::percentText(scanInlineCategoryProgress_);
}

// Raising the generation invalidates the removal steps already queued without looking for their
// ids: they still fire, compare the number they captured with this one, and return. Clearing the
// sets alone would not be enough, as an old step could hide a card of the next scan.
void CleaningTabState::resetScanCardAnimationState() {
    ++scanCardAnimationGeneration_;
    scanActiveCleaningCategoryId_.clear();
    scanZeroedCategoryIDs_.clear();
    scanHiddenCategoryIDs_.clear();
    scanRemovedCategoryIDs_.clear();
    Q_EMIT cardsChanged();
    refreshCards();
}

// Moves the cards along with the run. The model reports which category is being cleaned, not when
// one is finished, so a card's end is deduced from the next category's start or from the end of
// the whole run.
void CleaningTabState::syncScanCardAnimation(const ScanState& state) {
    switch (state.kind) {
        case ScanState::Kind::scanning:
        case ScanState::Kind::idle:
            resetScanCardAnimationState();
            return;
        case ScanState::Kind::completed:
            // Back to the results without a new scan: only the active mark goes. Cards already
            // zeroed, hidden or removed stay so, and removals under way continue, because the
            // generation is unchanged.
            if (!scanActiveCleaningCategoryId_.isEmpty()) {
                scanActiveCleaningCategoryId_.clear();
                Q_EMIT cardsChanged();
                refreshCards();
            }
            return;
        case ScanState::Kind::cleaning: {
            const QString trimmed = state.currentCategory.trimmed();
            if (trimmed.isEmpty()) return;
            // The state can be reported repeatedly for the same category, and a removed card must
            // not become active again; both cases leave the cards as they are.
            if (scanRemovedCategoryIDs_.contains(trimmed) || trimmed == scanActiveCleaningCategoryId_) return;
            // A change from category A to B means that A is finished. A's removal starts now, and
            // B becomes active without waiting for A's card to be gone.
            if (!scanActiveCleaningCategoryId_.isEmpty() && !scanRemovedCategoryIDs_.contains(scanActiveCleaningCategoryId_))
                animateScanCardRemoval(scanActiveCleaningCategoryId_);
            scanActiveCleaningCategoryId_ = trimmed;
            Q_EMIT cardsChanged();
            refreshCards();
            return;
        }
        case ScanState::Kind::cleanCompleted: {
            const QString previous = scanActiveCleaningCategoryId_;
            // The last category has no successor to mark its end, so its removal starts here, at
            // once and ahead of the staggered rest.
            if (!previous.isEmpty() && !scanRemovedCategoryIDs_.contains(previous)) animateScanCardRemoval(previous);
            const quint64 generation = scanCardAnimationGeneration_;
            int n = 0;
            if (cleanup_) {
                // The cards that remain leave too, selected or not. With results A, B, C and B
                // cleaned last, B goes immediately, A after staggerFirstDelay and C after
                // staggerFirstDelay + staggerStep; n counts scheduled cards only, so skipped ones
                // leave no gap in the rhythm.
                for (const ScanCategoryResult& result : cleanup_->scanResults()) {
                    const QString id = result.id();
                    if (id == previous || scanRemovedCategoryIDs_.contains(id)) continue;
                    schedule(staggerFirstDelay + staggerStep * n, [this, generation, id] {
                        startScanCardRemovalIfCurrent(generation, id);
                    });
                    ++n;
                }
            }
            scanActiveCleaningCategoryId_.clear();
            Q_EMIT cardsChanged();
            refreshCards();
            return;
        }
    }
}

// Takes a card away in three stages: zeroed now, hidden after removalHideDelay, removed after
// removalRemoveDelay, both counted from this moment. The sets are cumulative, so a hidden card is
// still zeroed, and repeating the call for one card changes nothing in them. Only the last stage
// takes the card out of its list; until then cardData gives it a different look.
void CleaningTabState::animateScanCardRemoval(const QString& categoryId) {
    const quint64 generation = scanCardAnimationGeneration_;
    scanZeroedCategoryIDs_.insert(categoryId);
    Q_EMIT cardsChanged();
    refreshCards();
    schedule(removalHideDelay, [this, generation, categoryId] {
        // A new scan or a hidden screen may have reset the cards since this step was queued; the
        // captured number tells the two runs apart.
        if (scanCardAnimationGeneration_ != generation) return;
        scanHiddenCategoryIDs_.insert(categoryId);
        Q_EMIT cardsChanged();
        refreshCards();
    });
    schedule(removalRemoveDelay, [this, generation, categoryId] {
        if (scanCardAnimationGeneration_ != generation) return;
        scanRemovedCategoryIDs_.insert(categoryId);
        Q_EMIT cardsChanged();
        refreshCards();
    });
}

// The checks are made when the staggered step fires, not when it was queued: by then the cards may
// have been reset, or this one removed by another path.
void CleaningTabState::startScanCardRemovalIfCurrent(quint64 generation, const QString& categoryId) {
    if (scanCardAnimationGeneration_ != generation || scanRemovedCategoryIDs_.contains(categoryId)) return;
    animateScanCardRemoval(categoryId);
}

// Removal wins over everything, selection included. Outside a cleaning the other cards are all
// shown; during one, unselected cards are left out unless they are active or in the middle of
// their removal, which must be able to play to its end. An unselected card therefore goes when
// cleaning starts and returns if the state falls back to completed.
bool CleaningTabState::isScanCategoryCardShown(const QString& categoryId, bool isSelected) const {
    if (scanRemovedCategoryIDs_.contains(categoryId)) return false;
    if (!isCase(scanState(), ScanState::Kind::cleaning)) return true;
    if (isSelected) return true;
    if (categoryId == scanActiveCleaningCategoryId_) return true;
    if (scanZeroedCategoryIDs_.contains(categoryId)) return true;
    return scanHiddenCategoryIDs_.contains(categoryId);
}

// Entry point for each change of scan state. The line and the card sets are brought up to date
// first, so the refreshes at the end draw the new stage.
void CleaningTabState::handleScanStateChange(const ScanState& state) {
    syncScanInlineProgress(state);
    syncScanCardAnimation(state);
    switch (state.kind) {
        case ScanState::Kind::scanning:
            if (cleanup_) {
                cleanup_->setHasStartedScanOnce(true);
                // A new scan opens a new run: a restart may be offered again, and a sheet left
                // from the previous run is closed.
                cleanup_->setRestartPromptShownForCurrentRun(false);
                cleanup_->setShowRestartAfterCleanupSheet(false);
            }
            cleanupRunCategoryIDs_.clear();
            break;
        case ScanState::Kind::completed:
            if (cleanup_) cleanup_->setHasStartedScanOnce(true);
            break;
        case ScanState::Kind::cleaning:
            if (cleanup_) {
                cleanup_->setHasStartedScanOnce(true);
                // The ids are gathered while the run is going on, because the selection may be
                // different once it has ended. This branch can run once per category, and
                // inserting into a set makes the repeats harmless. The prompt flag is left alone,
                // so a second cleaning from the same scan does not offer the restart again.
                for (const ScanCategoryResult& result : cleanup_->scanResults())
                    if (result.isSelected) cleanupRunCategoryIDs_.insert(result.id());
                cleanup_->setShowRestartAfterCleanupSheet(false);
            }
            break;
        case ScanState::Kind::cleanCompleted:
            offerRestartIfNeeded();
            break;
        case ScanState::Kind::idle:
            cleanupRunCategoryIDs_.clear();
            if (cleanup_) {
                cleanup_->setRestartPromptShownForCurrentRun(false);
                cleanup_->setShowRestartAfterCleanupSheet(false);
            }
            break;
    }
    Q_EMIT cardsChanged();
    // Repeated after the sync because card visibility also depends on the kind of state: going to
    // completed with no active card changes nothing in the sync, yet the unselected cards have to
    // come back.
    refreshCards();
    refreshDetail();
    Q_EMIT screenChanged();
}

// Offers a restart at most once per run, if one of the cleaned categories calls for it. Ids that
// match no known category are passed over.
void CleaningTabState::offerRestartIfNeeded() {
    if (!cleanup_ || cleanup_->restartPromptShownForCurrentRun()) return;
    const bool worthy = std::any_of(cleanupRunCategoryIDs_.cbegin(), cleanupRunCategoryIDs_.cend(), [](const QString& id) {
        const auto category = fromRaw<ScanCategory>(id);
        return category && CleaningScreenTexts::isRestartWorthyCategory(*category);
    });
    if (!worthy) return;
    // Set before the delay and not when the sheet opens, so a second cleanCompleted in the
    // meantime does not queue a second offer.
    cleanup_->setRestartPromptShownForCurrentRun(true);
    schedule(restartOfferDelay, [this] {
        if (cleanup_) cleanup_->setShowRestartAfterCleanupSheet(true);
    });
}

// The figures come first: the card lists, cardData and the detail texts index into them.
// Afterwards figures_.cards[i] describes scanResults()[i], which the detail sheet relies on.
void CleaningTabState::scanResultsChanged() {
    figures_ = CleaningScreenTexts::computeFigures(cleanup_ ? cleanup_->scanResults() : QList<ScanCategoryResult>{});
    refreshCards();
    refreshDetail();
    Q_EMIT screenChanged();
}

// Rebuilds both lists from the cached figures, leaving out the cards that the current state hides.
void CleaningTabState::refreshCards() {
    QList<QPair<QString, int>> standard;
    QList<QPair<QString, int>> advanced;
    for (const CleaningCardFigures& card : std::as_const(figures_.cards)) {
        // This raw value has to equal result.id() and the category name carried by the scan state,
        // since the animation sets are filled from those and searched with this one.
        const QString id = rawValue(card.category);
        if (!isScanCategoryCardShown(id, card.isSelected)) continue;
        (card.isStandard ? standard : advanced).append({id, card.index});
    }
    standardCards_->update(standard);
    advancedCards_->update(advanced);
}

// --- Actions -----------------------------------------------------------------------------------

void CleaningTabState::startAnalysis() {
    // Set before the delay, so the overview grid gives way at once instead of staying until the
    // scan really starts.
    if (cleanup_) cleanup_->setHasStartedScanOnce(true);
    schedule(analysisStartDelay, [this] {
        if (cleanup_) cleanup_->startCleanupScan();
    });
}

void CleaningTabState::stopScan() {
    if (cleanup_) cleanup_->cancelCleanupScan();
}

void CleaningTabState::rescan() {
    if (!cleanup_) return;
    // Rescan scans again: the results go and an analysis starts as from the Analyze button, so
    // the gauge's analysis look is followed by the analysis it announces.
    cleanup_->resetCleanupScan();
    startAnalysis();
}

void CleaningTabState::requestCleanConfirmation() {
    if (cleanup_) cleanup_->setShowCleanConfirm(true);
}

void CleaningTabState::cancelCleanConfirmation() {
    if (cleanup_) cleanup_->setShowCleanConfirm(false);
}

// The categories without a session are worked out now and not when the sheet opened, so a session
// opened from the sheet counts. They are handed over as the set to leave out, the same one
// resultsToClean drops from the summary.
void CleaningTabState::confirmClean() {
    if (!cleanup_) return;
    cleanup_->setShowCleanConfirm(false);
    const QList<ScanCategory> waiting = categoriesWaitingForAdministrator();
    cleanup_->cleanSelectedItems(QSet<ScanCategory>(waiting.cbegin(), waiting.cend()));
}

void CleaningTabState::openAdministratorSession() {
    // Called by name, so the method has to stay invokable under exactly this name. No result is
    // awaited: an opened session becomes visible through the property's notify signal.
    if (admin_) QMetaObject::invokeMethod(admin_, "activateAdminSession");
}

void CleaningTabState::restartLater() {
    if (cleanup_) cleanup_->setShowRestartAfterCleanupSheet(false);
}

void CleaningTabState::appendLog(const QString& line, bool error) {
    if (cleanup_) cleanup_->appendScreenLog(line, error);
}

// The sheet closes whatever the outcome. The answer may arrive much later, so the callback holds
// weak references and keeps the language of the moment of the click; it writes to the log only if
// the restart did not start.
void CleaningTabState::restartNow() {
    if (cleanup_) cleanup_->setShowRestartAfterCleanupSheet(false);
    if (!restart_) return;
    const std::weak_ptr<bool> alive = alive_;
    const QPointer<CleaningTabState> self(this);
    const bool french = french_;
    restart_->requestRestart([self, alive, french](bool started) {
        if (started || alive.expired() || !self) return;
        self->appendLog(french ? u"Impossible de lancer le redémarrage automatique. Redémarrez manuellement depuis le menu Apple."_s
                               : u"Unable to start automatic restart. Please restart manually from the Apple menu."_s,
                        true);
    });
}

void CleaningTabState::toggleCategory(const QString& categoryId) {
    // The run works on the current selection, so it is frozen while cleaning. openCategoryDetail
    // is barred for the same reason, as its sheet changes the selection item by item.
    if (!cleanup_ || isCase(scanState(), ScanState::Kind::cleaning)) return;
    cleanup_->toggleCleanupCategory(categoryId);
}

void CleaningTabState::openCategoryDetail(const QString& categoryId) {
    if (!cleanup_ || isCase(scanState(), ScanState::Kind::cleaning)) return;
    cleanup_->setSelectedScanCategoryDetail(categoryId);
}

void CleaningTabState::closeCategoryDetail() {
    if (cleanup_) cleanup_->setSelectedScanCategoryDetail({});
}

// Both pointers lead into lists that a change of selection can rebuild, so they are for this call
// only and must not be used after it.
void CleaningTabState::toggleDetailItem(int row) {
    const ScanItem* item = detailItems_->itemAt(row);
    const ScanCategoryResult* result = detailResult();
    if (!cleanup_ || !item || !result) return;
    cleanup_->setCleanupItemSelected(result->id(), item->id, !item->isSelected);
}

void CleaningTabState::selectAllDetailItems(bool selected) {
    const ScanCategoryResult* result = detailResult();
    if (cleanup_ && result) cleanup_->setAllCleanupItemsSelected(result->id(), selected);
}

void CleaningTabState::previewDetailItem(int row) {
    const ScanItem* item = detailItems_->itemAt(row);
    if (item && preview_) preview_(item->path);
}

// --- What the screen draws ---------------------------------------------------------------------

bool CleaningTabState::interruptedCleaningShown() const {
    // The offer is held back during a scan, a cleaning and the display of results, but not
    // dropped: it shows again once the state is idle or cleanCompleted.
    if (!cleanup_ || !cleanup_->interruptedCleaningOffered()) return false;
    const ScanState::Kind kind = scanState().kind;
    return kind == ScanState::Kind::idle || kind == ScanState::Kind::cleanCompleted;
}

QString CleaningTabState::interruptedCleaningText() const {
    if (!cleanup_) return {};
    return CleaningScreenTexts::interruptedCleaningText(cleanup_->interruptedCleaningFreedBytes(),
                                                        cleanup_->interruptedCleaningTrashCount(),
                                                        cleanup_->interruptedCleaningTrashBytes(), french_);
}

bool CleaningTabState::interruptedCleaningBusy() const { return cleanup_ && cleanup_->interruptedCleaningBusy(); }

void CleaningTabState::finishInterruptedCleaning() {
    // The same test as for showing the offer, so a click that arrives after the state moved on has
    // no effect. It also guarantees a model, which is why cleanup_ is not checked again here or in
    // leaveInterruptedCleaning.
    if (interruptedCleaningShown()) cleanup_->finishInterruptedCleaning();
}

void CleaningTabState::leaveInterruptedCleaning() {
    if (interruptedCleaningShown()) cleanup_->leaveInterruptedCleaning();
}

// Fixed identifiers, not display texts: they do not follow the language.
QString CleaningTabState::stateName() const {
    switch (scanState().kind) {
        case ScanState::Kind::scanning: return u"scanning"_s;
        case ScanState::Kind::completed: return u"completed"_s;
        case ScanState::Kind::cleaning: return u"cleaning"_s;
        case ScanState::Kind::cleanCompleted: return u"cleanCompleted"_s;
        case ScanState::Kind::idle: break;
    }
    return u"idle"_s;
}

QString CleaningTabState::title() const { return french_ ? u"Nettoyage Intelligent"_s : u"Smart Cleanup"_s; }
QString CleaningTabState::subtitle() const {
    // A copy, so replacing the total below does not touch the model. With 10 GB found and 4 GB
    // selected, the line speaks of 4 GB.
    ScanState state = scanState();
    // The recoverable figure is the selection's, the same sum as the selection totals'.
    if (state.kind == ScanState::Kind::completed && cleanup_) state.totalReclaimable = cleanup_->selectedCleanupBytes();
    return CleaningScreenTexts::smartCleaningSubtitle(state, french_, cleanup_ ? cleanup_->cleaningItemsNotCleaned() : 0);
}
bool CleaningTabState::showsOverviewGrid() const { return !(cleanup_ && cleanup_->hasStartedScanOnce()); }

bool CleaningTabState::showsCategoryCards() const {
    // Results may already be present while a scan is still going; the cards wait until it has
    // ended.
    return cleanup_ && !cleanup_->scanResults().isEmpty() && !isCase(scanState(), ScanState::Kind::scanning);
}

bool CleaningTabState::showsSelectionTotals() const {
    return showsCategoryCards() && isCase(scanState(), ScanState::Kind::completed);
}

// Names the action of the main button. The default covers idle and cleanCompleted, which both lead
// to a new analysis.
QString CleaningTabState::actionControl() const {
    switch (scanState().kind) {
        case ScanState::Kind::scanning: return u"stopScan"_s;
        case ScanState::Kind::completed: return u"clean"_s;
        case ScanState::Kind::cleaning: return u"stopCleaning"_s;
        default: return u"analyze"_s;
    }
}

// The gauge getters all build their inputs here, so fraction, colour, value and caption follow
// from the same rules. The reclaimable total comes from the cached figures, while the selection is
// asked from the model at each call.
CleaningScreenTexts::GaugeInputs CleaningTabState::gaugeInputs() const {
    CleaningScreenTexts::GaugeInputs in;
    in.state = scanState();
    in.hasStartedScanOnce = cleanup_ && cleanup_->hasStartedScanOnce();
    in.totalReclaimableBytes = figures_.totalReclaimableBytes;
    in.selectedBytes = cleanup_ ? cleanup_->selectedCleanupBytes() : 0;
    in.diskUsedFraction = cleanup_ ? cleanup_->diskUsedFraction() : 0;
    return in;
}

double CleaningTabState::gaugeFraction() const { return CleaningScreenTexts::scanGaugeFraction(gaugeInputs()); }
QString CleaningTabState::gaugeColor() const { return cleaningColorName(CleaningScreenTexts::scanGaugeColor(gaugeInputs())); }
QString CleaningTabState::gaugeValueText() const { return CleaningScreenTexts::gaugeValueText(gaugeInputs(), french_); }
QString CleaningTabState::gaugeValueColor() const {
    return cleaningColorName(CleaningScreenTexts::gaugeValueColor(gaugeInputs()));
}
QString CleaningTabState::gaugeCaption() const { return CleaningScreenTexts::gaugeCaption(gaugeInputs(), french_); }

// With no model nothing can have been left behind, so this counts as complete; gaugeDoneText
// depends on it.
bool CleaningTabState::gaugeDoneComplete() const { return !cleanup_ || cleanup_->cleaningItemsNotCleaned() == 0; }

QString CleaningTabState::interruptedCleaningFinishedText() const {
    // The text belongs to the end of a finished-up run: in any other state it is empty, even if
    // the model still remembers the finish.
    if (!cleanup_ || !cleanup_->interruptedCleaningFinished() || !isCase(scanState(), ScanState::Kind::cleanCompleted))
        return {};
    return CleaningScreenTexts::interruptedCleaningFinishedText(cleanup_->interruptedCleaningEmptiedCount(),
                                                                cleanup_->interruptedCleaningEmptiedBytes(),
                                                                cleanup_->cleaningItemsNotCleaned(), french_);
}

QString CleaningTabState::gaugeDoneText() const {
    // Finishing a stopped run emptied the Trash only: it says what it did (under the gauge), not
    // that it cleaned everything.
    if (cleanup_ && cleanup_->interruptedCleaningFinished()) return {};
    // A run that left items where they were does not say it cleaned everything.
    if (gaugeDoneComplete())
        return french_ ? u"Tout a été nettoyé correctement"_s : u"Everything was cleaned successfully"_s;
    // The model needs no check here: without one, gaugeDoneComplete is true and the method has
    // already returned.
    const QString n = QString::number(cleanup_->cleaningItemsNotCleaned());
    return french_ ? n + u" élément(s) non nettoyé(s)"_s : n + u" item(s) not cleaned"_s;
}
bool CleaningTabState::gaugeAnimates() const { return CleaningScreenTexts::gaugeAnimates(gaugeInputs()); }

QString CleaningTabState::cleanButtonText() const {
    // The button counts what a click would clean now, without the categories waiting for a
    // session. With 3 GB in ordinary categories and 1 GB in a waiting one it shows 3 GB, while
    // selectedTotalText shows 4 GB.
    return CleaningScreenTexts::cleanButtonText(cleanup_ ? CleanupModel::selectedBytesOf(resultsToClean()) : 0, french_);
}
// Waiting categories count here, so the confirmation, which explains the missing session, can be
// reached even when nothing else is selected.
bool CleaningTabState::cleanButtonEnabled() const { return cleanup_ && cleanup_->selectedCleanupItemCount() > 0; }
QString CleaningTabState::selectedTotalText() const {
    return ByteCountFormatter::fileSize(cleanup_ ? cleanup_->selectedCleanupBytes() : 0, french_);
}
int CleaningTabState::selectedItemCount() const { return cleanup_ ? cleanup_->selectedCleanupItemCount() : 0; }
QString CleaningTabState::diskTotalText() const { return ByteCountFormatter::fileSize(cleanup_ ? cleanup_->diskTotalBytes() : 0, french_); }
QString CleaningTabState::diskUsedText() const { return ByteCountFormatter::fileSize(cleanup_ ? cleanup_->diskUsedBytes() : 0, french_); }
QString CleaningTabState::diskFreeText() const { return ByteCountFormatter::fileSize(cleanup_ ? cleanup_->diskFreeBytes() : 0, french_); }

QVariantList CleaningTabState::overviewCards() const {
    CleaningScreenTexts::OverviewInputs in;
    if (cleanup_) {
        in.diskTotalBytes = cleanup_->diskTotalBytes();
        in.diskUsedBytes = cleanup_->diskUsedBytes();
        in.diskFreeBytes = cleanup_->diskFreeBytes();
        in.diskUsedFraction = cleanup_->diskUsedFraction();
    }
    in.installedAppCount = int(installedAppPaths_.size());
    // The added slash keeps a neighbouring folder out: with home "/home/a", an application under
    // "/home/ab/" is not counted.
    in.userFolderCount = CleaningScreenTexts::countPathsWithPrefix(installedAppPaths_, home_ + u'/');
    // Here the applications folder is the system's (its desktop entries and packages): every
    // application outside the home folder.
    in.applicationsFolderCount = textsNameMacOS()
                                     ? CleaningScreenTexts::countPathsWithPrefix(installedAppPaths_, u"/Applications/"_s)
                                     : in.installedAppCount - in.userFolderCount;
    if (admin_) {
        in.adminSessionActive = admin_->property("adminSessionActive").toBool();
        const QVariant refresh = admin_->property("adminSessionLastRefresh");
        // The session object may expose the time as an optional or as a plain date, and the stored
        // type has to match exactly. Another type leaves the field empty instead of producing a
        // converted, invalid date.
        if (refresh.metaType() == QMetaType::fromType<std::optional<QDateTime>>())
            in.adminSessionLastRefresh = refresh.value<std::optional<QDateTime>>();
        else if (refresh.metaType() == QMetaType::fromType<QDateTime>())
            in.adminSessionLastRefresh = refresh.toDateTime();
    }
    in.dryRun = dryRun_;
    in.now = clock_();
    in.home = home_;
    QVariantList out;
    for (const auto& card : CleaningScreenTexts::overviewCards(in, french_)) {
        QVariantList rows;
        // The keys are plain strings that the compiler does not check, so renaming one also means
        // changing whoever reads it.
        for (const auto& row : card.rows) rows.append(QVariantMap{{u"label"_s, row.label}, {u"value"_s, row.value}});
        out.append(QVariantMap{{u"id"_s, card.id},
                               {u"title"_s, card.title},
                               {u"value"_s, card.value},
                               {u"iconPath"_s, card.iconPath},
                               {u"fallbackSymbol"_s, card.fallbackSymbol},
                               {u"accent"_s, card.accentName},
                               {u"rows"_s, rows}});
    }
    return out;
}

QString CleaningTabState::cleanConfirmationSummary() const {
    // Count and size are taken from one list, so the two figures in the sentence describe the same
    // items.
    const ScanCategoryResultList results = resultsToClean();
    return CleaningScreenTexts::cleanConfirmationSummary(CleanupModel::selectedItemCountOf(results),
                                                         CleanupModel::selectedBytesOf(results), french_);
}

// Drops whole categories that wait for a session. Unselected categories and items stay in the
// list, because the sums made from it count selected items only.
ScanCategoryResultList CleaningTabState::resultsToClean() const {
    ScanCategoryResultList results;
    if (!cleanup_) return results;
    const QList<ScanCategory> waiting = categoriesWaitingForAdministrator();
    for (const ScanCategoryResult& result : cleanup_->scanResults())
        if (!waiting.contains(result.category)) results.append(result);
    return results;
}

// Lists the selected categories, waiting ones included and marked with needsAdmin, so the sizes of
// the rows can add up to more than the summary announces.
QVariantList CleaningTabState::cleanConfirmationRows() const {
    QVariantList rows;
    if (!cleanup_) return rows;
    const QList<ScanCategory> waiting = categoriesWaitingForAdministrator();
    for (const CleaningCardFigures& card : std::as_const(figures_.cards)) {
        if (!card.isSelected) continue;
        rows.append(QVariantMap{{u"categoryId"_s, rawValue(card.category)},
                                {u"title"_s, CleaningScreenTexts::categoryTitle(card.category, french_)},
                                {u"icon"_s, iconName(card.category)},
                                {u"color"_s, color(card.category).argbHex()},
                                {u"sizeText"_s, ByteCountFormatter::fileSize(card.selectedBytes, french_)},
                                {u"needsAdmin"_s, waiting.contains(card.category)}});
    }
    return rows;
}

// The selected categories that cannot be cleaned yet, in the order of the results. With no session
// object, or one lacking the property, the value reads false and the session counts as closed.
QList<ScanCategory> CleaningTabState::categoriesWaitingForAdministrator() const {
    QList<ScanCategory> waiting;
    if (!cleanup_ || (admin_ && admin_->property("adminSessionActive").toBool())) return waiting;
    for (const CleaningCardFigures& card : std::as_const(figures_.cards))
        if (card.isSelected && CleaningScreenTexts::cleaningNeedsAdministratorSession(card.category)) waiting.append(card.category);
    return waiting;
}

QString CleaningTabState::cleanConfirmationAdminNote() const {
    QStringList titles;
    for (ScanCategory category : categoriesWaitingForAdministrator())
        titles.append(CleaningScreenTexts::categoryTitle(category, french_));
    return CleaningScreenTexts::cleanConfirmationAdminNote(titles, french_);
}

bool CleaningTabState::showsTimeMachineWarning() const {
    return cleanup_ && CleaningScreenTexts::showsTimeMachineWarning(cleanup_->scanResults());
}

// Everything one card shows, put together on demand. An index outside the figures gives an empty
// map, since a list can briefly hold rows of earlier results.
QVariantMap CleaningTabState::cardData(int resultIndex) const {
    if (resultIndex < 0 || resultIndex >= figures_.cards.size()) return {};
    const CleaningCardFigures& card = figures_.cards[resultIndex];
    const QString id = rawValue(card.category);
    const bool cleaning = isCase(scanState(), ScanState::Kind::cleaning);
    // The state is tested as well, so an id left over after the run does not keep the card
    // spinning.
    const bool active = cleaning && scanActiveCleaningCategoryId_ == id;
    const bool zeroed = scanZeroedCategoryIDs_.contains(id);
    const bool hidden = scanHiddenCategoryIDs_.contains(id);
    // A cleaned card shows zero at once, although the figures still hold its old size until the
    // results change.
    const QString sizeText = ByteCountFormatter::fileSize(zeroed ? 0 : card.totalBytes, french_);
    const bool showsSize = CleaningScreenTexts::cardShowsSizeAmount(card);
    const auto look = CleaningScreenTexts::cardLook(hidden, cleaning, active, zeroed, card.isSelected);
    const bool adminActive = admin_ && admin_->property("adminSessionActive").toBool();
    const bool needsAdmin = !adminActive && CleaningScreenTexts::cleaningNeedsAdministratorSession(card.category);
    // The session note takes the place of the category's own note, as one line holds both; it goes
    // once the session is active.
    const QString note = needsAdmin ? CleaningScreenTexts::administratorSessionNote(french_)
                                    : CleaningScreenTexts::cardNote(card.category, french_);
    // One mark per card, the most current fact first: work in progress beats cleaned, and cleaned
    // beats selected. A card being removed is often still selected and must not show the selection
    // mark.
    QString mark = u"none"_s;
    if (active) mark = u"spinner"_s;
    else if (zeroed) mark = u"zeroed"_s;
    else if (card.isSelected) mark = u"selected"_s;
    return {
        {u"categoryId"_s, id},
        {u"title"_s, CleaningScreenTexts::categoryTitle(card.category, french_)},
        {u"icon"_s, iconName(card.category)},
        {u"color"_s, color(card.category).argbHex()},
        {u"iconPath"_s, CleaningScreenTexts::scanCategoryIconPath(card.category, home_)},
        {u"isMaintenance"_s, card.isMaintenanceCategory},
        {u"caption"_s, CleaningScreenTexts::cardCaption(card, french_)},
        {u"amountText"_s, showsSize ? sizeText
                                    : CleaningScreenTexts::maintenanceItemDetailText(zeroed, sizeText, card.category,
                                                                                     card.totalBytes, card.snapshotCount, french_)},
        {u"amountIsSize"_s, showsSize},
        {u"amountColor"_s, zeroed ? u"green"_s : (card.isSelected ? u"category"_s : u"secondary"_s)},
        {u"note"_s, note},
        {u"noteIsWarning"_s, needsAdmin || CleaningScreenTexts::isTimeMachineCategory(card.category)},
        {u"barFraction"_s, CleaningScreenTexts::barFraction(card.totalBytes, figures_.largestTotalBytes, zeroed)},
        {u"selectionLabel"_s, CleaningScreenTexts::maintenanceSelectionLabel(zeroed, active, card.isSelected, french_)},
        {u"selectionLabelHighlighted"_s, card.isSelected || zeroed},
        {u"selectionMark"_s, mark},
        {u"isSelected"_s, card.isSelected},
        {u"isCleaning"_s, cleaning},
        {u"isZeroed"_s, zeroed},
        {u"isHidden"_s, hidden},
        {u"opacity"_s, look.opacity},
        {u"scale"_s, look.scale},
        {u"detailsText"_s, french_ ? u"Voir le détail"_s : u"View details"_s},
    };
}

// --- Detail sheet ------------------------------------------------------------------------------

int CleaningTabState::detailResultIndex() const {
    // Returns -1 for no model, no open sheet, or an id that is not in the present results, which
    // happens when a new scan drops the category while its sheet is open.
    if (!cleanup_) return -1;
    const QString id = cleanup_->selectedScanCategoryDetail();
    if (id.isEmpty()) return -1;
    const auto& results = cleanup_->scanResults();
    for (int i = 0; i < results.size(); ++i)
        if (results[i].id() == id) return i;
    return -1;
}

// Points into the model's own list: use it at once and do not keep it across a call that can
// change the results.
const ScanCategoryResult* CleaningTabState::detailResult() const {
    const int index = detailResultIndex();
    return index < 0 ? nullptr : &cleanup_->scanResults()[index];
}

void CleaningTabState::refreshDetail() {
    const ScanCategoryResult* result = detailResult();
    if (result) detailItems_->setItems(result->category, result->items, french_, home_);
    else detailItems_->clear();
    // Emitted even if nothing was found, because the title, note and counts are read through
    // getters and have to fall back to their empty forms.
    Q_EMIT detailChanged();
}

bool CleaningTabState::detailFound() const { return detailResult() != nullptr; }

QString CleaningTabState::detailTitle() const {
    const ScanCategoryResult* result = detailResult();
    return result ? CleaningScreenTexts::categoryTitle(result->category, french_)
                  : (french_ ? u"Catégorie introuvable"_s : u"Category not found"_s);
}

QString CleaningTabState::detailIcon() const {
    const ScanCategoryResult* result = detailResult();
    return result ? iconName(result->category) : QString();
}

QString CleaningTabState::detailColor() const {
    const ScanCategoryResult* result = detailResult();
    return result ? color(result->category).argbHex() : QString();
}

QString CleaningTabState::detailSelectedSizeText() const {
    const int index = detailResultIndex();
    // The index comes from the model's results but is used on the cached figures; the two can
    // differ in length until scanResultsChanged has run, hence the upper check here and in the
    // texts below.
    if (index < 0 || index >= figures_.cards.size()) return {};
    const CleaningCardFigures& card = figures_.cards[index];
    return CleaningScreenTexts::detailSelectedSizeText(card.category, card.selectedBytes, card.selectedCount,
                                                       card.hasSelectedSnapshot, french_);
}

QString CleaningTabState::detailHeaderText() const {
    const int index = detailResultIndex();
    if (index < 0 || index >= figures_.cards.size()) return {};
    const CleaningCardFigures& card = figures_.cards[index];
    // With 3 of 12 items selected this gives "3 / 12", the word for selected, then the size. The
    // word agrees with the 12, not with the 3.
    return QString::number(card.selectedCount) + u" / "_s + QString::number(card.itemCount) + u" "_s +
           CleaningScreenTexts::selectedWord(card.itemCount, french_) + u" — "_s + detailSelectedSizeText();
}

QString CleaningTabState::detailSelectionText() const {
    const int index = detailResultIndex();
    if (index < 0 || index >= figures_.cards.size()) return {};
    // Here too the word follows the number of items in the category, so it matches the header.
    return detailSelectedSizeText() + u" "_s + CleaningScreenTexts::selectedWord(figures_.cards[index].itemCount, french_);
}

QString CleaningTabState::detailFooterCount() const {
    const int index = detailResultIndex();
    if (index < 0 || index >= figures_.cards.size()) return {};
    return CleaningScreenTexts::detailFooterCount(figures_.cards[index].selectedCount, french_);
}

QString CleaningTabState::detailNote() const {
    const ScanCategoryResult* result = detailResult();
    return result ? CleaningScreenTexts::detailNote(result->category, french_) : QString();
}

bool CleaningTabState::detailNoteIsWarning() const {
    const ScanCategoryResult* result = detailResult();
    // Narrower than the warning flag in cardData, which is also set for a missing session: the
    // sheet's note does not mention the session, so that case does not count here.
    return result && CleaningScreenTexts::isTimeMachineCategory(result->category);
}

}  // namespace velmoras
