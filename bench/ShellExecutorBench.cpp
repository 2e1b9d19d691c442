// ShellExecutor: the cost of one short command against a bare spawn of the same shell, and the
// throughput of a streamed run through a line handler.
//
//   build/default/bench/ShellExecutorBench
//
// BM_RunCommandTrue should stay within 1.3x of BM_BareSpawnZshTrue (BM_RunCommandVersusBareSpawn
// measures both side by side and reports the ratio); BM_StreamLines50MB should show at least
// 100 MB/s.
#include "Velmoras/core/shell/ShellExecutor.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

using namespace Qt::StringLiterals;

namespace {

void BM_BareSpawnZshTrue(benchmark::State& state) {
    char shell[] = "/bin/zsh";
    char login[] = "-lc";
    char command[] = "setopt nonomatch; true";
    char* argv[] = {shell, login, command, nullptr};
    for (auto _ : state) {
        pid_t pid = -1;
        if (::posix_spawn(&pid, shell, nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError("spawn failed");
            break;
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        benchmark::DoNotOptimize(status);
    }
}
BENCHMARK(BM_BareSpawnZshTrue)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_RunCommandTrue(benchmark::State& state) {
    auto& executor = velmoras::ShellExecutor::shared();
    for (auto _ : state) {
        const velmoras::CommandResult result = executor.runCommand(u"true"_s).waitForResult();
        benchmark::DoNotOptimize(result.exitCode);
    }
}
BENCHMARK(BM_RunCommandTrue)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// Both costs measured side by side, one of each per iteration, so that a busy machine weighs on
// both alike; "ratio" is runCommand's time over the bare spawn's.
void BM_RunCommandVersusBareSpawn(benchmark::State& state) {
    char shell[] = "/bin/zsh";
    char login[] = "-lc";
    char command[] = "setopt nonomatch; true";
    char* argv[] = {shell, login, command, nullptr};
    auto& executor = velmoras::ShellExecutor::shared();
    double bare = 0;
    double run = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        pid_t pid = -1;
        if (::posix_spawn(&pid, shell, nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError("spawn failed");
            break;
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        auto middle = std::chrono::steady_clock::now();
        const velmoras::CommandResult result = executor.runCommand(u"true"_s).waitForResult();
        auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(result.exitCode);
        bare += std::chrono::duration<double, std::milli>(middle - start).count();
        run += std::chrono::duration<double, std::milli>(end - middle).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["bare_ms"] = bare / n;
    state.counters["run_ms"] = run / n;
    state.counters["ratio"] = bare > 0 ? run / bare : 0;
}
BENCHMARK(BM_RunCommandVersusBareSpawn)->Unit(benchmark::kMillisecond)->MinTime(4.0)->UseRealTime();

void BM_StreamLines50MB(benchmark::State& state) {
    constexpr qint64 bytes = 50LL * 1024 * 1024;
    auto& executor = velmoras::ShellExecutor::shared();
    // The lines come from a file, so the producer (cat, 128 KiB writes) is not what is measured.
    QTemporaryDir folder;
    const QString path = folder.filePath(u"lines.txt"_s);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the input file");
            return;
        }
        const QByteArray line = QStringLiteral("The quick brown fox jumps over the lazy dog, 0123456789 ÉÀÇ\n").toUtf8();
        QByteArray block;
        while (block.size() < 1024 * 1024) block += line;
        qint64 written = 0;
        while (written < bytes) {
            const qint64 n = std::min<qint64>(block.size(), bytes - written);
            file.write(block.constData(), n);
            written += n;
        }
    }
    const QString command = u"cat '%1'"_s.arg(path);
    for (auto _ : state) {
        qint64 lines = 0;
        qint64 characters = 0;
        const velmoras::CommandResult result = executor.runCommand(command, [&](const QString& line, bool) {
            ++lines;
            characters += line.size();
        }).waitForResult();
        if (result.exitCode != 0 || lines == 0) state.SkipWithError("stream failed");
        benchmark::DoNotOptimize(characters);
        state.counters["lines"] = static_cast<double>(lines);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_StreamLines50MB)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace


BENCHMARK_MAIN();
