// Sizing a folder for smart cleaning against du and gdu on the same tree, both as processes.
//
//   build/default/bench/CleanupSizingBench [harness options] [folders] [files per folder]
//
// Generates a tree (30,000 folders and 300,000 files by default, with sparse files, hard links
// and symbolic links pointing out of the tree; nothing hidden or packaged) in a temporary
// folder, then compares the cleanup measure (run as this program's "size" tool) with "du -sb"
// and "gdu -npsax" on it, warm. Every run of the measure must see every entry that
// "find -mindepth 1" lists and total the sizes of the regular files it lists. Target: at most
// 0.5x du's time.
#include "Velmoras/cleanup/engine/ScanPrimitives.h"
#include "Velmoras/cleanup/engine/ScanWalk.h"
#include "bench/harness/BenchHarness.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

struct Tree {
    qint64 entries = 0;
    qint64 regularBytes = 0;  // every regular path counted, hard links included
};

bool writeFile(const QByteArray& path, qint64 size, bool sparse) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = true;
    if (sparse) {
        ok = ::ftruncate(fd, size) == 0;
    } else if (size > 0) {
        static const QByteArray content(4096, 'x');
        ok = ::write(fd, content.constData(), std::size_t(size)) == size;
    }
    ::close(fd);
    return ok;
}

// Folders in a fan-out of 30 per level, files spread evenly.
std::optional<Tree> generate(const QString& root, int folders, int filesPerFolder) {
    Tree tree;
    QList<QByteArray> dirs{QFile::encodeName(root)};
    for (int i = 0; i < folders; ++i) {
        const QByteArray parent = dirs[i / 30];
        const QByteArray dir = parent + "/d" + QByteArray::number(i);
        if (::mkdir(dir.constData(), 0755) != 0) return std::nullopt;
        dirs.append(dir);
        ++tree.entries;
    }
    qint64 n = 0;
    for (int d = 1; d <= folders; ++d) {
        for (int f = 0; f < filesPerFolder; ++f, ++n) {
            const QByteArray path = dirs[d] + "/f" + QByteArray::number(f);
            if (n % 100 == 7 && d > 1) {  // a hard link to the first file of the previous folder
                const QByteArray first = dirs[d - 1] + "/f0";
                if (::link(first.constData(), path.constData()) != 0) return std::nullopt;
                tree.regularBytes += QFile(QFile::decodeName(first)).size();
            } else if (n % 1000 == 13) {  // a sparse file
                if (!writeFile(path, 8 << 20, true)) return std::nullopt;
                tree.regularBytes += 8 << 20;
            } else {
                const qint64 size = (n * 37) % 3000;
                if (!writeFile(path, size, false)) return std::nullopt;
                tree.regularBytes += size;
            }
            ++tree.entries;
        }
        if (d % 10 == 0) {  // a link out of the tree
            const QByteArray out = dirs[d] + "/out";
            if (::symlink("/usr/share", out.constData()) != 0) return std::nullopt;
            ++tree.entries;
        }
    }
    return tree;
}

// Entries below the root and the regular-file byte total, as the cleanup walk sees them.
Tree walk(const ScanContext& context, const QString& root) {
    Tree seen;
    scanWalk(context, root, {}, [&seen](const FileEntry& e) {
        ++seen.entries;
        if (e.isRegular()) seen.regularBytes += e.size;
        return WalkStep::next;
    });
    return seen;
}

QByteArray shellOutput(const QString& script, const QString& root) {
    QProcess process;
    process.start(u"sh"_s, {u"-c"_s, script, u"sh"_s, root});
    process.waitForFinished(-1);
    return process.readAllStandardOutput().trimmed();
}

qint64 findCount(const QString& root) { return shellOutput(u"find \"$1\" -mindepth 1 | wc -l"_s, root).toLongLong(); }

qint64 findBytes(const QString& root) {
    return shellOutput(u"find \"$1\" -type f -printf '%s\\n' | awk '{s+=$1} END {printf \"%.0f\", s}'"_s, root)
        .toLongLong();
}

// The tools run as processes: the measure the cleanup scan sizes an item with, and the walk.
int sizeTool(const std::vector<std::string>& arguments) {
    if (arguments.size() != 1) return 2;
    ScanContext context;
    context.token = CancellationToken::create();
    const qint64 bytes = scanprimitives::itemSizeBytes(context, QString::fromStdString(arguments[0]));
    std::printf("%lld\n", qlonglong(bytes));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    bench::BenchHarness harness(argc, argv);
    harness.tool("size", sizeTool);
    if (const auto code = harness.runToolIfAsked()) return *code;
    QCoreApplication app(argc, argv);
    const std::vector<std::string>& args = harness.arguments();
    const int folders = args.size() > 1 ? std::atoi(args[1].c_str()) : 30000;
    const int filesPerFolder = args.size() > 2 ? std::atoi(args[2].c_str()) : 10;
    QTemporaryDir dir(QString::fromStdString(harness.scratchParent(true)) + u"/velmoras-sizing-XXXXXX"_s);
    if (!dir.isValid()) return 2;
    dir.setAutoRemove(!harness.keep());
    const QString root = dir.path() + u"/tree"_s;
    QDir().mkpath(root);
    std::printf("generating %d folders, %d files in %s...\n", folders, folders * filesPerFolder, qPrintable(root));
    std::fflush(stdout);
    const std::optional<Tree> made = generate(root, folders, filesPerFolder);
    if (!made) return 2;

    // What every run must find: the entries and bytes find lists, as the cleanup walk sees them.
    const qint64 expectedEntries = findCount(root);
    const qint64 expectedBytes = findBytes(root);
    ScanContext context;
    context.token = CancellationToken::create();
    const Tree seen = walk(context, root);
    std::printf("entries: walk %lld, find -mindepth 1 %lld; regular bytes: walk %lld, find %lld\n",
                qlonglong(seen.entries), qlonglong(expectedEntries), qlonglong(seen.regularBytes),
                qlonglong(expectedBytes));
    if (seen.entries != expectedEntries || seen.regularBytes != expectedBytes) {
        std::printf("the walk does not see the tree as find does\n");
        return 1;
    }

    const std::string tree = root.toStdString();
    const std::string output = dir.filePath(u"size.out"_s).toStdString();
    bench::Command size = harness.toolCommand("size", {tree});
    size.standardOutput = output;
    bench::Side ours = bench::Side::process("cleanup measure", size);
    ours.check([output, expectedBytes]() -> bench::RunOutcome {
        QFile file(QString::fromStdString(output));
        if (!file.open(QIODevice::ReadOnly)) return {"no output"};
        const qint64 bytes = file.readAll().trimmed().toLongLong();
        if (bytes != expectedBytes) return {"measured " + std::to_string(bytes) + " bytes, find totals " + std::to_string(expectedBytes)};
        return {};
    });
    harness.compare({.name = "cleanup sizing, " + std::to_string(folders * filesPerFolder) + " files (warm)",
                     .ours = ours,
                     .peers = {bench::Side::process("du -sb", bench::commandLine({"du", "-sb", tree})),
                               bench::Side::process("gdu -npsax", bench::commandLine({"gdu", "-npsax", tree}))},
                     .atMost = 0.5});
    return harness.finish();
}
