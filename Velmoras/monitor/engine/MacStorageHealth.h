#pragma once

#include "Velmoras/monitor/engine/CommandRunner.h"

#include <QSet>
#include <QString>
#include <QVariantMap>

#include <optional>

// The system disk's health on macOS: the SMART status and remaining life from `diskutil info
// disk0` (text and property list) and the system profiler's NVMe report.
namespace velmoras::monitor::mac {

struct StorageHealth {
    QString text;
    QString status;  // the SMART status the text is made from
    std::optional<qint64> lifeRemainingPercent;  // 0-100
};

// The integer of the first entry whose key, trimmed, lower-cased and reduced to [a-z0-9], is in
// `keys`.
std::optional<qint64> integerForNormalizedKeys(const QVariantMap& dictionary, const QSet<QString>& keys);

StorageHealth storageHealthFromReports(const QString& infoText, const QString& infoPropertyList,
                                       const QString& nvmeText, bool french);
StorageHealth readStorageHealth(const CommandRunner& run, bool french);

}  // namespace velmoras::monitor::mac
