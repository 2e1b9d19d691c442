#pragma once

#include "Velmoras/model/smartsort/SmartSortFileCategory.h"
#include "Velmoras/model/smartsort/SmartSortFolderIndex.h"
#include "Velmoras/model/smartsort/SmartSortNamePrediction.h"
#include "Velmoras/platform/HomeFolders.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace velmoras {

// The files smart sort keeps about the folders it fills: the hidden index and the about text
// inside each folder, and the registry of all of them in the store folder. Every operation is
// silent: a file that cannot be read counts as absent, a write that fails is dropped. Files are
// written atomically; an unreadable one is kept aside before it is replaced.

inline constexpr QStringView smartSortAboutFileName = u"_À propos de ce dossier.txt";

// The about text of a folder that `movedCount` files just reached (0 from undo), given its index
// as it was before this run.
QString smartSortAboutFileText(SmartSortFileCategory category, const QString& folderName, qint64 movedCount,
                               const std::optional<SmartSortFolderIndex>& index, bool french,
                               const QDateTime& now = QDateTime::currentDateTime());
void smartSortWriteAboutFile(const QString& folderPath, SmartSortFileCategory category, const QString& folderName,
                             qint64 movedCount, bool french, const QDateTime& now = QDateTime::currentDateTime());
void smartSortUpdateFolderIndex(const QString& folderPath, SmartSortFileCategory category, const QString& folderName,
                                qint64 movedCount, const QStringList& sourceFolders,
                                const QDateTime& now = QDateTime::currentDateTimeUtc());
void smartSortRemoveFolderIndex(const QString& folderPath);

// The registry of organised folders, in the store folder (none: nothing is written).
void smartSortRecordRegistryFolder(const std::optional<QString>& storeDirectory, const QString& folderPath,
                                   SmartSortFileCategory category, std::optional<SmartSortNamePrediction> prediction,
                                   const QString& folderName, qint64 movedCount,
                                   const QDateTime& now = QDateTime::currentDateTimeUtc());
void smartSortRemoveRegistryFolder(const std::optional<QString>& storeDirectory, const QString& folderPath,
                                   const QDateTime& now = QDateTime::currentDateTimeUtc());

// Finds the registered folders that the user moved: an existing folder whose index names another
// path gets its index pointed back at the registered path; for missing ones, one walk of the
// source folders and the standard home folders looks for a folder of the same name whose index
// names the same folder, category and creation time, and points the index and the registry at
// it. Stops at once when `isCancelled` answers true. True when the registry changed.
bool smartSortReconcileRegistry(const std::optional<QString>& storeDirectory, const QStringList& sourceFolders,
                                const HomeFolderPaths& folders, const std::function<bool()>& isCancelled = {},
                                const QDateTime& now = QDateTime::currentDateTimeUtc());

}  // namespace velmoras
