#pragma once

#include "Velmoras/core/feature/FeatureModel.h"
#include "Velmoras/core/feature/ViewModelProperty.h"
#include "Velmoras/core/feature/ViewModelTypes.h"
#include "Velmoras/core/jobs/CancellationToken.h"
#include "Velmoras/model/DuplicateGroup.h"
#include "Velmoras/model/DuplicateScanOptions.h"
#include <functional>

namespace velmoras {

using DuplicateGroupList = QList<DuplicateGroup>;

// State of the duplicate finder.
class DuplicatesModel final : public FeatureModel {
    Q_OBJECT
    VELMORAS_PROPERTY(DuplicateGroupList, duplicateGroups, setDuplicateGroups)
    VELMORAS_OBSERVED_PROPERTY(DuplicateScanMode, duplicateScanMode, setDuplicateScanMode)
    VELMORAS_PROPERTY(DuplicateLocationFilter, duplicateLocationFilter, setDuplicateLocationFilter)
    VELMORAS_PROPERTY(DuplicateMinSizeFilter, duplicateMinSizeFilter, setDuplicateMinSizeFilter)
    VELMORAS_PROPERTY(TextMap, duplicateKeepers, setDuplicateKeepers)
    VELMORAS_PROPERTY(bool, duplicateScanBusy, setDuplicateScanBusy)
    VELMORAS_PROPERTY(double, duplicateScanProgress, setDuplicateScanProgress)
    VELMORAS_PROPERTY(QString, duplicateStatusText, setDuplicateStatusText)
    VELMORAS_PROPERTY(OptionalDate, duplicateLastScanDate, setDuplicateLastScanDate)
    VELMORAS_PROPERTY(QStringList, duplicateAuthorizedUserFolders, setDuplicateAuthorizedUserFolders)

public:
    explicit DuplicatesModel(FeatureContext context, QObject* parent = nullptr);
    CancellationTokenPtr duplicateScanTask;
    void persistDuplicateScanMode();
    // Folder path -> saved folder bookmark.
    TextToData duplicateFolderBookmarks;

    // Reads the saved folder bookmarks; a map holding anything but data is ignored as a whole.
    void loadDuplicateFolderBookmarks();
    // Resolves the saved bookmarks, drops the stale ones and publishes the authorised folders.
    void refreshDuplicateAuthorizedFolders();
    Q_INVOKABLE void resetDuplicatesOnTabLeave();

    struct Operations {
        std::function<void()> refreshDuplicateAuthorizedFolders;
    };
    void setOperations(Operations operations) { operations_ = std::move(operations); }

private:
    Operations operations_;
};

}  // namespace velmoras
