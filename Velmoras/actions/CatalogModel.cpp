#include "Velmoras/actions/CatalogModel.h"

#include "Velmoras/actions/engine/catalog/CommandCatalog.h"

namespace velmoras {

CatalogModel::CatalogModel(FeatureContext context, QObject* parent) : FeatureModel(std::move(context), parent) {}

const QList<CommandCatalogItem>& CatalogModel::commandCatalogItems() const { return velmoras::commandCatalogItems(); }

}  // namespace velmoras
