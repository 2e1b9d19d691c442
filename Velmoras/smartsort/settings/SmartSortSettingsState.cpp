/*
 * Connects the settings sheet to the wizard state and the smart-sort model. Edits go to the model,
 * whose change signals then refill the two row models, so the rows follow the model and not the
 * edit itself. The expanded card and the keyword being typed live in the wizard state and come
 * back through its signals. Without a model the setters do nothing and the getters fall back to
 * defaults. Folder choices pass through one pending request at a time, answered either by the
 * picker or by a fallback dialog.
 */
#include "Velmoras/smartsort/settings/SmartSortSettingsState.h"

#include "Velmoras/model/Localized.h"
#include "Velmoras/model/RawEnum.h"
#include "Velmoras/platform/FolderPicker.h"
#include "Velmoras/platform/LocalModels.h"
#include "Velmoras/smartsort/SmartSortModel.h"
#include "Velmoras/smartsort/SmartSortWizardState.h"
#include "Velmoras/smartsort/review/SmartSortReviewTexts.h"
#include "Velmoras/smartsort/settings/SmartSortSettingsRules.h"

#include <QUrl>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// QUuid::fromString gives a null id for text it cannot parse, so malformed text and "no id" both
// end as an empty optional.
std::optional<QUuid> idOf(const QString& text) {
    const QUuid id = QUuid::fromString(text);
    if (id.isNull()) return std::nullopt;
    return id;
}

// Titles come in allCases order, the same order caseAt and indexOf use, so a position in a list of
// options converts to its value and back.
template <typename E>
QStringList titlesOf() {
    QStringList titles;
    for (const E value : allCases<E>()) titles.append(localizedTitle(value));
    return titles;
}

template <typename E>
std::optional<E> caseAt(int index) {
    const auto all = allCases<E>();
    // Also rejects -1, which a selector without a selection can send.
    if (index < 0 || index >= static_cast<int>(all.size())) return std::nullopt;
    return all[static_cast<std::size_t>(index)];
}

template <typename E>
int indexOf(E value) {
    const auto all = allCases<E>();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i] == value) return static_cast<int>(i);
    return -1;
}

// Reads a row in the numbering of the destinations tab, which leaves out the predictions that are
// not listed.
std::optional<SmartSortNamePrediction> listedAt(int row) {
    const auto& listed = smartSortListedPredictions();
    if (row < 0 || row >= listed.size()) return std::nullopt;
    return listed[row];
}

// Gives the position among all the enum's cases, which is what the model's override calls are
// passed. It can differ from the tab's row: each unlisted case declared before a prediction shifts
// its position by one.
int indexOfAllCases(SmartSortNamePrediction prediction) { return indexOf(prediction); }

}  // namespace

// Both row models are children of this object and are destroyed with it. The clock and the
// language-model check are kept as callables and asked at each use, so their answers are not
// frozen at construction. The wizard must exist already, as the connections below are made to it.
SmartSortSettingsState::SmartSortSettingsState(SmartSortWizardState* wizard, QObject* parent)
    : QObject(parent),
      wizard_(wizard),
      predictionRows_(new SmartSortPredictionRowsModel(this)),
      overrideRows_(new SmartSortOverrideRowsModel(this)),
      now_([] { return QDateTime::currentDateTimeUtc(); }),
      languageModelAvailable_([] { return LocalModels::current()->languageModelAvailable(); }) {
    connect(wizard, &SmartSortWizardState::smartSortNewKeywordTextChanged, this, &SmartSortSettingsState::newKeywordTextChanged);
    connect(wizard, &SmartSortWizardState::smartSortExpandedPredictionIdChanged, this,
            [this] { predictionRows_->setExpandedId(expandedId()); });
    // A name typed in the open card is kept when the sheet closes.
    connect(wizard, &SmartSortWizardState::smartSortShowSettingsChanged, this, [this] {
        // Acts only once the sheet is hidden and a card is expanded; the wizard still holds the
        // card's id at this point.
        if (!wizard_->smartSortShowSettings() && expandedId()) commitPredictionName(wizard_->smartSortExpandedPredictionId());
    });
}

void SmartSortSettingsState::setModel(SmartSortModel* model) {
    // Connections to the previous model go first, so that its later changes cannot overwrite rows
    // that now belong to the new one.
    for (const auto& c : connections_) disconnect(c);
    connections_.clear();
    model_ = model;
    if (model_) {
        connections_ << connect(model_, &SmartSortModel::smartSortCustomPredictionsChanged, this,
                                [this] { predictionsDidChange(); });
        connections_ << connect(model_, &SmartSortModel::smartSortPredictionOverridesChanged, this,
                                [this] { overrideRows_->setOverrides(model_->smartSortPredictionOverrides()); });
        // The signals can share one list because they have the same pointer type. All of them lead
        // to generalChanged, so a change in one general setting announces the whole group.
        for (const auto signal : {&SmartSortModel::smartSortScanDepthChanged, &SmartSortModel::smartSortSortModeChanged,
                                  &SmartSortModel::smartSortDateRangeChanged, &SmartSortModel::smartSortApplyFinderTagsChanged,
                                  &SmartSortModel::smartSortIncludeUnknownsChanged, &SmartSortModel::smartSortMLEnabledChanged,
                                  &SmartSortModel::smartSortMLShowSettingsPromptChanged})
            connections_ << connect(model_, signal, this, &SmartSortSettingsState::generalChanged);
        // Connecting does not replay the current state, so the overrides are read once by hand
        // here and the predictions just below.
        overrideRows_->setOverrides(model_->smartSortPredictionOverrides());
    }
    // Runs without a model too, which empties the prediction cards.
    predictionsDidChange();
    Q_EMIT generalChanged();
}

void SmartSortSettingsState::languageDidChange() {
    // The rows hold no translated text; announcing a change is enough to have titles and folder
    // names computed again.
    predictionRows_->refresh();
    overrideRows_->refresh();
    Q_EMIT languageChanged();
}

bool SmartSortSettingsState::french() const { return wizard_ && wizard_->french(); }

QStringList SmartSortSettingsState::tabTitles() const {
    return french() ? QStringList{u"Général"_s, u"Prédictions"_s, u"Destinations"_s}
                    : QStringList{u"General"_s, u"Predictions"_s, u"Destinations"_s};
}

QStringList SmartSortSettingsState::depthOptions() const { return titlesOf<SmartSortScanDepth>(); }
QStringList SmartSortSettingsState::sortModeOptions() const { return titlesOf<SmartSortSortMode>(); }
QStringList SmartSortSettingsState::dateRangeOptions() const { return titlesOf<SmartSortDateRange>(); }

// Without a model the three indexes fall back to the first option.
int SmartSortSettingsState::depthIndex() const { return model_ ? indexOf(model_->smartSortScanDepth()) : 0; }
int SmartSortSettingsState::sortModeIndex() const { return model_ ? indexOf(model_->smartSortSortMode()) : 0; }
int SmartSortSettingsState::dateRangeIndex() const { return model_ ? indexOf(model_->smartSortDateRange()) : 0; }

void SmartSortSettingsState::setDepthIndex(int index) {
    const auto depth = caseAt<SmartSortScanDepth>(index);
    // An unchanged depth stops here, which saves a needless new estimate of the file count.
    if (!model_ || !depth || *depth == model_->smartSortScanDepth()) return;
    model_->setSmartSortScanDepth(*depth);
    // Must follow the setter, so that the estimate is requested with the new depth in place.
    model_->refreshSmartSortEstimatedFileCount();
}

// Changing the sort mode asks for no new estimate, unlike the depth and the date range.
void SmartSortSettingsState::setSortModeIndex(int index) {
    const auto mode = caseAt<SmartSortSortMode>(index);
    if (model_ && mode) model_->setSmartSortSortMode(*mode);
}

void SmartSortSettingsState::setDateRangeIndex(int index) {
    const auto range = caseAt<SmartSortDateRange>(index);
    // Same guard and order as for the depth.
    if (!model_ || !range || *range == model_->smartSortDateRange()) return;
    model_->setSmartSortDateRange(*range);
    model_->refreshSmartSortEstimatedFileCount();
}

bool SmartSortSettingsState::finderTags() const { return model_ && model_->smartSortApplyFinderTags(); }
void SmartSortSettingsState::setFinderTags(bool on) {
    if (model_) model_->setSmartSortApplyFinderTagsSetting(on);
}

bool SmartSortSettingsState::includeUnknowns() const { return model_ && model_->smartSortIncludeUnknowns(); }
void SmartSortSettingsState::setIncludeUnknowns(bool on) {
    if (model_) model_->setSmartSortIncludeUnknowns(on);
}

bool SmartSortSettingsState::aiSort() const { return model_ && model_->smartSortMLEnabled(); }
void SmartSortSettingsState::setAiSort(bool on) {
    if (model_) model_->setSmartSortMLEnabled(on);
    // The switch draws the model's answer again (a refused switch snaps back to off).
    Q_EMIT generalChanged();
}

bool SmartSortSettingsState::aiPromptShown() const { return model_ && model_->smartSortMLShowSettingsPrompt(); }
void SmartSortSettingsState::setAiPromptShown(bool shown) {
    if (model_) model_->setSmartSortMLShowSettingsPrompt(shown);
}

void SmartSortSettingsState::openAISettings() {
    if (!model_) return;
    model_->openSmartSortAISettings();
    // Stored as finished text in the language of the moment, and set before generalChanged so that
    // whoever reads it on that signal gets the new notice.
    linkNotice_ = french() ? u"Ce système n'a pas de réglages d'Apple Intelligence : rien n'a été ouvert."_s
                           : u"This system has no Apple Intelligence settings: nothing was opened."_s;
    Q_EMIT generalChanged();
}

QString SmartSortSettingsState::aiAvailabilityText() const {
    // An empty text means there is nothing to report. A missing check counts as no language model.
    if (languageModelAvailable_ && languageModelAvailable_()) return {};
    return french() ? u"Modèle de langue sur l'appareil non disponible sur ce système : le tri IA lit le contenu "
                      u"(texte, OCR, métadonnées) sans lui."_s
                    : u"No on-device language model on this system: AI sort reads content (text, OCR, metadata) "
                      u"without it."_s;
}

std::optional<QUuid> SmartSortSettingsState::expandedId() const {
    if (!wizard_) return std::nullopt;
    return idOf(wizard_->smartSortExpandedPredictionId());
}

void SmartSortSettingsState::setExpandedId(std::optional<QUuid> id) {
    // Only the wizard is written. Its change signal then brings the id to the row model, so both
    // stay in step whoever changes it. The id is written without braces, as in the rows'
    // predictionId.
    if (wizard_) wizard_->setSmartSortExpandedPredictionId(id ? id->toString(QUuid::WithoutBraces) : QString());
}

void SmartSortSettingsState::setNewKeywordText(const QString& text) {
    if (wizard_) wizard_->setSmartSortNewKeywordText(text);
}

bool SmartSortSettingsState::canAddKeyword() const {
    // Uses the same trimming as addKeyword, so text made only of spaces and tabs is refused in
    // both places.
    return wizard_ && !smartSortTrimmedKeyword(wizard_->smartSortNewKeywordText()).isEmpty();
}

// The titles follow the order of smartSortMenuBaseFolders, so an item's position can be passed
// back as the base argument of the two base-folder methods.
QStringList SmartSortSettingsState::baseFolderTitles() const {
    QStringList titles;
    for (const auto base : smartSortMenuBaseFolders()) titles.append(localizedTitle(base));
    return titles;
}

void SmartSortSettingsState::predictionsDidChange() {
    predictionRows_->setPredictions(model_ ? model_->smartSortCustomPredictions() : QList<SmartSortCustomPrediction>{});
}

// Common path for changes to one custom prediction. The edit runs on a copy of the list and
// answers whether it changed something worth keeping; on false the model is left untouched.
// Otherwise the whole list is handed back, and with `save` the single prediction is also passed to
// the model's update call. The result is true only if the id was found and the edit accepted.
template <typename Edit>
bool SmartSortSettingsState::editPrediction(const QString& id, Edit&& edit, bool save) {
    const auto wanted = idOf(id);
    if (!model_ || !wanted) return false;
    CustomPredictionList list = model_->smartSortCustomPredictions();
    for (auto& p : list) {
        if (p.id != *wanted) continue;
        if (!edit(p)) return false;
        model_->setSmartSortCustomPredictions(list);
        // p refers into the local list, so it stays valid even if the setter above makes the rows
        // reload.
        if (save) model_->updateSmartSortCustomPrediction(p);
        return true;
    }
    return false;
}

void SmartSortSettingsState::addPrediction() {
    if (!model_) return;
    SmartSortCustomPrediction p = SmartSortCustomPrediction::makeNew(now_());
    p.name = french() ? u"Nouvelle prédiction"_s : u"New prediction"_s;
    p.updatedAt = now_();
    model_->addSmartSortCustomPrediction(p);
    // Comes after the add, so that the expanded id names a prediction the model has already been
    // given.
    setExpandedId(p.id);
}

void SmartSortSettingsState::setPredictionName(const QString& id, const QString& name) {
    // std::exchange stores the new name and returns the old one, so retyping the same name answers
    // false and nothing is sent. The update call is left out while typing; commitPredictionName
    // makes it later.
    editPrediction(id, [&name](SmartSortCustomPrediction& p) { return std::exchange(p.name, name) != name; }, false);
}

void SmartSortSettingsState::commitPredictionName(const QString& id) {
    // Alters nothing; answering true is what makes editPrediction pass the prediction, as it
    // stands in the model, to the update call.
    editPrediction(id, [](SmartSortCustomPrediction&) { return true; }, true);
}

void SmartSortSettingsState::setPredictionEnabled(const QString& id, bool enabled) {
    // The same exchange test as for the name, but a changed switch goes to the update call at
    // once.
    editPrediction(id, [enabled](SmartSortCustomPrediction& p) { return std::exchange(p.isEnabled, enabled) != enabled; }, true);
}

void SmartSortSettingsState::toggleExpanded(const QString& id) {
    const auto wanted = idOf(id);
    if (!wanted) return;
    // Read before anything is written, as it decides both which card to commit and whether this is
    // a collapse. With A open, toggling A closes it and toggling B moves the expansion to B.
    const auto expanded = expandedId();
    // Leaving a card keeps the name typed in it.
    if (expanded) commitPredictionName(expanded->toString(QUuid::WithoutBraces));
    setExpandedId(expanded == wanted ? std::nullopt : wanted);
    // The cards share one keyword draft, so text typed for one card must not turn up in the next.
    setNewKeywordText(QString());
}

void SmartSortSettingsState::deletePrediction(const QString& id) {
    const auto wanted = idOf(id);
    if (model_ && wanted) model_->deleteSmartSortCustomPrediction(*wanted);
}

void SmartSortSettingsState::addKeyword(const QString& id) {
    if (!wizard_) return;
    const QString keyword = smartSortTrimmedKeyword(wizard_->smartSortNewKeywordText());
    if (keyword.isEmpty()) return;
    // Taken once, outside the edit, and used as the prediction's update time.
    const QDateTime now = now_();
    const bool added = editPrediction(
        id,
        [&](SmartSortCustomPrediction& p) {
            // New keywords start with weight 5 and an id of their own, which removeKeyword later
            // needs to find them.
            p.keywords.append(SmartSortWeightedKeyword{QUuid::createUuid(), keyword, 5});
            p.updatedAt = now;
            return true;
        },
        false);
    // If the prediction was not found, the typed keyword stays in the field.
    if (!added) return;
    setNewKeywordText(QString());
    // The append above went without the update call; this makes it, together with any name typed
    // in the card.
    commitPredictionName(id);
}

void SmartSortSettingsState::removeKeyword(const QString& id, const QString& keywordId) {
    const auto kw = idOf(keywordId);
    if (!kw) return;
    // removeIf returns how many keywords it removed. An unknown keyword id gives 0, the edit
    // answers false, and neither the list nor the update call is sent.
    editPrediction(
        id, [&kw](SmartSortCustomPrediction& p) { return p.keywords.removeIf([&kw](const auto& k) { return k.id == *kw; }) > 0; },
        true);
}

void SmartSortSettingsState::choosePredictionBaseFolder(const QString& id, int base) {
    const auto& bases = smartSortMenuBaseFolders();
    if (base < 0 || base >= bases.size()) return;
    const auto folder = path(bases[base]);
    // A base folder may have no path; the destination then stays as it was.
    if (!folder) return;
    choosePredictionFolder(id, *folder);
}

void SmartSortSettingsState::choosePredictionFolder(const QString& id, const QString& folder) {
    // An empty choice is ignored, so it cannot wipe an existing destination.
    if (folder.isEmpty()) return;
    editPrediction(id, [&folder](SmartSortCustomPrediction& p) {
        p.destinationFolder = folder;
        return true;
    }, true);
}

void SmartSortSettingsState::chooseOverrideBaseFolder(int row, int base) {
    const auto prediction = listedAt(row);
    const auto& bases = smartSortMenuBaseFolders();
    if (!prediction || base < 0 || base >= bases.size()) return;
    // The override goes to a subfolder named after the prediction, whereas
    // choosePredictionBaseFolder uses the base folder itself. For the Documents base this means
    // Documents/<folder name> here and Documents there.
    if (const auto folder = smartSortOverrideFolderFor(bases[base], *prediction)) chooseOverrideFolder(row, *folder);
}

void SmartSortSettingsState::chooseOverrideFolder(int row, const QString& folder) {
    const auto prediction = listedAt(row);
    // The row is resolved to its prediction first and then to its position among all cases;
    // passing the row itself could address another prediction.
    if (model_ && prediction && !folder.isEmpty()) model_->chooseSmartSortOverrideFolder(indexOfAllCases(*prediction), folder);
}

void SmartSortSettingsState::resetOverride(int row) {
    const auto prediction = listedAt(row);
    if (model_ && prediction) model_->resetSmartSortOverride(indexOfAllCases(*prediction));
}

void SmartSortSettingsState::resetAllOverrides() {
    if (model_) model_->resetAllSmartSortOverrides();
}

// A target is either a prediction id with row -1 or a row with an empty id; deliverFolder tells
// them apart by the sign of the row.
void SmartSortSettingsState::pickPredictionFolder(const QString& id) { pickFolder(FolderTarget{id, -1}); }

void SmartSortSettingsState::pickOverrideFolder(int row) { pickFolder(FolderTarget{QString(), row}); }

void SmartSortSettingsState::pickFolder(FolderTarget target) {
    // One choice at a time: the first flag covers an open picker, the second a fallback dialog
    // still waiting for its answer.
    if (pickerOpen_ || dialogTarget_) return;
    // Set before the call, so that a picker answering immediately can clear it; set afterwards, it
    // would stay true and block later picks.
    pickerOpen_ = true;
    FolderPicker& picker = picker_ ? *picker_ : FolderPicker::shared();
    // The answer may arrive after this object is gone. The guarded pointer is then null and the
    // callback returns without touching it.
    const QPointer<SmartSortSettingsState> self(this);
    FolderPicker::Request request;
    request.multiple = false;
    picker.pickFolders(request, [self, target](FolderPicker::Answer answer) {
        if (!self) return;
        self->pickerOpen_ = false;
        switch (answer.outcome) {
        case FolderPicker::Outcome::chosen:
            if (!answer.folders.isEmpty()) self->deliverFolder(target, answer.folders.first());
            break;
        case FolderPicker::Outcome::cancelled: break;
        case FolderPicker::Outcome::unavailable:
            // Without a usable picker the target is remembered and the signal announces that a
            // dialog is wanted. folderDialogAccepted or folderDialogClosed ends that wait.
            self->dialogTarget_ = target;
            Q_EMIT self->folderDialogChanged();
            break;
        }
    });
}

void SmartSortSettingsState::deliverFolder(const FolderTarget& target, const QString& folder) {
    if (target.overrideRow >= 0) chooseOverrideFolder(target.overrideRow, folder);
    else choosePredictionFolder(target.predictionId, folder);
}

void SmartSortSettingsState::folderDialogAccepted(const QVariant& folder) {
    // Takes the target and clears it in one step, so a close report following the acceptance finds
    // nothing pending and sends no second signal.
    const auto target = std::exchange(dialogTarget_, std::nullopt);
    Q_EMIT folderDialogChanged();
    const QString path = localFolderPath(folder);
    // A choice that is not a local path ends the dialog without changing a destination.
    if (target && !path.isEmpty()) deliverFolder(*target, path);
}

void SmartSortSettingsState::folderDialogClosed() {
    if (!dialogTarget_) return;
    dialogTarget_.reset();
    Q_EMIT folderDialogChanged();
}

QString SmartSortSettingsState::localFolderPath(const QVariant& chosen) {
    const QUrl url = chosen.toUrl();
    if (url.isLocalFile()) return url.toLocalFile();
    const QString text = chosen.toString();
    return text.startsWith(u'/') ? text : QString();
}

}  // namespace velmoras
