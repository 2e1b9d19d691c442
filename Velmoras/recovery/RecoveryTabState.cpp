/*
 * Turns the recovery model's published state into the texts, flags and list contents a screen
 * binds to, and passes the screen's actions back to that model. Until setRecovery supplies a
 * model, the getters give defaults and calls meant for it are skipped. The model notifies,
 * stateChanged tells the screen to read again, and a change of found files or selection also
 * updates the filtered list. The search, type filter, sort order and confirmation flag live here,
 * not in the model. A scan starts in two steps, openPreflight then startFromPreflight, with the
 * confirmation given in between.
 */
#include "Velmoras/recovery/RecoveryTabState.h"

#include "Velmoras/model/ByteCountFormatter.h"
#include "Velmoras/model/RelativeDateTimeText.h"

#include <QLocale>
#include <QMetaMethod>
#include <QMetaProperty>

#include <cmath>

using namespace Qt::StringLiterals;

namespace velmoras {

// The results model is a QObject child, so Qt deletes it with this object. It exists from
// construction on, which is why the getters use filtered_ without a null check.
RecoveryTabState::RecoveryTabState(QObject* parent) : QObject(parent), filtered_(new RecoveryResultsModel(this)) {}

void RecoveryTabState::setRecovery(RecoveryModel* model) {
    // The old model may outlive the switch, so its connections are cut first; otherwise its
    // signals would still redraw the tab and rebuild the indexes.
    for (const QMetaObject::Connection& c : std::as_const(connections_)) disconnect(c);
    connections_.clear();
    model_ = model;
    if (model_) {
        // Every published field redraws; only a change of the found files rebuilds the indexes.
        const QMetaObject* meta = model_->metaObject();
        // The signal is looked up as a QMetaMethod because the notify signals in the loop are
        // known only at run time, and that overload of connect needs a meta-method on both ends.
        // Renaming stateChanged would break this string lookup without a compile error.
        const QMetaMethod redraw = metaObject()->method(metaObject()->indexOfSignal("stateChanged()"));
        // Starting at propertyOffset() skips properties inherited from base classes, such as
        // QObject's objectName.
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (property.hasNotifySignal()) connections_.append(connect(model_, property.notifySignal(), this, redraw));
        }
        // The rebuild ends with its own stateChanged, so the screen reads the new counts even if
        // an earlier connection has already made it redraw with the old ones.
        connections_.append(connect(model_, &RecoveryModel::recoveryFoundFilesChanged, this, &RecoveryTabState::rebuildRecoveryIndexes));
        connections_.append(connect(model_, &RecoveryModel::selectedRecoveryPathsChanged, this,
                                    [this] { filtered_->setSelection(model_->selectedRecoveryPaths()); }));
    }
    // Runs for a null model too, which empties the counts, sizes and list left by the previous
    // one.
    rebuildRecoveryIndexes();
}

// With no language source set, the texts are English.
bool RecoveryTabState::french() const { return languageCode_ ? languageCode_() == u"fr"_s : false; }

void RecoveryTabState::languageDidChange() {
    filtered_->setFrench(french());
    // The destination's notice is said again in the new language.
    if (model_) model_->languageDidChange();
    // Emitted last, so bindings that read again find the list and the model already in the new
    // language.
    Q_EMIT stateChanged();
}

void RecoveryTabState::setRecoverySearch(const QString& search) {
    if (search == search_) return;
    search_ = search;
    refreshFilteredRecoveryFiles();
    Q_EMIT filterChanged();
}

void RecoveryTabState::setRecoveryCategoryFilter(const QString& raw) {
    // A raw string that matches no filter is ignored and the current filter stays.
    const std::optional<RecoveryTypeFilter> filter = fromRaw<RecoveryTypeFilter>(raw);
    if (!filter || *filter == filter_) return;
    filter_ = *filter;
    refreshFilteredRecoveryFiles();
    // filterChanged covers recoveryCategoryFilter, while the chips' selected flag is published
    // through stateChanged.
    Q_EMIT filterChanged();
    Q_EMIT stateChanged();
}

void RecoveryTabState::setRecoverySortIndex(int index) {
    // The range is checked before the index is used as a subscript, so -1 or one past the end
    // never reaches the case list. recoverySortIndex() returns the enum's integer value, so getter
    // and setter agree only while allCases lists the modes by value, starting at zero.
    const std::optional<RecoverySortMode> mode = fromRaw<RecoverySortMode>(
        index >= 0 && index < int(allCases<RecoverySortMode>().size()) ? rawValue(allCases<RecoverySortMode>()[index])
                                                                         : QString());
    if (!mode || *mode == sort_) return;
    sort_ = *mode;
    refreshFilteredRecoveryFiles();
    Q_EMIT filterChanged();
}

QStringList RecoveryTabState::sortChoices() const {
    QStringList out;
    for (const RecoverySortMode mode : allCases<RecoverySortMode>()) out.append(recoverySortModeTitle(mode, french()));
    return out;
}

// Each chip's count comes from counts_, which is taken over all found files, so typing a search or
// picking another chip doesn't change the numbers.
QVariantList RecoveryTabState::typeChips() const {
    QVariantList chips;
    for (const RecoveryTypeFilter filter : allCases<RecoveryTypeFilter>()) {
        chips.append(QVariantMap{{u"raw"_s, rawValue(filter)},
                                 {u"title"_s, recoveryTypeTitle(filter, french())},
                                 {u"symbol"_s, recoveryTypeSymbolName(filter)},
                                 {u"count"_s, QString::number(recoveryTypeCount(filter))},
                                 {u"selected"_s, filter == filter_}});
    }
    return chips;
}

void RecoveryTabState::rebuildRecoveryIndexes() {
    const QList<RecoveryFoundFile> files = model_ ? model_->recoveryFoundFiles() : QList<RecoveryFoundFile>();
    // Counts and sizes are refreshed before the filter step, because that step emits stateChanged
    // and the chips and the selected size are then read from these maps.
    counts_ = recoveryTypeCounts(files);
    sizes_ = recoverySizeByPath(files);
    refreshFilteredRecoveryFiles();
}

void RecoveryTabState::refreshFilteredRecoveryFiles() {
    const QList<RecoveryFoundFile> files = model_ ? model_->recoveryFoundFiles() : QList<RecoveryFoundFile>();
    // Language and selection go in before the files, so the reset caused by setFiles makes the
    // view draw the new rows once with the right texts and ticks.
    filtered_->setFrench(french());
    filtered_->setSelection(model_ ? model_->selectedRecoveryPaths() : QSet<QString>());
    // The search follows the user's regional rules (QLocale's default: the system's).
    filtered_->setFiles(filteredRecoveryFiles(files, search_, filter_, sort_, QLocale().name()));
    Q_EMIT stateChanged();
}

// Adds up the selected paths through the size map, including files the current filter hides. A
// path missing from the map counts as 0: selected files of 300 and 200 bytes plus one unknown path
// give 500.
qint64 RecoveryTabState::selectedRecoveryBytes() const {
    if (!model_) return 0;
    qint64 total = 0;
    for (const QString& path : model_->selectedRecoveryPaths()) total += sizes_.value(path, 0);
    return total;
}

bool RecoveryTabState::busy() const { return model_ && (model_->recoveryScanBusy() || model_->recoveryRecoverBusy()); }

// A running scan wins over a running copy, and both win over the list. "empty" can also mean that
// the search or chip hides all the files; hasResults() tells whether the model holds some.
QString RecoveryTabState::content() const {
    if (model_ && model_->recoveryScanBusy()) return u"scanning"_s;
    if (model_ && model_->recoveryRecoverBusy()) return u"copying"_s;
    return filtered_->count() > 0 ? u"list"_s : u"empty"_s;
}

bool RecoveryTabState::hasResults() const { return model_ && !model_->recoveryFoundFiles().isEmpty(); }

// Looks only at whether there is something to choose from on both sides. Whether a valid choice
// was made is checked later by canStartRecoveryScan().
bool RecoveryTabState::analyzeDisabled() const {
    return !model_ || model_->recoverySources().isEmpty() || model_->recoveryDestinationVolumes().isEmpty();
}

QStringList RecoveryTabState::sourceEntries() const {
    QStringList out;
    if (!model_) return out;
    for (const RecoverySource& source : model_->recoverySources()) out.append(sourceEntryText(source));
    return out;
}

QString RecoveryTabState::sourceNameText(const RecoverySource& source) {
    // A volume with neither a label nor a model goes by its device name alone.
    if (source.displayName.isEmpty() || source.displayName == source.id) return source.id;
    return source.displayName + u" ("_s + source.id + u')';
}

QString RecoveryTabState::sourceEntryText(const RecoverySource& source) const {
    const QString name = sourceNameText(source);
    return source.sizeBytes > 0 ? name + u" • "_s + ByteCountFormatter::fileSize(source.sizeBytes, french()) : name;
}

// The position is looked up by id on each call, so it stays right when the source list is
// reordered. It is -1 when the selected id is no longer listed.
int RecoveryTabState::sourceIndex() const {
    if (!model_) return -1;
    const QList<RecoverySource>& sources = model_->recoverySources();
    for (int i = 0; i < sources.size(); ++i)
        if (sources.at(i).id == model_->selectedRecoverySourceID()) return i;
    return -1;
}

QString RecoveryTabState::destinationEntryText(const RecoveryDestinationVolume& volume) const {
    return volume.displayName + u" • "_s + volume.filesystem + u" • "_s + ByteCountFormatter::fileSize(volume.freeBytes, french());
}

QStringList RecoveryTabState::destinationEntries() const {
    QStringList out;
    if (!model_) return out;
    for (const RecoveryDestinationVolume& volume : model_->recoveryDestinationVolumes()) out.append(destinationEntryText(volume));
    return out;
}

int RecoveryTabState::destinationIndex() const {
    if (!model_) return -1;
    const QList<RecoveryDestinationVolume>& volumes = model_->recoveryDestinationVolumes();
    for (int i = 0; i < volumes.size(); ++i)
        if (volumes.at(i).id == model_->selectedRecoveryDestinationVolumeID()) return i;
    return -1;
}

// Returns a copy, and nullopt when the stored id matches no listed source, so an id left over from
// a removed volume counts as no selection.
std::optional<RecoverySource> RecoveryTabState::selectedRecoverySource() const {
    if (!model_) return std::nullopt;
    for (const RecoverySource& source : model_->recoverySources())
        if (source.id == model_->selectedRecoverySourceID()) return source;
    return std::nullopt;
}

std::optional<RecoveryDestinationVolume> RecoveryTabState::selectedRecoveryDestinationVolume() const {
    return model_ ? model_->selectedRecoveryDestinationVolume() : std::nullopt;
}

QString RecoveryTabState::destinationLine() const {
    if (!model_ || model_->recoveryDestinationPath().isEmpty()) return {};
    return u"Destination: "_s + model_->recoveryDestinationPath();
}

QString RecoveryTabState::externalLine() const {
    const std::optional<RecoveryDestinationVolume> volume = selectedRecoveryDestinationVolume();
    if (!volume) return {};
    return localized(u"Support externe"_s, u"External"_s) + u": "_s + volume->displayName + u" • "_s +
           ByteCountFormatter::fileSize(volume->freeBytes, french()) + u' ' + localized(u"libres"_s, u"free"_s);
}

QString RecoveryTabState::validationError() const { return model_ ? model_->recoveryDestinationValidationError() : QString(); }
double RecoveryTabState::scanProgress() const { return model_ ? model_->recoveryScanProgress() : 0; }
QString RecoveryTabState::statusText() const { return model_ ? model_->recoveryStatusText() : QString(); }
double RecoveryTabState::copyProgress() const { return model_ ? model_->recoveryRecoverProgress() : 0; }

QString RecoveryTabState::copyStatusText() const {
    const QString status = statusText();
    return status.isEmpty() ? localized(u"Copie des fichiers récupérés…"_s, u"Copying recovered files…"_s) : status;
}

QString RecoveryTabState::copyPercentText() const {
    // Rounds down, so 0.999 shows 99% and not an early 100%. The small addition offsets binary
    // rounding: 0.29 * 100.0 gives 28.999999999999996, which would otherwise show as 28%.
    return QString::number(int(std::floor(copyProgress() * 100.0 + 1e-9))) + u'%';
}

QString RecoveryTabState::selectionCountText() const {
    const qsizetype count = model_ ? model_->selectedRecoveryPaths().size() : 0;
    return QString::number(count) + u' ' + localized(u"fichier(s) sélectionné(s)"_s, u"selected file(s)"_s);
}

QString RecoveryTabState::selectedBytesText() const { return ByteCountFormatter::fileSize(selectedRecoveryBytes(), french()); }

QString RecoveryTabState::lastScanText() const {
    if (!model_ || !model_->recoveryLastScanDate()) return {};
    // The locale follows the tab's language and not the system's, so the relative time is worded
    // in the same language as the label before it.
    const QLocale locale = french() ? QLocale(QLocale::French, QLocale::France) : QLocale(QLocale::English, QLocale::UnitedStates);
    return localized(u"Dernier scan"_s, u"Last scan"_s) + u": "_s +
           relativeDateTimeText(*model_->recoveryLastScanDate(), QDateTime::currentDateTime(), locale);
}

// Depends on all found files, not on the filtered ones, so it can be true while the visible list
// is empty.
bool RecoveryTabState::selectAllEnabled() const { return hasResults() && !busy(); }
bool RecoveryTabState::clearAllEnabled() const { return model_ && !model_->selectedRecoveryPaths().isEmpty() && !busy(); }
bool RecoveryTabState::resetEnabled() const { return model_ && model_->canResetRecovery(); }
bool RecoveryTabState::recoverEnabled() const { return model_ && !model_->selectedRecoveryPaths().isEmpty() && !busy(); }

bool RecoveryTabState::showRecoveryPreflight() const { return model_ && model_->showRecoveryPreflight(); }

void RecoveryTabState::setRecoveryPreflightAck(bool on) {
    if (on == ack_) return;
    ack_ = on;
    Q_EMIT stateChanged();
}

// The gate for starting a scan: a source that is still listed, a destination path without a
// validation error, the confirmation switched on, and no scan or copy running.
bool RecoveryTabState::canStartRecoveryScan() const {
    if (!model_ || !selectedRecoverySource()) return false;
    if (model_->recoveryDestinationPath().isEmpty()) return false;
    if (!model_->recoveryDestinationValidationError().isEmpty()) return false;
    return ack_ && !model_->recoveryScanBusy() && !model_->recoveryRecoverBusy();
}

QString RecoveryTabState::sourceSummary() const {
    const std::optional<RecoverySource> source = selectedRecoverySource();
    if (!source) return localized(u"Aucun volume sélectionné"_s, u"No source volume selected"_s);
    // "FS?" stands in for a filesystem the source doesn't report, so the line keeps its two parts.
    return sourceNameText(*source) + u" • "_s + (source->filesystem.isEmpty() ? u"FS?"_s : source->filesystem);
}

// "N/A" means that no source is selected; a selected source shows its mount point as it is, even
// when that is empty.
QString RecoveryTabState::mountText() const {
    const std::optional<RecoverySource> source = selectedRecoverySource();
    return source ? source->mountPoint : u"N/A"_s;
}

bool RecoveryTabState::destinationSet() const { return model_ && !model_->recoveryDestinationPath().isEmpty(); }

QString RecoveryTabState::preflightDestinationText() const {
    // destinationSet() is false for a null model, so the dereference is reached only with a model
    // present.
    return destinationSet() ? model_->recoveryDestinationPath() : localized(u"Non définie"_s, u"Not set"_s);
}

QString RecoveryTabState::scanScope() const {
    return model_ ? rawValue(model_->recoveryScanScope()) : u"smart"_s;
}

QString RecoveryTabState::previousResultsWarning() const {
    // A recorded output folder is enough to warn, even when the found files list is empty.
    if (!model_ || (!model_->recoveryScanOutputDir && model_->recoveryFoundFiles().isEmpty())) return {};
    return localized(u"Une nouvelle analyse supprime les fichiers trouvés par l'analyse précédente qui n'ont pas été récupérés."_s,
                     u"A new analysis removes the files found by the previous analysis that were not recovered."_s);
}

// Without a source for the answer, access counts as granted, and preflightHeight() then gives 620
// instead of 770.
bool RecoveryTabState::hasFullDiskAccess() const { return fullDiskAccess_ ? fullDiskAccess_() : true; }

void RecoveryTabState::recoveryTabAppeared() {
    if (model_) {
        model_->startRecoverySourcesRefresh();
        model_->startRecoveryDestinationsRefresh();
    }
    // Rebuilds at once from what the model holds now, also without a model; later changes of the
    // found files come in through the connection made in setRecovery.
    rebuildRecoveryIndexes();
}

void RecoveryTabState::refreshVolumes() {
    if (!model_) return;
    model_->startRecoverySourcesRefresh();
    model_->startRecoveryDestinationsRefresh();
}

void RecoveryTabState::refreshDestinations() {
    if (model_) model_->startRecoveryDestinationsRefresh();
}

void RecoveryTabState::selectSourceAt(int index) {
    // The index comes from the screen and may be older than the current list, so it is checked
    // against the list as it is now before being turned into an id.
    if (!model_ || index < 0 || index >= model_->recoverySources().size()) return;
    model_->selectRecoverySource(model_->recoverySources().at(index).id);
}

void RecoveryTabState::selectDestinationAt(int index) {
    if (!model_ || index < 0 || index >= model_->recoveryDestinationVolumes().size()) return;
    model_->selectRecoveryDestinationVolume(model_->recoveryDestinationVolumes().at(index).id);
}

void RecoveryTabState::chooseDestinationFolder() {
    if (model_) model_->chooseRecoveryDestinationFolder();
}

void RecoveryTabState::applyChosenFolder(const QUrl& folder) {
    // A URL that isn't a local file has no usable path here and is dropped, leaving the
    // destination unchanged.
    if (model_ && folder.isLocalFile()) model_->applyChosenRecoveryDestinationFolder(folder.toLocalFile());
}

void RecoveryTabState::setScanScope(const QString& raw) {
    if (!model_) return;
    // An unknown raw value leaves the model's scope as it was.
    if (const std::optional<RecoveryScanScope> scope = fromRaw<RecoveryScanScope>(raw)) model_->setRecoveryScanScope(*scope);
}

void RecoveryTabState::toggleFile(const QString& path) {
    if (model_) model_->toggleRecoveryFileSelection(path);
}

void RecoveryTabState::revealInFinder(const QString& path) {
    if (reveal_) reveal_(path);
}

void RecoveryTabState::selectAll() {
    // The enabled state is checked again here, so a call that arrives while a scan or copy runs
    // does nothing, whatever the button showed.
    if (model_ && selectAllEnabled()) model_->selectAllRecoveryFiles();
}

void RecoveryTabState::clearAll() {
    if (model_ && clearAllEnabled()) model_->clearRecoverySelection();
}

void RecoveryTabState::resetRecovery() {
    if (model_) model_->resetRecovery();
}

void RecoveryTabState::recoverSelectedFiles() {
    if (model_ && recoverEnabled()) model_->recoverSelectedFiles();
}

void RecoveryTabState::cancelRecoveryScan() {
    if (model_) model_->cancelRecoveryScan();
}

void RecoveryTabState::openPreflight() {
    // Applies the same conditions the screen can read, so the sheet doesn't open over a running
    // scan or copy or when there is no volume to choose.
    if (model_ && !analyzeDisabled() && !busy()) model_->setShowRecoveryPreflight(true);
}

void RecoveryTabState::dismissPreflight() {
    if (model_) model_->setShowRecoveryPreflight(false);
    // Clearing the confirmation here makes each new opening of the sheet ask for it again.
    setRecoveryPreflightAck(false);
}

void RecoveryTabState::startFromPreflight() {
    // This check has to come before dismissPreflight(), which clears the confirmation the check
    // requires. It also proves that model_ is set for the call below.
    if (!canStartRecoveryScan()) return;
    dismissPreflight();
    model_->startRecoveryScan();
}

}  // namespace velmoras
