/*
 * Applies the user's corrections to proposed groups held in the caller's list: selection, folder
 * name, subfolder and prediction. Lookups give pointers into that list, so an edit lands directly
 * in the caller's data and nothing has to be written back. Edits that change one file's subfolder
 * or prediction end in smartSortApplySubfolderDecision, which comes last because it receives the
 * item with its new fields. Requalifying overwrites the prediction that learning reads, so a
 * caller that wants both must copy the item beforehand.
 */
#include "Velmoras/smartsort/engine/SmartSortReview.h"

#include "Velmoras/model/smartsort/SmartSortClassificationDecision.h"
#include "Velmoras/smartsort/engine/SmartSortSafePaths.h"
#include "Velmoras/smartsort/engine/SmartSortSubfolderRules.h"

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Walking the non-const list detaches it from any shared copy first, so the pointer addresses this
// list's own storage. It holds only until the list is resized or reassigned.
SmartSortGroup* findGroup(QList<SmartSortGroup>& groups, const QUuid& id) {
    for (auto& g : groups)
        if (g.id == id) return &g;
    return nullptr;
}

SmartSortFileItem* findItem(SmartSortGroup& group, const QUuid& id) {
    for (auto& item : group.items)
        if (item.id == id) return &item;
    return nullptr;
}

}  // namespace

bool smartSortToggleFileSelection(QList<SmartSortGroup>& groups, const QUuid& groupId, const QUuid& fileId) {
    SmartSortGroup* group = findGroup(groups, groupId);
    // An unknown group leaves item null, so the one test below covers a missing group as well as a
    // missing file.
    SmartSortFileItem* item = group ? findItem(*group, fileId) : nullptr;
    if (!item) return false;
    item->isSelected = !item->isSelected;
    return true;
}

bool smartSortSetGroupSelection(QList<SmartSortGroup>& groups, const QUuid& groupId, bool selected) {
    SmartSortGroup* group = findGroup(groups, groupId);
    if (!group) return false;
    for (auto& item : group->items) item.isSelected = selected;
    // True means the group was found, even if it is empty or its flags already had this value.
    return true;
}

bool smartSortSetAllSelection(QList<SmartSortGroup>& groups, bool selected) {
    for (auto& group : groups)
        for (auto& item : group.items) item.isSelected = selected;
    // Depends on there being a group, not on a flag having flipped: a list holding one empty group
    // still gives true.
    return !groups.isEmpty();
}

bool smartSortSetFileCustomSubfolder(QList<SmartSortGroup>& groups, const QUuid& groupId, const QUuid& fileId,
                                     const QString& text, const QList<SmartSortPredictionOverride>& overrides,
                                     const HomeFolderPaths& folders) {
    SmartSortFileItem* item = nullptr;
    if (SmartSortGroup* group = findGroup(groups, groupId)) item = findItem(*group, fileId);
    // Runs only while nothing is found, so a stale group id still reaches the file, and the first
    // match ends the search.
    for (qsizetype i = 0; !item && i < groups.size(); ++i) item = findItem(groups[i], fileId);
    if (!item) return false;
    const QString trimmed = text.trimmed();
    // Blank text is stored as no override rather than an empty one, so smartSortRequalifyItem
    // later sees the file as having none.
    item->manualSubfolderOverride = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
    smartSortApplySubfolderDecision(*item, overrides, folders);
    return true;
}

bool smartSortRenameGroupFolder(QList<SmartSortGroup>& groups, const QUuid& groupId, const QString& name) {
    SmartSortGroup* group = findGroup(groups, groupId);
    if (!group) return false;
    const QString clean = smartSortCleanFolderComponent(name).value_or(QString());
    // A clean name can still be refused here, for instance when a link of that name leads out of
    // the base. The group then falls back to its base exactly as for an empty name.
    const std::optional<QString> joined = clean.isEmpty() ? std::nullopt : smartSortContainedJoin(group->destinationBase, clean);
    const QString usable = joined ? clean : QString();
    group->suggestedFolderName = usable;
    const QString destination = joined ? *joined : group->destinationBase;
    for (auto& item : group->items) {
        item.destinationPath = destination;
        item.predictedFolder = usable.isEmpty() ? localizedTitle(group->category) : usable;
    }
    return true;
}

bool smartSortRequalifyItem(SmartSortFileItem& item, const SmartSortPredictionRef& target,
                            const QList<SmartSortCustomPrediction>& customPredictions,
                            const QList<SmartSortPredictionOverride>& overrides, const HomeFolderPaths& folders) {
    const SmartSortFileItem before = item;
    if (const auto p = target.builtInPrediction()) {
        item.predictedFolder = localizedFolderName(*p);
        item.destinationPath = smartSortPredictionDestination(*p, item.category, overrides, folders);
        // Each branch sets one of semanticPrediction and customPredictionId and clears the other,
        // so the two never name different predictions after a requalification.
        item.semanticPrediction = *p;
        item.customPredictionId.reset();
        item.classificationDecision = SmartSortClassificationDecision::userRequalified(*p);
        item.mlConfidence.reset();
    } else {
        const auto id = target.customId();
        const SmartSortCustomPrediction* custom = nullptr;
        for (const auto& c : customPredictions)
            if (id && c.id == *id) {
                custom = &c;
                break;
            }
        // Tested before the first write of this branch, so a deleted custom prediction leaves the
        // item unchanged.
        if (!custom) return false;
        item.predictedFolder = custom->name;
        // A stored folder that is not a clean absolute folder outside the system keeps the file
        // at its category's default folder.
        item.destinationPath = smartSortIsAcceptableStoredFolder(custom->destinationFolder)
                                   ? custom->destinationFolder
                                   : destinationPath(item.category, folders);
        item.semanticPrediction.reset();
        item.customPredictionId = custom->id;
        item.classificationDecision.reset();
        item.mlConfidence.reset();
    }
    if (!item.manualSubfolderOverride && before.predictedSubfolder && !before.predictedSubfolder->isEmpty())
        item.manualSubfolderOverride = before.predictedSubfolder;
    // Must follow the carry-over above, so that the kept subfolder is already in place as the
    // manual one when the subfolder is settled.
    smartSortApplySubfolderDecision(item, overrides, folders);
    item.wasRequalified = true;
    return true;
}

void smartSortLearnFromRequalification(QList<SmartSortLearnedAssociation>& associations, const SmartSortFileItem& before,
                                       const SmartSortPredictionRef& target, const QDateTime& now) {
    const qsizetype dot = before.fileName.lastIndexOf(u'.');
    // Only a dot after the first character ends the name: "report.final.pdf" gives "report.final",
    // while ".profile" (dot at 0) and "README" (dot at -1) stay whole.
    const QString pattern = dot > 0 ? before.fileName.left(dot) : before.fileName;
    // Stays empty for a file that had neither kind of prediction.
    std::optional<SmartSortPredictionRef> prior;
    if (before.semanticPrediction)
        prior = SmartSortPredictionRef::builtIn(*before.semanticPrediction);
    else if (before.customPredictionId)
        prior = SmartSortPredictionRef::custom(*before.customPredictionId);
    smartSortLearnAssociation(associations, pattern, before.fileExtension, prior, target, now);
}

QList<SmartSortFileItem> smartSortAllItems(const QList<SmartSortGroup>& groups) {
    QList<SmartSortFileItem> items;
    for (const auto& g : groups) items.append(g.items);
    // The items are copies, so changing them leaves the groups as they are.
    return items;
}

}  // namespace velmoras
