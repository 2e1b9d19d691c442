// The review step's edits of the proposed groups: selection, subfolders, folder names and
// requalification with learning.
#include "Velmoras/smartsort/SmartSortModel.h"

#include "Velmoras/smartsort/engine/SmartSortGroupBuilder.h"
#include "Velmoras/smartsort/engine/SmartSortReview.h"

namespace velmoras {

namespace {

// Runs an edit on a copy of the groups and publishes the copy only if the edit returns true. An
// edit that changes nothing, such as one given an unknown id, can thus return false and cause no
// change signal.
template <typename Edit>
void editGroups(SmartSortModel& model, Edit&& edit) {
    SmartSortGroupList groups = model.smartSortGroups();
    if (edit(groups)) model.publishSmartSortGroups(groups);
}

}  // namespace

void SmartSortModel::toggleSmartSortFileSelection(const QUuid& groupId, const QUuid& fileId) {
    editGroups(*this, [&](SmartSortGroupList& g) { return smartSortToggleFileSelection(g, groupId, fileId); });
}

void SmartSortModel::setSmartSortGroupSelection(const QUuid& groupId, bool selected) {
    editGroups(*this, [&](SmartSortGroupList& g) { return smartSortSetGroupSelection(g, groupId, selected); });
}

void SmartSortModel::setAllSmartSortFileSelection(bool selected) {
    editGroups(*this, [&](SmartSortGroupList& g) { return smartSortSetAllSelection(g, selected); });
}

void SmartSortModel::setSmartSortFileCustomSubfolder(const QUuid& groupId, const QUuid& fileId, const QString& text) {
    editGroups(*this, [&](SmartSortGroupList& g) {
        return smartSortSetFileCustomSubfolder(g, groupId, fileId, text, m_smartSortPredictionOverrides);
    });
}

void SmartSortModel::renameSmartSortGroupFolder(const QUuid& groupId, const QString& name) {
    editGroups(*this, [&](SmartSortGroupList& g) { return smartSortRenameGroupFolder(g, groupId, name); });
}

// Gives one file a new prediction and learns from the correction. It does not go through
// editGroups, because the new prediction can place the file in another group, so all groups are
// rebuilt at the end.
void SmartSortModel::requalifySmartSortFile(const QUuid& groupId, const QUuid& fileId, const SmartSortPredictionRef& target) {
    SmartSortGroupList groups = m_smartSortGroups;
    for (auto& group : groups) {
        if (group.id != groupId) continue;
        for (auto& item : group.items) {
            if (item.id != fileId) continue;
            // The next call edits the item in place, while learning needs its state from before
            // the change.
            const SmartSortFileItem before = item;
            // A refused change returns before anything is learned, saved or published; the edited
            // copy is simply discarded.
            if (!smartSortRequalifyItem(item, target, m_smartSortCustomPredictions, m_smartSortPredictionOverrides)) return;
            LearnedAssociationList associations = m_smartSortLearnedAssociations;
            smartSortLearnFromRequalification(associations, before, target);
            setSmartSortLearnedAssociations(associations);
            saveLearnedAssociations(associations);
            // Must precede the regrouping, which rebuilds from this member and not from the local
            // copy.
            m_smartSortGroups = groups;
            regroupSmartSortFiles();
            return;
        }
        return;
    }
}

// Applies one target to many files in any group. What is learned accumulates in one list, so 40
// files cost one save and one regrouping instead of 40. An item that refuses the change is passed
// over and the rest go on.
void SmartSortModel::requalifySmartSortFilesInBulk(const QSet<QUuid>& fileIds, const SmartSortPredictionRef& target) {
    SmartSortGroupList groups = m_smartSortGroups;
    LearnedAssociationList associations = m_smartSortLearnedAssociations;
    for (auto& group : groups) {
        for (auto& item : group.items) {
            if (!fileIds.contains(item.id)) continue;
            const SmartSortFileItem before = item;
            if (smartSortRequalifyItem(item, target, m_smartSortCustomPredictions, m_smartSortPredictionOverrides))
                smartSortLearnFromRequalification(associations, before, target);
        }
    }
    setSmartSortLearnedAssociations(associations);
    saveLearnedAssociations(associations);
    m_smartSortGroups = groups;
    regroupSmartSortFiles();
}

// Flattens the current groups into one list of items and builds groups anew under the current sort
// mode.
void SmartSortModel::regroupSmartSortFiles() {
    publishSmartSortGroups(smartSortBuildGroups(smartSortAllItems(m_smartSortGroups), m_smartSortSortMode, smartSortStoreDirectory()));
}

// Stores before emitting, so a listener that reads the groups back gets the new ones. The signal
// goes out without comparing old and new.
void SmartSortModel::publishSmartSortGroups(const SmartSortGroupList& groups) {
    m_smartSortGroups = groups;
    Q_EMIT smartSortGroupsChanged();
}

}  // namespace velmoras
