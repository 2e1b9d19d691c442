// The extended trace scan of a generated XDG home against one bounded `find` pass per root it
// covers (the per-user folders two levels deep, the home folder one level deep). The home is
// made outside the work tree: 5 roots × 400 application folders of 10 files and one subfolder
// of 10 files, plus hidden home entries. The scan must stay within 1.5× the find passes.
//
//   build/default/bench/uninstall_ExtendedScanBench [--apps <n>] [--runs <n>]
#include "Velmoras/uninstall/engine/AppNameKeys.h"
#include "Velmoras/uninstall/engine/DeepUninstallNative.h"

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

void makeHome(const QString& home, int apps) {
    const QStringList roots = {u"/.config"_s, u"/.cache"_s, u"/.local/share"_s, u"/.local/state"_s, u"/.var/app"_s};
    for (const QString& root : roots) {
        for (int i = 0; i < apps; ++i) {
            const QString folder = home + root + u"/app-"_s + QString::number(i);
            QDir().mkpath(folder + u"/sub"_s);
            for (int f = 0; f < 10; ++f) {
                touch(folder + u"/file-"_s + QString::number(f));
                touch(folder + u"/sub/file-"_s + QString::number(f));
            }
        }
        QDir().mkpath(home + root + u"/gimp"_s);
        touch(home + root + u"/gimp/settings"_s);
    }
    QDir().mkpath(home + u"/.local/share/applications"_s);
    QDir().mkpath(home + u"/.config/autostart"_s);
    for (int i = 0; i < 50; ++i) QDir().mkpath(home + u"/.hidden-"_s + QString::number(i));
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    int apps = 400;
    int runs = 5;
    const QStringList arguments = application.arguments();
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == u"--apps"_s) apps = arguments[i + 1].toInt();
        if (arguments[i] == u"--runs"_s) runs = std::max(1, arguments[i + 1].toInt());
    }
    QTemporaryDir dir(QDir::tempPath() + u"/velmoras-scan-bench-XXXXXX"_s);
    if (!dir.isValid()) return 2;
    const QString home = QDir(dir.path()).canonicalPath() + u"/home"_s;
    makeHome(home, apps);

    auto table = std::make_shared<DeepUninstallNative::Platform>(*DeepUninstallNative::Platform::freedesktop());
    table->useXdgEnvironment = false;
    const DeepUninstallNative::Identity identity = makeTraceSearchIdentity(u"Gimp"_s, home);

    std::vector<double> scanMs;
    qsizetype found = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        const DeepUninstallNative::ModeResult result = DeepUninstallNative::scan(identity, {}, table);
        scanMs.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        found = result.paths.size();
    }

    const QList<std::pair<QString, int>> findRoots = {
        {home + u"/.config"_s, 2},      {home + u"/.cache"_s, 2},          {home + u"/.local/share"_s, 2},
        {home + u"/.local/state"_s, 2}, {home + u"/.var/app"_s, 2},        {home + u"/.local/share/applications"_s, 1},
        {home + u"/.config/autostart"_s, 1}, {home, 1}};
    std::vector<double> findMs;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        for (const auto& [root, depth] : findRoots) {
            QProcess find;
            find.start(u"find"_s, {root, u"-maxdepth"_s, QString::number(depth)});
            find.waitForFinished(-1);
            find.readAllStandardOutput();
        }
        findMs.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    const double ours = median(scanMs);
    const double peer = median(findMs);
    const double ratio = peer > 0 ? ours / peer : 0;
    std::printf("extended scan: %.2f ms (%lld traces), find passes: %.2f ms, ratio %.2f (limit 1.50)\n", ours,
                static_cast<long long>(found), peer, ratio);
    return ratio <= 1.5 ? 0 : 1;
}
