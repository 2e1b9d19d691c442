#pragma once

#include "Velmoras/cleanup/engine/ScanContext.h"
#include "Velmoras/core/files/FileIdentity.h"
#include "Velmoras/model/ScanCategory.h"
#include "Velmoras/model/ScanItem.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QUuid>

namespace velmoras {

// What one category's scan found, with the identity (device, inode) each file item had when it
// was scanned, for the cleaning run's re-check.
struct CategoryScanOutput {
    QList<ScanItem> items;
    QHash<QUuid, FileIdentity> identities;
};

// Finds one category's items: its own scanner, or the shallow, known-path or large-file scan of
// its roots on the context's system. `wallpaperPaths` are the desktop pictures no scan offers.
QList<ScanItem> runCleanupScan(const ScanContext& context, ScanCategory category, const QSet<QString>& wallpaperPaths);
// Whether the category lists whatever lies in its folders (the children of its roots, the
// large files of a walk) rather than looking for its items on purpose: a path such a category
// shares with another belongs to the other.
bool isBroadCategory(const ScanContext& context, ScanCategory category);
// The same, with the items' file identities.
CategoryScanOutput scanCategory(const ScanContext& context, ScanCategory category, const QSet<QString>& wallpaperPaths);

}  // namespace velmoras
