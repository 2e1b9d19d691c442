#pragma once

#include <QList>
#include <QString>

namespace velmoras::monitor {

// The macOS scripts of the memory optimisation, as text. They run as root through the
// administrator runner (zsh), read the process table and System Events, and report through the
// marker protocol (RAMOptimizationProtocol.h). Other systems never run them: the native
// optimiser prints the same lines.

// Lists the target user's heavy processes (at least 256 MiB resident, at most 30 examined) as
// preview lines, skipping the system's shell processes, this application and the frontmost one.
QString ramOptimizationPreviewScript();

// The optimisation: measurements, the closing of hidden, minimised and idle applications, then
// SIGTERM to each listed pid, flush, purge when available, measurements. With no pid there is
// no stop step: nothing is ever selected for stopping without the user's choice.
QString ramOptimizationScript(const QList<qint64>& pids);

// The three pieces the script is made of.
QString ramOptimizationScriptHead();
QString ramOptimizationListTarget(const QList<qint64>& pids);
QString ramOptimizationScriptTail();

}  // namespace velmoras::monitor
