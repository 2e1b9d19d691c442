// The subtitle panel's rules: what shows and what is allowed for each state of its source, mode,
// video, subtitle file, speech model, speech program and queue; the texts that follow from them;
// and the progress header's fraction, percentage, title and symbol.
#include "Velmoras/media/SubtitlePanelRules.h"

#include "Velmoras/media/MediaStudioModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// A state of the panel, from the empty panel on.
SubtitlePanelInputs ready() {
    // The fields not set here keep their defaults, which the cases rely on: file source, burn-in
    // mode, idle queue and no system translation. With these values starting is allowed, so each
    // case can change just what it is about.
    SubtitlePanelInputs in;
    in.videoPath = u"/v/a.mp4"_s;
    in.subtitleFilePath = u"/v/a.srt"_s;
    in.speechToolAvailable = true;
    in.modelAvailable = true;
    return in;
}

// One row of the table: a change to the ready state and the flags expected after it. Row values
// are positional, so their order must match the fields.
struct RuleCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*edit)(SubtitlePanelInputs&);
    bool canStart;
    bool chooseVideoEnabled;
    bool modelNotice;
    bool styleButtonShown;
    bool styleButtonEnabled;
    bool inputsEnabled;  // source picker, burn-in, export, output name, "Choose subtitles"
};

class SubtitlePanelRulesTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(SubtitlePanelRulesTest, StartChooseNoticeAndStyleButton) {
    // The edit works on a fresh ready state, which keeps the rows independent of each other.
    SubtitlePanelInputs in = ready();
    GetParam().edit(in);
    const SubtitlePanelRules r = subtitlePanelRules(in);
    EXPECT_EQ(r.canStart, GetParam().canStart);
    EXPECT_EQ(r.chooseVideoEnabled, GetParam().chooseVideoEnabled);
    EXPECT_EQ(r.modelNoticeShown, GetParam().modelNotice);
    EXPECT_EQ(r.styleButtonShown, GetParam().styleButtonShown);
    EXPECT_EQ(r.styleButtonEnabled, GetParam().styleButtonEnabled);
    // Six separate flags share one expectation: they depend on the queue being idle and on nothing
    // else in this table. The language menu's enabled flag is checked too, even in states where
    // the menu itself would not be shown.
    for (const bool enabled : {r.sourcePickerEnabled, r.burnInToggleEnabled, r.exportToggleEnabled, r.outputNameEnabled,
                               r.chooseFileEnabled, r.languageMenuEnabled})
        EXPECT_EQ(enabled, GetParam().inputsEnabled);
    // The clear buttons and the notice never depend on the queue.
    EXPECT_EQ(r.videoClearShown, !in.videoPath.isEmpty());
}

// Starting needs an idle queue, a video path, and then either a subtitle file or, for speech, the
// speech program. Paths are tested for being empty, not for being blank, so a single space counts.
// The style button is shown by burn-in mode and enabled by a video on an idle queue, two
// independent rules: in soft mode it is hidden yet still enabled.
INSTANTIATE_TEST_SUITE_P(
    States, SubtitlePanelRulesTest,
    ::testing::Values(
        RuleCase{"Empty", [](SubtitlePanelInputs& in) { in = {}; }, false, true, false, true, false, true},
        RuleCase{"FileSourceReady", [](SubtitlePanelInputs&) {}, true, true, false, true, true, true},
        RuleCase{"FileSourceWithoutSubtitleFile", [](SubtitlePanelInputs& in) { in.subtitleFilePath.clear(); }, false, true, false, true,
                 true, true},
        RuleCase{"FileSourceWithoutVideo", [](SubtitlePanelInputs& in) { in.videoPath.clear(); }, false, true, false, true, false, true},
        RuleCase{"ABlankVideoPathIsAPath", [](SubtitlePanelInputs& in) { in.videoPath = u" "_s; }, true, true, false, true, true, true},
        RuleCase{"FileSourceIgnoresTheModel", [](SubtitlePanelInputs& in) { in.modelAvailable = false; }, true, true, false, true, true,
                 true},
        RuleCase{"SpeechNeedsNoSubtitleFile",
                 [](SubtitlePanelInputs& in) {
                     // Clearing the file as well proves that the speech source does not look at
                     // it.
                     in.speech = true;
                     in.subtitleFilePath.clear();
                 },
                 true, true, false, true, true, true},
        RuleCase{"SpeechWithoutTheModelKeepsAChosenVideoStartable",
                 [](SubtitlePanelInputs& in) {
                     // A missing model shows the notice and blocks choosing another video, but
                     // does not block starting with the video already there.
                     in.speech = true;
                     in.modelAvailable = false;
                 },
                 true, false, true, true, true, true},
        RuleCase{"SpeechWithoutTheProgram",
                 [](SubtitlePanelInputs& in) {
                     // The opposite of a missing model: the start is blocked, while choosing a
                     // video stays possible and the model notice stays away.
                     in.speech = true;
                     in.speechToolAvailable = false;
                 },
                 false, true, false, true, true, true},
        RuleCase{"SoftHidesTheStyleButton", [](SubtitlePanelInputs& in) { in.burnIn = false; }, true, true, false, false, true, true},
        RuleCase{"BusyLocksEveryInput", [](SubtitlePanelInputs& in) { in.busy = true; }, false, false, false, true, false, false},
        RuleCase{"BusySpeechWithoutTheModel",
                 [](SubtitlePanelInputs& in) {
                     // Combines the queue with the missing model: the inputs lock, but the notice
                     // has to remain visible.
                     in.busy = true;
                     in.speech = true;
                     in.modelAvailable = false;
                 },
                 false, false, true, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The two groups of rows exclude each other, so one source flag decides between them. The clear
// button additionally needs a chosen file.
TEST(SubtitlePanelRules, TheSourceShowsEitherTheFileRowsOrTheSpeechRows) {
    SubtitlePanelInputs in = ready();
    SubtitlePanelRules r = subtitlePanelRules(in);
    EXPECT_TRUE(r.chooseFileShown);
    EXPECT_TRUE(r.fileRowShown);
    EXPECT_TRUE(r.fileClearShown);
    EXPECT_FALSE(r.speechRowsShown);
    EXPECT_FALSE(r.translationRequirementShown) << "the translation rows belong to speech";
    in.subtitleFilePath.clear();
    EXPECT_FALSE(subtitlePanelRules(in).fileClearShown);

    in.speech = true;
    // The path is filled again on purpose. With it empty, the clear button would be hidden anyway
    // and the check below would say nothing about the speech source.
    in.subtitleFilePath = u"/v/a.srt"_s;
    r = subtitlePanelRules(in);
    EXPECT_FALSE(r.chooseFileShown);
    EXPECT_FALSE(r.fileRowShown);
    EXPECT_FALSE(r.fileClearShown);
    EXPECT_TRUE(r.speechRowsShown);
}

// Walks one state through four steps: no service, service present, translation switched off, and
// queue busy.
TEST(SubtitlePanelRules, TranslationNeedsTheSystemService) {
    SubtitlePanelInputs in = ready();
    in.speech = true;
    // The user's choice is on while the service is missing. The menu must still be hidden and the
    // requirement shown, so a stored setting cannot bring up a menu that leads nowhere.
    in.translateEnabled = true;
    SubtitlePanelRules r = subtitlePanelRules(in);
    EXPECT_FALSE(r.translateToggleEnabled);
    EXPECT_FALSE(r.languageMenuShown);
    EXPECT_TRUE(r.translationRequirementShown);

    in.translationSupported = true;
    r = subtitlePanelRules(in);
    EXPECT_TRUE(r.translateToggleEnabled);
    EXPECT_TRUE(r.languageMenuShown);
    EXPECT_FALSE(r.translationRequirementShown);
    in.translateEnabled = false;
    EXPECT_FALSE(subtitlePanelRules(in).languageMenuShown);
    in.translateEnabled = true;
    // A busy queue disables the toggle and the menu but does not hide the menu, so the chosen
    // language stays visible during the job.
    in.busy = true;
    r = subtitlePanelRules(in);
    EXPECT_FALSE(r.translateToggleEnabled);
    EXPECT_TRUE(r.languageMenuShown);
    EXPECT_FALSE(r.languageMenuEnabled);
}

// One state of the queue and the area expected below the panel: the progress block, the status
// row, or neither. The succeeded column counts only where statusRow is true.
struct JobAreaCase {
    const char* name;
    bool busy;
    bool rows;
    const char* status;
    double progress;
    bool block;
    bool statusRow;
    bool succeeded;
};

class SubtitleJobAreaTest : public ::testing::TestWithParam<JobAreaCase> {};

// The progress block needs a busy queue that has rows; the status row needs an idle queue with a
// status text. Since one requires busy and the other idle, they cannot appear together.
TEST_P(SubtitleJobAreaTest, ShowsTheBlockTheStatusOrNothing) {
    SubtitlePanelInputs in = ready();
    in.busy = GetParam().busy;
    in.queueHasRows = GetParam().rows;
    in.queueStatusText = QString::fromUtf8(GetParam().status);
    in.queueProgress = GetParam().progress;
    const SubtitlePanelRules r = subtitlePanelRules(in);
    EXPECT_EQ(r.progressBlockShown, GetParam().block);
    EXPECT_EQ(r.statusRowShown, GetParam().statusRow);
    // Success is compared only for a visible row, so the rule is free to return either value when
    // there is nothing to show.
    if (r.statusRowShown) {
        EXPECT_EQ(r.statusSucceeded, GetParam().succeeded);
    }
}

// Success is read from the progress, not from the text: reaching 1 or more counts, 0.85 does not.
// A progress that is not a number must count as failed, which a plain comparison with 1 gives
// because comparisons with NaN are false. A busy queue without rows shows nothing even though it
// has a status text.
INSTANTIATE_TEST_SUITE_P(Queue, SubtitleJobAreaTest,
                         ::testing::Values(JobAreaCase{"Idle", false, false, "", 0, false, false, false},
                                           JobAreaCase{"RunningWithItsRow", true, true, "ffmpeg", 0.4, true, false, false},
                                           JobAreaCase{"BusyWithoutRowsShowsNothing", true, false, "Preparing", 0.4, false, false, false},
                                           JobAreaCase{"FinishedReachedOne", false, true, "Done", 1, false, true, true},
                                           JobAreaCase{"FinishedAboveOne", false, true, "Done", 1.4, false, true, true},
                                           JobAreaCase{"FinishedShort", false, true, "Error: no audio", 0.85, false, true, false},
                                           JobAreaCase{"FinishedNotANumber", false, true, "Error", std::nan(""), false, true, false},
                                           JobAreaCase{"NoStatusNoRow", false, true, "", 1, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The raw queue progress with the clamped fraction and the text expected from it.
struct PercentCase {
    const char* name;
    double progress;
    double fraction;
    const char* percent;
};

class SubtitleProgressPercentTest : public ::testing::TestWithParam<PercentCase> {};

// The fraction is clamped to the range 0 to 1 but otherwise unrounded, and the percentage is cut,
// not rounded: 0.429 stays 0.429 and shows 42%. The state is busy with rows, the one in which the
// progress block is visible.
TEST_P(SubtitleProgressPercentTest, ClampsThenTruncates) {
    SubtitlePanelInputs in = ready();
    in.busy = true;
    in.queueHasRows = true;
    in.queueProgress = GetParam().progress;
    const SubtitlePanelRules r = subtitlePanelRules(in);
    EXPECT_DOUBLE_EQ(r.progressFraction, GetParam().fraction);
    EXPECT_EQ(r.progressPercentText, QString::fromUtf8(GetParam().percent));
}

// Cutting keeps 100% for a finished job: 0.999 shows 99%, where rounding would claim 100%.
// Infinity is expected as 0, not 1, so values that are not finite have to be caught before
// clamping; a plain minimum with 1 would turn infinity into a full bar.
INSTANTIATE_TEST_SUITE_P(Fractions, SubtitleProgressPercentTest,
                         ::testing::Values(PercentCase{"Zero", 0, 0, "0%"}, PercentCase{"FortyTwo", 0.429, 0.429, "42%"},
                                           PercentCase{"JustBelowOne", 0.999, 0.999, "99%"}, PercentCase{"One", 1, 1, "100%"},
                                           // 0.29 × 100 is just below 29 in double precision.
                                           PercentCase{"BinaryFraction", 0.29, 0.29, "28%"},
                                           PercentCase{"AboveOne", 1.4, 1, "100%"}, PercentCase{"Negative", -0.2, 0, "0%"},
                                           PercentCase{"NotANumber", std::nan(""), 0, "0%"},
                                           PercentCase{"Infinite", std::numeric_limits<double>::infinity(), 0, "0%"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers the eight combinations of source, mode and language. The mode changes only the
// explanatory sentence; the start label and the progress title depend on source and language.
TEST(SubtitlePanelRules, TextsFollowTheSourceTheModeAndTheLanguage) {
    struct Case {
        bool speech;
        bool burnIn;
        bool french;
        const char* mode;
        const char* start;
        const char* title;
    };
    const Case cases[] = {
        {true, true, true, "Les sous-titres sont générés depuis la parole via whisper.cpp, puis incrustés dans l'image vidéo (burn-in).",
         "Générer et intégrer", "Génération des sous-titres…"},
        {true, false, true, "Les sous-titres sont générés depuis la parole via whisper.cpp, puis intégrés en piste sélectionnable.",
         "Générer et intégrer", "Génération des sous-titres…"},
        {false, true, true,
         "Le fichier de sous-titres est converti puis incrusté dans l'image vidéo (burn-in). Le fichier source n'est jamais écrasé.",
         "Intégrer les sous-titres", "Intégration des sous-titres…"},
        {false, false, true, "Les sous-titres sont intégrés en piste sélectionnable (soft subs). Le fichier source n'est jamais écrasé.",
         "Intégrer les sous-titres", "Intégration des sous-titres…"},
        {true, true, false, "Subtitles are generated from speech using whisper.cpp, then burned into the video image.", "Generate & embed",
         "Generating subtitles…"},
        {true, false, false, "Subtitles are generated from speech using whisper.cpp, then embedded as a selectable track.",
         "Generate & embed", "Generating subtitles…"},
        {false, true, false, "The subtitle file is converted then burned into the video image. The source file is never overwritten.",
         "Embed subtitles", "Embedding subtitles…"},
        {false, false, false, "Subtitles are embedded as a selectable track (soft subs). The source file is never overwritten.",
         "Embed subtitles", "Embedding subtitles…"},
    };
    for (const Case& c : cases) {
        SubtitlePanelInputs in = ready();
        in.speech = c.speech;
        in.burnIn = c.burnIn;
        in.french = c.french;
        const SubtitlePanelRules r = subtitlePanelRules(in);
        // Names the failing combination by its mode text, which differs in each of the eight rows,
        // while labels and titles repeat.
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(r.modeText, QString::fromUtf8(c.mode));
        EXPECT_EQ(r.startLabel, QString::fromUtf8(c.start));
        // Symbols depend on the source alone, not on mode or language. For the file source the
        // start button and the progress header use different ones.
        EXPECT_EQ(r.startSymbol, c.speech ? u"waveform.badge.plus"_s : u"play.fill"_s);
        EXPECT_EQ(r.progressTitle, QString::fromUtf8(c.title));
        // Requires the single character U+2026; three separate dots would fail.
        EXPECT_TRUE(r.progressTitle.endsWith(QChar(0x2026)));
        EXPECT_EQ(r.progressSymbol, c.speech ? u"waveform.badge.plus"_s : u"captions.bubble.fill"_s);
        // Only the file source's header symbol has an expected fallback here.
        if (!c.speech) {
            EXPECT_EQ(r.progressSymbolFallback, u"text.bubble.fill"_s);
        }
    }
}

// Choosing a video names the output after it while no name is typed; a typed name stays.
TEST(SubtitlePanelOutputName, FollowsTheFirstVideoUntilANameIsTyped) {
    struct Case {
        const char* typed;
        const char* video;
        const char* name;
    };
    // A typed name of blanks counts as none. Only the last extension is removed, so trip.final.MOV
    // keeps "trip.final". A leading dot does not begin an extension: .hidden stays whole, where
    // cutting at the last dot would leave an empty name, while .hidden.mkv loses just .mkv.
    const Case cases[] = {
        {"", "/v/holiday clip.mp4", "holiday clip_subtitled"},
        {"   \n", "/v/trip.final.MOV", "trip.final_subtitled"},
        {"", "/v/recording", "recording_subtitled"},
        {"", "/v/.hidden", ".hidden_subtitled"},
        {"", "/v/.hidden.mkv", ".hidden_subtitled"},
        {"mine", "/v/a.mp4", "mine"},
    };
    for (const Case& c : cases) {
        // A new context and model for each case, so a name set by one case cannot count as typed
        // in the next.
        FeatureContext context;
        context.appendLog = [](const QString&, bool) {};
        context.languageCode = [] { return u"en"_s; };
        MediaStudioModel studio(context);
        // Must come before the video is chosen, because that choice is the moment when the empty
        // name is filled in.
        studio.setMediaSubtitleOutputName(QString::fromUtf8(c.typed));
        studio.chooseSubtitleVideo(QString::fromUtf8(c.video));
        SCOPED_TRACE(c.video);
        EXPECT_EQ(studio.mediaSubtitleOutputName(), QString::fromUtf8(c.name));
        // A later video, and clearing it, leave the name as it is.
        studio.chooseSubtitleVideo(u"/v/other.mp4"_s);
        // Clearing goes through the plain setter with an empty path; the derived name has to
        // survive that too.
        studio.setMediaSubtitleVideoPath(QString());
        EXPECT_EQ(studio.mediaSubtitleOutputName(), QString::fromUtf8(c.name));
    }
}

}  // namespace
