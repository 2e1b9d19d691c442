// Scanning the Linux system categories (the package cache and crash dumps, the rotated logs, the
// temporary files) on this machine against `du -sb` of the same folders, both as processes.
// Target: at most 1.2 times du's time (median ratio).

#include "bench/harness/BenchHarness.h"

#include "Velmoras/cleanup/engine/CleanupScanner.h"
#include "Velmoras/cleanup/engine/LinuxSystemItems.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// The three file categories, scanned once; prints what each found.
int scanSystemCategories(bool print) {
    const ScanContext context = ScanContext::forCurrentUser(CancellationToken::create());
    for (ScanCategory c : {ScanCategory::systemCaches, ScanCategory::systemLogs, ScanCategory::tempFiles}) {
        const QList<ScanItem> items = runCleanupScan(context, c, {});
        qint64 sum = 0;
        for (const ScanItem& item : items) sum += item.sizeBytes;
        if (print)
            std::printf("%s: %lld items, %lld bytes\n", qPrintable(rawValue(c)), qlonglong(items.size()), qlonglong(sum));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::BenchHarness harness(argc, argv);
    harness.tool("scan", [](const std::vector<std::string>&) { return scanSystemCategories(false); });
    if (const auto code = harness.runToolIfAsked()) return *code;

    // du reports entries that vanish or cannot be read (the temporary folders change under it)
    // with exit status 1: its time still counts, its status not.
    std::vector<std::string> du{"sh", "-c", "du -sb \"$@\" >/dev/null 2>&1; exit 0", "du"};
    for (const QString& f : linuxsystem::systemCacheFolders() + QStringList{linuxsystem::logFolder(), u"/tmp"_s, u"/var/tmp"_s})
        if (QFileInfo(f).isDir() && !f.endsWith(u"/partial"_s)) du.push_back(f.toStdString());
    scanSystemCategories(true);

    using namespace velmoras::bench;
    harness.compare({.name = "system categories scan",
                     .ours = Side::process("Linux system categories", harness.toolCommand("scan", {})),
                     .peers = {Side::process("du -sb", commandLine(du))},
                     .atMost = 1.2});
    return harness.finish();
}
