#include "Velmoras/actions/CatalogModel.h"

namespace velmoras {

CatalogModel::CatalogModel(FeatureContext context, QObject* parent) : FeatureModel(std::move(context), parent) {}

}  // namespace velmoras
