// Moving removal targets to the Trash through the one deletion module against `gio trash`: 1,000
// single files (one move each; gio gets them in one call) and one folder of 10,000 files. HOME and
// XDG_DATA_HOME point into a temporary folder, so the user's own Trash is never touched. Ours
// must stay within 1.2× gio's time.
//
//   build/default/bench/uninstall_TrashBench [--files <n>] [--folder-files <n>] [--runs <n>]
#include "Velmoras/core/files/FileRemover.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

void touch(const QString& path) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write("x");
}

QStringList makeFiles(const QString& folder, int count) {
    QDir().mkpath(folder);
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        paths.append(folder + u"/file-"_s + QString::number(i));
        touch(paths.last());
    }
    return paths;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double elapsedMs(const QElapsedTimer& timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e6; }

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir dir(QDir::tempPath() + u"/velmoras-trash-bench-XXXXXX"_s);
    if (!dir.isValid()) return 2;
    const QString root = QDir(dir.path()).canonicalPath();
    const QString home = root + u"/home"_s;
    QDir().mkpath(home + u"/.local/share"_s);
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home + u"/.local/share"_s));
    QCoreApplication application(argc, argv);
    int files = 1000;
    int folderFiles = 10000;
    int runs = 3;
    const QStringList arguments = application.arguments();
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == u"--files"_s) files = arguments[i + 1].toInt();
        if (arguments[i] == u"--folder-files"_s) folderFiles = arguments[i + 1].toInt();
        if (arguments[i] == u"--runs"_s) runs = std::max(1, arguments[i + 1].toInt());
    }

    const FileRemover remover;
    std::vector<double> ours;
    std::vector<double> gio;
    int failures = 0;
    for (int run = 0; run < runs; ++run) {
        const QString base = home + u"/work-"_s + QString::number(run);
        // Ours: each file its own move, then the folder.
        const QStringList single = makeFiles(base + u"/ours/single"_s, files);
        makeFiles(base + u"/ours/tree/sub"_s, folderFiles);
        QElapsedTimer timer;
        timer.start();
        for (const QString& path : single) failures += remover.trash({path}).done() ? 0 : 1;
        failures += remover.trash({base + u"/ours/tree"_s}).done() ? 0 : 1;
        ours.push_back(elapsedMs(timer));

        // gio: all the files in one call, then the folder.
        const QStringList peerSingle = makeFiles(base + u"/gio/single"_s, files);
        makeFiles(base + u"/gio/tree/sub"_s, folderFiles);
        timer.restart();
        QProcess batch;
        batch.start(u"gio"_s, QStringList{u"trash"_s} + peerSingle);
        batch.waitForFinished(-1);
        QProcess folder;
        folder.start(u"gio"_s, {u"trash"_s, base + u"/gio/tree"_s});
        folder.waitForFinished(-1);
        gio.push_back(elapsedMs(timer));
        if (batch.exitCode() != 0 || folder.exitCode() != 0) {
            std::fprintf(stderr, "gio trash failed\n");
            return 2;
        }
    }
    const double ourMs = median(ours);
    const double peerMs = median(gio);
    const double ratio = peerMs > 0 ? ourMs / peerMs : 0;
    std::printf("trash %d files + a %d-file folder: %.2f ms (%d failures), gio trash: %.2f ms, ratio %.2f (limit 1.20)\n", files,
                folderFiles, ourMs, failures, peerMs, ratio);
    return failures == 0 && ratio <= 1.2 ? 0 : 1;
}
