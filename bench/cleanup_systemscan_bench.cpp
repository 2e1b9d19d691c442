// Scanning the Linux system categories (the package cache and crash dumps, the rotated logs, the
// temporary files) on this machine against `du -sb` of the same folders: medians of alternated
// runs after one warm pass of each. Prints the ratio and exits 1 when it is above 1.2.

#include "Velmoras/cleanup/engine/CleanupScanner.h"
#include "Velmoras/cleanup/engine/LinuxSystemItems.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double timeDu(const QStringList& folders) {
    QElapsedTimer timer;
    timer.start();
    QProcess du;
    du.setStandardOutputFile(QProcess::nullDevice());
    du.setStandardErrorFile(QProcess::nullDevice());
    du.start(u"du"_s, QStringList{u"-sb"_s} + folders);
    if (!du.waitForFinished(-1)) return -1;
    return double(timer.nsecsElapsed()) / 1e9;
}

qint64 scanOnce(const ScanContext& context, bool print = false) {
    qint64 bytes = 0;
    for (ScanCategory c : {ScanCategory::systemCaches, ScanCategory::systemLogs, ScanCategory::tempFiles}) {
        const QList<ScanItem> items = runCleanupScan(context, c, {});
        qint64 sum = 0;
        for (const ScanItem& item : items) sum += item.sizeBytes;
        if (print) std::printf("%s: %lld items, %lld bytes\n", qPrintable(rawValue(c)), qlonglong(items.size()), qlonglong(sum));
        bytes += sum;
    }
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const ScanContext context = ScanContext::forCurrentUser(CancellationToken::create());
    QStringList folders;
    for (const QString& f : linuxsystem::systemCacheFolders() + QStringList{linuxsystem::logFolder(), u"/tmp"_s, u"/var/tmp"_s})
        if (QFileInfo(f).isDir() && !folders.contains(f) && !f.endsWith(u"/partial"_s)) folders.append(f);
    std::printf("folders: %s\n", qPrintable(folders.join(u' ')));

    const qint64 found = scanOnce(context, true);  // warm
    timeDu(folders);
    std::vector<double> ours, du;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        scanOnce(context);
        ours.push_back(double(timer.nsecsElapsed()) / 1e9);
        du.push_back(timeDu(folders));
    }
    const double a = median(ours), b = median(du);
    const double ratio = b > 0 ? a / b : 0;
    std::printf("items found: %lld bytes\nscan median %.4f s, du -sb median %.4f s (%d runs)\n", qlonglong(found), a, b, runs);
    std::printf("ratio to du: %.2f (at most 1.20)\n", ratio);
    return b > 0 && ratio <= 1.2 ? 0 : 1;
}
