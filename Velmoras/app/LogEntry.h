#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QUuid>

namespace velmoras {

// One line of the in-app log.
struct LogEntry {
    Q_GADGET
    Q_PROPERTY(QUuid id MEMBER id)
    Q_PROPERTY(QDateTime date MEMBER date)
    Q_PROPERTY(QString line MEMBER line)
    Q_PROPERTY(bool isError MEMBER isError)

public:
    QUuid id;
    QDateTime date;  // when the line was added, not when the log published it
    QString line;    // exactly as passed in
    bool isError = false;

    friend bool operator==(const LogEntry&, const LogEntry&) = default;
};

using LogEntryList = QList<LogEntry>;

}  // namespace velmoras
