#pragma once

#include "Velmoras/model/smartsort/SmartSortClassificationDecision.h"
#include "Velmoras/model/smartsort/SmartSortFileCategory.h"
#include "Velmoras/model/smartsort/SmartSortIds.h"
#include "Velmoras/model/smartsort/SmartSortImageSubtype.h"
#include "Velmoras/model/smartsort/SmartSortMusicSubtype.h"
#include "Velmoras/model/smartsort/SmartSortNamePrediction.h"
#include "Velmoras/model/smartsort/SmartSortSpotlightMeta.h"
#include "Velmoras/model/smartsort/SmartSortVideoSubtype.h"

#include <QDateTime>
#include <QHashFunctions>
#include <QString>
#include <QUuid>

#include <optional>

namespace velmoras {

// One scanned file with its classification and proposed destination. Two items are equal, and
// hash alike, exactly when their ids are equal.
struct SmartSortFileItem {
    QUuid id = smartSortNewId();
    QString path;
    QString fileName;
    QString fileExtension;
    qint64 sizeBytes = 0;
    std::optional<QDateTime> modifiedAt;
    SmartSortFileCategory category = SmartSortFileCategory::other;
    std::optional<SmartSortImageSubtype> imageSubtype;
    std::optional<SmartSortVideoSubtype> videoSubtype;
    std::optional<SmartSortMusicSubtype> musicSubtype;
    QString predictedFolder;
    QString destinationPath;
    std::optional<SmartSortNamePrediction> semanticPrediction;
    bool isSelected = true;
    bool isAlreadyOrganized = false;
    bool needsContentAnalysis = false;
    std::optional<QUuid> customPredictionId;
    bool wasRequalified = false;
    std::optional<SmartSortSpotlightMeta> spotlightMeta;
    std::optional<double> mlConfidence;
    std::optional<SmartSortClassificationDecision> classificationDecision;
    std::optional<QString> manualSubfolderOverride;
    std::optional<QString> predictedSubfolder;
    std::optional<QString> subfolderReason;

    friend bool operator==(const SmartSortFileItem& a, const SmartSortFileItem& b) { return a.id == b.id; }
};

inline size_t qHash(const SmartSortFileItem& item, size_t seed = 0) { return qHash(item.id, seed); }

}  // namespace velmoras
