// Transcription end to end: the real ffmpeg extracts the sound of a generated clip, and a
// stand-in whisper-cli (a small script) answers the way the real one does.
#include "Velmoras/media/MediaModel.h"
#include "Velmoras/media/MediaStudioModel.h"
#include "Velmoras/media/engine/TranscriptionRun.h"
#include "tests/media/StudioTestTools.h"
#include "tests/support/LoopbackHttpServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// One line the model logged, kept so that tests can read the last message.
struct LogLine {
    QString text;
    bool error;
};

// The bodies used below read $wav and $base, so the script built around them has to set both: the
// extracted sound, and the output path without its ending.
QString standIn(const QTemporaryDir& dir, const QString& name, const QString& body) {
    return test::whisperStandIn(dir, name, body);
}

// SetUp makes a clip and wires the models; a test then calls use() to choose the whisper-cli,
// starts a run and waits in finished(). Runs go on in the background, so results may be read once
// finished() has returned true.
class TranscriptionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tempRoot.isValid());
        // Skipping in SetUp also keeps the test body from running, so nothing below needs to check
        // for ffmpeg again.
        if (!QFileInfo(u"/usr/bin/ffmpeg"_s).isExecutable()) GTEST_SKIP() << "ffmpeg is not installed";
        // The space and the apostrophe make every run depend on correct shell quoting.
        clip = dir.filePath(u"talk it's.mp4"_s);
        QProcess make;
        // Two seconds of a tone with a plain 32 x 32 picture, so the run has a real video to take
        // the sound from.
        make.start(u"/usr/bin/ffmpeg"_s, {u"-v"_s, u"error"_s, u"-f"_s, u"lavfi"_s, u"-i"_s, u"sine=duration=2"_s, u"-f"_s, u"lavfi"_s,
                                          u"-i"_s, u"color=size=32x32:duration=2"_s, u"-shortest"_s, u"-c:v"_s, u"libx264"_s, u"-c:a"_s,
                                          u"aac"_s, clip});
        ASSERT_TRUE(make.waitForFinished(60000));
        ASSERT_EQ(make.exitCode(), 0);
        FeatureContext context;
        context.appendLog = [this](const QString& line, bool error) { log.append({line, error}); };
        context.languageCode = [] { return u"en"_s; };
        studio = std::make_unique<MediaStudioModel>(context);
        video = std::make_unique<VideoDownloadModel>(context);
        media = std::make_unique<MediaModel>(context, *studio, *video);
    }
    void use(const std::optional<QString>& whisper) {
        MediaStudioModel::StudioServices services;
        services.resolveTool = [whisper](const QString& name) -> std::optional<QString> {
            if (name == u"ffmpeg"_s) return u"/usr/bin/ffmpeg"_s;
            if (name == u"whisper-cli"_s) return whisper;
            return std::nullopt;
        };
        services.findOnPath = [](const QString&) -> std::optional<QString> { return std::nullopt; };
        services.modelsDirectory = dir.filePath(u"models"_s);
        studio->setStudioServices(services);
    }
    bool finished() {
        // Busy falls on success, on error and on cancelling alike, so the status must be checked
        // afterwards. False means 30 seconds went by.
        return test::waitUntil([this] { return !studio->mediaTranscriptionBusy(); }, 30000);
    }
    // The private work folders present now. Tests compare with an earlier list instead of
    // expecting none.
    QStringList leftovers() const {
        return QDir(QDir::tempPath()).entryList({u"velmoras-transcription-*"_s}, QDir::Dirs | QDir::NoDotAndDotDot);
    }
    // Declared first, so it is built before the temporary folder below and outlives it.
    test::TemporaryRootOverride tempRoot;
    QTemporaryDir dir;
    QString clip;
    QList<LogLine> log;
    std::unique_ptr<MediaStudioModel> studio;
    std::unique_ptr<VideoDownloadModel> video;
    // Built from references to studio and video, so it is declared after them and destroyed first.
    std::unique_ptr<MediaModel> media;
};

TEST_F(TranscriptionTest, TheStandInsTextArrivesWithItsWordCount) {
    const QStringList before = leftovers();
    QString seen = dir.filePath(u"seen"_s);
    use(standIn(dir, u"whisper-cli"_s,
                u"ls -ld \"$(dirname \"$wav\")\" | cut -c1-10 > '"_s + seen + u"'\n"
                "echo '[00:00:00.000 --> 00:00:01.000]   bonjour'\n"
                "echo '[00:00:01.000 --> 00:00:02.000]   le monde'\n"
                "printf '  bonjour le\\n monde  \\n' > \"$base.txt\"\n"_s));
    studio->chooseTranscriptionSource(clip);
    studio->startTranscription();
    // Busy and the first status are set within the call, before any tool has finished.
    EXPECT_TRUE(studio->mediaTranscriptionBusy());
    EXPECT_EQ(studio->mediaTranscriptionStatusText(), u"Extracting audio…"_s);
    studio->startTranscription();  // refused while one runs
    ASSERT_TRUE(finished());
    // Space around the whole text is trimmed, while the line break and the space inside it stay.
    // The count splits on both, giving 3 words.
    EXPECT_EQ(studio->mediaTranscriptionText(), u"bonjour le\n monde"_s);
    EXPECT_EQ(studio->mediaTranscriptionStatusText(), u"Transcription complete — 3 words."_s);
    EXPECT_DOUBLE_EQ(studio->mediaTranscriptionProgress(), 1.0);
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.last().text, u"Transcription completed."_s);
    QFile mode(seen);
    ASSERT_TRUE(mode.open(QIODevice::ReadOnly));
    EXPECT_EQ(mode.readAll().trimmed(), QByteArray("drwx------")) << "the sound and text lie in a private folder";
    EXPECT_EQ(leftovers(), before) << "the private folder goes at the end";
}

// One model goes through all the cases in turn, so each run must also replace the status left by
// the one before.
TEST_F(TranscriptionTest, EndingsOtherThanText) {
    struct Case {
        const char* name;
        std::optional<QString> body;  // none: no whisper-cli at all
        QString source;
        QString status;
    };
    for (const Case& c : {Case{"NoTool", std::nullopt, clip, u"Error: whisper utility not found."_s},
                          Case{"Silent", u"exit 0\n"_s, clip, u"No speech detected in the audio."_s},
                          Case{"Crashes", u"echo 'whisper_init: failed to load model' >&2; exit 3\n"_s, clip,
                               u"Error: whisper_init: failed to load model"_s},
                          Case{"SaysError", u"echo 'error: failed to initialize whisper context' >&2; exit 3\n"_s, clip,
                               u"Error: failed to initialize whisper context"_s},
                          Case{"NoSound", u"exit 0\n"_s, dir.filePath(u"missing.mp4"_s), u"Error: could not extract audio."_s}}) {
        SCOPED_TRACE(c.name);
        use(c.body ? std::optional<QString>(standIn(dir, QString::fromLatin1(c.name), *c.body)) : std::nullopt);
        studio->chooseTranscriptionSource(c.source);
        studio->startTranscription();
        ASSERT_TRUE(finished());
        EXPECT_EQ(studio->mediaTranscriptionStatusText(), c.status);
        EXPECT_TRUE(studio->mediaTranscriptionText().isEmpty());
    }
}

TEST_F(TranscriptionTest, ACancelledRunsLateEndLeavesTheNextRunAlone) {
    // Slow enough to be cancelled halfway; left alone, it would write its text a second later.
    const QString slow = standIn(dir, u"slow"_s, u"sleep 1; echo late > \"$base.txt\"\n"_s);
    use(slow);
    studio->chooseTranscriptionSource(clip);
    studio->startTranscription();
    ASSERT_TRUE(test::waitUntil([this] { return studio->mediaTranscriptionStatusText() != u"Extracting audio…"_s; }, 20000));
    studio->cancelTranscription();
    // Cancelling frees the model at once, without waiting for the tool to end, so the next run can
    // start straight away.
    EXPECT_FALSE(studio->mediaTranscriptionBusy());
    EXPECT_EQ(studio->mediaTranscriptionStatusText(), u"Transcription cancelled."_s);
    use(standIn(dir, u"quick"_s, u"echo 'fresh words' > \"$base.txt\"\n"_s));
    studio->startTranscription();
    ASSERT_TRUE(finished());
    // The condition is never true, so this is a plain wait of 1.2 seconds with events running. It
    // outlasts the slow script's sleep, giving a late end the chance to overwrite the new text.
    test::waitUntil([] { return false; }, 1200);
    EXPECT_EQ(studio->mediaTranscriptionText(), u"fresh words"_s);
    EXPECT_EQ(studio->mediaTranscriptionStatusText(), u"Transcription complete — 2 words."_s);
}

TEST_F(TranscriptionTest, ExportNamesAndWritesTheText) {
    studio->setMediaTranscriptionSourcePath(u"/x/Interview.final.mov"_s);
    // Only the last ending is cut, so "Interview.final.mov" keeps its inner dot.
    EXPECT_EQ(studio->defaultTranscriptionFileName(), u"Interview.final_transcription"_s);
    studio->setMediaTranscriptionSourcePath(u"/x/recording"_s);
    // A source without an ending gives the plain name, the same as no source at all.
    EXPECT_EQ(studio->defaultTranscriptionFileName(), u"transcription"_s);
    studio->setMediaTranscriptionSourcePath(QString());
    EXPECT_EQ(studio->defaultTranscriptionFileName(), u"transcription"_s);
    const QString target = dir.filePath(u"notes"_s);
    // The text is still empty, so no file may appear. The target has no ending; the export adds
    // ".txt".
    studio->exportTranscription(target);
    EXPECT_FALSE(QFile::exists(target + u".txt"_s)) << "nothing to export";
    studio->setMediaTranscriptionText(u"déjà vu"_s);
    studio->exportTranscription(target);
    QFile f(target + u".txt"_s);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Accented letters show that the file is written as UTF-8.
    EXPECT_EQ(QString::fromUtf8(f.readAll()), u"déjà vu"_s);
    EXPECT_EQ(log.last().text, u"Transcription exported → "_s + target + u".txt"_s);
}

TEST(TranscriptionLines, ToolsGetQuotedPathsAndTheWavItsLength) {
    TranscriptionRun::Request r{u"/t/ffmpeg"_s, u"/t/whisper-cli"_s, u"/v/it's.mp4"_s, u"/m/ggml-base.bin"_s,
                                TranscriptionRun::Output::text, {}};
    // A single quote cannot stand inside single quotes, so the path closes them, adds the
    // apostrophe in double quotes and opens them again.
    EXPECT_EQ(TranscriptionRun::extractionLine(r, u"/w/a.wav"_s),
              u"'/t/ffmpeg' -y -i '/v/it'\"'\"'s.mp4' -ar 16000 -ac 1 -acodec pcm_s16le '/w/a.wav'"_s);
    EXPECT_EQ(TranscriptionRun::transcriptionLine(r, u"/w/a.wav"_s, u"/w/a"_s),
              u"'/t/whisper-cli' -m '/m/ggml-base.bin' -f '/w/a.wav' --output-txt --output-file '/w/a' --language auto"_s);
    // Subtitles change just the output option; the model, the sound and the language stay the
    // same.
    r.output = TranscriptionRun::Output::subtitles;
    EXPECT_EQ(TranscriptionRun::transcriptionLine(r, u"/w/a.wav"_s, u"/w/a"_s),
              u"'/t/whisper-cli' -m '/m/ggml-base.bin' -f '/w/a.wav' --output-srt --output-file '/w/a' --language auto"_s);
    EXPECT_TRUE(TranscriptionRun::fileStem(r.output).startsWith(u"velmor_autosub_"_s));
    QTemporaryDir dir;
    // The length is given because the text holds zero bytes, which would otherwise end it after
    // "RIFF".
    QByteArray wav("RIFF\0\0\0\0WAVEfmt ", 16);
    QByteArray fmt(16, '\0');
    const quint32 sixteen = 16;
    wav.append(reinterpret_cast<const char*>(&sixteen), 4);
    qToLittleEndian<quint16>(1, fmt.data());
    qToLittleEndian<quint16>(1, fmt.data() + 2);
    qToLittleEndian<quint32>(16000, fmt.data() + 4);
    // Bytes per second: 16000 samples of one channel at 2 bytes each. The fields after it stay
    // zero.
    qToLittleEndian<quint32>(32000, fmt.data() + 8);
    wav.append(fmt);
    wav.append("data");
    // 48000 bytes of sound at 32000 bytes a second last 1.5 seconds, the length expected below.
    const quint32 bytes = 48000;
    wav.append(reinterpret_cast<const char*>(&bytes), 4);
    wav.append(QByteArray(48000, '\0'));
    QFile f(dir.filePath(u"x.wav"_s));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(wav);
    // Closing writes out what is still buffered, so the reader finds the whole file.
    f.close();
    EXPECT_DOUBLE_EQ(TranscriptionRun::wavDurationSeconds(f.fileName()), 1.5);
    // A missing file counts as zero seconds, not as an error.
    EXPECT_DOUBLE_EQ(TranscriptionRun::wavDurationSeconds(dir.filePath(u"none.wav"_s)), 0);
}

}  // namespace
