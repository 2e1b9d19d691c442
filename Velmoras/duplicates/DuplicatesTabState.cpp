/*
 * Connects the duplicates model to the tab: model signals come in, and texts, enabled states and a
 * filtered list go out. The groups pass through the search into the list model, and that stored
 * copy serves the counts and the auto-keep actions. Most other values are read from the model on
 * demand, so stateChanged is what makes the screen ask again. User actions are checked here and
 * forwarded to the model. Without a model, the getters give defaults and the actions forward
 * nothing.
 */
#include "Velmoras/duplicates/DuplicatesTabState.h"

#include "Velmoras/core/files/PathNormalization.h"
#include "Velmoras/core/files/ProtectedPaths.h"
#include "Velmoras/core/shell/PlatformWords.h"
#include "Velmoras/duplicates/DuplicatesTabRules.h"
#include "Velmoras/model/ByteCountFormatter.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras {

// The row sources are lambdas that read the members when called, so replacing the model, the
// language source or the trashable test needs no new setSources call.
DuplicatesTabState::DuplicatesTabState(QObject* parent)
    : QObject(parent), trashable_(&ProtectedPaths::isTrashableUserPath), filtered_(new DuplicateGroupListModel(this)) {
    DuplicateGroupListModel::Sources sources;
    sources.keeperPath = [this](const DuplicateGroup& group) -> std::optional<QString> {
        return model_ ? model_->duplicateKeeperPath(group) : std::nullopt;
    };
    // With no test set, each path counts as not trashable, so its row is protected unless it is
    // the kept one.
    sources.isTrashable = [this](const QString& path) { return trashable_ && trashable_(path); };
    sources.french = [this] { return french(); };
    sources.reclaimableBytes = [this](const DuplicateGroup& group) {
        return model_ ? model_->duplicateGroupReclaimableBytes(group) : duplicates_tab::groupReclaimableBytes(group);
    };
    filtered_->setSources(std::move(sources));
}

// Only stores the test and refreshes no rows, so set it before groups are loaded.
void DuplicatesTabState::setTrashableTest(std::function<bool(const QString&)> test) { trashable_ = std::move(test); }

void DuplicatesTabState::setDuplicates(DuplicatesModel* model) {
    // Setting the same model again must stop here, or the list would be rebuilt for nothing.
    if (model == model_) return;
    // The old model's connections are cut before the pointer changes; otherwise its signals would
    // go on driving this tab.
    for (const QMetaObject::Connection& c : connections_) disconnect(c);
    connections_.clear();
    model_ = model;
    // Records the new model's count as the starting point, so its next groupsChanged compares with
    // its own groups and not with those of the former model.
    lastGroupCount_ = model_ ? model_->duplicateGroups().size() : 0;
    if (model_) {
        // Keeps each connection so that a later model change can undo it. With this as context, Qt
        // also drops it when either object is destroyed.
        const auto follow = [this](auto signal, auto slot) { connections_.append(connect(model_, signal, this, slot)); };
        follow(&DuplicatesModel::duplicateGroupsChanged, &DuplicatesTabState::groupsChanged);
        // The kept marks follow the keeper map at once; the rows keep their trashable answers.
        follow(&DuplicatesModel::duplicateKeepersChanged, [this] { filtered_->refreshRows(); });
        // A removal that moved files refreshes the list even when as many groups remain.
        follow(&DuplicatesModel::duplicateFilesMoved, &DuplicatesTabState::refreshFilteredDuplicateGroups);
        follow(&DuplicatesModel::duplicateGrantSheetShownChanged, &DuplicatesTabState::grantSheetChanged);
        // These signals change displayed values but not the stored list. The braced list needs one
        // pointer type, so a signal added here must have the same parameters as the others.
        for (auto signal : {&DuplicatesModel::duplicateSelectionChanged, &DuplicatesModel::duplicateScanBusyChanged,
                            &DuplicatesModel::duplicateScanProgressChanged, &DuplicatesModel::duplicateStatusTextChanged,
                            &DuplicatesModel::duplicateScanModeChanged, &DuplicatesModel::duplicateLocationFilterChanged,
                            &DuplicatesModel::duplicateMinSizeFilterChanged, &DuplicatesModel::duplicateRemovalBusyChanged,
                            &DuplicatesModel::duplicateRemovalProgressChanged,
                            &DuplicatesModel::duplicateRemovalStatusTextChanged})
            follow(signal, &DuplicatesTabState::stateChanged);
    }
    Q_EMIT duplicatesChanged();
    // Needed even though the count is recorded above: the new model may already hold groups and
    // send no signal for them.
    refreshFilteredDuplicateGroups();
}

bool DuplicatesTabState::french() const {
    // A language source set on this object wins over the model's, and English is the fallback. The
    // code must be exactly "fr": "fr_FR" would give English.
    if (languageCode_) return languageCode_() == u"fr"_s;
    if (model_ && model_->context().languageCode) return model_->context().languageCode() == u"fr"_s;
    return false;
}

void DuplicatesTabState::languageDidChange() {
    // The rows take their language from the french source, so they need their own refresh;
    // stateChanged covers the texts read from this object.
    filtered_->refreshRows();
    Q_EMIT stateChanged();
}

// --- Filtered list ------------------------------------------------------------------------------

void DuplicatesTabState::setDuplicateSearch(const QString& search) {
    if (search == search_) return;
    search_ = search;
    Q_EMIT duplicateSearchChanged();
    refreshFilteredDuplicateGroups();
}

void DuplicatesTabState::refreshFilteredDuplicateGroups() {
    filtered_->setGroups(model_ ? duplicates_tab::filterDuplicateGroups(model_->duplicateGroups(), search_)
                                : QList<DuplicateGroup>{});
    // Sent after the list is replaced, because shownGroupCount, content and summaryLine read the
    // count from it.
    Q_EMIT stateChanged();
}

void DuplicatesTabState::groupsChanged() {
    // The number of groups is watched, not their content.
    const qsizetype count = model_ ? model_->duplicateGroups().size() : 0;
    // Going from 5 groups to 4 rebuilds the list, while 5 groups replaced by 5 others leave the
    // stored copy alone and only send stateChanged.
    if (count != lastGroupCount_) {
        lastGroupCount_ = count;
        refreshFilteredDuplicateGroups();
        return;
    }
    Q_EMIT stateChanged();
}

void DuplicatesTabState::autoKeepNewestDuplicates() {
    if (!model_) return;
    // The engine lists a group's files newest first.
    for (const DuplicateGroup& group : cachedFilteredDuplicateGroups())
        if (!group.items.isEmpty()) model_->setDuplicateKeeper(group.id(), group.items.first().path);
}

void DuplicatesTabState::autoKeepOldestDuplicates() {
    if (!model_) return;
    // Relies on the same newest-first order, so the last file is the oldest. A group with one file
    // keeps that file under both actions.
    for (const DuplicateGroup& group : cachedFilteredDuplicateGroups())
        if (!group.items.isEmpty()) model_->setDuplicateKeeper(group.id(), group.items.last().path);
}

void DuplicatesTabState::setDuplicateKeeper(const QString& groupId, const QString& path) {
    if (model_) model_->setDuplicateKeeper(groupId, path);
}

void DuplicatesTabState::revealInFinder(const QString& path) {
    if (reveal_) reveal_(path);
}

// --- Scan control and options -------------------------------------------------------------------

void DuplicatesTabState::startDuplicateScan() {
    if (model_) model_->startDuplicateScan();
}

void DuplicatesTabState::cancelDuplicateScan() {
    if (model_) model_->cancelDuplicateScan();
}

void DuplicatesTabState::setDuplicateScanMode(const QString& rawMode) {
    // The mode stays fixed while a scan or a removal runs; the two index setters below follow the
    // same rule.
    if (model_ && !busy()) model_->setDuplicateScanMode(rawMode);
}

QString DuplicatesTabState::scanModeRaw() const {
    // Reports "fast" when there is no model.
    return model_ && model_->duplicateScanMode() == DuplicateScanMode::full ? u"full"_s : u"fast"_s;
}

int DuplicatesTabState::locationIndex() const {
    // Without a model, index 1 selects the second entry of locationChoices, "My folders".
    if (!model_) return 1;
    const std::vector<DuplicateLocationFilter> cases = allCases<DuplicateLocationFilter>();
    // The index is the position in allCases, so locationChoices must list its texts in that same
    // order.
    return int(std::find(cases.begin(), cases.end(), model_->duplicateLocationFilter()) - cases.begin());
}

void DuplicatesTabState::setLocationIndex(int index) {
    const std::vector<DuplicateLocationFilter> cases = allCases<DuplicateLocationFilter>();
    // Negative and too large indexes are dropped before the cast to an unsigned type, which would
    // turn -1 into a huge position.
    if (!model_ || busy() || index < 0 || index >= int(cases.size())) return;
    model_->setDuplicateLocationFilter(cases[std::size_t(index)]);
}

int DuplicatesTabState::minSizeIndex() const {
    // Without a model the first entry, "≥ 1 KB", is selected.
    if (!model_) return 0;
    const std::vector<DuplicateMinSizeFilter> cases = allCases<DuplicateMinSizeFilter>();
    return int(std::find(cases.begin(), cases.end(), model_->duplicateMinSizeFilter()) - cases.begin());
}

void DuplicatesTabState::setMinSizeIndex(int index) {
    const std::vector<DuplicateMinSizeFilter> cases = allCases<DuplicateMinSizeFilter>();
    if (!model_ || busy() || index < 0 || index >= int(cases.size())) return;
    model_->setDuplicateMinSizeFilter(cases[std::size_t(index)]);
}

QStringList DuplicatesTabState::locationChoices() const {
    // In the order of the location cases.
    // The third leaves out ~/Library on macOS, the data, config, cache and state homes here.
    return {text(u"Tout"_s, u"All"_s), text(u"Mes dossiers"_s, u"My folders"_s),
            platformText(text(u"Sans Library"_s, u"Excl. Library"_s), text(u"Sans données d'apps"_s, u"Excl. app data"_s))};
}

// Both lists must keep the order and length of the DuplicateMinSizeFilter cases, since a position
// here is the index that setMinSizeIndex turns into a case.
QStringList DuplicatesTabState::minSizeChoices() const {
    // The French units are the French abbreviations (octets).
    if (french()) return {u"≥ 1 Ko"_s, u"≥ 100 Ko"_s, u"≥ 1 Mo"_s, u"≥ 10 Mo"_s, u"≥ 50 Mo"_s};
    return {u"≥ 1 KB"_s, u"≥ 100 KB"_s, u"≥ 1 MB"_s, u"≥ 10 MB"_s, u"≥ 50 MB"_s};
}

// --- Texts and states ---------------------------------------------------------------------------

bool DuplicatesTabState::scanBusy() const { return model_ && model_->duplicateScanBusy(); }

bool DuplicatesTabState::removalBusy() const { return model_ && model_->duplicateRemovalBusy(); }

double DuplicatesTabState::removalProgress() const { return model_ ? model_->duplicateRemovalProgress() : 0.0; }

QString DuplicatesTabState::removalStatusText() const { return model_ ? model_->duplicateRemovalStatusText() : QString(); }

bool DuplicatesTabState::hasResults() const { return model_ && !model_->duplicateGroups().isEmpty(); }

double DuplicatesTabState::scanProgress() const { return model_ ? model_->duplicateScanProgress() : 0.0; }

QString DuplicatesTabState::statusText() const { return model_ ? model_->duplicateStatusText() : QString(); }

QString DuplicatesTabState::summaryLine() const {
    // The group count follows the search, but the file count comes from the model, which isn't
    // given the search. With 2 of 10 groups shown and 12 files marked, the line reads "2 group(s)
    // • 12 file(s) to remove".
    return duplicates_tab::summaryLine(shownGroupCount(), model_ ? model_->duplicateFilesToDeleteCount() : 0, french());
}

QString DuplicatesTabState::reclaimableText() const {
    return ByteCountFormatter::fileSize(model_ ? model_->duplicateReclaimableBytes() : 0, french());
}

// hasResults looks at the unfiltered groups, so the buttons stay enabled when a search hides every
// group; the actions then change nothing.
bool DuplicatesTabState::autoKeepEnabled() const { return duplicates_tab::autoKeepEnabled(hasResults(), busy()); }

bool DuplicatesTabState::removeEnabled() const {
    return duplicates_tab::removeEnabled(model_ ? model_->duplicateFilesToDeleteCount() : 0, busy());
}

QString DuplicatesTabState::content() const {
    // Passes scanBusy and not busy, so the list stays visible during a removal. "empty" covers
    // both no groups at all and a search without matches.
    return duplicates_tab::contentName(duplicates_tab::content(scanBusy(), shownGroupCount()));
}

// --- Removal confirmation -----------------------------------------------------------------------

void DuplicatesTabState::setShowDuplicateDeleteConfirm(bool show) {
    if (show == showConfirm_) return;
    // The message is built before the signal, because alertMessage is announced by the same signal
    // as the flag. Closing leaves the text as it was.
    if (show)
        alertMessage_ = duplicates_tab::removalAlertMessage(model_ ? model_->duplicateFilesToDeleteCount() : 0,
                                                            model_ ? model_->duplicateReclaimableBytes() : 0, french(),
                                                            model_ ? model_->duplicateLinkedFilesToDeleteCount() : 0);
    showConfirm_ = show;
    Q_EMIT showDuplicateDeleteConfirmChanged();
}

void DuplicatesTabState::requestDuplicateDelete() {
    if (removeEnabled()) setShowDuplicateDeleteConfirm(true);
}

void DuplicatesTabState::cancelDuplicateDelete() { setShowDuplicateDeleteConfirm(false); }

void DuplicatesTabState::confirmDuplicateDelete() {
    // The flag is cleared before the removal starts, so a second confirmation, such as a double
    // click, finds it false and stops here.
    if (!showConfirm_) return;
    setShowDuplicateDeleteConfirm(false);
    // Acts on the model's own selection, not on the filtered list.
    if (model_) model_->deleteSelectedDuplicates();
}

void DuplicatesTabState::cancelDuplicateRemoval() {
    if (model_) model_->cancelDuplicateRemoval();
}

// --- Grant sheet --------------------------------------------------------------------------------

bool DuplicatesTabState::grantSheetShown() const { return model_ && model_->duplicateGrantSheetShown(); }

void DuplicatesTabState::grantSheetChanged() {
    if (grantSheetShown()) {
        // Each opening offers the user folders that exist now, checked.
        grantCandidates_.clear();
        // model_ can't be null here, since grantSheetShown() is false without a model. Starting
        // from an empty list drops folders added, and boxes unchecked, during an earlier opening.
        for (const QString& folder : model_->locations().userFolders)
            if (QFileInfo(folder).isDir()) grantCandidates_.append({folder, true});
    }
    // Sent on closing too, because grantSheetShown is announced by this signal.
    Q_EMIT grantChanged();
}

QString DuplicatesTabState::grantMessage() const {
    QStringList names;
    // Names the user folders whether or not they exist, while the sheet's own list holds only
    // existing ones. "/home/me/Music" is named "Music".
    if (model_)
        for (const QString& folder : model_->locations().userFolders) names.append(duplicates_tab::duplicateFileName(folder));
    return duplicates_tab::grantMessage(french(), textsNameMacOS(), names);
}

QVariantList DuplicatesTabState::grantCandidates() const {
    QVariantList out;
    // The order is kept because a row's position is the index that setGrantCandidateChecked
    // expects.
    for (const GrantCandidate& c : grantCandidates_)
        out.append(QVariantMap{{u"path"_s, c.path}, {u"name"_s, duplicates_tab::duplicateFileName(c.path)}, {u"checked"_s, c.checked}});
    return out;
}

QUrl DuplicatesTabState::homeFolderUrl() { return QUrl::fromLocalFile(QDir::homePath()); }

void DuplicatesTabState::setGrantCandidateChecked(int index, bool checked) {
    // The bounds are tested before the element is read. An unchanged value sends no signal, so a
    // view that writes its state back can't cause a loop.
    if (index < 0 || index >= grantCandidates_.size() || grantCandidates_[index].checked == checked) return;
    grantCandidates_[index].checked = checked;
    Q_EMIT grantChanged();
}

void DuplicatesTabState::addGrantFolder(const QUrl& folder) {
    if (!folder.isLocalFile()) return;
    // The path is normalized before the comparison below, so that another spelling of a listed
    // folder can be recognised.
    const QString path = normalizedUserPath(folder.toLocalFile());
    if (path.isEmpty() || !QFileInfo(path).isDir()) return;
    for (GrantCandidate& c : grantCandidates_) {
        if (c.path != path) continue;
        // A folder already in the list is checked again instead of being added twice.
        c.checked = true;
        Q_EMIT grantChanged();
        return;
    }
    grantCandidates_.append({path, true});
    Q_EMIT grantChanged();
}

void DuplicatesTabState::confirmGrant() {
    // This test also guarantees a model for the call below. The shown state belongs to the model,
    // so nothing here closes the sheet.
    if (!grantSheetShown()) return;
    QStringList paths;
    for (const GrantCandidate& c : grantCandidates_)
        if (c.checked) paths.append(c.path);
    // With no box checked, the model receives an empty list; that is a different call from
    // cancelGrant.
    model_->grantDuplicateUserFolders(paths);
}

void DuplicatesTabState::cancelGrant() {
    if (grantSheetShown()) model_->cancelDuplicateUserFolderGrant();
}

}  // namespace velmoras
