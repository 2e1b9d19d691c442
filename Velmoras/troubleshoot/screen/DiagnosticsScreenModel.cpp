/*
 * Turns the troubleshooting model's state into ready-to-show rows and one map of view values, and
 * sends the user's actions back through a replaceable set of engine functions. Setting a model
 * connects the notify signals of its own properties to one slot, which rebuilds the cards, the
 * open category's view and the running applications. Texts are chosen in the current language
 * during the rebuild, so a language change rebuilds too. Actions read the selected category from
 * the model, so a category must be opened before its run can be started, answered or cancelled.
 */
#include "Velmoras/troubleshoot/screen/DiagnosticsScreenModel.h"

#include "Velmoras/troubleshoot/engine/OutcomeTexts.h"

#include "Velmoras/model/ByteCountFormatter.h"
#include "Velmoras/model/SymbolResolver.h"
#include "Velmoras/troubleshoot/screen/DiagnosticsScreenRules.h"

#include <QMetaMethod>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

using namespace diagnostics;

// The views compare these strings, so they must stay as they are. A state matching none of the
// four tests reads as "idle".
QString stateName(const SmartTroubleshootState& state) {
    if (state.is<SmartTroubleshootState::Running>()) return u"running"_s;
    if (state.is<SmartTroubleshootState::WaitingForUser>()) return u"waitingForUser"_s;
    if (state.is<SmartTroubleshootState::WaitingForPrompt>()) return u"waitingForPrompt"_s;
    if (state.is<SmartTroubleshootState::Completed>()) return u"completed"_s;
    return u"idle"_s;
}

// The none case leaves the switch and meets the final return, which also covers a value outside
// the enumeration.
QString markKindName(CardMarkKind kind) {
    switch (kind) {
    case CardMarkKind::spinner: return u"spinner"_s;
    case CardMarkKind::symbol: return u"symbol"_s;
    case CardMarkKind::none: break;
    }
    return u"none"_s;
}

QString weightName(TextWeight weight) {
    switch (weight) {
    case TextWeight::medium: return u"medium"_s;
    case TextWeight::semibold: return u"semibold"_s;
    case TextWeight::regular: break;
    }
    return u"regular"_s;
}

// Tells a missing key from a stored default value, which the map's value() cannot do. The result
// is a copy, so it stays valid if the model changes its map.
template <typename Map>
auto optionalValue(const Map& map, const QString& key) -> std::optional<typename Map::mapped_type> {
    const auto found = map.constFind(key);
    if (found == map.constEnd()) return std::nullopt;
    return *found;
}

}  // namespace

// The role names listed here are the keys the rebuild functions put in their rows; a name changed
// on one side only leaves that role without its value.
DiagnosticsScreenModel::DiagnosticsScreenModel(QObject* parent)
    : QObject(parent),
      scheduler_(DelayScheduler::system()),
      cards_(new VariantRowsModel({u"categoryId"_s, u"title"_s, u"description"_s, u"icon"_s, u"tint"_s,
                                   u"markKind"_s, u"markSymbol"_s, u"markTone"_s, u"markSize"_s, u"borderColor"_s,
                                   u"state"_s, u"checkableHere"_s, u"notCheckedNote"_s},
                                  this)),
      commandRows_(new VariantRowsModel({u"rowId"_s, u"markSymbol"_s, u"markTone"_s, u"title"_s, u"stateLabel"_s,
                                         u"stateTone"_s, u"command"_s, u"snippet"_s},
                                        this)),
      eventRows_(new VariantRowsModel({u"rowId"_s, u"symbol"_s, u"tone"_s, u"symbolSize"_s, u"text"_s, u"weight"_s},
                                      this)),
      runningApps_(new VariantRowsModel({u"appId"_s, u"name"_s, u"pidText"_s, u"icon"_s, u"status"_s,
                                         u"statusTone"_s, u"busy"_s},
                                        this)) {
    // No model is set yet, so these functions do nothing when called, but they exist and can be
    // called without a check.
    engine_ = defaultEngine();
}

DiagnosticsScreenModel::~DiagnosticsScreenModel() = default;

QObject* DiagnosticsScreenModel::cards() const { return cards_; }
QObject* DiagnosticsScreenModel::commandRows() const { return commandRows_; }
QObject* DiagnosticsScreenModel::eventRows() const { return eventRows_; }
QObject* DiagnosticsScreenModel::runningApps() const { return runningApps_; }

QObject* DiagnosticsScreenModel::troubleshootObject() const { return model_.data(); }

// An object of another type casts to null, which has the same effect as clearing the model.
void DiagnosticsScreenModel::setTroubleshootObject(QObject* model) {
    setTroubleshoot(qobject_cast<TroubleshootModel*>(model));
}

// The order matters: the old model is disconnected, the engine is bound to the new one, its
// signals are connected, and the rows are rebuilt before the change is announced. A listener to
// the signal therefore reads the new model's data.
void DiagnosticsScreenModel::setTroubleshoot(TroubleshootModel* model) {
    if (model_ == model) return;
    for (const auto& connection : connections_) disconnect(connection);
    connections_.clear();
    model_ = model;
    // The default functions hold the model they were created with, so they must be made again for
    // the new one. The overrides are then laid on top, or a replaced operation would fall back to
    // the default.
    engine_ = defaultEngine();
    setEngine(overrides_);
    if (model_ != nullptr) {
        // Any published change of the troubleshooting state redraws what depends on it; the
        // card list tells its views only the rows that changed.
        const QMetaObject* meta = model_->metaObject();
        // The slot is found by its text name, so onModelChanged must stay a declared slot without
        // parameters. Renaming it without changing the string gives index -1 and no connection.
        const QMetaMethod onChange = metaObject()->method(metaObject()->indexOfSlot("onModelChanged()"));
        // Starting at the offset covers the properties of the model's own class and leaves out
        // inherited ones such as objectName.
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            // A property without a notify signal cannot announce a change, so there is nothing to
            // connect.
            if (!property.hasNotifySignal()) continue;
            connections_ << connect(model_, property.notifySignal(), this, onChange);
        }
    }
    rebuildAll();
    Q_EMIT troubleshootChanged();
}

void DiagnosticsScreenModel::setFrench(bool french) {
    if (french_ == french) return;
    french_ = french;
    // The rows and the view map hold finished texts, not language pairs, so they must be written
    // again before the signal goes out.
    rebuildAll();
    Q_EMIT frenchChanged();
}

// Replaces only the operations that are set in the argument; an empty one leaves the current
// function in place. A test can thus replace a single operation and keep the rest.
void DiagnosticsScreenModel::setEngine(Engine engine) {
    const auto keep = [](auto& target, auto& source) {
        if (source) target = source;
    };
    keep(engine_.startSmartDiagnosis, engine.startSmartDiagnosis);
    keep(engine_.forceSmartResolution, engine.forceSmartResolution);
    keep(engine_.cancelSmartDiagnosis, engine.cancelSmartDiagnosis);
    keep(engine_.answerPendingPrompt, engine.answerPendingPrompt);
    keep(engine_.choosePendingPromptOption, engine.choosePendingPromptOption);
    keep(engine_.changeSmartProblem, engine.changeSmartProblem);
    keep(engine_.resolvePendingRepairApproval, engine.resolvePendingRepairApproval);
    keep(engine_.chooseSmartTroubleshootFolder, engine.chooseSmartTroubleshootFolder);
    keep(engine_.refreshDiagnosticDiskTargets, engine.refreshDiagnosticDiskTargets);
    keep(engine_.setDiagnosticSelectedDisk, engine.setDiagnosticSelectedDisk);
    keep(engine_.refreshDiagnosticRunningApps, engine.refreshDiagnosticRunningApps);
    keep(engine_.clearDiagnosticRunningAppCache, engine.clearDiagnosticRunningAppCache);
    keep(engine_.forceQuitDiagnosticRunningApp, engine.forceQuitDiagnosticRunningApp);
    keep(engine_.requestMacRestart, engine.requestMacRestart);
    // Kept for setTroubleshoot, which starts from fresh defaults and applies these again.
    overrides_ = std::move(engine);
}

// Fills in all the operations that setEngine can replace, so the methods below call them without
// testing for an empty function.
DiagnosticsScreenModel::Engine DiagnosticsScreenModel::defaultEngine() const {
    // The functions hold a guarded pointer by value: it becomes null when the model is deleted,
    // and each function then does nothing.
    const QPointer<TroubleshootModel> model = model_;
    Engine e;
    e.startSmartDiagnosis = [model](const QString& id) {
        if (model) model->startSmartDiagnosis(id);
    };
    e.forceSmartResolution = [model](const QString& id) {
        if (model) model->forceSmartResolution(id);
    };
    e.cancelSmartDiagnosis = [model](const QString& id, bool restart) {
        if (model) model->cancelSmartDiagnosis(id, restart);
    };
    e.answerPendingPrompt = [model](const QString& id, bool yes) {
        if (model) model->answerPendingPrompt(id, yes);
    };
    e.choosePendingPromptOption = [model](const QString& id, const QString& choice) {
        if (model) model->choosePendingPromptOption(id, choice);
    };
    e.changeSmartProblem = [model](const QString& id) {
        if (model) model->changeSmartProblem(id);
    };
    e.resolvePendingRepairApproval = [model](const QString& id, bool approved) {
        if (model) model->resolvePendingRepairApproval(id, approved);
    };
    e.chooseSmartTroubleshootFolder = [model](const QString& id) {
        if (model) model->chooseSmartPermissionFolder(id);
    };
    e.refreshDiagnosticDiskTargets = [model] {
        if (model) model->refreshDiagnosticDiskTargets();
    };
    e.setDiagnosticSelectedDisk = [model](const QString& id) {
        if (model) model->setDiagnosticSelectedDisk(id);
    };
    e.refreshDiagnosticRunningApps = [model] {
        if (model) model->refreshDiagnosticRunningApps();
    };
    e.clearDiagnosticRunningAppCache = [model](qint64 appId) {
        if (model) model->clearDiagnosticAppCache(appId);
    };
    e.forceQuitDiagnosticRunningApp = [model](qint64 appId) {
        if (model) model->forceQuitDiagnosticApp(appId);
    };
    e.requestMacRestart = [model] {
        if (model) model->requestMacRestart();
    };
    return e;
}

int DiagnosticsScreenModel::gridColumns(double contentWidth) { return diagnosticGridColumns(contentWidth); }

QVariantMap DiagnosticsScreenModel::emblemFrame(double seconds) {
    const EmblemFrame f = diagnosisEmblemFrame(seconds);
    return {{u"rotation"_s, f.rotation}, {u"pulse"_s, f.pulse},  {u"dot1x"_s, f.dot1x}, {u"dot1y"_s, f.dot1y},
            {u"dot2x"_s, f.dot2x},       {u"dot2y"_s, f.dot2y},  {u"dot3x"_s, f.dot3x}, {u"dot3y"_s, f.dot3y}};
}

// A category that has never run has no entry in the map and counts as idle, as does having no
// model.
SmartTroubleshootState DiagnosticsScreenModel::stateOf(const QString& categoryId) const {
    if (model_ == nullptr) return SmartTroubleshootState::idle();
    return model_->smartTroubleshootStates().value(categoryId, SmartTroubleshootState::idle());
}

// --- Operations -------------------------------------------------------------------------------

void DiagnosticsScreenModel::openDiagnosticCategory(const QString& categoryId) {
    if (model_ == nullptr) return;
    // The state the card showed when it was tapped decides whether the run starts.
    const SmartTroubleshootState shown = stateOf(categoryId);
    // Must come after the state was read: publishing the selection runs connected code, which
    // could change the state that decides the tap's effect.
    model_->setSelectedDiagnosticCategoryId(categoryId);
    model_->setDiagnosticDetailsExpanded(false);
    // A tap runs one engine operation at most. With openOnly the category simply opens on the
    // state it already has.
    switch (cardTapEffect(categoryId, shown)) {
    case CardTapEffect::refreshDiskTargets: engine_.refreshDiagnosticDiskTargets(); break;
    case CardTapEffect::startDiagnosis: engine_.startSmartDiagnosis(categoryId); break;
    case CardTapEffect::openOnly: break;
    }
}

// Only the selection and the details flag change. A run in progress is not cancelled and its card
// goes on showing its state.
void DiagnosticsScreenModel::closeDiagnosticCategory() {
    if (model_ == nullptr) return;
    model_->setSelectedDiagnosticCategoryId({});
    model_->setDiagnosticDetailsExpanded(false);
}

// Serves the start button of an open category and folds the details away for the new run. Without
// a selected category nothing happens.
void DiagnosticsScreenModel::startCategoryDiagnosis() {
    if (model_ == nullptr) return;
    const QString id = model_->selectedDiagnosticCategoryId();
    if (id.isEmpty()) return;
    model_->setDiagnosticDetailsExpanded(false);
    // The refresh is requested before the start so that the disk run does not begin from an older
    // request for targets.
    if (id == diskCategoryId) engine_.refreshDiagnosticDiskTargets();
    engine_.startSmartDiagnosis(id);
}

// The same start as startCategoryDiagnosis, except that the details stay open or closed as they
// were.
void DiagnosticsScreenModel::startFromIdleView() {
    if (model_ == nullptr) return;
    const QString id = model_->selectedDiagnosticCategoryId();
    if (id.isEmpty()) return;
    if (id == diskCategoryId) engine_.refreshDiagnosticDiskTargets();
    engine_.startSmartDiagnosis(id);
}

// Goes straight to the forced resolution and requests no disk refresh, even for the disk category.
void DiagnosticsScreenModel::forceCategoryResolution() {
    if (model_ == nullptr) return;
    const QString id = model_->selectedDiagnosticCategoryId();
    if (id.isEmpty()) return;
    model_->setDiagnosticDetailsExpanded(false);
    engine_.forceSmartResolution(id);
}

void DiagnosticsScreenModel::cancelCategoryDiagnosis() {
    if (model_ == nullptr) return;
    // The id is copied before the selection is cleared below, because the delayed check still
    // needs to know which category was cancelled.
    const QString id = model_->selectedDiagnosticCategoryId();
    if (id.isEmpty()) return;
    // False asks for a plain cancel, not a cancel followed by a restart.
    engine_.cancelSmartDiagnosis(id, false);
    model_->setDiagnosticDetailsExpanded(false);
    model_->setSelectedDiagnosticCategoryId({});
    // A run that was already winding down may publish a state again just after the cancel: a
    // second cancel 0.25 s later settles it, unless the user opened a category meanwhile.
    const QPointer<DiagnosticsScreenModel> self(this);
    scheduler_->schedule(std::chrono::milliseconds{250}, [self, id] {
        // The screen model or its troubleshooting model may be gone after the delay, so both are
        // checked before use.
        if (self == nullptr || self->model_ == nullptr) return;
        // An open category, even the same one, may mean a new run that a second cancel would stop.
        if (!self->model_->selectedDiagnosticCategoryId().isEmpty()) return;
        // Already idle means the first cancel was enough.
        if (self->stateOf(id).is<SmartTroubleshootState::Idle>()) return;
        self->engine_.cancelSmartDiagnosis(id, false);
    });
}

void DiagnosticsScreenModel::toggleDiagnosticDetails() {
    if (model_ != nullptr) model_->setDiagnosticDetailsExpanded(!model_->diagnosticDetailsExpanded());
}

// Disks may have been connected or removed since the last look, so showing the disk view asks for
// the list again. Other categories need nothing.
void DiagnosticsScreenModel::diagnosisViewShown() {
    if (model_ != nullptr && model_->selectedDiagnosticCategoryId() == diskCategoryId)
        engine_.refreshDiagnosticDiskTargets();
}

// The answer goes to the category selected at the moment of the call; the view passes no id of its
// own.
void DiagnosticsScreenModel::answerPrompt(bool yes) {
    if (model_ != nullptr) engine_.answerPendingPrompt(model_->selectedDiagnosticCategoryId(), yes);
}

void DiagnosticsScreenModel::choosePromptOption(const QString& choiceId) {
    if (model_ != nullptr) engine_.choosePendingPromptOption(model_->selectedDiagnosticCategoryId(), choiceId);
}

void DiagnosticsScreenModel::changeProblem() {
    if (model_ != nullptr) engine_.changeSmartProblem(model_->selectedDiagnosticCategoryId());
}

// Sends approval only. The engine function also accepts false, but this class offers no action
// that passes it.
void DiagnosticsScreenModel::resolveRepair() {
    if (model_ != nullptr) engine_.resolvePendingRepairApproval(model_->selectedDiagnosticCategoryId(), true);
}

void DiagnosticsScreenModel::chooseFolder() {
    if (model_ != nullptr) engine_.chooseSmartTroubleshootFolder(model_->selectedDiagnosticCategoryId());
}

// Needs no model check of its own, because the default engine function tests its pointer. The same
// holds for the disk and application calls that follow.
void DiagnosticsScreenModel::requestRestart() { engine_.requestMacRestart(); }

void DiagnosticsScreenModel::refreshDiskTargets() { engine_.refreshDiagnosticDiskTargets(); }

void DiagnosticsScreenModel::selectDiskTarget(const QString& targetId) { engine_.setDiagnosticSelectedDisk(targetId); }

void DiagnosticsScreenModel::runningAppsPanelShown() { engine_.refreshDiagnosticRunningApps(); }

void DiagnosticsScreenModel::refreshRunningApps() { engine_.refreshDiagnosticRunningApps(); }

// The action names come from the view as text. One that is neither of these two is ignored.
void DiagnosticsScreenModel::performRunningAppAction(const QString& action, qint64 appId) {
    if (action == u"clearCache"_s)
        engine_.clearDiagnosticRunningAppCache(appId);
    else if (action == u"forceQuit"_s)
        engine_.forceQuitDiagnosticRunningApp(appId);
}

// --- Derived state ------------------------------------------------------------------------------

void DiagnosticsScreenModel::onModelChanged() { rebuildAll(); }

// The three parts read the model independently, so their order does not matter. Calling this often
// is acceptable because the view map is compared before it is announced.
void DiagnosticsScreenModel::rebuildAll() {
    rebuildCards();
    rebuildView();
    rebuildRunningApps();
}

// Without a model the row list stays empty and is still set, which clears cards left from a former
// model.
void DiagnosticsScreenModel::rebuildCards() {
    QList<QVariantMap> rows;
    if (model_ != nullptr) {
        for (const DiagnosticCategory& category : model_->diagnosticCategories()) {
            const SmartTroubleshootState state = stateOf(category.id);
            // The mark depends on the events as well as the state, so two completed categories can
            // show different marks.
            const CardStatusMark mark = cardStatusMark(state, model_->smartTroubleshootEvents().value(category.id));
            const bool checkable = model_->categoryCheckableHere(category.id);
            rows.append({{u"categoryId"_s, category.id},
                         {u"checkableHere"_s, checkable},
                         {u"notCheckedNote"_s, checkable ? QString() : pick(troubleshoot::notCheckedHere().fr,
                                                                              troubleshoot::notCheckedHere().en)},
                         {u"title"_s, pick(category.titleFR, category.titleEN)},
                         {u"description"_s, pick(category.descriptionFR, category.descriptionEN)},
                         {u"icon"_s, resolvedSymbolName(category.icon, u"questionmark.circle"_s)},
                         {u"tint"_s, category.color.argbHex()},
                         {u"markKind"_s, markKindName(mark.kind)},
                         {u"markSymbol"_s, mark.symbol},
                         {u"markTone"_s, mark.tone},
                         {u"markSize"_s, mark.size},
                         {u"borderColor"_s, cardBorderColor(state)},
                         {u"state"_s, stateName(state)}});
        }
    }
    cards_->setRows(std::move(rows));
}

// The status texts and the busy flag come from the model, so the result of an action appears here
// once the model publishes it.
void DiagnosticsScreenModel::rebuildRunningApps() {
    QList<QVariantMap> rows;
    if (model_ != nullptr) {
        for (const DiagnosticRunningApp& app : model_->diagnosticRunningApps()) {
            rows.append({{u"appId"_s, app.id},
                         {u"name"_s, app.name},
                         {u"pidText"_s, QString(u"PID "_s + QString::number(app.pid))},
                         {u"icon"_s, app.icon.value_or(QString())},
                         {u"status"_s, pick(app.statusFR, app.statusEN)},
                         {u"statusTone"_s, runningAppStatusTone(app.lastActionSucceeded)},
                         {u"busy"_s, app.isBusy}});
        }
    }
    runningApps_->setRows(std::move(rows));
}

// Builds a whole new map each time instead of changing the old one, so no value from a previously
// open category can remain. With nothing open the map holds only hasOpenCategory, which views must
// test before reading other keys.
void DiagnosticsScreenModel::rebuildView() {
    QVariantMap v;
    QList<QVariantMap> commandRows;
    QList<QVariantMap> eventRows;
    const std::optional<DiagnosticCategory> open =
        model_ == nullptr ? std::nullopt
                          : selectedCategory(model_->diagnosticCategories(), model_->selectedDiagnosticCategoryId());
    v[u"hasOpenCategory"_s] = open.has_value();
    if (open) {
        const DiagnosticCategory& category = *open;
        // Refers into the local optional, which lives to the end of the function, so the
        // references stay valid throughout the block.
        const QString& id = category.id;
        const SmartTroubleshootState state = stateOf(id);
        const QList<TroubleshootEvent> events = model_->smartTroubleshootEvents().value(id);
        const auto pendingPrompt = optionalValue(model_->smartTroubleshootPendingPrompt(), id);
        const auto pendingRepair = state.is<SmartTroubleshootState::WaitingForUser>()
                                       ? optionalValue(model_->smartTroubleshootPendingRepair(), id)
                                       : std::nullopt;
        const bool isDisk = id == diskCategoryId;
        const bool completed = state.is<SmartTroubleshootState::Completed>();
        const bool active = isActive(state);
        const auto selectedDisk = model_->selectedDiagnosticDiskTarget();
        // A category without a recorded mode counts as normal.
        const bool forced = model_->smartTroubleshootModeByCategory().value(id, SmartTroubleshootMode::normal) ==
                            SmartTroubleshootMode::forceResolve;

        v[u"categoryId"_s] = id;
        v[u"isDisk"_s] = isDisk;
        v[u"isApplications"_s] = id == applicationsCategoryId;
        v[u"title"_s] = pick(category.titleFR, category.titleEN);
        v[u"description"_s] = pick(category.descriptionFR, category.descriptionEN);
        v[u"icon"_s] = resolvedSymbolName(category.icon, u"questionmark.circle"_s);
        v[u"tint"_s] = category.color.argbHex();
        v[u"state"_s] = stateName(state);
        v[u"isActive"_s] = active;
        v[u"detailsExpanded"_s] = model_->diagnosticDetailsExpanded();

        // Header and idle view.
        const LabeledSymbol start = diagnosisStartLabel(isDisk, completed);
        v[u"showsStartButton"_s] = !active;
        v[u"startLabel"_s] = start.text.pick(french_);
        v[u"startSymbol"_s] = start.symbol;
        // A disk run needs a selected target, so its button stays disabled until there is one.
        // Other categories can always start.
        v[u"startEnabled"_s] = !isDisk || selectedDisk.has_value();
        const LabeledSymbol idleStart = idleStartLabel(isDisk);
        v[u"idleStartLabel"_s] = idleStart.text.pick(french_);
        v[u"idleStartSymbol"_s] = idleStart.symbol;
        // When the category cannot be checked on this system, the hint says so in place of the
        // usual invitation to start.
        const bool checkable = model_->categoryCheckableHere(id);
        v[u"checkableHere"_s] = checkable;
        v[u"idleHint"_s] = checkable ? idleHint(isDisk).pick(french_)
                                     : pick(troubleshoot::categoryNotChecked().fr, troubleshoot::categoryNotChecked().en);

        // Step card.
        const int total = totalSteps(category);
        const int stepIndex = diagnosticStepIndex(state, category, events);
        v[u"diagnosticStepIndex"_s] = stepIndex;
        v[u"totalSteps"_s] = total;
        // The index counts from zero and the display from one: index 2 of 7 steps reads "3/7".
        v[u"stepCounterText"_s] = QString(QString::number(stepIndex + 1) + u"/"_s + QString::number(total));
        v[u"progress"_s] = diagnosticProgress(state, stepIndex, total);
        v[u"diagnosticStepTitle"_s] = diagnosticStepTitle(pendingPrompt, category, stepIndex).pick(french_);
        const auto repairRunning = repairInProgress(category, model_->diagnosticRepairResults());
        // The in-progress line depends on the recorded repair results, not on the run's state, and
        // its text is empty when no repair is running.
        v[u"showsFixInProgress"_s] = repairRunning.has_value();
        v[u"fixInProgressText"_s] = repairRunning ? fixInProgressText(*repairRunning).pick(french_) : QString();
        // The note depends on whether the run is forced and on the detail of the last step that
        // found a problem.
        const AnomalyNote note = anomalyNote(forced, lastStepProblemDetail(events));
        v[u"anomalySymbol"_s] = note.symbol;
        v[u"anomalyTone"_s] = note.tone;
        v[u"anomalyText"_s] = note.text.pick(french_);
        v[u"firstStepIsChoice"_s] = firstStepIsChoice(category);
        v[u"showsControls"_s] = state.is<SmartTroubleshootState::WaitingForUser>() ||
                                state.is<SmartTroubleshootState::WaitingForPrompt>();

        // Question.
        const bool asks = state.is<SmartTroubleshootState::WaitingForPrompt>() && pendingPrompt.has_value();
        v[u"hasPendingPrompt"_s] = asks;
        // asks is true only when the prompt has a value, so testing it first makes the access to
        // pendingPrompt valid. Keep that order here and in the uses below.
        v[u"showsFixedBadge"_s] = asks && isPostFixQuestion(pendingPrompt->prompt);
        v[u"fixedBadgeText"_s] = fixedConfirmationText(lastStepOKDetail(events)).pick(french_);
        v[u"showsChoiceButtons"_s] = asks && showsChoiceButtons(pendingPrompt->prompt);
        // Left empty when no question is being asked, so old choices cannot remain on screen.
        QVariantList choices;
        if (asks)
            for (const auto& choice : pendingPrompt->prompt.choices)
                choices.append(QVariantMap{{u"choiceId"_s, choice.id}, {u"label"_s, pick(choice.labelFR, choice.labelEN)}});
        v[u"promptChoices"_s] = choices;

        // Shell step line.
        const auto line = active ? currentShellStepLine(model_->smartTroubleshootShellTimeline().value(id), state)
                                 : std::nullopt;
        v[u"hasShellStepLine"_s] = line.has_value();
        // A question waiting for its answer has no result yet: it reads as awaiting, never as failed.
        const ShellStepRowLook look = asks ? awaitingAnswerStepRow()
                                           : shellTimelineStepRow(line ? line->status : SmartShellStepStatus::running);
        // With no line the title is empty while the symbol and status keys still hold the look of
        // a running step, as filler. Views must go by hasShellStepLine.
        v[u"shellStepTitle"_s] = line ? line->title.pick(french_) : QString();
        v[u"shellStepSpinner"_s] = look.spinner;
        v[u"shellStepSymbol"_s] = look.symbol;
        v[u"shellStepSymbolTone"_s] = look.symbolTone;
        v[u"shellStepStatusText"_s] = look.statusText.pick(french_);
        v[u"shellStepStatusTone"_s] = look.statusTone;

        // Approval card.
        v[u"hasPendingRepair"_s] = pendingRepair.has_value();
        // These keys exist in the map only while a repair awaits approval, so hasPendingRepair has
        // to be read first. The repair is taken only in the WaitingForUser state, even if the
        // model still holds one in another state.
        if (pendingRepair) {
            const DiagnosticRepair& repair = *pendingRepair;
            const auto selectedPath = optionalValue(model_->smartTroubleshootSelectedFolderPaths(), id);
            const auto check = optionalValue(model_->smartTroubleshootFolderPermissionChecks(), id);
            v[u"riskTone"_s] = riskTone(repair.risk);
            v[u"riskSymbol"_s] = riskSymbolName(repair.risk);
            v[u"riskLabel"_s] = riskLabel(repair.risk).pick(french_);
            v[u"repairTitle"_s] = pick(repair.titleFR, repair.titleEN);
            v[u"repairDescription"_s] = pick(repair.descriptionFR, repair.descriptionEN);
            v[u"repairWarning"_s] = repairWarning(repair).pick(french_);
            v[u"requiresFolder"_s] = repair.requiresFolderSelection;
            // An empty path counts as no folder chosen, the same as a missing entry.
            const bool hasPath = selectedPath && !selectedPath->isEmpty();
            v[u"hasSelectedFolder"_s] = hasPath;
            v[u"selectedFolderPath"_s] = hasPath ? *selectedPath : QString();
            const bool showsCheck = showsFolderCheckLine(selectedPath, check);
            v[u"showsFolderCheck"_s] = showsCheck;
            // Before a check exists the unknown look stands in, so the symbol and tone always have
            // a value. The spinner is also tied to showsCheck and cannot turn on a hidden line.
            const FolderCheckLook checkLook = folderCheckLook(check ? check->state : FolderPermissionCheckState::unknown);
            v[u"folderCheckSpinner"_s] = showsCheck && checkLook.spinner;
            v[u"folderCheckSymbol"_s] = checkLook.symbol;
            v[u"folderCheckTone"_s] = checkLook.tone;
            v[u"folderCheckText"_s] = check ? pick(check->detailFR, check->detailEN) : QString();
            // Decided from the repair, the path and the check together, so the button follows each
            // new check result after the next rebuild.
            v[u"canResolve"_s] = canResolve(repair, selectedPath, check);
        }

        // Outcome.
        const bool allResolved = completed && state.as<SmartTroubleshootState::Completed>()->allResolved;
        // Worked out in each state, not just at the end. Until the run is completed allResolved is
        // false, so these keys mean something only once the state is "completed".
        const OutcomeSummary summary = outcomeSummary(allResolved, events);
        v[u"outcomeResolved"_s] = summary.resolved;
        // Nothing could be checked here: neither a success nor a problem.
        v[u"outcomeNeutral"_s] = allResolved && nothingCheckedHere(events);
        v[u"outcomeShowsStatusLine"_s] = summary.showsStatusLine;
        v[u"outcomeSymbol"_s] = summary.symbol;
        v[u"outcomeTitle"_s] = summary.title.pick(french_);
        v[u"outcomeSentence"_s] = summary.sentence.pick(french_);
        v[u"networkResetApplied"_s] = networkResetApplied(events);
        v[u"bluetoothResetApplied"_s] = bluetoothResetApplied(events);
        // Either reset is enough to ask for a restart.
        v[u"needsRestart"_s] = networkResetApplied(events) || bluetoothResetApplied(events);
        v[u"offerForce"_s] = hasNoProblemSummary(events);
        v[u"remainingCount"_s] = remainingCount(events);

        const QList<TroubleshootCommandExecution> history = model_->smartTroubleshootCommandHistory().value(id);
        // Says which of the two lists to show: command rows when there is a history, event rows
        // otherwise.
        v[u"showsCommandRows"_s] = !history.isEmpty();
        for (const TroubleshootCommandExecution& execution : history) {
            const CommandRow row = troubleshootCommandRow(execution);
            // The execution's own id serves as the row id, so a row keeps its identity from one
            // rebuild to the next.
            commandRows.append({{u"rowId"_s, execution.id.toString(QUuid::WithoutBraces)},
                                {u"markSymbol"_s, row.markSymbol},
                                {u"markTone"_s, row.markTone},
                                {u"title"_s, row.title.pick(french_)},
                                {u"stateLabel"_s, row.state.pick(french_)},
                                {u"stateTone"_s, row.stateTone},
                                {u"command"_s, row.command},
                                {u"snippet"_s, row.snippet.pick(french_)}});
        }
        // Events fill their list only when no command was recorded, so the details never show both
        // lists at once.
        if (history.isEmpty()) {
            for (const TroubleshootEvent& event : events) {
                const auto row = troubleshootEventRow(event);
                // Some events have no line of their own and are left out, so there can be fewer
                // rows than events.
                if (!row) continue;
                eventRows.append({{u"rowId"_s, event.id()},
                                  {u"symbol"_s, row->symbol},
                                  {u"tone"_s, row->tone},
                                  {u"symbolSize"_s, row->symbolSize},
                                  {u"text"_s, row->text.pick(french_)},
                                  {u"weight"_s, weightName(row->weight)}});
            }
        }

        // Disk chooser.
        QVariantList targets;
        // Stays at -1 when the selected id is not in the list, meaning no entry is highlighted.
        int selectedIndex = -1;
        const auto& diskTargets = model_->diagnosticDiskTargets();
        for (qsizetype i = 0; i < diskTargets.size(); ++i) {
            const DiagnosticDiskTarget& target = diskTargets.at(i);
            // The test for a negative index keeps the first match should two targets share an id.
            if (target.id == model_->diagnosticSelectedDiskId() && selectedIndex < 0) selectedIndex = int(i);
            targets.append(QVariantMap{{u"targetId"_s, target.id}, {u"text"_s, diskTargetMenuText(target)}});
        }
        v[u"diskTargets"_s] = targets;
        v[u"hasDiskTargets"_s] = !targets.isEmpty();
        v[u"selectedDiskIndex"_s] = selectedIndex;
        // Also requires a non-empty list, so a remembered selection does not count while no
        // targets are known.
        v[u"hasSelectedDisk"_s] = selectedDisk.has_value() && !targets.isEmpty();
        // The disk keys are written only when a target is selected; without one they are missing
        // from the map, not empty.
        if (selectedDisk) {
            const DiskUsage usage = diskUsage(*selectedDisk);
            // A negative count of free bytes is shown as zero.
            const qint64 freeBytes = std::max<qint64>(0, selectedDisk->freeBytes);
            v[u"diskName"_s] = selectedDisk->displayName;
            v[u"diskInfoLine"_s] = QString(selectedDisk->mountPoint + u" • "_s + selectedDisk->filesystem + u" • "_s +
                                           selectedDisk->deviceIdentifier);
            v[u"diskUsageLine"_s] =
                QString(pick(u"Utilisé: "_s, u"Used: "_s) + ByteCountFormatter::fileSize(usage.usedBytes, french_) +
                        pick(u" • Libre: "_s, u" • Free: "_s) + ByteCountFormatter::fileSize(freeBytes, french_));
            v[u"diskFraction"_s] = usage.fraction;
            v[u"diskPercentText"_s] = QString(QString::number(usage.percent) + u"%"_s);
            // Orange and yellow are the warning levels; below them the gauge keeps the category's
            // own colour.
            v[u"diskGaugeTone"_s] = usage.gauge == GaugeTone::orange   ? tone::of(SystemColor::orange)
                                    : usage.gauge == GaugeTone::yellow ? tone::of(SystemColor::yellow)
                                                                       : tone::category;
        }
    }
    // Set outside the block above, so closing the category empties both lists.
    commandRows_->setRows(std::move(commandRows));
    eventRows_->setRows(std::move(eventRows));
    // A rebuild follows each notify signal, and many of them change nothing shown here. Comparing
    // first keeps the views from evaluating their bindings again for an equal map.
    if (v != view_) {
        view_ = std::move(v);
        Q_EMIT viewChanged();
    }
}

}  // namespace velmoras
