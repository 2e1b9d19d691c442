#pragma once

#include "Velmoras/core/feature/FeatureModel.h"
#include "Velmoras/core/feature/ViewModelProperty.h"
#include "Velmoras/core/feature/ViewModelTypes.h"
#include "Velmoras/actions/CatalogTypes.h"
#include "Velmoras/model/CommandCatalogItem.h"

#include <QList>

namespace velmoras {

// State of the catalogue actions.
class CatalogModel final : public FeatureModel {
    Q_OBJECT
    VELMORAS_PROPERTY(ActionRunStateMap, actionStates, setActionStates)
    VELMORAS_PROPERTY(ToggleStateMap, toggleStates, setToggleStates)
    VELMORAS_PROPERTY(OptionalExecutionProgress, executionProgress, setExecutionProgress)
    VELMORAS_PROPERTY(OptionalCompletedAction, lastCompletedAction, setLastCompletedAction)
    // The action result whose detail sheet is open (none: empty).
    VELMORAS_PROPERTY(QString, selectedActionResultDetail, setSelectedActionResultDetail)
    // The running action as the execution banner reads it (from executionProgress).
    Q_PROPERTY(bool executionActive READ executionActive NOTIFY executionProgressChanged)
    Q_PROPERTY(QString executionTitle READ executionTitle NOTIFY executionProgressChanged)
    Q_PROPERTY(int executionCurrentStep READ executionCurrentStep NOTIFY executionProgressChanged)
    Q_PROPERTY(int executionTotalSteps READ executionTotalSteps NOTIFY executionProgressChanged)
    Q_PROPERTY(QString executionStepTitle READ executionStepTitle NOTIFY executionProgressChanged)
    Q_PROPERTY(QDateTime executionStartTime READ executionStartTime NOTIFY executionProgressChanged)
    // The reference command catalogue; built on the first read, then the same list for good.
    Q_PROPERTY(QList<CommandCatalogItem> commandCatalogItems READ commandCatalogItems CONSTANT)

public:
    explicit CatalogModel(FeatureContext context, QObject* parent = nullptr);

    bool executionActive() const { return m_executionProgress.has_value(); }
    QString executionTitle() const { return m_executionProgress ? m_executionProgress->actionTitle : QString(); }
    int executionCurrentStep() const { return m_executionProgress ? m_executionProgress->currentStep : 0; }
    int executionTotalSteps() const { return m_executionProgress ? m_executionProgress->totalSteps : 0; }
    QString executionStepTitle() const { return m_executionProgress ? m_executionProgress->currentStepTitle : QString(); }
    QDateTime executionStartTime() const { return m_executionProgress ? m_executionProgress->startTime : QDateTime(); }
    const QList<CommandCatalogItem>& commandCatalogItems() const;
};

}  // namespace velmoras
