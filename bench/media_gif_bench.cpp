// GIF studio: one export through the studio model (the draft, the queue row, the real executor,
// progress from every status line, the result and the history) against the identical ffmpeg
// line run directly under the same shell, on a generated 1080p clip of 10 s. Both sides are
// processes.
#include "bench/harness/BenchHarness.h"
#include "Velmoras/media/MediaModel.h"
#include "Velmoras/media/MediaStudioModel.h"
#include "Velmoras/media/engine/GifExport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// Exports one clip to GIF in two kinds of child process and judges the median ratio at 1.03. main
// points HOME and the videos folder into a temporary folder and makes the clip; our side is this
// program started again as the tool `export`, which inherits that environment, drives the studio
// model through the event loop and reports by exit status. The peer's line comes from a draft
// built in main, so the end point of 10 s is set in two places that must agree.
const QString ffmpeg = u"/usr/bin/ffmpeg"_s;

// ours: <source clip>; the GIF goes to the studio's folder under HOME.
int exportTool(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return 2;
    int argc = 1;
    char name[] = "gif-export";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    FeatureContext context;
    context.appendLog = [](const QString&, bool) {};
    context.languageCode = [] { return u"en"_s; };
    MediaStudioModel studio(context);
    VideoDownloadModel video(context);
    MediaModel media(context, studio, video);
    MediaStudioModel::StudioServices services;
    // Only ffmpeg resolves here; a request for another tool gets nothing.
    services.resolveTool = [](const QString& tool) -> std::optional<QString> {
        if (tool == u"ffmpeg"_s) return ffmpeg;
        return std::nullopt;
    };
    studio.setStudioServices(services);
    studio.chooseGIFStudioSource(QString::fromStdString(arguments[0]));
    studio.setGIFDraftValue(u"outPointSeconds"_s, 10.0);
    studio.startGIFExport();
    // A queue that is idle right after the start counts as a failed export. Otherwise the loop
    // below has to pump events itself, as no exec() runs in this process.
    if (!media.mediaQueueBusy()) return 1;
    while (media.mediaQueueBusy()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return !media.mediaLastResults().isEmpty() && media.mediaLastResults().first().success ? 0 : 1;
}

// With `nonomatch`, zsh passes on a pattern that matches no file instead of failing. The peer's
// line below gets the same prefix.
bool shell(const QString& line) {
    return bench::runCommand(bench::commandLine({"/bin/zsh", "-lc", QString(u"setopt nonomatch; "_s + line).toStdString()})).ok();
}

}  // namespace

int main(int argc, char** argv) {
    bench::BenchHarness harness(argc, argv);
    harness.tool("export", exportTool);
    // The child leaves here, still with the HOME its parent set; further down it would replace it
    // with a new folder.
    if (const auto code = harness.runToolIfAsked()) return *code;
    if (!QFileInfo(ffmpeg).isExecutable()) {
        std::fprintf(stderr, "media_gif_bench: ffmpeg is not installed\n");
        return 2;
    }
    QTemporaryDir dir(QString::fromStdString(harness.scratchParent(false)) + u"/velmoras-gif-bench-XXXXXX"_s);
    if (!dir.isValid()) return 2;
    const QString root = QDir(dir.path()).canonicalPath();
    const QString home = root + u"/home"_s;
    QDir().mkpath(home);
    // Set before the first child process starts, since children take their environment from this
    // one.
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_VIDEOS_DIR", QFile::encodeName(home + u"/Videos"_s));
    QCoreApplication application(argc, argv);

    const QString clip = root + u"/clip.mp4"_s;
    if (!shell(u"/usr/bin/ffmpeg -v error -y -f lavfi -i testsrc2=size=1920x1080:rate=30 -t 10 -c:v libx264 -crf 20 "
               "-pix_fmt yuv420p '"_s + clip + u"'"_s))
        return 2;
    // Must name the place the studio exports to, below XDG_VIDEOS_DIR as set above; the check
    // looks for clip.gif there and reports "no GIF" otherwise.
    const QString studioFolder = home + u"/Videos/Velmoras/GIF-Studio"_s;
    const QString ourGif = studioFolder + u"/clip.gif"_s;
    const QString peerGif = root + u"/peer.gif"_s;
    MediaGIFDraft draft;
    draft.outPointSeconds = 10;
    const QString line = gifExportCommandLine(ffmpeg, clip, *GifExportSettings::fromDraft(draft), peerGif);

    bench::Side ours = bench::Side::process("startGIFExport", harness.toolCommand("export", {clip.toStdString()}));
    // The whole folder goes before each run, so a GIF from the previous run cannot satisfy the
    // check.
    ours.before([studioFolder] { QDir(studioFolder).removeRecursively(); }).check([ourGif]() -> bench::RunOutcome {
        return QFileInfo(ourGif).size() > 0 ? bench::RunOutcome{} : bench::RunOutcome{"no GIF"};
    });
    bench::Side peer = bench::Side::process(
        "the identical ffmpeg line", bench::commandLine({"/bin/zsh", "-lc", QString(u"setopt nonomatch; "_s + line).toStdString()}));
    peer.before([peerGif] { QFile::remove(peerGif); }).check([peerGif, ourGif]() -> bench::RunOutcome {
        if (QFileInfo(peerGif).size() <= 0) return bench::RunOutcome{"no GIF"};
        return bench::RunOutcome{};
    });
    harness.compare({"GIF export 1080p 10 s", ours, {peer}, 1.03});
    return harness.finish();
}
