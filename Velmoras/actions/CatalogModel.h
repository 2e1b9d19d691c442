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
    // The reference command catalogue; built on the first read, then the same list for good.
    Q_PROPERTY(QList<CommandCatalogItem> commandCatalogItems READ commandCatalogItems CONSTANT)

public:
    explicit CatalogModel(FeatureContext context, QObject* parent = nullptr);

    const QList<CommandCatalogItem>& commandCatalogItems() const;
};

}  // namespace velmoras
