#include "Velmoras/uninstall/RollbackModel.h"

namespace velmoras {

RollbackModel::RollbackModel(FeatureContext context, QObject* parent) : FeatureModel(std::move(context), parent) {}

}  // namespace velmoras
