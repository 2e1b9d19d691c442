/*
 * Collects the image files behind loop devices by reading the backing_file entry of each one under
 * the given sysfs folder, in device-name order and without repeats.
 */
#include "Velmoras/platform/AttachedDiskImages.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace velmoras {

QStringList AttachedDiskImages::linuxBackingFiles(const QString& sysBlockFolder) {
    QStringList paths;
    const QStringList devices = QDir(sysBlockFolder).entryList({u"loop*"_s}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    for (const QString& device : devices) {
        QFile file(sysBlockFolder + u'/' + device + u"/loop/backing_file"_s);
        // A loop device with nothing attached has no backing_file, so a failed open is an ordinary
        // case and not an error.
        if (!file.open(QIODevice::ReadOnly)) continue;
        QString path = QString::fromUtf8(file.read(8192)).trimmed();
        if (path.isEmpty() || path.endsWith(u" (deleted)"_s)) continue;
        if (!paths.contains(path)) paths.append(path);
    }
    return paths;
}

}  // namespace velmoras
