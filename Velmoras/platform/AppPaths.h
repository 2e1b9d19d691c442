#pragma once

#include <QString>

namespace velmoras::AppPaths {

// The user's application-support folder (on Linux the XDG data home, ~/.local/share).
QString applicationSupportDirectory();
// <application support>/com.velmoras.app: antimalware, smart sort, document protection.
QString bundleSupportDirectory();
// <application support>/Velmoras: speech model, document protection, media output.
QString appSupportDirectory();
// <application support>/Velmora: recovery scans.
QString legacySupportDirectory();
// The system's temporary folder (hand-off files).
QString temporaryDirectory();

}  // namespace velmoras::AppPaths
