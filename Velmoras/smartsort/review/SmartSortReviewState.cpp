#include "Velmoras/smartsort/review/SmartSortReviewState.h"

#include "Velmoras/model/Localized.h"
#include "Velmoras/model/RawEnum.h"
#include "Velmoras/platform/FileRevealer.h"
#include "Velmoras/smartsort/SmartSortModel.h"
#include "Velmoras/smartsort/review/SmartSortReviewTexts.h"

#include <QDir>
#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

std::optional<QUuid> idOf(const QString& text) {
    const QUuid id = QUuid::fromString(text);
    if (id.isNull()) return std::nullopt;
    return id;
}

QString textOf(const std::optional<QUuid>& id) { return id ? id->toString(QUuid::WithoutBraces) : QString(); }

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

}  // namespace

SmartSortReviewState::SmartSortReviewState(QObject* parent)
    : QObject(parent), rows_(new SmartSortResultRowsModel(this)), home_(QDir::homePath()) {}

void SmartSortReviewState::setModel(SmartSortModel* model) {
    for (const auto& c : connections_) disconnect(c);
    connections_.clear();
    model_ = model;
    if (model_) {
        connections_ << connect(model_, &SmartSortModel::smartSortGroupsChanged, this, [this] { groupsDidChange(); });
        connections_ << connect(model_, &SmartSortModel::smartSortCustomPredictionsChanged, this,
                                [this] { Q_EMIT entriesChanged(); });
    }
    rows_->setFrench(french());
    groupsDidChange();
    Q_EMIT entriesChanged();
}

void SmartSortReviewState::setLanguageSource(std::function<QString()> languageCode) {
    languageCode_ = std::move(languageCode);
    languageDidChange();
}

void SmartSortReviewState::languageDidChange() {
    rows_->setFrench(french());
    Q_EMIT languageChanged();
    Q_EMIT entriesChanged();
}

void SmartSortReviewState::setHomePath(const QString& home) {
    home_ = home;
    rows_->setHomePath(home);
    Q_EMIT entriesChanged();
}

bool SmartSortReviewState::french() const {
    if (languageCode_) return languageCode_() == u"fr"_s;
    if (model_ && model_->context().languageCode) return model_->context().languageCode() == u"fr"_s;
    return pickLocalized(u"fr"_s, u"en"_s) == u"fr"_s;
}

void SmartSortReviewState::groupsDidChange() {
    rows_->setGroups(model_ ? model_->smartSortGroups() : QList<SmartSortGroup>{});
}

void SmartSortReviewState::setSearchText(const QString& text) {
    if (text == search_) return;
    search_ = text;
    rows_->setSearchText(text);
    Q_EMIT searchTextChanged();
}

QString SmartSortReviewState::categoryFilter() const { return category_ ? rawValue(*category_) : QString(); }

void SmartSortReviewState::setCategoryFilter(const QString& raw) {
    const auto category = fromRaw<SmartSortFileCategory>(raw);
    if (category == category_) return;
    category_ = category;
    rows_->setCategoryFilter(category_);
    Q_EMIT categoryFilterChanged();
}

void SmartSortReviewState::setMarks(QSet<QUuid> marks) {
    if (marks == marks_) return;
    marks_ = std::move(marks);
    rows_->setMarks(marks_);
    Q_EMIT marksChanged();
}

QString SmartSortReviewState::editingGroupId() const { return textOf(editingGroup_); }

void SmartSortReviewState::setEditingGroupName(const QString& name) {
    if (name == editingName_) return;
    editingName_ = name;
    Q_EMIT editingChanged();
}

QString SmartSortReviewState::subfolderEditorItemId() const { return textOf(editorItem_); }

void SmartSortReviewState::setSubfolderEditorText(const QString& text) {
    if (text == editorText_) return;
    editorText_ = text;
    Q_EMIT subfolderEditorChanged();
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

const SmartSortGroup* SmartSortReviewState::findGroup(const QUuid& id) const {
    if (!model_) return nullptr;
    for (const auto& group : model_->smartSortGroups())
        if (group.id == id) return &group;
    return nullptr;
}

void SmartSortReviewState::toggleFileSelection(const QString& groupId, const QString& fileId) {
    const auto g = idOf(groupId);
    const auto f = idOf(fileId);
    if (model_ && g && f) model_->toggleSmartSortFileSelection(*g, *f);
}

void SmartSortReviewState::toggleGroupSelection(const QString& groupId) {
    const auto g = idOf(groupId);
    if (!g) return;
    const SmartSortGroup* group = findGroup(*g);
    if (!group) return;
    const bool allSelected = group->selectedCount() == group->items.size();
    model_->setSmartSortGroupSelection(*g, !allSelected);
}

void SmartSortReviewState::toggleRequalifyMark(const QString& fileId) {
    const auto f = idOf(fileId);
    if (!f) return;
    QSet<QUuid> marks = marks_;
    if (!marks.remove(*f)) marks.insert(*f);
    setMarks(std::move(marks));
}

bool SmartSortReviewState::isMarked(const QString& fileId) const {
    const auto f = idOf(fileId);
    return f && marks_.contains(*f);
}

void SmartSortReviewState::requalifyMarkedFiles(const QString& groupId, const QString& kind, const QString& value) {
    const auto g = idOf(groupId);
    const auto target = targetOf(kind, value);
    if (!model_ || !g || !target) return;
    const SmartSortGroup* group = findGroup(*g);
    if (!group) return;
    QSet<QUuid> chosen;
    for (const auto& item : group->items)
        if (marks_.contains(item.id)) chosen.insert(item.id);
    model_->requalifySmartSortFilesInBulk(chosen, *target);
    setMarks(marks_ - chosen);
}

void SmartSortReviewState::requalifyFile(const QString& groupId, const QString& fileId, const QString& kind,
                                         const QString& value) {
    const auto g = idOf(groupId);
    const auto f = idOf(fileId);
    const auto target = targetOf(kind, value);
    if (model_ && g && f && target) model_->requalifySmartSortFile(*g, *f, *target);
}

void SmartSortReviewState::clearRequalifyMarks() { setMarks({}); }

void SmartSortReviewState::toggleGroupRename(const QString& groupId) {
    const auto g = idOf(groupId);
    if (!g) return;
    if (editingGroup_ == g) {
        commitGroupRename(groupId);
        return;
    }
    const SmartSortGroup* group = findGroup(*g);
    if (!group) return;
    editingGroup_ = g;
    editingName_ = group->suggestedFolderName;
    rows_->setEditingGroupId(editingGroup_);
    Q_EMIT editingChanged();
}

void SmartSortReviewState::commitGroupRename(const QString& groupId) {
    const auto g = idOf(groupId);
    if (!g) return;
    if (model_) model_->renameSmartSortGroupFolder(*g, editingName_);
    editingGroup_.reset();
    rows_->setEditingGroupId(std::nullopt);
    Q_EMIT editingChanged();
}

void SmartSortReviewState::openSubfolderEditor(const QString& groupId, const QString& fileId) {
    const auto g = idOf(groupId);
    const auto f = idOf(fileId);
    if (!g || !f) return;
    QString text;
    if (const SmartSortGroup* group = findGroup(*g))
        for (const auto& item : group->items)
            if (item.id == *f) text = item.predictedSubfolder.value_or(QString());
    editorGroup_ = g;
    editorItem_ = f;
    editorText_ = text;
    Q_EMIT subfolderEditorChanged();
}

void SmartSortReviewState::closeSubfolderEditor() {
    if (!editorGroup_ && !editorItem_ && editorText_.isEmpty()) return;
    editorGroup_.reset();
    editorItem_.reset();
    editorText_.clear();
    Q_EMIT subfolderEditorChanged();
}

void SmartSortReviewState::saveSubfolderEditor() {
    if (model_ && editorGroup_ && editorItem_) model_->setSmartSortFileCustomSubfolder(*editorGroup_, *editorItem_, editorText_);
    closeSubfolderEditor();
}

void SmartSortReviewState::resetSubfolderEditorToAuto() {
    if (model_ && editorGroup_ && editorItem_) model_->setSmartSortFileCustomSubfolder(*editorGroup_, *editorItem_, QString());
    closeSubfolderEditor();
}

void SmartSortReviewState::revealFile(const QString& path) {
    if (path.isEmpty()) return;
    if (reveal_) {
        reveal_(path);
        return;
    }
    FileRevealer::shared().reveal(path, {});
}

}  // namespace velmoras
