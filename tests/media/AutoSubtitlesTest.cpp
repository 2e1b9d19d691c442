// Subtitles made from a clip's speech, end to end: the real ffmpeg extracts the sound and puts the
// subtitles into the video, a stand-in whisper-cli writes the cues the way the real one does.
#include "Velmoras/media/MediaModel.h"
#include "Velmoras/media/MediaStudioModel.h"
#include "tests/media/StudioTestTools.h"
#include "tests/support/LoopbackHttpServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// Two cues over the clip's two seconds; the second segment line says where the speech ends.
const QString kSpeech = u"echo '[00:00:00.000 --> 00:00:01.000]   Bonjour'\n"
                        "echo '[00:00:01.000 --> 00:00:01.500]   tout le monde'\n"
                        "printf '1\\n00:00:00,000 --> 00:00:01,000\\nBonjour\\n\\n2\\n00:00:01,000 --> 00:00:01,500\\ntout le monde\\n' "
                        "> \"$base.srt\"\n"_s;

// Shared bench for the end-to-end runs. SetUp builds a real two-second clip and the three models,
// use() decides which speech tool the studio finds, and a test then calls generateAutoSubtitles()
// and waits in finished(). Results are read from three places: the queue's texts on media, the
// lines gathered in log, and the files left beside the clip.
class AutoSubtitlesTest : public ::testing::Test {
protected:
    // The ASSERTs and GTEST_SKIP return from here early, and gtest then leaves the test body out,
    // so no body meets models that were never made.
    void SetUp() override {
        ASSERT_TRUE(tempRoot.isValid());
        if (!QFileInfo(u"/usr/bin/ffmpeg"_s).isExecutable() || !QFileInfo(u"/usr/bin/ffprobe"_s).isExecutable())
            GTEST_SKIP() << "ffmpeg is not installed";
        // The space and the apostrophe make every path built from this name need quoting on its
        // way to the tools. output() and the .srt names in the tests repeat the same stem, so they
        // change together.
        clip = dir.filePath(u"talk it's.mp4"_s);
        ASSERT_TRUE(test::makeTestClip(clip, 2));
        FeatureContext context;
        // Keeps the error flag with each line, in the order logged, so a test can check both the
        // last line and whether any of them was an error.
        context.appendLog = [this](const QString& line, bool error) { log.append({line, error}); };
        context.languageCode = [] { return u"en"_s; };
        studio = std::make_unique<MediaStudioModel>(context);
        video = std::make_unique<VideoDownloadModel>(context);
        // Takes the other two by reference, so they must exist first and live longer; the order of
        // the members below sees to the second part.
        media = std::make_unique<MediaModel>(context, *studio, *video);
        studio->translationStageDelayMs = 0;
        // One hour in milliseconds, far beyond the 90 s that finished() waits.
        studio->subtitlePreviewDebounceMs = 3600000;  // no preview runs beside the jobs
        use(test::whisperStandIn(dir, u"whisper-cli"_s, kSpeech));
        studio->chooseSubtitleVideo(clip);
        studio->setMediaSubtitleAutoGenerate(true);
    }
    // Replaces the studio's services. An empty whisper makes resolveTool report whisper-cli as
    // absent, while any other name maps to /usr/bin, so "ffmpeg" becomes "/usr/bin/ffmpeg". The
    // lambda holds its own copy of the argument because it is called long after this function has
    // returned. Tests call this again after SetUp to swap the tool for the next run.
    void use(const std::optional<QString>& whisper) {
        MediaStudioModel::StudioServices services;
        services.resolveTool = [whisper](const QString& name) -> std::optional<QString> {
            if (name == u"whisper-cli"_s) return whisper;
            return u"/usr/bin/"_s + name;
        };
        // Finds nothing on purpose: a whisper-cli installed on the machine must not step in when
        // the case says there is none.
        services.findOnPath = [](const QString&) -> std::optional<QString> { return std::nullopt; };
        services.modelsDirectory = dir.filePath(u"models"_s);
        studio->setStudioServices(services);
    }
    // Tells only that the queue went idle within 90 s, not that the run succeeded; a failed or
    // cancelled run ends the wait just as well. Check the status text afterwards.
    bool finished() {
        return test::waitUntil([this] { return !media->mediaQueueBusy(); }, 90000);
    }
    // Gives one line per stream in ffprobe's own field order, not the order asked for: codec name,
    // type, default flag, language. A soft track reads "mov_text,subtitle,1,und". If the probe
    // fails the result is empty, so a check that something is absent needs a positive check next
    // to it.
    QString streams(const QString& path) const {
        QProcess probe;
        probe.start(u"/usr/bin/ffprobe"_s, {u"-v"_s, u"error"_s, u"-show_entries"_s,
                                            u"stream=codec_type,codec_name:stream_disposition=default:stream_tags=language"_s,
                                            u"-of"_s, u"csv=p=0"_s, path});
        probe.waitForFinished(30000);
        return QString::fromUtf8(probe.readAllStandardOutput()).trimmed();
    }
    // A file that can't be opened reads as an empty string, the same as an empty file.
    static QString read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Lists the folders a run leaves in the temporary directory. The pattern has to keep matching
    // the name the runs use, or the emptiness checks would pass without looking at anything.
    QStringList workFolders() const {
        return QDir(QDir::tempPath()).entryList({u"velmoras-autosub-*"_s}, QDir::Dirs | QDir::NoDotAndDotDot);
    }
    QString output() const { return dir.filePath(u"talk it's_subtitled.mp4"_s); }
    // A view side that answers each translation batch, as the main window's task does.
    void answerTranslations(std::function<void(MediaStudioModel&, const QStringList&)> answer) {
        // Must be connected before the run starts. The signal tells of any change of the trigger,
        // so one that leaves it unset is passed over, and the batch is taken only if one is
        // pending. The answer then has to call completeTranslation or failTranslation on the
        // studio, as the two callers do, for the run to go on.
        QObject::connect(studio.get(), &MediaStudioModel::mediaTranslationTriggerChanged, studio.get(), [this, answer] {
            if (!studio->mediaTranslationTrigger()) return;
            if (const std::optional<QStringList> batch = studio->takePendingTranslationRequests()) answer(*studio, *batch);
        });
    }

    struct LogLine {
        QString text;
        bool error;
    };
    // Comes first so that the override is in place before dir and the models are built, and is
    // lifted only after they are gone.
    test::TemporaryRootOverride tempRoot;
    QTemporaryDir dir;
    QString clip;
    QList<LogLine> log;
    // Members are destroyed from the bottom up: media goes before the studio and video it refers
    // to, and log outlives all three, whose context writes into it.
    std::unique_ptr<MediaStudioModel> studio;
    std::unique_ptr<VideoDownloadModel> video;
    std::unique_ptr<MediaModel> media;
};

// The full run with both results switched on: a subtitle track inside the video and an .srt beside
// it. The state just after the start is checked first, then the ending.
TEST_F(AutoSubtitlesTest, ASoftTrackFromSpeechWithTheCuesBesideTheVideo) {
    studio->setMediaSubtitleEmbedMode(MediaSubtitleEmbedMode::soft);
    studio->setMediaSubtitleExportSRT(true);
    QList<double> progress;
    // Each change is recorded as it is signalled, since the values in between would be gone by the
    // time the run has ended.
    QObject::connect(studio.get(), &MediaStudioModel::mediaSubtitleAutoGenProgressChanged, studio.get(),
                     [&] { progress.append(studio->mediaSubtitleAutoGenProgress()); });
    QStringList revealed;
    QObject::connect(studio.get(), &MediaStudioModel::revealRequested, studio.get(), [&](const QString& path) { revealed << path; });
    studio->generateAutoSubtitles();
    // Read without running the event loop: the start itself must set the busy flag, the first
    // status, the 0.02 and the queue item before it returns.
    ASSERT_TRUE(media->mediaQueueBusy());
    EXPECT_EQ(media->mediaQueueStatusText(), u"Extracting audio…"_s);
    EXPECT_DOUBLE_EQ(studio->mediaSubtitleAutoGenProgress(), 0.02);
    ASSERT_EQ(media->mediaQueueItems().size(), 1);
    EXPECT_EQ(media->mediaQueueItems().first().detailText, u"Generating subtitles…"_s);
    studio->generateAutoSubtitles();  // refused while it runs, silently
    ASSERT_TRUE(finished());

    EXPECT_EQ(media->mediaQueueStatusText(), u"Subtitles generated and embedded — file saved."_s) << log.last().text.toStdString();
    EXPECT_EQ(studio->mediaSubtitleAutoGenStatusText(), media->mediaQueueStatusText());
    EXPECT_DOUBLE_EQ(media->mediaQueueProgress(), 1);
    EXPECT_EQ(media->mediaQueueItems().first().state, MediaQueueItemState::done);
    // The speech ends at 1.5 s of 2 s: three quarters of the transcription share.
    EXPECT_TRUE(std::any_of(progress.begin(), progress.end(), [](double p) { return p > 0.5 && p < 0.75; }))
        << "segment lines move the progress (the speech ends three quarters in)";
    // contains() and the check of the last value compare doubles exactly, so the model has to
    // report these very numbers, not close ones.
    EXPECT_TRUE(progress.contains(0.85));
    EXPECT_EQ(progress.last(), 1.0);
    // Tagged undetermined and shown first: the speech's language is not known.
    EXPECT_TRUE(streams(output()).contains(u"mov_text,subtitle,1,und"_s)) << streams(output()).toStdString();
    EXPECT_EQ(read(dir.filePath(u"talk it's_subtitled.srt"_s)),
              u"1\n00:00:00,000 --> 00:00:01,000\nBonjour\n\n2\n00:00:01,000 --> 00:00:01,500\ntout le monde\n"_s);
    // One reveal in the whole run, and for the video, not for the exported cues.
    EXPECT_EQ(revealed, QStringList{output()});
    EXPECT_EQ(log.last().text, u"Auto subtitles: done → "_s + output());
    EXPECT_TRUE(workFolders().isEmpty()) << "the sound and the cues go with the run";
}

// Burn-in has to encode the picture again and leaves no subtitle stream. The .srt name is taken
// beforehand, and that must neither fail the run nor change its status.
TEST_F(AutoSubtitlesTest, BurntInWithTheStyleOfTheMomentAndAnExportThatNeverReplaces) {
    studio->setMediaSubtitleEmbedMode(MediaSubtitleEmbedMode::burnIn);
    studio->setMediaSubtitleExportSRT(true);
    const QString kept = dir.filePath(u"talk it's_subtitled.srt"_s);
    {
        QFile f(kept);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("mine");
    }
    studio->generateAutoSubtitles();
    ASSERT_TRUE(finished());
    EXPECT_EQ(media->mediaQueueStatusText(), u"Subtitles generated and embedded — file saved."_s) << log.last().text.toStdString();
    // Also shows that the probe gave an answer, which the check for a missing subtitle stream
    // below relies on.
    EXPECT_TRUE(streams(output()).startsWith(u"h264"_s)) << streams(output()).toStdString();
    EXPECT_FALSE(streams(output()).contains(u"subtitle"_s)) << "drawn into the picture, no track";
    EXPECT_EQ(read(kept), u"mine"_s) << "an existing file beside the video is left alone";
}

// One way for a run to end without a video. The two texts also choose the checks: an empty status
// means the run is refused before the queue takes an item, and an empty loggedError means that no
// logged line may be an error.
struct EndingCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::optional<QString> whisper;  // the stand-in's body; none: no whisper-cli at all
    // Points the studio at a path with no file, so the run fails at the sound, before the speech
    // tool matters.
    bool missingVideo;
    QString status;         // empty: the run never starts
    QString loggedError;    // the error line logged, if any
};

// Adds the parameter through WithParamInterface, because the base fixture already is a
// ::testing::Test and TestWithParam would bring in a second one.
class AutoSubtitleEndingTest : public AutoSubtitlesTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(AutoSubtitleEndingTest, EndsWithoutAnOutput) {
    const EndingCase& c = GetParam();
    // Takes the place of the tool SetUp installed. The explicit optional is needed because a plain
    // QString and nullopt have no common type for the conditional.
    use(c.whisper ? std::optional<QString>(test::whisperStandIn(dir, u"stand-in"_s, *c.whisper)) : std::nullopt);
    if (c.missingVideo) studio->setMediaSubtitleVideoPath(dir.filePath(u"gone.mp4"_s));
    studio->generateAutoSubtitles();
    // Refused at once, so there is nothing to wait for and no item in the queue.
    if (c.status.isEmpty()) {
        EXPECT_FALSE(media->mediaQueueBusy());
        EXPECT_TRUE(media->mediaQueueItems().isEmpty());
    } else {
        ASSERT_TRUE(finished());
        EXPECT_EQ(media->mediaQueueStatusText(), c.status);
        EXPECT_EQ(studio->mediaSubtitleAutoGenStatusText(), c.status);
        ASSERT_EQ(media->mediaQueueItems().size(), 1);
        EXPECT_EQ(media->mediaQueueItems().first().state, MediaQueueItemState::failed);
    }
    // Goes through the whole log, so an ending that is no error, such as NoSpeech, may still log
    // ordinary lines.
    if (c.loggedError.isEmpty()) {
        for (const LogLine& line : log) EXPECT_FALSE(line.error) << line.text.toStdString();
    } else {
        ASSERT_FALSE(log.isEmpty());
        EXPECT_TRUE(log.last().error);
        EXPECT_EQ(log.last().text, c.loggedError);
    }
    // Holds for every case, started or not: no half-made video and no working folder.
    EXPECT_FALSE(QFileInfo::exists(output()));
    EXPECT_TRUE(workFolders().isEmpty());
}

// NoSpeech prints a segment with no text and exits with 0, so the ending comes from the empty
// result and not from the exit code. ToolCrashes exits with 3, and its stderr text turns up twice:
// after "Error: " in the status and after "whisper-cli failed: " in the log. NoSound keeps the
// ordinary speech body, so the missing video is the only thing wrong.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoSubtitleEndingTest,
    ::testing::Values(
        EndingCase{"NoTool", std::nullopt, false, {}, u"Auto subtitles: whisper utility not found."_s},
        EndingCase{"NoSpeech", u"echo '[00:00:00.000 --> 00:00:02.000]'\nexit 0\n"_s, false, u"No speech detected in the audio."_s, {}},
        EndingCase{"ToolCrashes", u"echo 'whisper_init: failed to load model' >&2; exit 3\n"_s, false,
                   u"Error: whisper_init: failed to load model"_s,
                   u"Auto subtitles: whisper-cli failed: whisper_init: failed to load model"_s},
        EndingCase{"NoSound", kSpeech, true, u"Error: could not extract audio."_s, {}}),
    [](const ::testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

// The target "de" shows up in two forms: the track carries the three-letter tag "ger", the
// exported file the suffix "_de".
TEST_F(AutoSubtitlesTest, TranslatedCuesAreTaggedAndNamedByTheirLanguage) {
    studio->setMediaSubtitleEmbedMode(MediaSubtitleEmbedMode::soft);
    studio->setMediaSubtitleExportSRT(true);
    studio->setMediaSubtitleTranslateEnabled(true);
    studio->setMediaSubtitleTranslateTargetLang(u"de"_s);
    // Both cues arrive in one batch, in cue order and as bare text without times; the answer gives
    // back as many lines in the same order.
    answerTranslations([](MediaStudioModel& m, const QStringList& batch) {
        EXPECT_EQ(batch, (QStringList{u"Bonjour"_s, u"tout le monde"_s}));
        m.completeTranslation({u"Guten Tag"_s, u"alle zusammen"_s});
    });
    studio->generateAutoSubtitles();
    ASSERT_TRUE(finished());
    EXPECT_EQ(media->mediaQueueStatusText(), u"Subtitles generated and embedded — file saved."_s) << log.last().text.toStdString();
    EXPECT_TRUE(streams(output()).contains(u"mov_text,subtitle,1,ger"_s)) << streams(output()).toStdString();
    EXPECT_TRUE(read(dir.filePath(u"talk it's_subtitled_de.srt"_s)).contains(u"alle zusammen"_s));
}

// A translation that fails doesn't fail the run. It ends with the usual success text, but the
// track is tagged "und" and the .srt has no language suffix, as if no translation had been asked
// for.
TEST_F(AutoSubtitlesTest, AFailedTranslationKeepsTheOriginalCuesUnderNoLanguage) {
    studio->setMediaSubtitleEmbedMode(MediaSubtitleEmbedMode::soft);
    studio->setMediaSubtitleExportSRT(true);
    studio->setMediaSubtitleTranslateEnabled(true);
    studio->setMediaSubtitleTranslateTargetLang(u"de"_s);
    answerTranslations([](MediaStudioModel& m, const QStringList&) { m.failTranslation(u"language pair unavailable"_s); });
    studio->generateAutoSubtitles();
    ASSERT_TRUE(finished());
    EXPECT_EQ(media->mediaQueueStatusText(), u"Subtitles generated and embedded — file saved."_s);
    EXPECT_TRUE(streams(output()).contains(u"mov_text,subtitle,1,und"_s)) << streams(output()).toStdString();
    EXPECT_TRUE(read(dir.filePath(u"talk it's_subtitled.srt"_s)).contains(u"tout le monde"_s));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(u"talk it's_subtitled_de.srt"_s))) << "not named after a language it is not in";
    QStringList lines;
    // The whole log is searched, because the run goes on after the failed translation and logs
    // more.
    for (const LogLine& line : log) lines << line.text;
    EXPECT_TRUE(lines.contains(u"Subtitle translation failed: language pair unavailable"_s)) << lines.join(u'\n').toStdString();
}

TEST_F(AutoSubtitlesTest, TheQueuesCancelStopsTheSpeechToolAndTheNextRunIsUntouched) {
    // The sleep comes before any segment line, so the run is still transcribing when the cancel
    // arrives.
    use(test::whisperStandIn(dir, u"slow"_s, u"sleep 30\n"_s + kSpeech));
    studio->setMediaSubtitleEmbedMode(MediaSubtitleEmbedMode::soft);
    studio->generateAutoSubtitles();
    // Waits until the speech tool's stage has begun; cancelling earlier would stop the sound
    // extraction instead.
    ASSERT_TRUE(test::waitUntil([this] { return studio->mediaSubtitleAutoGenStatusText() == u"Transcription in progress…"_s; }, 30000));
    media->cancelMediaQueue();
    // The queue is free as soon as cancelMediaQueue() returns, while the studio's run is still
    // winding down. finished() would be true at once here, so the wait below watches the studio's
    // own status.
    EXPECT_FALSE(media->mediaQueueBusy());
    EXPECT_EQ(media->mediaQueueStatusText(), u"Optimization cancelled."_s);
    // The 20 s limit is shorter than the 30 s sleep, so waiting for the tool to end by itself
    // could not pass.
    ASSERT_TRUE(test::waitUntil([this] { return studio->mediaSubtitleAutoGenStatusText() == u"Subtitle generation cancelled."_s; }, 20000))
        << "the tool stops at once rather than after its 30 s";
    EXPECT_EQ(media->mediaQueueStatusText(), u"Optimization cancelled."_s) << "the cancelled run writes no ending of its own";
    EXPECT_FALSE(QFileInfo::exists(output()));
    EXPECT_TRUE(workFolders().isEmpty());

    // A fresh script under another name, so the second run shares nothing with the slow one but
    // the models.
    use(test::whisperStandIn(dir, u"quick"_s, kSpeech));
    studio->generateAutoSubtitles();
    ASSERT_TRUE(finished());
    EXPECT_EQ(media->mediaQueueStatusText(), u"Subtitles generated and embedded — file saved."_s);
}

// Two refusals in turn: with the queue busy the call does nothing and logs nothing; with the queue
// free but no video it logs a line and still starts nothing.
TEST_F(AutoSubtitlesTest, NothingStartsWhileTheQueueRunsAnotherJob) {
    // Stands in for another job by setting the flag alone, so no item is added and the list must
    // stay empty.
    media->setMediaQueueBusy(true);
    studio->generateAutoSubtitles();
    EXPECT_TRUE(media->mediaQueueItems().isEmpty());
    EXPECT_TRUE(log.isEmpty());
    media->setMediaQueueBusy(false);
    studio->setMediaSubtitleVideoPath(QString());
    studio->generateAutoSubtitles();
    // Has to be fatal, since last() on an empty list is not allowed.
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.last().text, u"Auto subtitles: no video selected."_s);
    EXPECT_FALSE(media->mediaQueueBusy());
}

}  // namespace
