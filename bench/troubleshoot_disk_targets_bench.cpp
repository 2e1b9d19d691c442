// The disk-target refresh of the troubleshooting disk diagnosis on this machine's real mounts
// (this program's "targets" tool) against `df -B1 --output=source,target,size,avail` over the
// same mounts, both as processes, each repeated 20 times a sample. Target: at most 1.0x df.
//
//   build/default/bench/troubleshoot_disk_targets_bench [harness options]
#include "Velmoras/troubleshoot/engine/DiskTargets.h"
#include "bench/harness/BenchHarness.h"

#include <cstdio>

using namespace velmoras;

int main(int argc, char** argv) {
    bench::BenchHarness harness(argc, argv);
    harness.tool("targets", [](const std::vector<std::string>&) {
        const auto targets = troubleshoot::diagnosticDiskTargetsFromVolumes(troubleshoot::diagnosticVolumes());
        std::printf("%lld\n", static_cast<long long>(targets.size()));
        return 0;
    });
    if (const auto code = harness.runToolIfAsked()) return *code;
    bench::Side ours = bench::Side::process("disk-target refresh", harness.toolCommand("targets", {}));
    bench::Side df = bench::Side::process("df -B1 --output=...", bench::commandLine({"df", "-B1", "--output=source,target,size,avail"}));
    harness.compare({.name = "troubleshooting disk targets", .ours = ours.repeat(20), .peers = {df.repeat(20)}, .atMost = 1.0});
    return harness.finish();
}
