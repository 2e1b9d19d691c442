#pragma once

#include "Velmoras/model/smartsort/SmartSortClassificationDecision.h"
#include "Velmoras/model/smartsort/SmartSortFileCategory.h"
#include "Velmoras/model/smartsort/SmartSortFileItem.h"
#include "Velmoras/model/smartsort/SmartSortNamePrediction.h"
#include "Velmoras/model/smartsort/SmartSortPredictionOverride.h"
#include "Velmoras/model/smartsort/SmartSortSpotlightMeta.h"
#include "Velmoras/platform/HomeFolders.h"

#include <QList>
#include <QString>

#include <optional>

namespace velmoras {

// One subfolder candidate of the rule evaluation.
struct SmartSortSubfolderDecision {
    QString subfolderName;
    QString reason;  // the rule identifier
    double confidence = 0;
    friend bool operator==(const SmartSortSubfolderDecision&, const SmartSortSubfolderDecision&) = default;
};

// Whether a prediction names a kind of picture or medium (screenshots, logos, films, the manual
// sort…) rather than a kind of document; such files keep their category's folder.
bool smartSortIsCategoryKindPrediction(SmartSortNamePrediction prediction);

// The folder of a document class: the first enabled override of it whose folder is an acceptable
// stored folder (absolute, clean, outside the system folders), else the category's default
// folder (or the home Documents folder for a media file given a paper-document class) followed
// by the class's folder name.
QString smartSortPredictionDestination(SmartSortNamePrediction prediction, SmartSortFileCategory category,
                                       const QList<SmartSortPredictionOverride>& overrides,
                                       const HomeFolderPaths& folders = HomeFolders::current());

// A user-typed subfolder cleaned for use as one folder name; none when nothing usable is left.
std::optional<QString> smartSortSanitizedSubfolderName(const std::optional<QString>& name);

// The folder a file's subfolder goes into.
QString smartSortSubfolderBaseFolder(const SmartSortFileItem& item, const QList<SmartSortPredictionOverride>& overrides,
                                     const HomeFolderPaths& folders = HomeFolders::current());

// `reason` with its " | subfolder:" suffix replaced by one naming `name` ("subfolder:" + name
// when nothing else is left).
QString smartSortReasonWithSubfolder(const QString& reason, const QString& name);

// The subfolder the rules of `prediction` give a file, when exactly one subfolder name comes out.
std::optional<SmartSortSubfolderDecision> smartSortSubfolderRuleDecision(
    SmartSortNamePrediction prediction, const QString& fileName, const QString& fileExtension,
    const std::optional<SmartSortClassificationDecision>& decision, const std::optional<SmartSortSpotlightMeta>& meta);

// Settles a file's subfolder: the user's own, else the rules', else none; writes
// manualSubfolderOverride, predictedSubfolder, subfolderReason, destinationPath and the subfolder
// suffix of the decision's reason.
void smartSortApplySubfolderDecision(SmartSortFileItem& item, const QList<SmartSortPredictionOverride>& overrides,
                                     const HomeFolderPaths& folders = HomeFolders::current());

}  // namespace velmoras
