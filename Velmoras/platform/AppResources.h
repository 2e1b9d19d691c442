#pragma once

#include <QString>

namespace velmoras::AppResources {

// The name of the environment variable that points the application at another resources folder
// (tests, a development tree).
inline constexpr char overrideVariable[] = "VELMORAS_RESOURCES_DIR";

// The application's resources folder: the override when set, else the bundled one.
QString resourcesDirectory();

// The folder laid out beside the executable: <folder of the executable>/../Resources.
QString bundleResourcesDirectory();

}  // namespace velmoras::AppResources
