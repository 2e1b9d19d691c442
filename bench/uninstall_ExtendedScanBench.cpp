// The extended trace scan of a generated XDG home (this program's "scan" tool) against bounded
// `find` passes over the roots it covers (the per-user folders two levels deep, the home and
// the two launcher folders one level deep), both as processes. The home is made outside the
// work tree: 5 roots x 400 application folders of 10 files and one subfolder of 10 files, plus
// hidden home entries. Every run must find the same traces. Target: at most 1.5x the finds.
//
//   build/default/bench/uninstall_ExtendedScanBench [harness options] [--apps <n>]
#include "Velmoras/uninstall/engine/AppNameKeys.h"
#include "Velmoras/uninstall/engine/DeepUninstallNative.h"
#include "bench/harness/BenchHarness.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

const QStringList kRoots = {u"/.config"_s, u"/.cache"_s, u"/.local/share"_s, u"/.local/state"_s, u"/.var/app"_s};

void touch(const QString& path) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write("x");
}

void makeHome(const QString& home, int apps) {
    for (const QString& root : kRoots) {
        for (int i = 0; i < apps; ++i) {
            const QString folder = home + root + u"/app-"_s + QString::number(i);
            QDir().mkpath(folder + u"/sub"_s);
            for (int f = 0; f < 10; ++f) {
                touch(folder + u"/file-"_s + QString::number(f));
                touch(folder + u"/sub/file-"_s + QString::number(f));
            }
        }
        QDir().mkpath(home + root + u"/gimp"_s);
        touch(home + root + u"/gimp/settings"_s);
    }
    QDir().mkpath(home + u"/.local/share/applications"_s);
    QDir().mkpath(home + u"/.config/autostart"_s);
    for (int i = 0; i < 50; ++i) QDir().mkpath(home + u"/.hidden-"_s + QString::number(i));
}

// The scan an uninstall's trace search runs; prints how many traces it found.
int scanTool(const std::vector<std::string>& arguments) {
    if (arguments.size() != 1) return 2;
    const QString home = QString::fromStdString(arguments[0]);
    auto table = std::make_shared<DeepUninstallNative::Platform>(*DeepUninstallNative::Platform::freedesktop());
    table->useXdgEnvironment = false;
    const DeepUninstallNative::Identity identity = makeTraceSearchIdentity(u"Gimp"_s, home);
    const DeepUninstallNative::ModeResult result = DeepUninstallNative::scan(identity, {}, table);
    std::printf("%lld\n", static_cast<long long>(result.paths.size()));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    bench::BenchHarness harness(argc, argv);
    harness.tool("scan", scanTool);
    if (const auto code = harness.runToolIfAsked()) return *code;
    QCoreApplication application(argc, argv);
    int apps = 400;
    const std::vector<std::string>& args = harness.arguments();
    for (std::size_t i = 1; i + 1 < args.size(); ++i)
        if (args[i] == "--apps") apps = std::max(1, std::atoi(args[i + 1].c_str()));
    QTemporaryDir dir(QDir::tempPath() + u"/velmoras-scan-bench-XXXXXX"_s);
    if (!dir.isValid()) return 2;
    const QString home = QDir(dir.path()).canonicalPath() + u"/home"_s;
    makeHome(home, apps);

    const QString output = dir.filePath(u"scan.txt"_s);
    if (!bench::runCommand(bench::commandLine(harness.toolCommand("scan", {home.toStdString()}).argv, output.toStdString())).ok())
        return 2;
    QFile first(output);
    const QByteArray expected = first.open(QIODevice::ReadOnly) ? first.readAll() : QByteArray();
    std::printf("traces found: %s", expected.constData());

    bench::Command scan = harness.toolCommand("scan", {home.toStdString()});
    scan.standardOutput = output.toStdString();
    bench::Side ours = bench::Side::process("extended trace scan", scan);
    ours.check([output, expected]() -> bench::RunOutcome {
        QFile file(output);
        return file.open(QIODevice::ReadOnly) && file.readAll() == expected ? bench::RunOutcome{}
                                                                            : bench::RunOutcome{"another trace count"};
    });
    bench::Command deep = bench::commandLine({"find"});
    for (const QString& root : kRoots) deep.argv.push_back(QString(home + root).toStdString());
    deep.argv.insert(deep.argv.end(), {"-maxdepth", "2"});
    const bench::Command shallow = bench::commandLine({"find", QString(home + u"/.local/share/applications"_s).toStdString(),
                                                       QString(home + u"/.config/autostart"_s).toStdString(), home.toStdString(),
                                                       "-maxdepth", "1"});
    harness.compare({.name = "uninstall extended trace scan, " + std::to_string(apps) + " applications a root",
                     .ours = ours,
                     .peers = {bench::Side::process("find -maxdepth 2 + find -maxdepth 1", {deep, shallow})},
                     .atMost = 1.5});
    return harness.finish();
}
