#pragma once

#include "Velmoras/model/smartsort/SmartSortFileItem.h"
#include "Velmoras/model/smartsort/SmartSortNamePrediction.h"
#include "Velmoras/smartsort/engine/SmartSortSubfolderRules.h"
#include "Velmoras/platform/HomeFolders.h"

#include <QList>
#include <QString>

#include <optional>

namespace velmoras {

// The texts and small rules the smart-sort review and settings screens show. Each takes the
// language as a flag and the home folder as an argument, so that it reads nothing else.

// The built-in predictions the menus and the destinations tab offer: all of them in declaration
// order but the photos by date and the manual sort (41).
const QList<SmartSortNamePrediction>& smartSortListedPredictions();
// "Catégorie" / "Category" for a kind of picture, "Documents" otherwise.
QString smartSortPredictionKindCaption(SmartSortNamePrediction prediction, bool french);

// `path` with a leading home folder written "~" (only the home folder itself or a path below it).
QString smartSortTildePath(const QString& path, const QString& home);
// The caption naming a destination folder in a menu: the standard home folder it lies in, else
// its last path component. In the macOS home layout the standard folder is found by a plain text
// prefix and named in the user's language ("Téléchargements"); among the freedesktop user folders
// (as xdg-user-dir answers them for `home`) it is the folder itself or one below it, named as it
// is on disk.
QString smartSortFolderShortName(const QString& path, bool french, const QString& home,
                                 HomeFolderLayout layout = HomeFolders::layout());
// A confidence (0 to 1) as a whole percentage, truncated toward zero; none for a value that is
// not a finite number or lies outside 0…1.
std::optional<int> smartSortTruncatedPercent(double confidence);
// The prediction badge's tooltip: the folder name, then the decision's source, percentage and
// reason when the file has a decision.
QString smartSortPredictionBadgeHelp(const SmartSortFileItem& item, const QString& folderName);
// The badge naming the kind of picture, film or recording a file is; none when the file's kind
// has no badge. `colorText` is the French text the badge's colour is derived from.
struct SmartSortKindBadge {
    QString text;
    QString colorText;
};
std::optional<SmartSortKindBadge> smartSortImageKindBadge(const SmartSortFileItem& item, bool french);
std::optional<SmartSortKindBadge> smartSortVideoKindBadge(const SmartSortFileItem& item, bool french);
std::optional<SmartSortKindBadge> smartSortAudioKindBadge(const SmartSortFileItem& item, bool french);

}  // namespace velmoras
