#pragma once

#include "Velmoras/monitor/engine/MonitorRecords.h"

#include <QString>

#include <functional>

namespace velmoras::monitor {

// The `limit` heaviest rows by processor share (equal shares by memory) and by memory (equal
// sizes by share), each kept row renamed once through `displayName(pid, fallback)`.
TopProcesses rankProcesses(const ProcessInfoList& rows, int limit,
                           const std::function<QString(int pid, const QString& fallback)>& displayName);

}  // namespace velmoras::monitor
