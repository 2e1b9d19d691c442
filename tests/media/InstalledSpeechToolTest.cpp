// The whisper-cli that install-deps builds, as the application finds it in the build's tools
// folder: it runs and takes the options the speech tools give it, a run without the speech model
// ends with the panels' own error text through the real command runner, and the panels name the
// program instead of saying that it is missing.
#include "Velmoras/core/shell/ToolLocator.h"
#include "Velmoras/media/MediaModel.h"
#include "Velmoras/media/MediaStudioModel.h"
#include "tests/media/StudioPanelsWindow.h"
#include "tests/media/StudioTestTools.h"
#include "tests/support/LoopbackHttpServer.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// Streamed into GTEST_SKIP by both suites below, so a machine without the built program reports
// skipped tests with the way to get it, not failures.
const char* const kNotInstalled =
    "whisper-cli is not in the build's tools folder: scripts/install-deps builds it into the user's cache "
    "(it needs npm, a compiler and the npm registry) and the build links it there";

// QStringLiteral joins a u prefix to its argument, so VELMORAS_BUILD_RESOURCES has to expand to a
// quoted string literal.
QString buildResources() { return QStringLiteral(VELMORAS_BUILD_RESOURCES); }

// The tools folder's whisper-cli, verified as the application verifies it.
std::optional<QString> installedWhisper() {
    // The first two Setup fields both get the build's resource folder and the last two stay empty.
    // SetUp gives the studio's locator the same values, which is why the path found here can be
    // compared with the one the panels show.
    ToolLocator locator(ToolLocator::Setup{buildResources(), buildResources(), {}, {}});
    // An empty optional means that no whisper-cli was accepted. Callers test for it before they
    // dereference.
    return locator.resolveToolPath(u"whisper-cli"_s);
}

struct LogLine {
    QString text;
    bool error;
};

}  // namespace

// Starts the program directly with QProcess, without the models or the command runner, so a broken
// build shows up here apart from any fault in the panels.
TEST(InstalledSpeechTool, RunsAndTakesTheOptionsOfTheSpeechTools) {
    const std::optional<QString> whisper = installedWhisper();
    // GTEST_SKIP returns from the test body, so the dereferences below run only when a path was
    // found.
    if (!whisper) GTEST_SKIP() << kNotInstalled;
    // Pins the folder too: a whisper-cli picked up from elsewhere on the machine would fail here.
    EXPECT_EQ(QFileInfo(*whisper).absolutePath(), QDir(buildResources()).filePath(u"Vendor/bin"_s));
    QProcess help;
    help.start(*whisper, {u"--help"_s});
    // Also false when the program could not be started. The assertion stops the test, since the
    // exit status and output read below mean nothing until the process has ended.
    ASSERT_TRUE(help.waitForFinished(30000));
    EXPECT_EQ(help.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(help.exitCode(), 0);
    // Both streams are joined, so the test does not depend on which of them the help text is
    // written to.
    const QString usage = QString::fromUtf8(help.readAllStandardOutput() + help.readAllStandardError());
    EXPECT_TRUE(usage.contains(u"usage:"_s)) << usage.toStdString();
    // Every option of the transcription and subtitle command lines.
    for (const QString& option : {u"-m FNAME"_s, u"-f FNAME"_s, u"--output-txt"_s, u"--output-srt"_s, u"--output-file FNAME"_s,
                                  u"--language LANG"_s})
        EXPECT_TRUE(usage.contains(option)) << option.toStdString();
}

// One run that must fail for want of a model: which feature is started, in which language, and the
// texts it must leave in the panel and in the log.
struct MissingModelCase {
    const char* name;
    const char* language;
    bool subtitles;  // automatic subtitles; else transcription
    const char* status;
    const char* started;  // the log line before the path, which follows in brackets
    const char* failed;
};

// Builds real models over the installed program and draws both speech panels. The models, the
// language and the panel helpers come from StudioPanelsWindow; the log and the paths are kept
// here.
class InstalledSpeechToolRun : public ::testing::TestWithParam<MissingModelCase>, protected test::StudioPanelsWindow {
protected:
    void SetUp() override {
        ASSERT_TRUE(tempRoot.isValid());
        whisper = installedWhisper();
        // A skip in SetUp also keeps the test body from running, so the body may dereference
        // whisper without a check.
        if (!whisper) GTEST_SKIP() << kNotInstalled;
        if (!QFileInfo(u"/usr/bin/ffmpeg"_s).isExecutable()) GTEST_SKIP() << "ffmpeg is not installed";
        clip = dir.filePath(u"talk.mp4"_s);
        ASSERT_TRUE(test::makeTestClip(clip, 1));
        language = QString::fromLatin1(GetParam().language);
        FeatureContext context;
        // Lines are kept in the order of arrival, because the test judges the first and the last
        // one.
        context.appendLog = [this](const QString& line, bool error) { log.append({line, error}); };
        context.languageCode = [this] { return language; };
        studio = std::make_unique<MediaStudioModel>(context);
        video = std::make_unique<VideoDownloadModel>(context);
        media = std::make_unique<MediaModel>(context, *studio, *video);
        // One hour in milliseconds, far beyond the 90 second waits below, so no debounced subtitle
        // preview starts during a run.
        studio->subtitlePreviewDebounceMs = 3600000;
        // The application's lookup over the build's tools folder; the real command runner.
        MediaStudioModel::StudioServices services;
        // The lambda holds a shared pointer, so the locator lives as long as any copy of the
        // services that refers to it.
        auto locator = std::make_shared<ToolLocator>(ToolLocator::Setup{buildResources(), buildResources(), {}, {}});
        services.resolveTool = [locator](const QString& name) { return locator->resolveToolPath(name); };
        // Nothing here creates this folder, so the model lookup has nothing to find and
        // whisper-cli itself reports the failure.
        services.modelsDirectory = dir.filePath(u"no-models"_s);
        studio->setStudioServices(services);
        drawPanels({"SubtitlesPanel", "subtitles", 560}, {"TranscriptionPanel", "transcription", 440});
    }

    // Declared before dir, so it is constructed first and destroyed after it.
    test::TemporaryRootOverride tempRoot;
    QTemporaryDir dir;
    QString clip;
    std::optional<QString> whisper;
    QList<LogLine> log;
};

TEST_P(InstalledSpeechToolRun, WithoutTheModelTheRunEndsWithThePanelsErrorText) {
    const MissingModelCase& c = GetParam();
    const bool fr = language == u"fr"_s;
    // Found in the tools folder, and named so by both panels.
    EXPECT_FALSE(shown(u"transcriptionToolMissing"_s));
    EXPECT_TRUE(shown(u"transcriptionToolOrigin"_s));
    // The label is followed by the full path, and both panels must show this same string.
    const QString origin = (fr ? u"whisper-cli du dossier des outils : "_s : u"whisper-cli from the tools folder: "_s) + *whisper;
    EXPECT_EQ(text(u"transcriptionToolOriginText"_s), origin);
    // The subtitle panel's line about the tool is checked only once automatic subtitles are on and
    // the window has settled.
    studio->setMediaSubtitleAutoGenerate(true);
    settle();
    EXPECT_FALSE(shown(u"subtitleSpeechToolMissing"_s));
    EXPECT_EQ(text(u"subtitleSpeechToolOriginText"_s), origin);

    // The two features finish in different places: subtitles run through the media queue, while
    // transcription has a busy flag of its own in the studio model.
    if (c.subtitles) {
        studio->chooseSubtitleVideo(clip);
        studio->generateAutoSubtitles();
        ASSERT_TRUE(test::waitUntil([this] { return !media->mediaQueueBusy(); }, 90000));
        EXPECT_EQ(studio->mediaSubtitleAutoGenStatusText(), s(c.status));
        EXPECT_EQ(media->mediaQueueStatusText(), s(c.status));
    } else {
        studio->chooseTranscriptionSource(clip);
        studio->startTranscription();
        ASSERT_TRUE(test::waitUntil([this] { return !studio->mediaTranscriptionBusy(); }, 90000));
        EXPECT_EQ(studio->mediaTranscriptionStatusText(), s(c.status));
        EXPECT_TRUE(studio->mediaTranscriptionText().isEmpty());
        settle();
        EXPECT_TRUE(shown(u"transcriptionStatusText"_s));
        EXPECT_EQ(text(u"transcriptionStatusText"_s), s(c.status));
    }
    // first() and last() need a filled list, and two entries make the start line and the failure
    // line separate ones. Other lines may stand between them.
    ASSERT_GE(log.size(), 2);
    EXPECT_EQ(log.first().text, s(c.started) + u" ("_s + *whisper + u')');
    EXPECT_FALSE(log.first().error);
    EXPECT_EQ(log.last().text, s(c.failed));
    EXPECT_TRUE(log.last().error);
}

// The status has a translated prefix before the program's own message, which stays in English in
// the French case too. The name of each case becomes part of the test name, so it must be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, InstalledSpeechToolRun,
    ::testing::Values(
        MissingModelCase{"Transcription", "en", false, "Error: failed to initialize whisper context",
                         "Transcription: whisper-cli from the tools folder",
                         "Transcription: whisper-cli failed: failed to initialize whisper context"},
        MissingModelCase{"TranscriptionFrench", "fr", false, "Erreur: failed to initialize whisper context",
                         "Transcription: whisper-cli du dossier des outils",
                         "Transcription: échec de whisper-cli: failed to initialize whisper context"},
        MissingModelCase{"AutoSubtitles", "en", true, "Error: failed to initialize whisper context",
                         "Auto subtitles: whisper-cli from the tools folder",
                         "Auto subtitles: whisper-cli failed: failed to initialize whisper context"}),
    [](const ::testing::TestParamInfo<MissingModelCase>& info) { return std::string(info.param.name); });
