#pragma once

#include "Velmoras/monitor/engine/MonitorRecords.h"

#include <QList>
#include <QString>

namespace velmoras::monitor {

// The battery from /sys/class/power_supply: the first supply of type "Battery" that is present
// and powers the system (a supply of scope "Device" is a mouse's or a keyboard's). Mains power:
// a supply of type "Mains" or "USB" that is online. Each reading lists the supplies' folder (one
// small directory read) and sorts the supplies again only when the names changed, so a battery
// plugged in or taken out while the monitor runs is picked up at the next reading; otherwise it
// re-reads only their values. One reading at a time.
class LinuxBatteryReader final {
public:
    explicit LinuxBatteryReader(QString sysRoot);
    BatterySnapshot read(bool french);

private:
    void classify(const QStringList& names);

    QString root_;
    QStringList names_;
    QList<QString> batteries_;
    QList<QString> mains_;
};

}  // namespace velmoras::monitor
