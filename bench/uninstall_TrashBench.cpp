// Moving removal targets to the Trash through the one deletion module against `gio trash`, both
// as processes: 1,000 single files (one move each; gio gets them in one call), then one folder
// of 10,000 files. HOME and XDG_DATA_HOME point into a temporary folder, so the user's own Trash
// is never touched; the Trash is emptied before each run. Target: at most 1.2x gio's time.
//
//   build/default/bench/uninstall_TrashBench [harness options] [--files <n>] [--folder-files <n>]
#include "Velmoras/core/files/FileRemover.h"
#include "bench/harness/BenchHarness.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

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
    oursFolder.before([=] { emptyTrash(); makeFiles(oursTree + u"/sub"_s, folderFiles); }).check(gone(oursTree));
    bench::Side peerFolder = bench::Side::process("gio trash", bench::commandLine({"gio", "trash", peerTree.toStdString()}));
    peerFolder.before([=] { emptyTrash(); makeFiles(peerTree + u"/sub"_s, folderFiles); }).check(gone(peerTree));
    harness.compare({.name = "trash a folder of " + std::to_string(folderFiles) + " files",
                     .ours = oursFolder,
                     .peers = {peerFolder},
                     .atMost = 1.2});
    return harness.finish();
}
