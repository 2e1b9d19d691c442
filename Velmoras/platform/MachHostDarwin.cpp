// The Mach host of a macOS build: the kernel's own calls. Compiled on macOS only.
#include "Velmoras/platform/MachHost.h"

#if defined(__APPLE__)

#include <IOKit/IOKitLib.h>
#include <cerrno>
#include <IOKit/ps/IOPSKeys.h>
#include <IOKit/ps/IOPowerSources.h>
#include <libproc.h>
#include <mach/mach.h>
#include <sys/proc_info.h>
#include <sys/sysctl.h>

#include <QDateTime>
#include <QVariantMap>

namespace velmoras {

namespace {

QVariant fromCF(CFTypeRef value) {
    if (!value) return {};
    const CFTypeID type = CFGetTypeID(value);
    if (type == CFStringGetTypeID()) {
        const auto text = static_cast<CFStringRef>(value);
        const CFIndex length = CFStringGetLength(text);
        QString out(length, Qt::Uninitialized);
        CFStringGetCharacters(text, CFRangeMake(0, length), reinterpret_cast<UniChar*>(out.data()));
        return out;
    }
    if (type == CFBooleanGetTypeID()) return CFBooleanGetValue(static_cast<CFBooleanRef>(value)) != 0;
    if (type == CFNumberGetTypeID()) {
        const auto number = static_cast<CFNumberRef>(value);
        if (CFNumberIsFloatType(number)) {
            double d = 0;
            CFNumberGetValue(number, kCFNumberDoubleType, &d);
            return d;
        }
        long long n = 0;
        CFNumberGetValue(number, kCFNumberLongLongType, &n);
        return static_cast<qint64>(n);
    }
    if (type == CFDictionaryGetTypeID()) {
        QVariantMap map;
        const auto dictionary = static_cast<CFDictionaryRef>(value);
        const CFIndex count = CFDictionaryGetCount(dictionary);
        QList<const void*> keys(count), values(count);
        CFDictionaryGetKeysAndValues(dictionary, keys.data(), values.data());
        for (CFIndex i = 0; i < count; ++i) {
            const QVariant key = fromCF(keys[i]);
            if (key.typeId() == QMetaType::QString) map.insert(key.toString(), fromCF(values[i]));
        }
        return map;
    }
    return {};
}

class DarwinMachHost final : public MachHost {
public:
    std::optional<CPULoad> cpuLoad() override {
        host_cpu_load_info_data_t info{};
        mach_msg_type_number_t count = HOST_CPU_LOAD_INFO_COUNT;
        if (host_statistics(mach_host_self(), HOST_CPU_LOAD_INFO, reinterpret_cast<host_info_t>(&info), &count) != KERN_SUCCESS)
            return std::nullopt;
        return CPULoad{info.cpu_ticks[CPU_STATE_USER], info.cpu_ticks[CPU_STATE_SYSTEM], info.cpu_ticks[CPU_STATE_IDLE],
                       info.cpu_ticks[CPU_STATE_NICE]};
    }
    std::optional<VMStatistics> vmStatistics() override {
        vm_statistics64_data_t info{};
        mach_msg_type_number_t count = HOST_VM_INFO64_COUNT;
        if (host_statistics64(mach_host_self(), HOST_VM_INFO64, reinterpret_cast<host_info64_t>(&info), &count) != KERN_SUCCESS)
            return std::nullopt;
        return VMStatistics{info.free_count, info.inactive_count, info.wire_count, info.compressor_page_count};
    }
    std::optional<quint64> pageSize() override {
        vm_size_t size = 0;
        if (host_page_size(mach_host_self(), &size) != KERN_SUCCESS) return std::nullopt;
        return size;
    }
    quint64 physicalMemoryBytes() override {
        uint64_t bytes = 0;
        size_t length = sizeof bytes;
        return sysctlbyname("hw.memsize", &bytes, &length, nullptr, 0) == 0 ? bytes : 0;
    }
    std::optional<SwapUsage> swapUsage() override {
        xsw_usage usage{};
        size_t length = sizeof usage;
        if (sysctlbyname("vm.swapusage", &usage, &length, nullptr, 0) != 0) return std::nullopt;
        return SwapUsage{usage.xsu_total, usage.xsu_avail, usage.xsu_used};
    }
    std::optional<qint64> sysctlInteger(const QByteArray& name) override {
        int value = 0;
        size_t length = sizeof value;
        if (sysctlbyname(name.constData(), &value, &length, nullptr, 0) != 0) return std::nullopt;
        return value;
    }
    std::optional<qsizetype> processTableSize() override {
        int mib[4] = {CTL_KERN, KERN_PROC, KERN_PROC_ALL, 0};
        size_t size = 0;
        if (sysctl(mib, 4, nullptr, &size, nullptr, 0) != 0) return std::nullopt;
        return static_cast<qsizetype>(size);
    }
    TableRead readProcessTable(qsizetype bufferSize) override {
        int mib[4] = {CTL_KERN, KERN_PROC, KERN_PROC_ALL, 0};
        TableRead read;
        read.bytes = QByteArray(bufferSize, '\0');
        size_t size = static_cast<size_t>(bufferSize);
        if (sysctl(mib, 4, read.bytes.data(), &size, nullptr, 0) != 0) {
            read.status = errno == ENOMEM ? TableRead::Status::bufferTooSmall : TableRead::Status::failed;
            return read;
        }
        read.status = TableRead::Status::ok;
        read.returnedSize = static_cast<qsizetype>(size);
        return read;
    }
    QByteArray taskInfo(int pid) override {
        proc_taskinfo info{};
        const int n = proc_pidinfo(pid, PROC_PIDTASKINFO, 0, &info, sizeof info);
        if (n <= 0) return {};
        return QByteArray(reinterpret_cast<const char*>(&info), n);
    }
    std::optional<QByteArray> executablePath(int pid) override {
        char path[4096] = {};
        if (proc_pidpath(pid, path, sizeof path) < 1) return std::nullopt;
        return QByteArray(path, sizeof path);
    }
    std::optional<QVariantList> powerSourceDescriptions() override {
        CFTypeRef info = IOPSCopyPowerSourcesInfo();
        if (!info) return std::nullopt;
        CFArrayRef list = IOPSCopyPowerSourcesList(info);
        if (!list) {
            CFRelease(info);
            return std::nullopt;
        }
        QVariantList out;
        for (CFIndex i = 0; i < CFArrayGetCount(list); ++i)
            out.append(fromCF(IOPSGetPowerSourceDescription(info, CFArrayGetValueAtIndex(list, i))));
        CFRelease(list);
        CFRelease(info);
        return out;
    }
    std::optional<QByteArray> systemManagementControllerCall(const QByteArray& request) override {
        io_service_t service = IOServiceGetMatchingService(kIOMainPortDefault, IOServiceMatching("AppleSMC"));
        if (!service) return std::nullopt;
        io_connect_t connection = 0;
        if (IOServiceOpen(service, mach_task_self(), 0, &connection) != KERN_SUCCESS) {
            IOObjectRelease(service);
            return std::nullopt;
        }
        QByteArray reply(request.size(), '\0');
        size_t replySize = static_cast<size_t>(reply.size());
        const kern_return_t result = IOConnectCallStructMethod(connection, 2, request.constData(), request.size(),
                                                               reply.data(), &replySize);
        IOServiceClose(connection);
        IOObjectRelease(service);
        if (result != KERN_SUCCESS) return std::nullopt;
        return reply;
    }
};

}  // namespace

std::shared_ptr<MachHost> MachHost::system() {
    static const std::shared_ptr<MachHost> host = std::make_shared<DarwinMachHost>();
    return host;
}

}  // namespace velmoras

#endif
