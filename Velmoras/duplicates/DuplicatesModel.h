#pragma once

#include "Velmoras/core/feature/FeatureModel.h"
#include "Velmoras/core/feature/ViewModelProperty.h"
#include "Velmoras/core/feature/ViewModelTypes.h"
#include "Velmoras/core/jobs/CancellationToken.h"
#include "Velmoras/model/DuplicateGroup.h"
#include "Velmoras/model/DuplicateScanOptions.h"
#include <functional>
#include <optional>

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
    // The removal confirmation of the duplicates screen.
    VELMORAS_PROPERTY(bool, showDuplicateDeleteConfirm, setShowDuplicateDeleteConfirm)
    // What the removal would delete, for the confirmation and the summary bar.
    Q_PROPERTY(int duplicateFilesToDeleteCount READ duplicateFilesToDeleteCount NOTIFY duplicateSelectionChanged)
    Q_PROPERTY(qint64 duplicateReclaimableBytes READ duplicateReclaimableBytes NOTIFY duplicateSelectionChanged)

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

    // Records the kept file of a group; an unknown group or a path outside it changes nothing.
    Q_INVOKABLE void setDuplicateKeeper(const QString& groupId, const QString& path);
    // The kept file of a group: the recorded one when it is a file of the group, else the
    // newest file (ties to the smaller path); none for a group without files.
    std::optional<QString> duplicateKeeperPath(const DuplicateGroup& group) const;
    // Every file of every group except the group's kept file, group by group in order.
    QList<DuplicateFileItem> duplicateFilesToDelete() const;
    int duplicateFilesToDeleteCount() const { return static_cast<int>(duplicateFilesToDelete().size()); }
    // The total size of duplicateFilesToDelete (protected files included).
    qint64 duplicateReclaimableBytes() const;
    // Moves the files to delete to the Trash, leaving protected paths alone; rebuilds the
    // groups and keepers from what remains and logs the outcome. Nothing during a scan.
    Q_INVOKABLE void deleteSelectedDuplicates();
    // The newest file of a list (recency: modified, else created, else the distant past; ties
    // to the smaller path); none for an empty list.
    static std::optional<QString> newestDuplicatePath(const QList<DuplicateFileItem>& items);

    struct Operations {
        std::function<void()> refreshDuplicateAuthorizedFolders;
        // Whether a path may go to the Trash (inside the home folder, not protected).
        std::function<bool(const QString& path)> isTrashableUserPath;
        // Moves one path to the Trash and logs the outcome; true when it moved.
        std::function<bool(const QString& path)> trashResultFile;
        // Measures the data volume again after a removal.
        std::function<void()> refreshDiskUsage;
    };
    void setOperations(Operations operations) { operations_ = std::move(operations); }

Q_SIGNALS:
    // The groups or the kept files changed: the files to delete may differ.
    void duplicateSelectionChanged();

private:
    Operations operations_;
};

}  // namespace velmoras
