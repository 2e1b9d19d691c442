#pragma once

#include "Velmoras/model/ScanCategory.h"

#include <QHashFunctions>
#include <QString>
#include <QUuid>

#include <functional>

namespace velmoras {

// Pseudo-paths of cleanup items that stand for operations rather than files.
inline constexpr QStringView maintenancePathPrefix = u"maintenance://";
inline constexpr QStringView snapshotPathPrefix = u"snapshot://";
inline constexpr QStringView runtimePathPrefix = u"runtime://";
// Delete every local Time Machine snapshot.
inline constexpr QStringView deleteSnapshotsMaintenancePath = u"maintenance://timeMachineDeleteSnapshots";

// Whether `path` is one of the three spellings of the reclaim-purgeable-space operation.
bool isReclaimPurgeableMaintenancePath(QStringView path);

// One removable file, folder or maintenance operation found by a scan. Two items are equal, and
// hash alike, exactly when their ids are equal, whatever their other fields hold.
struct ScanItem {
    QUuid id = QUuid::createUuid();
    // Absolute path, or a pseudo-path: "maintenance://" + operation, "snapshot://" + local
    // snapshot name, "runtime://" + simulator runtime identifier.
    QString path;
    // 0 or less when the size cannot be measured before cleaning.
    qint64 sizeBytes = 0;
    ScanCategory category = ScanCategory::userCaches;
    bool isSelected = false;

    ScanItem() = default;
    ScanItem(QString path, qint64 sizeBytes, ScanCategory category, bool isSelected)
        : path(std::move(path)), sizeBytes(sizeBytes), category(category), isSelected(isSelected) {}

    // The text that names the item in lists, in the current interface language.
    QString displayName() const;
    // The text that shows the item's size, in the current interface language.
    QString sizeText() const;

    friend bool operator==(const ScanItem& a, const ScanItem& b) { return a.id == b.id; }
};

inline size_t qHash(const ScanItem& item, size_t seed = 0) noexcept { return qHash(item.id, seed); }

}  // namespace velmoras

template <>
struct std::hash<velmoras::ScanItem> {
    size_t operator()(const velmoras::ScanItem& item) const noexcept { return velmoras::qHash(item); }
};
