/*
 * Exercises GIF export and icon pack generation through real models, with a scripted runner in
 * place of the command-line tools. The studio model starts a job, the runner writes, fails or
 * waits as told, and the outcome is read back from the queue in the media model, the history in
 * the video model, and the captured log. A job goes on after its start call returns, so the tests
 * wait for a state before checking it. The gate must be set before a job starts and opened before
 * the test can finish. Start-up settlement of leftover folders is checked against a real journal
 * on disk.
 */
#include "Velmoras/core/stores/Journal.h"
#include "Velmoras/media/MediaModel.h"
#include "Velmoras/media/MediaResultCards.h"
#include "Velmoras/media/MediaStudioModel.h"
#include "Velmoras/media/engine/MediaOutputLocations.h"
#include "Velmoras/media/engine/MediaPlacementJournal.h"
#include "tests/media/MediaTestTools.h"
#include "tests/media/StudioTestTools.h"
#include "tests/support/LoopbackHttpServer.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QWaitCondition>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>

using namespace Qt::StringLiterals;
using namespace velmoras;
using State = MediaQueueItemState;

namespace {

// One captured call of the context's appendLog; the flag tells a refusal or failure from a success
// line with similar words.
struct LogLine {
    QString text;
    bool error;
};

// Tools that write what the line asks for; a gated line waits until released or stopped.
class StudioTools {
public:
    // Atomic because a test changes it while a run may be reading it on another thread. A run
    // reads it once, after its progress lines, so setting it later does not stop a run that has
    // already passed.
    std::atomic<bool> gated{false};
    // While set, a cancelled token does not end the wait at the gate. The run still notices the
    // cancel afterwards, so it ends as interrupted once it is let go.
    std::atomic<bool> ignoreCancel{false};
    // Handed over before the gate, so a test can look at the progress they cause while the tool is
    // held. Read without the lock: set them before the run starts.
    QStringList progressLines;
    QString failWith;  // set before a run starts: the tool fails with these words and writes nothing

    // Plays one tool call: note the line, report progress, wait if gated, then answer. The exit
    // code is 2 for a cancelled run that was gated and 1 for a scripted failure, and neither
    // leaves an output file. A run that is not gated does not look at the token.
    CommandResult run(const QString& line, const std::function<void(const QString&)>& onLine, const CancellationTokenPtr& cancel) {
        {
            // The lock is held for the append alone. The progress callback below is the model's
            // code, and holding the mutex through it would block waiting() and lines().
            QMutexLocker lock(&mutex_);
            lines_ << line;
        }
        for (const QString& progress : progressLines)
            if (onLine) onLine(progress);
        if (gated) {
            QMutexLocker lock(&mutex_);
            // Counted under the lock, which the wait then gives up, so waiting() can see this run.
            // A cancel does not wake the condition; the 10 ms timeout is what makes the loop look
            // at the token and at ignoreCancel again.
            ++waiting_;
            while (!released_ && !(cancel && cancel->isCancelled() && !ignoreCancel)) changed_.wait(&mutex_, 10);
            --waiting_;
            // Checked after the gate whatever opened it, so a cancelled run that was let go by
            // release() also ends as interrupted and writes nothing.
            if (cancel && cancel->isCancelled()) return {2, {}, u"interrupted"_s};
        }
        if (!failWith.isEmpty()) return {1, {}, failWith};
        // The command line is the sole source of the output path, so the result lands where the
        // model told the tool to write.
        const QString output = test::studioLineOutput(line);
        QFile f(output);
        f.open(QIODevice::WriteOnly);
        // The same few bytes stand for a GIF and for an icon image alike. They are not a decodable
        // picture, so a job passes here without its output being decoded in full.
        f.write(QByteArray("\x89PNG\r\n\x1a\n", 8) + "GIF89a-data");
        return {};
    }
    // Opens the gate for good: the flag is not set back, so later gated runs of the same object
    // pass straight through. All waiting runs are woken, as two jobs can be held at once.
    void release() {
        QMutexLocker lock(&mutex_);
        released_ = true;
        changed_.wakeAll();
    }
    // Number of runs held at the gate now. It drops before the output is written, so zero does not
    // mean that the file is there.
    int waiting() {
        QMutexLocker lock(&mutex_);
        return waiting_;
    }
    // Returns a copy taken under the lock, which the caller can read while another run adds its
    // line.
    QStringList lines() {
        QMutexLocker lock(&mutex_);
        return lines_;
    }

private:
    // Guards the four members below. The two atomic flags do without it, and the progress lines
    // and failure words rely on being set before a run.
    QMutex mutex_;
    QWaitCondition changed_;
    QStringList lines_;
    bool released_ = false;
    int waiting_ = 0;
};

// Builds the three models anew for each test around one set of fake services. The media model is
// given the other two and is declared after them, so it is destroyed first.
class MediaStudioToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        FeatureContext context;
        context.appendLog = [this](const QString& line, bool error) { log.append({line, error}); };
        // Asked at each call, so a test can change the language after the models are built, even
        // between two jobs.
        context.languageCode = [this] { return language; };
        studio = std::make_unique<MediaStudioModel>(context);
        video = std::make_unique<VideoDownloadModel>(context);
        media = std::make_unique<MediaModel>(context, *studio, *video);
        // One hour, far beyond the 20 s waits used here, so a timer tick should not move the
        // progress between two checks.
        media->progressTickMs = 3600000;
        tools = std::make_shared<StudioTools>();
        MediaStudioModel::StudioServices services;
        // Looks at the list at the time of the call, so a test takes a tool away by editing the
        // list. The /t/ prefix makes the resolved path easy to recognise in a command line.
        services.resolveTool = [this](const QString& name) -> std::optional<QString> {
            if (!available.contains(name)) return std::nullopt;
            return u"/t/"_s + name;
        };
        // The command closure holds its own share of the runner instead of the fixture's this
        // pointer, so a run that ends late still has a live object to work on.
        const std::shared_ptr<StudioTools> t = tools;
        services.runCommand = [t](const QString& line, const std::function<void(const QString&)>& onLine,
                                  const CancellationTokenPtr& cancel) { return t->run(line, onLine, cancel); };
        // Takes the size from the file name, since the files hold no picture: 900x512.jpg gives
        // 900 by 512. A name without numbers gives 0 by 0, and the name "unreadable" stands for a
        // failed read. Each call is counted for the caching check.
        services.imagePixelSize = [this](const QString& path) -> std::optional<std::pair<int, int>> {
            ++probes;
            const QString name = QFileInfo(path).completeBaseName();
            if (name == u"unreadable"_s) return std::nullopt;
            const QStringList sides = name.split(u'x');
            return std::pair{sides.value(0).toInt(), sides.value(1).toInt()};
        };
        // Fixed, so the tests take the same path whatever system they run on.
        services.macOS = false;
        studio->setStudioServices(services);
        folder = QDir::homePath() + u"/studio"_s;
        QDir().mkpath(folder);
    }
    void TearDown() override {
        // First of all, because a run still held at the gate would keep the wait below from
        // succeeding. This also covers a test that stopped early at a failed assertion.
        tools->release();
        EXPECT_TRUE(test::waitUntil([this] { return tools->waiting() == 0 && !media->mediaQueueBusy(); }, 20000));
        // The condition is never true, so this just spends 50 ms. A cancelled job leaves the queue
        // idle while its tool may still be finishing, and that late end should come before the
        // folders and models go.
        test::waitUntil([] { return false; }, 50);
        QDir(folder).removeRecursively();
        // Both output directories have fixed paths shared by the tests. A clip.gif left behind
        // would still be there when the next test expects to write that name.
        QDir(MediaStudioModel::gifStudioOutputDirectory()).removeRecursively();
        QDir(MediaStudioModel::iconComposerOutputDirectory()).removeRecursively();
    }
    // Makes a small file with no media content and returns its full path. Whatever the models
    // decide about it comes from its name, its existence or the fake size probe. An existing file
    // of that name is overwritten.
    QString file(const QString& name) {
        const QString path = folder + u'/' + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("data");
        return path;
    }
    // Looks at the newest line alone, and text and flag must both match. The flag defaults to
    // error because most uses check a refusal; success lines pass false. An empty log gives false.
    bool lastLogIs(const QString& text, bool error = true) const {
        return !log.isEmpty() && log.last().text == text && log.last().error == error;
    }
    // An idle queue is all this waits for. After a cancel the queue is idle at once, so tests of
    // late ends wait for the gate or the history instead.
    bool finished() { return test::waitUntil([this] { return !media->mediaQueueBusy(); }, 20000); }

    QString language = u"en"_s;
    QStringList available{u"ffmpeg"_s, u"magick"_s};
    QList<LogLine> log;
    int probes = 0;
    std::shared_ptr<StudioTools> tools;
    std::unique_ptr<MediaStudioModel> studio;
    std::unique_ptr<VideoDownloadModel> video;
    std::unique_ptr<MediaModel> media;
    QString folder;
};

TEST_F(MediaStudioToolsTest, ChoosingAGifSourceKeepsATypedNameAndRefusesImages) {
    studio->chooseGIFStudioSource(file(u"photo.png"_s));
    EXPECT_TRUE(lastLogIs(u"The file must be a video."_s));
    EXPECT_TRUE(studio->mediaGIFDraft().sourcePath.isEmpty());
    // The spaces in front are trimmed from the stored path. The suggested name turns each run of
    // spaces and brackets into one hyphen and drops the one at the end: "My clip (final)" becomes
    // "My-clip-final".
    studio->chooseGIFStudioSource(u"  "_s + file(u"My clip (final).mov"_s));
    EXPECT_EQ(studio->mediaGIFDraft().sourcePath, folder + u"/My clip (final).mov"_s);
    EXPECT_EQ(studio->mediaGIFDraft().outputBaseName, u"My-clip-final"_s);
    // A name set by hand is kept when the source changes; otherwise the next choice would have
    // renamed the output to "other".
    studio->setGIFDraftValue(u"outputBaseName"_s, u"mine"_s);
    studio->chooseGIFStudioSource(file(u"other.mkv"_s));
    EXPECT_EQ(studio->mediaGIFDraft().outputBaseName, u"mine"_s);
    EXPECT_EQ(studio->mediaGIFDraft().sourcePath, folder + u"/other.mkv"_s);
}

TEST_F(MediaStudioToolsTest, GifExportRefusalsComeInOrder) {
    // The cases share one fixture and run in list order, so each starts from what the previous one
    // left. The first has neither FFmpeg nor a source and must name FFmpeg, which shows that the
    // tool is checked before the source. From the second on, FFmpeg stays available.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        QString text;
    };
    const QString clip = file(u"clip.mov"_s);
    const QString gif = file(u"anim.gif"_s);
    for (const Case& c : {Case{"NoFfmpeg", [&] { available.clear(); }, u"Embedded FFmpeg not found."_s},
                          Case{"NoSource", [&] { available = {u"ffmpeg"_s}; }, u"Select a valid source video."_s},
                          Case{"MissingSource",
                               [&] {
                                   // Replaces the whole draft instead of going through the
                                   // chooser, so the refusal comes from the export's own check.
                                   // The file is not created.
                                   MediaGIFDraft d;
                                   d.sourcePath = folder + u"/gone.mov"_s;
                                   studio->setMediaGIFDraft(d);
                               },
                               u"Select a valid source video."_s},
                          Case{"NotAVideo",
                               [&] {
                                   // The file exists, so the check for a missing source passes and
                                   // its type is what gets refused.
                                   MediaGIFDraft d;
                                   d.sourcePath = gif;
                                   studio->setMediaGIFDraft(d);
                               },
                               u"The source file must be a video."_s},
                          Case{"InfiniteIn", [&] {
                                   MediaGIFDraft d;
                                   d.sourcePath = clip;
                                   // The clip is valid here, which leaves the range as the one
                                   // thing wrong. Infinity also must not get as far as a time in a
                                   // command line.
                                   d.inPointSeconds = std::numeric_limits<double>::infinity();
                                   studio->setMediaGIFDraft(d);
                               },
                               u"Invalid In/Out range."_s}}) {
        SCOPED_TRACE(c.name);
        c.arrange();
        studio->startGIFExport();
        EXPECT_TRUE(lastLogIs(c.text));
        EXPECT_FALSE(media->mediaQueueBusy());
        EXPECT_TRUE(media->mediaQueueItems().isEmpty());
    }
}

TEST_F(MediaStudioToolsTest, AGifExportRunsAsOneQueueRow) {
    language = u"fr"_s;
    studio->chooseGIFStudioSource(file(u"clip.mov"_s));
    // The run reports its progress line and then stops at the gate, so the half-way state stays
    // put while it is checked.
    tools->gated = true;
    tools->progressLines = {u"frame=3 time=00:00:01.50 bitrate=1"_s};
    studio->setGIFDraftValue(u"speed"_s, 2.0);
    studio->startGIFExport();
    ASSERT_TRUE(media->mediaQueueBusy());
    EXPECT_EQ(media->mediaManualResultKind(), MediaManualResultKind::gifStudio);
    ASSERT_EQ(media->mediaQueueItems().size(), 1);
    EXPECT_EQ(media->mediaQueueItems().first().fileName, u"clip.gif"_s);
    // A second export while the first runs does nothing and says nothing.
    const qsizetype lines = log.size();
    studio->startGIFExport();
    EXPECT_EQ(log.size(), lines);
    // At speed 2 the 6 s clip lasts 3 s: 1.5 s of output is half-way.
    ASSERT_TRUE(test::waitUntil([&] { return media->mediaQueueItems().first().progress >= 0.49; }));
    EXPECT_NEAR(media->mediaQueueItems().first().progress, 0.5, 1e-9);
    EXPECT_EQ(media->mediaQueueItems().first().detailText, u"frame=3 time=00:00:01.50 bitrate=1"_s);
    tools->release();
    ASSERT_TRUE(finished());
    // The French texts are compared as the model gives them, without accents.
    EXPECT_EQ(media->mediaQueueStatusText(), u"GIF exporte avec succes."_s);
    EXPECT_EQ(media->mediaQueueItems().first().state, State::done);
    EXPECT_TRUE(media->mediaShowResults());
    EXPECT_DOUBLE_EQ(media->mediaQueueProgress(), 1.0);
    ASSERT_EQ(media->mediaLastResults().size(), 1);
    const MediaOptimizationJobResult result = media->mediaLastResults().first();
    EXPECT_EQ(result.outputPath.toStdString(), QString(MediaStudioModel::gifStudioOutputDirectory() + u"/clip.gif"_s).toStdString()) << "the chooser named it after the source";
    EXPECT_TRUE(QFileInfo::exists(result.outputPath));
    ASSERT_FALSE(video->mediaHistory().isEmpty());
    EXPECT_EQ(video->mediaHistory().first().successCount, 1);
    EXPECT_EQ(video->mediaHistory().first().outputRoot, MediaStudioModel::gifStudioOutputDirectory());
    EXPECT_TRUE(lastLogIs(u"GIF Studio: export termine."_s, false));
    // The speed alone was changed, so the range is the draft's default of 0 to 6 s. Those times
    // stand before the input and count in source time; the speed comes in later, as timestamps
    // divided by 2.
    const QString line = tools->lines().first();
    EXPECT_TRUE(line.startsWith(u"'/t/ffmpeg' -y -progress pipe:1 -ss 0.000 -to 6.000 -i '"_s)) << line.toStdString();
    EXPECT_TRUE(line.contains(u"setpts=PTS/2.000"_s));
}

TEST_F(MediaStudioToolsTest, ACancelledGifExportEndsCancelledAndFailed) {
    studio->chooseGIFStudioSource(file(u"clip.mov"_s));
    tools->gated = true;
    studio->startGIFExport();
    // The cancel must meet a tool that is already running, otherwise the interrupted words checked
    // at the end would not appear.
    ASSERT_TRUE(test::waitUntil([&] { return tools->waiting() == 1; }));
    media->cancelMediaQueue();
    // The history entry is waited for as well, because it can arrive after the tool has left the
    // gate.
    ASSERT_TRUE(test::waitUntil([&] { return tools->waiting() == 0 && !video->mediaHistory().isEmpty(); }));
    EXPECT_EQ(media->mediaQueueStatusText(), u"GIF export cancelled."_s);
    EXPECT_EQ(media->mediaQueueItems().first().state, State::cancelled);
    EXPECT_EQ(media->mediaQueueItems().first().detailText, u"Cancelled"_s);
    // A cancelled row counts as a failed job here and in the history, although its own state says
    // cancelled.
    EXPECT_EQ(media->mediaQueueFailedJobs(), 1);
    EXPECT_FALSE(media->mediaShowResults());
    EXPECT_EQ(video->mediaHistory().first().failureCount, 1);
    // Logged as failed, with the interrupted tool's own words.
    EXPECT_TRUE(lastLogIs(u"GIF Studio: export failed. interrupted"_s)) << log.last().text.toStdString();
}

// A failed export says why in the log as well: the failure's line, then the row's reason. Its
// card keeps its title over the counts, which read as a failure.
TEST_F(MediaStudioToolsTest, AFailedGifExportLogsItsReason) {
    struct Case {
        const char* language;
        const char* line;
        const char* title;
        const char* counts;
    };
    for (const Case c : {Case{"en", "GIF Studio: export failed. Conversion failed!", "GIF Studio complete", "0 success \u2022 1 failed"},
                         Case{"fr", "GIF Studio: export echoue. Conversion failed!", "GIF Studio terminé", "0 succès \u2022 1 échec(s)"}}) {
        SCOPED_TRACE(c.language);
        language = QString::fromLatin1(c.language);
        studio->chooseGIFStudioSource(file(u"clip.mov"_s));
        // Stays set for the second language too. Each pass must end with one result, so a new run
        // replaces the results of the run before.
        tools->failWith = u"Conversion failed!"_s;
        studio->startGIFExport();
        ASSERT_TRUE(finished());
        EXPECT_TRUE(lastLogIs(QString::fromUtf8(c.line))) << log.last().text.toStdString();
        ASSERT_EQ(media->mediaLastResults().size(), 1);
        EXPECT_EQ(media->mediaLastResults().first().errorMessage, u"Conversion failed!"_s);
        const MediaResultCard card = gifStudioResultCard(media->mediaLastResults(), media->mediaOutputRoot(), language == u"fr"_s);
        EXPECT_EQ(card.state, u"failed"_s);
        EXPECT_EQ(card.title, QString::fromUtf8(c.title));
        EXPECT_EQ(card.countLine, QString::fromUtf8(c.counts));
        ASSERT_FALSE(card.rows.isEmpty());
        EXPECT_EQ(card.rows.first().message, u"Conversion failed!"_s);
    }
}

// What the start-up settlement leaves says so in the log, with the path: a work folder outside
// the media output root, one an older record cannot tell from a folder made again; an icon
// pack's partial folder a kill left is removed and said to be.
TEST_F(MediaStudioToolsTest, TheStartUpSettlementNamesWhatItLeavesAndWhatItRemoves) {
    // The three texts are prefixes; the full log line is the prefix followed by the folder's path.
    struct Case {
        const char* language;
        const char* outside;
        const char* older;
        const char* removed;
    };
    for (const Case c : {Case{"en", "Work folder outside the media output root ignored: ",
                              "Left in place (an older journal cannot tell it from a folder made again): ",
                              "Unfinished folder removed after an interruption: "},
                         Case{"fr", "Dossier de travail hors du dossier de sortie des médias ignoré : ",
                              "Laissé en place (un journal plus ancien ne le distingue pas d'un dossier recréé) : ",
                              "Dossier inachevé supprimé après une interruption : "}}) {
        SCOPED_TRACE(c.language);
        language = QString::fromLatin1(c.language);
        log.clear();
        const QString journalPath = folder + u"/placements-"_s + language + u".journal"_s;
        const QString outputRoot =
            MediaOutputLocations(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).outputRoot();
        // Three leftovers, one for each outcome: a work folder outside the output root, one inside
        // it whose record is of the older form, and a hidden partial folder. The second must lie
        // under the root, or it would be reported as outside instead.
        const QString outside = folder + u"/project-"_s + language;
        const QString older = outputRoot + u"/Velmoras-Optimized-20260101-120000/job-"_s + language;
        const QString partial = folder + u"/.logo-"_s + language + u".partial"_s;
        for (const QString& made : {outside, older, partial}) ASSERT_TRUE(QDir().mkpath(made));
        {
            // Scoped so that this journal object is gone before the file is opened again to change
            // its records. The partial folder is begun and then confirmed as made under the same
            // id.
            MediaPlacementJournal journal(journalPath);
            ASSERT_TRUE(journal.beginWorkFolder(outside, nullptr));
            const std::optional<QUuid> id = journal.beginPartialFolder(partial, nullptr);
            ASSERT_TRUE(id && journal.folderMade(*id, partial, nullptr));
        }
        // Puts a file into the partial folder, so its removal has to deal with a folder that is
        // not empty.
        QFile(partial + u"/half.png"_s).open(QIODevice::WriteOnly);
        // Settlement leaves the records of the running process alone, so without this the folders
        // recorded above would be passed over. The older record added next already names an
        // earlier process.
        ASSERT_TRUE(test::markAsAnEarlierProcess(journalPath));
        {
            Journal raw(journalPath);
            ASSERT_TRUE(raw.append(test::olderWorkFolderRecord(older)).ok());
        }
        media->settleUnfinishedPlacements(journalPath);
        // Requires the error flag as well as the text. The wait for the removal line below goes by
        // text alone.
        const auto logged = [&](const QString& text) {
            return std::any_of(log.cbegin(), log.cend(), [&](const LogLine& l) { return l.text == text && l.error; });
        };
        const QString removedLine = QString::fromUtf8(c.removed) + partial;
        ASSERT_TRUE(test::waitUntil([&] {
            return std::any_of(log.cbegin(), log.cend(), [&](const LogLine& l) { return l.text == removedLine; });
        }));
        EXPECT_TRUE(logged(QString::fromUtf8(c.outside) + outside));
        EXPECT_TRUE(logged(QString::fromUtf8(c.older) + older));
        EXPECT_TRUE(QFileInfo(outside).isDir());
        EXPECT_TRUE(QFileInfo(older).isDir());
        EXPECT_FALSE(QFileInfo::exists(partial));
        // The older folder was left in place on purpose, so it has to be removed here.
        QDir(outputRoot).removeRecursively();
    }
}

TEST_F(MediaStudioToolsTest, ALateEndAfterACancelLeavesTheNextJobAlone) {
    studio->chooseGIFStudioSource(file(u"clip.mov"_s));
    tools->gated = true;
    tools->ignoreCancel = true;  // the first tool takes its time to stop
    studio->startGIFExport();
    ASSERT_TRUE(test::waitUntil([&] { return tools->waiting() == 1; }));
    media->cancelMediaQueue();
    // The queue is free as soon as the cancel is asked for, although the first tool is still held.
    // That is what lets a second job start beside it.
    ASSERT_FALSE(media->mediaQueueBusy());
    studio->setMediaIconSourcePath(file(u"600x600.png"_s));
    studio->startIconPackGeneration();
    ASSERT_TRUE(media->mediaQueueBusy());
    ASSERT_EQ(media->mediaManualResultKind(), MediaManualResultKind::iconComposer);
    // Two held runs: the cancelled GIF export and the first icon command. Only now can either of
    // them end first.
    ASSERT_TRUE(test::waitUntil([&] { return tools->waiting() == 2; }));
    tools->ignoreCancel = false;
    tools->release();
    ASSERT_TRUE(finished());
    // The cancelled export and the icon job each leave a history entry, so two entries show that
    // the late end has arrived before the queue is checked.
    ASSERT_TRUE(test::waitUntil([&] { return video->mediaHistory().size() == 2; }));
    // Whichever ended first, the queue shows the icon job's outcome.
    EXPECT_EQ(media->mediaQueueStatusText(), u"Icon pack generated."_s);
    ASSERT_EQ(media->mediaLastResults().size(), 1);
    EXPECT_EQ(media->mediaLastResults().first().targetFormat, MediaOptimizationTargetFormat::png);
    EXPECT_TRUE(studio->mediaLastIconPackResult());
}

TEST_F(MediaStudioToolsTest, TheIconSourceNoteFollowsTheSource) {
    struct Case {
        const char* name;
        QString path;
        QString issue;
    };
    // The shorter side decides: 511x900 is refused and 900x512 just passes. The capital PNG suffix
    // is accepted, as that case gets as far as the size check. A trailing space makes the suffix
    // unknown, because the note reads the path as it stands.
    for (const Case& c : {Case{"Nothing", QString(), u"Select a source image."_s},
                          Case{"Avif", file(u"600x600.avif"_s), u"Unsupported image format for Icon Composer."_s},
                          Case{"Unreadable", file(u"unreadable.png"_s), u"Unable to read source image."_s},
                          Case{"Small", file(u"511x900.PNG"_s), u"Image too small (minimum 512x512)."_s},
                          Case{"Enough", file(u"900x512.jpg"_s), QString()},
                          Case{"NotNormalised", file(u"512x512.png"_s) + u" "_s, u"Unsupported image format for Icon Composer."_s}}) {
        SCOPED_TRACE(c.name);
        studio->setMediaIconSourcePath(c.path);
        EXPECT_EQ(studio->iconComposerSourceIssueText().toStdString(), c.issue.toStdString());
    }
    // One probe is allowed, since the source has just changed back to this file; the second
    // question must be answered from what is already known.
    const int before = probes;
    studio->setMediaIconSourcePath(folder + u"/900x512.jpg"_s);
    studio->iconComposerSourceIssueText();
    studio->iconComposerSourceIssueText();
    EXPECT_LE(probes - before, 1) << "an unchanged file is probed once";
}

TEST_F(MediaStudioToolsTest, IconGenerationRefusesWhatCannotBuild) {
    studio->startIconPackGeneration();
    EXPECT_TRUE(lastLogIs(u"Select a source image."_s));
    // Names a file that was not created, with a good suffix and size in its name, so its absence
    // is the one reason to refuse.
    studio->setMediaIconSourcePath(folder + u"/600x600.png"_s);
    studio->startIconPackGeneration();
    EXPECT_TRUE(lastLogIs(u"Source image not found."_s));
    studio->setMediaIconSourcePath(file(u"100x100.png"_s));
    studio->startIconPackGeneration();
    EXPECT_TRUE(lastLogIs(u"Image too small (minimum 512x512)."_s));
    // The source is good from here on, apart from the spaces around it, so the refusal that
    // follows is about the two packs being off.
    studio->setMediaIconSourcePath(u" "_s + file(u"600x600.png"_s) + u" "_s);
    studio->setIconPackOption(u"apple"_s, false);
    studio->setIconPackOption(u"web"_s, false);
    studio->startIconPackGeneration();
    EXPECT_TRUE(lastLogIs(u"Enable at least one pack (Apple or Web/PWA)."_s));
    EXPECT_FALSE(media->mediaQueueBusy());
    // A stored path with spaces around it is found: the start normalises it.
    studio->setIconPackOption(u"web"_s, true);
    studio->startIconPackGeneration();
    EXPECT_TRUE(media->mediaQueueBusy());
    ASSERT_TRUE(finished());
    ASSERT_TRUE(studio->mediaLastIconPackResult());
    EXPECT_TRUE(studio->mediaLastIconPackResult()->success);
    EXPECT_EQ(studio->mediaLastIconPackResult()->generatedFiles.size(), 9) << "web pack and the archive";
    EXPECT_EQ(media->mediaQueueStatusText(), u"Icon pack generated."_s);
    EXPECT_TRUE(media->mediaShowResults());
    EXPECT_EQ(video->mediaHistory().first().outputRoot, MediaStudioModel::iconComposerOutputDirectory());
    EXPECT_TRUE(lastLogIs(u"Icon Composer: generation completed."_s, false));
}

}  // namespace
