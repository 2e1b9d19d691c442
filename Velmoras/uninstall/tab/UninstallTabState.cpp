/*
 * Joins the uninstaller and rollback models to the views of the uninstall tab. The models' signals
 * rebuild or refresh two row models, one of applications filtered by the search and one of
 * residuals, and then raise stateChanged so that derived texts and flags are read again. User
 * actions run the other way: they check the current state and then call the models, whose signals
 * bring the result back. The set of running applications is cached for a short time because every
 * row asks for it. Confirmations go through callOrLog, which picks an injected operation, a method
 * found by name or a log line.
 */
#include "Velmoras/uninstall/tab/UninstallTabState.h"

#include "Velmoras/core/shell/PlatformWords.h"

#include <QDebug>
#include <QFileInfo>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {
// Serves twice: as the age at which the cached running sets are fetched again and as the interval
// of the timer that refreshes the open marks.
constexpr int runningSetsMaxAgeMs = 1000;

bool pathExists(const QString& path) {
    const QFileInfo info(path);
    // The symbolic link test counts a link whose target is gone as present, since exists() looks
    // at the target.
    return !path.isEmpty() && (info.exists() || info.isSymLink());
}
}  // namespace

// ---- Rows --------------------------------------------------------------------------------

UninstallAppRows::UninstallAppRows(UninstallTabState* state) : QAbstractListModel(state), state_(state) {}

// The list is flat: a valid parent is a row, and rows have no children.
int UninstallAppRows::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(apps_.size()); }

QHash<int, QByteArray> UninstallAppRows::roleNames() const {
    return {{IdRole, "appId"},         {NameRole, "name"},         {PathRole, "path"},
            {DetailRole, "detail"},    {SizeRole, "sizeText"},     {IconRole, "icon"},
            {SelectedRole, "selected"}, {ProtectedRole, "isProtected"}, {BadgeRole, "badge"},
            {OpenRole, "isOpen"},      {HighlightRole, "highlighted"}};
}

QVariant UninstallAppRows::data(const QModelIndex& index, int role) const {
    // A view may still ask for a row that is no longer in the list, so the row is checked against
    // the current size before at() is used.
    if (!index.isValid() || index.row() >= apps_.size()) return {};
    const InstalledApp& app = apps_.at(index.row());
    const bool isProtected = uninstalltab::isProtectedAppPath(app.path);
    switch (role) {
    case IdRole: return app.id;
    case NameRole: return app.name;
    case PathRole: return app.path;
    case DetailRole: return uninstalltab::detailLine(app);
    case SizeRole: return uninstalltab::sizeText(app.sizeBytes, state_->french());
    case IconRole: return uninstalltab::appIconSource(app.icon);
    // The selection and open marks are not stored in the rows. They are read from the state at
    // each request, so a change there needs a dataChanged from refreshMarks() to become visible.
    case SelectedRole: return state_->isSelectedId(app.id);
    case ProtectedRole: return isProtected;
    case BadgeRole: return uninstalltab::sourceBadge(app.installSource, state_->french());
    case OpenRole: return state_->isAppOpen(app);
    // A protected application that is selected still reports SelectedRole but is not highlighted.
    case HighlightRole: return state_->isSelectedId(app.id) && !isProtected;
    default: return {};
    }
}

void UninstallAppRows::reset(QList<InstalledApp> apps) {
    // The list has to be swapped between the begin and end calls, so that views drop their old
    // indexes before the row count changes.
    beginResetModel();
    apps_ = std::move(apps);
    endResetModel();
}

void UninstallAppRows::refreshMarks() {
    // With no rows, the last index would be row -1, which is invalid.
    if (apps_.isEmpty()) return;
    // These roles depend on the selection, the running applications or the language. The others
    // come from the application alone and change only through reset().
    Q_EMIT dataChanged(index(0), index(int(apps_.size()) - 1), {SelectedRole, OpenRole, HighlightRole, SizeRole, BadgeRole});
}

UninstallResidualRows::UninstallResidualRows(UninstallTabState* state) : QAbstractListModel(state), state_(state) {}

int UninstallResidualRows::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(residuals_.size());
}

QHash<int, QByteArray> UninstallResidualRows::roleNames() const {
    return {{PathRole, "path"},         {SelectedRole, "selected"},   {ExistsRole, "exists"},
            {BundleRole, "isBundle"},   {KindSymbolRole, "kindSymbol"}, {KindColorRole, "kindColor"},
            {BadgeRole, "badge"},       {IndexRole, "rowIndex"}};
}

QVariant UninstallResidualRows::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= residuals_.size()) return {};
    const QString& path = residuals_.at(index.row()).path;
    // Existence and the bundle test read the path exactly as stored.
    const bool exists = pathExists(path);
    const bool bundle = path.endsWith(u".app"_s);
    switch (role) {
    case PathRole: return path;
    // The path is looked up exactly as stored, the same form toggleResidual and selectAllResiduals
    // put into the selection.
    case SelectedRole: return state_->isResidualSelected(path);
    case ExistsRole: return exists;
    case BundleRole: return bundle;
    case KindSymbolRole: return uninstalltab::residualKindSymbol(path).symbol;
    case KindColorRole: return uninstalltab::residualKindSymbol(path).color;
    case BadgeRole:
        // Absence wins over the bundle badge, so a missing ".app" shows as missing.
        if (!exists) return state_->french() ? u"absent"_s : u"missing"_s;
        return bundle ? u"bundle"_s : QString();
    case IndexRole: return index.row();
    default: return {};
    }
}

void UninstallResidualRows::reset(QList<UninstallCandidate> residuals) {
    beginResetModel();
    residuals_ = std::move(residuals);
    endResetModel();
}

void UninstallResidualRows::refreshSelection() {
    if (residuals_.isEmpty()) return;
    // The badge is included because its word follows the language; setFrench calls this as well.
    Q_EMIT dataChanged(index(0), index(int(residuals_.size()) - 1), {SelectedRole, BadgeRole});
}

// ---- State -------------------------------------------------------------------------------

UninstallTabState::UninstallTabState(QObject* parent)
    : QObject(parent), apps_(new UninstallAppRows(this)), residuals_(new UninstallResidualRows(this)) {
    // The timer is set up here but not started; setUninstaller starts it once there is a model to
    // ask.
    runningTimer_.setInterval(runningSetsMaxAgeMs);
    connect(&runningTimer_, &QTimer::timeout, this, &UninstallTabState::refreshRunningMarks);
}

// Moves all connections to the new model and refills both row models. The list of connections also
// holds those to the rollback model, so they are dropped and made again here too. A null model
// empties the rows.
void UninstallTabState::setUninstaller(UninstallerModel* model) {
    if (uninstaller_ == model) return;
    // Without this, the previous model would go on triggering rebuilds, and a second call would
    // connect the rollback model twice.
    for (const auto& c : connections_) disconnect(c);
    connections_.clear();
    uninstaller_ = model;
    if (model) {
        const auto changed = [this] { Q_EMIT stateChanged(); };
        connections_ << connect(model, &UninstallerModel::installedAppsChanged, this, &UninstallTabState::rebuildApps);
        // The selected application changes marks, not rows, so a refresh is enough and views keep
        // their scroll position, which a reset could lose.
        connections_ << connect(model, &UninstallerModel::selectedAppToUninstallChanged, this, [this] {
            apps_->refreshMarks();
            Q_EMIT stateChanged();
        });
        connections_ << connect(model, &UninstallerModel::appResidualsChanged, this, &UninstallTabState::rebuildResiduals);
        connections_ << connect(model, &UninstallerModel::selectedResidualPathsChanged, this, [this] {
            residuals_->refreshSelection();
            Q_EMIT stateChanged();
        });
        // These signals touch no row data; they only affect values derived on reading, so they
        // share one handler that raises stateChanged. They can stand in one list because their
        // member pointers have the same type.
        for (auto signal : {&UninstallerModel::isScanningChanged, &UninstallerModel::uninstallBusyChanged,
                            &UninstallerModel::uninstallProgressChanged, &UninstallerModel::uninstallStatusTextChanged,
                            &UninstallerModel::uninstallSuccessMessageChanged,
                            &UninstallerModel::uninstallElapsedSecondsChanged,
                            &UninstallerModel::uninstallExtendedScanChanged,
                            &UninstallerModel::interruptedUninstallNameChanged,
                            &UninstallerModel::interruptedUninstallTrashedCountChanged,
                            &UninstallerModel::interruptedUninstallNotRemovedCountChanged})
            connections_ << connect(model, signal, this, changed);
        runningTimer_.start();
    }
    if (rollback_) {
        connections_ << connect(rollback_, &RollbackModel::rollbackEntriesChanged, this, [this] { Q_EMIT stateChanged(); });
        connections_ << connect(rollback_, &RollbackModel::selectedRollbackOriginalsChanged, this,
                                [this] { Q_EMIT stateChanged(); });
    }
    // Rows are filled after the connections are made, so the views start from what the new model
    // already holds instead of waiting for its next signal.
    rebuildApps();
    rebuildResiduals();
    Q_EMIT modelsChanged();
}

void UninstallTabState::setRollback(RollbackModel* model) {
    if (rollback_ == model) return;
    rollback_ = model;
    // With an uninstaller in place, clearing the pointer first gets past the equality check in
    // setUninstaller, which would otherwise return before renewing any connection.
    UninstallerModel* current = uninstaller_;
    uninstaller_ = nullptr;
    setUninstaller(current);  // reconnects both
    Q_EMIT modelsChanged();
    Q_EMIT stateChanged();
}

void UninstallTabState::setFrench(bool french) {
    if (french_ == french) return;
    french_ = french;
    // Size texts and badges are worded by the rows themselves, so both row models must be told to
    // read them again, besides the signals for the state and the sheets.
    apps_->refreshMarks();
    residuals_->refreshSelection();
    Q_EMIT frenchChanged();
    Q_EMIT stateChanged();
    Q_EMIT sheetChanged();
}

void UninstallTabState::setStoredListWidth(double width) {
    // NaN is unequal to itself, so the plain comparison alone would signal a change each time NaN
    // was stored over NaN.
    if (storedListWidth_ == width || (std::isnan(storedListWidth_) && std::isnan(width))) return;
    storedListWidth_ = width;
    Q_EMIT storedListWidthChanged();
}

void UninstallTabState::setSearch(const QString& search) {
    if (search_ == search) return;
    search_ = search;
    Q_EMIT searchChanged();
    // Filtering starts again from the model's full list, so shortening the search brings back rows
    // that a longer one had removed.
    rebuildApps();
}

void UninstallTabState::rebuildApps() {
    apps_->reset(uninstaller_ ? uninstalltab::filteredApps(uninstaller_->installedApps(), search_) : QList<InstalledApp>{});
    Q_EMIT stateChanged();
}

void UninstallTabState::rebuildResiduals() {
    residuals_->reset(uninstaller_ ? uninstaller_->appResiduals() : QList<UninstallCandidate>{});
    Q_EMIT stateChanged();
}

QString UninstallTabState::listContentName() const {
    // Taken from the unfiltered list, while the row count passed below is the filtered one.
    // Together they tell a list that is not there yet from a search that matches nothing.
    const bool hasApps = uninstaller_ && !uninstaller_->installedApps().isEmpty();
    switch (uninstalltab::listContent(isScanning(), hasApps, apps_->rowCount() > 0)) {
    case uninstalltab::ListContent::loading: return u"loading"_s;
    case uninstalltab::ListContent::list: return u"list"_s;
    case uninstalltab::ListContent::empty: break;
    }
    return u"empty"_s;
}

// Offered when a search that is not blank leaves no rows; whether it may start is a separate
// question, answered by traceSearchEnabled().
bool UninstallTabState::offerTraceSearch() const { return apps_->rowCount() == 0 && !search_.trimmed().isEmpty(); }

bool UninstallTabState::traceSearchEnabled() const {
    return uninstalltab::traceSearchEnabled(search_, isScanning(), isRunning(), busy());
}

bool UninstallTabState::isScanning() const { return uninstaller_ && uninstaller_->isScanning(); }
bool UninstallTabState::busy() const { return uninstaller_ && uninstaller_->uninstallBusy(); }
void UninstallTabState::setAppRunning(bool running) {
    if (appRunning_ == running) return;
    appRunning_ = running;
    Q_EMIT stateChanged();
}
bool UninstallTabState::hasSelection() const { return uninstaller_ && uninstaller_->selectedAppToUninstall().has_value(); }
// hasSelection() is tested first because the selected application is an optional, and reading an
// empty one is undefined. The other readers of the selection do the same.
QString UninstallTabState::selectedName() const { return hasSelection() ? uninstaller_->selectedAppToUninstall()->name : QString(); }
QString UninstallTabState::selectedPathText() const {
    if (!hasSelection()) return {};
    const QString& path = uninstaller_->selectedAppToUninstall()->path;
    // A selected application with an empty path is the result of a trace search, not an installed
    // one, so a sentence stands in for the path.
    if (!path.isEmpty()) return path;
    return french_ ? u"App non installée (recherche de traces)"_s : u"App not installed (trace search)"_s;
}
QString UninstallTabState::selectedIcon() const {
    return hasSelection() ? uninstalltab::appIconSource(uninstaller_->selectedAppToUninstall()->icon) : QString();
}
bool UninstallTabState::isSelectedAppOpen() const { return hasSelection() && isAppOpen(*uninstaller_->selectedAppToUninstall()); }
bool UninstallTabState::canUninstall() const { return uninstalltab::canUninstall(isRunning(), busy(), selectedCount()); }
bool UninstallTabState::detailsEnabled() const { return uninstalltab::detailsEnabled(residualCount(), isScanning(), busy()); }
bool UninstallTabState::optionsEnabled() const { return !isRunning() && !isScanning() && !busy(); }
int UninstallTabState::residualCount() const { return uninstaller_ ? int(uninstaller_->appResiduals().size()) : 0; }
int UninstallTabState::selectedCount() const { return uninstaller_ ? int(uninstaller_->selectedResidualPaths().size()) : 0; }
QString UninstallTabState::selectionCountText() const {
    return uninstalltab::selectionCountText(selectedCount(), residualCount(), french_);
}
bool UninstallTabState::showNoResidualRow() const { return residualCount() == 0 && !isScanning(); }
// Without a model the progress counts as 0 and the text is "0%".
QString UninstallTabState::percentText() const { return uninstalltab::percentText(uninstaller_ ? uninstaller_->uninstallProgress() : 0); }
QString UninstallTabState::elapsedText() const {
    return uninstaller_ ? uninstaller_->uninstallElapsedText(uninstalltab::expectedUninstallSeconds) : QString();
}
QString UninstallTabState::remainingText() const {
    return uninstaller_ ? uninstaller_->uninstallRemainingText(uninstalltab::expectedUninstallSeconds) : QString();
}
QString UninstallTabState::successText() const {
    // The model's own message wins when it has one; the general sentence is the fallback.
    if (uninstaller_ && uninstaller_->uninstallSuccessMessage()) return *uninstaller_->uninstallSuccessMessage();
    return french_ ? u"Suppression terminée avec succès."_s : u"Removal completed successfully."_s;
}
bool UninstallTabState::canOfferRollback() const {
    // Restoring is not offered while something else runs, a scan included, as these would work on
    // the same files.
    return rollback_ && !rollback_->rollbackEntries().isEmpty() && !isRunning() && !busy() && !isScanning();
}
QString UninstallTabState::interruptedNotice() const {
    return uninstaller_ ? uninstaller_->interruptedUninstallNotice(french_) : QString();
}
void UninstallTabState::dismissInterruptedNotice() {
    if (uninstaller_) uninstaller_->dismissInterruptedUninstallNotice();
}
bool UninstallTabState::canFinishInterrupted() const {
    // Both a name and at least one item not removed are needed: with nothing left over there is
    // nothing to finish.
    return uninstaller_ && !uninstaller_->interruptedUninstallName().isEmpty() &&
           uninstaller_->interruptedUninstallNotRemovedCount() > 0 && !isRunning() && !busy() && !isScanning();
}
void UninstallTabState::finishInterrupted() {
    // The condition is checked again at the call, as the state may have changed since the button
    // was drawn. It also guarantees that uninstaller_ is not null.
    if (canFinishInterrupted()) uninstaller_->finishInterruptedUninstall();
}
QString UninstallTabState::packageRemovalNote() const {
    if (!hasSelection()) return {};
    const InstalledAppInstallSource& source = uninstaller_->selectedAppToUninstall()->installSource;
    using Kind = InstalledAppInstallSource::Kind;
    // Just these two kinds give the note; for Homebrew and regular applications the text is empty.
    if (source.kind != Kind::systemPackage && source.kind != Kind::flatpak) return {};
    return french_ ? u"Le paquet %1 sera désinstallé (droits administrateur)."_s.arg(source.token)
                   : u"Package %1 will be removed (administrator rights)."_s.arg(source.token);
}

int UninstallTabState::rollbackSelectedCount() const { return rollback_ ? int(rollback_->selectedRollbackOriginals().size()) : 0; }

// Builds the label and value pairs of the selected application's card in display order, with "N/A"
// for an empty identifier or version. Nothing is cached: counts, scan mode and open state are read
// from the model at each call.
QVariantList UninstallTabState::cardRows() const {
    if (!hasSelection()) return {};
    const InstalledApp& app = *uninstaller_->selectedAppToUninstall();
    const auto row = [](const QString& label, const QString& value, bool mono) {
        return QVariantMap{{u"label"_s, label}, {u"value"_s, value}, {u"mono"_s, mono}};
    };
    const QString na = u"N/A"_s;
    const bool macOS = textsNameMacOS();
    // Here the identifier is the desktop entry's id, or the Flatpak's or AppImage's own.
    using Kind = InstalledAppInstallSource::Kind;
    // An AppImage is of the regular kind but has an identifier of its own, so the suffix, in any
    // case, is what sets it apart from a desktop entry.
    const bool appImage = app.bundleID.endsWith(u".AppImage"_s, Qt::CaseInsensitive);
    // Off macOS, a regular application "foo.desktop" or a Debian package gets the desktop entry
    // label, while "Foo.AppImage" or a Flatpak gets "Application ID".
    const bool entryId = (app.installSource.kind == Kind::regular && !appImage) || app.installSource.kind == Kind::systemPackage;
    const QString idLabel = macOS    ? u"Bundle ID"_s
                            : entryId ? (french_ ? u"ID de l'entrée de bureau"_s : u"Desktop entry ID"_s)
                                      : (french_ ? u"ID de l'application"_s : u"Application ID"_s);
    // The extended scan of this desktop: the home folder's hidden folders and two levels of the
    // configuration, cache, data and state folders.
    const QString extended = macOS ? (french_ ? u"Étendu (launchd + chemins avancés)"_s : u"Extended (launchd + advanced paths)"_s)
                                   : (french_ ? u"Étendu (dossiers cachés du dossier personnel + ~/.config, ~/.cache, ~/.local sur 2 niveaux)"_s
                                              : u"Extended (hidden folders of the home folder + ~/.config, ~/.cache, ~/.local two levels deep)"_s);
    QVariantList rows{
        row(idLabel, app.bundleID.isEmpty() ? na : app.bundleID, true),
        row(u"Version"_s, app.version.isEmpty() ? na : app.version, false),
        row(u"Source"_s, uninstalltab::installSourceText(app.installSource, french_), false),
        row(french_ ? u"Fichiers résiduels"_s : u"Residual files"_s, QString::number(residualCount()), true),
        row(french_ ? u"Sélectionnés"_s : u"Selected"_s, QString::number(selectedCount()), true),
        row(french_ ? u"Mode scan"_s : u"Scan mode"_s,
            uninstaller_->uninstallExtendedScan() ? extended : u"Standard"_s,
            false)};
    // This row is added only for an open application, so the card has six rows or seven.
    if (isAppOpen(app)) rows.append(row(french_ ? u"État app"_s : u"App state"_s, french_ ? u"Ouverte"_s : u"Open"_s, false));
    return rows;
}

// Gives the identities of the running applications, fetched again when the copy is a second old or
// was invalidated. A repaint of a hundred rows within that second thus costs one fetch instead of
// a hundred. An injected operation takes precedence over the model.
const RunningAppIdentitySets& UninstallTabState::runningSets() const {
    if (!runningSetsAge_.isValid() || runningSetsAge_.elapsed() >= runningSetsMaxAgeMs) {
        if (operations_.runningSets) runningSets_ = operations_.runningSets();
        else if (uninstaller_) runningSets_ = uninstaller_->runningAppIdentitySets();
        // Restarted after the fetch, so the time the fetch itself takes does not shorten the life
        // of its result.
        runningSetsAge_.start();
    }
    return runningSets_;
}

bool UninstallTabState::isAppOpen(const InstalledApp& app) const {
    return uninstaller_ && uninstaller_->isInstalledAppRunning(app, runningSets());
}

bool UninstallTabState::isSelectedId(const QString& id) const {
    return hasSelection() && uninstaller_->selectedAppToUninstall()->id == id;
}

bool UninstallTabState::isResidualSelected(const QString& path) const {
    return uninstaller_ && uninstaller_->selectedResidualPaths().contains(path);
}

void UninstallTabState::refreshRunningMarks() {
    // Must come before the refresh: views answer dataChanged by asking for the open role, and a
    // copy not quite a second old would still be served to them.
    runningSetsAge_.invalidate();
    apps_->refreshMarks();
    // The selected application's open state also appears outside the rows, on the card and in
    // isSelectedAppOpen, which follow stateChanged.
    if (hasSelection()) Q_EMIT stateChanged();
}

// Loads the list on the first showing; later showings keep the one already there. refresh() is the
// way to force a new listing.
void UninstallTabState::appear() {
    // A listing already under way publishes for this appearance too.
    if (uninstaller_ && uninstaller_->installedApps().isEmpty() && !uninstaller_->isScanning())
        uninstaller_->refreshInstalledApps();
}

void UninstallTabState::refresh() {
    if (uninstaller_) uninstaller_->refreshInstalledApps();
}

void UninstallTabState::tapRow(int row) {
    // The number is a position in the filtered rows, so it is checked against and looked up in
    // those, not in the model's full list.
    if (!uninstaller_ || row < 0 || row >= apps_->apps().size()) return;
    // Held by value, so the application stays valid even if starting the scan resets the rows.
    const InstalledApp app = apps_->apps().at(row);
    if (!uninstalltab::rowTapStartsScan(app, busy(), isScanning())) return;
    uninstaller_->scanSelectedAppResiduals(app);
}

void UninstallTabState::startTraceSearch() {
    // The rule is checked here too, so a call that does not come from the button, such as the
    // Return key, cannot start a search that is too short or while something runs.
    if (!uninstaller_ || !traceSearchEnabled()) return;
    uninstaller_->startTraceSearch(search_.trimmed());
}

// The translation is measured from the start of the drag, so each step is added to the width kept
// from then and not to the current one. From 280, translations of 10 and then 25 give 290 and 305;
// adding to the current width would give 315.
void UninstallTabState::dragChanged(double translation) {
    if (!dragStartWidth_) dragStartWidth_ = listWidth();
    setStoredListWidth(uninstalltab::draggedListWidth(*dragStartWidth_, translation));
}

// Forgetting the start width makes the next drag begin from the width reached by this one. Without
// it, a new drag would jump back to the old start.
void UninstallTabState::dragEnded() { dragStartWidth_.reset(); }

void UninstallTabState::toggleResidual(const QString& path) {
    if (!uninstaller_) return;
    // A copy is edited and handed back whole. Nothing is signalled here: the rows are refreshed
    // when the model reports that its selected paths changed.
    StringSet selection = uninstaller_->selectedResidualPaths();
    if (!selection.remove(path)) selection.insert(path);
    uninstaller_->setSelectedResidualPaths(selection);
}

void UninstallTabState::selectAllResiduals() {
    if (!uninstaller_) return;
    StringSet all;
    // Takes every residual's path as stored, including those no longer on disk. Paths that are
    // listed twice merge in the set, so the selected count can be lower than the residual count.
    for (const UninstallCandidate& c : uninstaller_->appResiduals()) all.insert(c.path);
    uninstaller_->setSelectedResidualPaths(all);
}

void UninstallTabState::selectNoResiduals() {
    if (uninstaller_) uninstaller_->setSelectedResidualPaths({});
}

void UninstallTabState::showResidualDetails() {
    if (uninstaller_) uninstaller_->setShowUninstallResidualsDetail(true);
}

void UninstallTabState::openUninstallConfirm() {
    // canUninstall() requires at least one selected residual and nothing running, so the
    // confirmation does not open for an empty removal.
    if (uninstaller_ && canUninstall()) uninstaller_->setShowDeepUninstallConfirm(true);
}

// Runs an action by the first route available: the injected function, then a method of that name
// on the target, then just a log line. The caller is not told which route was taken.
void UninstallTabState::callOrLog(QObject* target, const char* method, const std::function<void()>& injected) {
    if (injected) {
        injected();
        return;
    }
    // indexOfMethod wants the full signature, so "()" is added and only a method without
    // parameters matches. The method must also be known to the meta-object system, as a slot or an
    // invokable. Looking first avoids the warning invokeMethod prints for an unknown name.
    if (target && target->metaObject()->indexOfMethod(QByteArray(QByteArray(method) + "()").constData()) >= 0) {
        QMetaObject::invokeMethod(target, method);
        return;
    }
    qInfo().noquote() << u"Uninstall tab: %1 is not wired in this build."_s.arg(QString::fromLatin1(method));
}

void UninstallTabState::confirmUninstall() {
    // The acknowledgement is required here as well as in the sheet, so calling this without it
    // does nothing and leaves the sheet open.
    if (!deepAck_ || !uninstaller_) return;
    callOrLog(uninstaller_, "uninstallSelectedApp", operations_.uninstallSelectedApp);
    // The sheet closes whichever route callOrLog took, even when the action was only logged.
    dismissUninstallConfirm();
}

void UninstallTabState::dismissUninstallConfirm() {
    if (uninstaller_) uninstaller_->setShowDeepUninstallConfirm(false);
    // Taken back on every closing, confirmed or cancelled, so the next removal has to be
    // acknowledged anew.
    setDeepAck(false);
}

void UninstallTabState::openRollbackConfirm() {
    if (!rollback_ || !canOfferRollback()) return;
    // The sheet opens with every entry selected, replacing whatever selection was left from an
    // earlier opening.
    StringSet all;
    for (const RollbackEntry& e : rollback_->rollbackEntries()) all.insert(e.originalPath);
    rollback_->setSelectedRollbackOriginals(all);
    rollback_->setShowRollbackConfirm(true);
}

void UninstallTabState::confirmRollback() {
    if (!rollback_ || !canConfirmRollback()) return;
    // Runs before the dismissal, while the acknowledgement and the typed word are still in place.
    callOrLog(rollback_, "restoreRollbackSelection", operations_.restoreRollbackSelection);
    dismissRollbackConfirm();
}

void UninstallTabState::dismissRollbackConfirm() {
    if (rollback_) rollback_->setShowRollbackConfirm(false);
    // The acknowledgement and the word are both cleared, so the next restore needs both again. The
    // selected originals are left alone here; openRollbackConfirm sets them afresh.
    setRollbackAck(false);
    setRollbackToken({});
}

void UninstallTabState::stop() {
    if (uninstaller_) uninstaller_->cancelDeepUninstall();
}

void UninstallTabState::setDeepAck(bool value) {
    // Like the two setters below, it signals only a real change, so a two-way binding from the
    // sheet settles instead of echoing, and dismissing a sheet that is already clear stays silent.
    if (deepAck_ == value) return;
    deepAck_ = value;
    Q_EMIT sheetChanged();
}

void UninstallTabState::setRollbackAck(bool value) {
    if (rollbackAck_ == value) return;
    rollbackAck_ = value;
    Q_EMIT sheetChanged();
}

void UninstallTabState::setRollbackToken(const QString& value) {
    if (rollbackToken_ == value) return;
    rollbackToken_ = value;
    Q_EMIT sheetChanged();
}

}  // namespace velmoras
