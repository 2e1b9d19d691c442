#pragma once

#include "Velmoras/model/ActionRisk.h"
#include "Velmoras/model/CommandStep.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>
#include <utility>

namespace velmoras {

// One repair of a troubleshooting category, run only after the user approves it.
struct DiagnosticRepair {
    // The placeholder that receives the chosen folder's path in the catalogue's repairs.
    static QString defaultFolderTemplateKey() { return QStringLiteral("TARGET_FOLDER_PATH"); }

    QUuid id = QUuid::createUuid();  // fresh for every repair built; keys the repair results
    QString titleFR;
    QString titleEN;
    QString descriptionFR;
    QString descriptionEN;
    ActionRisk risk = ActionRisk::safe;
    QList<CommandStep> steps;        // run in order
    QStringList addressesProblems;   // the problem keys this repair addresses
    std::optional<QString> warningFR;  // shown before approval
    std::optional<QString> warningEN;
    bool requiresFolderSelection = false;  // the user picks a folder before the repair runs
    // Written between double braces in the step commands; replaced by the picked folder's path.
    QString folderTemplateKey = defaultFolderTemplateKey();
    QStringList requiredPrograms;  // programs its steps call that a system may lack

    DiagnosticRepair() = default;
    DiagnosticRepair(QString titleFR, QString titleEN, QString descriptionFR, QString descriptionEN, ActionRisk risk,
                     QList<CommandStep> steps, QStringList addressesProblems,
                     std::optional<QString> warningFR = std::nullopt, std::optional<QString> warningEN = std::nullopt,
                     bool requiresFolderSelection = false, QString folderTemplateKey = defaultFolderTemplateKey())
        : titleFR(std::move(titleFR)), titleEN(std::move(titleEN)), descriptionFR(std::move(descriptionFR)),
          descriptionEN(std::move(descriptionEN)), risk(risk), steps(std::move(steps)),
          addressesProblems(std::move(addressesProblems)), warningFR(std::move(warningFR)),
          warningEN(std::move(warningEN)), requiresFolderSelection(requiresFolderSelection),
          folderTemplateKey(std::move(folderTemplateKey)) {}

    bool operator==(const DiagnosticRepair&) const = default;
};

}  // namespace velmoras
