#pragma once

#include "Velmoras/core/shell/CommandResult.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace velmoras::monitor {

// One output line of a run and whether it is an error line.
using OptimizerLineHandler = std::function<void(const QString& line, bool isError)>;

// The memory optimisation of one system. Both calls block: run them off the main thread. Their
// output speaks the marker protocol (RAMOptimizationProtocol.h), so one controller reads every
// system's runs.
class MemoryOptimizer {
public:
    virtual ~MemoryOptimizer() = default;
    // The heavy processes that may be stopped, as preview lines in the output.
    virtual CommandResult preview() = 0;
    // The optimisation; it stops only processes among `pids` that the latest preview listed.
    // Lines reach `onLine` as they are produced and are also collected in the result. A dry
    // run logs what it would do and signals nothing.
    virtual CommandResult run(const QList<qint64>& pids, bool dryRun, const OptimizerLineHandler& onLine) = 0;
    // What is written to the log before the run starts (the script, or the plan).
    virtual QString runDescription(const QList<qint64>& pids) const = 0;
};

// The macOS optimiser: the preview and optimisation scripts through the administrator runner,
// on macOS only (CommandPolicy); elsewhere every call reports the step unavailable.
class ScriptMemoryOptimizer final : public MemoryOptimizer {
public:
    // Runs a script as administrator, streaming its lines to the handler (which may be empty).
    using AdminRunner = std::function<CommandResult(const QString& script, const OptimizerLineHandler& onLine)>;
    explicit ScriptMemoryOptimizer(AdminRunner runner);

    CommandResult preview() override;
    CommandResult run(const QList<qint64>& pids, bool dryRun, const OptimizerLineHandler& onLine) override;
    QString runDescription(const QList<qint64>& pids) const override;

private:
    AdminRunner runner_;
};

}  // namespace velmoras::monitor
