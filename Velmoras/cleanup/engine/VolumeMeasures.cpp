#include "Velmoras/cleanup/engine/VolumeMeasures.h"

#include "Velmoras/cleanup/engine/ScanPrimitives.h"
#include "Velmoras/platform/PropertyList.h"

using namespace Qt::StringLiterals;

namespace velmoras::volumemeasures {

namespace {

std::optional<VolumeCapacity> capacityOf(const ScanContext& context, const QString& path) {
    if (context.volumeCapacity) return context.volumeCapacity(path);
    if (!context.querySpace) return std::nullopt;
    const std::optional<VolumeSpace> space = context.querySpace(path);
    if (!space) return std::nullopt;
    VolumeCapacity capacity;
    capacity.total = space->capacityBytes;
    capacity.available = space->availableBytes;
    capacity.freeBlocks = space->freeBytes;
    return capacity;
}

qint64 wholeNumber(const QVariant& value) {
    bool ok = false;
    const qint64 n = value.toLongLong(&ok);
    return ok && (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int) ? n : 0;
}

}  // namespace

std::optional<DiskUsage> usageFrom(qint64 total, qint64 freeFigure, std::optional<qint64> freeBlocks) {
    if (total <= 0 || freeFigure < 0) return std::nullopt;
    DiskUsage usage;
    usage.total = total;
    usage.free = std::min(freeFigure, total);
    // The free blocks are never fewer than the available ones; a figure that says otherwise is not used.
    const qint64 unused = freeBlocks && *freeBlocks >= usage.free ? std::min(*freeBlocks, total) : usage.free;
    usage.used = std::max<qint64>(0, total - unused);
    return usage;
}

DiskUsage measureDataVolumeUsage(const ScanContext& context) {
    const QString data = context.system(u"/System/Volumes/Data"_s);
    const QString path = scanprimitives::exists(data) ? data : context.home;
    if (const auto capacity = capacityOf(context, path); capacity && capacity->total) {
        const qint64 freeFigure = capacity->availableForImportantUsage.value_or(capacity->available.value_or(0));
        const std::optional<qint64> freeBlocks = capacity->availableForImportantUsage ? std::nullopt : capacity->freeBlocks;
        if (auto usage = usageFrom(*capacity->total, freeFigure, freeBlocks)) return *usage;
    }
    const std::optional<VolumeSpace> stats = context.querySpace ? context.querySpace(path) : std::nullopt;
    if (context.isMac()) {
        // The device of the mount, as diskutil names it.
        QString device;
        if (const auto volume = Volumes::current()->volumeContaining(path)) device = volume->device;
        if (device.startsWith(u"/dev/"_s)) device = device.mid(5);
        if (!device.isEmpty()) {
            const CommandResult r = context.tool(u"/usr/sbin/diskutil"_s, {u"info"_s, u"-plist"_s, device}, 10);
            if (const auto plist = PropertyList::parse(r.output.toUtf8()); plist && plist->typeId() == QMetaType::QVariantMap) {
                const QVariantMap map = plist->toMap();
                if (auto usage = usageFrom(wholeNumber(map.value(u"APFSContainerSize"_s)),
                                           wholeNumber(map.value(u"APFSContainerFree"_s))))
                    return *usage;
            }
        }
    }
    if (stats)
        if (auto usage = usageFrom(stats->capacityBytes, stats->availableBytes, stats->freeBytes)) return *usage;
    return {};
}

std::optional<qint64> fileSystemFreeBytes(const ScanContext& context, const QString& path) {
    if (!context.querySpace) return std::nullopt;
    const std::optional<VolumeSpace> space = context.querySpace(path);
    if (!space) return std::nullopt;
    return space->availableBytes;
}

qint64 purgeableBytes(const VolumeCapacity& capacity, std::optional<qint64> fileSystemFree) {
    const qint64 available = capacity.available.value_or(fileSystemFree.value_or(0));
    if (available < 1) return 0;
    qint64 best = -1;
    for (const auto& figure : {capacity.availableForImportantUsage, capacity.availableForOpportunisticUsage})
        if (figure && *figure > available) best = std::max(best, *figure);
    if (best < 0) return 0;
    const qint64 extra = best - available;
    return extra < 268435456 ? 0 : extra;
}

qint64 purgeableBytesOfVolume(const ScanContext& context, const QString& path) {
    const std::optional<VolumeCapacity> capacity = capacityOf(context, path);
    if (!capacity) return 0;
    return purgeableBytes(*capacity, capacity->available ? std::nullopt : fileSystemFreeBytes(context, path));
}

std::optional<qint64> dataVolumeFreeBytesForCategory(const ScanContext& context, ScanCategory category) {
    if (category != ScanCategory::timeMachineSnapshots && category != ScanCategory::timeMachinePurgeable)
        return std::nullopt;
    if (auto free = fileSystemFreeBytes(context, context.system(u"/System/Volumes/Data"_s))) return free;
    return fileSystemFreeBytes(context, context.system(u"/"_s));
}

}  // namespace velmoras::volumemeasures
