#pragma once

#include "Velmoras/model/smartsort/SmartSortFileCategory.h"
#include "Velmoras/model/smartsort/SmartSortNamePrediction.h"
#include "Velmoras/model/smartsort/SmartSortPredictionOverride.h"
#include "Velmoras/platform/HomeFolders.h"

#include <QList>
#include <QString>

#include <array>

namespace velmoras {

// The folder names and destinations a scan uses for every file, worked out once in the language
// in force when it starts (the language rule is read once, not per file).
struct SmartSortPlanTexts {
    static constexpr std::size_t categoryCount = caseCount<SmartSortFileCategory>();
    static constexpr std::size_t predictionCount = caseCount<SmartSortNamePrediction>();

    QString filmedName, videosName, manualSortName, downloadedName, voiceMemosName, recordingsName, miscName,
        screenshotsName;
    std::array<QString, categoryCount> categoryFolders;
    std::array<QString, categoryCount> categoryTitles;
    std::array<QString, predictionCount> predictionFolderNames;
    std::array<std::array<QString, categoryCount>, predictionCount> predictionDestinations;

    static SmartSortPlanTexts make(const QList<SmartSortPredictionOverride>& overrides, const HomeFolderPaths& folders);
    // The same texts in buffers of their own: threads that each copy texts into many items
    // then count their references apart, not on one shared counter.
    SmartSortPlanTexts detached() const;

    const QString& categoryFolder(SmartSortFileCategory c) const { return categoryFolders[index(c)]; }
    const QString& categoryTitle(SmartSortFileCategory c) const { return categoryTitles[index(c)]; }
    const QString& predictionFolderName(SmartSortNamePrediction p) const { return predictionFolderNames[index(p)]; }
    const QString& predictionDestination(SmartSortNamePrediction p, SmartSortFileCategory c) const {
        return predictionDestinations[index(p)][index(c)];
    }

private:
    template <typename E>
    static std::size_t index(E e) {
        return static_cast<std::size_t>(e);
    }
};

}  // namespace velmoras
