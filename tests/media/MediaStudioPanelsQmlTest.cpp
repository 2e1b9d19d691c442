// The GIF studio and icon composer panels drawn offscreen on real studio and queue models, in
// French and English: the empty start, a chosen source, a running job and a finished one.
#include "Velmoras/media/MediaModel.h"
#include "Velmoras/media/MediaStudioModel.h"
#include "tests/media/StudioTestTools.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/QmlTestHelper.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QQuickItem>
#include <QRegularExpression>
#include <QQuickWindow>
#include <QWaitCondition>

#include <gtest/gtest.h>

#include <atomic>

using namespace Qt::StringLiterals;
using namespace velmoras;
using namespace velmoras::test;

namespace {

// The texts one language is expected to show. The values at the end of the file are matched by
// position, so a new field has to be added at the same place in both languages.
struct Texts {
    const char* language;
    const char* chooseVideo;
    const char* exportGif;
    const char* noVideo;
    const char* chooseImage;
    const char* generate;
    const char* noImage;
    const char* selectImage;
    const char* tooSmall;
    const char* gifDone;
    const char* packDone;
};

// A tool run that waits until the test lets it go.
struct Gate {
    // Guards `open`. The count below is atomic because `TearDown` reads it without taking this
    // lock.
    QMutex mutex;
    QWaitCondition changed;
    bool open = false;
    std::atomic<int> waiting{0};
    void pass() {
        // Runs on the thread of the tool run, never on the test's own, which has to stay free to
        // call `release`. The count goes up before the wait and down after it, so zero means that
        // no run is still held here.
        QMutexLocker lock(&mutex);
        ++waiting;
        while (!open) changed.wait(&mutex, 10);
        --waiting;
    }
    void release() {
        // The gate is never closed again: later runs pass straight through, and a second call, as
        // when a test has already released it before `TearDown`, changes nothing.
        QMutexLocker lock(&mutex);
        open = true;
        changed.wakeAll();
    }
};

class MediaStudioPanelsTest : public ::testing::TestWithParam<Texts> {
protected:
    void SetUp() override {
        language = QString::fromLatin1(GetParam().language);
        FeatureContext context;
        context.appendLog = [](const QString&, bool) {};
        // Reads the member at each call, so it depends on the fixture outliving the models.
        context.languageCode = [this] { return language; };
        studio = std::make_unique<MediaStudioModel>(context);
        video = std::make_unique<VideoDownloadModel>(context);
        // Built on the other two models, which therefore have to exist first.
        media = std::make_unique<MediaModel>(context, *studio, *video);
        // One hour in milliseconds, far longer than a test lasts, so no progress tick comes in
        // between.
        media->progressTickMs = 3600000;
        gate = std::make_shared<Gate>();
        MediaStudioModel::StudioServices services;
        // Every tool counts as found under a made-up path. That is enough because `runCommand` is
        // replaced too and starts no process.
        services.resolveTool = [](const QString& name) -> std::optional<QString> { return u"/t/"_s + name; };
        // The lambda holds its own share of the gate, so a run still in progress cannot be left
        // with a destroyed one.
        const std::shared_ptr<Gate> g = gate;
        services.runCommand = [g](const QString& line, const std::function<void(const QString&)>&, const CancellationTokenPtr&) {
            // Waits before writing, so there is no output file as long as the test holds the gate.
            g->pass();
            const QString out = studioLineOutput(line);
            QFile f(out);
            f.open(QIODevice::WriteOnly);
            // Just the PNG signature and two more bytes, the same for a GIF run and an icon run.
            // Nothing here can depend on the output being a real picture.
            f.write(QByteArray("\x89PNG\r\n\x1a\n", 8) + "xx");
            return CommandResult{};
        };
        // The size is read from the file name: "300x300.png" gives 300 by 300. A name without such
        // numbers gives 0 by 0, so icon sources in these tests have to be named after their size.
        services.imagePixelSize = [](const QString& path) -> std::optional<std::pair<int, int>> {
            const QStringList sides = QFileInfo(path).completeBaseName().split(u'x');
            return std::pair{sides.value(0).toInt(), sides.value(1).toInt()};
        };
        // Fixed so that the runs do not vary with the machine the tests are on.
        services.macOS = false;
        studio->setStudioServices(services);
        folder = QDir::homePath() + u"/panels"_s;
        QDir().mkpath(folder);

        // The names have to be known before the source is loaded, since the panels bind to
        // `studioModel` and `french` as they are created.
        qml.setContextObject(u"studioModel"_s, studio.get());
        qml.setContextValue(u"french"_s, language == u"fr"_s);
        // Both panels share one studio model, which lets the tests see that a job locks both and
        // that a result stays in its own panel. Two heights of 340 fit into the 700 of the window.
        root = qml.createFromSource(R"(
import QtQuick
import QtQuick.Layouts
import Velmoras.Ui
import Velmoras.Media
DarkWindow {
    width: 1100; height: 700
    visible: true
    color: Theme.rootBackgroundTop
    Column {
        anchors.fill: parent
        GifStudioPanel { objectName: "gif"; width: parent.width; height: 340; studio: studioModel; fr: french }
        IconPackPanel { objectName: "icons"; width: parent.width; height: 340; studio: studioModel; fr: french }
    }
}
)");
        // A failure here skips the test body, but `TearDown` still runs, so it has to cope with an
        // empty `root`.
        ASSERT_NE(root, nullptr);
        // Borrowed from `root`, and dangling once that is reset.
        window = qobject_cast<QQuickWindow*>(root.get());
        settle();
    }
    void TearDown() override {
        // Comes first because a test that failed early may have left a run at the gate; the wait
        // below would then last its full 20 seconds and fail.
        gate->release();
        EXPECT_TRUE(waitUntil([this] { return gate->waiting == 0 && !media->mediaQueueBusy(); }, 20000));
        settle();
        // The window goes while the models it is bound to are still alive.
        root.reset();
        QDir(folder).removeRecursively();
        QDir(MediaStudioModel::gifStudioOutputDirectory()).removeRecursively();
        QDir(MediaStudioModel::iconComposerOutputDirectory()).removeRecursively();
    }
    static void settle() { QmlTestHelper::processEvents(60); }
    QString text(const QString& name) const { return textOfObject(root.get(), name); }
    bool enabled(const QString& name) const { return isObjectEnabled(root.get(), name); }
    bool shown(const QString& name) const { return isObjectShown(root.get(), name); }
    // The content is a placeholder: the tools and the size reader are both replaced, so only the
    // name and the existence of the file count.
    QString file(const QString& name) {
        const QString path = folder + u'/' + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("data");
        return path;
    }
    // Saves a picture only when the variable names a folder, for example as studio-fr-empty.png;
    // otherwise it does nothing.
    void shot(const QString& state) const {
        const QString dir = qEnvironmentVariable("VELMORAS_SHOTS_DIR");
        if (dir.isEmpty() || !window) return;
        QDir().mkpath(dir);
        window->grabWindow().save(dir + u"/studio-"_s + language + u'-' + state + u".png"_s);
    }
    static QString s(const char* text) { return QString::fromUtf8(text); }

    // Members are destroyed from the last to the first: `root` before `qml`, and `media` before
    // the two models it was built on. Keep that order when adding one.
    QString language;
    std::shared_ptr<Gate> gate;
    std::unique_ptr<MediaStudioModel> studio;
    std::unique_ptr<VideoDownloadModel> video;
    std::unique_ptr<MediaModel> media;
    QString folder;
    QmlTestHelper qml;
    std::unique_ptr<QObject> root;
    QQuickWindow* window = nullptr;
};

TEST_P(MediaStudioPanelsTest, AtTheStartNothingCanBeMade) {
    const Texts& t = GetParam();
    EXPECT_EQ(text(u"gifChooseButton"_s), s(t.chooseVideo));
    EXPECT_EQ(text(u"gifExportButton"_s), s(t.exportGif));
    EXPECT_FALSE(enabled(u"gifExportButton"_s));
    EXPECT_TRUE(enabled(u"gifChooseButton"_s));
    EXPECT_EQ(text(u"gifEmptyText"_s), s(t.noVideo));
    EXPECT_EQ(text(u"iconChooseButton"_s), s(t.chooseImage));
    EXPECT_EQ(text(u"iconGenerateButton"_s), s(t.generate));
    EXPECT_FALSE(enabled(u"iconGenerateButton"_s));
    EXPECT_EQ(text(u"iconEmptyText"_s), s(t.noImage));
    EXPECT_EQ(text(u"iconIssueNoteText"_s), s(t.selectImage));
    // The three pack options start switched on.
    for (const QString& key : {u"apple"_s, u"web"_s, u"zip"_s}) {
        QObject* toggle = findByObjectName(root.get(), u"iconSwitch_"_s + key);
        ASSERT_NE(toggle, nullptr);
        EXPECT_TRUE(toggle->property("checked").toBool()) << key.toStdString();
    }
    EXPECT_EQ(text(u"gifField_fps"_s), u"15"_s);
    shot(u"empty"_s);
}

TEST_P(MediaStudioPanelsTest, ChosenSourcesShowTheirCardsAndProblems) {
    const Texts& t = GetParam();
    studio->chooseGIFStudioSource(file(u"holiday clip.mp4"_s));
    // The name makes the size reader report 300 by 300, below the minimum of 512 that the expected
    // note mentions.
    studio->chooseIconComposerSource(file(u"300x300.png"_s));
    settle();
    EXPECT_TRUE(enabled(u"gifExportButton"_s));
    EXPECT_EQ(text(u"gifSourceCardName"_s), u"holiday clip.mp4"_s);
    EXPECT_EQ(text(u"gifSourceCardPath"_s), folder + u"/holiday clip.mp4"_s);
    // The suggested output name drops the extension and turns the space into a hyphen.
    EXPECT_EQ(text(u"gifOutputName"_s), u"holiday-clip"_s);
    EXPECT_EQ(text(u"iconSourceCardName"_s), u"300x300.png"_s);
    EXPECT_TRUE(enabled(u"iconGenerateButton"_s)) << "a small image is refused by the generation, not the button";
    EXPECT_EQ(text(u"iconIssueNoteText"_s), s(t.tooSmall));
    // Typing into a field writes the draft; a value that is no number keeps the old one.
    QObject* fps = findByObjectName(root.get(), u"gifField_fps"_s);
    ASSERT_NE(fps, nullptr);
    // Setting the text from code is not an edit by the user, so the signal that ends one is sent
    // by hand. The switch further down is handled the same way.
    fps->setProperty("text", u"24"_s);
    QMetaObject::invokeMethod(fps, "editingFinished");
    EXPECT_EQ(studio->mediaGIFDraft().fps, 24);
    fps->setProperty("text", u"abc"_s);
    QMetaObject::invokeMethod(fps, "editingFinished");
    settle();
    EXPECT_EQ(studio->mediaGIFDraft().fps, 24);
    // The field itself goes back to 24 as well, so the refused "abc" does not stay on screen.
    EXPECT_EQ(text(u"gifField_fps"_s), u"24"_s);
    QObject* zip = findByObjectName(root.get(), u"iconSwitch_zip"_s);
    ASSERT_NE(zip, nullptr);
    zip->setProperty("checked", false);
    QMetaObject::invokeMethod(zip, "toggled");
    EXPECT_FALSE(studio->mediaIconPackOptions().includeZipArchive);
    // 600 by 600 is above the minimum, so the note has to disappear.
    studio->setMediaIconSourcePath(file(u"600x600.png"_s));
    settle();
    EXPECT_FALSE(shown(u"iconIssueNote"_s));
    shot(u"sources"_s);
}

TEST_P(MediaStudioPanelsTest, ARunningJobLocksBothPanelsAndItsEndShowsTheResult) {
    const Texts& t = GetParam();
    studio->chooseGIFStudioSource(file(u"clip.mov"_s));
    // Large enough to be accepted; with a smaller image the generation would be refused and no job
    // would reach the gate.
    studio->setMediaIconSourcePath(file(u"600x600.png"_s));
    settle();
    QMetaObject::invokeMethod(findByObjectName(root.get(), u"iconGenerateButton"_s), "clicked");
    settle();
    // The run is held at the gate, so the queue stays busy for as long as the checks below take.
    ASSERT_TRUE(media->mediaQueueBusy());
    // The icon job is the one running, yet the controls of the GIF panel are in the list too.
    for (const QString& name : {u"gifChooseButton"_s, u"gifExportButton"_s, u"gifQualityMenu"_s, u"gifOutputName"_s,
                                u"gifField_speed"_s, u"gifLoopSwitch"_s, u"iconChooseButton"_s, u"iconGenerateButton"_s,
                                u"iconSwitch_apple"_s})
        EXPECT_FALSE(enabled(name)) << name.toStdString();
    EXPECT_TRUE(shown(u"studioQueueStatus"_s));
    shot(u"running"_s);
    gate->release();
    ASSERT_TRUE(waitUntil([this] { return !media->mediaQueueBusy(); }, 20000));
    settle();
    EXPECT_EQ(text(u"iconResultSummary"_s), s(t.packDone));
    // The icon result does not take over the GIF panel.
    EXPECT_TRUE(shown(u"gifSourceCard"_s));
    EXPECT_TRUE(enabled(u"iconGenerateButton"_s));
    shot(u"finished"_s);
    // The gate is still open from the first job, so this run ends without another release.
    QMetaObject::invokeMethod(findByObjectName(root.get(), u"gifExportButton"_s), "clicked");
    // An idle queue with results is not enough: both may still be true from the icon job before
    // this one has begun. The result kind tells the two apart.
    ASSERT_TRUE(waitUntil([this] { return !media->mediaQueueBusy() && !media->mediaLastResults().isEmpty() &&
                                          media->mediaManualResultKind() == MediaManualResultKind::gifStudio; }, 20000));
    settle();
    EXPECT_EQ(text(u"gifResultSummary"_s), s(t.gifDone));
    EXPECT_TRUE(shown(u"iconSourceCard"_s));
    // The way back to the editor: the results stay, the source card returns.
    const bool fr = std::string(t.language) == "fr";
    EXPECT_TRUE(shown(u"gifResultReveal"_s)) << "the GIF folder is known";
    EXPECT_EQ(text(u"gifResultReveal"_s), fr ? u"Voir dossier"_s : u"Reveal folder"_s);
    EXPECT_EQ(text(u"gifResultNewRun"_s), fr ? u"Nouveau GIF"_s : u"New GIF"_s);
    QMetaObject::invokeMethod(findByObjectName(root.get(), u"gifResultNewRun"_s), "clicked");
    settle();
    EXPECT_TRUE(shown(u"gifSourceCard"_s));
    // Going back to the editor changes what the panel shows and does not clear the results in the
    // model.
    EXPECT_FALSE(media->mediaLastResults().isEmpty());
}

// The language code becomes the suffix of the test name and also selects the language in `SetUp`.
INSTANTIATE_TEST_SUITE_P(Languages, MediaStudioPanelsTest,
                         ::testing::Values(Texts{"fr", "Choisir video", "Exporter GIF", "Aucune video source", "Choisir image",
                                                 "Generer pack", "Aucune image source", "Selectionnez une image source.",
                                                 "Image trop petite (min 512x512).", "GIF exporte avec succes.",
                                                 "Pack d'icones genere."},
                                           Texts{"en", "Choose video", "Export GIF", "No source video", "Choose image",
                                                 "Generate pack", "No source image", "Select a source image.",
                                                 "Image too small (minimum 512x512).", "GIF exported successfully.",
                                                 "Icon pack generated."}),
                         [](const ::testing::TestParamInfo<Texts>& info) { return std::string(info.param.language); });

}  // namespace
