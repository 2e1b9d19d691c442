#include "Velmoras/core/AppInfo.h"

#ifndef VELMORAS_VERSION
#define VELMORAS_VERSION "0.0.0"
#endif

namespace velmoras::AppInfo {

QString applicationName() { return QStringLiteral("Velmoras"); }
QString bundleIdentifier() { return QStringLiteral("com.velmoras.app"); }
QString version() { return QStringLiteral(VELMORAS_VERSION); }

}  // namespace velmoras::AppInfo
