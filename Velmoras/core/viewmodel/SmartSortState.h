/*
 * Carries the smart sort through its two stages, scanning and organizing, each with its own busy
 * flag, progress, status text and task handle. Source and excluded folders and the option switches
 * describe what to do; the counts and the undo flag describe what came of it. Classification is
 * switched through setSmartSortMLEnabled, which updates two properties and their stored values
 * together; the generated setter of smartSortMLEnabled is therefore named assignSmartSortMLEnabled
 * and changes that property alone.
 */
#pragma once

#include "Velmoras/core/viewmodel/FeatureState.h"
#include "Velmoras/core/viewmodel/ViewModelProperty.h"
#include "Velmoras/core/viewmodel/ViewModelTypes.h"
#include "Velmoras/core/viewmodel/TaskHandle.h"

namespace velmoras {

// State of the smart sort.
class SmartSortState final : public FeatureState {
    Q_OBJECT
    VELMORAS_PROPERTY(QStringList, smartSortSourceFolders, setSmartSortSourceFolders)
    VELMORAS_PROPERTY(QStringList, smartSortExcludedFolders, setSmartSortExcludedFolders)
    VELMORAS_PROPERTY(bool, smartSortScanBusy, setSmartSortScanBusy)
    VELMORAS_PROPERTY(double, smartSortScanProgress, setSmartSortScanProgress)
    VELMORAS_PROPERTY(QString, smartSortStatusText, setSmartSortStatusText)
    VELMORAS_PROPERTY(int, smartSortTotalFilesFound, setSmartSortTotalFilesFound)
    VELMORAS_PROPERTY(bool, smartSortApplyFinderTags, setSmartSortApplyFinderTags)
    VELMORAS_PROPERTY(bool, smartSortIncludeUnknowns, setSmartSortIncludeUnknowns)
    VELMORAS_PROPERTY(OptionalInt, smartSortEstimatedFileCount, setSmartSortEstimatedFileCount)
    VELMORAS_PROPERTY(bool, smartSortOrganizeBusy, setSmartSortOrganizeBusy)
    VELMORAS_PROPERTY(double, smartSortOrganizeProgress, setSmartSortOrganizeProgress)
    VELMORAS_PROPERTY(bool, smartSortRootFilesOnly, setSmartSortRootFilesOnly)
    VELMORAS_PROPERTY(bool, smartSortUndoAvailable, setSmartSortUndoAvailable)
    VELMORAS_PROPERTY(int, smartSortContentAnalysisCount, setSmartSortContentAnalysisCount)
    VELMORAS_PROPERTY(QString, smartSortOrganizeStatusText, setSmartSortOrganizeStatusText)
    VELMORAS_PROPERTY(bool, smartSortMLEnabled, assignSmartSortMLEnabled)
    VELMORAS_PROPERTY(bool, smartSortLocalAIEnabled, setSmartSortLocalAIEnabled)
    VELMORAS_PROPERTY(bool, smartSortEnhancedOCRPackEnabled, setSmartSortEnhancedOCRPackEnabled)
    VELMORAS_PROPERTY(bool, smartSortMLShowSettingsPrompt, setSmartSortMLShowSettingsPrompt)

public:
    explicit SmartSortState(AppViewModel& viewModel);
    // Handles of the two stages are kept apart, so one can be replaced without losing the other.
    // The reset on tab leave touches neither handle.
    Task smartSortScanTask;
    Task smartSortOrganizeTask;

    // <application support>/com.velmoras.app/SmartSort, created when missing; none when the
    // system reports no application-support folder.
    static OptionalText smartSortStoreDirectory();
    // Switches the on-device classification and stores the choice under both of its keys.
    Q_INVOKABLE void setSmartSortMLEnabled(bool enabled);
    // Does nothing while a scan or an organize run is busy. Otherwise clears the results,
    // including the undo flag, and keeps the folders and option switches.
    Q_INVOKABLE void resetSmartSortOnTabLeave();
};

}  // namespace velmoras
