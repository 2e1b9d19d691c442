/*
 * Turns string calls from the screens into edits on the sorting model and the wizard state, and
 * pushes changes of those two into the flat row list. Ids arrive as text, and an edit whose id or
 * target does not parse is dropped before it reaches the model. Edits do not touch the rows
 * directly: the model or wizard announces a change, and the connections made in the constructor
 * and in `setModel` pass it on. The wizard and model are held as guarded pointers, so methods
 * check them before use.
 */
#include "Velmoras/smartsort/review/SmartSortReviewState.h"

#include "Velmoras/model/RawEnum.h"
#include "Velmoras/platform/FileRevealer.h"
#include "Velmoras/smartsort/SmartSortModel.h"
#include "Velmoras/smartsort/SmartSortWizardState.h"
#include "Velmoras/smartsort/review/SmartSortReviewTexts.h"

#include <QDir>
#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Malformed text and the all-zero id both parse to a null QUuid, so either one becomes nullopt.
// Callers therefore need one test for "no id", including for the empty string the wizard holds
// when nothing is being edited.
std::optional<QUuid> idOf(const QString& text) {
    const QUuid id = QUuid::fromString(text);
    if (id.isNull()) return std::nullopt;
    return id;
}

// Both halves must be valid: an unknown kind, a raw value that matches no prediction or an
// unparsable id gives nullopt, and the callers then change nothing. Whether a custom id belongs to
// an existing prediction is not checked here.
std::optional<SmartSortPredictionRef> targetOf(const QString& kind, const QString& value) {
    if (kind == u"builtIn"_s) {
        const auto prediction = fromRaw<SmartSortNamePrediction>(value);
        if (!prediction) return std::nullopt;
        return SmartSortPredictionRef::builtIn(*prediction);
    }
    if (kind == u"custom"_s) {
        const auto id = idOf(value);
        if (!id) return std::nullopt;
        return SmartSortPredictionRef::custom(*id);
    }
    return std::nullopt;
}

// The index counts in the order of `allCases`, so 0 is the first category. An index outside the
// list, such as -1, gives nullopt, which lifts the category filter. The sign is tested before the
// cast, since -1 as a size_t would become a huge index.
std::optional<SmartSortFileCategory> categoryAt(int index) {
    const auto cases = allCases<SmartSortFileCategory>();
    if (index < 0 || index >= static_cast<int>(cases.size())) return std::nullopt;
    return cases[static_cast<std::size_t>(index)];
}

}  // namespace

SmartSortReviewState::SmartSortReviewState(SmartSortWizardState* wizard, QObject* parent)
    : QObject(parent), wizard_(wizard), rows_(new SmartSortResultRowsModel(this)), home_(QDir::homePath()) {
    connect(wizard, &SmartSortWizardState::smartSortSearchTextChanged, this, &SmartSortReviewState::filterDidChange);
    connect(wizard, &SmartSortWizardState::smartSortCategoryFilterChanged, this, &SmartSortReviewState::filterDidChange);
    connect(wizard, &SmartSortWizardState::requalifySelectionChanged, this,
            [this] { rows_->setMarks(wizard_->smartSortRequalifySelection()); });
    connect(wizard, &SmartSortWizardState::smartSortEditingGroupIdChanged, this,
            [this] { rows_->setEditingGroupId(idOf(wizard_->smartSortEditingGroupId())); });
}

// May be called again with another model or with null. The old model's connections are cut first,
// because the groups handler reads `model_` and would otherwise answer the old model's signals
// with the new model's groups.
void SmartSortReviewState::setModel(SmartSortModel* model) {
    for (const auto& c : std::exchange(connections_, {})) disconnect(c);
    model_ = model;
    if (model_) {
        connections_ << connect(model_, &SmartSortModel::smartSortGroupsChanged, this,
                                [this] { rows_->setGroups(model_->smartSortGroups()); });
        connections_ << connect(model_, &SmartSortModel::smartSortCustomPredictionsChanged, this,
                                &SmartSortReviewState::entriesChanged);
    }
    rows_->setFrench(french());
    // Language, search and category are set before the groups, so the new groups are listed under
    // the current criteria. A null model empties the list.
    filterDidChange();
    rows_->setGroups(model_ ? model_->smartSortGroups() : QList<SmartSortGroup>{});
    Q_EMIT entriesChanged();
}

void SmartSortReviewState::languageDidChange() {
    rows_->setFrench(french());
    Q_EMIT entriesChanged();
}

// The captions of the custom entries are built from the home folder, so they are announced as
// changed along with the rows.
void SmartSortReviewState::setHomePath(const QString& home) {
    home_ = home;
    rows_->setHomePath(home);
    Q_EMIT entriesChanged();
}

bool SmartSortReviewState::french() const { return wizard_ && wizard_->french(); }

// Runs for a change of either criterion and passes on both.
void SmartSortReviewState::filterDidChange() {
    if (!wizard_) return;
    rows_->setSearchText(wizard_->smartSortSearchText());
    rows_->setCategoryFilter(categoryAt(wizard_->smartSortCategoryFilter()));
}

QVariantList SmartSortReviewState::builtInEntries() const {
    const bool fr = french();
    QVariantList entries;
    for (const auto p : smartSortListedPredictions())
        entries.append(QVariantMap{{u"prediction"_s, rawValue(p)},
                                   {u"title"_s, localizedFolderName(p)},
                                   {u"caption"_s, smartSortPredictionKindCaption(p, fr)}});
    return entries;
}

QVariantList SmartSortReviewState::customEntries() const {
    QVariantList entries;
    if (!model_) return entries;
    for (const auto& p : model_->smartSortCustomPredictions()) {
        // Disabled predictions are left out here but still count in `hasCustomPredictions`, which
        // can thus be true while this list is empty.
        if (!p.isEnabled) continue;
        entries.append(QVariantMap{{u"id"_s, p.id.toString(QUuid::WithoutBraces)},
                                   {u"title"_s, p.name},
                                   {u"icon"_s, p.iconName},
                                   {u"caption"_s, smartSortFolderShortName(p.destinationFolder, french(), home_)}});
    }
    return entries;
}

bool SmartSortReviewState::hasCustomPredictions() const {
    return model_ && !model_->smartSortCustomPredictions().isEmpty();
}

// Returns null without a model too, so a caller that has found a group knows that `model_` is set.
// Callers finish reading through the pointer before they call an edit on the model.
const SmartSortGroup* SmartSortReviewState::findGroup(const QUuid& id) const {
    if (!model_) return nullptr;
    for (const auto& group : model_->smartSortGroups())
        if (group.id == id) return &group;
    return nullptr;
}

void SmartSortReviewState::toggleGroupSelection(const QString& groupId) {
    const auto g = idOf(groupId);
    const SmartSortGroup* group = g ? findGroup(*g) : nullptr;
    if (!group) return;
    // With 3 of 5 files selected, 3 != 5 passes true and selects all; with 5 of 5 it passes false.
    // An empty group compares 0 with 0 and also passes false.
    model_->setSmartSortGroupSelection(*g, group->selectedCount() != group->items.size());
}

void SmartSortReviewState::requalifyMarkedFiles(const QString& groupId, const QString& kind, const QString& value) {
    const auto g = idOf(groupId);
    const auto target = targetOf(kind, value);
    const SmartSortGroup* group = g ? findGroup(*g) : nullptr;
    if (!wizard_ || !group || !target) return;
    const QSet<QUuid>& marks = wizard_->smartSortRequalifySelection();
    // The marked files of this group are gathered in a set of their own, which then serves both
    // the edit and the unmarking. With marks on A1, A2 and B1, a call for group A requalifies and
    // unmarks A1 and A2 and leaves B1 marked.
    QSet<QUuid> chosen;
    for (const auto& item : group->items)
        if (marks.contains(item.id)) chosen.insert(item.id);
    model_->requalifySmartSortFilesInBulk(chosen, *target);
    wizard_->removeRequalifyMarks(chosen);
}

void SmartSortReviewState::requalifyFile(const QString& groupId, const QString& fileId, const QString& kind,
                                         const QString& value) {
    const auto g = idOf(groupId);
    const auto f = idOf(fileId);
    const auto target = targetOf(kind, value);
    if (model_ && g && f && target) model_->requalifySmartSortFile(*g, *f, *target);
}

void SmartSortReviewState::toggleGroupRename(const QString& groupId) {
    const auto g = idOf(groupId);
    if (!wizard_ || !g) return;
    // Compares parsed ids rather than text, so braces or letter case make no difference. When no
    // card is being edited the left side is nullopt and cannot equal `g`, which is known to hold a
    // value.
    if (idOf(wizard_->smartSortEditingGroupId()) == g) {
        commitGroupRename(groupId);
        return;
    }
    const SmartSortGroup* group = findGroup(*g);
    if (!group) return;
    wizard_->setSmartSortEditingGroupId(g->toString(QUuid::WithoutBraces));
    wizard_->setSmartSortEditingGroupName(group->suggestedFolderName);
}

void SmartSortReviewState::commitGroupRename(const QString& groupId) {
    const auto g = idOf(groupId);
    if (!wizard_ || !g) return;
    // The typed name is handed over before the editing id is cleared. Editing ends even when there
    // is no model to rename in.
    if (model_) model_->renameSmartSortGroupFolder(*g, wizard_->smartSortEditingGroupName());
    wizard_->setSmartSortEditingGroupId(QString());
}

void SmartSortReviewState::openSubfolderEditor(const QString& groupId, const QString& fileId) {
    const auto g = idOf(groupId);
    const auto f = idOf(fileId);
    if (!wizard_ || !g || !f) return;
    // The text stays empty when the file has no predicted subfolder, and also when the group or
    // file is not found; the editor's fields are filled in either case.
    QString text;
    if (const SmartSortGroup* group = findGroup(*g))
        for (const auto& item : group->items)
            if (item.id == *f) text = item.predictedSubfolder.value_or(QString());
    wizard_->setSmartSortSubfolderEditorGroupId(g->toString(QUuid::WithoutBraces));
    wizard_->setSmartSortSubfolderEditorText(text);
    // The item id is set last, so whatever reacts to its change finds this file's group and text
    // already in place.
    wizard_->setSmartSortSubfolderEditorItemId(f->toString(QUuid::WithoutBraces));
}

void SmartSortReviewState::closeSubfolderEditor() {
    if (!wizard_) return;
    wizard_->setSmartSortSubfolderEditorGroupId(QString());
    wizard_->setSmartSortSubfolderEditorItemId(QString());
    wizard_->setSmartSortSubfolderEditorText(QString());
}

void SmartSortReviewState::saveSubfolderEditor() {
    if (!wizard_) return;
    const auto g = idOf(wizard_->smartSortSubfolderEditorGroupId());
    const auto f = idOf(wizard_->smartSortSubfolderEditorItemId());
    // The ids and text are read from the wizard before `closeSubfolderEditor` clears them. The
    // editor closes even if an id is missing and nothing was saved.
    if (model_ && g && f) model_->setSmartSortFileCustomSubfolder(*g, *f, wizard_->smartSortSubfolderEditorText());
    closeSubfolderEditor();
}

void SmartSortReviewState::resetSubfolderEditorToAuto() {
    if (!wizard_) return;
    const auto g = idOf(wizard_->smartSortSubfolderEditorGroupId());
    const auto f = idOf(wizard_->smartSortSubfolderEditorItemId());
    // An empty subfolder stands for the automatic choice, so saving the editor with its text
    // cleared makes the same call as this reset.
    if (model_ && g && f) model_->setSmartSortFileCustomSubfolder(*g, *f, QString());
    closeSubfolderEditor();
}

void SmartSortReviewState::revealFile(const QString& path) {
    if (!path.isEmpty()) FileRevealer::shared().reveal(path, {});
}

}  // namespace velmoras
