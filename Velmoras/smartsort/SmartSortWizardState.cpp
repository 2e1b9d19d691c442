/*
 * Turns what the smart-sort model and the subfolder audit hold into the texts, rows and flags of
 * the wizard's steps, and passes the user's actions back to them. Values are computed from the
 * models on each read, except the selection totals, which are cached in totals_. Changes travel on
 * two paths: modelChanged emits stateChanged, while groupsDidChange drops the cached totals and
 * then emits groupsChanged. Until setModels supplies a model, getters give neutral values and
 * model operations do nothing. Picking folders is asynchronous: the answer comes back through a
 * callback, or through a fallback dialog requested in m_folderDialogRequest.
 */
#include "Velmoras/smartsort/SmartSortWizardState.h"

#include "Velmoras/core/files/PathNormalization.h"
#include "Velmoras/model/ByteCountFormatter.h"
#include "Velmoras/platform/FolderPicker.h"
#include "Velmoras/smartsort/review/SmartSortReviewState.h"
#include "Velmoras/smartsort/settings/SmartSortSettingsState.h"
#include "Velmoras/smartsort/SmartSortScreenRules.h"

#include <QDir>
#include <QMetaMethod>
#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace velmoras {

using namespace smartsortui;

namespace {

// These texts are the "standing" values in stepItems. The switch has no default, so a compiler can
// warn about an enumerator left out; the final return covers a value outside the enumeration.
QString standingName(StepStanding standing) {
    switch (standing) {
        case StepStanding::earlier: return u"earlier"_s;
        case StepStanding::current: return u"current"_s;
        case StepStanding::later: return u"later"_s;
    }
    return {};
}

// pressSummaryButton compares against these same texts, so a name changed here must change there
// too: a text it does not know is ignored without a message.
QString buttonName(SummaryButton button) {
    switch (button) {
        case SummaryButton::back: return u"back"_s;
        case SummaryButton::settings: return u"settings"_s;
        case SummaryButton::undo: return u"undo"_s;
        case SummaryButton::finishUndo: return u"finishUndo"_s;
        case SummaryButton::dismiss: return u"dismiss"_s;
        case SummaryButton::doneAfterNoSorting: return u"doneAfterNoSorting"_s;
        case SummaryButton::newSort: return u"newSort"_s;
        case SummaryButton::done: return u"done"_s;
    }
    return {};
}

// Reads the ids that visibleGroups writes without braces. Malformed text gives a null QUuid rather
// than an error, so callers that store the result must check for it.
QUuid uuidOf(const QString& text) { return QUuid::fromString(text); }

}  // namespace

// Both sub-states receive this object before the body has set its defaults, and review_ is built
// before settings_ has a value. Their constructors may keep the pointer but cannot rely on the
// wizard's state yet.
SmartSortWizardState::SmartSortWizardState(QObject* parent)
    : QObject(parent), review_(new SmartSortReviewState(this, this)), settings_(new SmartSortSettingsState(this, this)) {
    // -1 has to be set explicitly, because 0 is a real filter: the first category in declaration
    // order.
    m_smartSortCategoryFilter = -1;
    m_smartSortSettingsTab = u"general"_s;
    m_smartSortUseDefaultFolders = true;
    // analyseEnabled depends on this mode but notifies through stateChanged, so the mode's own
    // signal has to be forwarded or the button would keep its old state.
    connect(this, &SmartSortWizardState::smartSortUseDefaultFoldersChanged, this, &SmartSortWizardState::stateChanged);
    // The search and the filter change what the results show, not the selection totals, which
    // cover every file: those are kept rather than counted again on every key typed.
    for (auto signal : {&SmartSortWizardState::smartSortSearchTextChanged, &SmartSortWizardState::smartSortCategoryFilterChanged})
        connect(this, signal, this, &SmartSortWizardState::groupsChanged);
}

// May be called again with other models, and either pointer may be null. The sub-states get the
// model before the signals go out, so a listener that reads them in response finds them already
// switched.
void SmartSortWizardState::setModels(SmartSortModel* model, SubfolderAuditModel* audit) {
    // The exchange leaves connections_ empty for the appends below while the old links are cut.
    // Without this, a former model would go on redrawing the wizard.
    for (const QMetaObject::Connection& c : std::exchange(connections_, {})) disconnect(c);
    model_ = model;
    audit_ = audit;
    // Every published field of both models redraws the wizard; the groups and the found count
    // redraw the results and the confirmation.
    const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("modelChanged()"));
    // Slots are looked up by text at run time, so renaming modelChanged or groupsDidChange still
    // compiles but yields an invalid method, and the connections below fail.
    const QMetaMethod groupsSlot = metaObject()->method(metaObject()->indexOfSlot("groupsDidChange()"));
    for (QObject* source : {static_cast<QObject*>(model), static_cast<QObject*>(audit)}) {
        if (!source) continue;
        const QMetaObject* meta = source->metaObject();
        // Starting at propertyOffset skips inherited properties, such as QObject's objectName.
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            // A property without a notify signal, such as a constant one, offers nothing to
            // connect to.
            if (!property.hasNotifySignal()) continue;
            const QByteArray name = property.name();
            // Matched by property name. If either name changes in the model without changing here,
            // its signal falls to the general slot, totals_ is not reset and the results are not
            // redrawn.
            const bool groups = source == model && (name == "smartSortGroups" || name == "smartSortTotalFilesFound");
            connections_.append(connect(source, property.notifySignal(), this, groups ? groupsSlot : slot));
        }
    }
    review_->setModel(model);
    settings_->setModel(model);
    Q_EMIT modelsChanged();
    Q_EMIT stateChanged();
    // Called directly because the new model has not signalled anything yet; it also discards
    // totals counted from the previous groups.
    groupsDidChange();
}

// No signal is emitted, so a new home shows up with the next change signal, for example when
// setModels is called afterwards.
void SmartSortWizardState::setHomePath(const QString& home) {
    home_ = home;
    review_->setHomePath(home);
}

// Texts are built in the current language at each read, so announcing a change is enough to
// translate them. Both signals are needed because the results and confirmation texts listen to
// groupsChanged alone.
void SmartSortWizardState::languageDidChange() {
    review_->languageDidChange();
    settings_->languageDidChange();
    Q_EMIT stateChanged();
    groupsDidChange();
}

// The source is asked on each call, so nothing has to be refreshed here when the language changes.
// The match is exact: "fr" gives French, while "fr_CA", an empty code or no source at all gives
// English.
bool SmartSortWizardState::french() const { return languageCode_ && languageCode_() == u"fr"_s; }

QString SmartSortWizardState::home() const { return home_.isEmpty() ? standardizedHomeDirectory() : home_; }

// Maps the stored position to a category and treats anything out of range as no filter. With four
// categories, 0 to 3 would each select one, while -1 and 4 would both give nullopt.
std::optional<SmartSortFileCategory> SmartSortWizardState::filterCategory() const {
    const auto cases = allCases<SmartSortFileCategory>();
    if (m_smartSortCategoryFilter < 0 || m_smartSortCategoryFilter >= static_cast<int>(cases.size())) return std::nullopt;
    return cases.at(static_cast<size_t>(m_smartSortCategoryFilter));
}

// --- The frame -------------------------------------------------------------------------------

int SmartSortWizardState::stepIndex() const {
    return model_ ? static_cast<int>(rawValue(model_->smartSortWizardStep())) : 0;
}

QVariantList SmartSortWizardState::stepItems() const {
    const SmartSortWizardStep current = model_ ? model_->smartSortWizardStep() : SmartSortWizardStep::chooseFolders;
    QVariantList out;
    for (SmartSortWizardStep step : allCases<SmartSortWizardStep>()) {
        const int index = static_cast<int>(rawValue(step));
        // The number shown is one above the raw value, so a step with raw value 2 is labelled "3".
        out.append(QVariantMap{{u"index"_s, index},
                               {u"label"_s, stepLabel(step, french())},
                               {u"standing"_s, standingName(stepStanding(step, current))},
                               {u"number"_s, QString::number(index + 1)}});
    }
    return out;
}

bool SmartSortWizardState::busyIndicatorVisible() const {
    return model_ && (model_->smartSortScanBusy() || model_->smartSortOrganizeBusy());
}

bool SmartSortWizardState::startOverVisible() const {
    // The namespace must be spelled out: inside the class the plain name finds this member first,
    // which hides the free function. The same holds for the other qualified calls below.
    return model_ && smartsortui::startOverVisible(model_->smartSortWizardStep(), model_->smartSortOrganizeBusy(),
                                                   model_->interruptedRunOffered());
}

bool SmartSortWizardState::noSortingNeeded() const { return model_ && smartsortui::noSortingNeeded(model_->smartSortScanState()); }
double SmartSortWizardState::scanProgress() const { return model_ ? model_->smartSortScanProgress() : 0; }
QString SmartSortWizardState::scanStatusText() const { return model_ ? model_->smartSortStatusText() : QString(); }

void SmartSortWizardState::startOver() {
    if (model_) model_->resetSmartSortWizard();
}

void SmartSortWizardState::cancelScan() {
    if (model_) model_->cancelSmartSortScan();
}

// --- The folder step -------------------------------------------------------------------------

QVariantList SmartSortWizardState::folderRows(const QStringList& paths) const {
    // Each row carries the unchanged path beside the display text. Removal must be given "path",
    // since the display text is rewritten for reading.
    QVariantList out;
    for (const QString& path : paths)
        out.append(QVariantMap{{u"path"_s, path}, {u"display"_s, smartSortDisplayPath(path, home(), french())}});
    return out;
}

QString SmartSortWizardState::personalFoldersSubtitle() const {
    const HomeFolderLayout layout = HomeFolders::layout();
    return smartsortui::personalFoldersSubtitle(HomeFolders::resolve(layout, home()), layout);
}

QVariantList SmartSortWizardState::sourceRows() const { return model_ ? folderRows(model_->smartSortSourceFolders()) : QVariantList(); }
QVariantList SmartSortWizardState::excludedRows() const {
    return model_ ? folderRows(model_->smartSortExcludedFolders()) : QVariantList();
}
// The presence of an estimate decides, not its value: an estimate of 0 files is still shown.
bool SmartSortWizardState::estimateVisible() const { return model_ && model_->smartSortEstimatedFileCount().has_value(); }
QString SmartSortWizardState::estimateText() const {
    // This guard covers both a missing model and a missing estimate, and must come before the
    // dereference below.
    if (!estimateVisible()) return {};
    return smartsortui::estimateText(*model_->smartSortEstimatedFileCount(), french());
}
bool SmartSortWizardState::analyseEnabled() const {
    return smartsortui::analyseEnabled(m_smartSortUseDefaultFolders, model_ && !model_->smartSortSourceFolders().isEmpty());
}
bool SmartSortWizardState::rootFilesOnly() const { return model_ && model_->smartSortRootFilesOnly(); }

void SmartSortWizardState::setRootFilesOnly(bool on) {
    // Setting the value it already has stops here and avoids a needless recount.
    if (!model_ || model_->smartSortRootFilesOnly() == on) return;
    model_->setSmartSortRootFilesOnly(on);
    // The estimate counts what the analysis will read.
    model_->refreshSmartSortEstimatedFileCount();
}

// Fills the list only when it is empty in default mode, so returning to this step keeps the
// folders already listed.
void SmartSortWizardState::folderStepAppear() {
    if (model_ && model_->smartSortSourceFolders().isEmpty() && m_smartSortUseDefaultFolders)
        model_->useDefaultSmartSortSourceFolders();
}

// The mode is recorded even without a model. The root-files restriction is lifted before the
// default folders are loaded, so they are taken up with it already off.
void SmartSortWizardState::usePersonalFolders() {
    setSmartSortUseDefaultFolders(true);
    if (!model_) return;
    model_->setSmartSortRootFilesOnly(false);
    model_->useDefaultSmartSortSourceFolders();
}

// Manual mode starts from an empty source list; excluded folders are left as they are. The
// estimate is refreshed after the clearing so that it reflects the empty list.
void SmartSortWizardState::useManualSelection() {
    setSmartSortUseDefaultFolders(false);
    if (!model_) return;
    model_->setSmartSortSourceFolders({});
    model_->refreshSmartSortEstimatedFileCount();
}

void SmartSortWizardState::chooseSourceFolders() { pickFolders(u"source"_s); }
void SmartSortWizardState::chooseExcludedFolders() { pickFolders(u"excluded"_s); }

// The parameter is "source" or "excluded", and it travels with the request so the answer reaches
// the right list whenever it arrives.
void SmartSortWizardState::pickFolders(const QString& which) {
    // One panel at a time.
    if (pickerOpen_ || !m_folderDialogRequest.isEmpty()) return;
    const bool source = which == u"source"_s;
    FolderPicker::Request request;
    request.title = source ? text(u"Sélectionnez les dossiers à trier"_s, u"Select folders to sort"_s)
                           : text(u"Sélectionnez les dossiers à exclure du tri"_s, u"Select folders to exclude from sorting"_s);
    request.acceptLabel = source ? text(u"Ajouter"_s, u"Add"_s) : text(u"Exclure"_s, u"Exclude"_s);
    request.multiple = true;
    // Set before the call, because a picker that answered at once would otherwise clear the flag
    // first and leave it stuck on, blocking later requests.
    pickerOpen_ = true;
    // picker_ is a plain pointer that this object does not own, so a picker set from outside must
    // stay alive as long as it can be used here.
    FolderPicker& picker = picker_ ? *picker_ : FolderPicker::shared();
    // The answer may come after the wizard is destroyed; the QPointer is then null and the
    // callback returns without touching it.
    const QPointer<SmartSortWizardState> self(this);
    picker.pickFolders(request, [self, which](FolderPicker::Answer answer) {
        if (!self) return;
        // Cleared for all outcomes, cancelling included, before the answer is handled, so another
        // panel can be opened.
        self->pickerOpen_ = false;
        switch (answer.outcome) {
            case FolderPicker::Outcome::chosen: self->addChosenFolders(which, answer.folders); break;
            case FolderPicker::Outcome::cancelled: break;
            // Publishing the request asks the screen for its own dialog. While the text is not
            // empty, pickFolders refuses a new panel; folderDialogAccepted or folderDialogClosed
            // empties it.
            case FolderPicker::Outcome::unavailable: self->setFolderDialogRequest(which); break;
        }
    });
}

void SmartSortWizardState::addChosenFolders(const QString& which, const QStringList& folders) {
    if (!model_ || folders.isEmpty()) return;
    if (which == u"source"_s) {
        model_->chooseSmartSortSourceFolders(folders);
    } else {
        model_->chooseSmartSortExcludedFolders(folders);
        model_->refreshSmartSortEstimatedFileCount();
    }
}

// The request is taken and cleared before the folders are added, so a closing notice that follows
// finds nothing pending. The field is written directly, hence the signal emitted by hand.
void SmartSortWizardState::folderDialogAccepted(const QList<QUrl>& folders) {
    const QString which = std::exchange(m_folderDialogRequest, QString());
    Q_EMIT folderDialogRequestChanged();
    QStringList paths;
    for (const QUrl& url : folders) {
        if (!url.isLocalFile()) continue;
        // Cleaning comes before the duplicate test so that different spellings meet: "/a/b/" and
        // "/a/c/../b" both become "/a/b" and are added once. Non-local URLs are skipped above, and
        // if nothing remains addChosenFolders leaves the lists unchanged.
        const QString path = QDir::cleanPath(url.toLocalFile());
        if (QDir::isAbsolutePath(path) && !paths.contains(path)) paths.append(path);
    }
    addChosenFolders(which, paths);
}

void SmartSortWizardState::folderDialogClosed() { setFolderDialogRequest({}); }

void SmartSortWizardState::removeSourceFolder(const QString& path) {
    if (model_) model_->removeSmartSortSourceFolder(path);
}

void SmartSortWizardState::removeExcludedFolder(const QString& path) {
    if (!model_) return;
    model_->removeSmartSortExcludedFolder(path);
    model_->refreshSmartSortEstimatedFileCount();
}

// The enabled state is checked again here, so a call made while the button should be off starts no
// scan.
void SmartSortWizardState::analyse() {
    if (!model_ || !analyseEnabled()) return;
    // In default mode the list may still be empty, for instance if the model arrived after the
    // step appeared, so it is filled before the scan starts.
    if (m_smartSortUseDefaultFolders && model_->smartSortSourceFolders().isEmpty()) model_->useDefaultSmartSortSourceFolders();
    model_->startSmartSortScan();
}

// --- The results step ------------------------------------------------------------------------

QString SmartSortWizardState::resultsHeaderText() const {
    if (!model_) return {};
    // Takes the total found and the number of all groups; the search and the filter do not alter
    // this line.
    return smartsortui::resultsHeaderText(model_->smartSortTotalFilesFound(), model_->smartSortGroups().size(), french());
}

// Counts come from all groups regardless of the search text, so a chip may announce more files
// than the list below shows.
QVariantList SmartSortWizardState::categoryChips() const {
    QVariantList out;
    if (!model_) return out;
    const QList<SmartSortGroup>& groups = model_->smartSortGroups();
    const std::optional<SmartSortFileCategory> filter = filterCategory();
    out.append(QVariantMap{{u"category"_s, -1},
                           {u"title"_s, text(u"Tous"_s, u"All"_s)},
                           {u"count"_s, QString::number(categoryFileCount(groups, std::nullopt))},
                           {u"color"_s, u"#FFFFFFFF"_s},
                           {u"selected"_s, m_smartSortCategoryFilter < 0}});
    for (SmartSortFileCategory category : smartSortPresentCategories(groups)) {
        // The enumerator's value is published as the filter number, while filterCategory reads
        // that number as a position in allCases. The two agree only while the enumerators are
        // numbered from 0 in declaration order.
        out.append(QVariantMap{{u"category"_s, static_cast<int>(category)},
                               {u"title"_s, localizedTitle(category)},
                               {u"count"_s, QString::number(categoryFileCount(groups, category))},
                               {u"color"_s, color(category).argbHex()},
                               {u"selected"_s, filter == category}});
    }
    return out;
}

// The search narrows the listed files, but the card's count, size and allSelected describe the
// whole group. With 3 of 5 files selected and a search matching one, the card lists one file and
// still reads "3/5".
QVariantList SmartSortWizardState::visibleGroups() const {
    QVariantList out;
    if (!model_) return out;
    const std::optional<SmartSortFileCategory> filter = filterCategory();
    for (const SmartSortGroup& group : model_->smartSortGroups()) {
        if (!groupVisible(group, m_smartSortSearchText, filter)) continue;
        QVariantList files;
        for (const SmartSortFileItem& item : smartSortMatchingFiles(group, m_smartSortSearchText)) {
            files.append(QVariantMap{{u"id"_s, item.id.toString(QUuid::WithoutBraces)},
                                     {u"fileName"_s, item.fileName},
                                     {u"selected"_s, item.isSelected},
                                     {u"sizeText"_s, ByteCountFormatter::fileSize(item.sizeBytes, french())}});
        }
        // Without a suggested folder the base is used alone, which avoids a trailing slash:
        // "/d/Docs" stays as it is, while the name "Bills" gives "/d/Docs/Bills".
        const QString destination = group.suggestedFolderName.isEmpty()
                                        ? group.destinationBase
                                        : group.destinationBase + u'/' + group.suggestedFolderName;
        QVariantMap card;
        card.insert(u"id"_s, group.id.toString(QUuid::WithoutBraces));
        card.insert(u"title"_s, group.suggestedFolderName.isEmpty() ? localizedTitle(group.category) : group.suggestedFolderName);
        card.insert(u"destination"_s, smartSortDisplayPath(destination, home(), french()));
        card.insert(u"category"_s, static_cast<int>(group.category));
        card.insert(u"iconName"_s, iconName(group.category));
        card.insert(u"color"_s, color(group.category).argbHex());
        // The outer QString matters if string concatenation is set to produce a builder object,
        // which could not convert to a QVariant in one step.
        card.insert(u"countText"_s, QString(QString::number(group.selectedCount()) + u'/' + QString::number(group.items.size())));
        card.insert(u"sizeText"_s, ByteCountFormatter::fileSize(group.selectedSize(), french()));
        // A group without items compares 0 with 0 and therefore counts as fully selected.
        card.insert(u"allSelected"_s, group.selectedCount() == group.items.size());
        card.insert(u"files"_s, files);
        out.append(card);
    }
    return out;
}

// Counts on the first read after a reset and reuses the result. The reference is valid until
// groupsDidChange resets totals_, so callers should read what they need at once and not keep it.
const SelectionTotals& SmartSortWizardState::selectionTotals() const {
    if (!totals_) totals_ = model_ ? smartSortSelectionTotals(model_->smartSortGroups()) : SelectionTotals{};
    return *totals_;
}

QString SmartSortWizardState::selectionSummaryText() const {
    return smartsortui::selectionSummaryText(selectionTotals(), french());
}

bool SmartSortWizardState::organiseEnabled() const { return selectionTotals().count > 0; }

void SmartSortWizardState::selectAll(bool selected) {
    if (model_) model_->setAllSmartSortFileSelection(selected);
}

void SmartSortWizardState::toggleFileSelection(const QString& groupId, const QString& fileId) {
    if (model_) model_->toggleSmartSortFileSelection(uuidOf(groupId), uuidOf(fileId));
}

void SmartSortWizardState::setGroupSelection(const QString& groupId, bool selected) {
    if (model_) model_->setSmartSortGroupSelection(uuidOf(groupId), selected);
}

// Malformed text becomes the null id, which toggleRequalifyMark refuses to store, so the answer is
// then false.
bool SmartSortWizardState::isMarkedForRequalify(const QString& fileId) const { return requalifySelection_.contains(uuidOf(fileId)); }

void SmartSortWizardState::toggleRequalifyMark(const QString& fileId) {
    const QUuid id = uuidOf(fileId);
    // Without this check, all malformed ids would share a single mark.
    if (id.isNull()) return;
    // remove returns false when the id was not marked, and only then is it inserted, so one lookup
    // serves both directions.
    if (!requalifySelection_.remove(id)) requalifySelection_.insert(id);
    Q_EMIT requalifySelectionChanged();
}

// Ids that are not marked are ignored, and the size tells whether anything changed. With marks A
// and B, removing B and C leaves A and signals; removing C alone stays silent.
void SmartSortWizardState::removeRequalifyMarks(const QSet<QUuid>& fileIds) {
    const qsizetype before = requalifySelection_.size();
    requalifySelection_.subtract(fileIds);
    if (requalifySelection_.size() != before) Q_EMIT requalifySelectionChanged();
}

// Marks are dropped before the step changes, so the next step never appears with marks from the
// previous one. They are cleared even when there is no model.
void SmartSortWizardState::goToStep(SmartSortWizardStep step) {
    if (!requalifySelection_.isEmpty()) {
        requalifySelection_.clear();
        Q_EMIT requalifySelectionChanged();
    }
    if (model_) model_->setSmartSortWizardStep(step);
}

// --- The confirmation step -------------------------------------------------------------------

QString SmartSortWizardState::confirmFileCount() const { return QString::number(selectionTotals().count); }
QString SmartSortWizardState::confirmCategoryCount() const { return QString::number(selectionTotals().categories); }
QString SmartSortWizardState::confirmSizeText() const { return ByteCountFormatter::fileSize(selectionTotals().bytes, french()); }
bool SmartSortWizardState::applyFinderTags() const { return model_ && model_->smartSortApplyFinderTags(); }
bool SmartSortWizardState::organizeBusy() const { return model_ && model_->smartSortOrganizeBusy(); }
double SmartSortWizardState::organizeProgress() const { return model_ ? model_->smartSortOrganizeProgress() : 0; }
QString SmartSortWizardState::organizeStatusText() const { return model_ ? model_->smartSortOrganizeStatusText() : QString(); }

// Sets the step directly instead of through goToStep, leaving the marks alone; resultsOrganise
// already empties them on the way to the confirmation.
void SmartSortWizardState::confirmBack() {
    if (model_) model_->setSmartSortWizardStep(SmartSortWizardStep::reviewResults);
}

void SmartSortWizardState::organise() {
    if (model_) model_->organizeSmartSortFiles();
}

// --- The summary -----------------------------------------------------------------------------

bool SmartSortWizardState::organizeCompleted() const {
    return model_ && model_->smartSortScanState().is<SmartSortScanState::OrganizeCompleted>();
}
// The order of the cases matters. An interrupted undo is reported first, whatever the scan state;
// an interrupted organise also needs the completed state, which holds its counts; anything else
// gets the ordinary line.
QString SmartSortWizardState::organizeResultLine() const {
    if (!model_) return {};
    const QString& interrupted = model_->smartSortInterruptedRun();
    if (interrupted == u"undo"_s)
        return smartsortui::interruptedUndoLine(model_->smartSortInterruptedBackCount(), model_->smartSortInterruptedAwayCount(),
                                                french());
    // done points into the model's own state and is null in any other state, so it must be tested
    // before use and not kept beyond this call.
    const auto* done = std::get_if<SmartSortScanState::OrganizeCompleted>(&model_->smartSortScanState().value);
    if (interrupted == u"organize"_s && done)
        return smartsortui::interruptedOrganizeLine(done->movedCount, done->taggedCount,
                                                    model_->smartSortInterruptedPlannedCount(), french());
    return smartsortui::organizeResultLine(model_->smartSortScanState(), french());
}

QString SmartSortWizardState::summaryTitle() const {
    if (summaryFault()) return smartsortui::organizeFaultTitle(french());
    return smartsortui::summaryTitle(model_ ? model_->smartSortInterruptedRun() : QString(), french());
}

// An interrupted run is never reported as a fault here, so in summaryTitle the fault title cannot
// replace the title of an interruption.
bool SmartSortWizardState::summaryFault() const {
    if (!model_ || !model_->smartSortInterruptedRun().isEmpty()) return false;
    const auto* done = std::get_if<SmartSortScanState::OrganizeCompleted>(&model_->smartSortScanState().value);
    return done && smartsortui::organizeMovedNothingForAFault(done->movedCount, model_->smartSortOrganizeFailedCount());
}

QStringList SmartSortWizardState::summaryButtons() const {
    QStringList out;
    if (!model_) return out;
    for (SummaryButton button : smartsortui::summaryButtons(noSortingNeeded(), model_->smartSortUndoAvailable(), organizeCompleted(),
                                                            model_->smartSortInterruptedRun()))
        out.append(buttonName(button));
    return out;
}

QString SmartSortWizardState::summaryStatusLine() const {
    // This also guards against a missing model, since organizeCompleted is false without one; the
    // lines below rely on it.
    if (!organizeCompleted()) return {};
    if (model_->smartSortUndoBusy()) return {};
    // The undo's report, even when it left files to put back and stays offered.
    if (model_->smartSortUndoReported()) return model_->smartSortOrganizeStatusText();
    // Files the organisation could not move are told until the summary is left.
    if (model_->smartSortOrganizeFailedCount() > 0 && model_->smartSortInterruptedRun().isEmpty())
        return smartsortui::organizeFailedLine(model_->smartSortOrganizeFailedCount(), french());
    if (model_->smartSortUndoAvailable()) return {};
    const QString status = model_->smartSortOrganizeStatusText();
    // The status may repeat the result line already displayed above it; it is then left out so the
    // same sentence does not appear twice.
    return status == organizeResultLine() ? QString() : status;
}

// While an undo runs its records must stay: the summary's buttons wait for it.
bool SmartSortWizardState::summaryButtonsEnabled() const { return model_ && !model_->smartSortUndoBusy(); }

// The pulse doubles as a once-per-visit guard: a repeated call returns early instead of starting a
// second audit, and summaryDisappear re-arms it. The audit starts only after a completed organise.
void SmartSortWizardState::summaryAppear() {
    if (m_smartSortCompletionPulse) return;
    setSmartSortCompletionPulse(true);
    if (model_ && audit_ && organizeCompleted()) audit_->startSubfolderAudit(model_);
}

void SmartSortWizardState::pressSummaryButton(const QString& button) {
    // Checked again at the press, so a click that arrives while an undo is running changes
    // nothing.
    if (!model_ || !summaryButtonsEnabled()) return;
    if (button == u"back"_s) {
        // Going back changes only the step, whereas the closing buttons below reset the whole
        // wizard.
        model_->setSmartSortWizardStep(SmartSortWizardStep::chooseFolders);
    } else if (button == u"settings"_s) {
        // The tab is chosen before the sheet is shown, so it opens on the general page rather than
        // switching to it afterwards.
        setSmartSortSettingsTab(u"general"_s);
        setSmartSortShowSettings(true);
    } else if (button == u"undo"_s || button == u"finishUndo"_s) {
        // Both names lead to the same operation, and the press is dropped if the model has no undo
        // to offer.
        if (model_->smartSortUndoAvailable()) model_->undoSmartSortMoves();
    } else if (button == u"dismiss"_s) {
        model_->dismissInterruptedSmartSortRun();
    } else if (button == u"doneAfterNoSorting"_s || button == u"newSort"_s || button == u"done"_s) {
        model_->resetSmartSortWizard();
    }
}

bool SmartSortWizardState::auditBusy() const { return audit_ && audit_->subfolderAuditBusy(); }
int SmartSortWizardState::auditFlaggedCount() const {
    // This is the full number of flagged folders, while auditRows stops at auditCardRows;
    // auditMoreText receives the full number too.
    return audit_ ? static_cast<int>(flaggedResults(audit_->subfolderAuditResults()).size()) : 0;
}
QString SmartSortWizardState::auditCountText() const { return smartsortui::auditCountText(auditFlaggedCount(), french()); }
QString SmartSortWizardState::auditMoreText() const { return smartsortui::auditMoreText(auditFlaggedCount(), french()); }

QVariantList SmartSortWizardState::auditRows() const {
    QVariantList out;
    if (!audit_) return out;
    const QList<SubfolderAuditResult> flagged = flaggedResults(audit_->subfolderAuditResults());
    for (qsizetype i = 0; i < flagged.size() && i < auditCardRows; ++i) {
        const SubfolderAuditResult& r = flagged.at(i);
        // Some growth ratios may yield no badge; the row then has an empty text and is not orange.
        const std::optional<GrowthBadge> badge = growthBadge(r.growthRatio);
        out.append(QVariantMap{{u"id"_s, r.id.toString(QUuid::WithoutBraces)},
                               {u"name"_s, lastPathComponent(r.folderPath)},
                               {u"detail"_s, auditDetailLine(r, french())},
                               {u"growthText"_s, badge ? badge->text : QString()},
                               {u"growthOrange"_s, badge && badge->orange}});
    }
    return out;
}

void SmartSortWizardState::resortFlaggedFolders() {
    if (!model_ || !audit_) return;
    QStringList paths;
    // Takes all flagged folders, including those beyond the rows shown on the card.
    for (const SubfolderAuditResult& r : flaggedResults(audit_->subfolderAuditResults())) paths.append(r.folderPath);
    // The list is replaced before the step changes because folderStepAppear loads the default
    // folders when it finds an empty list in default mode; finding these paths, it leaves them in
    // place.
    model_->setSmartSortSourceFolders(paths);
    model_->setSmartSortWizardStep(SmartSortWizardStep::chooseFolders);
    // The estimate line then counts the folders now listed, not the previous ones.
    model_->refreshSmartSortEstimatedFileCount();
}

}  // namespace velmoras
