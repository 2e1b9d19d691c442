// The disk figures of the data volume.
#include "Velmoras/app/AppViewModel.h"
#include "Velmoras/core/jobs/CancellationToken.h"
#include "Velmoras/platform/Volumes.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>

#include <algorithm>

namespace velmoras {

void AppViewModel::refreshDiskUsage() {
    const QPointer<AppViewModel> weak(this);
    const std::shared_ptr<Volumes> volumes = Volumes::current();
    const QString home = QDir::homePath();
    jobPool_.submit(CancellationToken::create(), [weak, volumes, home] {
        const std::optional<Volume> volume = volumes ? volumes->volumeContaining(home) : std::nullopt;
        if (!volume || volume->capacityBytes <= 0) return;
        const qint64 total = volume->capacityBytes;
        // What the user may still write: the blocks kept for the administrator are not free here.
        const qint64 free = std::clamp<qint64>(volume->availableBytes, 0, total);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [weak, total, free] {
                runOnMainWithWeakViewModel(weak, [total, free](AppViewModel& vm) {
                    vm.cleanup()->setDiskTotalBytes(total);
                    vm.cleanup()->setDiskUsedBytes(total - free);
                    vm.cleanup()->setDiskFreeBytes(free);
                });
            },
            Qt::QueuedConnection);
    });
}

}  // namespace velmoras
