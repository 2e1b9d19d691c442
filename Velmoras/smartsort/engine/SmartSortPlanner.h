#pragma once

#include "Velmoras/model/smartsort/SmartSortCustomPrediction.h"
#include "Velmoras/model/smartsort/SmartSortDateRange.h"
#include "Velmoras/model/smartsort/SmartSortFileItem.h"
#include "Velmoras/model/smartsort/SmartSortLearnedAssociation.h"
#include "Velmoras/model/smartsort/SmartSortPredictionOverride.h"
#include "Velmoras/model/smartsort/SmartSortScanDepth.h"
#include "Velmoras/platform/HomeFolders.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace velmoras {

// What a scan plans with, copied when it starts.
struct SmartSortPlanInputs {
    QStringList sourceFolders;
    QSet<QString> excludedFolders;
    SmartSortScanDepth depth = SmartSortScanDepth::rootOnly;
    bool includeUnknowns = true;
    SmartSortDateRange dateRange = SmartSortDateRange::allTime;
    QList<SmartSortCustomPrediction> customPredictions;
    QList<SmartSortLearnedAssociation> learnedAssociations;
    QList<SmartSortPredictionOverride> predictionOverrides;
    HomeFolderPaths folders = HomeFolders::current();
    QDateTime now = QDateTime::currentDateTime();
};

// The progress of the collection: a French text and a fraction from 0 to 1.
using SmartSortPlanProgress = std::function<void(const QString& text, double fraction)>;

// Each excluded folder with a trailing "/" (added only when missing).
QStringList directoryPrefixes(const QSet<QString>& folders);

// Walks the source folders in order (hidden entries and package contents never visited, links
// never followed, depth and exclusions as set) and plans every admitted file: category and
// subtype, learned association, custom prediction or name prediction, folder name, destination,
// whether its content needs analysis, first decision. Returns the files in the order met; an
// empty list when `isCancelled` answers true during the walk. Blocking: run it off the main
// thread.
QList<SmartSortFileItem> smartSortPlanFiles(const SmartSortPlanInputs& inputs, const SmartSortPlanProgress& progress,
                                            const std::function<bool()>& isCancelled);

// Counts the files a scan of these folders would consider (regular files with an extension,
// depth, exclusions and date range as set; unknown kinds included); none when cancelled.
std::optional<int> smartSortCountEstimatedFiles(const QStringList& sourceFolders, const QSet<QString>& excludedFolders,
                                                SmartSortScanDepth depth, SmartSortDateRange dateRange,
                                                const std::function<bool()>& isCancelled,
                                                const QDateTime& now = QDateTime::currentDateTime());

// The folder names of packages (bundles) whose contents are never visited.
bool smartSortIsPackageName(const QString& folderName);

// The date folder "YYYY-MM" of a base name (first "(\d{4})[-_.]?(\d{2})" match, year 2000 to
// 2099, month 1 to 12); empty when none.
QString smartSortDateFolder(const QString& baseName);

}  // namespace velmoras
