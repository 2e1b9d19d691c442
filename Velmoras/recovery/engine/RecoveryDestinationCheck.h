#pragma once

#include "Velmoras/core/shell/CommandPolicy.h"
#include "Velmoras/model/RecoveryDestinationVolume.h"
#include "Velmoras/model/RecoverySource.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace velmoras::recovery {

using System = CommandPolicy::System;

// The one form in which recovery paths are compared: tilde expanded, "//" made "/", trimmed,
// standardised.
QString normalizedRecoveryPath(const QString& path);
// The path is the root or lies below it (normalised); false when either is empty.
bool isPathInside(const QString& path, const QString& root);
// Whether recovered files may go to a volume of that label. macOS: APFS, ExFAT, HFS+. Linux adds
// its own journaled file systems (ext2/3/4, Btrfs, XFS), which keep large files and owners.
bool isSupportedRecoveryFileSystem(const QString& label, System system);

// What the destination check reads.
struct RecoveryDestinationState {
    QList<RecoveryDestinationVolume> volumes;
    QString selectedVolumeId;
    QString destinationPath;
    QList<RecoverySource> sources;
    QString selectedSourceId;
};

// Whether a path lies on the source's disk; no value when the disks cannot be told apart.
using SameDiskQuery = std::function<std::optional<bool>(const RecoverySource& source, const QString& path)>;

// The reason the destination cannot receive recovered files, in the language asked; empty when
// it can. A destination whose disk cannot be told apart from the source's is refused.
QString recoveryDestinationValidationMessage(const RecoveryDestinationState& state, const SameDiskQuery& sameDisk,
                                             bool french, System system);

// The refusal of a folder chosen outside the selected volume.
QString recoveryFolderOutsideVolumeMessage(bool french);

}  // namespace velmoras::recovery
