// Planning a smart-sort scan of 50,000 files in 2,000 folders (collection, category, subtype,
// name prediction, folder and destination of every file; AI and content phases off; this
// program's "plan" tool) against `find SRC -type f -not -path '*/.*'` on the same tree, both as
// processes, warm. Every run must plan as many files as find lists. Target: at most 2x find.
//
//     build/default/bench/smartsort_plan_bench [harness options] [folders] [files per folder]
#include "Velmoras/smartsort/engine/SmartSortPlanner.h"
#include "bench/harness/BenchHarness.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

const char* const stems[] = {"Facture_EDF", "releve-compte", "IMG_4821", "Screenshot 2024-01-05 at 10.00.00",
                             "contrat de travail", "Movie.2019.1080p", "mon_cv", "holiday photos", "Setup_App",
                             "bon_de_commande", "ordonnance", "wallpaper_mountains", "notes reunion", "favicon-32x32",
                             "quittance loyer", "random document", "Delivery_Note", "taxe fonciere", "VID_20230514",
                             "billet avion Paris"};
const char* const extensions[] = {"pdf", "jpg", "png", "mkv", "docx", "dmg", "mp3", "csv", "txt", "zip"};

bool generate(const QString& root, int folders, int perFolder) {
    QDir(root).removeRecursively();
    int n = 0;
    for (int f = 0; f < folders; ++f) {
        const QString folder = root + u"/d"_s + QString::number(f / 50) + u"/f"_s + QString::number(f);
        if (!QDir().mkpath(folder)) return false;
        for (int i = 0; i < perFolder; ++i, ++n) {
            const QByteArray path = QFile::encodeName(folder) + '/' + stems[n % 20] + '_' + QByteArray::number(n) + '.' +
                                    extensions[(n / 20) % 10];
            const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (fd < 0) return false;
            ::close(fd);
        }
        // Hidden entries the scan and find both leave out.
        const QByteArray hidden = QFile::encodeName(folder) + "/.DS_Store";
        const int fd = ::open(hidden.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd >= 0) ::close(fd);
    }
    return true;
}

int planTool(const std::vector<std::string>& arguments) {
    if (arguments.size() != 2) return 2;
    int argc = 1;
    char name[] = "plan";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    SmartSortPlanInputs inputs;
    inputs.sourceFolders = {QString::fromStdString(arguments[0])};
    inputs.depth = SmartSortScanDepth::unlimited;
    const auto items = smartSortPlanFiles(inputs, {}, {});
    return int(items.size()) == std::atoi(arguments[1].c_str()) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    bench::BenchHarness harness(argc, argv);
    harness.tool("plan", planTool);
    if (const auto code = harness.runToolIfAsked()) return *code;
    QCoreApplication app(argc, argv);
    const auto& args = harness.arguments();
    const int folders = args.size() > 1 ? std::max(1, std::atoi(args[1].c_str())) : 2000;
    const int perFolder = args.size() > 2 ? std::max(1, std::atoi(args[2].c_str())) : 25;
    QTemporaryDir base(QString::fromStdString(harness.scratchParent(false)) + u"/smartsort-plan-XXXXXX"_s);
    if (!base.isValid()) return 2;
    const QString tree = base.path() + u"/tree"_s;
    if (!generate(tree, folders, perFolder)) return 2;
    const int files = folders * perFolder;
    bench::Side ours = bench::Side::process("smart-sort plan", harness.toolCommand("plan", {tree.toStdString(), std::to_string(files)}));
    bench::Side find = bench::Side::process("find -type f", bench::commandLine({"find", tree.toStdString(), "-type", "f", "-not", "-path", "*/.*"}));
    harness.compare({.name = "plan " + std::to_string(files) + " files in " + std::to_string(folders) + " folders",
                     .ours = ours, .peers = {find}, .atMost = 2.0});
    return harness.finish();
}
