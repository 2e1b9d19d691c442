#pragma once

#include "Velmoras/model/CommandTable.h"

#include <QString>
#include <QUuid>

#include <utility>

namespace velmoras {

// One shell step of an action or a repair. The runner sends `command` unchanged apart from the
// substitution of parameter placeholders.
struct CommandStep {
    QUuid id = QUuid::createUuid();  // fresh for every step built; holds for the run only
    QString title;
    QString command;
    bool requiresAdmin = false;  // run through the administrator runner
    CommandTable table = CommandTable::macOS;  // the system the line was written for

    CommandStep() = default;
    CommandStep(QString title, QString command, bool requiresAdmin, CommandTable table = CommandTable::macOS)
        : title(std::move(title)), command(std::move(command)), requiresAdmin(requiresAdmin), table(table) {}

    bool operator==(const CommandStep&) const = default;
};

}  // namespace velmoras
