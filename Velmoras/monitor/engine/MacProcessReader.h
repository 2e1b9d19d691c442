#pragma once

#include "Velmoras/monitor/engine/MonitorClock.h"
#include "Velmoras/monitor/engine/MonitorRecords.h"
#include "Velmoras/platform/MachHost.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>

#include <optional>

// The busiest processes on macOS: the kernel's process table (648-byte kinfo_proc records) and
// each process's task information, with a processor-time baseline kept between readings.
namespace velmoras::monitor::mac {

inline constexpr int kinfoProcSize = 648;

struct ProcessRecord {
    int pid = 0;
    QString name;  // the 17-byte short command name
};
// The records of a table read: min(buffer / 648, returned / 648) of them.
QList<ProcessRecord> processRecords(const QByteArray& buffer, qsizetype returnedSize);

// Resident bytes and total user + system time (ns) of a 96-byte task-information record.
struct TaskFigures {
    quint64 residentBytes = 0;
    quint64 cpuNanoseconds = 0;
};
std::optional<TaskFigures> taskFigures(const QByteArray& record);

class MacProcessReader {
public:
    MacProcessReader(std::shared_ptr<MachHost> host, MonitorClock clock);
    TopProcesses read(int limit);

private:
    std::optional<QByteArray> readTable(qsizetype* returned);

    std::shared_ptr<MachHost> host_;
    MonitorClock clock_;
    QMutex lock_;
    QHash<int, quint64> previous_;
    double previousTime_ = 0;
};

}  // namespace velmoras::monitor::mac
