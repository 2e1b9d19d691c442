#pragma once

namespace velmoras {

// How a category's diagnosis treats a clean result.
enum class SmartTroubleshootMode {
    normal,
    forceResolve,  // attempt a resolution even when no anomaly is found
};

}  // namespace velmoras
