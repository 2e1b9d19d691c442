// The subtitle and transcription panels and the speech model prompt drawn offscreen on the real
// studio and queue models, in French and English: first display, the enabling rules, the missing
// model, a running job and its end.
#include "Velmoras/media/MediaModel.h"
#include "Velmoras/media/MediaStudioModel.h"
#include "Velmoras/media/WhisperManager.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/media/StudioPanelsWindow.h"
#include "tests/support/QmlTestHelper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QColor>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;
using namespace velmoras;
using namespace velmoras::test;

namespace {

// Holds the wording that one language expects. Both tables below fill it by position, and every
// field is a const char*, so a field added, removed or moved here needs the same change in both
// tables: two swapped texts would still compile and fail only when a test compares them.
struct Texts {
    const char* language;
    const char* chooseVideo;
    const char* embed;
    const char* generate;
    const char* noVideo;
    const char* noFile;
    const char* fileBurnIn;
    const char* fileSoft;
    const char* speechBurnIn;
    const char* banner;
    const char* download;
    const char* embedding;
    const char* transcribe;
    const char* cancel;
    const char* modelRequired;
    const char* stop;
    const char* continueText;
    const char* toolMissing;
    const char* fromToolsFolder;
    const char* fromPath;
    const char* transcriptionInfo;
    const char* sourceFile;
    const char* audioTranscription;
    const char* transcribing;
    const char* editable;
    const char* words;
};

// The entries follow the field order of Texts. A few are fragments that tests join to a value, so
// their outer spaces count: the word count test expects "2" followed by " mots", and the tool
// origin lines expect a path straight after the trailing space.
const Texts kFrench{"fr", "Choisir la vidéo", "Intégrer les sous-titres", "Générer et intégrer", "Aucune vidéo sélectionnée",
                    "Aucun fichier sélectionné",
                    "Le fichier de sous-titres est converti puis incrusté dans l'image vidéo (burn-in). Le fichier source n'est jamais écrasé.",
                    "Les sous-titres sont intégrés en piste sélectionnable (soft subs). Le fichier source n'est jamais écrasé.",
                    "Les sous-titres sont générés depuis la parole via whisper.cpp, puis incrustés dans l'image vidéo (burn-in).",
                    "Le modèle de transcription n'est pas installé. Cliquez pour le télécharger (142 Mo).", "Télécharger",
                    "Intégration des sous-titres…", "Transcrire", "Annuler", "Modèle requis", "Arrêter", "Continuer",
                    "whisper-cli est introuvable sur cette machine : la reconnaissance de la parole a besoin de ce programme "
                    "(dossier des outils ou PATH).",
                    "whisper-cli du dossier des outils : ", "whisper-cli du PATH : ",
                    "Utilise whisper.cpp pour une transcription complète de toute durée. Le modèle est téléchargé une seule fois.",
                    "Fichier source", "Transcription audio", "Transcription en cours…", "Texte transcrit — modifiable avant export", " mots"};
// Same order as the French table. Tests compare these strings whole with what the panel shows, so
// a reworded label has to be changed here too, down to the ellipsis character and the dash.
const Texts kEnglish{"en", "Choose video", "Embed subtitles", "Generate & embed", "No video selected", "No file selected",
                     "The subtitle file is converted then burned into the video image. The source file is never overwritten.",
                     "Subtitles are embedded as a selectable track (soft subs). The source file is never overwritten.",
                     "Subtitles are generated from speech using whisper.cpp, then burned into the video image.",
                     "The transcription model is not installed. Click to download it (142 MB).", "Download",
                     "Embedding subtitles…", "Transcribe", "Cancel", "Model required", "Stop", "Continue",
                     "whisper-cli was not found on this machine: speech recognition needs this program (tools folder or PATH).",
                     "whisper-cli from the tools folder: ", "whisper-cli from the PATH: ",
                     "Uses whisper.cpp for full transcription of any length. The model is downloaded once.", "Source file",
                     "Audio transcription", "Transcription in progress…", "Transcribed text — editable before export", " words"};

// Decodes as UTF-8 because the tables hold accents, ellipses and dashes, which a Latin-1
// conversion would split into wrong characters. The language code and the percent texts are plain
// ASCII, so fromLatin1 serves for them elsewhere.
QString s(const char* text) { return QString::fromUtf8(text); }

// Each test runs once per language. SetUp builds fresh studio models, replaces the tool lookups,
// removes the speech model file and then draws both panels. Tests act either through the models or
// by emitting the controls' signals, let the scene settle, and read the result back from the
// objects by name.
class SpeechPanelsTest : public ::testing::TestWithParam<Texts>, protected StudioPanelsWindow {
protected:
    // The order matters: the lookups and the absent model have to be in place before the panels
    // are drawn, because several tests check the very first state without changing anything.
    void SetUp() override {
        language = QString::fromLatin1(GetParam().language);
        makeStudioModels();
        MediaStudioModel::StudioServices services;
        // Only whisper-cli may be found, and only once a test puts it there.
        services.resolveTool = [this](const QString& name) -> std::optional<QString> {
            // The lambda reads the fixture's field at each call, so a test can make the program
            // appear later. The studio has to be told to look again, which installSpeechTool does
            // through refreshSpeechToolAvailability.
            if (name == u"whisper-cli"_s) return speechTool;
            return std::nullopt;
        };
        // The PATH lookup has a field of its own, so that a test can put the program in one place
        // and not in the other and check which origin the panels name.
        services.findOnPath = [this](const QString& name) -> std::optional<QString> {
            if (name == u"whisper-cli"_s) return pathTool;
            return std::nullopt;
        };
        studio->setStudioServices(services);
        // One hour in milliseconds, far longer than a test lasts, so a delayed preview does not
        // start in the middle of one. The style sheet test counts on this when it expects the
        // placeholder instead of a frame.
        studio->subtitlePreviewDebounceMs = 3600000;
        // The model path belongs to a shared manager that outlives each test, so a file left from
        // an earlier run would change the starting state. It is removed here and again in
        // TearDown.
        setModelPresent(false);

        drawPanels({"SubtitlesPanel", "subtitles", 560}, {"TranscriptionPanel", "transcription", 440});
    }
    void TearDown() override {
        // The drawn objects go first, so that the refresh below no longer reaches panels that are
        // about to be destroyed.
        root.reset();
        setModelPresent(false);
    }
    // Makes the speech model appear or disappear for the whole process by writing or removing the
    // file at the manager's own path, then has the manager look again. Calling it twice with the
    // same value is harmless: the file is rewritten, or a removal finds nothing to remove.
    static void setModelPresent(bool present) {
        WhisperManager& whisper = WhisperManager::shared();
        const QString path = whisper.modelPath();
        if (present) {
            // The folder may not exist yet on a new machine, and opening a file for writing does
            // not create its parent folders.
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            // Four bytes stand for the whole model, since the tests need only its presence and
            // load nothing from it. The QFile closes at the end of this block, so the bytes are on
            // disk before the refresh below looks at them.
            f.write("lmgg");
        } else {
            QFile::remove(path);
        }
        // Changing the file alone tells the panels nothing; this call makes the manager check the
        // path again. A test that uses this helper on drawn panels still has to settle afterwards.
        whisper.refreshAvailability();
    }
    // Emits the control's clicked signal by name instead of sending a mouse event. The handler
    // therefore runs even when the control is disabled, which is why the tests check the enabled
    // state separately.
    void click(const QString& name) {
        QObject* object = find(name);
        // In a helper this ends only the helper, not the test that called it. The name in the
        // message tells which control was missing.
        ASSERT_NE(object, nullptr) << name.toStdString();
        QMetaObject::invokeMethod(object, "clicked");
        settle();
    }
    // Puts the queue in the state of a job under way, with a single row. Row, progress and status
    // are set before the busy flag, so that the panels have a complete job to show as soon as they
    // see it as busy. No ffmpeg runs.
    void runningQueue(double progress) {
        MediaQueueItemProgress row;
        row.id = u"/v/clip.mp4"_s;
        // The row uses the input path as its identifier as well.
        row.inputPath = row.id;
        row.fileName = u"clip.mp4"_s;
        media->setMediaQueueItems({row});
        media->setMediaQueueProgress(progress);
        media->setMediaQueueStatusText(u"ffmpeg"_s);
        media->setMediaQueueBusy(true);
        settle();
    }

    // Makes whisper-cli turn up in the tools folder after the panels are drawn. Without the
    // refresh the studio would keep the result of its earlier lookup, and the panels would go on
    // saying that the program is missing.
    void installSpeechTool() {
        speechTool = u"/tools/whisper-cli"_s;
        studio->refreshSpeechToolAvailability();
        settle();
    }

    // An empty optional means that the lookup finds nothing. Both fields start empty, so each test
    // begins on a machine without whisper-cli.
    std::optional<QString> speechTool;
    std::optional<QString> pathTool;
};

// Checks what the user sees before any action: no video, no file, the existing file as source and
// burn-in switched on.
TEST_P(SpeechPanelsTest, FirstDisplayOfTheSubtitlePanel) {
    const Texts& t = GetParam();
    EXPECT_EQ(text(u"subtitleChooseVideo"_s), s(t.chooseVideo));
    EXPECT_TRUE(enabled(u"subtitleChooseVideo"_s));
    EXPECT_EQ(text(u"subtitleStart"_s), s(t.embed));
    EXPECT_FALSE(enabled(u"subtitleStart"_s));
    EXPECT_EQ(text(u"subtitleVideoName"_s), s(t.noVideo));
    EXPECT_EQ(text(u"subtitleFileName"_s), s(t.noFile));
    EXPECT_EQ(text(u"subtitleModeText"_s), s(t.fileBurnIn));
    EXPECT_TRUE(find(u"subtitleSourceFile"_s)->property("checked").toBool());
    // The source segments show their whole labels, whichever is lit.
    const bool french = language == u"fr"_s;
    // Both sources are tried because either segment may be the lit one, and a label that fits in
    // one state could be cut in the other.
    for (const bool speech : {false, true}) {
        studio->setMediaSubtitleAutoGenerate(speech);
        settle();
        for (const auto& [name, label] : {std::pair{u"subtitleSourceFile"_s, french ? u"Fichier existant"_s : u"Existing file"_s},
                                          std::pair{u"subtitleSourceSpeech"_s, french ? u"Générer auto."_s : u"Auto-generate"_s}}) {
            QObject* segment = find(name);
            ASSERT_NE(segment, nullptr);
            EXPECT_EQ(segment->property("text").toString(), label);
            // The label is the button's content item, whose truncated property tells whether the
            // text was elided. Comparing the text alone would not show this, since text keeps the
            // full string even when less of it is drawn.
            EXPECT_FALSE(segment->property("contentItem").value<QObject*>()->property("truncated").toBool()) << name.toStdString();
        }
    }
    // The loop ends with the speech source selected. The checks below describe the file source,
    // among them the absent model notice, so it has to be selected again.
    studio->setMediaSubtitleAutoGenerate(false);
    settle();
    EXPECT_TRUE(find(u"subtitleBurnInSwitch"_s)->property("checked").toBool());
    EXPECT_FALSE(find(u"subtitleTranslateSwitch"_s)->property("checked").toBool());
    EXPECT_FALSE(find(u"subtitleExportSwitch"_s)->property("checked").toBool());
    EXPECT_TRUE(shown(u"subtitleStyleButton"_s));
    // The button is shown because burn-in is on, but disabled and at half opacity because there is
    // no video. With a video chosen, the style sheet test expects it enabled and fully opaque.
    EXPECT_FALSE(enabled(u"subtitleStyleButton"_s));
    EXPECT_DOUBLE_EQ(find(u"subtitleStyleButton"_s)->property("opacity").toDouble(), 0.5);
    EXPECT_EQ(text(u"subtitleOutputName"_s), QString());
    EXPECT_FALSE(shown(u"subtitleModelNotice"_s)) << "no notice with the file source, model or not";
    EXPECT_FALSE(shown(u"subtitleProgressBlock"_s));
    EXPECT_FALSE(shown(u"subtitleStatusRow"_s));
    EXPECT_FALSE(shown(u"subtitleVideoClear"_s));
    const bool fr = language == u"fr"_s;
    EXPECT_EQ(find(u"subtitleBurnInSwitch"_s)->property("title").toString(), fr ? u"Incruster dans la vidéo (burn-in)"_s : u"Burn into video (burn-in)"_s);
    EXPECT_EQ(text(u"subtitleBurnInDetail"_s),
              fr ? u"Compatible Instagram, TikTok, YouTube"_s : u"Compatible with Instagram, TikTok, YouTube"_s);
    EXPECT_EQ(text(u"subtitleAppearanceNote"_s),
              fr ? u"Personnalisation visuelle complète disponible en mode burn-in. En mode piste soft, l'apparence dépend du lecteur vidéo."_s
                 : u"Full visual customization is available in burn-in mode. In soft-track mode, appearance depends on the video player."_s);
    EXPECT_EQ(text(u"subtitleStyleButton"_s), fr ? u"Réglages"_s : u"Settings"_s);
    EXPECT_EQ(text(u"subtitleChooseFile"_s), fr ? u"Choisir sous-titres"_s : u"Choose subtitles"_s);
    EXPECT_EQ(find(u"subtitleOutputName"_s)->property("placeholderText").toString(),
              fr ? u"ex: ma_video_sous_titres"_s : u"e.g. my_video_subtitled"_s);
    shot(u"subtitles-first"_s);
}

// Adds the two inputs one at a time, so that the start button is seen to stay off with the video
// alone and to come on with the subtitle file. Clearing the file then turns it off again.
TEST_P(SpeechPanelsTest, TheFileSourceNeedsAVideoAndAFile) {
    studio->chooseSubtitleVideo(u"/videos/holiday clip.mp4"_s);
    settle();
    EXPECT_EQ(text(u"subtitleVideoName"_s), u"holiday clip.mp4"_s);
    // The proposed output name is the video's base name plus a suffix, with the extension dropped:
    // "holiday clip.mp4" gives "holiday clip_subtitled". The suffix is the same in both languages.
    EXPECT_EQ(text(u"subtitleOutputName"_s), u"holiday clip_subtitled"_s);
    EXPECT_FALSE(enabled(u"subtitleStart"_s));
    studio->chooseSubtitleFile(u"/videos/holiday.srt"_s);
    settle();
    EXPECT_TRUE(enabled(u"subtitleStart"_s));
    EXPECT_EQ(text(u"subtitleFileName"_s), u"holiday.srt"_s);
    // Typing a name writes the model; the clear buttons empty their paths.
    QObject* name = find(u"subtitleOutputName"_s);
    name->setProperty("text", u"mine"_s);
    // A text field emits textEdited for the user's typing but not for a text set by program, so
    // the test sends it by hand after the change.
    QMetaObject::invokeMethod(name, "textEdited");
    EXPECT_EQ(studio->mediaSubtitleOutputName(), u"mine"_s);
    click(u"subtitleFileClear"_s);
    EXPECT_TRUE(studio->mediaSubtitleFilePath().isEmpty());
    EXPECT_FALSE(enabled(u"subtitleStart"_s));
    click(u"subtitleVideoClear"_s);
    EXPECT_TRUE(studio->mediaSubtitleVideoPath().isEmpty());
}

// Goes both ways: from the switch to the model, then from the model back to the switch. The second
// half shows that the switch still follows the model after it has been toggled from the view.
TEST_P(SpeechPanelsTest, TheBurnInSwitchSetsTheModeAndTheStyleButton) {
    const Texts& t = GetParam();
    studio->chooseSubtitleVideo(u"/videos/a.mp4"_s);
    settle();
    QObject* toggle = find(u"subtitleBurnInSwitch"_s);
    toggle->setProperty("checked", false);
    // Setting checked by program does not emit toggled, which is the user's signal, so it is sent
    // by hand once the new value is in place.
    QMetaObject::invokeMethod(toggle, "toggled");
    settle();
    EXPECT_EQ(studio->mediaSubtitleEmbedMode(), MediaSubtitleEmbedMode::soft);
    EXPECT_EQ(text(u"subtitleModeText"_s), s(t.fileSoft));
    EXPECT_FALSE(shown(u"subtitleStyleButton"_s));
    studio->setSubtitleBurnIn(true);
    settle();
    EXPECT_TRUE(find(u"subtitleBurnInSwitch"_s)->property("checked").toBool());
    EXPECT_TRUE(shown(u"subtitleStyleButton"_s));
}

// Follows the speech source through its two needs, the model and whisper-cli, adding them one
// after the other. They lock different things: a missing program holds back the start, while a
// missing model shows the notice and locks the choice of a video.
TEST_P(SpeechPanelsTest, TheSpeechSourceAndItsModel) {
    const Texts& t = GetParam();
    studio->chooseSubtitleVideo(u"/videos/a.mp4"_s);
    click(u"subtitleSourceSpeech"_s);
    // Stops the test here on failure, since everything after it describes the speech source.
    ASSERT_TRUE(studio->mediaSubtitleAutoGenerate());
    EXPECT_EQ(text(u"subtitleStart"_s), s(t.generate));
    EXPECT_EQ(text(u"subtitleModeText"_s), s(t.speechBurnIn));
    EXPECT_FALSE(shown(u"subtitleChooseFile"_s));
    EXPECT_FALSE(shown(u"subtitleFileRow"_s));
    EXPECT_TRUE(shown(u"subtitleSpeechRows"_s));
    EXPECT_TRUE(shown(u"subtitleModelNotice"_s));
    EXPECT_EQ(text(u"speechModelBannerText"_s), s(t.banner));
    EXPECT_EQ(text(u"speechModelBannerDownload"_s), s(t.download));
    // A video was chosen before the source changed, so its path stays set, but another one cannot
    // be picked until the model is present.
    EXPECT_FALSE(enabled(u"subtitleChooseVideo"_s));
    // Translation is a service this system does not have: the switch is off and says why.
    EXPECT_FALSE(enabled(u"subtitleTranslateSwitch"_s));
    EXPECT_TRUE(shown(u"subtitleTranslateRequirement"_s));
    EXPECT_FALSE(shown(u"subtitleTranslateLanguage"_s));
    // Without whisper-cli the start stays off and the panel says so before the user acts.
    EXPECT_FALSE(enabled(u"subtitleStart"_s));
    EXPECT_TRUE(shown(u"subtitleSpeechToolMissing"_s));
    EXPECT_EQ(text(u"subtitleSpeechToolMissingText"_s), s(t.toolMissing));
    EXPECT_FALSE(shown(u"subtitleSpeechToolOrigin"_s));
    installSpeechTool();
    EXPECT_FALSE(shown(u"subtitleSpeechToolMissing"_s));
    EXPECT_TRUE(shown(u"subtitleSpeechToolOrigin"_s));
    // The text joins the label, with its trailing space, to the full path the lookup returned, so
    // the user can see which program will run.
    EXPECT_EQ(text(u"subtitleSpeechToolOriginText"_s), s(t.fromToolsFolder) + u"/tools/whisper-cli"_s);
    EXPECT_TRUE(enabled(u"subtitleStart"_s)) << "the start does not ask for the model: the notice says it is missing";
    shot(u"subtitles-speech-no-model"_s);
    // The notice's download button opens the model prompt over the panel; Cancel closes it.
    QObject* prompt = find(u"speechModelPopup"_s);
    ASSERT_NE(prompt, nullptr);
    click(u"speechModelBannerDownload"_s);
    // A popup counts as opened only when its entering transition has finished, while visible is
    // true from the start of it. Accepting either one keeps the check independent of how long the
    // transition takes.
    EXPECT_TRUE(prompt->property("opened").toBool() || prompt->property("visible").toBool());
    shot(u"subtitles-model-prompt"_s);
    QMetaObject::invokeMethod(prompt, "close");
    settle();
    EXPECT_FALSE(prompt->property("visible").toBool());
    // The file appears while the panel is on screen, so the checks below also show that the notice
    // and the buttons follow the manager without being redrawn from scratch.
    setModelPresent(true);
    settle();
    EXPECT_FALSE(shown(u"subtitleModelNotice"_s));
    EXPECT_TRUE(enabled(u"subtitleChooseVideo"_s));
    EXPECT_TRUE(enabled(u"subtitleStart"_s)) << "the program and the model are there";
    // Back to the file: the speech rows go, their values stay.
    studio->setMediaSubtitleExportSRT(true);
    click(u"subtitleSourceFile"_s);
    EXPECT_FALSE(studio->mediaSubtitleAutoGenerate());
    EXPECT_FALSE(shown(u"subtitleSpeechRows"_s));
    EXPECT_TRUE(studio->mediaSubtitleExportSRT());
}

// Goes through the style sheet in one long sequence, and the later steps start from the values the
// earlier ones left. The sheet is opened three times and closed in three ways: by its button, by a
// job that starts and by a change to the soft mode.
TEST_P(SpeechPanelsTest, TheStyleSheetWritesOneFieldAtATimeAndClosesByItself) {
    const bool fr = language == u"fr"_s;
    // A fixed font list makes the menu indexes known on any machine: index 0 is "DejaVu Sans",
    // which is what the font menu is expected to write further down.
    studio->setMediaSubtitleSystemFonts({u"DejaVu Sans"_s, u"Helvetica-Bold"_s});
    studio->chooseSubtitleVideo(u"/videos/a.mp4"_s);
    settle();
    EXPECT_TRUE(enabled(u"subtitleStyleButton"_s));
    EXPECT_DOUBLE_EQ(find(u"subtitleStyleButton"_s)->property("opacity").toDouble(), 1.0);
    // Looks the sheet up at each call and treats an absent object as closed, so the test does not
    // depend on whether the sheet exists before it is first opened.
    const auto sheetOpen = [this] {
        QObject* sheet = find(u"subtitleStyleSheet"_s);
        return sheet && sheet->property("visible").toBool();
    };
    EXPECT_FALSE(sheetOpen());
    click(u"subtitleStyleButton"_s);
    ASSERT_TRUE(sheetOpen());
    shot(u"subtitles-style-sheet"_s);
    // Side by side: the controls take what the 300-point preview leaves, up to the card's edge.
    auto* card = qobject_cast<QQuickItem*>(find(u"styleSheetCard"_s));
    auto* preview = qobject_cast<QQuickItem*>(find(u"stylePreviewColumn"_s));
    ASSERT_TRUE(card && preview);
    EXPECT_TRUE(card->property("sideBySide").toBool());
    EXPECT_NEAR(preview->width(), 300, 0.5);
    // The preview's right edge meets the card's right edge, so no width is left unused beside the
    // controls.
    EXPECT_NEAR(preview->x() + preview->width(), card->width(), 0.5);
    EXPECT_EQ(find(u"styleNoBackground"_s)->property("titleSize").toInt(), 10);
    EXPECT_EQ(text(u"styleSheetTitle"_s), fr ? u"Réglages sous-titres burn-in"_s : u"Burn-in subtitle settings"_s);
    EXPECT_EQ(text(u"styleSheetClose"_s), fr ? u"Fermer"_s : u"Close"_s);
    // The stored values as the steppers show them.
    EXPECT_EQ(text(u"styleFontSizeValue"_s), u"5%"_s) << "5.5 shows its whole part";
    EXPECT_EQ(text(u"styleShadowOffsetValue"_s), u"-1"_s);
    EXPECT_EQ(text(u"styleStrokeWidthValue"_s), u"0.0"_s);
    EXPECT_EQ(text(u"styleLinesValue"_s), u"2"_s);
    // Each control writes its one field.
    click(u"styleFontSizeUp"_s);
    // The size moves by 1 for each step, from 5.5 to 6.5, while the stroke below moves by 0.5,
    // from 0.0 to 0.5. The shadow offset goes from -1 to -2, so it may be negative.
    EXPECT_DOUBLE_EQ(studio->mediaSubtitleStyle().fontSizePercent, 6.5);
    EXPECT_EQ(text(u"styleFontSizeValue"_s), u"6%"_s);
    click(u"styleStrokeWidthUp"_s);
    EXPECT_DOUBLE_EQ(studio->mediaSubtitleStyle().strokeWidth, 0.5);
    EXPECT_EQ(text(u"styleStrokeWidthValue"_s), u"0.5"_s);
    click(u"styleShadowOffsetDown"_s);
    EXPECT_DOUBLE_EQ(studio->mediaSubtitleStyle().shadowOffsetY, -2);
    QObject* vertical = find(u"styleVerticalMenu"_s);
    ASSERT_NE(vertical, nullptr);
    // Sends the menu's activated signal with the chosen index. This does not move the menu's own
    // selection, so the handler has to take the value from the argument: 0 gives top here, and 2
    // gives trailing for the alignment.
    QMetaObject::invokeMethod(vertical, "activated", Q_ARG(int, 0));
    QMetaObject::invokeMethod(find(u"styleAlignmentMenu"_s), "activated", Q_ARG(int, 2));
    QMetaObject::invokeMethod(find(u"styleFontMenu"_s), "activated", Q_ARG(int, 0));
    QObject* marginX = find(u"styleMarginX"_s);
    marginX->setProperty("value", 12.0);
    // A slider emits moved when the user drags it, not when its value is set by program, so the
    // signal follows the new value by hand.
    QMetaObject::invokeMethod(marginX, "moved");
    settle();
    EXPECT_EQ(studio->mediaSubtitleStyle().verticalPosition, MediaSubtitleVerticalPosition::top);
    EXPECT_EQ(studio->mediaSubtitleStyle().horizontalAlignment, MediaSubtitleHorizontalAlignment::trailing);
    EXPECT_EQ(studio->mediaSubtitleStyle().fontName, u"DejaVu Sans"_s);
    EXPECT_DOUBLE_EQ(studio->mediaSubtitleStyle().horizontalMarginPercent, 12);
    // A radius the style allows beyond the stepper's range is shown as stored, and only goes down.
    studio->setSubtitleStyleValue(u"cornerRadius"_s, 28);
    settle();
    EXPECT_EQ(text(u"styleRadiusValue"_s), u"28"_s);
    EXPECT_FALSE(enabled(u"styleRadiusUp"_s));
    EXPECT_TRUE(enabled(u"styleRadiusDown"_s));
    // No background turns the box's colour and opacity off, and back on at 0.55.
    QObject* noBackground = find(u"styleNoBackground"_s);
    noBackground->setProperty("checked", true);
    QMetaObject::invokeMethod(noBackground, "toggled");
    settle();
    EXPECT_DOUBLE_EQ(studio->mediaSubtitleStyle().backgroundOpacity, 0);
    EXPECT_FALSE(enabled(u"styleBackgroundColor"_s));
    EXPECT_FALSE(enabled(u"styleBackgroundOpacity"_s));
    noBackground->setProperty("checked", false);
    QMetaObject::invokeMethod(noBackground, "toggled");
    settle();
    EXPECT_DOUBLE_EQ(studio->mediaSubtitleStyle().backgroundOpacity, 0.55);
    EXPECT_TRUE(enabled(u"styleBackgroundColor"_s));
    // This time the colour goes from the model to the control, the opposite direction to the
    // steppers above.
    studio->setSubtitleStyleColor(u"textColor"_s, QColor(255, 0, 0));
    settle();
    EXPECT_EQ(find(u"styleTextColor"_s)->property("value").value<QColor>(), QColor(255, 0, 0));
    // No frame yet: the placeholder and the model's status.
    EXPECT_TRUE(shown(u"stylePreviewPlaceholder"_s));
    EXPECT_FALSE(shown(u"stylePreviewImage"_s));
    EXPECT_EQ(text(u"stylePreviewStatus"_s), studio->mediaSubtitlePreviewStatusText());
    studio->setMediaSubtitlePreviewBusy(true);
    settle();
    EXPECT_TRUE(shown(u"stylePreviewBusy"_s));

    click(u"styleSheetClose"_s);
    EXPECT_FALSE(sheetOpen());
    // A job that starts closes it, and so does the soft mode; nothing reopens it.
    click(u"subtitleStyleButton"_s);
    ASSERT_TRUE(sheetOpen());
    runningQueue(0.3);
    EXPECT_FALSE(sheetOpen());
    // The job is ended before the sheet is opened again, so that the closing checked next can come
    // only from the change of mode.
    media->setMediaQueueBusy(false);
    settle();
    click(u"subtitleStyleButton"_s);
    ASSERT_TRUE(sheetOpen());
    studio->setSubtitleBurnIn(false);
    settle();
    EXPECT_FALSE(sheetOpen());
    // Returning to burn-in brings the style button back but must leave the sheet closed: the
    // change of mode ends the opening instead of hiding it for a while.
    studio->setSubtitleBurnIn(true);
    settle();
    EXPECT_FALSE(sheetOpen());
}

// One progress value and the percentage it should show. The name goes into the failure trace,
// since all the cases run in the same loop.
struct JobCase {
    const char* name;
    double progress;
    const char* percent;
};

// In a window too narrow for the controls beside the preview, the preview goes below them and
// takes the card's width.
TEST_P(SpeechPanelsTest, TheStyleSheetStacksInANarrowWindow) {
    studio->chooseSubtitleVideo(u"/videos/a.mp4"_s);
    settle();
    // The width is set before the sheet opens, so the card is laid out in the narrow window from
    // the start.
    window->setWidth(760);
    settle();
    click(u"subtitleStyleButton"_s);
    auto* card = qobject_cast<QQuickItem*>(find(u"styleSheetCard"_s));
    auto* controls = qobject_cast<QQuickItem*>(find(u"styleControls"_s));
    auto* preview = qobject_cast<QQuickItem*>(find(u"stylePreviewColumn"_s));
    ASSERT_TRUE(card && controls && preview);
    EXPECT_FALSE(card->property("sideBySide").toBool());
    EXPECT_NEAR(preview->x(), 0, 0.5);
    EXPECT_NEAR(preview->width(), card->width(), 0.5);
    // Stacked means that the preview starts at or below the bottom edge of the controls; any gap
    // between them is accepted.
    EXPECT_GE(preview->y(), controls->y() + controls->height());
    EXPECT_LE(controls->width(), card->width());
    shot(u"subtitles-style-sheet-stacked"_s);
}

// Chooses a video and a file first, so that the start would be enabled without the job. The locks
// checked further down are then due to the busy queue and not to a missing input.
TEST_P(SpeechPanelsTest, ARunningJobLocksTheInputsAndShowsItsProgress) {
    const Texts& t = GetParam();
    studio->chooseSubtitleVideo(u"/videos/a.mp4"_s);
    studio->chooseSubtitleFile(u"/videos/a.srt"_s);
    // The percentage is cut to a whole number and held between 0 and 100. 0.456 gives 45. 0.29
    // times 100 is 28.999999999999996 in binary floating point, so it gives 28. 1.7 stops at 100,
    // -0.3 at 0, and a value that is not a number also gives 0.
    for (const JobCase& c : {JobCase{"half", 0.456, "45%"}, JobCase{"binary", 0.29, "28%"}, JobCase{"over", 1.7, "100%"}, JobCase{"under", -0.3, "0%"},
                             JobCase{"nan", std::nan(""), "0%"}}) {
        SCOPED_TRACE(c.name);
        runningQueue(c.progress);
        EXPECT_TRUE(shown(u"subtitleProgressBlock"_s));
        EXPECT_FALSE(shown(u"subtitleStatusRow"_s));
        EXPECT_EQ(text(u"subtitleProgressTitle"_s), s(t.embedding));
        EXPECT_EQ(text(u"subtitleProgressPercent"_s), QString::fromLatin1(c.percent));
        // Comparing doubles exactly works here because both sides come from the same literal, and
        // the NaN case compares unequal to everything. One picture is enough, as the cases differ
        // only in the number and the bar.
        if (c.progress == 0.456) shot(u"subtitles-running"_s);
    }
    // The spinner draws in its whole 18 points (a padded one would shrink to a dot).
    auto* spinner = qobject_cast<QQuickItem*>(find(u"subtitleProgressSpinner"_s));
    ASSERT_NE(spinner, nullptr);
    auto* spinnerDrawing = spinner->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(spinnerDrawing, nullptr);
    EXPECT_NEAR(spinnerDrawing->width(), 18, 0.5);
    // Switching the source while the block shows changes its symbol and title together.
    studio->setMediaSubtitleAutoGenerate(true);
    settle();
    EXPECT_EQ(text(u"subtitleProgressTitle"_s), language == u"fr"_s ? u"Génération des sous-titres…"_s : u"Generating subtitles…"_s);
    EXPECT_EQ(find(u"subtitleProgressSymbol"_s)->property("name").toString(), u"waveform.badge.plus"_s);
    EXPECT_FALSE(enabled(u"subtitleStart"_s));
    EXPECT_DOUBLE_EQ(find(u"subtitleStart"_s)->property("opacity").toDouble(), 0.45);
    shot(u"subtitles-running-speech"_s);
    studio->setMediaSubtitleAutoGenerate(false);
    settle();
    EXPECT_EQ(text(u"subtitleProgressTitle"_s), s(t.embedding));
    EXPECT_EQ(find(u"subtitleProgressSymbol"_s)->property("name").toString(), u"captions.bubble.fill"_s);
    for (const QString& name : {u"subtitleChooseVideo"_s, u"subtitleChooseFile"_s, u"subtitleSourceFile"_s, u"subtitleStart"_s,
                                u"subtitleBurnInSwitch"_s, u"subtitleStyleButton"_s, u"subtitleOutputName"_s})
        EXPECT_FALSE(enabled(name)) << name.toStdString();
    // Clearing the video stays possible during the job, unlike choosing another one.
    EXPECT_TRUE(enabled(u"subtitleVideoClear"_s));
    EXPECT_EQ(text(u"subtitleCancel"_s), language == u"fr"_s ? u"Annuler"_s : u"Cancel"_s);
    EXPECT_TRUE(enabled(u"subtitleCancel"_s));
    // Busy with no row shows neither block.
    media->setMediaQueueItems({});
    settle();
    EXPECT_FALSE(shown(u"subtitleProgressBlock"_s));
    EXPECT_FALSE(shown(u"subtitleStatusRow"_s));
}

// Ends one job at full progress and another at 0.4 with the same status text. The row stays in the
// queue after the end, and the sign depends on how far the progress had come: 1.0 gives success
// and 0.4 gives warning.
TEST_P(SpeechPanelsTest, TheEndShowsTheStatusWithItsSign) {
    for (const auto& [progress, sign] : {std::pair{1.0, "success"}, std::pair{0.4, "warning"}}) {
        runningQueue(progress);
        // Replaces the text set by runningQueue while the job still counts as busy, so the final
        // message is in place when the status row appears.
        media->setMediaQueueStatusText(u"done"_s);
        media->setMediaQueueBusy(false);
        settle();
        EXPECT_FALSE(shown(u"subtitleProgressBlock"_s));
        EXPECT_TRUE(shown(u"subtitleStatusRow"_s));
        EXPECT_EQ(text(u"subtitleStatusText"_s), u"done"_s);
        EXPECT_EQ(find(u"subtitleStatusSign"_s)->property("sign").toString(), QString::fromLatin1(sign));
        shot(u"subtitles-status-"_s + QString::fromLatin1(sign));
    }
}

// The choosers of a source take one file; the transcript's export is a save dialog with a save
// button (this toolkit's own dialog says "Open" unless told).
TEST_P(SpeechPanelsTest, TheSourceChoosersOpenOneFileAndTheExportSaves) {
    // The tests read fileMode as a plain number through the property system, so the values of the
    // QML enumeration are repeated here.
    constexpr int openFile = 0;  // FileDialog.OpenFile
    constexpr int saveFile = 2;  // FileDialog.SaveFile
    for (const QString& name : {u"subtitleVideoChooser"_s, u"subtitleFileChooser"_s, u"transcriptionSourceChooser"_s}) {
        QObject* chooser = find(name);
        ASSERT_NE(chooser, nullptr) << name.toStdString();
        EXPECT_EQ(chooser->property("fileMode").toInt(), openFile) << name.toStdString();
    }
    QObject* exporter = find(u"transcriptionExportChooser"_s);
    ASSERT_NE(exporter, nullptr);
    EXPECT_EQ(exporter->property("fileMode").toInt(), saveFile);
    const QString save = QString::fromLatin1(GetParam().language) == u"fr"_s ? u"Enregistrer"_s : u"Save"_s;
    EXPECT_EQ(exporter->property("acceptLabel").toString(), save);
    // Drawn by this toolkit's own dialog: its buttons say so.
    QMetaObject::invokeMethod(exporter, "open");
    settle();
    QStringList buttons;
    // A lambda cannot call itself by its own name when declared with auto, hence the
    // std::function. It walks the visible tree and recognises buttons by class name, which avoids
    // including Qt's private headers.
    const std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
        if (item->isVisible() && item->inherits("QQuickAbstractButton")) buttons << item->property("text").toString();
        for (QQuickItem* child : item->childItems()) collect(child);
    };
    // Starts at the window's content item, so it finds the buttons of the panels as well as those
    // of the dialog. No visible button in the window may therefore read exactly "Open" for the
    // last check to pass.
    collect(window->contentItem());
    QMetaObject::invokeMethod(exporter, "close");
    settle();
    EXPECT_TRUE(buttons.contains(save)) << buttons.join(u", "_s).toStdString();
    EXPECT_FALSE(buttons.contains(u"Open"_s)) << buttons.join(u", "_s).toStdString();
}

// Adds the source, then the model, then whisper-cli, and checks after each step what is still
// locked. The start needs all three, while choosing a file needs the model.
TEST_P(SpeechPanelsTest, TranscriptionWaitsForTheModelAndASource) {
    const Texts& t = GetParam();
    EXPECT_TRUE(shown(u"transcriptionModelNotice"_s));
    EXPECT_EQ(text(u"transcriptionStart"_s), s(t.transcribe));
    EXPECT_FALSE(enabled(u"transcriptionStart"_s));
    EXPECT_FALSE(shown(u"transcriptionExport"_s)) << "no text: no export button";
    studio->chooseTranscriptionSource(u"/audio/talk.m4a"_s);
    settle();
    EXPECT_EQ(text(u"transcriptionSourceName"_s), u"talk.m4a"_s);
    // The source was set through the model, which the lock does not prevent. The button stays off
    // all the same, and the chosen file can still be cleared.
    EXPECT_FALSE(enabled(u"transcriptionChoose"_s)) << "no model: no new file";
    EXPECT_TRUE(shown(u"transcriptionClear"_s));
    EXPECT_EQ(text(u"transcriptionInfo"_s), s(t.transcriptionInfo));
    EXPECT_EQ(text(u"transcriptionSourceCaption"_s), s(t.sourceFile));
    EXPECT_FALSE(shown(u"transcriptionEditor"_s)) << "no text and no run: the editor waits";
    setModelPresent(true);
    settle();
    EXPECT_FALSE(shown(u"transcriptionModelNotice"_s));
    EXPECT_TRUE(shown(u"transcriptionToolMissing"_s));
    EXPECT_EQ(text(u"transcriptionToolMissingText"_s), s(t.toolMissing));
    EXPECT_FALSE(enabled(u"transcriptionStart"_s)) << "no whisper-cli";
    EXPECT_FALSE(shown(u"transcriptionToolOrigin"_s));
    installSpeechTool();
    EXPECT_FALSE(shown(u"transcriptionToolMissing"_s));
    EXPECT_TRUE(shown(u"transcriptionToolOrigin"_s));
    EXPECT_EQ(text(u"transcriptionToolOriginText"_s), s(t.fromToolsFolder) + u"/tools/whisper-cli"_s);
    EXPECT_TRUE(enabled(u"transcriptionStart"_s));
    EXPECT_TRUE(enabled(u"transcriptionChoose"_s));
    EXPECT_FALSE(shown(u"transcriptionExport"_s)) << "no text, no export";
    // ffmpeg is missing here: the refusal shows as the status, nothing runs.
    click(u"transcriptionStart"_s);
    EXPECT_FALSE(studio->mediaTranscriptionBusy());
    EXPECT_TRUE(shown(u"transcriptionStatusText"_s));
    // Compared with the model's own text, since the wording of the refusal differs between the
    // languages.
    EXPECT_EQ(text(u"transcriptionStatusText"_s), studio->mediaTranscriptionStatusText());
}

// Without one in the tools folder, a whisper-cli on the PATH serves, and both panels say so.
TEST_P(SpeechPanelsTest, AProgramOnThePathIsNamedAsSuch) {
    const Texts& t = GetParam();
    studio->setMediaSubtitleAutoGenerate(true);
    // The tools folder field stays empty, so only the PATH lookup can answer. Both panels read the
    // same result, which the loop checks by adding "Text" to the name of each row.
    pathTool = u"/usr/local/bin/whisper-cli"_s;
    studio->refreshSpeechToolAvailability();
    settle();
    for (const QString& name : {u"subtitleSpeechToolOrigin"_s, u"transcriptionToolOrigin"_s}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(shown(name));
        EXPECT_EQ(text(name + u"Text"_s), s(t.fromPath) + u"/usr/local/bin/whisper-cli"_s);
    }
    EXPECT_FALSE(shown(u"subtitleSpeechToolMissing"_s));
    EXPECT_FALSE(shown(u"transcriptionToolMissing"_s));
    // The tools folder's comes first once there is one.
    installSpeechTool();
    EXPECT_EQ(text(u"transcriptionToolOriginText"_s), s(t.fromToolsFolder) + u"/tools/whisper-cli"_s);
}

// Plays a run by setting the model's fields directly, with no program started, then follows the
// text from its arrival through edits to its removal.
TEST_P(SpeechPanelsTest, TranscriptionProgressThenAnEditableText) {
    const Texts& t = GetParam();
    setModelPresent(true);
    studio->chooseTranscriptionSource(u"/audio/talk.m4a"_s);
    studio->setMediaTranscriptionBusy(true);
    studio->setMediaTranscriptionProgress(0.15);
    studio->setMediaTranscriptionStatusText(u"running"_s);
    settle();
    EXPECT_TRUE(shown(u"transcriptionProgress"_s));
    EXPECT_EQ(text(u"transcriptionProgressTitle"_s), s(t.audioTranscription));
    EXPECT_EQ(text(u"transcriptionProgressStatus"_s), u"running"_s);
    EXPECT_EQ(text(u"transcriptionProgressPercent"_s), u"15%"_s);
    // The spinner draws in its whole 18 points, not shrunk to a dot by a padding.
    auto* spinner = qobject_cast<QQuickItem*>(find(u"transcriptionProgressSpinner"_s));
    ASSERT_NE(spinner, nullptr);
    auto* spinnerDrawing = spinner->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(spinnerDrawing, nullptr);
    EXPECT_NEAR(spinnerDrawing->width(), 18, 0.5);
    EXPECT_TRUE(shown(u"transcriptionEditor"_s)) << "a run shows the editor";
    EXPECT_EQ(text(u"transcriptionEditorCaption"_s), s(t.transcribing));
    EXPECT_FALSE(shown(u"transcriptionWordCount"_s));
    EXPECT_FALSE(shown(u"transcriptionClear"_s)) << "no clearing during a run";
    studio->setMediaTranscriptionProgress(0.999);
    settle();
    // Cut and not rounded, so 0.999 reads "99%" and the full figure is not shown before the
    // progress reaches 1. The 1.5 that follows is held at "100%".
    EXPECT_EQ(text(u"transcriptionProgressPercent"_s), u"99%"_s);
    studio->setMediaTranscriptionProgress(1.5);
    settle();
    EXPECT_EQ(text(u"transcriptionProgressPercent"_s), u"100%"_s);
    // The same button starts and cancels: during a run its label changes and it stays enabled,
    // while the choice of a file and the export are locked.
    EXPECT_EQ(text(u"transcriptionStart"_s), s(t.cancel));
    EXPECT_TRUE(enabled(u"transcriptionStart"_s));
    EXPECT_FALSE(enabled(u"transcriptionChoose"_s));
    EXPECT_FALSE(enabled(u"transcriptionExport"_s));
    // The text is delivered before the busy flag is cleared, so the panel goes straight from the
    // progress to the editable text.
    studio->finishTranscription(u"Hello there."_s);
    studio->setMediaTranscriptionBusy(false);
    settle();
    EXPECT_FALSE(shown(u"transcriptionProgress"_s));
    EXPECT_EQ(text(u"transcriptionText"_s), u"Hello there."_s);
    EXPECT_TRUE(enabled(u"transcriptionExport"_s));
    EXPECT_EQ(text(u"transcriptionEditorCaption"_s), s(t.editable));
    EXPECT_EQ(text(u"transcriptionWordCount"_s), u"2"_s + s(t.words));
    // Here the model follows any change of the text property, with no signal sent by hand, unlike
    // the output name field of the subtitle panel. The check on the next line comes before
    // settling, so the write has to be immediate.
    find(u"transcriptionText"_s)->setProperty("text", u"Hello  there,\nedited."_s);
    EXPECT_EQ(studio->mediaTranscriptionText(), u"Hello  there,\nedited."_s);
    settle();
    EXPECT_EQ(text(u"transcriptionWordCount"_s), u"3"_s + s(t.words)) << "two spaces and a line break part three words";
    // A text made of spaces and a line break counts 0 words but is not empty, and the export
    // button depends on the text not being empty.
    studio->setMediaTranscriptionText(u"  \n "_s);
    settle();
    EXPECT_EQ(text(u"transcriptionWordCount"_s), u"0"_s + s(t.words));
    EXPECT_TRUE(shown(u"transcriptionExport"_s)) << "a text of spaces can still be exported";
    // A status next to a text is not shown; without a text it is, in the orange row.
    studio->setMediaTranscriptionStatusText(u"Transcription cancelled."_s);
    settle();
    EXPECT_FALSE(shown(u"transcriptionStatusRow"_s));
    // Clears the source, the text and the status at once. If the status stayed, removing the text
    // would bring the cancelled message into view, since a status is shown when there is no text.
    click(u"transcriptionClear"_s);
    EXPECT_TRUE(studio->mediaTranscriptionSourcePath().isEmpty());
    EXPECT_TRUE(studio->mediaTranscriptionText().isEmpty());
    EXPECT_FALSE(shown(u"transcriptionStatusRow"_s)) << "the clear empties the status too";
}

// The language code becomes the end of each test's name, so a run can be filtered by language.
// GoogleTest requires such suffixes to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Languages, SpeechPanelsTest, ::testing::Values(kFrench, kEnglish),
                         [](const ::testing::TestParamInfo<Texts>& info) { return std::string(info.param.language); });

// The prompt on a stand-in manager whose published fields the test sets.
class SpeechModelPromptTest : public ::testing::TestWithParam<Texts> {
protected:
    void SetUp() override {
        // Set before the source is loaded, because the prompt binds its language to this name
        // while it is being created.
        qml.setContextValue(u"french"_s, QString::fromLatin1(GetParam().language) == u"fr"_s);
        // The manager only counts calls and flips its fields, so no download takes place and each
        // state can be set exactly. Its startDownload also clears the error, which the failure
        // test relies on. The window counts the prompt's two outgoing signals, which count reads
        // back.
        root = qml.createFromSource(R"(
import QtQuick
import Velmoras.Kit
import Velmoras.Media
DarkWindow {
    id: host
    width: 600; height: 500
    visible: true
    color: Theme.rootBackgroundTop
    property int dismissals: 0
    property int continuations: 0
    QtObject {
        id: manager
        objectName: "manager"
        property bool isAvailable: false
        property bool isDownloading: false
        property real downloadProgress: 0
        property string downloadStatusText: ""
        property string downloadError: ""
        property int starts: 0
        property int cancels: 0
        signal changed()
        function startDownload() { starts++; downloadError = ""; isDownloading = true; changed() }
        function cancelDownload() { cancels++; isDownloading = false; changed() }
    }
    SpeechModelPromptContent {
        x: 32; y: 32; width: 440
        whisper: manager
        fr: french
        onDismissed: host.dismissals++
        onContinued: host.continuations++
    }
}
)");
        ASSERT_NE(root, nullptr);
        manager = findByObjectName(root.get(), u"manager"_s);
        ASSERT_NE(manager, nullptr);
        QmlTestHelper::processEvents(60);
    }
    // Changes one field of the manager and then emits its changed signal, as the manager's own
    // functions do after a change. The pause afterwards lets the prompt's bindings and handlers
    // run.
    void set(const char* field, const QVariant& value) {
        manager->setProperty(field, value);
        QMetaObject::invokeMethod(manager, "changed");
        QmlTestHelper::processEvents(60);
    }
    QString text(const QString& name) const { return textOfObject(root.get(), name); }
    bool enabled(const QString& name) const { return isObjectEnabled(root.get(), name); }
    bool shown(const QString& name) const { return isObjectShown(root.get(), name); }
    void click(const QString& name) {
        QMetaObject::invokeMethod(findByObjectName(root.get(), name), "clicked");
        QmlTestHelper::processEvents(60);
    }
    // Reads a counter of the window. A misspelt name would read as 0, because a missing property
    // gives an invalid value, so an expected 0 proves something only if the name is right.
    int count(const char* name) const { return root->property(name).toInt(); }
    // Saves a picture only when VELMORAS_SHOTS_DIR is set, so an ordinary run writes nothing. The
    // longer wait lets animations finish before the capture. The language ends the file name, as
    // in "model-prompt-idle-fr.png", so the two runs do not overwrite each other.
    void shot(const QString& name) const {
        const QString dir = qEnvironmentVariable("VELMORAS_SHOTS_DIR");
        auto* window = qobject_cast<QQuickWindow*>(root.get());
        if (dir.isEmpty() || !window) return;
        QDir().mkpath(dir);
        QmlTestHelper::processEvents(300);
        window->grabWindow().save(dir + u'/' + name + u'-' + QString::fromLatin1(GetParam().language) + u".png"_s);
    }

    // Declared before root on purpose: members are destroyed in reverse order, so the created
    // window is gone before the helper that made it.
    QmlTestHelper qml;
    std::unique_ptr<QObject> root;
    QObject* manager = nullptr;
};

// Follows a download that succeeds. The action button changes its role on the way: it reads
// Download, then Stop, then Continue.
TEST_P(SpeechModelPromptTest, DownloadThenCompletionContinues) {
    const Texts& t = GetParam();
    EXPECT_EQ(text(u"speechModelPromptTitle"_s), s(t.modelRequired));
    EXPECT_EQ(text(u"speechModelPromptAction"_s), s(t.download));
    EXPECT_TRUE(enabled(u"speechModelPromptCancel"_s));
    EXPECT_FALSE(shown(u"speechModelPromptProgress"_s));
    shot(u"model-prompt-idle"_s);
    click(u"speechModelPromptAction"_s);
    EXPECT_EQ(manager->property("starts").toInt(), 1);
    set("downloadStatusText", u"12 %"_s);
    set("downloadProgress", 0.12);
    shot(u"model-prompt-downloading"_s);
    EXPECT_TRUE(shown(u"speechModelPromptProgress"_s));
    EXPECT_EQ(text(u"speechModelPromptStatus"_s), u"12 %"_s);
    EXPECT_EQ(text(u"speechModelPromptAction"_s), s(t.stop));
    EXPECT_FALSE(enabled(u"speechModelPromptCancel"_s)) << "only Stop closes the prompt while downloading";
    set("isDownloading", false);
    set("isAvailable", true);
    // The count rises when the model becomes available, with no click. The click that follows adds
    // a second one, so Continue sends the same signal as the arrival. Neither counts as a
    // dismissal.
    EXPECT_EQ(count("continuations"), 1) << "the model's arrival opens the tool without a click";
    EXPECT_EQ(text(u"speechModelPromptAction"_s), s(t.continueText));
    click(u"speechModelPromptAction"_s);
    EXPECT_EQ(count("continuations"), 2);
    EXPECT_EQ(count("dismissals"), 0);
}

// Covers the ways out other than success: stopping a download, a failure followed by a new
// attempt, and cancelling when nothing runs.
TEST_P(SpeechModelPromptTest, StopCancelsAndAFailureOffersDownloadAgain) {
    const Texts& t = GetParam();
    click(u"speechModelPromptAction"_s);
    // The first click started the download and turned the same button into Stop, so this one
    // cancels it and closes the prompt: one cancel and one dismissal.
    click(u"speechModelPromptAction"_s);  // Stop
    EXPECT_EQ(manager->property("cancels").toInt(), 1);
    EXPECT_EQ(count("dismissals"), 1);
    EXPECT_FALSE(shown(u"speechModelPromptProgress"_s));
    set("downloadError", u"HTTP 404"_s);
    EXPECT_TRUE(shown(u"speechModelPromptError"_s));
    EXPECT_EQ(text(u"speechModelPromptError"_s), u"HTTP 404"_s);
    EXPECT_EQ(text(u"speechModelPromptAction"_s), s(t.download));
    // Trying again starts a new download, and the manager clears its error as it starts, so the
    // error line disappears.
    click(u"speechModelPromptAction"_s);
    EXPECT_FALSE(shown(u"speechModelPromptError"_s));
    // Cancel when idle still cancels and closes.
    set("isDownloading", false);
    // The manager is no longer downloading, yet Cancel still calls it. Both counts go from 1 to 2,
    // the first of each coming from the Stop above.
    click(u"speechModelPromptCancel"_s);
    EXPECT_EQ(manager->property("cancels").toInt(), 2);
    EXPECT_EQ(count("dismissals"), 2);
}

// Gives the bar fractions outside 0 to 1 as well as one inside, and compares the width of the fill
// with that of its track.
TEST_P(SpeechModelPromptTest, TheBarHoldsItsFractionToTheTrack) {
    set("isDownloading", true);
    QQuickItem* bar = qobject_cast<QQuickItem*>(findByObjectName(root.get(), u"speechModelDownloadBar"_s));
    QQuickItem* fill = qobject_cast<QQuickItem*>(findByObjectName(root.get(), u"speechModelDownloadBarFill"_s));
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(fill, nullptr);
    // Each pair is a progress and the share of the track it should fill. On a track 400 wide, 1.6
    // fills 400, -0.5 fills 0 and 0.5 fills 200.
    for (const auto& [progress, share] : {std::pair{1.6, 1.0}, std::pair{-0.5, 0.0}, std::pair{0.5, 0.5}}) {
        set("downloadProgress", progress);
        // Waits up to three seconds for the width to come within half a point of its target, since
        // the fill may take time to reach it. Both widths are read again at each try, so a late
        // layout of the track does no harm.
        EXPECT_TRUE(waitUntil([&] { return std::abs(fill->width() - bar->width() * share) < 0.5; }, 3000)) << progress;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, SpeechModelPromptTest, ::testing::Values(kFrench, kEnglish),
                         [](const ::testing::TestParamInfo<Texts>& info) { return std::string(info.param.language); });

}  // namespace
