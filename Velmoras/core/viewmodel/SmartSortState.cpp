/*
 * Sets the smart sort's defaults, finds its storage folder, and keeps the two classification
 * switches and their stored values in step. Leaving the tab clears counts, progress and texts,
 * unless work is running.
 */
#include "Velmoras/core/viewmodel/SmartSortState.h"

#include "Velmoras/core/viewmodel/AppViewModel.h"
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/AppPaths.h"
#include "Velmoras/platform/SettingsStore.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace velmoras {

SmartSortState::SmartSortState(AppViewModel& viewModel) : FeatureState(viewModel) {
    // These options start switched on; the direct writes store nothing in the settings.
    m_smartSortApplyFinderTags = true;
    m_smartSortIncludeUnknowns = true;
    m_smartSortLocalAIEnabled = true;
    m_smartSortEnhancedOCRPackEnabled = true;
}

OptionalText SmartSortState::smartSortStoreDirectory() {
    const QString support = AppPaths::applicationSupportDirectory();
    // Tested before the bundle folder is used, so no directory is created when the system reports
    // no support folder.
    if (support.isEmpty()) return std::nullopt;
    const QString folder = AppPaths::bundleSupportDirectory() + u"/SmartSort"_s;
    QDir().mkpath(folder);
    return folder;
}

void SmartSortState::setSmartSortMLEnabled(bool enabled) {
    // Both properties and both keys take the same value, so a reader of either one sees the same
    // choice.
    setSmartSortLocalAIEnabled(enabled);
    assignSmartSortMLEnabled(enabled);
    SettingsStore::standard().setBool(smartSortMLEnabledDefaultsKey, enabled);
    SettingsStore::standard().setBool(smartSortLocalAIEnabledDefaultsKey, enabled);
}

void SmartSortState::resetSmartSortOnTabLeave() {
    // Either a scan or an organize run blocks the whole reset, since both report through these
    // fields.
    if (m_smartSortScanBusy || m_smartSortOrganizeBusy) return;
    setSmartSortTotalFilesFound(0);
    setSmartSortScanProgress(0);
    setSmartSortStatusText({});
    setSmartSortOrganizeProgress(0);
    setSmartSortOrganizeStatusText({});
    setSmartSortContentAnalysisCount(0);
    setSmartSortEstimatedFileCount(std::nullopt);
    setSmartSortUndoAvailable(false);
}

}  // namespace velmoras
