// The startup-items audit on this machine: the whole audit (the user's autostart entries and
// enabled units, the process table, the open files of every matched process) against a limit of
// 2 s, and side by side with `lsof -n` listing the open files of the same processes, which is what
// the audit's own open-file counts replace.
#include "Velmoras/monitor/engine/StartupItemsAuditor.h"
#include "bench/harness/BenchHarness.h"

#include <QCoreApplication>

using namespace velmoras;
using namespace velmoras::monitor;

namespace {

LinuxStartupItemsAuditor makeAuditor() {
    LinuxStartupItemsOptions options = LinuxStartupItemsOptions::forCurrentUser();
    options.run = {};  // the audit itself runs no program
    return LinuxStartupItemsAuditor(options);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::BenchHarness harness(argc, argv);
    harness.tool("audit", [](const std::vector<std::string>&) {
        makeAuditor().audit();
        return 0;
    });
    if (const auto code = harness.runToolIfAsked()) return *code;
    LinuxStartupItemsAuditor auditor = makeAuditor();
    harness.measure({.name = "whole startup-items audit",
                     .unit = "s",
                     .sample = [&auditor]() -> std::optional<double> {
                         const double start = bench::now();
                         const QList<StartupItem> items = auditor.audit();
                         return bench::now() - start + 0 * static_cast<double>(items.size());
                     },
                     .limit = 2.0});
    // lsof over every process, as the audit's process table reads them all.
    harness.compare({.name = "process and open-file reading beside lsof -n",
                     .ours = bench::Side::process("audit", harness.toolCommand("audit", {})),
                     .peers = {bench::Side::process("lsof -n", bench::commandLine({"lsof", "-n", "-w"}))},
                     .atMost = 1.0,
                     .cold = false});
    return harness.finish();
}
