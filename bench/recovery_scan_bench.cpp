// The recovery scan of the file recovery model (headless, in this process: from the start of a
// scan to its published list, the tool run through a plain shell without sudo) against photorec
// run directly on the same image with the same options through the same shell, in this process
// too (started and waited for). The main thread's lateness is measured in a process of its own
// (this program's "scan" tool) with a 10 ms probe. The image is
// a 256 MiB FAT32 file holding 900 deleted files (300 JPEG, 300 PNG, 300 PDF). Every run must find
// the 900 files byte-identical (md5) to the originals, and the carving report is never one of
// them. Targets: at most 1.05x photorec; main-thread lateness during the scan under 50 ms.
//
//   build/default/bench/recovery_scan_bench [harness options] [--mode freespace|wholespace]
#include "Velmoras/core/shell/ShellExecutor.h"
#include "Velmoras/recovery/RecoveryModel.h"
#include "Velmoras/recovery/engine/RecoveryCommandRunner.h"
#include "Velmoras/recovery/engine/RecoveryFoundFileIndex.h"
#include "Velmoras/recovery/engine/RecoveryVolumeInventory.h"
#include "bench/harness/BenchHarness.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <fstream>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// The image's source and a destination volume of our own; the destination is never the source.
class BenchInventory final : public recovery::RecoveryVolumeInventory {
public:
    BenchInventory(QString image, QString destination) : image_(std::move(image)), destination_(std::move(destination)) {}
    QList<RecoverySource> listRecoverySources() override { return {{u"img"_s, image_, u"BENCH"_s, u"/media/bench"_s, u"vfat"_s}}; }
    QList<RecoveryDestinationVolume> listRecoveryDestinationVolumes() override {
        return {{u"dest"_s, u"dest"_s, u"Bench"_s, destination_, u"ExFAT"_s, 1, 1, true}};
    }
    QStringList recoveryDeviceCandidates(const RecoverySource& source) override { return {source.devicePath}; }
    std::optional<bool> isPathOnSourceDisk(const RecoverySource&, const QString&) override { return false; }

private:
    QString image_;
    QString destination_;
};

// The administrator runner without sudo (the peer runs without it too).
class DirectRunner final : public recovery::RecoveryCommandRunner {
public:
    // One plain shell, as the peer's side runs photorec.
    CommandResult runAdmin(const QString& command, const LineHandler& onLine, const CancellationTokenPtr&) override {
        return executor_.runProcess(u"/bin/sh"_s, {u"-c"_s, command}, std::nullopt, onLine, u"sh"_s, true).waitForResult();
    }
    CommandResult runProgram(const QString& executable, const QStringList& arguments, double limit) override {
        return ShellExecutor::runProcessSync(executable, arguments, limit);
    }
    std::optional<QString> recoveryToolPath() override { return u"/usr/bin/photorec"_s; }

private:
    ShellExecutor executor_;
};

QByteArray md5(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex();
}

bool run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(600000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// A picture of noise drawn from the seed: no two are alike, and neither encoder shrinks it to nothing.
QImage picture(int seed) {
    QImage image(80, 60, QImage::Format_RGB32);
    quint32 state = 2654435761u * quint32(seed + 1);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            image.setPixel(x, y, qRgb(int(state >> 24), int((state >> 16) & 0xff), int((state >> 8) & 0xff)));
        }
    return image;
}

QByteArray pdf(int seed) {
    const QByteArray body = "BT /F1 12 Tf 20 100 Td (Bench " + QByteArray::number(seed) + ") Tj ET";
    return "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
           "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 200 200]/Contents 4 0 R>>endobj\n4 0 obj<</Length " +
           QByteArray::number(body.size()) + ">>stream\n" + body + "\nendstream endobj\ntrailer<</Size 5/Root 1 0 R>>\n%%EOF\n";
}

// The md5 list of the carved files of a scan folder (the tool's report and session left out), sorted.
QList<QByteArray> carved(const QString& scanFolder, int* count) {
    QList<QByteArray> sums;
    const QList<RecoveryFoundFile> files = recovery::listAllRecoveredFiles(scanFolder);
    for (const RecoveryFoundFile& file : files) sums.append(md5(file.path));
    std::sort(sums.begin(), sums.end());
    if (count) *count = int(files.size());
    return sums;
}

}  // namespace

int main(int argc, char** argv) {
    // The scan tool needs no GUI; only the image generation does (pictures to encode).
    bool asTool = false;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--bench-tool") asTool = true;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app;
    if (asTool) app = std::make_unique<QCoreApplication>(argc, argv);
    else app = std::make_unique<QGuiApplication>(argc, argv);
    bench::BenchHarness harness(argc, argv);
    QString mode = u"freespace"_s;
    for (size_t i = 1; i + 1 < harness.arguments().size(); ++i)
        if (harness.arguments()[i] == "--mode") mode = QString::fromStdString(harness.arguments()[i + 1]);

    // The tool: one scan by the model; prints the number of files found, writes the main thread's
    // worst lateness (ms) to the file named by its third argument.
    harness.tool("scan", [mode](const std::vector<std::string>& args) {
        if (args.size() < 3) return 2;
        const QString image = QString::fromStdString(args[0]);
        const QString destination = QString::fromStdString(args[1]);
        RecoveryModel model(FeatureContext{});
        RecoveryModel::Services services;
        services.inventory = std::make_shared<BenchInventory>(image, destination);
        services.runner = std::make_shared<DirectRunner>();
        services.allowImageSources = true;
        model.setServices(services);
        model.setRecoveryScanScope(mode == u"wholespace" ? RecoveryScanScope::full : RecoveryScanScope::smart);
        model.startRecoverySourcesRefresh();
        model.startRecoveryDestinationsRefresh();
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&] {
            if (!model.recoveryDestinationVolumes().isEmpty() && !model.recoverySources().isEmpty()) loop.quit();
        });
        while (model.recoveryDestinationVolumes().isEmpty() || model.recoverySources().isEmpty())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // A 10 ms probe on the main thread: how late does it fire while the scan runs?
        QElapsedTimer clock;
        qint64 last = 0;
        qint64 worst = 0;
        QTimer probe;
        probe.setInterval(10);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            if (last > 0) worst = std::max(worst, now - last - 10);
            last = now;
        });
        clock.start();
        probe.start();
        model.startRecoveryScan();
        if (!model.recoveryScanBusy()) {
            std::fprintf(stderr, "%s\n", qPrintable(model.recoveryStatusText()));
            return 1;
        }
        QObject::connect(&model, &RecoveryModel::recoveryScanBusyChanged, &loop, [&] {
            if (!model.recoveryScanBusy()) loop.quit();
        });
        loop.exec();
        probe.stop();
        std::ofstream(args[2]) << worst << "\n";
        std::printf("%lld\n", static_cast<long long>(model.recoveryFoundFiles().size()));
        return model.recoveryFoundFiles().isEmpty() ? 1 : 0;
    });
    if (const auto code = harness.runToolIfAsked()) return *code;

    for (const char* tool : {"photorec", "mcopy", "mdel"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            std::fprintf(stderr, "%s is not installed (scripts/packages.d/recovery.txt)\n", tool);
            return 2;
        }
    }
    // The carved files are removed and written again on every run: on the memory file system, so
    // neither side waits on the disk's discards and write-back of the run before.
    const QString root = QString::fromStdString(harness.scratchParent(true)) + u"/velmoras-recovery-bench"_s;
    QDir(root).removeRecursively();
    QDir().mkpath(root + u"/originals"_s);
    QSet<QByteArray> expected;
    QStringList names;
    for (int i = 0; i < 300; ++i) {
        const QString base = root + u"/originals/"_s;
        picture(i).save(base + u"p" + QString::number(i) + u".jpg"_s, "JPG", 90);
        picture(i + 1000).save(base + u"p" + QString::number(i) + u".png"_s, "PNG");
        QFile doc(base + u"d" + QString::number(i) + u".pdf"_s);
        if (!doc.open(QIODevice::WriteOnly)) return 2;
        doc.write(pdf(i));
    }
    for (const QString& name : QDir(root + u"/originals"_s).entryList(QDir::Files)) {
        names.append(root + u"/originals/"_s + name);
        expected.insert(md5(root + u"/originals/"_s + name));
    }
    const QString image = root + u"/img.fat"_s;
    {
        QFile file(image);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(256LL * 1024 * 1024)) return 2;
    }
    QString mkfs = QStandardPaths::findExecutable(u"mkfs.vfat"_s, {u"/usr/sbin"_s, u"/sbin"_s, u"/usr/bin"_s});
    if (!run(mkfs, {u"-F"_s, u"32"_s, u"-n"_s, u"BENCH"_s, image})) return 2;
    if (!run(u"mcopy"_s, QStringList{u"-i"_s, image} + names + QStringList{u"::/"_s})) return 2;
    QStringList deletions{u"-i"_s, image};
    for (const QString& name : names) deletions.append(u"::/"_s + QFileInfo(name).fileName());
    if (!run(u"mdel"_s, deletions)) return 2;
    std::printf("image: %s, %lld files deleted, mode %s\n", qPrintable(image), static_cast<long long>(names.size()), qPrintable(mode));

    // What photorec itself gives back from this image: the reference of every run's check. Each
    // recovered file must be one of the originals, byte for byte.
    const QString peerFolder = root + u"/peer"_s;
    const auto clean = [](const QString& folder) {
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
    };
    const QString peerLine = u"cd '"_s + peerFolder + u"' && photorec /log /d '"_s + peerFolder + u"/scan' /cmd '"_s + image +
                             u"' partition_none,options,"_s + mode + u",search"_s;
    bench::Command photorec = bench::commandLine({"sh", "-c", peerLine.toStdString()});
    clean(peerFolder);
    if (!bench::runCommand(photorec).ok()) return 2;
    int referenceCount = 0;
    const QList<QByteArray> reference = carved(peerFolder + u"/scan"_s, &referenceCount);
    int foreign = 0;
    for (const QByteArray& sum : reference)
        if (!expected.contains(sum)) ++foreign;
    std::printf("photorec gives back %d of the %lld deleted files, %d not byte-identical to an original\n", referenceCount,
                static_cast<long long>(names.size()), foreign);
    const auto sameAsReference = [&](const QString& scan, const char* who) -> bench::RunOutcome {
        int count = 0;
        if (scan.isEmpty() || carved(scan, &count) != reference)
            return {std::string(who) + " did not give back photorec's " + std::to_string(referenceCount) +
                    " files byte-identical (" + std::to_string(count) + " listed)"};
        return {};
    };

    // Ours, in this process: a fresh model with its lists published (untimed), then the scan from
    // its start to the published list (timed), into <dest>/.velmora-recovery/<stamp>.
    const QString ourDestination = root + u"/ours"_s;
    const std::string lateness = QString(root + u"/lateness.txt"_s).toStdString();
    std::unique_ptr<RecoveryModel> model;
    bench::Side ours = bench::Side::inProcess("recovery model scan", [&]() -> bench::RunOutcome {
        QEventLoop loop;
        QObject::connect(model.get(), &RecoveryModel::recoveryScanBusyChanged, &loop, [&] {
            if (!model->recoveryScanBusy()) loop.quit();
        });
        model->startRecoveryScan();
        if (!model->recoveryScanBusy()) return {"refused: " + model->recoveryStatusText().toStdString()};
        loop.exec();  // sleeps until the end is published
        return {};
    });
    ours.before([&] {
            clean(ourDestination);
            model = std::make_unique<RecoveryModel>(FeatureContext{});
            RecoveryModel::Services services;
            services.inventory = std::make_shared<BenchInventory>(image, ourDestination);
            services.runner = std::make_shared<DirectRunner>();
            services.allowImageSources = true;
            model->setServices(services);
            model->setRecoveryScanScope(mode == u"wholespace" ? RecoveryScanScope::full : RecoveryScanScope::smart);
            model->startRecoverySourcesRefresh();
            model->startRecoveryDestinationsRefresh();
            while (model->recoveryDestinationVolumes().isEmpty() || model->recoverySources().isEmpty())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        })
        .check([&]() -> bench::RunOutcome {
            QString scan;
            for (const QString& name : QDir(ourDestination + u"/.velmora-recovery"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                if (!name.contains(u'.')) scan = ourDestination + u"/.velmora-recovery/"_s + name;
            if (model->recoveryFoundFiles().size() != referenceCount)
                return {"the model listed " + std::to_string(model->recoveryFoundFiles().size()) + " files"};
            return sameAsReference(scan, "the model's scan");
        });
    // The peer, in this process too: photorec started and waited for, through the same shell.
    bench::Side peer = bench::Side::inProcess("photorec (direct)", [&]() -> bench::RunOutcome { return bench::runCommand(photorec); });
    peer.before([&] { clean(peerFolder); }).check([&] { return sameAsReference(peerFolder + u"/scan"_s, "photorec"); });
    // Reported beside it: photorec alone through the command runner the model uses (the same shell
    // line, its output read line by line), which tells the runner's share from the model's.
    ShellExecutor peerExecutor;
    bench::Side throughRunner = bench::Side::inProcess("photorec (through the command runner)", [&]() -> bench::RunOutcome {
        const CommandResult result =
            peerExecutor.runProcess(u"/bin/sh"_s, {u"-c"_s, peerLine}, std::nullopt, ignoreLines, u"sh"_s, true).waitForResult();
        if (result.exitCode != 0) return {"photorec through the command runner exited with " + std::to_string(result.exitCode)};
        return {};
    });
    throughRunner.before([&] { clean(peerFolder); }).check([&] { return sameAsReference(peerFolder + u"/scan"_s, "photorec through the runner"); });
    // photorec's own run time jumps between two levels from one run to the next on a shared
    // machine (about 340 and 470 ms here, on either side): at least 21 pairs, so the median ratio
    // is not decided by a few unlucky draws.
    harness.compare({.name = "recovery scan (" + mode.toStdString() + ")",
                     .ours = ours,
                     .peers = {peer, throughRunner},
                     .atMost = 1.05,
                     .pairs = std::max(harness.pairs(), 21)});
    harness.measure({.name = "main-thread lateness during the scan",
                     .unit = "ms",
                     .sample = [&]() -> std::optional<double> {
                         clean(ourDestination);
                         if (!bench::runCommand(harness.toolCommand("scan", {image.toStdString(), ourDestination.toStdString(), lateness})).ok())
                             return std::nullopt;
                         std::ifstream in(lateness);
                         double worst = -1;
                         in >> worst;
                         return worst >= 0 ? std::optional<double>(worst) : std::nullopt;
                     },
                     .limit = 50.0,
                     .runs = 5});
    const int status = harness.finish();
    if (!harness.keep()) QDir(root).removeRecursively();
    return status;
}
