#include "Velmoras/smartsort/SubfolderAuditModel.h"

namespace velmoras {

SubfolderAuditModel::SubfolderAuditModel(FeatureContext context, QObject* parent) : FeatureModel(std::move(context), parent) {}

}  // namespace velmoras
