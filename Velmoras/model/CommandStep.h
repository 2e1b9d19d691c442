#pragma once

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

    CommandStep() = default;
    CommandStep(QString title, QString command, bool requiresAdmin)
        : title(std::move(title)), command(std::move(command)), requiresAdmin(requiresAdmin) {}

    bool operator==(const CommandStep&) const = default;
};

}  // namespace velmoras
