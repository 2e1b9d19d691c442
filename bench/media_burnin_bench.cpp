// Subtitle burn-in: the suite's renderer (the cues parsed, the caption script written, ffmpeg
// with its progress read, the file put in place) against the identical ffmpeg -vf ass= line on
// the same generated script, for a 200-cue SRT file on a generated clip. Both sides are
// processes.
#include "bench/harness/BenchHarness.h"
#include "Velmoras/media/engine/SubtitleFiles.h"
#include "Velmoras/media/engine/SubtitleRendering.h"
#include "Velmoras/media/engine/MediaPlacementJournal.h"
#include "Velmoras/media/engine/SubtitleVideoJob.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// Times two ways of burning the same 200 cues into the same clip, each as a child process, and
// judges the median ratio at 1.05. Started as the tool `burn`, the program only runs burnTool and
// leaves with its status; otherwise main makes the inputs and hands both sides to the harness. The
// sides meet only through files in one temporary folder, ours starting from SRT text and the peer
// from a finished script, so the inputs must be written before compare() runs.
const QString ffmpeg = u"/usr/bin/ffmpeg"_s;
const QString ffprobe = u"/usr/bin/ffprobe"_s;

// ours: <video> <srt> <output>
int burnTool(const std::vector<std::string>& arguments) {
    if (arguments.size() < 3) return 2;
    // QCoreApplication keeps references to argc and argv, so these locals are declared before it
    // and outlive it.
    int argc = 1;
    char name[] = "burn-in";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    const SubtitleVideoJob job({SubtitleVideoJob::standardRunner(), ffmpeg, ffprobe, false, MediaPlacementJournal::standard()});
    const QList<SubtitleCue> cues = SubtitleFiles::parseSRTFile(QString::fromStdString(arguments[1]));
    // A text here means failure: it becomes exit status 1, which the harness takes as a failed
    // run, and the text itself is dropped.
    const std::optional<QString> error =
        job.burnIn(QString::fromStdString(arguments[0]), cues, QString::fromStdString(arguments[2]), MediaSubtitleStyle{}, [](double) {});
    return error ? 1 : 0;
}

// Cuts to whole milliseconds, then takes each field by division and remainder: 61.25 s is 61250
// ms, which gives 1 minute, 1 second and 250 ms, so 00:01:01,250.
QString srtTime(double s) {
    const int ms = int(s * 1000);
    return u"%1:%2:%3,%4"_s.arg(ms / 3600000, 2, 10, QChar(u'0'))
        .arg((ms / 60000) % 60, 2, 10, QChar(u'0'))
        .arg((ms / 1000) % 60, 2, 10, QChar(u'0'))
        .arg(ms % 1000, 3, 10, QChar(u'0'));
}

}  // namespace

int main(int argc, char** argv) {
    bench::BenchHarness harness(argc, argv);
    harness.tool("burn", burnTool);
    // Must stay ahead of the set-up: the child enters this same main and would otherwise build a
    // clip and start a comparison of its own.
    if (const auto code = harness.runToolIfAsked()) return *code;
    if (!QFileInfo(ffmpeg).isExecutable() || !QFileInfo(ffprobe).isExecutable()) {
        std::fprintf(stderr, "media_burnin_bench: ffmpeg is not installed\n");
        return 2;
    }
    QTemporaryDir dir(QString::fromStdString(harness.scratchParent(false)) + u"/velmoras-burnin-bench-XXXXXX"_s);
    if (!dir.isValid()) return 2;
    QCoreApplication application(argc, argv);
    const QString root = QDir(dir.path()).canonicalPath();
    const QString clip = root + u"/clip.mp4"_s;
    if (!bench::runCommand(bench::commandLine({ffmpeg.toStdString(), "-v", "error", "-y", "-f", "lavfi", "-i",
                                               "testsrc2=size=1280x720:rate=30", "-f", "lavfi", "-i", "sine=frequency=440", "-t",
                                               "40", "-c:v", "libx264", "-crf", "20", "-pix_fmt", "yuv420p", "-c:a", "aac",
                                               clip.toStdString()}))
             .ok())
        return 2;
    // 200 cues of 0.2 s over the 40 s clip, some of two lines.
    QString srt;
    QList<SubtitleCue> cues;
    for (int i = 0; i < 200; ++i) {
        // Each cue fills 0.19 s of its 0.2 s slot, so neighbours do not overlap; the last, i =
        // 199, runs from 39.8 to 39.99 s, inside the clip.
        const double start = i * 0.2;
        const QString text = i % 3 == 0 ? u"Cue %1 with a longer line\nand a second one"_s.arg(i + 1) : u"Cue number %1"_s.arg(i + 1);
        srt += QString::number(i + 1) + u'\n' + srtTime(start) + u" --> "_s + srtTime(start + 0.19) + u'\n' + text + u"\n\n"_s;
        cues.append({start, start + 0.19, text});
    }
    const QString srtPath = root + u"/cues.srt"_s;
    {
        QFile f(srtPath);
        if (!f.open(QIODevice::WriteOnly)) return 2;
        f.write(srt.toUtf8());
    }
    // The peer reads the very script our side writes for this clip.
    const QString assPath = root + u"/cues.ass"_s;
    {
        QFile f(assPath);
        if (!f.open(QIODevice::WriteOnly)) return 2;
        // 1280 and 720 repeat the size of the generated clip; change them together.
        f.write(assSubtitleDocument(cues, MediaSubtitleStyle{}, 1280, 720, SubtitleVideoJob::faceTextWidth).toUtf8());
    }
    const QString ours = root + u"/ours.mp4"_s;
    const QString peerOut = root + u"/peer.mp4"_s;
    const SubtitleOutputContainer mp4 = subtitleOutputContainer(u"mp4"_s);
    QStringList peerArgs = SubtitleVideoJob::burnInArguments(clip, assPath, peerOut, mp4);
    std::vector<std::string> peerLine{ffmpeg.toStdString()};
    for (const QString& a : peerArgs) peerLine.push_back(a.toStdString());

    bench::Side side = bench::Side::process("burnInSubtitles",
                                            harness.toolCommand("burn", {clip.toStdString(), srtPath.toStdString(), ours.toStdString()}));
    // Removing the old file gives the check its meaning: a missing file has size 0, so output of
    // an earlier run cannot pass for this one.
    side.before([ours] { QFile::remove(ours); }).check([ours]() -> bench::RunOutcome {
        return QFileInfo(ours).size() > 0 ? bench::RunOutcome{} : bench::RunOutcome{"no output"};
    });
    bench::Side peer = bench::Side::process("ffmpeg -vf ass= (the same script)", bench::commandLine(peerLine));
    peer.before([peerOut] { QFile::remove(peerOut); }).check([peerOut]() -> bench::RunOutcome {
        return QFileInfo(peerOut).size() > 0 ? bench::RunOutcome{} : bench::RunOutcome{"no output"};
    });
    harness.compare({"burn-in 200 cues 720p 40 s", side, {peer}, 1.05});
    return harness.finish();
}
