// The cleaning run's removal against rm -rf, and its progress rate.
//
//   build/default/bench/cleanup_run_bench [harness options] [folders] [files per folder]
//
// Removes a freshly generated tree (1,000 folders of 100 small files by default) before each run
// with FileRemover::removeTreeNoFollow (this program's "remove" tool) and with "rm -rf", both as
// processes; nothing may be left. Target: at most 1.0x rm's time. Then cleans 10,000 small files
// as cache items through a real cleaning run and counts its progress publications per second
// beyond the category start and the last item (limit: 13 a second).
#include "Velmoras/cleanup/engine/CleaningRun.h"
#include "Velmoras/core/files/FileRemover.h"
#include "bench/harness/BenchHarness.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

bool generate(const QString& root, int folders, int filesPerFolder) {
    static const QByteArray content(200, 'x');
    if (::mkdir(QFile::encodeName(root).constData(), 0755) != 0) return false;
    for (int d = 0; d < folders; ++d) {
        const QByteArray dir = QFile::encodeName(root) + "/d" + QByteArray::number(d);
        if (::mkdir(dir.constData(), 0755) != 0) return false;
        for (int f = 0; f < filesPerFolder; ++f) {
            const QByteArray path = dir + "/f" + QByteArray::number(f);
            const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (fd < 0) return false;
            const bool ok = ::write(fd, content.constData(), std::size_t(content.size())) == content.size();
            ::close(fd);
            if (!ok) return false;
        }
    }
    ::sync();
    return true;
}

// Removes the tree given, as a cleaning run does.
int removeTool(const std::vector<std::string>& arguments) {
    if (arguments.size() != 2) return 2;
    const QString tree = QString::fromStdString(arguments[0]);
    FileRemoverOptions options;
    options.allowedRoots = {QString::fromStdString(arguments[1])};
    const RemovalResult result = FileRemover(options).removeTreeNoFollow({tree});
    return result.outcome == RemovalOutcome::removed && !QFileInfo::exists(tree) ? 0 : 1;
}

// Publications a second of a cleaning run over 10,000 small cache files, beyond the category
// start and the last item (which always publish; the rest is throttled).
std::optional<double> progressRate(const QString& base) {
    const QString items = base + u"/items"_s;
    QDir(items).removeRecursively();
    if (!generate(items, 100, 100)) return std::nullopt;
    QList<CleaningSelectionEntry> selection;
    for (int d = 0; d < 100; ++d)
        for (int f = 0; f < 100; ++f)
            selection.append({items + u"/d%1/f%2"_s.arg(d).arg(f), 200, ScanCategory::userCaches, std::nullopt});
    qint64 publications = 0;
    QElapsedTimer clock;
    clock.start();
    CleaningRunEnvironment env;
    env.log = [](const QString&, bool) {};
    env.publish = [&publications](double, const QString&, double) { ++publications; };
    env.nowMSecs = [&clock] { return clock.elapsed(); };
    env.runCommand = [](const QString&, bool) { return CommandResult{1, {}, {}}; };
    env.categoryRoots = [&items](ScanCategory) { return QStringList{items}; };
    CleaningRun run(selection, false, env);
    QElapsedTimer runTimer;
    runTimer.start();
    run.walkCleanupCategories();
    const double seconds = double(runTimer.nsecsElapsed()) / 1e9;
    if (run.freedBytes() != 200LL * 10000) return std::nullopt;
    return double(std::max<qint64>(publications - 2, 0)) / std::max(seconds, 1e-9);
}

}  // namespace

int main(int argc, char** argv) {
    bench::BenchHarness harness(argc, argv);
    harness.tool("remove", removeTool);
    if (const auto code = harness.runToolIfAsked()) return *code;
    QCoreApplication app(argc, argv);
    const std::vector<std::string>& args = harness.arguments();
    const int folders = args.size() > 1 ? std::atoi(args[1].c_str()) : 1000;
    const int files = args.size() > 2 ? std::atoi(args[2].c_str()) : 100;
    QTemporaryDir base(QString::fromStdString(harness.scratchParent(true)) + u"/velmoras-removal-XXXXXX"_s);
    if (!base.isValid()) return 2;
    std::printf("trees in %s\n", qPrintable(base.path()));
    const QString ours = base.path() + u"/ours"_s;
    const QString peer = base.path() + u"/peer"_s;
    const auto fresh = [folders, files](const QString& tree) {
        return [tree, folders, files] {
            QDir(tree).removeRecursively();
            if (!generate(tree, folders, files)) std::fprintf(stderr, "could not generate %s\n", qPrintable(tree));
        };
    };
    const auto gone = [](const QString& tree) {
        return [tree]() -> bench::RunOutcome { return QFileInfo::exists(tree) ? bench::RunOutcome{"the tree is still there"} : bench::RunOutcome{}; };
    };
    bench::Side remover =
        bench::Side::process("FileRemover", harness.toolCommand("remove", {ours.toStdString(), base.path().toStdString()}));
    remover.before(fresh(ours)).check(gone(ours));
    bench::Side rm = bench::Side::process("rm -rf", bench::commandLine({"rm", "-rf", peer.toStdString()}));
    rm.before(fresh(peer)).check(gone(peer));
    harness.compare({.name = "tree removal, " + std::to_string(folders) + " folders of " + std::to_string(files) + " files",
                     .ours = remover,
                     .peers = {rm},
                     .atMost = 1.0});

    harness.measure({.name = "cleaning run progress, 10,000 items",
                     .unit = "publications/s",
                     .sample = [&base] { return progressRate(base.path()); },
                     .limit = 13.0,
                     .runs = 5});
    return harness.finish();
}
