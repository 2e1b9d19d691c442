#pragma once

#include "Velmoras/monitor/engine/MonitorClock.h"
#include "Velmoras/monitor/engine/MonitorRecords.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

namespace velmoras::monitor {

// Disk and network rates from /proc/diskstats and /proc/net/dev, as differences between two
// readings. Disks are whole physical disks only (a /sys/block/<name>/device link), so partitions,
// loop, ram, zram, device-mapper and md devices are not counted twice; read and write are kept
// apart. Interfaces are those with a device (/sys/class/net/<name>/device): Ethernet and Wi-Fi,
// not loopback, bridges, veth or tunnels. The first reading, or a counter that went down, gives 0;
// a file that cannot be read gives 0 and keeps its baseline.
// Not thread-safe: one poll at a time.
class LinuxThroughputReader final {
public:
    LinuxThroughputReader(QString procRoot, QString sysRoot, MonitorClock clock = steadyClock());
    IOSnapshot read();

    struct Totals {
        quint64 first = 0;   // sectors read / bytes received
        quint64 second = 0;  // sectors written / bytes sent
    };
    // Sums over the lines whose device `accept` keeps.
    template <class Accept>
    static Totals sumDiskstats(const QByteArray& text, Accept accept);
    template <class Accept>
    static Totals sumNetDev(const QByteArray& text, Accept accept);

private:
    bool isWholeDisk(const QString& name);
    bool isPhysicalInterface(const QString& name);

    QString procRoot_;
    QString sysRoot_;
    MonitorClock clock_;
    QHash<QString, bool> diskKinds_;  // decided once per device name
    QHash<QString, bool> interfaceKinds_;
    struct Baseline {
        Totals totals;
        double time = 0;  // the clock when these totals were read
    };
    std::optional<Baseline> previousDisk_;
    std::optional<Baseline> previousNet_;
};

template <class Accept>
LinuxThroughputReader::Totals LinuxThroughputReader::sumDiskstats(const QByteArray& text, Accept accept) {
    Totals totals;
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() < 10) continue;
        if (!accept(QString::fromUtf8(f[2]))) continue;
        totals.first += f[5].toULongLong();
        totals.second += f[9].toULongLong();
    }
    return totals;
}

template <class Accept>
LinuxThroughputReader::Totals LinuxThroughputReader::sumNetDev(const QByteArray& text, Accept accept) {
    Totals totals;
    for (const QByteArray& line : text.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) continue;
        const QString name = QString::fromUtf8(line.left(colon).trimmed());
        const QList<QByteArray> f = line.mid(colon + 1).simplified().split(' ');
        if (f.size() < 9 || !accept(name)) continue;
        totals.first += f[0].toULongLong();
        totals.second += f[8].toULongLong();
    }
    return totals;
}

}  // namespace velmoras::monitor
