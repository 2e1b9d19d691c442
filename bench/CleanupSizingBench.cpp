// Sizing a folder for smart cleaning against du and gdu on the same tree.
//
//   build/default/bench/CleanupSizingBench [folders] [files per folder]
//
// Generates a tree (30,000 folders and 300,000 files by default, with sparse files, hard links
// and symbolic links pointing out of the tree; nothing hidden or packaged) in a temporary
// folder, warms the caches with one pass of each tool, then times one run of the cleanup
// measure, of "du -sb" and of "gdu -npsax". The measure must see every entry that
// "find -mindepth 1" lists and total the sizes of the regular files it lists; its time must stay
// within 1.2x of du's. Exits 1 when either does not hold.
#include "Velmoras/cleanup/engine/ScanPrimitives.h"
#include "Velmoras/cleanup/engine/ScanWalk.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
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
Tree measure(const ScanContext& context, const QString& root) {
    Tree seen;
    scanWalk(context, root, {}, [&seen](const FileEntry& e) {
        ++seen.entries;
        if (e.isRegular()) seen.regularBytes += e.size;
        return WalkStep::next;
    });
    return seen;
}

double timeRun(const QString& program, const QStringList& arguments) {
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit) return -1;
    return double(timer.nsecsElapsed()) / 1e9;
}

qint64 findCount(const QString& root) {
    QProcess find;
    find.start(u"sh"_s, {u"-c"_s, u"find \"$1\" -mindepth 1 | wc -l"_s, u"sh"_s, root});
    find.waitForFinished(-1);
    return find.readAllStandardOutput().trimmed().toLongLong();
}

qint64 findBytes(const QString& root) {
    QProcess find;
    find.start(u"sh"_s, {u"-c"_s, u"find \"$1\" -type f -printf '%s\\n' | awk '{s+=$1} END {printf \"%.0f\", s}'"_s, u"sh"_s, root});
    find.waitForFinished(-1);
    return find.readAllStandardOutput().trimmed().toLongLong();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int folders = argc > 1 ? std::atoi(argv[1]) : 30000;
    const int filesPerFolder = argc > 2 ? std::atoi(argv[2]) : 10;
    QTemporaryDir dir(QDir::tempPath() + u"/velmoras-sizing-XXXXXX"_s);
    if (!dir.isValid()) return 2;
    const QString root = dir.path() + u"/tree"_s;
    QDir().mkpath(root);
    std::printf("generating %d folders, %d files...\n", folders, folders * filesPerFolder);
    const std::optional<Tree> made = generate(root, folders, filesPerFolder);
    if (!made) return 2;

    ScanContext context;
    context.token = CancellationToken::create();
    // Warm: one pass of each.
    measure(context, root);
    timeRun(u"du"_s, {u"-sb"_s, root});
    timeRun(u"gdu"_s, {u"-npsax"_s, root});

    QElapsedTimer timer;
    timer.start();
    const Tree seen = measure(context, root);
    const double ours = double(timer.nsecsElapsed()) / 1e9;
    timer.restart();
    const qint64 sized = scanprimitives::itemSizeBytes(context, root);
    const double measureOnly = double(timer.nsecsElapsed()) / 1e9;
    const double du = timeRun(u"du"_s, {u"-sb"_s, root});
    const double gdu = timeRun(u"gdu"_s, {u"-npsax"_s, root});

    const qint64 expectedEntries = findCount(root);
    const qint64 expectedBytes = findBytes(root);
    std::printf("entries: %lld (find -mindepth 1: %lld)\n", qlonglong(seen.entries), qlonglong(expectedEntries));
    std::printf("regular bytes: %lld, measure %lld (find: %lld)\n", qlonglong(seen.regularBytes), qlonglong(sized),
                qlonglong(expectedBytes));
    std::printf("walk %.3f s, measure %.3f s, du -sb %.3f s, gdu -npsax %.3f s\n", ours, measureOnly, du, gdu);
    const double ratio = du > 0 ? measureOnly / du : 0;
    std::printf("ratio to du: %.2f (at most 1.20)%s\n", ratio, gdu > 0 ? "" : " [gdu missing]");
    if (gdu > 0) std::printf("ratio to gdu: %.2f\n", measureOnly / gdu);
    const bool counts = seen.entries == expectedEntries && seen.regularBytes == expectedBytes && sized == expectedBytes;
    return counts && du > 0 && ratio <= 1.2 ? 0 : 1;
}
