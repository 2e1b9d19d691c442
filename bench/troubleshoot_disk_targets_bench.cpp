// The disk-target refresh of the troubleshooting disk diagnosis on this machine's real mounts,
// against its peer: `df -B1 --output=source,target,size,avail` over the same mounts, one run each.
// Prints the ratio refresh / df (the goal: at most 1).
#include "Velmoras/troubleshoot/engine/DiskTargets.h"

#include <QElapsedTimer>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

void refreshTargets() {
    benchmark::DoNotOptimize(troubleshoot::diagnosticDiskTargetsFromVolumes(troubleshoot::diagnosticVolumes()));
}

void runDf() {
    QProcess df;
    df.start(u"df"_s, {u"-B1"_s, u"--output=source,target,size,avail"_s});
    df.waitForFinished(10000);
    benchmark::DoNotOptimize(df.readAllStandardOutput());
}

void BM_DiskTargetRefresh(benchmark::State& state) {
    for (auto _ : state) refreshTargets();
}
BENCHMARK(BM_DiskTargetRefresh)->Unit(benchmark::kMillisecond);

void BM_DfPeer(benchmark::State& state) {
    for (auto _ : state) runDf();
}
BENCHMARK(BM_DfPeer)->Unit(benchmark::kMillisecond);

template <typename F>
double medianMicroseconds(F&& body, int runs) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        body();
        times.push_back(double(timer.nsecsElapsed()) / 1000.0);
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[runs / 2];
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double refresh = medianMicroseconds(refreshTargets, 31);
    const double df = medianMicroseconds(runDf, 31);
    std::printf("disk-target refresh %.0f us, df %.0f us, ratio %.3f (goal <= 1)\n", refresh, df, refresh / df);
    return 0;
}
