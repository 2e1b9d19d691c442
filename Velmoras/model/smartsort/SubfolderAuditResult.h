#pragma once

#include "Velmoras/model/smartsort/SmartSortFolderIndex.h"

#include <QDateTime>
#include <QString>
#include <QUuid>

#include <optional>

namespace velmoras {

// One row of the audit of organised folders: how much a folder grew beyond what smart sort put
// there.
struct SubfolderAuditResult {
    QUuid id = QUuid::createUuid();
    QString folderPath;
    qint64 currentSizeBytes = 0;
    qint64 fileCount = 0;
    std::optional<QDateTime> latestModified;
    std::optional<qint64> growthBytes;   // size taken by files smart sort did not put there
    std::optional<double> growthRatio;   // those files relative to the files smart sort put there

    // Fills the growth from the folder's index: with T files moved there (T >= 1) and N > T
    // files now, growthBytes = size × (N − T) ÷ N (computed without overflow, rounded toward
    // zero) and growthRatio = (N − T) ÷ T; otherwise both absent.
    void computeGrowth(const std::optional<SmartSortFolderIndex>& index);
};

}  // namespace velmoras
