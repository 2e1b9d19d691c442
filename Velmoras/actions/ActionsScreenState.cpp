/*
 * Feeds the cards of the Actions screen. The catalogue's actions, the chosen category and the
 * debounced query meet in refilter(), which hands the remaining entries to the card model. A typed
 * query takes effect only when its delayed task fires, while a category or language change filters
 * at once. Changes to run states, results or switches leave the filter alone and just refresh the
 * cards.
 */
#include "Velmoras/actions/ActionsScreenState.h"

#include "Velmoras/actions/ActionScreenRules.h"

#include <chrono>

namespace velmoras {

namespace {

// Null until a scheduler is set. A state holding null falls back to DelayScheduler::system() when
// it schedules or cancels.
std::shared_ptr<DelayScheduler>& schedulerForNewStates() {
    static std::shared_ptr<DelayScheduler> scheduler;
    return scheduler;
}

}  // namespace

ActionsScreenState::ActionsScreenState(QObject* parent)
    : QObject(parent), scheduler_(schedulerForNewStates()), cards_(new ActionCardListModel(this)) {
    connect(cards_, &ActionCardListModel::countChanged, this, &ActionsScreenState::listedCountChanged);
}

ActionsScreenState::~ActionsScreenState() { cancelDebounce(); }

void ActionsScreenState::setSchedulerForNewStates(std::shared_ptr<DelayScheduler> scheduler) {
    schedulerForNewStates() = std::move(scheduler);
}

void ActionsScreenState::setCatalog(CatalogModel* catalog) {
    if (catalog == catalog_) return;
    // The previous catalogue's signals are cut first, or they would go on refreshing cards that
    // now belong to another catalogue.
    for (const auto& c : catalogConnections_) disconnect(c);
    catalogConnections_.clear();
    catalog_ = catalog;
    cards_->setCatalog(catalog);
    if (catalog) {
        auto refresh = [this] { cards_->refreshAll(); };
        catalogConnections_ << connect(catalog, &CatalogModel::actionStatesChanged, this, refresh)
                            << connect(catalog, &CatalogModel::actionResultsChanged, this, refresh)
                            << connect(catalog, &CatalogModel::toggleStatesChanged, this, refresh)
                            << connect(catalog, &CatalogModel::unknownToggleIdsChanged, this, refresh);
    }
    Q_EMIT catalogChanged();
    reloadActions();
}

void ActionsScreenState::setLanguageCode(const QString& code) {
    if (code == languageCode_) return;
    languageCode_ = code;
    cards_->setLanguageCode(code);
    Q_EMIT languageCodeChanged();
    // The category titles searched follow the language.
    refilter();
}

void ActionsScreenState::setSelectedCategory(int index) {
    const int count = static_cast<int>(allCases<ActionCategory>().size());
    // An index outside the enumeration means no category, so 99 and -5 both become -1. The
    // comparison comes after this, so neither emits a signal when nothing was selected.
    if (index < 0 || index >= count) index = -1;
    if (index == selectedCategory_) return;
    selectedCategory_ = index;
    Q_EMIT selectedCategoryChanged();
    refilter();
}

void ActionsScreenState::setSearchText(const QString& text) {
    if (text == searchText_) return;
    searchText_ = text;
    Q_EMIT searchTextChanged();
    cancelDebounce();
    std::shared_ptr<DelayScheduler> scheduler = scheduler_ ? scheduler_ : DelayScheduler::system();
    QPointer<ActionsScreenState> self(this);
    debounceTask_ = scheduler->schedule(std::chrono::milliseconds{searchDebounceMs}, [self] {
        if (!self) return;
        // The task has fired, so its id is forgotten; a later cancelDebounce() then has nothing to
        // cancel.
        self->debounceTask_ = 0;
        // Typing a letter and deleting it within the 200 ms ends on the query already in force,
        // which needs no new filtering.
        if (self->debouncedSearchText_ == self->searchText_) return;
        self->debouncedSearchText_ = self->searchText_;
        Q_EMIT self->debouncedSearchTextChanged();
        self->refilter();
    });
}

void ActionsScreenState::cancelDebounce() {
    if (debounceTask_ == 0) return;
    std::shared_ptr<DelayScheduler> scheduler = scheduler_ ? scheduler_ : DelayScheduler::system();
    scheduler->cancel(debounceTask_);
    debounceTask_ = 0;
}

void ActionsScreenState::setListShown(bool shown) {
    if (shown == listShown_) return;
    listShown_ = shown;
    Q_EMIT listShownChanged();
    if (shown && catalog_) catalog_->refreshToggleStates();
}

void ActionsScreenState::reloadActions() {
    QList<OptimizerAction> actions;
    if (catalog_ && catalog_->operations().actions) actions = catalog_->operations().actions();
    bool newIds = actions.size() != actions_.size();
    // Ids are compared position by position, so the same actions in another order count as new
    // too.
    for (qsizetype i = 0; !newIds && i < actions.size(); ++i) newIds = actions.at(i).id != actions_.at(i).id;
    actions_ = std::move(actions);
    refilter();
    if (newIds && listShown_ && catalog_ && !actions_.isEmpty()) catalog_->refreshToggleStates();
}

void ActionsScreenState::refilter() {
    std::optional<ActionCategory> category;
    if (selectedCategory_ >= 0) category = allCases<ActionCategory>()[static_cast<std::size_t>(selectedCategory_)];
    const QList<OptimizerAction> listed =
        actionscreen::filteredActions(actions_, category, debouncedSearchText_, languageCode_);
    // The catalogue index of each listed action, by id (the filter keeps the catalogue order).
    QList<ActionCardListModel::Entry> entries;
    entries.reserve(listed.size());
    // One forward walk serves the whole list. With catalogue A, B, C, D and listed B, D, `next`
    // stops at 1, moves to 2, then stops at 3, giving the indexes 1 and 3. It relies on the filter
    // keeping the order.
    qsizetype next = 0;
    for (const OptimizerAction& action : listed) {
        while (next < actions_.size() && actions_.at(next).id != action.id) ++next;
        entries.append({static_cast<int>(next), action});
        ++next;
    }
    cards_->setEntries(std::move(entries));
}

double ActionsScreenState::consolePaneWidth(double storedWidth) { return actionscreen::consolePaneWidth(storedWidth); }

double ActionsScreenState::draggedConsoleWidth(double startWidth, double translationX) {
    return actionscreen::draggedConsoleWidth(startWidth, translationX);
}

}  // namespace velmoras
