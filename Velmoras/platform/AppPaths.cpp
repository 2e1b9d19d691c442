/*
 * Builds each folder path as text from Qt's generic data location or the system's temporary path;
 * nothing here creates a folder or checks that one exists.
 */
#include "Velmoras/platform/AppPaths.h"

#include <QDir>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace velmoras::AppPaths {

QString applicationSupportDirectory() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString bundleSupportDirectory() { return applicationSupportDirectory() + u"/com.velmoras.app"_s; }
QString appSupportDirectory() { return applicationSupportDirectory() + u"/Velmoras"_s; }
QString legacySupportDirectory() { return applicationSupportDirectory() + u"/Velmora"_s; }
QString temporaryDirectory() { return QDir::tempPath(); }

}  // namespace velmoras::AppPaths
