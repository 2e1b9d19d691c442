// The cleaning run's removal against rm -rf, and its progress rate.
//
//   build/default/bench/cleanup_run_bench [folders] [files per folder]
//
// Generates two identical trees (1,000 folders of 100 small files by default) in a temporary
// folder, removes one with FileRemover::removeTreeNoFollow and the other with "rm -rf", one run
// each, and prints the ratio (ours / rm). Then cleans 10,000 small files as cache items through
// a real cleaning run and counts its progress publications per second. Exits 1 when the removal
// takes more than 1.3x rm's time, when anything is left, or when the run publishes more than 13
// times a second.
#include "Velmoras/cleanup/engine/CleaningRun.h"
#include "Velmoras/core/files/FileRemover.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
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

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int folders = args.size() > 1 ? args[1].toInt() : 1000;
    const int files = args.size() > 2 ? args[2].toInt() : 100;
    QTemporaryDir base;
    if (!base.isValid()) return 1;
    const QString ours = base.path() + u"/ours"_s;
    const QString peer = base.path() + u"/peer"_s;
    if (!generate(ours, folders, files) || !generate(peer, folders, files)) {
        std::fprintf(stderr, "could not generate the trees\n");
        return 1;
    }

    FileRemoverOptions options;
    options.allowedRoots = {base.path()};
    const FileRemover remover(options);
    QElapsedTimer timer;
    timer.start();
    const RemovalResult result = remover.removeTreeNoFollow({ours});
    const qint64 oursNs = timer.nsecsElapsed();

    timer.restart();
    const int rmCode = QProcess::execute(u"rm"_s, {u"-rf"_s, peer});
    const qint64 peerNs = timer.nsecsElapsed();

    const double ratio = double(oursNs) / double(std::max<qint64>(peerNs, 1));
    std::printf("removeTreeNoFollow: %.3f s, %lld entries; rm -rf: %.3f s; ratio %.2f (target <= 1.30)\n",
                double(oursNs) / 1e9, static_cast<long long>(result.entriesRemoved), double(peerNs) / 1e9, ratio);
    bool ok = result.outcome == RemovalOutcome::removed && !QFileInfo::exists(ours) && rmCode == 0 && ratio <= 1.3;

    // Progress of a 10,000-item run.
    const QString items = base.path() + u"/items"_s;
    if (!generate(items, 100, 100)) return 1;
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
    // The category start and the last item always publish; the rest is throttled.
    const double rate = double(std::max<qint64>(publications - 2, 0)) / std::max(seconds, 1e-9);
    std::printf("10k-item run: %.3f s, %lld publications, %.1f per second beyond start and end (target <= 13)\n",
                seconds, static_cast<long long>(publications), rate);
    ok = ok && rate <= 13.0 && run.freedBytes() == 200LL * 10000;
    return ok ? 0 : 1;
}
