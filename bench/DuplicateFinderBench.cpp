// The duplicate scan (this program's "scan" tool) against jdupes, both as processes: warm, and
// with the page cache dropped before each run against the fastest of jdupes and rmlint; on one
// seeded tree made outside the work tree: 50 000 files, about 3 GB, sizes
// log-normal between 1 KiB and 50 MiB, a fifth of them duplicates in groups of 2 to 5 (some hard
// links), and same-size files that share their first 4 KiB without being equal (some differ in
// the last byte only). Nothing hidden, no links. Every run's groups must equal jdupes' as sets of
// inodes (groups of one inode dropped). Targets: at most 0.5x jdupes' time warm, 1.0x cold.
//
//   build/default/bench/DuplicateFinderBench [harness options] [--dir <parent folder>] [--reuse <tree>]
#include "Velmoras/duplicates/engine/DuplicateScanEngine.h"
#include "bench/harness/BenchHarness.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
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

GroupSet groupsInFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return fromListing(file.readAll());
}

// Scans the folder as the duplicates tab does and writes the groups as jdupes lists them.
int scanTool(const std::vector<std::string>& arguments) {
    if (arguments.size() != 1) return 2;
    DuplicateScanEnvironment environment;
    environment.hashThreads = qEnvironmentVariableIntValue("VELMORAS_BENCH_HASH_THREADS");
    const QList<DuplicateGroup> groups = findDuplicateGroups({QString::fromStdString(arguments[0])},
                                                             DuplicateScanMode::full, DuplicateLocationFilter::all,
                                                             1024, {}, environment);
    QByteArray out;
    for (const DuplicateGroup& group : groups) {
        for (const DuplicateFileItem& item : group.items) out += QFile::encodeName(item.path) + '\n';
        out += '\n';
    }
    return std::fwrite(out.constData(), 1, std::size_t(out.size()), stdout) == std::size_t(out.size()) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    bench::BenchHarness harness(argc, argv);
    harness.tool("scan", scanTool);
    if (const auto code = harness.runToolIfAsked()) return *code;
    QCoreApplication app(argc, argv);
    QStringList args;
    for (const std::string& word : harness.arguments()) args.append(QString::fromStdString(word));
    const QString parent = QString::fromStdString(harness.scratchParent(false));
    QTemporaryDir dir(parent + u"/velmoras-duplicates-bench-XXXXXX"_s);
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make the tree folder\n");
        return 2;
    }
    dir.setAutoRemove(!harness.keep());
    QString root = dir.path() + u"/tree"_s;
    if (const qsizetype i = args.indexOf(u"--reuse"_s); i >= 0 && i + 1 < args.size()) {
        root = args[i + 1];  // a tree left by an earlier --keep run
    } else {
        std::printf("making the tree in %s ...\n", qPrintable(root));
        std::fflush(stdout);
        const qint64 bytes = makeTree(root);
        std::printf("tree: %d files, %.2f GB\n", fileCount, double(bytes) / 1e9);
    }
    const std::string tree = root.toStdString();
    const QString oursOut = dir.filePath(u"ours.txt"_s);
    const QString jdupesOut = dir.filePath(u"jdupes.txt"_s);
    const QString rmlintOut = dir.filePath(u"rmlint.txt"_s);

    // jdupes' groups are the reference every run is checked against.
    if (!bench::runCommand(bench::commandLine({"jdupes", "-r", "-q", tree}, jdupesOut.toStdString())).ok()) {
        std::fprintf(stderr, "jdupes failed (Debian package jdupes)\n");
        return 2;
    }
    const GroupSet reference = groupsInFile(jdupesOut);
    std::printf("jdupes: %zu groups (by inode sets)\n", reference.size());
    const auto sameAsReference = [&reference](const QString& listing) {
        return [&reference, listing]() -> bench::RunOutcome {
            const GroupSet groups = groupsInFile(listing);
            if (groups == reference) return {};
            return {std::to_string(groups.size()) + " groups, not jdupes' " + std::to_string(reference.size())};
        };
    };
    bench::Command scan = harness.toolCommand("scan", {tree});
    scan.standardOutput = oursOut.toStdString();
    bench::Side ours = bench::Side::process("duplicate scan", scan);
    ours.check(sameAsReference(oursOut));
    bench::Side jdupes = bench::Side::process("jdupes -r", bench::commandLine({"jdupes", "-r", "-q", tree}, jdupesOut.toStdString()));
    jdupes.check(sameAsReference(jdupesOut));
    bench::Side rmlint = bench::Side::process(
        "rmlint", bench::commandLine({"rmlint", "-T", "df", "-o", "fdupes:" + rmlintOut.toStdString(), tree}));
    rmlint.check(sameAsReference(rmlintOut));

    harness.compare({.name = "duplicates, 50,000 files (warm)", .ours = ours, .peers = {jdupes}, .atMost = 0.5});
    harness.compare({.name = "duplicates, 50,000 files",
                     .ours = ours,
                     .peers = {jdupes, rmlint},
                     .atMost = 1.0,
                     .cold = true,
                     .pairs = 5});
    return harness.finish();
}
