// ShellExecutor: the cost of one short command against a bare spawn of the same shell (both
// in-process, alternated; target at most 1.3x), and the throughput of a streamed run through a
// line handler (limit: at least 100 MB/s).
//
//   build/default/bench/ShellExecutorBench [harness options]
#include "Velmoras/core/shell/ShellExecutor.h"
#include "bench/harness/BenchHarness.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

using namespace Qt::StringLiterals;

namespace {

using velmoras::bench::RunOutcome;

RunOutcome bareSpawn() {
    char shell[] = "/bin/zsh";
    char login[] = "-lc";
    char command[] = "setopt nonomatch; true";
    char* argv[] = {shell, login, command, nullptr};
    pid_t pid = -1;
    if (::posix_spawn(&pid, shell, nullptr, nullptr, argv, environ) != 0) return {"spawn failed"};
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? RunOutcome{} : RunOutcome{"zsh failed"};
}

RunOutcome runTrue() {
    const velmoras::CommandResult result = velmoras::ShellExecutor::shared().runCommand(u"true"_s).waitForResult();
    return result.exitCode == 0 ? RunOutcome{} : RunOutcome{"true failed"};
}

constexpr qint64 kStreamBytes = 50LL * 1024 * 1024;

// The lines come from a file, so the producer (cat, 128 KiB writes) is not what is measured.
bool writeLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QByteArray line = QStringLiteral("The quick brown fox jumps over the lazy dog, 0123456789 ÉÀÇ\n").toUtf8();
    QByteArray block;
    while (block.size() < 1024 * 1024) block += line;
    qint64 written = 0;
    while (written < kStreamBytes) {
        const qint64 n = std::min<qint64>(block.size(), kStreamBytes - written);
        if (file.write(block.constData(), n) != n) return false;
        written += n;
    }
    return true;
}

// MB/s of one streamed run of the file through a line handler.
std::optional<double> streamRate(const QString& path) {
    qint64 lines = 0;
    qint64 characters = 0;
    const double start = velmoras::bench::now();
    const velmoras::CommandResult result = velmoras::ShellExecutor::shared()
                                               .runCommand(u"cat '%1'"_s.arg(path),
                                                           [&](const QString& line, bool) {
                                                               ++lines;
                                                               characters += line.size();
                                                           })
                                               .waitForResult();
    const double seconds = velmoras::bench::now() - start;
    if (result.exitCode != 0 || lines == 0) return std::nullopt;
    return double(kStreamBytes) / 1e6 / seconds;
}

}  // namespace

int main(int argc, char** argv) {
    velmoras::bench::BenchHarness harness(argc, argv);
    QCoreApplication app(argc, argv);
    using velmoras::bench::Side;
    harness.compare({.name = "one short command",
                     .ours = Side::inProcess("ShellExecutor::runCommand(true)", runTrue).repeat(20),
                     .peers = {Side::inProcess("posix_spawn zsh -lc true", bareSpawn).repeat(20)},
                     .atMost = 1.3,
                     // A few milliseconds a run, so the spread of a shared machine is wide:
                     // more pairs keep the median steady.
                     .pairs = 25});
    QTemporaryDir folder;
    const QString path = folder.filePath(u"lines.txt"_s);
    if (!writeLines(path)) return 2;
    harness.measure({.name = "streamed lines, 50 MB",
                     .unit = "MB/s",
                     .sample = [&path] { return streamRate(path); },
                     .limit = 100.0,
                     .higherIsBetter = true,
                     .runs = 5});
    return harness.finish();
}
