// Moving removal targets to the Trash through the one deletion module against `gio trash`, both
// as processes: 1,000 single files (one move each; gio gets them in one call), then one folder
// of 10,000 files, which must then be the Trash's one item for `trash-list` (and for
// `gio trash --list` where GVfs serves it). HOME and XDG_DATA_HOME point into a temporary folder,
// so the user's own Trash is never touched; the Trash is emptied before each run. Targets: at most
// 1.2x gio's time for the single files; at most gio's time for the folder (one rename: nothing in
// it is looked at).
//
//   build/default/bench/uninstall_TrashBench [harness options] [--files <n>] [--folder-files <n>]
#include "Velmoras/core/files/FileRemover.h"
#include "bench/harness/BenchHarness.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

QStringList makeFiles(const QString& folder, int count) {
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        paths.append(folder + u"/file-"_s + QString::number(i));
        QFile file(paths.last());
        if (file.open(QIODevice::WriteOnly)) file.write("x");
    }
    return paths;
}

// Every file of the folder, each its own move to the Trash.
int trashFilesTool(const std::vector<std::string>& arguments) {
    if (arguments.size() != 1) return 2;
    const QString folder = QString::fromStdString(arguments[0]);
    const FileRemover remover;
    int failures = 0;
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        failures += remover.trash({folder + u'/' + name}).done() ? 0 : 1;
    return failures == 0 ? 0 : 1;
}

int trashFolderTool(const std::vector<std::string>& arguments) {
    if (arguments.size() != 1) return 2;
    return FileRemover().trash({QString::fromStdString(arguments[0])}).done() ? 0 : 1;
}

// The original paths a Trash lister reports, one per item: `trash-list` ("date time path") and,
// where GVfs serves it, `gio trash --list` ("uri<TAB>path"). None when the lister is not there or
// cannot list.
std::optional<QStringList> listedOriginals(const QString& program, const QStringList& arguments, bool tabbed) {
    if (QStandardPaths::findExecutable(program).isEmpty()) return std::nullopt;
    QProcess lister;
    lister.start(program, arguments);
    if (!lister.waitForFinished(30000) || lister.exitStatus() != QProcess::NormalExit || lister.exitCode() != 0)
        return std::nullopt;
    QStringList originals;
    for (const QString& line : QString::fromUtf8(lister.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        if (tabbed) {
            originals.append(line.section(u'\t', 1));
        } else {
            originals.append(line.section(u' ', 2));
        }
    }
    originals.sort();
    return originals;
}

// The folder is the Trash's one item, seen as such by the listers that are installed, which agree.
bench::RunOutcome trashHoldsOnly(const QString& original) {
    const auto byTrashCli = listedOriginals(u"trash-list"_s, {}, false);
    if (byTrashCli && *byTrashCli != QStringList{original})
        return {"trash-list shows " + byTrashCli->join(u", "_s).toStdString() + " instead of " + original.toStdString()};
    const auto byGio = listedOriginals(u"gio"_s, {u"trash"_s, u"--list"_s}, true);
    if (byGio && *byGio != QStringList{original})
        return {"gio trash --list shows " + byGio->join(u", "_s).toStdString() + " instead of " + original.toStdString()};
    return {};
}

int intOption(const std::vector<std::string>& args, const std::string& name, int fallback) {
    for (std::size_t i = 1; i + 1 < args.size(); ++i)
        if (args[i] == name) return std::max(1, std::atoi(args[i + 1].c_str()));
    return fallback;
}

}  // namespace

int main(int argc, char** argv) {
    bench::BenchHarness harness(argc, argv);
    harness.tool("trash-files", trashFilesTool);
    harness.tool("trash-folder", trashFolderTool);
    if (const auto code = harness.runToolIfAsked()) return *code;
    QTemporaryDir dir(QString::fromStdString(harness.scratchParent(true)) + u"/velmoras-trash-bench-XXXXXX"_s);
    if (!dir.isValid()) return 2;
    const QString root = QDir(dir.path()).canonicalPath();
    const QString home = root + u"/home"_s;
    const QString trash = home + u"/.local/share/Trash"_s;
    QDir().mkpath(home + u"/.local/share"_s);
    // Both sides, and every tool process, see this home.
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home + u"/.local/share"_s));
    QCoreApplication application(argc, argv);
    const int files = intOption(harness.arguments(), "--files", 1000);
    const int folderFiles = intOption(harness.arguments(), "--folder-files", 10000);

    const QString ours = home + u"/ours"_s;
    const QString peer = home + u"/gio"_s;
    const auto emptyTrash = [trash] { QDir(trash).removeRecursively(); };
    const auto gone = [](const QString& path) {
        return [path]() -> bench::RunOutcome {
            return QFileInfo::exists(path) && !QDir(path).isEmpty() ? bench::RunOutcome{"something was not moved"} : bench::RunOutcome{};
        };
    };

    bench::Side oursFiles = bench::Side::process("FileRemover::trash", harness.toolCommand("trash-files", {ours.toStdString()}));
    oursFiles.before([=] { emptyTrash(); makeFiles(ours, files); }).check(gone(ours));
    bench::Command gioFiles = bench::commandLine({"gio", "trash"});
    for (int i = 0; i < files; ++i) gioFiles.argv.push_back(QString(peer + u"/file-"_s + QString::number(i)).toStdString());
    bench::Side peerFiles = bench::Side::process("gio trash", gioFiles);
    peerFiles.before([=] { emptyTrash(); makeFiles(peer, files); }).check(gone(peer));
    harness.compare({.name = "trash " + std::to_string(files) + " single files", .ours = oursFiles, .peers = {peerFiles}, .atMost = 1.2});

    const QString oursTree = ours + u"/tree"_s;
    const QString peerTree = peer + u"/tree"_s;
    bench::Side oursFolder = bench::Side::process("FileRemover::trash", harness.toolCommand("trash-folder", {oursTree.toStdString()}));
    const auto trashedAlone = [gone](const QString& tree) {
        return [tree, gone]() -> bench::RunOutcome {
            if (const bench::RunOutcome left = gone(tree)(); !left.ok()) return left;
            return trashHoldsOnly(tree);
        };
    };
    oursFolder.before([=] { emptyTrash(); makeFiles(oursTree + u"/sub"_s, folderFiles); }).check(trashedAlone(oursTree));
    bench::Side peerFolder = bench::Side::process("gio trash", bench::commandLine({"gio", "trash", peerTree.toStdString()}));
    peerFolder.before([=] { emptyTrash(); makeFiles(peerTree + u"/sub"_s, folderFiles); }).check(trashedAlone(peerTree));
    harness.compare({.name = "trash a folder of " + std::to_string(folderFiles) + " files",
                     .ours = oursFolder,
                     .peers = {peerFolder},
                     .atMost = 1.0});
    return harness.finish();
}
