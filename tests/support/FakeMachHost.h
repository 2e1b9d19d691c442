/*
 * Answers the kernel and controller queries of a MachHost from plain fields that a test fills in,
 * without touching a real system. Simple figures are handed back as stored, where an unset
 * optional stands for a failed query. Process and controller answers are instead built as raw byte
 * records with values at fixed offsets, so the caller's own decoding is exercised too. A process
 * read takes the table first and then asks for each pid's task record or path, all from the same
 * process list.
 */
#pragma once

#include "Velmoras/platform/MachHost.h"

#include <QHash>
#include <QMap>
#include <QtEndian>

#include <cstring>

namespace velmoras::test {

// A scripted Mach host: kernel figures as set by the test, a process table built from
// (pid, name) records with their task figures, and a system management controller answering
// the keys it holds (type and big-endian value bytes).
class FakeMachHost final : public MachHost {
public:
    std::optional<CPULoad> load;
    std::optional<VMStatistics> vm;
    std::optional<quint64> page;
    quint64 physical = 0;
    std::optional<SwapUsage> swap;
    QHash<QByteArray, qint64> sysctl;

    struct Process {
        int pid = 0;
        QByteArray comm;
        quint64 residentBytes = 0;
        quint64 cpuNanoseconds = 0;
        QByteArray path;  // empty: proc_pidpath fails
    };
    QList<Process> processes;
    // The table read answers "buffer too small" this many times first.
    int tooSmallAnswers = 0;

    struct Key {
        QByteArray type;  // four characters
        QByteArray bytes;
    };
    QMap<QString, Key> smcKeys;
    int smcCalls = 0;
    std::optional<QVariantList> powerSources;

    std::optional<CPULoad> cpuLoad() override { return load; }
    std::optional<VMStatistics> vmStatistics() override { return vm; }
    std::optional<quint64> pageSize() override { return page; }
    quint64 physicalMemoryBytes() override { return physical; }
    std::optional<SwapUsage> swapUsage() override { return swap; }
    std::optional<qint64> sysctlInteger(const QByteArray& name) override {
        // Tested apart because value() would give 0 for a missing name, which a caller could not
        // tell from a stored 0.
        if (!sysctl.contains(name)) return std::nullopt;
        return sysctl.value(name);
    }

    // The size follows the list at the time of the call: three processes give 3 * 648 = 1944
    // bytes.
    std::optional<qsizetype> processTableSize() override { return processes.size() * 648; }
    TableRead readProcessTable(qsizetype bufferSize) override {
        if (tooSmallAnswers > 0) {
            --tooSmallAnswers;
            return {TableRead::Status::bufferTooSmall, {}, 0};
        }
        QByteArray table(bufferSize, '\0');
        // Only whole records are written. With three processes and a buffer of 1500 bytes, two fit
        // (1296) and the third, ending at 1944, is left out.
        for (qsizetype i = 0; i < processes.size() && (i + 1) * 648 <= bufferSize; ++i) {
            const qint32 pid = processes[i].pid;
            std::memcpy(table.data() + i * 648 + 40, &pid, sizeof pid);
            // At most 16 bytes of the name are copied, so a longer name is cut. The table starts
            // zero-filled, so a zero byte follows even a full 16.
            std::memcpy(table.data() + i * 648 + 243, processes[i].comm.constData(),
                        std::min<qsizetype>(processes[i].comm.size(), 16));
        }
        return {TableRead::Status::ok, table, processes.size() * 648};
    }
    QByteArray taskInfo(int pid) override {
        for (const Process& p : processes) {
            if (p.pid != pid) continue;
            QByteArray record(96, '\0');
            // Subtracting the half rather than halving twice keeps the sum exact for odd figures:
            // 7 gives 3 user and 4 system.
            const quint64 user = p.cpuNanoseconds / 2, system = p.cpuNanoseconds - p.cpuNanoseconds / 2;
            std::memcpy(record.data() + 8, &p.residentBytes, 8);
            std::memcpy(record.data() + 16, &user, 8);
            std::memcpy(record.data() + 24, &system, 8);
            return record;
        }
        // An unlisted pid gives an empty array, not a zeroed record.
        return {};
    }
    std::optional<QByteArray> executablePath(int pid) override {
        for (const Process& p : processes)
            if (p.pid == pid && !p.path.isEmpty()) return p.path;
        return std::nullopt;
    }

    std::optional<QVariantList> powerSourceDescriptions() override { return powerSources; }

    std::optional<QByteArray> systemManagementControllerCall(const QByteArray& request) override {
        // Counted before the size check, so malformed requests count as well.
        ++smcCalls;
        if (request.size() != 76) return std::nullopt;
        quint32 code = 0;
        std::memcpy(&code, request.constData(), 4);
        for (auto it = smcKeys.cbegin(); it != smcKeys.cend(); ++it) {
            quint32 keyCode = 0;
            // Packs the first four characters with the first one highest: "TC0P" becomes
            // 0x54433050. The cast to uchar keeps bytes from 0x80 up from being added as negative
            // numbers.
            for (const char c : it.key().toUtf8().left(4)) keyCode = keyCode * 256 + static_cast<uchar>(c);
            if (keyCode != code) continue;
            QByteArray reply(76, '\0');
            const char command = request.at(39);
            if (command == 9) {
                const quint32 size = static_cast<quint32>(it->bytes.size());
                // Reads four bytes without checking the length, so the type must hold at least
                // four characters. Big-endian order packs them as the key code above is packed.
                const quint32 type = qFromBigEndian<quint32>(it->type.constData());
                std::memcpy(reply.data() + 28, &size, 4);
                std::memcpy(reply.data() + 32, &type, 4);
            } else if (command == 5) {
                // The limit of 32 is what the reply can hold: 44 + 32 = 76.
                std::memcpy(reply.data() + 44, it->bytes.constData(), std::min<qsizetype>(it->bytes.size(), 32));
            } else {
                reply[37] = 1;
            }
            return reply;
        }
        QByteArray refused(76, '\0');
        refused[37] = static_cast<char>(0x84);  // key not found
        return refused;
    }
};

}  // namespace velmoras::test
