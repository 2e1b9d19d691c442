#pragma once

#include "Velmoras/cleanup/engine/ScanContext.h"
#include "Velmoras/model/ScanCategory.h"
#include "Velmoras/model/ScanItem.h"

#include <QList>
#include <QSet>
#include <QStringList>

namespace velmoras {

// The cleanup scanners that look at fixed places. Each returns its items largest first unless
// said otherwise, never logs, passes over what it cannot read and stops at cancellation.

QList<ScanItem> scanBrowserCacheItems(const ScanContext& context);
QList<ScanItem> scanDeveloperItems(const ScanContext& context);
// Adds the older version folders of `folder` (all but the newest `keep`) of at least minBytes.
void appendOldVersionFolderItems(const ScanContext& context, const QString& folder, int keep, qint64 minBytes,
                                 bool selected, const QDateTime& now, QList<ScanItem>& items);
QList<ScanItem> scanWindowsJunkItems(const ScanContext& context);
QList<ScanItem> scanMailEnvelopeItems(const ScanContext& context);
QList<ScanItem> scanXpcCacheItems(const ScanContext& context);
QList<ScanItem> scanQuickLookCacheItems(const ScanContext& context);
QList<ScanItem> scanSystemLogsExtendedItems(const ScanContext& context);
QList<ScanItem> scanIosBackupItems(const ScanContext& context);
QList<ScanItem> scanIpswItems(const ScanContext& context);
QList<ScanItem> scanSimulatorRuntimeItems(const ScanContext& context);
QList<ScanItem> scanTimeMachineSnapshotItems(const ScanContext& context);

// Every direct child of each root as one item (shallow categories), appended to `items`.
void scanShallowRootItems(const ScanContext& context, const QStringList& roots, ScanCategory category,
                          QList<ScanItem>& items);
// The identifiers whose folders the user cache scan spares.
const QSet<QString>& protectedUserCacheIdentifiers();
// Compiler module caches and browser code-signing clones of the per-user temporary areas (macOS).
QList<ScanItem> scanModuleCacheItems(const ScanContext& context);
// Known paths: each existing path an item, nested paths covered by the outer one, protected
// desktop pictures and cloud folders never offered.
QList<ScanItem> scanKnownPathItems(const ScanContext& context, ScanCategory category, const QStringList& paths,
                                   const QSet<QString>& protectedPaths);
// Big regular files below the roots (category largeFiles), in walk order.
QList<ScanItem> scanLargeFileItems(const ScanContext& context, ScanCategory category, const QStringList& roots,
                                   qint64 minBytes, int maxDepth, const QStringList& excludes,
                                   const QSet<QString>& protectedPaths);

}  // namespace velmoras
