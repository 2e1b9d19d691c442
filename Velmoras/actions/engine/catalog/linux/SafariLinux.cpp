#include "Velmoras/actions/engine/catalog/linux/LinuxSides.h"

namespace velmoras::catalog {

// Safari's preferences have no meaning here.
std::vector<LinuxSide> safariLinuxSides() { return {macOSOnly(), macOSOnly(), macOSOnly(), macOSOnly()}; }

}  // namespace velmoras::catalog
