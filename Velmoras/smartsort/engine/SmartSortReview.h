#pragma once

#include "Velmoras/model/smartsort/SmartSortCustomPrediction.h"
#include "Velmoras/model/smartsort/SmartSortGroup.h"
#include "Velmoras/model/smartsort/SmartSortLearnedAssociation.h"
#include "Velmoras/model/smartsort/SmartSortPredictionOverride.h"
#include "Velmoras/model/smartsort/SmartSortPredictionRef.h"
#include "Velmoras/platform/HomeFolders.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QUuid>

namespace velmoras {

// The edits of the review step on the proposed groups, in place. Each returns whether anything
// changed. Groups and files are found by id, first match in list order.

bool smartSortToggleFileSelection(QList<SmartSortGroup>& groups, const QUuid& groupId, const QUuid& fileId);
bool smartSortSetGroupSelection(QList<SmartSortGroup>& groups, const QUuid& groupId, bool selected);
bool smartSortSetAllSelection(QList<SmartSortGroup>& groups, bool selected);
// The file's own subfolder (trimmed; blank clears it), then its subfolder settled again. The file
// is looked for in the group first, then in every group.
bool smartSortSetFileCustomSubfolder(QList<SmartSortGroup>& groups, const QUuid& groupId, const QUuid& fileId,
                                     const QString& text, const QList<SmartSortPredictionOverride>& overrides,
                                     const HomeFolderPaths& folders = HomeFolders::current());
// Points every file of the group at base/name. The name is cleaned as one folder name ("a/b"
// and ".." never leave the base); an empty result means the base itself, with the category's
// title as the files' folder name.
bool smartSortRenameGroupFolder(QList<SmartSortGroup>& groups, const QUuid& groupId, const QString& name);

// Rewrites one file for a target prediction (built-in: its folder and destination, decision
// "user-requalified"; custom: its name and folder) keeping its old subfolder as its own, then
// settles its subfolder. False, and the file untouched, when a custom target does not exist.
bool smartSortRequalifyItem(SmartSortFileItem& item, const SmartSortPredictionRef& target,
                            const QList<SmartSortCustomPrediction>& customPredictions,
                            const QList<SmartSortPredictionOverride>& overrides,
                            const HomeFolderPaths& folders = HomeFolders::current());
// Remembers the correction of `before` (the file as it was) to `target`.
void smartSortLearnFromRequalification(QList<SmartSortLearnedAssociation>& associations, const SmartSortFileItem& before,
                                       const SmartSortPredictionRef& target,
                                       const QDateTime& now = QDateTime::currentDateTimeUtc());

// Every file of every group, group after group.
QList<SmartSortFileItem> smartSortAllItems(const QList<SmartSortGroup>& groups);

}  // namespace velmoras
