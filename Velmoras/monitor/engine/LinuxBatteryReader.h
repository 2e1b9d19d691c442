#pragma once

#include "Velmoras/monitor/engine/MonitorRecords.h"

#include <QList>
#include <QString>

namespace velmoras::monitor {

// The battery from /sys/class/power_supply: the first supply of type "Battery" that is present
// and powers the system (a supply of scope "Device" is a mouse's or a keyboard's). Mains power:
// a supply of type "Mains" or "USB" that is online. The supplies are found once; each reading
// re-reads their values.
class LinuxBatteryReader final {
public:
    explicit LinuxBatteryReader(QString sysRoot);
    BatterySnapshot read(bool french) const;

private:
    QList<QString> batteries_;
    QList<QString> mains_;
};

}  // namespace velmoras::monitor
