#pragma once

#include "Velmoras/model/ActionCategory.h"
#include "Velmoras/model/ActionRisk.h"

#include <QString>
#include <QUuid>

#include <utility>

namespace velmoras {

// One entry of the read-only reference catalogue of macOS commands. The risk is a display label
// only.
struct CommandCatalogItem {
    QUuid id = QUuid::createUuid();  // fresh for every entry built
    QString command;                 // the command's name or form
    QString example;                 // a runnable example line
    QString description;
    ActionRisk risk = ActionRisk::safe;
    ActionCategory category = ActionCategory::diagnostics;

    CommandCatalogItem() = default;
    CommandCatalogItem(QString command, QString example, QString description, ActionRisk risk,
                       ActionCategory category)
        : command(std::move(command)), example(std::move(example)), description(std::move(description)),
          risk(risk), category(category) {}

    bool operator==(const CommandCatalogItem&) const = default;
};

}  // namespace velmoras
