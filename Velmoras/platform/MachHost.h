#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace velmoras {

// The macOS kernel calls the hardware monitor reads: host statistics, system control values,
// the process table and per-process task information, and the system management controller's
// user client. Each call answers nothing when the kernel refuses it or the facility does not
// exist. Thread-safe; blocking calls run off the main thread.
class MachHost {
public:
    virtual ~MachHost() = default;

    // host_statistics(HOST_CPU_LOAD_INFO): ticks of user, system, idle and nice (32-bit counters).
    struct CPULoad {
        quint32 user = 0;
        quint32 system = 0;
        quint32 idle = 0;
        quint32 nice = 0;
    };
    virtual std::optional<CPULoad> cpuLoad() = 0;

    // host_statistics64(HOST_VM_INFO64) page counts, host_page_size and the physical memory size.
    struct VMStatistics {
        quint64 freePages = 0;
        quint64 inactivePages = 0;
        quint64 wiredPages = 0;
        quint64 compressorPages = 0;
    };
    virtual std::optional<VMStatistics> vmStatistics() = 0;
    virtual std::optional<quint64> pageSize() = 0;
    virtual quint64 physicalMemoryBytes() = 0;

    // sysctl "vm.swapusage": total, available and used bytes.
    struct SwapUsage {
        quint64 total = 0;
        quint64 available = 0;
        quint64 used = 0;
    };
    virtual std::optional<SwapUsage> swapUsage() = 0;

    // An integer system control value by name ("hw.optional.arm64").
    virtual std::optional<qint64> sysctlInteger(const QByteArray& name) = 0;

    // The process table {CTL_KERN, KERN_PROC, KERN_PROC_ALL, 0}: its size without a buffer, then
    // a read into a buffer of `bufferSize` bytes.
    virtual std::optional<qsizetype> processTableSize() = 0;
    struct TableRead {
        enum class Status { ok, bufferTooSmall, failed };
        Status status = Status::failed;
        QByteArray bytes;  // the buffer, `bufferSize` long
        qsizetype returnedSize = 0;
    };
    virtual TableRead readProcessTable(qsizetype bufferSize) = 0;

    // proc_pidinfo(PROC_PIDTASKINFO): the record's bytes as returned (96 when complete).
    virtual QByteArray taskInfo(int pid) = 0;
    // proc_pidpath into a 4096-byte buffer; nothing when the call returned less than 1.
    virtual std::optional<QByteArray> executablePath(int pid) = 0;

    // The power sources' descriptions (IOPSCopyPowerSourcesInfo / IOPSCopyPowerSourcesList /
    // IOPSGetPowerSourceDescription), in list order: a description is a dictionary, anything else
    // is kept as it came. Nothing when the information or its list is missing.
    virtual std::optional<QVariantList> powerSourceDescriptions() = 0;

    // One structure call (selector 2) on a user-client connection to the "AppleSMC" service,
    // opened and closed for the call: the 76-byte reply, or nothing (no service, refused
    // connection, failed call).
    virtual std::optional<QByteArray> systemManagementControllerCall(const QByteArray& request) = 0;

    // The host of this build; on a system without these calls every answer is nothing.
    static std::shared_ptr<MachHost> system();
};

// The host where none of these calls exist (every system but macOS).
class UnavailableMachHost final : public MachHost {
public:
    std::optional<CPULoad> cpuLoad() override { return std::nullopt; }
    std::optional<VMStatistics> vmStatistics() override { return std::nullopt; }
    std::optional<quint64> pageSize() override { return std::nullopt; }
    quint64 physicalMemoryBytes() override { return 0; }
    std::optional<SwapUsage> swapUsage() override { return std::nullopt; }
    std::optional<qint64> sysctlInteger(const QByteArray&) override { return std::nullopt; }
    std::optional<qsizetype> processTableSize() override { return std::nullopt; }
    TableRead readProcessTable(qsizetype) override { return {}; }
    QByteArray taskInfo(int) override { return {}; }
    std::optional<QByteArray> executablePath(int) override { return std::nullopt; }
    std::optional<QVariantList> powerSourceDescriptions() override { return std::nullopt; }
    std::optional<QByteArray> systemManagementControllerCall(const QByteArray&) override { return std::nullopt; }
};

}  // namespace velmoras
