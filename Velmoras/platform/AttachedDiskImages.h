#pragma once

#include <QString>
#include <QStringList>

namespace velmoras {

// The disk-image files attached now. The Linux side reads the backing file of every loop
// device (/sys/block/loopN/loop/backing_file); a file that was deleted since is left out.
class AttachedDiskImages final {
public:
    static QStringList linuxBackingFiles(const QString& sysBlockFolder = QStringLiteral("/sys/block"));
};

}  // namespace velmoras
