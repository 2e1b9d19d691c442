// Organising 10,000 files into 50 folders on one volume (journal written ahead of every batch,
// free-name test, folders made, tags written, session file and each folder's index, about file
// and registry entry; this program's "organize" tool) against `mv -n -t DEST …` once per folder,
// and its undo against the `mv` back, both as processes on fresh files before each run. Every
// run must move every file. Targets: at most 1.3x mv's time for the organise, 2x for the undo.
//
//     build/default/bench/smartsort_organize_bench [harness options] [files]
#include "Velmoras/model/smartsort/SmartSortStorage.h"
#include "Velmoras/smartsort/engine/SmartSortOrganizer.h"
#include "Velmoras/smartsort/engine/SmartSortUndo.h"
#include "bench/harness/BenchHarness.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// File i belongs in folder i % 50, so file 123 goes to folder-23. The moves function strides by
// the same constant, and the two must stay in step or mv would be given paths that do not exist.
constexpr int destinations = 50;

QString fileName(int i) { return u"doc-"_s + QString::number(i) + u".pdf"_s; }
QString destination(const QString& root, int i) { return root + u"/dest/folder-"_s + QString::number(i % destinations); }

// Starts from an emptied folder and writes the files numbered 0 to files - 1, 1024 bytes each,
// stopping with false at the first failure. With files at 0 it just leaves an empty folder, which
// the peer's undo setup relies on.
bool generate(const QString& source, int files) {
    QDir(source).removeRecursively();
    if (!QDir().mkpath(source)) return false;
    const QByteArray content(1024, 'd');
    for (int i = 0; i < files; ++i) {
        const QByteArray path = QFile::encodeName(source + u'/' + fileName(i));
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return false;
        // A short write counts as a failure too; the result is kept so that the descriptor is
        // closed before returning.
        const bool ok = ::write(fd, content.constData(), std::size_t(content.size())) == content.size();
        ::close(fd);
        if (!ok) return false;
    }
    return true;
}

// Describes the work by path alone, so the src and dest layout here must match what generate and
// the fresh setup put on disk. The child process and the undo setup both build their request here.
SmartSortOrganizeRequest request(const QString& root, int files) {
    SmartSortOrganizeRequest r;
    r.files.reserve(files);
    for (int i = 0; i < files; ++i) {
        SmartSortFileItem item;
        item.path = root + u"/src/"_s + fileName(i);
        item.fileName = fileName(i);
        item.category = SmartSortFileCategory::documents;
        item.semanticPrediction = SmartSortNamePrediction::invoices;
        // This is the folder, not the file's final path.
        item.destinationPath = destination(root, i);
        r.files.append(item);
    }
    r.applyTags = true;
    r.sourceFolders = {root + u"/src"_s};
    // The undo tool looks for the session file in this same store folder.
    r.storeDirectory = root + u"/store"_s;
    return r;
}

// Fills the caller's optional because QCoreApplication keeps references to argc and argv, which
// have to outlive it. Test mode sends the standard data and configuration paths to separate test
// locations, away from the user's own.
void quietApplication(int& argc, char** argv, std::optional<QCoreApplication>& app) {
    app.emplace(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
}

int organizeTool(const std::vector<std::string>& arguments) {
    if (arguments.size() != 2) return 2;
    // Declared before the optional, so these are destroyed after the application that refers to
    // them.
    int argc = 1;
    char name[] = "organize";
    char* argv[] = {name, nullptr};
    std::optional<QCoreApplication> app;
    quietApplication(argc, argv, app);
    const int files = std::atoi(arguments[1].c_str());
    const auto outcome = smartSortOrganize(request(QString::fromStdString(arguments[0]), files), {}, {});
    // One file short is enough for a non-zero exit status.
    return outcome.moved == files ? 0 : 1;
}

// Undoes the moves of the session file the organise left in the store folder.
int undoTool(const std::vector<std::string>& arguments) {
    if (arguments.size() != 2) return 2;
    int argc = 1;
    char name[] = "undo";
    char* argv[] = {name, nullptr};
    std::optional<QCoreApplication> app;
    quietApplication(argc, argv, app);
    const QString root = QString::fromStdString(arguments[0]);
    const QDir store(root + u"/store"_s);
    const QStringList sessions = store.entryList({u"session_*.json"_s}, QDir::Files, QDir::Name);
    if (sessions.isEmpty()) return 2;
    // The listing is sorted by name, so this takes the session with the highest name.
    QFile f(store.filePath(sessions.last()));
    if (!f.open(QIODevice::ReadOnly)) return 2;
    SmartSortUndoRequest u;
    // Entries that do not parse as move records are skipped.
    for (const QJsonValue& v : QJsonDocument::fromJson(f.readAll()).array())
        if (const auto record = SmartSortMoveRecord::fromJson(v)) u.records.append(*record);
    u.storeDirectory = store.path();
    const auto outcome = smartSortUndo(u, {});
    return outcome.restored == std::atoi(arguments[1].c_str()) ? 0 : 1;
}

// Builds one mv per folder, since -t takes a single target. With back set, source and target swap,
// so the same file numbers travel the other way.
std::vector<bench::Command> moves(const QString& root, int files, bool back) {
    std::vector<bench::Command> commands;
    for (int d = 0; d < destinations; ++d) {
        const QString folder = destination(root, d);
        bench::Command mv = bench::commandLine({"mv", "-n", "-t", (back ? root + u"/src"_s : folder).toStdString()});
        // With 10,000 files, folder 3 gets files 3, 53, 103 up to 9953, 200 in all.
        for (int i = d; i < files; i += destinations)
            mv.argv.push_back(QString((back ? folder : root + u"/src"_s) + u'/' + fileName(i)).toStdString());
        commands.push_back(mv);
    }
    return commands;
}

}  // namespace

int main(int argc, char** argv) {
    bench::BenchHarness harness(argc, argv);
    harness.tool("organize", organizeTool);
    harness.tool("undo", undoTool);
    // Must come before the application below: each tool creates its own, and a process may hold
    // only one.
    if (const auto code = harness.runToolIfAsked()) return *code;
    QCoreApplication app(argc, argv);
    // Needed in this process as well, because the undo side's setup runs the organiser here.
    QStandardPaths::setTestModeEnabled(true);
    // At least one file per folder: an argument of 20, or one that is not a number, becomes 50.
    // With fewer, some mv commands would have no source and fail.
    const int files = harness.arguments().size() > 1 ? std::max(destinations, std::atoi(harness.arguments()[1].c_str())) : 10000;
    // Both sides work under this one folder, which is removed when the object is destroyed.
    QTemporaryDir base(QString::fromStdString(harness.scratchParent(true)) + u"/smartsort-organize-XXXXXX"_s);
    if (!base.isValid()) return 2;
    const QString ours = base.path() + u"/ours"_s;
    const QString peer = base.path() + u"/peer"_s;
    const auto emptied = [](const QString& folder) {
        return [folder]() -> bench::RunOutcome {
            return QDir(folder).entryList(QDir::Files).isEmpty() ? bench::RunOutcome{} : bench::RunOutcome{"files left"};
        };
    };
    // The closure holds copies, as it runs long after this call returns. Removing the whole root
    // also clears the store, so an undo run finds just the session of the organise done for it.
    // The folders are made beforehand because mv -t needs an existing target.
    const auto fresh = [files](const QString& root, bool organised) {
        return [root, files, organised] {
            QDir(root).removeRecursively();
            generate(root + u"/src"_s, files);
            for (int d = 0; d < destinations; ++d) QDir().mkpath(destination(root, d));
            if (organised) smartSortOrganize(request(root, files), {}, {});
        };
    };
    // Passed to the tools as the number they must reach.
    const auto countArg = std::to_string(files);

    bench::Side organize = bench::Side::process("smart-sort organise", harness.toolCommand("organize", {ours.toStdString(), countArg}));
    organize.before(fresh(ours, false)).check(emptied(ours + u"/src"_s));
    bench::Side mv = bench::Side::process("mv -n -t per folder", moves(peer, files, false));
    mv.before(fresh(peer, false)).check(emptied(peer + u"/src"_s));
    harness.compare({.name = "organise " + countArg + " files into 50 folders", .ours = organize, .peers = {mv}, .atMost = 1.3});

    bench::Side undo = bench::Side::process("smart-sort undo", harness.toolCommand("undo", {ours.toStdString(), countArg}));
    // The setup organises the files first, leaving the undo alone to the measured command.
    undo.before(fresh(ours, true)).check(emptied(destination(ours, 0)));
    bench::Side back = bench::Side::process("mv -n -t back", moves(peer, files, true));
    back.before([peer, files] {
        QDir(peer).removeRecursively();
        QDir().mkpath(peer + u"/src"_s);
        // Zero files: this makes the empty folders, and the loop below fills them directly in
        // their sorted places, with no forward mv needed.
        for (int d = 0; d < destinations; ++d) generate(destination(peer, d), 0);
        for (int i = 0; i < files; ++i) {
            const QByteArray path = QFile::encodeName(destination(peer, i) + u'/' + fileName(i));
            const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (fd >= 0) ::close(fd);
        }
    }).check(emptied(destination(peer, 0)));
    harness.compare({.name = "undo " + countArg + " moves", .ours = undo, .peers = {back}, .atMost = 2.0});
    return harness.finish();
}
