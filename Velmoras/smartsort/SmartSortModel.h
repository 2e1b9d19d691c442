#pragma once

#include "Velmoras/core/feature/FeatureModel.h"
#include "Velmoras/core/feature/ViewModelProperty.h"
#include "Velmoras/core/feature/ViewModelTypes.h"
#include "Velmoras/core/jobs/CancellationToken.h"
#include "Velmoras/model/smartsort/SmartSortCustomPredictionsStore.h"
#include "Velmoras/model/smartsort/SmartSortLearnedAssociationsStore.h"
#include "Velmoras/model/smartsort/SmartSortPredictionOverridesStore.h"
#include "Velmoras/model/smartsort/SmartSortDateRange.h"
#include "Velmoras/model/smartsort/SmartSortGroup.h"
#include "Velmoras/model/smartsort/SmartSortMoveRecord.h"
#include "Velmoras/model/smartsort/SmartSortScanDepth.h"
#include "Velmoras/model/smartsort/SmartSortScanState.h"
#include "Velmoras/model/smartsort/SmartSortSortMode.h"
#include "Velmoras/model/smartsort/SmartSortWizardStep.h"

namespace velmoras {

using SmartSortGroupList = QList<SmartSortGroup>;
using SmartSortMoveRecordList = QList<SmartSortMoveRecord>;
using CustomPredictionList = QList<SmartSortCustomPrediction>;
using LearnedAssociationList = QList<SmartSortLearnedAssociation>;
using PredictionOverrideList = QList<SmartSortPredictionOverride>;

// State of the smart sort.
class SmartSortModel final : public FeatureModel {
    Q_OBJECT
    VELMORAS_PROPERTY(SmartSortWizardStep, smartSortWizardStep, setSmartSortWizardStep)
    VELMORAS_PROPERTY(SmartSortScanState, smartSortScanState, setSmartSortScanState)
    VELMORAS_PROPERTY(SmartSortGroupList, smartSortGroups, setSmartSortGroups)
    VELMORAS_PROPERTY(SmartSortScanDepth, smartSortScanDepth, setSmartSortScanDepth)
    VELMORAS_PROPERTY(SmartSortSortMode, smartSortSortMode, setSmartSortSortMode)
    VELMORAS_PROPERTY(SmartSortDateRange, smartSortDateRange, setSmartSortDateRange)
    VELMORAS_UNCOMPARED_PROPERTY(SmartSortMoveRecordList, smartSortMoveRecords, setSmartSortMoveRecords)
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
    VELMORAS_PROPERTY(CustomPredictionList, smartSortCustomPredictions, setSmartSortCustomPredictions)
    VELMORAS_PROPERTY(LearnedAssociationList, smartSortLearnedAssociations, setSmartSortLearnedAssociations)
    VELMORAS_PROPERTY(PredictionOverrideList, smartSortPredictionOverrides, setSmartSortPredictionOverrides)

public:
    explicit SmartSortModel(FeatureContext context, QObject* parent = nullptr);
    CancellationTokenPtr smartSortScanTask;
    CancellationTokenPtr smartSortOrganizeTask;

    // <application support>/com.velmoras.app/SmartSort, created when missing; none when the
    // system reports no application-support folder.
    static OptionalText smartSortStoreDirectory();
    // Switches the on-device classification and stores the choice under both of its keys.
    Q_INVOKABLE void setSmartSortMLEnabled(bool enabled);
    Q_INVOKABLE void resetSmartSortOnTabLeave();
    // Reads the three store files of the smart-sort folder; an unreadable store gives an empty list.
    void loadSmartSortStores();
};

}  // namespace velmoras
