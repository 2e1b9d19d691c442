/*
 * Finds the resources folder from the environment override or else relative to the running
 * executable; the result is cleaned as text and not checked for existence.
 */
#include "Velmoras/platform/AppResources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace velmoras::AppResources {

namespace {

QString executableDirectory() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    // applicationDirPath() needs an application object, so before one exists the kernel's link is
    // resolved and its last component dropped: /opt/v/bin/app gives /opt/v/bin.
    return QFileInfo(u"/proc/self/exe"_s).canonicalFilePath().section(u'/', 0, -2);
}

}  // namespace

QString resourcesDirectory() {
    const QString overridden = qEnvironmentVariable(overrideVariable);
    if (!overridden.isEmpty()) return QDir::cleanPath(overridden);
    return bundleResourcesDirectory();
}

QString bundleResourcesDirectory() {
    const QString folder = executableDirectory();
    if (folder.isEmpty()) return {};
    return QDir::cleanPath(folder + u"/../Resources"_s);
}

}  // namespace velmoras::AppResources
