// The duplicate scan against jdupes (page cache warm) and rmlint (page cache dropped before each
// run), on one seeded tree made outside the work tree: 50 000 files, about 3 GB, sizes
// log-normal between 1 KiB and 50 MiB, a fifth of them duplicates in groups of 2 to 5 (some hard
// links), and same-size files that share their first 4 KiB without being equal (some differ in
// the last byte only). Nothing hidden, no links. The run fails unless our groups equal jdupes'
// as sets of inodes (groups of one inode dropped).
//
//   build/default/bench/DuplicateFinderBench [--keep] [--dir <parent folder>] [--reuse <tree>]
#include "Velmoras/duplicates/engine/DuplicateScanEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

using InodeSet = std::set<std::pair<quint64, quint64>>;
using GroupSet = std::set<InodeSet>;

constexpr int fileCount = 50000;
constexpr double targetBytes = 3.0e9;
constexpr qint64 minSize = 1024;
constexpr qint64 maxSize = 50LL * 1024 * 1024;

void fill(std::vector<char>& data, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    auto* words = reinterpret_cast<std::uint64_t*>(data.data());
    const std::size_t n = data.size() / 8;
    for (std::size_t i = 0; i < n; ++i) words[i] = random();
    for (std::size_t i = n * 8; i < data.size(); ++i) data[i] = char(random());
}

bool writeFile(const QString& path, const std::vector<char>& data) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    return f.write(data.data(), qint64(data.size())) == qint64(data.size());
}

// Makes the tree; returns its total size.
qint64 makeTree(const QString& root) {
    std::mt19937_64 random(27);
    std::lognormal_distribution<double> logNormal(std::log(8192.0), 2.0);
    std::vector<qint64> sizes(fileCount);
    double sum = 0;
    for (qint64& s : sizes) {
        s = qint64(logNormal(random));
        sum += double(std::clamp(s, minSize, maxSize));
    }
    const double scale = targetBytes / sum;
    for (qint64& s : sizes) s = std::clamp(qint64(double(s) * scale), minSize, maxSize);

    qint64 total = 0;
    int made = 0;
    int folder = 0;
    const auto nextPath = [&]() -> QString {
        if (made % 100 == 0) QDir().mkpath(root + u"/d%1"_s.arg(++folder));
        return root + u"/d%1/f%2.bin"_s.arg(folder).arg(made++);
    };
    std::vector<char> data;
    std::size_t i = 0;
    std::uniform_real_distribution<double> unit(0, 1);
    while (made < fileCount && i < sizes.size()) {
        const qint64 size = sizes[i++];
        data.resize(std::size_t(size));
        fill(data, random());
        const QString original = nextPath();
        writeFile(original, data);
        total += size;
        const double kind = unit(random);
        if (kind < 0.09 && made < fileCount - 5) {
            // A duplicate group of 2 to 5 (about a fifth of all files end up in one).
            const int copies = 1 + int(random() % 4);
            for (int c = 0; c < copies && made < fileCount; ++c) {
                const QString copy = nextPath();
                if (unit(random) < 0.15) {
                    ::link(QFile::encodeName(original).constData(), QFile::encodeName(copy).constData());
                } else {
                    writeFile(copy, data);
                    total += size;
                }
            }
        } else if (kind < 0.14 && size > 8192 && made < fileCount) {
            // Same size, same first 4 KiB, different content (half of them in the last byte only).
            std::vector<char> other = data;
            if (unit(random) < 0.5) {
                other.back() = char(other.back() ^ 0x5a);
            } else {
                std::vector<char> tail(other.size() - 4096);
                fill(tail, random());
                std::copy(tail.begin(), tail.end(), other.begin() + 4096);
            }
            writeFile(nextPath(), other);
            total += size;
        }
    }
    return total;
}

InodeSet inodesOf(const QStringList& paths) {
    InodeSet out;
    for (const QString& p : paths) {
        struct stat st {};
        if (::lstat(QFile::encodeName(p).constData(), &st) == 0) out.insert({quint64(st.st_dev), quint64(st.st_ino)});
    }
    return out;
}

GroupSet fromGroups(const QList<DuplicateGroup>& groups) {
    GroupSet out;
    for (const DuplicateGroup& g : groups) {
        QStringList paths;
        for (const DuplicateFileItem& item : g.items) paths.append(item.path);
        const InodeSet inodes = inodesOf(paths);
        if (inodes.size() > 1) out.insert(inodes);
    }
    return out;
}

// fdupes-style output: groups of paths separated by empty lines.
GroupSet fromListing(const QByteArray& text) {
    GroupSet out;
    QStringList paths;
    const auto flush = [&] {
        const InodeSet inodes = inodesOf(paths);
        if (inodes.size() > 1) out.insert(inodes);
        paths.clear();
    };
    for (const QByteArray& line : text.split('\n')) {
        if (line.trimmed().isEmpty())
            flush();
        else
            paths.append(QFile::decodeName(line));
    }
    flush();
    return out;
}

double timeIt(const std::function<void()>& run) {
    QElapsedTimer t;
    t.start();
    run();
    return double(t.nsecsElapsed()) / 1e9;
}

QByteArray runTool(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(-1);
    return p.readAllStandardOutput();
}

bool dropCaches() {
    ::sync();
    QFile f(u"/proc/sys/vm/drop_caches"_s);
    if (!f.open(QIODevice::WriteOnly)) return false;
    return f.write("3\n") == 2;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QString parent = QDir::tempPath();
    if (const qsizetype i = args.indexOf(u"--dir"_s); i >= 0 && i + 1 < args.size()) parent = args[i + 1];
    QTemporaryDir dir(parent + u"/velmoras-duplicates-bench-XXXXXX"_s);
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make the tree folder\n");
        return 2;
    }
    dir.setAutoRemove(!args.contains(u"--keep"_s));
    QString root = dir.path();
    if (const qsizetype i = args.indexOf(u"--reuse"_s); i >= 0 && i + 1 < args.size()) {
        root = args[i + 1];  // a tree left by an earlier --keep run
    } else {
        std::printf("making the tree in %s ...\n", qPrintable(root));
        std::fflush(stdout);
        const qint64 bytes = makeTree(root);
        std::printf("tree: %d files, %.2f GB\n", fileCount, double(bytes) / 1e9);
    }

    QList<DuplicateGroup> ours;
    DuplicateScanEnvironment environment;
    environment.hashThreads = qEnvironmentVariableIntValue("VELMORAS_BENCH_HASH_THREADS");
    const auto scan = [&] {
        ours = findDuplicateGroups({root}, DuplicateScanMode::full, DuplicateLocationFilter::all, 1024, {}, environment);
    };
    QByteArray jdupesOut;
    const auto jdupes = [&] { jdupesOut = runTool(u"jdupes"_s, {u"-r"_s, u"-q"_s, root}); };

    // Warm: everything read once first.
    scan();
    const double oursWarm = timeIt(scan);
    const double walkWarm = timeIt([&] {
        findDuplicateGroups({root}, DuplicateScanMode::full, DuplicateLocationFilter::all, qint64(1) << 62, {});
    });
    std::printf("warm walk alone: %.3f s\n", walkWarm);
    const double jdupesWarm = timeIt(jdupes);
    const GroupSet mine = fromGroups(ours);
    const GroupSet theirs = fromListing(jdupesOut);
    const bool same = mine == theirs;
    std::printf("groups: ours %zu, jdupes %zu (by inode sets): %s\n", mine.size(), theirs.size(), same ? "equal" : "DIFFER");
    std::printf("warm: ours %.3f s, jdupes %.3f s, ratio %.3f (target <= 1.0)%s\n", oursWarm, jdupesWarm,
                oursWarm / jdupesWarm, oursWarm <= jdupesWarm ? "" : "  MISSED");

    bool coldMet = true;
    if (dropCaches()) {
        const double oursCold = timeIt(scan);
        const QString listing = root + u".rmlint.txt"_s;
        dropCaches();
        const double rmlintCold = timeIt([&] {
            runTool(u"rmlint"_s, {u"-T"_s, u"df"_s, u"-o"_s, u"fdupes:"_s + listing, root});
        });
        QFile::remove(listing);
        coldMet = oursCold <= rmlintCold;
        std::printf("cold: ours %.3f s, rmlint %.3f s, ratio %.3f (target <= 1.0)%s\n", oursCold, rmlintCold,
                    oursCold / rmlintCold, coldMet ? "" : "  MISSED");
    } else {
        std::printf("cold: skipped\n");
    }
    std::fflush(stdout);
    return same && oursWarm <= jdupesWarm && coldMet ? 0 : 1;
}
