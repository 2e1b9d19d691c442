/*
 * Runs the result sheet from opening to removal. Rows are read again from the catalogue on each
 * query, and rowsChanged tells bindings to ask again. A row's path goes through pathCandidate,
 * normalized and trashable before it can be selected, and the selection stores the normalized
 * text, so comparisons are plain string matches. After a move the disk is checked and the
 * catalogue is told which rows to drop; its change signal then leads back here, where
 * lastRowCount_ shows whether the selection needs pruning.
 */
#include "Velmoras/actions/ActionResultDetailState.h"

#include "Velmoras/actions/ActionScreenRules.h"
#include "Velmoras/core/files/PathNormalization.h"
#include "Velmoras/core/parser/Localization.h"

#include <QFileInfo>
#include <QSet>
#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace velmoras {

ActionResultDetailState::ActionResultDetailState(QObject* parent) : QObject(parent) {}

void ActionResultDetailState::setCatalog(CatalogModel* catalog) {
    // Without this, a replaced catalogue would go on refreshing the sheet.
    if (catalog_) disconnect(catalog_, nullptr, this, nullptr);
    catalog_ = catalog;
    if (!catalog) return;
    connect(catalog, &CatalogModel::actionResultsChanged, this, [this] {
        if (!isOpen()) return;
        // The selection follows the rows when their number changes.
        if (currentRows().size() != lastRowCount_) pruneSelection();
        // Sent after the pruning, so that bindings read a selection that already fits the new
        // rows.
        Q_EMIT rowsChanged();
    });
}

// The id is set before the signals, since isOpen and currentRows depend on it. Calling this while
// the sheet is open switches it to the new action, and the old selection and notice do not carry
// over.
void ActionResultDetailState::present(const QUuid& actionId, const QString& title, const QString& accentColor) {
    actionId_ = actionId;
    title_ = title;
    accent_ = accentColor;
    selected_.clear();
    setNotice({});
    Q_EMIT openChanged();
    // The selection is empty here, so this call just records the row count that the next catalogue
    // change is compared with.
    pruneSelection();
    Q_EMIT rowsChanged();
}

// Title and accent keep their last values. The count goes back to -1, which no real list size
// equals.
void ActionResultDetailState::close() {
    if (!isOpen()) return;
    actionId_.reset();
    selected_.clear();
    setNotice({});
    lastRowCount_ = -1;
    Q_EMIT openChanged();
    Q_EMIT rowsChanged();
}

void ActionResultDetailState::setLanguageCode(const QString& code) {
    if (code == languageCode_) return;
    languageCode_ = code;
    Q_EMIT rowsChanged();
}

// Empty when the sheet is closed, the catalogue is gone, or no results are stored for the action.
QList<ResultRow> ActionResultDetailState::currentRows() const {
    if (!catalog_ || !actionId_) return {};
    return OutputParser::localizeRows(catalog_->actionResults().value(*actionId_), languageCode_);
}

// filePath wins and needs no particular beginning, unlike the two texts. A value of " ~/Logs "
// gives "~/Logs"; with value "12 MB" and label "/tmp/a" the label is taken; with neither, the row
// offers no path.
std::optional<QString> ActionResultDetailState::pathCandidate(const ResultRow& row) {
    if (row.filePath && !row.filePath->trimmed().isEmpty()) return *row.filePath;
    const auto offered = [](const QString& text) { return text.startsWith(u'/') || text.startsWith(u"~/"_s); };
    const QString value = row.value.trimmed();
    if (offered(value)) return value;
    const QString label = row.label.trimmed();
    if (offered(label)) return label;
    return std::nullopt;
}

QString ActionResultDetailState::displayPath(const QString& path, const QString& home) {
    return tildeAbbreviatedPath(path, home);
}

QString ActionResultDetailState::normalized(const QString& path) const { return normalizedUserPath(path); }

// Expects a path already normalized. The empty test comes first, so the callback is not asked
// about rows without a path, and an unset callback refuses everything.
bool ActionResultDetailState::trashable(const QString& normalizedPath) const {
    return !normalizedPath.isEmpty() && operations_.isTrashableUserPath && operations_.isTrashableUserPath(normalizedPath);
}

QVariantList ActionResultDetailState::rows() const {
    QVariantList out;
    const QString home = operations_.homePath ? operations_.homePath() : standardizedHomeDirectory();
    for (const ResultRow& row : currentRows()) {
        const std::optional<QString> candidate = pathCandidate(row);
        // A row without a candidate keeps an empty path, which makes trashable, exists and
        // selected all false below.
        const QString path = candidate ? normalized(*candidate) : QString();
        const bool canTrash = trashable(path);
        out.append(QVariantMap{{u"icon"_s, row.icon},
                               {u"label"_s, row.label},
                               {u"value"_s, row.value},
                               {u"accent"_s, row.accent ? rawValue(*row.accent) : QString()},
                               {u"isWarning"_s, row.isWarning},
                               {u"kind"_s, actionscreen::resultRowKind(row)},
                               {u"path"_s, path},
                               {u"displayPath"_s, displayPath(path, home)},
                               {u"trashable"_s, canTrash},
                               // Only what is still on disk can be shown in the file manager.
                               {u"exists"_s, !path.isEmpty() && exists(path)},
                               {u"selected"_s, canTrash && selected_.contains(path)}});
    }
    return out;
}

// Two rows that give /tmp/a yield one entry, in the place of the first. A path is marked as seen
// before the trash rule is asked, so the rule runs once per distinct path even when it refuses.
QStringList ActionResultDetailState::selectablePaths() const {
    QStringList out;
    QSet<QString> seen;
    for (const ResultRow& row : currentRows()) {
        const std::optional<QString> candidate = pathCandidate(row);
        if (!candidate) continue;
        const QString path = normalized(*candidate);
        if (seen.contains(path)) continue;
        seen.insert(path);
        if (trashable(path)) out.append(path);
    }
    return out;
}

void ActionResultDetailState::selectAll() {
    selected_ = selectablePaths();
    Q_EMIT rowsChanged();
}

void ActionResultDetailState::unselectAll() {
    if (selected_.isEmpty()) return;
    selected_.clear();
    Q_EMIT rowsChanged();
}

// Deselecting skips the trash rule, so a path that no longer qualifies can still be taken out. The
// signal is sent even when a path is refused, which makes the view read the real state again.
void ActionResultDetailState::toggleSelection(const QString& path) {
    if (selected_.contains(path))
        selected_.removeAll(path);
    else if (trashable(path))
        selected_.append(path);
    Q_EMIT rowsChanged();
}

void ActionResultDetailState::revealPath(const QString& path) {
    const bool fr = languageCode_ == u"fr"_s;
    if (!exists(path)) {
        setNotice((fr ? u"Chemin introuvable : "_s : u"Path not found: "_s) + path);
        Q_EMIT rowsChanged();  // its row loses its button
        return;
    }
    // Cleared before the call: if the callback reports a failure at once through revealDidFail,
    // clearing afterwards would wipe that message.
    setNotice({});
    if (operations_.revealInFinder) operations_.revealInFinder(path);
}

void ActionResultDetailState::revealDidFail(const QString& path) {
    // The failure may be reported after the sheet was closed; it is then dropped.
    if (!isOpen()) return;
    const bool fr = languageCode_ == u"fr"_s;
    setNotice((fr ? u"Aucun gestionnaire de fichiers n'a pu montrer : "_s : u"No file manager could show: "_s) + path);
}

bool ActionResultDetailState::exists(const QString& path) const {
    if (operations_.pathExists) return operations_.pathExists(path);
    const QFileInfo info(path);
    // QFileInfo::exists follows links and is false for one whose target is gone, so the link
    // itself is tested too.
    return info.exists() || info.isSymLink();
}

void ActionResultDetailState::setNotice(const QString& notice) {
    if (notice == notice_) return;
    notice_ = notice;
    Q_EMIT noticeChanged();
}

void ActionResultDetailState::trashSinglePath(const QString& path) {
    // Only a path the sheet offers is moved (the mover checks it again).
    if (!trashable(path)) return;
    moveAndDropRows({path});
    // The path leaves the selection whether or not the move succeeded.
    selected_.removeAll(path);
    Q_EMIT rowsChanged();
}

void ActionResultDetailState::removeSelection() {
    // The paths are gathered in a separate list, because dropping rows can trigger a pruning that
    // rewrites selected_ during the move. The trash rule is asked again, as its answer may have
    // changed since the selection was made.
    QStringList paths;
    for (const QString& path : std::as_const(selected_))
        if (trashable(path)) paths.append(path);
    if (!paths.isEmpty()) moveAndDropRows(paths);
    selected_.clear();
    Q_EMIT rowsChanged();
}

void ActionResultDetailState::moveAndDropRows(const QStringList& paths) {
    if (!actionId_ || !operations_.deleteSelectedResultFiles) return;
    // Copied first, so the rows are dropped from the right action even if the callback closes the
    // sheet or opens another.
    const QUuid actionId = *actionId_;
    // Must have finished moving when it returns, because the disk is checked right after. Of three
    // paths with one still present, two are reported as gone.
    operations_.deleteSelectedResultFiles(paths);
    // A move that failed leaves its item in place: its rows stay.
    QStringList gone;
    for (const QString& path : paths)
        if (!exists(path)) gone.append(path);
    if (!gone.isEmpty() && catalog_) catalog_->removeResultRows(actionId, gone);
}

// The recorded count is updated first, even when the selection turns out unchanged. Kept paths
// stay in the order they were selected, and the signal is sent only if something was dropped.
void ActionResultDetailState::pruneSelection() {
    lastRowCount_ = currentRows().size();
    const QStringList selectable = selectablePaths();
    QStringList kept;
    for (const QString& path : std::as_const(selected_))
        if (selectable.contains(path)) kept.append(path);
    if (kept == selected_) return;
    selected_ = kept;
    Q_EMIT rowsChanged();
}

// English for any code other than "fr". The bracketed ending suits any count, as in "1 result
// line(s)"; the other count texts work the same way.
QString ActionResultDetailState::rowCountText() const {
    return QString::number(rowCount()) + u' ' + (languageCode_ == u"fr"_s ? u"ligne(s) de résultat"_s : u"result line(s)"_s);
}

QString ActionResultDetailState::selectedCountText() const {
    return QString::number(selected_.size()) + u' ' + (languageCode_ == u"fr"_s ? u"sélectionné(s)"_s : u"selected"_s);
}

QString ActionResultDetailState::readOnlyText() const {
    return languageCode_ == u"fr"_s ? u"Résultat en lecture seule : aucun fichier à supprimer"_s
                                    : u"Read-only result: no file to remove"_s;
}

QString ActionResultDetailState::footerCountText() const {
    return QString::number(selected_.size()) + u' ' +
           (languageCode_ == u"fr"_s ? u"chemin(s) sélectionné(s)"_s : u"selected path(s)"_s);
}

}  // namespace velmoras
