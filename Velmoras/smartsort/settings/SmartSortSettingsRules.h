#pragma once

#include "Velmoras/model/smartsort/SmartSortBaseFolder.h"
#include "Velmoras/model/smartsort/SmartSortNamePrediction.h"
#include "Velmoras/model/smartsort/SmartSortPredictionOverride.h"
#include "Velmoras/platform/HomeFolders.h"

#include <QList>
#include <QString>

#include <optional>

namespace velmoras {

// The rules of the settings sheet's prediction and destination tabs, without any screen.

// A keyword as typed, without the spaces and tabs around it (line breaks stay).
QString smartSortTrimmedKeyword(const QString& text);

// The folder the files of a built-in prediction go to: its active override (the first enabled
// record of it), else the folder the engine gives such files when they are of the prediction's
// usual kind (pictures and media predictions under their media folder, documents under
// Documents), in the language of the folder names.
QString smartSortEffectiveDestination(SmartSortNamePrediction prediction, const QList<SmartSortPredictionOverride>& overrides,
                                      const HomeFolderPaths& folders = HomeFolders::current());
// Whether the prediction has an enabled record.
bool smartSortHasActiveOverride(SmartSortNamePrediction prediction, const QList<SmartSortPredictionOverride>& overrides);
// The folder a base-folder item of the destinations menu stands for: the base folder, then the
// prediction's folder name.
std::optional<QString> smartSortOverrideFolderFor(SmartSortBaseFolder base, SmartSortNamePrediction prediction);
// The six base folders of the menus (every case but `custom`).
const QList<SmartSortBaseFolder>& smartSortMenuBaseFolders();

}  // namespace velmoras
