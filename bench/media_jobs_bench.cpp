// Each media job kind through the suite's job (the real executor, staging, checks and the
// replacement of the original) against the same tool command line run directly, on generated
// inputs. Both sides are processes.
#include "bench/harness/BenchHarness.h"
#include "Velmoras/core/shell/ShellExecutor.h"
#include "Velmoras/media/engine/MediaCommandBuilder.h"
#include "Velmoras/media/engine/MediaFileKinds.h"
#include "Velmoras/media/engine/MediaJobRunner.h"
#include "Velmoras/media/engine/MediaPdfMerge.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// Measures what a media job costs on top of its tool, for four kinds in a table and then for a PDF
// merge. main checks the tools found by tool(), makes the inputs under a temporary HOME and, for
// each kind, lets MediaCommandBuilder write the peer's line. Our side is this program started
// again as `job` or `merge`; it learns its files and mode from its arguments alone and answers by
// exit status. benchSettings() feeds both the job and the peer's line, which keeps the two
// comparable.
std::optional<QString> tool(const QString& name) {
    const QString path = name == u"magick"_s ? QStringLiteral(VELMORAS_SOURCE_DIR) + u"/scripts/tools/magick"_s : u"/usr/bin/"_s + name;
    return QFileInfo(path).isExecutable() ? std::optional<QString>(path) : std::nullopt;
}

// The encoder listing is read once per application, not once per job: the tool does not
// probe it either.
std::shared_ptr<MediaToolbox> toolbox() { return std::make_shared<MediaToolbox>(MediaToolbox::Setup{tool, {}, {}, {}}); }

// One row is one comparison. The name is also what harness.wants() is asked about and, with spaces
// turned to dashes, the work folder: "image compress" works in work-image-compress.
struct Kind {
    std::string name;
    QString input;  // the generated source
    MediaOperationMode mode;
    MediaOptimizationTargetFormat target;
    double atMost;  // the target median ratio
};

// Used by jobTool and by the peer's request, so a setting changed here reaches both sides.
MediaOptimizationAdvancedSettings benchSettings() {
    MediaOptimizationAdvancedSettings s;
    s.preserveFileDates = false;
    return s;
}

// ours: <work copy> <run folder> <mode> <target>. A job needs no application object (the runner
// waits for its tool on its own), so the tool makes none, as the Trash tools.
int jobTool(const std::vector<std::string>& arguments) {
    if (arguments.size() < 4) return 2;
    MediaJobRequest request;
    request.inputPath = QString::fromStdString(arguments[0]);
    request.outputRoot = QString::fromStdString(arguments[1]);
    // Each word other than "convert" means compress, and a target name that fromRaw does not know
    // falls back to keepOriginal; neither stops the run.
    request.mode = arguments[2] == "convert" ? MediaOperationMode::convert : MediaOperationMode::compress;
    request.requestedTarget = fromRaw<MediaOptimizationTargetFormat>(QString::fromStdString(arguments[3]))
                                  .value_or(MediaOptimizationTargetFormat::keepOriginal);
    request.settings = benchSettings();
    // The preparation deletes this folder before each run, so it is made again here, within the
    // timed work.
    QDir().mkpath(request.outputRoot);
    const MediaJobRunner runner(MediaJobRunner::standardSetup(toolbox()));
    const MediaOptimizationJobResult result = runner.runMediaJob(request);
    return result.success ? 0 : 1;
}

// The last argument is the output and those before it are the sources in merge order: with four
// arguments, indexes 0 to 2 are sources. Fewer than two sources and an output answer 2.
int mergeTool(const std::vector<std::string>& arguments) {
    if (arguments.size() < 3) return 2;
    QStringList sources;
    for (size_t i = 0; i + 1 < arguments.size(); ++i) sources << QString::fromStdString(arguments[i]);
    const MediaOptimizationJobResult r = mergePDFDocuments(sources, QString::fromStdString(arguments.back()),
                                                           MediaQualityPreset::balanced, false, {}, false);
    return r.success ? 0 : 1;
}

// `nonomatch` makes zsh hand on a pattern that matches no file instead of stopping with an error;
// the peer lines carry the same prefix.
bool shell(const QString& line) {
    return bench::runCommand(bench::commandLine({"/bin/zsh", "-lc", QString(u"setopt nonomatch; "_s + line).toStdString()})).ok();
}

}  // namespace

int main(int argc, char** argv) {
    bench::BenchHarness harness(argc, argv);
    harness.tool("job", jobTool);
    harness.tool("merge", mergeTool);
    // The child process ends here, before it could make inputs of its own or change the HOME it
    // inherited.
    if (const auto code = harness.runToolIfAsked()) return *code;
    for (const QString& name : {u"ffmpeg"_s, u"gs"_s, u"qpdf"_s, u"magick"_s})
        if (!tool(name)) {
            std::fprintf(stderr, "media_jobs_bench: %s is not installed\n", qPrintable(name));
            return 2;
        }
    QTemporaryDir dir(QString::fromStdString(harness.scratchParent(false)) + u"/velmoras-media-bench-XXXXXX"_s);
    if (!dir.isValid()) return 2;
    const QString root = QDir(dir.path()).canonicalPath();
    const QString home = root + u"/home"_s;
    QDir().mkpath(home + u"/.local/share"_s);
    qputenv("HOME", QFile::encodeName(home));
    // The run folder used below lies under this same path, so it must change along with it. Child
    // processes inherit both variables.
    qputenv("XDG_DATA_HOME", QFile::encodeName(home + u"/.local/share"_s));
    QCoreApplication application(argc, argv);

    const QString in = root + u"/in"_s;
    QDir().mkpath(in);
    const QString magick = u"'"_s + *tool(u"magick"_s) + u"'"_s;
    // Sizes of real media, so that a job's own work (staging, the read-back check, the Trash) is
    // measured against a tool run of realistic length.
    const bool made =
        shell(magick + u" -size 4000x3000 plasma:fractal '"_s + in + u"/photo.jpg'"_s) &&
        shell(u"/usr/bin/ffmpeg -v error -y -f lavfi -i testsrc2=size=1280x720:rate=30 -f lavfi -i sine=frequency=440 -t 20 "
              "-c:v libx264 -crf 18 -pix_fmt yuv420p -c:a aac '"_s + in + u"/clip.mp4'"_s) &&
        shell(u"/usr/bin/ffmpeg -v error -y -f lavfi -i sine=frequency=330:sample_rate=44100 -t 360 '"_s + in + u"/tone.wav'"_s) &&
        shell(magick + u" -size 1600x1200 plasma:fractal '"_s + in + u"/page.jpg'"_s) &&
        shell(u"/usr/bin/img2pdf "_s + QString(u"'"_s + in + u"/page.jpg' "_s).repeated(40) + u"-o '"_s + in + u"/doc.pdf'"_s) &&
        shell(u"cp '"_s + in + u"/doc.pdf' '"_s + in + u"/doc2.pdf' && cp '"_s + in + u"/doc.pdf' '"_s + in + u"/doc3.pdf'"_s);
    // The chain stops at the first failure, and its order matters: page.jpg feeds doc.pdf, which
    // is then copied twice. The page is listed 40 times, so each document has 40 pages and a merge
    // of the three has 120.
    if (!made) return 2;

    // The last column is the highest median ratio that passes: at 1.02, 10.1 s against 10.0 s
    // (1.01) is met, while 10.3 s (1.03) is not.
    const std::vector<Kind> kinds{
        {"image compress", in + u"/photo.jpg"_s, MediaOperationMode::compress, MediaOptimizationTargetFormat::keepOriginal, 1.02},
        {"video compress", in + u"/clip.mp4"_s, MediaOperationMode::compress, MediaOptimizationTargetFormat::keepOriginal, 1.02},
        {"audio convert", in + u"/tone.wav"_s, MediaOperationMode::convert, MediaOptimizationTargetFormat::mp3, 1.05},
        {"PDF compress", in + u"/doc.pdf"_s, MediaOperationMode::compress, MediaOptimizationTargetFormat::keepOriginal, 1.05},
    };
    const auto tools = toolbox();
    // The builder is made from the object and not from the shared pointer, so `tools` stays in a
    // local that outlives it.
    const MediaCommandBuilder builder(*tools);
    for (const Kind& kind : kinds) {
        if (!harness.wants(kind.name)) continue;
        const QString ext = QFileInfo(kind.input).suffix();
        const QString work = root + u"/work-"_s + QString::fromStdString(kind.name).replace(u' ', u'-');
        const QString copy = work + u"/source."_s + ext;
        const QString runFolder = home + u"/.local/share/Velmoras/MediaOptimized/run"_s;
        // Gives both sides the same start: a new copy of the source, which a job may replace, and
        // no run folder. The work folder must be removed first because QFile::copy does not
        // overwrite an existing file. The paths are captured by value, as the sides keep this
        // function.
        const auto fresh = [work, copy, kind, runFolder] {
            QDir(work).removeRecursively();
            QDir().mkpath(work);
            QFile::copy(kind.input, copy);
            QDir(runFolder).removeRecursively();
        };
        // The peer needs the settled format for its file name and its command line; our side is
        // handed kind.target as it stands in the table.
        const MediaOptimizationTargetFormat target = MediaJobRunner::resolvedMediaTargetFormat(
            mediaAssetTypeOfPath(kind.input), kind.target, ext);
        const QString output = work + u"/direct."_s + rawValue(target);
        MediaCommandRequest request{copy, output, mediaAssetTypeOfPath(kind.input), kind.mode, MediaQualityPreset::balanced,
                                    target, benchSettings(), std::nullopt};
        // One line serves all runs of this kind, since the paths stay the same. When the builder
        // has none, the whole program ends with 2 and the remaining kinds are not run.
        const std::optional<QString> line = builder.mediaConversionCommand(request);
        if (!line) return 2;
        // The order must match what jobTool reads: source copy, run folder, mode word, raw target
        // name.
        bench::Side ours = bench::Side::process(
            "media job", harness.toolCommand("job", {copy.toStdString(), runFolder.toStdString(),
                                                     kind.mode == MediaOperationMode::convert ? "convert" : "compress",
                                                     rawValue(kind.target).toStdString()}));
        // No check is added on this side, so the exit status of the job alone decides whether a
        // run succeeded.
        ours.before(fresh);
        bench::Side peer = bench::Side::process("the same tool line",
                                                bench::commandLine({"/bin/zsh", "-lc", QString(u"setopt nonomatch; "_s + *line).toStdString()}));
        // direct.* lies in the work folder that `fresh` deletes, so the file found here comes from
        // the run just timed.
        peer.before(fresh).check([output]() -> bench::RunOutcome {
            return QFileInfo(output).size() > 0 ? bench::RunOutcome{} : bench::RunOutcome{"no output"};
        });
        harness.compare({kind.name, ours, {peer}, kind.atMost});
    }
    if (harness.wants("merge")) {
        const QString pdf = in + u"/doc.pdf"_s, pdf2 = in + u"/doc2.pdf"_s, pdf3 = in + u"/doc3.pdf"_s;
        const QString ourOut = root + u"/merged-ours.pdf"_s, peerOut = root + u"/merged-qpdf.pdf"_s;
        bench::Side ours = bench::Side::process(
            "mergePDFDocuments", harness.toolCommand("merge", {pdf.toStdString(), pdf2.toStdString(), pdf3.toStdString(),
                                                               ourOut.toStdString()}));
        // Both sides read the three PDFs in place, so only the merged file has to go before each
        // run.
        ours.before([ourOut] { QFile::remove(ourOut); });
        // The tool was found at the start of main, so the optional holds a path. "--" closes the
        // list of page sources, and the name after it is the output.
        bench::Side peer = bench::Side::process(
            "qpdf --empty --pages", bench::commandLine({tool(u"qpdf"_s)->toStdString(), "--empty",
                                                        "--pages", pdf.toStdString(), pdf2.toStdString(), pdf3.toStdString(), "--",
                                                        peerOut.toStdString()}));
        peer.before([peerOut] { QFile::remove(peerOut); });
        harness.compare({"merge", ours, {peer}, 1.05});
    }
    return harness.finish();
}
