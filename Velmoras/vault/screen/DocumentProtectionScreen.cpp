/*
 * Turns the vault model's state into texts, rows and button states for the tab, and passes the
 * user's commands back to the model. Model signals are joined into stateChanged, with detours
 * where the open folders, the conflict alert or a prompt must follow. One message dialog and one
 * file dialog can be shown at a time, each with a generation number that rises when it is shown,
 * replaced or answered, so late answers are recognized and dropped. The set-up wizard runs through
 * the model; closing it wipes the form and, if a backup key is waiting, opens the sheet that shows
 * it.
 */
#include "Velmoras/vault/screen/DocumentProtectionScreen.h"

#include "Velmoras/model/JsonCoding.h"
#include "Velmoras/model/Localized.h"
#include "Velmoras/model/RelativeDateTimeText.h"
#include "Velmoras/platform/FolderPicker.h"
#include "Velmoras/platform/SecretClipboard.h"
#include "Velmoras/vault/engine/DocumentProtectionRecoveryQuestions.h"
#include "Velmoras/vault/screen/DocumentProtectionScreenRules.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>

#include <utility>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

const QString listLayout = u"list"_s;
const QString gridLayout = u"grid"_s;

// Addresses that are not local files are dropped without notice, so the result can be shorter than
// the input, or empty. Answer callbacks must cope with an empty list.
QStringList localPaths(const QList<QUrl>& urls) {
    QStringList out;
    for (const QUrl& url : urls)
        if (url.isLocalFile() && !url.toLocalFile().isEmpty()) out.append(url.toLocalFile());
    return out;
}

// How long ago a library or history date was: a date that is not yet past (the same second, or a
// clock a little ahead) reads as one second ago rather than "in 0 sec.".
QString pastDateText(const QDateTime& date, const QDateTime& now, const QLocale& locale) {
    // With now at 12:00:10, a date of 12:00:12 is replaced by 12:00:09, while 11:58:00 is earlier
    // than that limit and passes unchanged.
    return relativeDateTimeText(std::min(date, now.addSecs(-1)), now, locale);
}

}  // namespace

DocumentProtectionScreen::DocumentProtectionScreen(QObject* parent)
    : QObject(parent), m_documentProtectionLibraryLayout(listLayout), fileChooser_(new MultiFileChooser(this)) {
    fileChooser_->setLanguageSource([this] { return french(); });
    // A new search text changes which folders are visible, so it goes through libraryChanged(),
    // which also adjusts the expanded folders, and not straight to stateChanged.
    connect(this, &DocumentProtectionScreen::documentProtectionSearchChanged, this, &DocumentProtectionScreen::libraryChanged);
    // The submit button follows the form.
    for (auto signal : {&DocumentProtectionScreen::documentProtectionSetupPasswordChanged,
                        &DocumentProtectionScreen::documentProtectionSetupConfirmChanged,
                        &DocumentProtectionScreen::documentProtectionSetupAnswer1Changed,
                        &DocumentProtectionScreen::documentProtectionSetupAnswer2Changed,
                        &DocumentProtectionScreen::documentProtectionSetupAnswer3Changed,
                        &DocumentProtectionScreen::documentProtectionSetupQuestion1IDChanged,
                        &DocumentProtectionScreen::documentProtectionSetupQuestion2IDChanged,
                        &DocumentProtectionScreen::documentProtectionSetupQuestion3IDChanged})
        connect(this, signal, this, &DocumentProtectionScreen::stateChanged);
    // Whatever closes the recovery key sheet forgets the key.
    connect(this, &DocumentProtectionScreen::documentProtectionShowRecoveryKeySheetChanged, this, [this] {
        // The signal comes for opening as well as closing, and only closing may clear:
        // dismissSetupSheet() stores the key just before it opens the sheet.
        if (!m_documentProtectionShowRecoveryKeySheet) setDocumentProtectionGeneratedRecoveryKey({});
    });
    connect(this, &DocumentProtectionScreen::documentProtectionShowSetupSheetChanged, this, [this] {
        // Opening fills in the questions; closing, by whatever route, runs dismissSetupSheet(),
        // which wipes the form and fetches the backup key. Code that ends the wizard therefore
        // only has to lower the flag.
        if (m_documentProtectionShowSetupSheet) resetDocumentProtectionSetupDefaults();
        else dismissSetupSheet();
    });
}

DocumentProtectionScreen::~DocumentProtectionScreen() {
    // The own chooser goes without its answer reaching a flow.
    ++fileDialogGeneration_;
    // QObject clears its QPointers in its own destructor, which runs after this one, so a callback
    // that fires here still finds the screen. The raised generation is what makes it return.
    closeFileChooser();
}

void DocumentProtectionScreen::setModel(DocumentProtectionModel* model) {
    if (model_ == model) return;
    // The former model's connections are cut one by one from the kept list; otherwise two models
    // would drive the same screen after a change.
    for (const auto& c : connections_) disconnect(c);
    connections_.clear();
    model_ = model;
    if (model_) {
        const auto changed = [this] { Q_EMIT stateChanged(); };
        // A braced list takes a single pointer type, so a signal added here must have the same
        // signature as the others; one with different parameters needs its own connect, as below.
        for (auto signal : {&DocumentProtectionModel::documentProtectionUnlockedChanged,
                            &DocumentProtectionModel::documentProtectionConfiguredChanged,
                            &DocumentProtectionModel::documentProtectionLastErrorChanged,
                            &DocumentProtectionModel::documentProtectionStatusTextChanged,
                            &DocumentProtectionModel::documentProtectionPendingPathsChanged,
                            &DocumentProtectionModel::documentProtectionSelectedItemIDTextsChanged,
                            &DocumentProtectionModel::documentProtectionHistoryChanged})
            connections_.append(connect(model_, signal, this, changed));
        connections_.append(connect(model_, &DocumentProtectionModel::documentProtectionItemsChanged, this,
                                    &DocumentProtectionScreen::libraryChanged));
        connections_.append(connect(model_, &DocumentProtectionModel::documentProtectionConflictsChanged, this,
                                    &DocumentProtectionScreen::conflictsChanged));
        connections_.append(connect(model_, &DocumentProtectionModel::documentProtectionBusyChanged, this,
                                    &DocumentProtectionScreen::busyChanged));
        connections_.append(connect(model_, &DocumentProtectionModel::documentProtectionOperationChanged, this,
                                    &DocumentProtectionScreen::stateChanged));
        connections_.append(connect(model_, &DocumentProtectionModel::documentProtectionBiometryAvailableChanged, this,
                                    &DocumentProtectionScreen::stateChanged));
        connections_.append(connect(model_, &DocumentProtectionModel::documentProtectionPasswordPromptVisibleChanged, this,
                                    &DocumentProtectionScreen::modelPromptChanged));
        connections_.append(connect(model_, &DocumentProtectionModel::documentProtectionAlertTitleChanged, this,
                                    &DocumentProtectionScreen::modelAlertChanged));
        connections_.append(connect(model_, &DocumentProtectionModel::documentProtectionTouchIDOfferVisibleChanged, this,
                                    &DocumentProtectionScreen::touchIDOfferChanged));
    }
    // Conflicts the model already has are taken as known, so attaching it does not raise the
    // alert. The alert reacts to the next change of the list.
    lastConflicts_ = model_ ? model_->documentProtectionConflicts() : QVariantList{};
    // What the tab shows first is the open state it starts with.
    lastDirectories_ = visibleDirectories();
    // From here on, a difference in the visible folders counts as a change and goes through
    // nextExpandedDirectories().
    directoriesSeen_ = true;
    Q_EMIT modelChanged();
    Q_EMIT stateChanged();
}

void DocumentProtectionScreen::setClipboard(std::shared_ptr<SecretClipboard> clipboard) { clipboard_ = std::move(clipboard); }

bool DocumentProtectionScreen::french() const {
    if (languageCode_) return languageCode_() == u"fr"_s;
    // Without a language source of its own, the screen finds the current language by asking
    // pickLocalized() to choose between the two codes themselves.
    return pickLocalized(u"fr"_s, u"en"_s) == u"fr"_s;
}

// --- Published state ---------------------------------------------------------------------------

bool DocumentProtectionScreen::unlocked() const { return model_ && model_->documentProtectionUnlocked(); }
bool DocumentProtectionScreen::configured() const { return model_ && model_->documentProtectionConfigured(); }
bool DocumentProtectionScreen::busy() const { return model_ && model_->documentProtectionBusy(); }
QString DocumentProtectionScreen::lastError() const {
    if (!model_) return {};
    const QString& error = model_->documentProtectionLastError();
    // An error that is not a run summary is returned word for word. A summary is put into the
    // current language again on each read, so it follows a language switch after the run.
    if (!model_->isDocumentProtectionRunSummary(error)) return error;
    // A run's summary, in the language shown now, over the items that failed and why.
    const QString reasons = documentProtectionFailureReasonsText(model_->documentProtectionRunFailureReasons(), french());
    const QString summary = model_->documentProtectionTextIn(error, french());
    return reasons.isEmpty() ? summary : summary + u'\n' + reasons;
}

QString DocumentProtectionScreen::statusText() const {
    // The status gives way while an error is set, so the two texts are not shown together.
    if (!model_ || !model_->documentProtectionLastError().isEmpty()) return {};
    return model_->documentProtectionTextIn(model_->documentProtectionStatusText(), french());
}

QList<DocumentProtectionScreenItem> DocumentProtectionScreen::items() const {
    return model_ ? documentProtectionScreenItems(model_->documentProtectionItems()) : QList<DocumentProtectionScreenItem>{};
}

QStringList DocumentProtectionScreen::documentProtectionExpandedDirectories() const {
    // The set has no fixed order, so the list is sorted to give the same result for the same open
    // folders.
    QStringList out(expanded_.begin(), expanded_.end());
    out.sort();
    return out;
}

QStringList DocumentProtectionScreen::visibleDirectories() const {
    QStringList keys;
    // Folders are counted after the search filter, so a folder whose items are all filtered out is
    // missing here and typing a search can change the list.
    for (const auto& group : vaultFolderGroups(filteredDocumentProtectionItems(items(), m_documentProtectionSearch)))
        keys.append(group.directory);
    return keys;
}

void DocumentProtectionScreen::libraryChanged() {
    // The folders kept open follow every change of the visible folders after the first display.
    const QStringList keys = visibleDirectories();
    // A library change that leaves the same folders visible, such as a new status on one item,
    // does not touch what the user opened or closed. On a first call with directoriesSeen_ still
    // false, the keys are only recorded.
    if (directoriesSeen_ && keys != lastDirectories_) expanded_ = nextExpandedDirectories(expanded_, keys);
    directoriesSeen_ = true;
    lastDirectories_ = keys;
    Q_EMIT stateChanged();
}

void DocumentProtectionScreen::conflictsChanged() {
    const QVariantList conflicts = model_ ? model_->documentProtectionConflicts() : QVariantList{};
    // The alert follows a changed list: it opens when there are conflicts and closes when none are
    // left. A signal that brings the same list again is ignored, so an alert the user has closed
    // does not come back for the same conflicts.
    if (conflicts != lastConflicts_) setDocumentProtectionShowConflictAlert(!conflicts.isEmpty());
    lastConflicts_ = conflicts;
    Q_EMIT stateChanged();
}

QVariantList DocumentProtectionScreen::groups() const {
    // The time is read once, so the rows of one list are measured from the same moment. now_
    // replaces the clock when it is set.
    const QDateTime now = now_ ? now_() : QDateTime::currentDateTimeUtc();
    const QLocale locale(french() ? QLocale::French : QLocale::English);
    const StringSet selected = model_ ? model_->documentProtectionSelectedItemIDTexts() : StringSet{};
    QVariantList out;
    for (const auto& group : vaultFolderGroups(filteredDocumentProtectionItems(items(), m_documentProtectionSearch))) {
        QVariantList rows;
        for (const auto& item : group.items)
            rows.append(QVariantMap{{u"id"_s, item.id},
                                    {u"name"_s, item.displayName()},
                                    {u"path"_s, item.encryptedPath},
                                    {u"symbol"_s, item.symbol()},
                                    {u"locked"_s, item.locked()},
                                    {u"statusText"_s, item.locked() ? text(u"Verrouillé"_s, u"Locked"_s)
                                                                    : text(u"Déverrouillé"_s, u"Unlocked"_s)},
                                    {u"dateText"_s, item.lastSeenAt.isValid() ? pastDateText(item.lastSeenAt, now, locale)
                                                                              : QString()},
                                    {u"selected"_s, selected.contains(item.id)}});
        out.append(QVariantMap{{u"directory"_s, group.directory},
                               {u"expanded"_s, expanded_.contains(group.directory)},
                               {u"items"_s, rows}});
    }
    return out;
}

QVariantList DocumentProtectionScreen::pendingRows() const {
    QVariantList out;
    if (!model_) return out;
    for (const QString& path : model_->documentProtectionPendingPaths()) {
        // Folder or file is read from the disk on each call; a pending path that no longer exists
        // is reported as not a folder.
        const QFileInfo info(path);
        out.append(QVariantMap{{u"path"_s, path}, {u"name"_s, info.fileName()}, {u"directory"_s, info.isDir()}});
    }
    return out;
}

QString DocumentProtectionScreen::pendingCountText() const {
    const qsizetype n = model_ ? model_->documentProtectionPendingPaths().size() : 0;
    return QString::number(n) + text(u" élément(s) en attente de chiffrement."_s, u" item(s) pending encryption."_s);
}

bool DocumentProtectionScreen::encryptEnabled() const {
    if (busy() || !model_) return false;
    // Pending paths are enough by themselves. Otherwise at least one selected item must be
    // decrypted: with one encrypted and one decrypted item selected, both this button and the
    // decrypt button are enabled.
    return !model_->documentProtectionPendingPaths().isEmpty() ||
           documentProtectionSelectionCounts(items(), model_->documentProtectionSelectedItemIDTexts()).decrypted > 0;
}

bool DocumentProtectionScreen::decryptEnabled() const {
    return !busy() && model_ && documentProtectionSelectionCounts(items(), model_->documentProtectionSelectedItemIDTexts()).encrypted > 0;
}

// Not tied to busy(), unlike the buttons beside it: revealing passes a path to reveal_ and starts
// no vault command.
bool DocumentProtectionScreen::revealEnabled() const { return model_ && !model_->documentProtectionSelectedItemIDTexts().isEmpty(); }

bool DocumentProtectionScreen::removeEnabled() const {
    // Counts only decrypted items, so a selection made up of encrypted ones leaves the button
    // disabled.
    return !busy() && model_ && documentProtectionSelectionCounts(items(), model_->documentProtectionSelectedItemIDTexts()).decrypted > 0;
}

QVariantList DocumentProtectionScreen::historyRows() const {
    QVariantList out;
    if (!model_) return out;
    const QDateTime now = now_ ? now_() : QDateTime::currentDateTimeUtc();
    const QLocale locale(french() ? QLocale::French : QLocale::English);
    for (const QVariant& row : model_->documentProtectionHistory()) {
        const QVariantMap entry = row.toMap();
        const QVariant seconds = entry.value(u"date"_s);
        // The stored date is a number of seconds. A missing value cannot be converted and leaves
        // the date text empty, but the entry still gets its row.
        const auto date = seconds.canConvert<double>() ? json::dateFromReferenceSeconds(seconds.toDouble()) : std::nullopt;
        out.append(QVariantMap{{u"id"_s, entry.value(u"id"_s)},
                               {u"message"_s, entry.value(u"message"_s)},
                               {u"path"_s, entry.value(u"path"_s)},
                               {u"success"_s, entry.value(u"success"_s).toBool()},
                               {u"dateText"_s, date ? pastDateText(*date, now, locale) : QString()}});
    }
    return out;
}

bool DocumentProtectionScreen::historyClearEnabled() const {
    return model_ && !busy() && !model_->documentProtectionHistory().isEmpty();
}

QString DocumentProtectionScreen::conflictMessage() const {
    QStringList targets;
    if (model_)
        for (const QVariant& row : model_->documentProtectionConflicts()) targets.append(row.toMap().value(u"targetPath"_s).toString());
    return documentProtectionConflictMessage(targets, french());
}

// --- Operation overlay -------------------------------------------------------------------------

QVariantMap DocumentProtectionScreen::operation() const { return model_ ? model_->documentProtectionOperation() : QVariantMap{}; }

bool DocumentProtectionScreen::operationCompleted() const { return operation().value(u"isCompleted"_s).toBool(); }
bool DocumentProtectionScreen::operationSucceeded() const { return operation().value(u"didSucceed"_s).toBool(); }
bool DocumentProtectionScreen::operationCanCancel() const { return operation().value(u"canCancel"_s).toBool(); }

QString DocumentProtectionScreen::operationTitle() const {
    const QVariantMap record = operation();
    // While the run is going on, its own title is shown; the cases below are for a finished one.
    // The reset test must come before the kind test, since a reset would otherwise be titled as a
    // decryption.
    if (!record.value(u"isCompleted"_s).toBool()) return record.value(u"title"_s).toString();
    // A reset runs as a decryption, but its card tells what the reset did.
    if (record.value(u"isReset"_s).toBool())
        return record.value(u"didSucceed"_s).toBool() ? text(u"Réinitialisation terminée"_s, u"Reset completed"_s)
                                                      : text(u"Réinitialisation interrompue"_s, u"Reset interrupted"_s);
    const QString kind = record.value(u"kind"_s).toString();
    if (kind == u"encrypt"_s || kind == u"decrypt"_s) {
        // A run whose items failed says so: all of them, or some.
        const bool encrypt = kind == u"encrypt"_s;
        const QString failedTitle = documentProtectionFailedRunTitle(
            encrypt, record.value(u"failedItems"_s).toLongLong(), record.value(u"succeededItems"_s).toLongLong(), french());
        // An empty title means there is no failure to report, and the ordinary completion title
        // follows.
        if (!failedTitle.isEmpty()) return failedTitle;
        return encrypt ? text(u"Chiffrement terminé"_s, u"Encryption completed"_s)
                       : text(u"Déchiffrement terminé"_s, u"Decryption completed"_s);
    }
    // Reached by a finished run that is neither a reset, an encryption nor a decryption.
    return text(u"Actualisation terminée"_s, u"Refresh completed"_s);
}

QString DocumentProtectionScreen::operationStatusText() const {
    // Three cases: a successful run other than a reset gets one fixed sentence; other finished
    // runs get their status text in the current language; a run still going shows its status as
    // the model wrote it.
    const QVariantMap record = operation();
    // A finished reset says what became of the vault ("Module returned to initial state.").
    if (record.value(u"isCompleted"_s).toBool() && record.value(u"didSucceed"_s).toBool() &&
        !record.value(u"isReset"_s).toBool())
        return text(u"Opération terminée."_s, u"Operation completed."_s);
    const QString status = record.value(u"statusText"_s).toString();
    return model_ && record.value(u"isCompleted"_s).toBool() ? model_->documentProtectionTextIn(status, french()) : status;
}

QString DocumentProtectionScreen::operationFailureText() const {
    const QVariantMap record = operation();
    const QString kind = record.value(u"kind"_s).toString();
    // Reasons are given only for a finished encryption or decryption with at least one failed
    // item. A reset is excluded explicitly because it is recorded as a decryption.
    if (!model_ || !record.value(u"isCompleted"_s).toBool() || record.value(u"isReset"_s).toBool() ||
        record.value(u"failedItems"_s).toLongLong() <= 0 || (kind != u"encrypt"_s && kind != u"decrypt"_s))
        return {};
    return documentProtectionFailureReasonsText(model_->documentProtectionRunFailureReasons(), french());
}

QString DocumentProtectionScreen::operationCounterText() const {
    const QVariantMap record = operation();
    if (record.isEmpty()) return {};
    // The total is raised to at least 1, so a record with total 0 is passed on as 1 and the line
    // has no zero total to deal with. An empty record has already returned an empty text.
    return documentProtectionCounterLine(record.value(u"progress"_s).toDouble(), record.value(u"current"_s).toLongLong(),
                                         std::max<qint64>(1, record.value(u"total"_s).toLongLong()));
}

double DocumentProtectionScreen::operationFraction() const {
    // Without a model or a running operation the record is empty, and its missing progress reads
    // as 0.0.
    return documentProtectionBarFraction(operation().value(u"progress"_s).toDouble());
}

void DocumentProtectionScreen::cancelOperation() {
    if (model_) model_->cancelDocumentProtectionOperation();
}

void DocumentProtectionScreen::dismissOperation() {
    // The card cannot be put away while the model is busy; the call is then ignored.
    if (model_ && !busy()) model_->dismissDocumentProtectionOperation();
}

void DocumentProtectionScreen::clearHistory() {
    if (model_ && !busy()) model_->clearDocumentProtectionHistory();
}

// --- Library -----------------------------------------------------------------------------------

void DocumentProtectionScreen::refreshDocumentProtectionOnTabEntry(bool offerUnlock) {
    if (!model_) return;
    const QPointer<DocumentProtectionScreen> self(this);
    // The model answers through a callback, by which time the screen may be gone or its model
    // detached, so both are checked again. A vault that is not configured leads to the wizard
    // whatever offerUnlock says.
    model_->refreshDocumentProtectionOnTabEntry([self, offerUnlock](bool configured) {
        if (!self || !self->model_) return;
        if (configured) {
            // A prompt already shown (a request's) is not replaced by the tab's own.
            if (offerUnlock && !self->unlocked() && self->dialog_.kind.isEmpty()) self->attemptDocumentProtectionBiometricUnlock();
            return;
        }
        self->openSetupWizard();
    });
}

void DocumentProtectionScreen::toggleSelection(const QString& id) {
    if (!model_) return;
    StringSet selected = model_->documentProtectionSelectedItemIDTexts();
    // remove() reports whether the id was in the set, so a single call both tests and deselects;
    // if it was absent, it is inserted. The changed copy is then handed back to the model as a
    // whole.
    if (!selected.remove(id)) selected.insert(id);
    model_->setDocumentProtectionSelectedItemIDTexts(selected);
}

void DocumentProtectionScreen::selectOnly(const QString& id) {
    if (model_) model_->setDocumentProtectionSelectedItemIDTexts({id});
}

void DocumentProtectionScreen::setDirectoryExpanded(const QString& directory, bool expanded) {
    const bool changed = expanded ? !expanded_.contains(directory) : expanded_.contains(directory);
    // Asking for the state a folder already has emits nothing, so a view that reports its own
    // state back does not cause another refresh.
    if (!changed) return;
    if (expanded) expanded_.insert(directory);
    else expanded_.remove(directory);
    Q_EMIT stateChanged();
}

void DocumentProtectionScreen::refreshLibrary() {
    if (!model_ || busy()) return;
    model_->refreshDocumentProtectionLibrary();
}

void DocumentProtectionScreen::removePendingPath(const QString& path) {
    if (model_) model_->removeDocumentProtectionPendingPath(path);
}

void DocumentProtectionScreen::clearPendingPaths() {
    if (model_) model_->clearDocumentProtectionPendingPaths();
}

void DocumentProtectionScreen::revealItem(const QString& id) {
    // Searches the whole library and not just the filtered rows, so an item hidden by the search
    // can still be revealed. An unknown id does nothing.
    for (const auto& item : items())
        if (item.id == id) {
            if (reveal_) reveal_(item.encryptedPath);
            return;
        }
}

void DocumentProtectionScreen::revealSelection() {
    if (!model_) return;
    // Only one item is revealed, even when several are selected. The set has no order of its own,
    // so the library's order decides which.
    const StringSet selected = model_->documentProtectionSelectedItemIDTexts();
    // The first selected item in library order.
    for (const auto& item : items())
        if (selected.contains(item.id)) return revealItem(item.id);
}

// --- Dialog requests ---------------------------------------------------------------------------

void DocumentProtectionScreen::showDialog(Dialog dialog, std::function<void()> withdrawn, bool requestPrompt) {
    // One dialog at a time: the new one takes the place of the one shown, which goes unanswered.
    dialog_ = std::move(dialog);
    // The old withdrawal callback is taken out here but called last, after the new dialog is in
    // place and announced. It may call into the model, whose signals can come back to this class
    // and must find the new state complete.
    const auto previous = std::exchange(dialogWithdrawn_, std::move(withdrawn));
    dialogIsRequestPrompt_ = requestPrompt;
    // A dialog shown under generation 5 and then replaced leaves the counter at 6; a click still
    // on its way with 5 is refused by answerDialog().
    ++dialogGeneration_;
    Q_EMIT dialogChanged();
    if (previous) previous();
}

void DocumentProtectionScreen::withdrawDialog() {
    if (dialog_.kind.isEmpty()) return;
    // An empty Dialog has an empty kind, which means none is shown. Going through showDialog()
    // lets the withdrawn dialog's callback run.
    showDialog({});
}

void DocumentProtectionScreen::documentProtectionTabDisappeared() {
    // A password prompt raised by a model request stays when the tab is left, because the request
    // still waits for its answer; other dialogs are withdrawn.
    if (!dialog_.kind.isEmpty() && !dialogIsRequestPrompt_) withdrawDialog();
    // A desktop chooser still asking is forgotten: its late answer is dropped.
    ++desktopGeneration_;
    desktopAsking_ = false;
    // The file dialog is dropped without calling its answer. The generation rises before the
    // chooser is closed, so the answer that closing may bring is already out of date.
    if (!fileDialog_.kind.isEmpty()) {
        fileDialog_ = {};
        ++fileDialogGeneration_;
        closeFileChooser();
        Q_EMIT fileDialogChanged();
    }
}

void DocumentProtectionScreen::answerDialog(int generation, int button, const QString& typed) {
    if (generation != dialogGeneration_ || dialog_.kind.isEmpty()) return;
    // The answer is moved out and the dialog state cleared before it is called, since it may show
    // the next dialog, which clearing afterwards would erase. The withdrawal callback is discarded
    // uncalled: a dialog is either answered or withdrawn, not both.
    auto answer = std::move(dialog_.answer);
    dialog_ = {};
    dialogWithdrawn_ = {};
    dialogIsRequestPrompt_ = false;
    ++dialogGeneration_;
    Q_EMIT dialogChanged();
    if (answer) answer(button, typed);
}

void DocumentProtectionScreen::showFileDialog(FileDialog dialog) {
    fileDialog_ = std::move(dialog);
    // Raised before the chooser is closed, so a cancel from the previous dialog does not count as
    // an answer to this one. The previous dialog's answer callback is simply replaced.
    ++fileDialogGeneration_;
    closeFileChooser();
    Q_EMIT fileDialogChanged();
}

void DocumentProtectionScreen::answerFileDialog(const QList<QUrl>& urls) {
    // Without a dialog there is nothing to answer, so a second answer to the same one is ignored.
    if (fileDialog_.kind.isEmpty()) return;
    auto answer = std::move(fileDialog_.answer);
    fileDialog_ = {};
    ++fileDialogGeneration_;
    closeFileChooser();
    Q_EMIT fileDialogChanged();
    // Called even with an empty list, which is how closing the chooser without a choice arrives;
    // the callback has to test for it.
    if (answer) answer(localPaths(urls));
}

void DocumentProtectionScreen::askDesktopToAdd(bool files, const QString& desktopTitle, FileDialog fallback) {
    // One chooser at a time.
    if (desktopAsking_ || !fileDialog_.kind.isEmpty()) return;
    FolderPicker::Request request;
    request.title = desktopTitle;
    request.acceptLabel = text(u"Ajouter"_s, u"Add"_s);
    request.multiple = true;
    request.files = files;
    desktopAsking_ = true;
    // The desktop's chooser has its own counter, because no file dialog is on record while it is
    // asking. Leaving the tab raises it, which makes this request's answer stale.
    const int generation = ++desktopGeneration_;
    FolderPicker& picker = picker_ ? *picker_ : FolderPicker::shared();
    const QPointer<DocumentProtectionScreen> self(this);
    // The lambda owns the fallback and is mutable so that it can move the fallback into
    // showFileDialog() when the desktop has no chooser.
    picker.pickFolders(request, [self, generation, files, fallback = std::move(fallback)](FolderPicker::Answer answer) mutable {
        if (!self || generation != self->desktopGeneration_) return;
        self->desktopAsking_ = false;
        switch (answer.outcome) {
            case FolderPicker::Outcome::chosen:
                // A desktop answer goes straight to the callback; the panel's own dialog is not
                // involved.
                if (fallback.answer) fallback.answer(answer.folders);
                break;
            case FolderPicker::Outcome::cancelled: break;
            case FolderPicker::Outcome::unavailable: {
                // Copied first, because the next line moves the fallback away and the chooser
                // below still needs its title.
                const QString title = fallback.title;
                self->showFileDialog(std::move(fallback));
                // For folders the dialog just announced is enough. For files the application's
                // chooser is opened as well.
                if (!files) break;
                // The application's own chooser takes several files; its answer is the panel's.
                const int shown = self->fileDialogGeneration_;
                // The generation was read after showFileDialog(), so it is this dialog's own
                // number. A cancelled chooser is turned into an empty list, so the dialog still
                // ends through answerFileDialog().
                self->fileChooser_->begin({title, {}, fileDialogFolder().toLocalFile()},
                                          [self, shown](std::optional<QStringList> chosen) {
                                              if (!self || shown != self->fileDialogGeneration_) return;
                                              self->answerFileDialog(
                                                  MultiFileChooser::fileUrls(chosen.value_or(QStringList{})));
                                          });
                break;
            }
        }
    });
}

void DocumentProtectionScreen::askWhereToSave(FileDialog dialog, const QStringList& nameFilters) {
    // Title and name are copied because the dialog is moved into place before the picker is
    // called.
    const QString title = dialog.title;
    const QString name = dialog.proposedName;
    showFileDialog(std::move(dialog));
    // Here, unlike in askDesktopToAdd(), the file dialog is on record before the desktop is asked.
    // One generation therefore covers the desktop's answer and that of the application's chooser,
    // and leaving the tab makes both stale.
    const int shown = fileDialogGeneration_;
    const QString folder = fileDialogFolder().toLocalFile();
    FolderPicker& picker = picker_ ? *picker_ : FolderPicker::shared();
    const QPointer<DocumentProtectionScreen> self(this);
    picker.pickSaveFile({title, text(u"Enregistrer"_s, u"Save"_s), name, folder, nameFilters},
                        [self, shown, title, name, folder, nameFilters](FolderPicker::Answer answer) {
                            if (!self || shown != self->fileDialogGeneration_) return;
                            switch (answer.outcome) {
                                case FolderPicker::Outcome::chosen:
                                    // Converted to addresses so that a desktop choice takes the
                                    // same way as the panel's own dialog; answerFileDialog() turns
                                    // them back into local paths.
                                    self->answerFileDialog(MultiFileChooser::fileUrls(answer.folders));
                                    break;
                                case FolderPicker::Outcome::cancelled: self->cancelFileDialog(); break;
                                case FolderPicker::Outcome::unavailable:
                                    // The proposed name goes along as the fourth value, which the
                                    // chooser for adding files is not given.
                                    self->fileChooser_->begin({title, nameFilters, folder, name},
                                                              [self, shown](std::optional<QStringList> chosen) {
                                                                  if (!self || shown != self->fileDialogGeneration_) return;
                                                                  self->answerFileDialog(
                                                                      MultiFileChooser::fileUrls(chosen.value_or(QStringList{})));
                                                              });
                                    break;
                            }
                        });
}

// A chooser closed this way answers under an older generation, and that answer is dropped.
void DocumentProtectionScreen::closeFileChooser() {
    if (fileChooser_->isOpen()) fileChooser_->cancel();
}

QUrl DocumentProtectionScreen::fileDialogFolder() { return QUrl::fromLocalFile(QDir::homePath()); }

void DocumentProtectionScreen::promptPassword(const QString& title, const QString& message, PasswordThen then) {
    showDialog({u"password"_s, title, message, {text(u"Confirmer"_s, u"Confirm"_s), text(u"Annuler"_s, u"Cancel"_s)},
                text(u"Mot de passe"_s, u"Password"_s), false, [then](int button, const QString& typed) {
                    // The password is passed on without surrounding white space. Cancel, or an
                    // entry of blanks only, closes the dialog without running the callback.
                    const QString password = typed.trimmed();
                    if (button != 0 || password.isEmpty()) return;
                    then(password);
                }});
}

void DocumentProtectionScreen::notice(const QString& title, const QString& message, bool warning, std::function<void()> then) {
    // The callback runs when the notice is answered. It is not given as a withdrawal callback, so
    // a notice replaced by another dialog does not run it.
    showDialog({u"notice"_s, title, message, {u"OK"_s}, {}, warning, [then](int, const QString&) {
                    if (then) then();
                }});
}

// --- The model's own prompts ------------------------------------------------------------------

void DocumentProtectionScreen::modelPromptChanged() {
    // The signal also comes when the prompt is hidden; only its appearance is handled here.
    if (!model_ || !model_->documentProtectionPasswordPromptVisible()) return;
    // The callbacks keep the model that asked, not model_, so the answer reaches the right one
    // after a change of model and is dropped if that one has been destroyed.
    const QPointer<DocumentProtectionModel> model = model_;
    // A newer request's prompt replaces the older one, which the model has already forgotten.
    if (dialogIsRequestPrompt_) dialogWithdrawn_ = {};
    Dialog prompt{u"password"_s, model_->documentProtectionPasswordPromptTitle(), model_->documentProtectionPasswordPromptMessage(),
                  {text(u"Confirmer"_s, u"Confirm"_s), text(u"Annuler"_s, u"Cancel"_s)}, text(u"Mot de passe"_s, u"Password"_s), false,
                  [model](int button, const QString& typed) {
                      if (!model) return;
                      if (button == 0) model->answerDocumentProtectionPasswordPrompt(typed);
                      else model->cancelDocumentProtectionPasswordPrompt();
                  }};
    // If another dialog takes this prompt's place, the model is told to cancel, so its request
    // does not wait for good. Showing it also runs the previous dialog's withdrawal callback; that
    // of an older request prompt was cleared above, or it would cancel the prompt just raised. The
    // final true lets it survive leaving the tab.
    showDialog(
        std::move(prompt),
        [model] {
            if (model) model->cancelDocumentProtectionPasswordPrompt();
        },
        true);
}

void DocumentProtectionScreen::modelAlertChanged() {
    // An empty title means the model has no alert, which is also what the signal reports once an
    // alert has been dismissed.
    if (!model_ || model_->documentProtectionAlertTitle().isEmpty()) return;
    const QPointer<DocumentProtectionModel> model = model_;
    const auto dismiss = [model] {
        if (model) model->dismissDocumentProtectionAlert();
    };
    Dialog alert{u"notice"_s, model_->documentProtectionAlertTitle(), model_->documentProtectionAlertMessage(),
                 {text(u"Réessayer"_s, u"Retry"_s)}, {}, true, [dismiss](int, const QString&) { dismiss(); }};
    // The button and the withdrawal share one callback, so the model hears of the dismissal
    // whichever way the alert goes.
    showDialog(std::move(alert), dismiss);
}

void DocumentProtectionScreen::touchIDOfferChanged() {
    if (!model_ || !model_->documentProtectionTouchIDOfferVisible()) return;
    const QPointer<DocumentProtectionModel> model = model_;
    // "Later" last: closing the dialog is "Later", never "Don't ask again".
    Dialog offer{u"confirm"_s, text(u"Activer Touch ID"_s, u"Enable Touch ID"_s),
                 text(u"Enregistrer ce mot de passe avec Touch ID pour ne plus avoir à le saisir à l'avenir ?"_s,
                      u"Save this password with Touch ID so you don't need to type it again?"_s),
                 {text(u"Activer Touch ID"_s, u"Enable Touch ID"_s), text(u"Ne plus demander"_s, u"Don't ask again"_s),
                  text(u"Plus tard"_s, u"Later"_s)},
                 {}, false, [model](int button, const QString&) {
                     // Translates the button's position into the model's code: button 0 gives 0,
                     // button 1 ("Don't ask again") gives 2, and button 2 ("Later") gives 1. Other
                     // values also give 1, so an unexpected one cannot refuse the offer for good.
                     if (model) model->answerDocumentProtectionTouchIDOffer(button == 0 ? 0 : button == 1 ? 2 : 1);
                 }};
    // An offer pushed aside by another dialog counts as "Later", so the user has not turned it
    // down.
    showDialog(std::move(offer), [model] {
        if (model) model->answerDocumentProtectionTouchIDOffer(1);
    });
}

QString DocumentProtectionScreen::biometryNote() const {
    // An empty text means there is nothing to explain.
    if (biometryAvailable()) return {};
    return text(u"Touch ID n'est pas disponible sur cet ordinateur : déverrouillez avec votre mot de passe."_s,
                u"Touch ID is not available on this computer: unlock with your password."_s);
}

QString DocumentProtectionScreen::webRecoveryNote() const {
    if (model_ && model_->documentProtectionWebRecoveryAvailable())
        return text(u"Le service web conserve vos réponses (empreintes salées) et l'enveloppe de secours, jamais la clé de secours : sans elle, il n'ouvre rien. Gardez la clé de secours affichée après l'initialisation."_s,
                    u"The web service keeps your answers (as salted hashes) and the recovery envelope, never the backup key: without it, it opens nothing. Keep the backup key shown after initialization."_s);
    // No recovery service is registered from this computer: said before the user counts on one.
    return text(u"Aucun secours web n'est enregistré depuis ce poste : ni la clé de secours ni le pack coffre ne quittent l'ordinateur. Si le mot de passe est perdu, seule la clé de secours affichée après l'initialisation permet de retrouver l'accès."_s,
                u"No web recovery is registered from this computer: neither the backup key nor the vault pack leaves it. If the password is lost, only the backup key shown after initialization can restore access."_s);
}

// --- Set-up wizard and recovery key sheet ------------------------------------------------------

void DocumentProtectionScreen::openSetupWizard() {
    // The questions are filled in before the sheet is shown. The handler connected to the sheet's
    // flag does it again on opening, which changes nothing more, as only empty choices are filled.
    resetDocumentProtectionSetupDefaults();
    setDocumentProtectionShowSetupSheet(true);
}

void DocumentProtectionScreen::resetDocumentProtectionSetupDefaults() {
    // Only an empty choice gets its default, so questions the user has picked survive a reopening
    // of the wizard. The error of the last attempt is cleared each time.
    if (m_documentProtectionSetupQuestion1ID.isEmpty()) setDocumentProtectionSetupQuestion1ID(u"first_pet"_s);
    if (m_documentProtectionSetupQuestion2ID.isEmpty()) setDocumentProtectionSetupQuestion2ID(u"mother_maiden_name"_s);
    if (m_documentProtectionSetupQuestion3ID.isEmpty()) setDocumentProtectionSetupQuestion3ID(u"childhood_street"_s);
    setDocumentProtectionSetupError({});
}

bool DocumentProtectionScreen::setupFormComplete() const {
    return isDocumentProtectionSetupFormComplete(
        m_documentProtectionSetupPassword, m_documentProtectionSetupConfirm,
        {m_documentProtectionSetupQuestion1ID, m_documentProtectionSetupQuestion2ID, m_documentProtectionSetupQuestion3ID},
        {m_documentProtectionSetupAnswer1, m_documentProtectionSetupAnswer2, m_documentProtectionSetupAnswer3});
}

QVariantList DocumentProtectionScreen::questionChoices() const {
    QVariantList out;
    // The id is what the form stores; the label follows the language, so switching it changes the
    // list without touching the choices made.
    for (const auto& question : documentProtectionRecoveryQuestions())
        out.append(QVariantMap{{u"id"_s, question.id}, {u"label"_s, french() ? question.labelFR : question.labelEN}});
    return out;
}

QString DocumentProtectionScreen::selectedQuestionsText() const {
    QStringList titles;
    for (const QString& id : {m_documentProtectionSetupQuestion1ID, m_documentProtectionSetupQuestion2ID, m_documentProtectionSetupQuestion3ID})
        titles.append(documentProtectionQuestionTitle(id, french()));
    return text(u"Questions sélectionnées: "_s, u"Selected questions: "_s) + titles.join(u", "_s);
}

void DocumentProtectionScreen::closeSetupWizard() {
    // The wizard cannot be closed while a set-up is running. A successful run closes it by
    // lowering the flag itself.
    if (m_documentProtectionSetupBusy) return;
    setDocumentProtectionShowSetupSheet(false);
}

void DocumentProtectionScreen::submitDocumentProtectionSetup() {
    if (m_documentProtectionSetupBusy || !model_) return;
    // Refused at once (another vault command runs): the model's last word is the wizard's.
    if (model_->documentProtectionBusy()) {
        // Returning here leaves the busy flag down and the form as typed, so the user can submit
        // again.
        setDocumentProtectionSetupError(model_->documentProtectionLastError());
        return;
    }
    // Raised before the model is called: if the callback ran during the call, raising the flag
    // afterwards would leave the wizard busy with nothing running.
    setDocumentProtectionSetupBusy(true);
    setDocumentProtectionSetupError({});
    const QPointer<DocumentProtectionScreen> self(this);
    model_->setupDocumentProtection(
        m_documentProtectionSetupPassword, m_documentProtectionSetupConfirm,
        {m_documentProtectionSetupQuestion1ID, m_documentProtectionSetupQuestion2ID, m_documentProtectionSetupQuestion3ID},
        {m_documentProtectionSetupAnswer1, m_documentProtectionSetupAnswer2, m_documentProtectionSetupAnswer3},
        [self](bool configured) {
            if (!self) return;
            // Lowered before the model is checked, so a model detached in the meantime does not
            // leave the wizard locked.
            self->setDocumentProtectionSetupBusy(false);
            if (!self->model_) return;
            // A finished set-up leaves its backup key pending until the wizard closes.
            if (configured) self->setDocumentProtectionShowSetupSheet(false);
            else self->setDocumentProtectionSetupError(self->model_->documentProtectionLastError());
        });
}

void DocumentProtectionScreen::busyChanged() { Q_EMIT stateChanged(); }

void DocumentProtectionScreen::dismissSetupSheet() {
    // The passwords and answers are wiped before the early returns below, so they are cleared with
    // or without a model or a key. The chosen questions are kept.
    setDocumentProtectionSetupPassword({});
    setDocumentProtectionSetupConfirm({});
    setDocumentProtectionSetupShowPasswords(false);
    setDocumentProtectionSetupAnswer1({});
    setDocumentProtectionSetupAnswer2({});
    setDocumentProtectionSetupAnswer3({});
    setDocumentProtectionSetupBusy(false);
    setDocumentProtectionSetupError({});
    resetDocumentProtectionSetupDefaults();
    if (!model_) return;
    const QString key = model_->takeDocumentProtectionPendingRecoveryKey();
    // No key is waiting when the wizard was closed without a finished set-up, and the key sheet
    // then stays away.
    if (key.isEmpty()) return;
    // The key is stored before the sheet opens, so the sheet has it from its first display. It
    // stays there until the sheet closes.
    setDocumentProtectionGeneratedRecoveryKey(key);
    setDocumentProtectionShowRecoveryKeySheet(true);
}

void DocumentProtectionScreen::copyRecoveryKey() {
    // Without a clipboard set through setClipboard(), copying does nothing.
    if (clipboard_) clipboard_->copyTrimmedText(m_documentProtectionGeneratedRecoveryKey);
}

void DocumentProtectionScreen::exportRecoveryKey() {
    // A blank key would make a useless file, so no dialog is opened for it.
    if (m_documentProtectionGeneratedRecoveryKey.trimmed().isEmpty()) return;
    askWhereToSave({u"saveKey"_s, text(u"Exporter la clé de secours"_s, u"Export backup key"_s),
                    text(u"Choisissez où enregistrer votre clé de secours."_s, u"Choose where to save your backup key."_s),
                    u"Velmoras-Backup-Key.txt"_s, [this](const QStringList& paths) {
                        // An empty list means the dialog was closed without a choice; nothing is
                        // written and no notice is shown.
                        if (!model_ || paths.isEmpty()) return;
                        // The model returns a message only when the export failed. A successful
                        // export ends without a notice.
                        if (const auto failure = model_->exportDocumentProtectionBackupKey(paths.front(), m_documentProtectionGeneratedRecoveryKey))
                            notice(text(u"Export impossible"_s, u"Export failed"_s), *failure, true);
                    }},
                   {text(u"Texte (*.txt)"_s, u"Text (*.txt)"_s)});
}

// Lowering the flag is enough: the handler connected in the constructor then forgets the key.
void DocumentProtectionScreen::closeDocumentProtectionRecoveryKeySheet() { setDocumentProtectionShowRecoveryKeySheet(false); }

}  // namespace velmoras
