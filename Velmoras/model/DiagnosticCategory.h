#pragma once

#include "Velmoras/model/AccentColor.h"
#include "Velmoras/model/DiagnosticRepair.h"
#include "Velmoras/model/DiagnosticStep.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <utility>

namespace velmoras {

// One problem area of the guided troubleshooting (audio, network, Bluetooth, disks, …).
struct DiagnosticCategory {
    QString id;    // stable key of the area; keys every per-category state
    QString icon;  // wanted symbol name
    AccentColor color;
    QString titleFR;
    QString titleEN;
    QString descriptionFR;
    QString descriptionEN;
    QList<DiagnosticStep> diagnoseSteps;  // run in order
    QList<DiagnosticRepair> repairs;      // offered for the problems found
    // Offered when no probe found a problem and the user forces a resolution attempt; may be empty.
    QList<DiagnosticRepair> proactiveRepairs;
    // From a problem key to the keys of the branches the diagnosis switches to once the source's
    // branch is exhausted.
    QMap<QString, QStringList> fallbackProblemKeys;

    DiagnosticCategory() = default;
    DiagnosticCategory(QString id, QString icon, AccentColor color, QString titleFR, QString titleEN,
                       QString descriptionFR, QString descriptionEN, QList<DiagnosticStep> diagnoseSteps,
                       QList<DiagnosticRepair> repairs, QList<DiagnosticRepair> proactiveRepairs = {},
                       QMap<QString, QStringList> fallbackProblemKeys = {})
        : id(std::move(id)), icon(std::move(icon)), color(color), titleFR(std::move(titleFR)),
          titleEN(std::move(titleEN)), descriptionFR(std::move(descriptionFR)),
          descriptionEN(std::move(descriptionEN)), diagnoseSteps(std::move(diagnoseSteps)),
          repairs(std::move(repairs)), proactiveRepairs(std::move(proactiveRepairs)),
          fallbackProblemKeys(std::move(fallbackProblemKeys)) {}

    bool operator==(const DiagnosticCategory&) const = default;
};

}  // namespace velmoras
