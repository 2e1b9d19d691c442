#pragma once

#include <QString>

namespace velmoras::AppInfo {

QString applicationName();     // "Velmoras"
QString bundleIdentifier();    // "com.velmoras.app"
QString version();             // the project version, e.g. "1.0.0"

}  // namespace velmoras::AppInfo
