#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

namespace velmoras {

// One line of the in-app journal as the console shows it.
struct ShellLogEntry {
    QUuid id = QUuid::createUuid();
    QDateTime date = QDateTime::currentDateTime();
    QString line;
    bool isError = false;

    bool operator==(const ShellLogEntry&) const = default;
};

using ShellLogEntryList = QList<ShellLogEntry>;

}  // namespace velmoras
