/*
 * Lists the busiest processes by reading the kernel's process table and asking the host for the
 * task information of each entry. Processor share comes from the growth in processor time since
 * the previous reading, so the first one has no shares. A read copies the saved baseline under the
 * lock, makes the host calls without it, then stores the new baseline before ranking the rows.
 */
#include "Velmoras/monitor/engine/MacProcessReader.h"

#include "Velmoras/monitor/engine/LinuxProcessReader.h"
#include "Velmoras/monitor/engine/MonitorParsing.h"
#include "Velmoras/monitor/engine/ProcessRanking.h"

#include <QMutexLocker>

#include <algorithm>
#include <cstring>

namespace velmoras::monitor::mac {

namespace {

// Offsets inside the 64-bit kinfo_proc record (its extern_proc part).
constexpr int pidOffset = 40;
// The name field ends at byte 260, well inside the 648-byte record, so a whole record is all
// processRecords needs to check before reading it.
constexpr int commOffset = 243;
constexpr int commSize = 17;
constexpr int taskInfoSize = 96;

// Copies the value out because a record offset need not be aligned for T. There is no bounds
// check: the caller must make sure that offset plus the size of T lies within the bytes.
template <typename T>
T nativeAt(const QByteArray& bytes, qsizetype offset) {
    T value{};
    std::memcpy(&value, bytes.constData() + offset, sizeof value);
    return value;
}

}  // namespace

QList<ProcessRecord> processRecords(const QByteArray& buffer, qsizetype returnedSize) {
    QList<ProcessRecord> out;
    if (returnedSize < kinfoProcSize) return out;
    // Both sizes limit the count, and a partial record at the end is dropped: 1500 returned bytes
    // hold 2 records, and the last 204 bytes are ignored.
    const qsizetype count = std::min(buffer.size() / kinfoProcSize, returnedSize / kinfoProcSize);
    out.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype base = i * kinfoProcSize;
        ProcessRecord record;
        record.pid = nativeAt<qint32>(buffer, base + pidOffset);
        record.name = textFromCStringField(buffer.mid(base + commOffset, commSize));
        out.append(record);
    }
    return out;
}

std::optional<TaskFigures> taskFigures(const QByteArray& record) {
    // The exact size check covers the fixed offsets read below. Any other length, an empty record
    // included, gives nothing, and read then leaves that process out.
    if (record.size() != taskInfoSize) return std::nullopt;
    // proc_taskinfo: virtual size, resident size, total user time, total system time, …
    return TaskFigures{nativeAt<quint64>(record, 8), nativeAt<quint64>(record, 16) + nativeAt<quint64>(record, 24)};
}

MacProcessReader::MacProcessReader(std::shared_ptr<MachHost> host, MonitorClock clock)
    : host_(std::move(host)), clock_(std::move(clock)) {}

std::optional<QByteArray> MacProcessReader::readTable(qsizetype* returned) {
    const auto size = host_->processTableSize();
    if (!size || *size < kinfoProcSize) return std::nullopt;
    qsizetype bufferSize = *size;
    // The table can grow between the size query and the read, so a buffer that is too small is
    // doubled and tried again, up to three reads in all: 64800, 129600, then 259200 bytes. Any
    // other failure ends at once.
    for (int attempt = 0; attempt < 3; ++attempt, bufferSize *= 2) {
        MachHost::TableRead read = host_->readProcessTable(bufferSize);
        if (read.status == MachHost::TableRead::Status::bufferTooSmall) continue;
        if (read.status != MachHost::TableRead::Status::ok || read.returnedSize < kinfoProcSize) return std::nullopt;
        *returned = read.returnedSize;
        return read.bytes;
    }
    return std::nullopt;
}

TopProcesses MacProcessReader::read(int limit) {
    qsizetype returned = 0;
    const auto table = readTable(&returned);
    if (!table) return {};
    const double now = clock_();
    QHash<int, quint64> saved;
    double savedTime = 0;
    {
        QMutexLocker locker(&lock_);
        saved = previous_;
        savedTime = previousTime_;
    }
    const double elapsed = now - savedTime;
    // A saved time of 0 means no earlier reading. The minimum gap avoids dividing by zero or by a
    // tiny interval, which would give wild shares.
    const bool canRate = savedTime != 0 && !saved.isEmpty() && elapsed > 0.01;
    QHash<int, quint64> current;
    ProcessInfoList rows;
    for (const ProcessRecord& record : processRecords(*table, returned)) {
        if (record.pid <= 0) continue;
        const auto figures = taskFigures(host_->taskInfo(record.pid));
        // A process skipped here is also missing from the new baseline, so if it becomes readable
        // later it starts again without a share.
        if (!figures) continue;
        ProcessInfo row;
        row.pid = record.pid;
        row.name = record.name.isEmpty() ? u'[' + QString::number(record.pid) + u']' : record.name;
        row.memMB = static_cast<double>(figures->residentBytes) / 1048576.0;
        current.insert(record.pid, figures->cpuNanoseconds);
        if (canRate) {
            const auto before = saved.constFind(record.pid);
            // Processor time lower than before suggests the pid now belongs to another process,
            // and the unsigned subtraction would wrap, so the row gets no share this time.
            if (before != saved.cend() && figures->cpuNanoseconds >= *before) {
                // For example, 1.5e9 ns of processor time over 2 s gives 75. A process busy on
                // several cores can pass 100, so the cap is 999.9.
                const double share = static_cast<double>(figures->cpuNanoseconds - *before) / (elapsed * 1e9) * 100.0;
                row.cpuPercent = std::min(share, 999.9);
            }
        }
        rows.append(row);
    }
    {
        QMutexLocker locker(&lock_);
        // Replacing the whole map drops processes that have ended, so the baseline does not grow
        // over time.
        previous_ = std::move(current);
        previousTime_ = now;
    }
    // The path lookup is handed over as a callback, leaving it to the ranking to decide which rows
    // need one. Without a path the short name stays.
    return rankProcesses(rows, limit, [this](int pid, const QString& fallback) {
        const auto path = host_->executablePath(pid);
        if (!path) return fallback;
        return processDisplayName(textFromCStringField(*path), fallback);
    });
}

}  // namespace velmoras::monitor::mac
