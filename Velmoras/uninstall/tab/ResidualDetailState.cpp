/*
 * Holds the ticks of a residual list and carries out the moves to the Trash made from it. The
 * ticks are a set of normalised paths; the list itself stays in the uninstaller model and is read
 * afresh for rows, counts and selectable paths. File actions go to an injected operation when one
 * is set, else by name to the files object. After a move, the paths that left are dropped from the
 * model's lists and from the ticks. begin() clears the ticks for a new showing, and changed() is
 * the one signal that makes views read everything again.
 */
#include "Velmoras/uninstall/tab/ResidualDetailState.h"

#include "Velmoras/core/files/PathNormalization.h"
#include "Velmoras/uninstall/tab/UninstallTabRules.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {
// QFileInfo::exists() follows links, so a link whose target is gone would count as absent; the
// isSymLink() test keeps such a link as something that can still be removed.
bool exists(const QString& path) {
    const QFileInfo info(path);
    return !path.isEmpty() && (info.exists() || info.isSymLink());
}
}  // namespace

ResidualDetailState::ResidualDetailState(QObject* parent) : QObject(parent) {}

void ResidualDetailState::setOperations(Operations operations) {
    operations_ = std::move(operations);
    Q_EMIT changed();
}

void ResidualDetailState::setUninstaller(UninstallerModel* model) {
    if (uninstaller_ == model) return;
    // The old model's connection goes first, because its handler reads uninstaller_, which is
    // about to point at another model.
    disconnect(residualsConnection_);
    uninstaller_ = model;
    if (model) {
        residualsConnection_ = connect(model, &UninstallerModel::appResidualsChanged, this, [this] {
            // The ticks follow the list each time its number of entries changes.
            const qsizetype count = uninstaller_->appResiduals().size();
            if (count != lastCount_) prune();
            Q_EMIT changed();
        });
    }
    // No list has a size of -1, so that value marks the absence of a model.
    lastCount_ = model ? model->appResiduals().size() : -1;
    Q_EMIT changed();
}

void ResidualDetailState::setFiles(QObject* files) {
    if (files_ == files) return;
    files_ = files;
    Q_EMIT changed();
}

void ResidualDetailState::setFrench(bool french) {
    if (french_ == french) return;
    french_ = french;
    Q_EMIT changed();
}

void ResidualDetailState::setAppName(const QString& name) {
    if (appName_ == name) return;
    appName_ = name;
    Q_EMIT changed();
}

bool ResidualDetailState::trashable(const QString& path) const {
    if (operations_.isTrashableUserPath) return operations_.isTrashableUserPath(path);
    // Stays false when there is no files object or the call by name fails, so a path nobody can
    // vouch for is not trashable.
    bool result = false;
    if (files_) QMetaObject::invokeMethod(files_, "isTrashableUserPath", Q_RETURN_ARG(bool, result), Q_ARG(QString, path));
    return result;
}

QStringList ResidualDetailState::selectableResidualPaths() const {
    if (!uninstaller_) return {};
    return uninstalltab::selectableResidualPaths(uninstaller_->appResiduals(),
                                                 [this](const QString& p) { return trashable(p); });
}

QStringList ResidualDetailState::selectedPaths() const {
    QStringList out(selected_.cbegin(), selected_.cend());
    // A QSet has no stable order; sorting gives views the same sequence for the same ticks.
    std::sort(out.begin(), out.end());
    return out;
}

// Built anew at each read: every row asks the disk whether its path exists and asks trashable()
// about it. The rows are not deduplicated, so two residuals with the same normalised path give two
// rows that share one tick.
QVariantList ResidualDetailState::rows() const {
    QVariantList out;
    if (!uninstaller_) return out;
    const QString home = operations_.home ? operations_.home() : standardizedHomeDirectory();
    int i = 0;
    for (const UninstallCandidate& c : uninstaller_->appResiduals()) {
        const QString q = uninstalltab::normalizedResidualPath(c.path);
        const auto kind = uninstalltab::residualKindSymbol(q);
        const bool there = exists(q);
        const bool canTrash = trashable(q);
        out.append(QVariantMap{{u"index"_s, i++},
                               {u"path"_s, q},
                               {u"displayPath"_s, uninstalltab::displayPath(q, home)},
                               {u"exists"_s, there},
                               {u"trashable"_s, canTrash},
                               {u"ticked"_s, selected_.contains(q)},
                               {u"kindSymbol"_s, kind.symbol},
                               {u"kindColor"_s, kind.color},
                               {u"badge"_s, canTrash ? QString()
                                            : there ? (french_ ? u"Protégé"_s : u"Protected"_s)
                                                    : (french_ ? u"Absent"_s : u"Missing"_s)}});
    }
    return out;
}

QString ResidualDetailState::subtitle() const {
    const qsizetype count = uninstaller_ ? uninstaller_->appResiduals().size() : 0;
    return appName_ + u" • "_s + QString::number(count) + u' ' + (french_ ? u"chemin(s)"_s : u"path(s)"_s);
}

QString ResidualDetailState::selectedText() const {
    return QString::number(selected_.size()) + u' ' + (french_ ? u"sélectionné(s)"_s : u"selected"_s);
}

QString ResidualDetailState::footerCountText() const {
    return QString::number(selected_.size()) + u' ' +
           (french_ ? u"chemin(s) sélectionné(s)"_s : u"selected path(s)"_s);
}

void ResidualDetailState::begin() {
    selected_.clear();
    lastCount_ = uninstaller_ ? uninstaller_->appResiduals().size() : -1;
    prune();
    Q_EMIT changed();
}

// Drops the ticks that are no longer selectable and records the list size the ticks now match. It
// does not emit changed(), so callers do that once their own work is finished. Without a model
// nothing is selectable and all ticks go.
void ResidualDetailState::prune() {
    lastCount_ = uninstaller_ ? uninstaller_->appResiduals().size() : -1;
    const QStringList selectable = selectableResidualPaths();
    const QSet<QString> keep(selectable.cbegin(), selectable.cend());
    selected_.intersect(keep);
}

void ResidualDetailState::toggle(const QString& normalizedPath) {
    // remove() is false when the path was not ticked, which makes this the ticking case. Unticking
    // needs no trashable() check, so a tick can be taken off even after its path stopped being
    // trashable.
    if (!selected_.remove(normalizedPath)) {
        if (!trashable(normalizedPath)) return;
        selected_.insert(normalizedPath);
    }
    Q_EMIT changed();
}

void ResidualDetailState::selectAll() {
    const QStringList selectable = selectableResidualPaths();
    selected_ = QSet<QString>(selectable.cbegin(), selectable.cend());
    Q_EMIT changed();
}

void ResidualDetailState::unselectAll() {
    selected_.clear();
    Q_EMIT changed();
}

void ResidualDetailState::reveal(const QString& normalizedPath) {
    if (operations_.revealInFinder) operations_.revealInFinder(normalizedPath);
    else if (files_) QMetaObject::invokeMethod(files_, "revealInFinder", Q_ARG(QString, normalizedPath));
}

void ResidualDetailState::trashOne(const QString& normalizedPath) {
    // Checked again at the move: the view model refuses what is not a user path.
    if (!trashable(normalizedPath)) return;
    bool moved = false;
    if (operations_.trashResultFile) moved = operations_.trashResultFile(normalizedPath);
    else if (files_)
        QMetaObject::invokeMethod(files_, "trashResultFile", Q_RETURN_ARG(bool, moved), Q_ARG(QString, normalizedPath));
    // On a failed move the model and the tick stay as they were, and no signal is sent.
    if (!moved) return;
    if (uninstaller_) removeUninstallResidualPaths(*uninstaller_, {normalizedPath});
    selected_.remove(normalizedPath);
    Q_EMIT changed();
}

void ResidualDetailState::removeSelection() {
    QStringList paths;
    // Each tick is checked again here, as a path may have stopped being trashable since it was
    // ticked.
    for (const QString& p : std::as_const(selected_))
        if (trashable(p)) paths.append(p);
    if (paths.isEmpty()) return;
    if (operations_.deleteSelectedResultFiles) operations_.deleteSelectedResultFiles(paths);
    else if (files_) QMetaObject::invokeMethod(files_, "deleteSelectedResultFiles", Q_ARG(QStringList, paths));
    // A move that failed leaves its item in place: it stays listed and ticked.
    QStringList gone;
    // The bulk operation hands back no result, so the disk is asked, right after the call, which
    // paths have left. With three paths sent and one still there, two are dropped from the lists.
    for (const QString& p : std::as_const(paths))
        if (!exists(p)) gone.append(p);
    if (uninstaller_ && !gone.isEmpty()) removeUninstallResidualPaths(*uninstaller_, gone);
    for (const QString& p : std::as_const(gone)) selected_.remove(p);
    prune();
    Q_EMIT changed();
}

// The same item can stand in both the residual and the candidate lists, so both are treated, each
// with its own selection. The work is done on copies, and a pair is written back only if something
// was removed from it, which spares the model needless updates.
void ResidualDetailState::removeUninstallResidualPaths(UninstallerModel& model, const QStringList& paths) {
    QList<UninstallCandidate> residuals = model.appResiduals();
    QSet<QString> selection = model.selectedResidualPaths();
    if (uninstalltab::removeResidualPaths(residuals, selection, paths)) {
        model.setAppResiduals(residuals);
        model.setSelectedResidualPaths(selection);
    }
    QList<UninstallCandidate> candidates = model.uninstallCandidates();
    QSet<QString> chosen = model.selectedUninstallPaths();
    if (uninstalltab::removeResidualPaths(candidates, chosen, paths)) {
        model.setUninstallCandidates(candidates);
        model.setSelectedUninstallPaths(chosen);
    }
}

}  // namespace velmoras
