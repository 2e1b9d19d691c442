// The media workspace drawn offscreen over real media models, in French and in English: the
// header, the tool strip, the file pane's states, the queue pane, the result card, the PDF
// tools, the smart scan, the history and the tools drawn by their own components. Any QML
// warning fails. With VELMORAS_SHOTS_DIR set, each state is also saved as an image there.
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"
#include "tests/media/MediaWorkspaceTestSupport.h"
#include "tests/support/QmlTestHelper.h"

#include <QColor>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using namespace velmoras::test;

namespace {

// Each test builds on one offscreen scene and one harness, h: it puts state into the models or
// clicks controls by object name, lets the scene settle, then reads texts, visibility and enabled
// state back from the drawn items. A value set straight on a model needs settle() before the scene
// is read, or the check may see the old drawing. The tests run once in French and once in English,
// and pick() takes the French text first and the English second. Many object names end in a file
// name, a setting's key or a row number, so a check depends on the exact inputs its test supplied.
class MediaWorkspaceQmlTest : public MediaTabQmlFixture<MediaWorkspaceHarness> {
protected:
    MediaWorkspaceQmlTest() : MediaTabQmlFixture(u"media-"_s) {}
    // The own chooser reads its folder off the main thread; true once it is read and drawn.
    bool listed() {
        // The result is kept while settle() runs, so the rows are drawn by the time the caller
        // sees true and can click them at once. A listing that never came in is reported as false,
        // which the callers turn into a stop with ASSERT_TRUE.
        const bool read = h.state.fileChooser()->waitForListing();
        settle();
        return read;
    }
};

// Nothing has been added or started here, so this pins down the workspace's resting state:
// starting and clearing need at least one file, while adding has to work without any.
TEST_P(MediaWorkspaceQmlTest, EmptyManualPaneOffersOnlyAdding) {
    EXPECT_EQ(textOf(u"mediaWorkspaceTitle"_s), pick(u"Optimisation médias"_s, u"Media Optimizer"_s));
    EXPECT_EQ(textOf(u"mediaPanelMode_scan"_s), pick(u"Scan intelligent"_s, u"Smart scan"_s));
    EXPECT_EQ(textOf(u"mediaToolChip_pdfTools"_s), pick(u"Traitement PDF"_s, u"PDF Processing"_s));
    EXPECT_EQ(textOf(u"mediaStartButton"_s), pick(u"Lancer la compression"_s, u"Start compression"_s));
    EXPECT_FALSE(enabled(u"mediaStartButton"_s));
    EXPECT_FALSE(enabled(u"mediaClearButton"_s));
    EXPECT_TRUE(enabled(u"mediaAddFilesButton"_s));
    // The workspace opens on compression, as the start label shows, and the arrow back is off
    // there: the strip does not wrap round to its last tool.
    EXPECT_FALSE(enabled(u"mediaPreviousToolButton"_s));
    EXPECT_EQ(textOf(u"mediaFilePaneEmptyStateTitle"_s), pick(u"Aucun fichier sélectionné"_s, u"No selected file"_s));
    // The status chips and the pause button belong to a queue and must not take up room before
    // there is one.
    EXPECT_FALSE(shown(u"mediaQueueStatusChips"_s));
    EXPECT_FALSE(shown(u"mediaPauseResumeButton"_s));
    shot(u"empty"_s);
}

// "Add" asks the desktop's chooser for several files; where none answers, the application's own
// chooser opens at home: going into the inputs folder and ticking two files adds both at once.
// The merge still asks where to save with a save dialog.
TEST_P(MediaWorkspaceQmlTest, TheAddChooserTakesSeveralFilesWhereTheDesktopHasNone) {
    QObject* save = findByObjectName(root.get(), u"mediaSaveChooser"_s);
    ASSERT_NE(save, nullptr);
    // The property arrives in C++ as a plain number, so the QML enum's value has to be repeated
    // here by hand.
    constexpr int saveFile = 2;  // FileDialog.SaveFile
    EXPECT_EQ(save->property("fileMode").toInt(), saveFile);

    // Three files are made but two will be ticked, so two.jpg shows that the chooser adds what was
    // ticked and not the whole folder. The list keeps the order of the names: paths[0] is one.png
    // and paths[2] is three.mp3.
    const QStringList paths = h.files({u"one.png"_s, u"two.jpg"_s, u"three.mp3"_s});
    EXPECT_FALSE(shown(u"fileChooserTitle"_s));
    click(u"mediaAddFilesButton"_s);
    // constLast() must not be called on an empty list, so the test stops here if the click made no
    // request of the picker.
    ASSERT_TRUE(h.picker->isOpen());
    EXPECT_TRUE(h.picker->requests.constLast().files);
    EXPECT_TRUE(h.picker->requests.constLast().multiple);
    // This answer, not the click, is what brings up the application's own chooser: its title is
    // still hidden before the click and is expected only after the desktop's picker has reported
    // itself unavailable.
    h.picker->answer(FolderPicker::Outcome::unavailable);
    settle();
    // The title alone does not mean that the folder has been read; without this wait the row for
    // media-inputs might not exist yet when it is clicked.
    ASSERT_TRUE(listed());
    ASSERT_TRUE(shown(u"fileChooserTitle"_s));
    EXPECT_EQ(textOf(u"fileChooserTitle"_s),
              pick(u"Selectionnez des images, PDFs, videos ou fichiers audio."_s, u"Select images, PDFs, videos or audio files."_s));
    EXPECT_EQ(textOf(u"fileChooserUpButton"_s), pick(u"Dossier parent"_s, u"Up"_s));
    EXPECT_EQ(textOf(u"fileChooserCancelButton"_s), pick(u"Annuler"_s, u"Cancel"_s));
    EXPECT_EQ(textOf(u"fileChooserOpenButton"_s), pick(u"Ouvrir"_s, u"Open"_s));
    EXPECT_EQ(textOf(u"fileChooserFolder"_s), QDir::homePath());
    // Nothing is ticked at home, so there is nothing to open yet; the button comes on once files
    // are ticked.
    EXPECT_FALSE(enabled(u"fileChooserOpenButton"_s));
    // Clicking a folder's row enters it instead of ticking it. The next check expects the
    // harness's own inputs folder, so that folder has to sit directly under what QDir::homePath()
    // returns.
    click(u"fileChooserRow_media-inputs"_s);
    EXPECT_EQ(textOf(u"fileChooserFolder"_s), h.folder);
    // Entering a folder starts another read off the main thread, so the wait is needed again
    // before the file rows can be clicked.
    ASSERT_TRUE(listed());
    click(u"fileChooserRow_one.png"_s);
    click(u"fileChooserRow_three.mp3"_s);
    EXPECT_EQ(textOf(u"fileChooserCount"_s), pick(u"2 fichier(s) sélectionné(s)"_s, u"2 file(s) selected"_s));
    ASSERT_TRUE(enabled(u"fileChooserOpenButton"_s));
    shot(u"file-chooser"_s);
    click(u"fileChooserOpenButton"_s);
    EXPECT_FALSE(shown(u"fileChooserTitle"_s));
    // The comparison covers length and order, so a third file or a swapped pair would fail it. The
    // parentheses around the braced list keep the preprocessor from splitting it into two macro
    // arguments at its comma.
    EXPECT_EQ(h.media->mediaSelectedInputFiles(), (QStringList{paths[0], paths[2]}));
    EXPECT_TRUE(shown(u"mediaFileName_one.png"_s));
    EXPECT_TRUE(shown(u"mediaFileName_three.mp3"_s));
    EXPECT_FALSE(shown(u"mediaFileName_two.jpg"_s));

    // Cancel closes it and adds nothing.
    click(u"mediaAddFilesButton"_s);
    // The desktop's picker is asked again on the second click; its earlier answer is not
    // remembered as a reason to skip it.
    h.picker->answer(FolderPicker::Outcome::unavailable);
    settle();
    ASSERT_TRUE(listed());
    ASSERT_TRUE(shown(u"fileChooserTitle"_s));
    // The second opening starts at home again and not in the folder used last, which is why
    // media-inputs has to be entered once more.
    click(u"fileChooserRow_media-inputs"_s);
    ASSERT_TRUE(listed());
    click(u"fileChooserRow_two.jpg"_s);
    click(u"fileChooserCancelButton"_s);
    EXPECT_FALSE(shown(u"fileChooserTitle"_s));
    // An empty kind means that no chooser is open. The count is still 2, from the first round,
    // although two.jpg was ticked just before Cancel.
    EXPECT_EQ(h.state.chooserKind(), QString());
    EXPECT_EQ(h.media->mediaSelectedInputFiles().size(), 2);
}

// Stepping through the tools with the arrows brings each chosen chip into the strip's view, the
// last one included (the strip is narrower than its nine chips).
TEST_P(MediaWorkspaceQmlTest, TheChosenToolChipIsScrolledIntoView) {
    auto* chips = qobject_cast<QQuickItem*>(findByObjectName(root.get(), u"mediaToolChips"_s));
    ASSERT_NE(chips, nullptr);
    // If all the chips fitted, every position check below would pass without any scrolling, so the
    // test insists on content wider than the strip.
    ASSERT_GT(chips->property("contentWidth").toReal(), chips->width()) << "the chips fit: nothing to scroll";
    // The loop normally ends when the arrow goes off at the last tool. The bound of 12 lies above
    // the nine chips, so an arrow that never goes off still ends the loop and is then caught by
    // the check after it.
    for (int step = 0; step < 12 && enabled(u"mediaNextToolButton"_s); ++step) {
        click(u"mediaNextToolButton"_s);
        settle();
        // Looked up afresh on each step, so that a step which leaves no chip selected is caught
        // instead of passing with the chip of the step before.
        QQuickItem* chosen = nullptr;
        // The chips are children of the view's content item, not of the view itself, so their x is
        // measured in content coordinates and can be compared with contentX directly.
        auto* content = chips->property("contentItem").value<QQuickItem*>();
        ASSERT_NE(content, nullptr);
        for (QQuickItem* item : content->childItems())
            if (item->objectName().startsWith(u"mediaToolChip_"_s) && item->property("selected").toBool()) chosen = item;
        ASSERT_NE(chosen, nullptr);
        // The visible part runs from contentX to contentX plus the strip's width, with half a
        // pixel allowed at either end for rounding. With contentX 100 and a width of 300, a chip
        // at 330 that is 60 wide ends at 390 and passes; at 350 it would end at 410, beyond 400.5,
        // and fail.
        const qreal left = chips->property("contentX").toReal();
        EXPECT_GE(chosen->x() + 0.5, left) << chosen->objectName().toStdString();
        EXPECT_LE(chosen->x() + chosen->width(), left + chips->width() + 0.5) << chosen->objectName().toStdString();
    }
    EXPECT_FALSE(enabled(u"mediaNextToolButton"_s)) << "the last tool was reached";
}

TEST_P(MediaWorkspaceQmlTest, FilesListByKindWithTheirConversionTargets) {
    click(u"mediaToolChip_convert"_s);
    // One picture, one video and one file that cannot be converted: enough to get three groups,
    // one skipped file in the note, and a start button that stays on because two files remain
    // usable.
    h.media->addMediaInputFiles(h.files({u"photo.png"_s, u"clip.mp4"_s, u"notes.txt"_s}));
    settle();
    EXPECT_EQ(textOf(u"mediaStartButton"_s), pick(u"Lancer la conversion"_s, u"Start conversion"_s));
    EXPECT_TRUE(enabled(u"mediaStartButton"_s));
    EXPECT_TRUE(enabled(u"mediaClearButton"_s));
    EXPECT_EQ(textOf(u"mediaFilePaneCaption"_s), pick(u"Conversion par fichier ou en masse par bloc"_s, u"Per-file or bulk block conversion"_s));
    EXPECT_EQ(textOf(u"mediaSkipNoteText"_s),
              pick(u"1 fichier(s) seront ignores (type incompatible)."_s, u"1 file(s) will be skipped (incompatible type)."_s));
    EXPECT_EQ(textOf(u"mediaFileGroupTitle_image"_s), u"Image • 1"_s);
    EXPECT_EQ(textOf(u"mediaFileGroupTitle_video"_s), u"Video • 1"_s);
    EXPECT_EQ(textOf(u"mediaFileGroupTitle_other"_s), pick(u"Autre • 1"_s, u"Other • 1"_s));
    EXPECT_EQ(textOf(u"mediaGroupSettings_image"_s), pick(u"Réglages Image"_s, u"Image settings"_s));
    // An "other" group has a title and a count like the rest, but no kind of settings to lead to.
    EXPECT_FALSE(shown(u"mediaGroupSettings_other"_s)) << "the other kind has no settings";
    EXPECT_EQ(textOf(u"mediaFileIncompatible_notes.txt"_s), pick(u"Type non compatible avec la conversion"_s, u"Type incompatible with conversion"_s));
    EXPECT_FALSE(shown(u"mediaFileIncompatible_photo.png"_s));
    EXPECT_EQ(textOf(u"mediaFileExtension_notes.txtText"_s), u"TXT"_s);
    // A file that can be converted carries a target choice and no ready mark in this mode; an
    // incompatible one gets no target at all, only the line that says why.
    EXPECT_FALSE(shown(u"mediaFileReady_photo.png"_s));
    EXPECT_TRUE(shown(u"mediaFileTarget_photo.png"_s));
    EXPECT_FALSE(shown(u"mediaFileTarget_notes.txt"_s));
    shot(u"files"_s);
    // The files stay in the list while the tool changes; the add and start buttons must take their
    // words from the tool that is chosen now.
    click(u"mediaToolChip_audioExtract"_s);
    EXPECT_EQ(textOf(u"mediaAddFilesButton"_s), pick(u"Ajouter des vidéos"_s, u"Add videos"_s));
    EXPECT_EQ(textOf(u"mediaStartButton"_s), pick(u"Lancer l'extraction audio"_s, u"Start audio extraction"_s));
}

// No run is started: the queue's fields are written into the model by hand, so the figures stand
// still while they are read and do not depend on how fast a job goes.
TEST_P(MediaWorkspaceQmlTest, RunningQueueShowsChipsRowsAndControls) {
    // A usable file is listed so that the start button, checked further down, can be off for one
    // reason only: the queue is busy. With an empty list it would be off anyway.
    h.media->addMediaInputFiles(h.files({u"a.png"_s}));
    MediaQueueItemList rows{MediaQueueItemProgress::queuedRow(u"/tmp/a.png"_s, MediaAssetType::image),
                            MediaQueueItemProgress::queuedRow(u"/tmp/b.png"_s, MediaAssetType::image)};
    // One row runs and the other stays as queuedRow made it, which gives the counter its "1
    // waiting" and leaves the processed chip at 0/2.
    rows[0].state = MediaQueueItemState::running;
    rows[0].progress = 0.42;
    h.media->setMediaQueueItems(rows);
    // Neither row is in a failed state, yet the errors chip is expected: it follows this count and
    // not the rows.
    h.media->setMediaQueueFailedJobs(1);
    // 75 seconds are one whole minute and 15 seconds over, shown as 01:15.
    h.media->setMediaQueueElapsedSeconds(75);
    h.media->setMediaQueueBusy(true);
    settle();
    EXPECT_TRUE(shown(u"mediaQueuePane"_s));
    EXPECT_TRUE(shown(u"mediaQueueErrorsChip"_s));
    EXPECT_EQ(textOf(u"mediaQueueProcessedChipText"_s), u"0/2"_s);
    EXPECT_EQ(textOf(u"queueCounterWaiting"_s), pick(u"1 en attente"_s, u"1 waiting"_s));
    EXPECT_EQ(textOf(u"mediaJobStatusText"_s), pick(u"Temps: 01:15"_s, u"Elapsed: 01:15"_s));
    EXPECT_EQ(textOf(u"mediaPauseResumeButton"_s), u"Pause"_s);
    EXPECT_EQ(textOf(u"mediaCancelQueueButton"_s), pick(u"Annuler"_s, u"Cancel"_s));
    // A running queue locks both starting and adding, so its inputs cannot change under it.
    EXPECT_FALSE(enabled(u"mediaStartButton"_s));
    EXPECT_FALSE(enabled(u"mediaAddFilesButton"_s));
    shot(u"queue"_s);
    // Busy stays true while paused is set: a paused queue is still a running one, and the same
    // button now offers to resume.
    h.media->setMediaQueuePaused(true);
    settle();
    EXPECT_EQ(textOf(u"mediaPauseResumeButton"_s), pick(u"Reprendre"_s, u"Resume"_s));
    // No job is behind this queue that could finish it, so the busy and paused marks are taken
    // back by hand before the test ends.
    h.media->setMediaQueueBusy(false);
    h.media->setMediaQueuePaused(false);
}

TEST_P(MediaWorkspaceQmlTest, QueuePaneBeforeItsRowsThenWithThem) {
    // Busy without any rows is the short time between the start of a run and its queue being
    // known. The pane has to be there already, with a preparing line in place of counters that
    // would have nothing to count.
    h.media->setMediaQueueItems({});
    h.media->setMediaQueueStatusText(QString());
    h.media->setMediaQueueProgress(0);
    h.media->setMediaQueueBusy(true);
    settle();
    ASSERT_TRUE(shown(u"mediaQueuePane"_s));
    EXPECT_TRUE(shown(u"mediaQueuePreparing"_s));
    EXPECT_EQ(textOf(u"mediaQueuePreparing"_s), pick(u"Préparation de la file…"_s, u"Preparing queue…"_s));
    EXPECT_FALSE(shown(u"mediaQueueCountersBar"_s));
    // No status from the queue: the running block's own words.
    EXPECT_EQ(textOf(u"scanStatus"_s), pick(u"Optimisation en cours…"_s, u"Optimization in progress…"_s));
    shot(u"queue-preparing"_s);

    MediaQueueItemList rows{MediaQueueItemProgress::queuedRow(u"/tmp/a.png"_s, MediaAssetType::image),
                            MediaQueueItemProgress::queuedRow(u"/tmp/b.png"_s, MediaAssetType::image)};
    rows[0].state = MediaQueueItemState::running;
    // 0.999 must read 99% and not 100%: the row's percentage is cut down, not rounded, so a job
    // never looks done before it is.
    rows[0].progress = 0.999;
    // The two times share one format, minutes and seconds with two digits each: 75 becomes 01:15
    // and 5 becomes 00:05.
    rows[0].elapsedSeconds = 75;
    rows[0].etaSeconds = 5;
    rows[0].detailText = u"frame=12"_s;
    h.media->setMediaQueueItems(rows);
    // A figure above 1 is given on purpose: 1.2 would read 120% if it were drawn as it comes.
    h.media->setMediaQueueProgress(1.2);
    // A status from the queue takes the place of the running block's own words, which were checked
    // above while this text was empty.
    h.media->setMediaQueueStatusText(u"1/2"_s);
    settle();
    EXPECT_FALSE(shown(u"mediaQueuePreparing"_s));
    EXPECT_TRUE(shown(u"mediaQueueCountersBar"_s));
    EXPECT_EQ(textOf(u"queueCounterFiles"_s), pick(u"0 / 2 fichiers"_s, u"0 / 2 files"_s));
    EXPECT_EQ(textOf(u"queueCounterRunning"_s), pick(u"1 en cours"_s, u"1 processing"_s));
    EXPECT_EQ(textOf(u"scanStatus"_s), u"1/2"_s);
    EXPECT_EQ(textOf(u"scanPercent"_s), u"100%"_s) << "the running block clamps the queue's figure";
    // Both rows hold children with the same object names, so the texts are looked up inside this
    // row; a search from the root could land in the other one.
    QObject* running = findByObjectName(root.get(), u"mediaQueueRow_a.png"_s);
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(textOfObject(running, u"mediaQueueRowPercent"_s), u"99%"_s);
    EXPECT_EQ(textOfObject(running, u"mediaQueueRowDetail"_s), u"frame=12"_s);
    EXPECT_EQ(textOfObject(running, u"mediaQueueRowElapsed"_s), u"T 01:15"_s);
    EXPECT_EQ(textOfObject(running, u"mediaQueueRowEta"_s), u"ETA 00:05"_s);
    QObject* waiting = findByObjectName(root.get(), u"mediaQueueRow_b.png"_s);
    ASSERT_NE(waiting, nullptr);
    // A row that waits is drawn dimmed, which sets it apart from the one being worked on.
    EXPECT_DOUBLE_EQ(waiting->property("opacity").toDouble(), 0.55);
    shot(u"queue-rows"_s);
    h.media->setMediaQueueBusy(false);
}

TEST_P(MediaWorkspaceQmlTest, FinishedRunShowsItsResultCard) {
    // The harness lets fail.png end as a failure with the message "broken", while a.png succeeds
    // and its output is the input path with ".out" added. One of each is what makes the title
    // speak of errors and gives both chips a count of 1.
    const QStringList paths = h.files({u"a.png"_s, u"fail.png"_s});
    h.media->addMediaInputFiles(paths);
    click(u"mediaStartButton"_s);
    // The run ends on its own time, so the test waits for the results flag. It stops here if the
    // flag never comes, as the card's texts below would not exist.
    ASSERT_TRUE(waitUntil([this] { return h.media->mediaShowResults(); }));
    settle();
    EXPECT_TRUE(shown(u"mediaResultCard"_s));
    EXPECT_EQ(textOf(u"mediaResultTitle"_s), pick(u"Terminée avec des erreurs"_s, u"Completed with errors"_s));
    EXPECT_EQ(textOf(u"mediaResultCount"_s), pick(u"2 fichier(s) traité(s)"_s, u"2 file(s) processed"_s));
    EXPECT_EQ(textOf(u"mediaResultChip_0Text"_s), pick(u"1 succès"_s, u"1 success"_s));
    EXPECT_EQ(textOf(u"mediaResultChip_1Text"_s), pick(u"1 échec(s)"_s, u"1 failed"_s));
    EXPECT_EQ(textOf(u"mediaResultSummaryCaption"_s), pick(u"Espace libéré"_s, u"Space freed"_s));
    // The sign is the real minus, U+2212, and not a hyphen. 500 bytes freed at 50% means that 1000
    // bytes were weighed against 500.
    EXPECT_EQ(textOf(u"mediaResultSummaryValue"_s), pick(u"\u2212500 octets"_s, u"\u2212500 bytes"_s));
    EXPECT_EQ(textOf(u"mediaResultSummaryNote"_s), u"(50%)"_s);
    EXPECT_EQ(textOf(u"mediaResultReveal"_s), pick(u"Voir dans le gestionnaire de fichiers"_s, u"Reveal in file manager"_s));
    EXPECT_EQ(textOf(u"mediaResultNewRun"_s), pick(u"Nouvelle optimisation"_s, u"New optimization"_s));
    EXPECT_EQ(textOf(u"mediaResultRowName_0"_s), u"a.png"_s);
    EXPECT_EQ(textOf(u"mediaResultRowMessage_1"_s), u"broken"_s);
    shot(u"results"_s);
    click(u"mediaResultReveal"_s);
    EXPECT_EQ(h.revealed, QStringList{paths.first() + u".out"_s}) << "the footer shows the first processed file";
    // A new run starts by putting the card away, which gives the pane back to the file list.
    click(u"mediaResultNewRun"_s);
    EXPECT_FALSE(shown(u"mediaResultCard"_s));
}

TEST_P(MediaWorkspaceQmlTest, FilePaneShowsTheDownloadCardForALinkBatch) {
    MediaOptimizationJobResult download;
    // The input path is what marks this result as a download: it is a web address and not a place
    // on disk. The mp3 target is why the title speaks of audio.
    download.inputPath = u"https://clips.test/a"_s;
    download.outputPath = u"/out/clip.mp3"_s;
    download.assetType = MediaAssetType::video;
    download.operationMode = MediaOperationMode::convert;
    download.targetFormat = MediaOptimizationTargetFormat::mp3;
    download.success = true;
    download.optimizedBytes = 2048;
    // The results are stored before the flag is raised, so the card has its content from the
    // moment it appears.
    h.media->setMediaLastResults({download});
    h.media->setMediaShowResults(true);
    settle();
    ASSERT_TRUE(shown(u"mediaResultCard"_s));
    EXPECT_TRUE(shown(u"videoURLResultCard"_s));
    EXPECT_FALSE(shown(u"mediaConversionResultCard"_s));
    EXPECT_EQ(textOf(u"videoURLResultTitle"_s), pick(u"Extraction audio URL terminée"_s, u"URL audio extraction complete"_s));
    shot(u"results-download"_s);
    // The button only has to lower the flag; the second half of the test then fills in a new batch
    // and raises it again.
    click(u"videoURLResultNewExtraction"_s);
    EXPECT_FALSE(h.media->mediaShowResults());

    // One local input among them: the conversion card again.
    MediaOptimizationJobResult local = download;
    // Everything else is copied from the download, so the input path alone decides the card: a
    // batch of links gets the download card, and one local path among them is enough to bring back
    // the ordinary one.
    local.inputPath = u"/home/u/b.mov"_s;
    h.media->setMediaLastResults({download, local});
    h.media->setMediaShowResults(true);
    settle();
    EXPECT_TRUE(shown(u"mediaConversionResultCard"_s));
    EXPECT_FALSE(shown(u"videoURLResultCard"_s));
    h.media->setMediaShowResults(false);
}

TEST_P(MediaWorkspaceQmlTest, AudioExtractionBatchShowsItsOwnCard) {
    // The tool is chosen first, because the card is expected to word this batch as audio
    // extraction although its results are plain conversions of a video to mp3.
    click(u"mediaToolChip_audioExtract"_s);
    MediaOptimizationJobResult done;
    done.inputPath = u"/v/clip.mov"_s;
    done.outputPath = u"/v/out/clip.mp3"_s;
    done.assetType = MediaAssetType::video;
    done.operationMode = MediaOperationMode::convert;
    done.targetFormat = MediaOptimizationTargetFormat::mp3;
    done.success = true;
    // Sizes are counted in thousands, not in 1024s: 5,000,000 reads 5 MB, 1,000,000 reads 1 MB,
    // and the gain is the 4 MB between them.
    done.originalBytes = 5'000'000;
    done.optimizedBytes = 1'000'000;
    // The failed result is a copy and keeps the sizes of the good one. The summary must leave it
    // out all the same: it reads 1 MB of audio and 4 MB gained, where counting both would give 2
    // MB and 8 MB.
    MediaOptimizationJobResult failed = done;
    failed.inputPath = u"/v/mute.mov"_s;
    failed.outputPath = u"/v/out/mute.mp3"_s;
    failed.success = false;
    failed.errorMessage = u"no audio stream"_s;
    h.media->setMediaLastResults({done, failed});
    h.media->setMediaShowResults(true);
    settle();
    ASSERT_TRUE(shown(u"mediaConversionResultCard"_s));
    EXPECT_EQ(textOf(u"mediaResultTitle"_s), pick(u"Extraction audio partielle"_s, u"Audio extraction partially complete"_s));
    EXPECT_EQ(textOf(u"mediaResultChip_0Text"_s), pick(u"1 audio extrait(s)"_s, u"1 audio extracted"_s));
    EXPECT_EQ(textOf(u"mediaResultChip_1Text"_s), pick(u"1 échec(s)"_s, u"1 failed"_s));
    EXPECT_EQ(textOf(u"mediaResultSummaryCaption"_s), pick(u"Audio extrait"_s, u"Extracted audio"_s));
    EXPECT_EQ(textOf(u"mediaResultSummaryValue"_s), pick(u"1 Mo"_s, u"1 MB"_s));
    EXPECT_EQ(textOf(u"mediaResultSummaryNote"_s), pick(u"• gain 4 Mo"_s, u"• gain 4 MB"_s));
    EXPECT_EQ(textOf(u"mediaResultRowInput_0"_s), u"clip.mov"_s);
    EXPECT_EQ(textOf(u"mediaResultRowOutput_0"_s), u"clip.mp3"_s);
    EXPECT_EQ(textOf(u"mediaResultRowDetail_0"_s), pick(u"Avant 5 Mo • Audio 1 Mo"_s, u"Before 5 MB • Audio 1 MB"_s));
    EXPECT_EQ(textOf(u"mediaResultRowMessage_1"_s), u"no audio stream"_s);
    // A file that failed has no output to show, so its row carries the error text and no reveal
    // button.
    EXPECT_FALSE(shown(u"mediaResultRowReveal_1"_s));
    EXPECT_EQ(textOf(u"mediaResultNewRun"_s), pick(u"Nouvelle extraction audio"_s, u"New audio extraction"_s));
    shot(u"results-audio"_s);
    h.media->setMediaShowResults(false);
}

TEST_P(MediaWorkspaceQmlTest, StudioRunsShowTheirCardsInTheirPanels) {
    click(u"mediaToolChip_gifStudio"_s);
    ASSERT_TRUE(shown(u"gifStudioPanel"_s));
    MediaOptimizationJobResult gif;
    gif.inputPath = u"/v/clip.mov"_s;
    gif.outputPath = u"/gif/clip.gif"_s;
    gif.optimizedBytes = 1'500'000;
    gif.success = true;
    // The kind tells the panel which tool the results belong to; it is set before the results are
    // shown so that the card opens with the right words.
    h.media->setMediaManualResultKind(MediaManualResultKind::gifStudio);
    h.media->setMediaLastResults({gif});
    h.media->setMediaOutputRoot(u"/gif"_s);
    h.media->setMediaShowResults(true);
    settle();
    ASSERT_TRUE(shown(u"mediaStudioResultCard"_s));
    EXPECT_EQ(textOf(u"mediaResultTitle"_s), pick(u"GIF Studio terminé"_s, u"GIF Studio complete"_s));
    EXPECT_EQ(textOf(u"mediaResultCount"_s), pick(u"1 succès • 0 échec(s)"_s, u"1 success • 0 failed"_s));
    EXPECT_EQ(textOf(u"mediaResultRowName_0"_s), u"clip.gif"_s);
    // 1,500,000 bytes keep one decimal, and the decimal mark follows the language: a comma in
    // French, a point in English.
    EXPECT_EQ(textOf(u"mediaResultRowDetail_0"_s), pick(u"1,5 Mo"_s, u"1.5 MB"_s));
    EXPECT_EQ(textOf(u"mediaResultNewRun"_s), pick(u"Nouveau GIF"_s, u"New GIF"_s));
    shot(u"results-gif"_s);
    // The folder button reads the output folder when it is clicked.
    h.media->setMediaOutputRoot(u"/gif/later"_s);
    settle();
    click(u"mediaResultReveal"_s);
    // The list must hold the later folder alone, which also shows that nothing had been revealed
    // before this click.
    EXPECT_EQ(h.revealed, QStringList{u"/gif/later"_s});
    click(u"mediaResultNewRun"_s);
    EXPECT_FALSE(h.media->mediaShowResults());
    // Starting a new GIF hides the card but leaves the finished result in the model.
    EXPECT_EQ(h.media->mediaLastResults().size(), 1);

    click(u"mediaToolChip_iconComposer"_s);
    // The GIF result is still in the model here, yet the panel reports no result: the icon card is
    // fed by the studio model's own pack result, which has not been set.
    h.media->setMediaManualResultKind(MediaManualResultKind::iconComposer);
    h.media->setMediaShowResults(true);
    settle();
    EXPECT_EQ(textOf(u"mediaResultEmptyText"_s), pick(u"Aucun resultat Icon Composer."_s, u"No Icon Composer result."_s));
    MediaIconPackResult pack;
    pack.outputDirectory = u"/icons/pack"_s;
    // The count on the card covers the generated files, 2 here. The ZIP is not among them and gets
    // a reveal button of its own.
    pack.generatedFiles = {u"/icons/pack/icon_512.png"_s, u"/icons/pack/app.ico"_s};
    pack.zipPath = u"/icons/pack.zip"_s;
    pack.success = true;
    // The results flag is already up, so setting the pack alone has to turn the empty text into
    // the card.
    h.studio->setMediaLastIconPackResult(pack);
    settle();
    ASSERT_TRUE(shown(u"mediaStudioResultCard"_s));
    EXPECT_EQ(textOf(u"mediaResultTitle"_s), pick(u"Icon Composer terminé"_s, u"Icon Composer complete"_s));
    EXPECT_EQ(textOf(u"mediaResultCount"_s), pick(u"2 fichier(s) généré(s)"_s, u"2 generated file(s)"_s));
    EXPECT_EQ(textOf(u"mediaResultReveal"_s), pick(u"Voir dossier"_s, u"Reveal folder"_s));
    EXPECT_EQ(textOf(u"mediaResultSecondReveal"_s), pick(u"Voir ZIP"_s, u"Reveal ZIP"_s));
    EXPECT_EQ(textOf(u"mediaResultNewRun"_s), pick(u"Nouveau pack"_s, u"New pack"_s));
    shot(u"results-icons"_s);
    click(u"mediaResultSecondReveal"_s);
    // The GIF folder revealed earlier in this test is still in the list, so only the last entry is
    // compared.
    EXPECT_EQ(h.revealed.last(), u"/icons/pack.zip"_s);
    h.media->setMediaShowResults(false);
}

TEST_P(MediaWorkspaceQmlTest, TheGifQualityKeepsItsChoiceAcrossALanguageChange) {
    click(u"mediaToolChip_gifStudio"_s);
    // The draft holds a language-free key, "quality"; the word in the menu is made from it. The
    // test is about keeping the two apart when the words change.
    h.studio->setGIFDraftValue(u"qualityPreset"_s, u"quality"_s);
    settle();
    QObject* menu = findByObjectName(root.get(), u"gifQualityMenu"_s);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->property("displayText").toString(), pick(u"Qualite"_s, u"Quality"_s));
    // Changing the flag tells nobody; languageDidChange() is what makes the scene read its texts
    // again.
    h.french = !h.french;
    h.state.languageDidChange();
    settle();
    // pick() still goes by the language the test was started with, not by the flag just flipped,
    // so its two texts are given the other way round.
    EXPECT_EQ(menu->property("displayText").toString(), pick(u"Quality"_s, u"Qualite"_s));
    EXPECT_EQ(h.studio->gifDraftValue(u"qualityPreset"_s).toString(), u"quality"_s);
    // The language goes back to the test's own, with the same notice to the scene, so that the
    // test does not end in the other one.
    h.french = !h.french;
    h.state.languageDidChange();
    settle();
}

TEST_P(MediaWorkspaceQmlTest, PdfToolsListAndMergeButton) {
    click(u"mediaToolChip_pdfTools"_s);
    EXPECT_EQ(textOf(u"pdfEmptyStateTitle"_s), pick(u"Aucun PDF sélectionné"_s, u"No selected PDF"_s));
    EXPECT_EQ(textOf(u"pdfEmptyStateDetail"_s), pick(u"Ajoutez des PDF puis lancez Fusionner."_s, u"Add PDF files, then run Merge."_s));
    EXPECT_EQ(textOf(u"pdfMergeOrderNote"_s), pick(u"Ordre de fusion: ordre de la liste actuelle."_s, u"Merge order: current list order."_s));
    // With an empty list there is nothing to tick, untick or merge, so all three buttons are off.
    EXPECT_FALSE(enabled(u"pdfSelectAll"_s));
    EXPECT_FALSE(enabled(u"pdfSelectNone"_s));
    EXPECT_FALSE(enabled(u"pdfMergeButton"_s));
    h.media->addMediaInputFiles(h.files({u"one.pdf"_s, u"two.pdf"_s}));
    settle();
    EXPECT_TRUE(enabled(u"pdfMergeButton"_s));
    EXPECT_EQ(textOf(u"pdfName_one.pdf"_s), u"one.pdf"_s);
    EXPECT_EQ(textOf(u"pdfSize_one.pdf"_s), pick(u"100 octets"_s, u"100 bytes"_s)) << "read from the file when the list holds no size";
    EXPECT_TRUE(shown(u"pdfRemoveSelection"_s)) << "nothing ticked: the merge list is every PDF";
    EXPECT_TRUE(enabled(u"pdfSelectAll"_s));
    EXPECT_TRUE(enabled(u"pdfSelectNone"_s));
    EXPECT_EQ(textOf(u"pdfRemove_one.pdf"_s), pick(u"Retirer"_s, u"Remove"_s));
    shot(u"pdf"_s);
    // The values are given by position, so their order matters: the sources, the output, the sizes
    // before and after, then start and end. From second 0 to second 65 is 01:05, and 3000 less
    // 2000 bytes is the 1 KB saved.
    h.media->setMediaLastPDFMergeResult(MediaPDFMergeResultSummary{QUuid::createUuid(), {u"/a.pdf"_s, u"/b.pdf"_s}, u"/out/m.pdf"_s,
                                                                    3000, 2000, QDateTime::fromSecsSinceEpoch(0),
                                                                    QDateTime::fromSecsSinceEpoch(65), true, std::nullopt});
    h.media->setMediaShowPDFMergeResult(true);
    settle();
    EXPECT_EQ(textOf(u"pdfMergeTitle"_s), pick(u"Fusion PDF terminée"_s, u"PDF merge complete"_s));
    EXPECT_EQ(textOf(u"pdfMergeInfo"_s), u"2 PDF • 01:05"_s);
    EXPECT_EQ(textOf(u"pdfMergeBeforeText"_s), pick(u"Avant 3 Ko"_s, u"Before 3 KB"_s));
    EXPECT_EQ(textOf(u"pdfMergeAfterText"_s), pick(u"Après 2 Ko"_s, u"After 2 KB"_s));
    EXPECT_EQ(textOf(u"pdfMergeSavedText"_s), pick(u"Gain de \u22121 Ko"_s, u"Saved \u22121 KB"_s));
    // The sources are numbered from 0, so this is the second of the two.
    EXPECT_EQ(textOf(u"pdfMergeSourceName_1"_s), u"b.pdf"_s);
    EXPECT_EQ(textOf(u"pdfRevealMerged"_s), pick(u"Voir le PDF fusionné"_s, u"Reveal merged PDF"_s));
    shot(u"pdf-merge"_s);
    click(u"pdfRevealMerged"_s);
    EXPECT_EQ(h.revealed, QStringList{u"/out/m.pdf"_s});
    // Leaving the result brings the list of PDFs back, ready for another merge.
    click(u"pdfNewMerge"_s);
    EXPECT_TRUE(shown(u"pdfList"_s));
}

TEST_P(MediaWorkspaceQmlTest, SmartScanListsSuggestionsAndTheTotalGain) {
    click(u"mediaPanelMode_scan"_s);
    EXPECT_TRUE(shown(u"mediaScanPanel"_s));
    EXPECT_EQ(textOf(u"scanEmptyStateTitle"_s), pick(u"Aucune suggestion"_s, u"No suggestion"_s));
    EXPECT_FALSE(shown(u"scanTotalGainBadge"_s));
    MediaOptimizationSuggestion s;
    // The path comes from the harness, while the sizes below are free figures: the suggestion's
    // own numbers are shown, not the size of the file on disk. 5,000,000 less 2,000,000 gives the
    // 3 MB in the total and in the row.
    s.path = h.file(u"big.png"_s);
    s.assetType = MediaAssetType::image;
    s.originalBytes = 5'000'000;
    s.estimatedBytes = 2'000'000;
    h.media->setMediaScanSuggestions({s});
    h.media->setMediaSelectedSuggestions({s.path});
    settle();
    EXPECT_TRUE(shown(u"scanSuggestionList"_s));
    EXPECT_EQ(textOf(u"scanTotalGain"_s), pick(u"\u22123 Mo"_s, u"\u22123 MB"_s));
    EXPECT_EQ(textOf(u"scanTotalGainCaption"_s), pick(u"gain d'espace total"_s, u"total space gain"_s));
    EXPECT_EQ(textOf(u"suggestionGroupTitle_image"_s), u"Image • 1"_s);
    EXPECT_EQ(textOf(u"suggestionGroupSelected_image"_s), pick(u"(1 selectionne(s))"_s, u"(1 selected)"_s));
    // The row writes its gain with a plain hyphen, the total badge above with the minus sign
    // U+2212; the two look alike but do not compare equal.
    EXPECT_EQ(textOf(u"suggestionGain_big.png"_s), pick(u"Gain de -3 Mo"_s, u"Gain -3 MB"_s));
    EXPECT_EQ(textOf(u"suggestionSizes_big.pngBefore"_s), pick(u"5 Mo"_s, u"5 MB"_s));
    EXPECT_EQ(textOf(u"suggestionSizes_big.pngAfter"_s), pick(u"2 Mo"_s, u"2 MB"_s));
    EXPECT_TRUE(enabled(u"scanSelectNone"_s));
    // Emptying the selection must take away the count beside the group title as well, and not
    // leave it at zero.
    h.media->setMediaSelectedSuggestions({});
    settle();
    EXPECT_FALSE(shown(u"suggestionGroupSelected_image"_s));
    EXPECT_FALSE(enabled(u"scanSelectNone"_s)) << "nothing ticked, nothing to untick";
    EXPECT_TRUE(enabled(u"scanSelectAll"_s));
    // The group's own button ticks through the model, so the stored selection is checked and not
    // just the drawing; the optimise button then has something to work on.
    click(u"suggestionGroupAll_image"_s);
    EXPECT_TRUE(h.media->mediaSelectedSuggestions().contains(s.path));
    EXPECT_TRUE(enabled(u"scanOptimizeSelection"_s));
    EXPECT_EQ(textOf(u"scanStartButton"_s), pick(u"Scanner la sélection"_s, u"Scan selection"_s));
    EXPECT_FALSE(shown(u"mediaQueueStatusChips"_s));
    shot(u"scan"_s);
}

TEST_P(MediaWorkspaceQmlTest, HistoryShowsEntriesOrTheEmptyState) {
    click(u"mediaPanelMode_history"_s);
    EXPECT_EQ(textOf(u"historyEmptyStateTitle"_s), pick(u"Aucun historique"_s, u"No history yet"_s));
    MediaOptimizationHistoryEntry e;
    e.id = QUuid::createUuid();
    // The entry is dated with the current time, so the row's summary differs from run to run and
    // only its ending is compared further down.
    e.createdAt = QDateTime::currentDateTimeUtc();
    e.outputRoot = u"/out/run"_s;
    e.successCount = 2;
    e.failureCount = 1;
    e.operationMode = MediaOperationMode::convert;
    e.preset = MediaQualityPreset::balanced;
    // 5000 less 2000 bytes is shown as a saving of 3 KB, written with a plain hyphen in front.
    e.totalOriginalBytes = 5000;
    e.totalOptimizedBytes = 2000;
    // The history is set on h.video and not on h.media, which holds the other state these tests
    // change.
    h.video->setMediaHistory({e});
    settle();
    EXPECT_TRUE(shown(u"historyList"_s));
    EXPECT_FALSE(shown(u"historyEmptyState"_s));
    EXPECT_TRUE(textOf(u"historyRowSummary_0"_s).endsWith(pick(u" • Convertir • Equilibre"_s, u" • Convert • Balanced"_s)));
    EXPECT_EQ(textOf(u"historyRowCounts_0"_s), pick(u"2 succès • 1 échec(s)"_s, u"2 success • 1 failed"_s));
    EXPECT_EQ(textOf(u"historyRowSaving_0"_s), pick(u"-3 Ko"_s, u"-3 KB"_s));
    EXPECT_EQ(textOf(u"historyRowFolder_0"_s), u"/out/run"_s);
    click(u"historyRowReveal_0"_s);
    EXPECT_EQ(h.revealed, QStringList{u"/out/run"_s});
    shot(u"history"_s);
}

TEST_P(MediaWorkspaceQmlTest, ToolsWithoutTheirPanelSayWhyAndSpeechToolsAsk) {
    click(u"mediaToolChip_gifStudio"_s);
    // A build may come without the tool's panel, in which case the source is empty. Both cases are
    // valid: either the panel is drawn or the pane says that the tool is not there.
    if (!h.state.toolPanelSource().isEmpty()) {
        EXPECT_TRUE(shown(u"gifStudioPanel"_s));
    } else {
        EXPECT_EQ(textOf(u"mediaToolUnavailableTitle"_s),
                  pick(u"Cet outil n'est pas disponible dans cette version."_s, u"This tool is not available in this build."_s));
    }
    EXPECT_TRUE(shown(u"mediaJobProgressRow"_s));
    // The speech model is absent unless a test sets h.speechModel, so the click raises the prompt
    // and the tool in use stays GIF Studio: the mode does not change until the model is there.
    click(u"mediaToolChip_transcription"_s);
    EXPECT_TRUE(h.state.showWhisperDownloadAlert());
    EXPECT_EQ(h.state.mediaManualModeRaw(), u"gifStudio"_s);
    // The strip's prompt is the model's own: why it is needed, and Cancel beside Download.
    EXPECT_EQ(textOf(u"speechModelPromptTitle"_s), pick(u"Modèle requis"_s, u"Model required"_s));
    EXPECT_EQ(textOf(u"speechModelPromptText"_s),
              pick(u"Pour utiliser cette fonction nous avons besoin de télécharger un modèle sans ça le module sous titres, "
                   u"transcription ne pourra pas fonctionner."_s,
                   u"To use this feature we need to download a model — without it the subtitle and transcription modules will not work."_s));
    EXPECT_EQ(textOf(u"speechModelPromptAction"_s), pick(u"Télécharger"_s, u"Download"_s));
    EXPECT_EQ(textOf(u"speechModelPromptCancel"_s), pick(u"Annuler"_s, u"Cancel"_s));
    EXPECT_TRUE(enabled(u"speechModelPromptCancel"_s));
    // The progress belongs to a download, and none has been asked for yet.
    EXPECT_FALSE(shown(u"speechModelPromptProgress"_s));
    shot(u"speech-model-prompt"_s);
    click(u"speechModelPromptCancel"_s);
    EXPECT_FALSE(h.state.showWhisperDownloadAlert());
    // Cancel also has to forget which tool was waiting for the model, or a later download could
    // still lead to it.
    EXPECT_EQ(h.state.pendingWhisperModeRaw(), QString());
    EXPECT_EQ(h.state.mediaManualModeRaw(), u"gifStudio"_s);
}

// With the model there the chip opens the subtitle tool at once; the tool shows its own job, so
// the workspace's job row stays away while it is on screen.
TEST_P(MediaWorkspaceQmlTest, TheSubtitleToolShowsItsOwnJobArea) {
    // Set before the click, because the click is when the workspace decides between opening the
    // tool and asking for the model.
    h.speechModel = true;
    click(u"mediaToolChip_subtitleEmbed"_s);
    EXPECT_FALSE(h.state.showWhisperDownloadAlert());
    EXPECT_EQ(h.state.mediaManualModeRaw(), u"subtitleEmbed"_s);
    // The mode has been checked by now; the rest needs the tool's panel, which a build may lack.
    if (h.state.toolPanelSource().isEmpty()) return;
    EXPECT_TRUE(shown(u"subtitlesPanel"_s));
    EXPECT_FALSE(shown(u"mediaJobProgressRow"_s));
    EXPECT_EQ(textOf(u"subtitleChooseVideo"_s), pick(u"Choisir la vidéo"_s, u"Choose video"_s));
    EXPECT_EQ(textOf(u"subtitleStart"_s), pick(u"Intégrer les sous-titres"_s, u"Embed subtitles"_s));
    shot(u"subtitles"_s);
    // Going to another tool brings the workspace's job row back, so it was hidden for the subtitle
    // tool and not lost.
    click(u"mediaToolChip_gifStudio"_s);
    EXPECT_TRUE(shown(u"mediaJobProgressRow"_s));
}

TEST_P(MediaWorkspaceQmlTest, SettingsSheetEditsTheSettingsLive) {
    click(u"mediaSettingsButton"_s);
    ASSERT_TRUE(h.state.mediaShowAdvancedSettings());
    EXPECT_EQ(textOf(u"mediaSettingsTitle"_s), pick(u"Réglages Optimisation médias"_s, u"Media Optimization Settings"_s));
    EXPECT_EQ(textOf(u"mediaSettingsSubtitle"_s),
              pick(u"Paramètres de compression par type de fichier"_s, u"Compression settings per file type"_s));
    EXPECT_EQ(textOf(u"mediaSettingValue_imageQualityOverridePercent"_s), u"Auto"_s);
    // At its bound the minus button still answers, and changes nothing.
    EXPECT_TRUE(enabled(u"mediaSettingMinus_imageQualityOverridePercent"_s));
    click(u"mediaSettingMinus_imageQualityOverridePercent"_s);
    // The whole settings value is compared with a fresh one, so a stray change to any other
    // setting would show up too.
    EXPECT_EQ(h.media->mediaAdvancedSettings(), MediaOptimizationAdvancedSettings{});
    // One step up from Auto is 5, shown with a percent sign and stored as the bare number 5.
    click(u"mediaSettingPlus_imageQualityOverridePercent"_s);
    EXPECT_EQ(textOf(u"mediaSettingValue_imageQualityOverridePercent"_s), u"5 %"_s);
    EXPECT_EQ(h.media->mediaAdvancedSettings().imageQualityOverridePercent, 5);
    click(u"mediaSettingsTab_conversion"_s);
    EXPECT_EQ(textOf(u"mediaSettingsFooter"_s), u"Conversion • Image"_s);
    // PDF settings exist under compression only, so the conversion tab must not offer a page for
    // them.
    EXPECT_FALSE(shown(u"mediaSettingsSubTab_pdf"_s));
    shot(u"settings"_s);
    click(u"mediaSettingsTab_presets"_s);
    EXPECT_EQ(textOf(u"mediaPresetsEmpty"_s), pick(u"Aucun préréglage utilisateur enregistré."_s, u"No user preset saved yet."_s));
    EXPECT_EQ(textOf(u"mediaSettingsFooter"_s), QString());
    // The name is put straight into the state, where the save button takes it from. The saved row
    // is then found under that same name.
    h.state.setMediaPresetDraftName(u"Web"_s);
    click(u"mediaPresetSave"_s);
    EXPECT_EQ(textOf(u"mediaPresetName_Web"_s), u"Web"_s);
    click(u"mediaSettingsClose"_s);
    EXPECT_FALSE(h.state.mediaShowAdvancedSettings());
}

// The sheet's frame: title, tab subtitles, tab and sub-tab labels, the footer's status, Reset
// on every tab, and both close controls.
TEST_P(MediaWorkspaceQmlTest, SettingsSheetFrameReadsInBothLanguages) {
    click(u"mediaSettingsButton"_s);
    ASSERT_TRUE(h.state.mediaShowAdvancedSettings());
    EXPECT_EQ(h.state.mediaSettingsTab(), u"compression"_s);
    EXPECT_EQ(textOf(u"mediaSettingsReset"_s), pick(u"Réinitialiser"_s, u"Reset"_s));
    EXPECT_EQ(textOf(u"mediaSettingsClose"_s), pick(u"Fermer"_s, u"Close"_s));
    EXPECT_EQ(textOf(u"mediaSettingsTabText_compression"_s), u"Compression"_s);
    EXPECT_EQ(textOf(u"mediaSettingsTabText_conversion"_s), u"Conversion"_s);
    EXPECT_EQ(textOf(u"mediaSettingsTabText_presets"_s), pick(u"Préréglages"_s, u"Presets"_s));
    // Keys and labels run in parallel: the chip at position i must carry the label at position i.
    // The keys stay the same in both languages.
    const QStringList chips{u"image"_s, u"video"_s, u"audio"_s, u"pdf"_s};
    const QStringList labels{u"Image"_s, pick(u"Vidéo"_s, u"Video"_s), u"Audio"_s, u"PDF"_s};
    for (qsizetype i = 0; i < chips.size(); ++i) EXPECT_EQ(textOf(u"mediaSettingsSubTab_"_s + chips[i]), labels[i]);
    EXPECT_EQ(textOf(u"mediaSettingsFooter"_s), u"Compression • Image"_s);
    EXPECT_TRUE(shown(u"mediaSettingsFooterSymbol"_s));
    EXPECT_EQ(findByObjectName(root.get(), u"mediaSettingsFooterSymbol"_s)->property("name"), u"arrow.down.to.line.compact"_s);
    click(u"mediaSettingsSubTab_video"_s);
    EXPECT_EQ(textOf(u"mediaSettingsFooter"_s), u"Compression • "_s + labels[1]);
    EXPECT_EQ(textOf(u"mediaSettingsSubtitle"_s),
              pick(u"Paramètres de compression par type de fichier"_s, u"Compression settings per file type"_s));
    click(u"mediaSettingsTab_conversion"_s);
    EXPECT_EQ(textOf(u"mediaSettingsSubtitle"_s), pick(u"Paramètres de conversion par type de fichier"_s, u"Conversion settings per file type"_s));
    // The video page chosen under Compression is still the current one after the tab changes, so
    // the two tabs share one sub-tab choice.
    EXPECT_EQ(textOf(u"mediaSettingsFooter"_s), u"Conversion • "_s + labels[1]);
    EXPECT_EQ(findByObjectName(root.get(), u"mediaSettingsFooterSymbol"_s)->property("name"), u"arrow.2.squarepath"_s);
    click(u"mediaSettingsTab_presets"_s);
    EXPECT_EQ(textOf(u"mediaSettingsSubtitle"_s), pick(u"Gérer vos préréglages personnalisés"_s, u"Manage your custom presets"_s));
    EXPECT_FALSE(shown(u"mediaSettingsSubTab_image"_s));
    EXPECT_EQ(textOf(u"mediaSettingsFooter"_s), QString()) << "no status line on the Presets tab";
    EXPECT_FALSE(shown(u"mediaSettingsFooterSymbol"_s));
    EXPECT_TRUE(shown(u"mediaSettingsReset"_s));
    shot(u"settings-presets"_s);
    // The preset and one switch are moved first, so that Reset has something to undo in both
    // places.
    h.media->setMediaQualityPreset(MediaQualityPreset::custom);
    h.state.settingsForm()->setToggle(u"stripMetadata"_s, false);
    click(u"mediaSettingsReset"_s);
    EXPECT_EQ(h.media->mediaAdvancedSettings(), MediaOptimizationAdvancedSettings{});
    EXPECT_EQ(h.media->mediaQualityPreset(), MediaQualityPreset::balanced);
    // Reset puts the values back and nothing else: the sheet stays open, on the tab where the
    // button was pressed.
    EXPECT_EQ(h.state.mediaSettingsTab(), u"presets"_s);
    EXPECT_TRUE(h.state.mediaShowAdvancedSettings());
    // The header's close symbol does what Close does.
    click(u"mediaSettingsCloseIcon"_s);
    EXPECT_FALSE(h.state.mediaShowAdvancedSettings());

    // Opened on Conversion with PDF left from Compression: the image conversion page, no chip lit.
    h.state.openPDFSettings();
    settle();
    click(u"mediaSettingsClose"_s);
    h.state.selectManualMode(u"convert"_s);
    // The sheet opens on the tab that fits the current mode, so the mode is set to convert first;
    // the sub-tab is still the one openPDFSettings() left behind.
    h.state.openMediaSettingsForOperationMode();
    settle();
    EXPECT_EQ(textOf(u"mediaSettingsFooter"_s), u"Conversion • PDF"_s);
    EXPECT_FALSE(shown(u"mediaSettingsSubTab_pdf"_s));
    // The footer still names PDF, which has no chip here, so no chip may look selected even though
    // the image page is the one drawn.
    for (const QString& chip : {u"image"_s, u"video"_s, u"audio"_s})
        EXPECT_FALSE(findByObjectName(root.get(), u"mediaSettingsSubTab_"_s + chip)->property("selected").toBool()) << chip.toStdString();
    EXPECT_TRUE(shown(u"mediaSettingValue_convertImageQualityPercent"_s));
    shot(u"settings-conversion-from-pdf"_s);
    // Picking a chip ends the leftover state: the chip lights up and the footer names it.
    click(u"mediaSettingsSubTab_audio"_s);
    EXPECT_TRUE(findByObjectName(root.get(), u"mediaSettingsSubTab_audio"_s)->property("selected").toBool());
    EXPECT_EQ(textOf(u"mediaSettingsFooter"_s), u"Conversion • Audio"_s);
}

// The three compression forms in each language: section titles in capitals, value texts in the
// secondary colour at their default and in the accent colour otherwise, the rows that follow
// the mode and the bitrate mode, and the tips at the end.
TEST_P(MediaWorkspaceQmlTest, CompressionFormsReadInBothLanguages) {
    // A missing object gives 0, fully transparent, which can never equal the opaque accent colour.
    const auto colorOf = [this](const QString& name) {
        QObject* o = findByObjectName(root.get(), name);
        return o ? o->property("color").value<QColor>().rgba() : QRgb(0);
    };
    // Both sides are compared as packed eight-bit values, so tiny differences between
    // floating-point colours do not count.
    const QRgb accent = QColor::fromRgbF(0.18f, 0.72f, 0.95f, 1.0f).rgba();
    // The form builds the rows near its visible part, so those at the end can be found only after
    // it has scrolled there. The ASSERT leaves just this lambda, which is why the lambda returns
    // nothing.
    const auto toEnd = [this] {
        QObject* form = findByObjectName(root.get(), u"mediaSettingsForm"_s);
        ASSERT_NE(form, nullptr);
        QMetaObject::invokeMethod(form, "positionViewAtEnd");
        settle();
    };
    // The tuning titles follow the language setting itself.
    struct LanguageSetting {
        // This is a stored setting, apart from the harness's own flag, so it has to be written
        // before the sheet is opened and its titles are read.
        explicit LanguageSetting(bool french) { SettingsStore::standard().setString(appLanguageDefaultsKey, french ? u"french"_s : u"english"_s); }
        // The destructor also runs when an ASSERT leaves the test early. It always writes English,
        // whatever was stored before.
        ~LanguageSetting() { SettingsStore::standard().setString(appLanguageDefaultsKey, u"english"_s); }
    } language(fr());
    click(u"mediaSettingsButton"_s);
    EXPECT_EQ(textOf(u"mediaSettingSection_0"_s), pick(u"PROFIL & NIVEAU"_s, u"PROFILE & LEVEL"_s));
    EXPECT_EQ(textOf(u"mediaSettingSegment_compressionBoost_1"_s), pick(u"Fort"_s, u"Strong"_s));
    EXPECT_EQ(textOf(u"mediaSettingValue_imageMaxLongEdge"_s), pick(u"Aucune limite"_s, u"No limit"_s));
    // "No limit" is not a chosen number, so it stays out of the accent colour; one step up to 100
    // px changes both the text and the colour.
    EXPECT_NE(colorOf(u"mediaSettingValue_imageMaxLongEdge"_s), accent);
    click(u"mediaSettingPlus_imageMaxLongEdge"_s);
    EXPECT_EQ(textOf(u"mediaSettingValue_imageMaxLongEdge"_s), u"100 px"_s);
    EXPECT_EQ(colorOf(u"mediaSettingValue_imageMaxLongEdge"_s), accent);
    EXPECT_EQ(textOf(u"mediaSettingValue_imageWebPCompressionLevel"_s), u"4"_s);
    // Nothing was clicked for this value, yet its 4 is in the accent colour, as the untouched 128
    // kbps is on the audio page.
    EXPECT_EQ(colorOf(u"mediaSettingValue_imageWebPCompressionLevel"_s), accent);
    EXPECT_EQ(findByObjectName(root.get(), u"mediaSettingMinus_imageMaxLongEdge"_s)->property("symbol"), u"\u2212"_s);
    EXPECT_EQ(textOf(u"mediaSettingToggle_imageColorDepth8bitTitle"_s), pick(u"Forcer 8 bits par canal"_s, u"Force 8 bits per channel"_s));
    shot(u"settings-image-top"_s);
    toEnd();
    EXPECT_EQ(textOf(u"mediaSettingNote_17"_s),
              pick(u"ℹ️ En mode compression, le fichier original est toujours remplacé par la version optimisée."_s,
                   u"ℹ️ In compress mode, the original file is always replaced by the optimized version."_s));
    EXPECT_FALSE(shown(u"mediaSettingToggle_replaceOriginalFile"_s));
    EXPECT_EQ(textOf(u"mediaSettingNote_18"_s),
              pick(u"💡 Qualité forcée + intensité Fort/Maximum = gain maximum. En mode Personnalisé, ces valeurs sont prioritaires sur le profil."_s,
                   u"💡 Forced quality + Strong/Maximum intensity = maximum gain. In Custom mode, these values override the profile."_s));
    shot(u"settings-image"_s);
    // In convert mode the replace-original switch takes the note's place.
    h.state.selectManualMode(u"convert"_s);
    settle();
    // The change of mode swaps rows near the end, so the form is scrolled there again before they
    // are looked up. Row 17 is now the switch, and the tip keeps its place as row 18.
    toEnd();
    EXPECT_TRUE(shown(u"mediaSettingToggle_replaceOriginalFile"_s));
    EXPECT_EQ(textOf(u"mediaSettingToggle_replaceOriginalFileTitle"_s),
              pick(u"Remplacer l'original (écraser le fichier source)"_s, u"Replace original (overwrite source file)"_s));
    EXPECT_FALSE(shown(u"mediaSettingNote_17"_s));
    // The light bulb lies outside the basic plane and takes two QChars, so left(2) is the whole
    // symbol and left(1) would be half of it.
    EXPECT_EQ(textOf(u"mediaSettingNote_18"_s).left(2), u"💡"_s);
    // The sheet is left open while the mode goes back to compress, so the pages that follow are
    // read under the same conditions as the first.
    h.state.selectManualMode(u"compress"_s);
    settle();

    click(u"mediaSettingsSubTab_video"_s);
    EXPECT_EQ(textOf(u"mediaSettingSection_0"_s), pick(u"ENCODEUR"_s, u"ENCODER"_s));
    EXPECT_EQ(textOf(u"mediaSettingSegment_videoEncodingPreset_2"_s), pick(u"Qualite"_s, u"Quality"_s));
    EXPECT_EQ(textOf(u"mediaSettingValue_videoCRFOverride"_s), u"Auto"_s);
    // The step here is 1, so one click goes from Auto to 1. The value is drawn twice, beside the
    // title and inside the stepper, and both must follow.
    click(u"mediaSettingPlus_videoCRFOverride"_s);
    EXPECT_EQ(textOf(u"mediaSettingValue_videoCRFOverride"_s), u"1"_s);
    EXPECT_EQ(textOf(u"mediaSettingStepperValue_videoCRFOverride"_s), u"1"_s);
    EXPECT_EQ(colorOf(u"mediaSettingValue_videoCRFOverride"_s), accent);
    EXPECT_EQ(textOf(u"mediaSettingValue_videoMaxFPS"_s), pick(u"Aucune limite"_s, u"No limit"_s));
    EXPECT_EQ(findByObjectName(root.get(), u"mediaSettingChoice_videoCodec"_s)->property("displayText"), u"H.264 (libx264)"_s);
    EXPECT_EQ(textOf(u"mediaSettingToggle_videoUseHardwareEncoderTitle"_s),
              pick(u"Encodeur matériel (VideoToolbox)"_s, u"Hardware encoder (VideoToolbox)"_s));
    shot(u"settings-video"_s);
    toEnd();
    EXPECT_EQ(findByObjectName(root.get(), u"mediaSettingChoice_videoAudioCodec"_s)->property("displayText"), u"AAC (universel)"_s);
    EXPECT_EQ(textOf(u"mediaSettingToggle_removeAudioTrackForVideoTitle"_s),
              pick(u"Supprimer la piste audio (vidéo muette)"_s, u"Remove audio track (mute video)"_s));
    EXPECT_EQ(textOf(u"mediaSettingToggle_stripMetadataTitle"_s), pick(u"Retirer les métadonnées"_s, u"Remove metadata"_s));
    EXPECT_EQ(findByObjectName(root.get(), u"mediaSettingChoice_videoTuning"_s)->property("displayText"), pick(u"Aucun"_s, u"None"_s));
    shot(u"settings-video-end"_s);

    click(u"mediaSettingsSubTab_audio"_s);
    EXPECT_EQ(textOf(u"mediaSettingSection_2"_s), pick(u"BITRATE & QUALITÉ"_s, u"BITRATE & QUALITY"_s));
    EXPECT_EQ(textOf(u"mediaSettingValue_audioBitrateKbps"_s), u"128 kbps"_s);
    EXPECT_EQ(colorOf(u"mediaSettingValue_audioBitrateKbps"_s), accent);
    EXPECT_EQ(findByObjectName(root.get(), u"mediaSettingChoice_audioSampleRateHz"_s)->property("displayText"), u"Auto"_s);
    EXPECT_EQ(textOf(u"mediaSettingSegment_audioVBRMode_0"_s), pick(u"CBR (débit constant)"_s, u"CBR (constant bitrate)"_s));
    // The quality row makes sense for a variable bitrate only, so it comes with the VBR segment
    // and goes with the CBR one.
    EXPECT_FALSE(shown(u"mediaSettingValue_audioVBRQuality"_s));
    click(u"mediaSettingSegment_audioVBRMode_1"_s);
    EXPECT_EQ(h.media->mediaAdvancedSettings().audioVBRMode, MediaAudioVBRMode::vbr);
    EXPECT_TRUE(shown(u"mediaSettingValue_audioVBRQuality"_s));
    EXPECT_EQ(textOf(u"mediaSettingValue_audioVBRQuality"_s), u"4"_s);
    shot(u"settings-audio"_s);
    toEnd();
    EXPECT_EQ(textOf(u"mediaSettingToggle_audioHEAACTitle"_s),
              pick(u"HE-AAC (efficace à bas bitrate ≤ 64 kbps)"_s, u"HE-AAC (efficient at low bitrate ≤ 64 kbps)"_s));
    EXPECT_EQ(textOf(u"mediaSettingToggleNote_audioHEAAC"_s),
              pick(u"Nécessite l'encodeur libfdk_aac de ffmpeg, absent du ffmpeg de Debian : sans lui, l'AAC standard est utilisé."_s,
                   u"Needs ffmpeg's libfdk_aac encoder, which Debian's ffmpeg lacks: without it, plain AAC is used."_s));
    EXPECT_TRUE(shown(u"mediaSettingToggleNote_audioHEAAC"_s));
    // The tip is row 15 while the VBR quality row is present. Going back to CBR removes one row
    // before it, and the tip is then found as row 14.
    EXPECT_EQ(textOf(u"mediaSettingNote_15"_s),
              pick(u"💡 Mono + 96 kbps = très bon rapport taille/qualité pour podcasts et voix. Pour la musique, gardez stéréo ≥ 128 kbps."_s,
                   u"💡 Mono + 96 kbps = great size/quality ratio for podcasts and voice. For music, keep stereo ≥ 128 kbps."_s));
    shot(u"settings-audio-end"_s);
    click(u"mediaSettingSegment_audioVBRMode_0"_s);
    EXPECT_FALSE(shown(u"mediaSettingValue_audioVBRQuality"_s));
    toEnd();
    EXPECT_EQ(textOf(u"mediaSettingNote_14"_s).left(2), u"💡"_s) << "the tip stays last";
}

// A menu narrower than its choice ends the shown text in an ellipsis and opens a list wide
// enough for every choice; the hardware encoder switch says what Linux does instead; a page's
// closing tip stands 4 apart from the row above.
TEST_P(MediaWorkspaceQmlTest, SettingsMenusNotesAndTipsAsDrawn) {
    const auto item = [this](const QString& name) { return qobject_cast<QQuickItem*>(findByObjectName(root.get(), name)); };
    const auto toEnd = [this] {
        QMetaObject::invokeMethod(findByObjectName(root.get(), u"mediaSettingsForm"_s), "positionViewAtEnd");
        settle();
    };
    click(u"mediaSettingsButton"_s);
    toEnd();
    QQuickItem* chroma = item(u"mediaSettingChoice_imageChromaSubsampling"_s);
    ASSERT_NE(chroma, nullptr);
    EXPECT_EQ(chroma->width(), 130);
    // displayText holds the whole choice even when the menu is too narrow; the shortening happens
    // in the item that draws it, so that item is checked for its elide mode and for being
    // truncated.
    EXPECT_EQ(chroma->property("displayText"), u"4:2:0 (défaut, petite taille)"_s);
    auto* shownChoice = chroma->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(shownChoice, nullptr);
    EXPECT_EQ(shownChoice->property("elide").toInt(), int(Qt::ElideRight));
    EXPECT_TRUE(shownChoice->property("truncated").toBool()) << "the menu keeps its 130 points";
    auto* list = chroma->property("popup").value<QObject*>();
    ASSERT_NE(list, nullptr);
    EXPECT_GT(list->property("width").toReal(), chroma->width());
    // The list's entries are built once it is open, so it is opened before they are asked for by
    // index.
    QMetaObject::invokeMethod(list, "open");
    settle();
    // Every choice reads whole in the open list, the current one (drawn in bold) included.
    auto* choices = list->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(choices, nullptr);
    for (int i = 0; i < 3; ++i) {
        QQuickItem* choice = nullptr;
        // itemAtIndex() belongs to the QML list and is called by name; it gives null for an entry
        // that has not been built, hence the check that follows.
        QMetaObject::invokeMethod(choices, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, choice), Q_ARG(int, i));
        ASSERT_NE(choice, nullptr) << i;
        auto* label = choice->property("contentItem").value<QQuickItem*>();
        ASSERT_NE(label, nullptr) << i;
        // A label whose natural width is no greater than the width it was given is drawn whole.
        // The current choice is the tight case, since bold text runs wider.
        EXPECT_LE(label->implicitWidth(), label->width()) << label->property("text").toString().toStdString();
    }
    shot(u"settings-image-chroma-menu"_s);
    QMetaObject::invokeMethod(list, "close");
    settle();
    QQuickItem* tip = item(u"mediaSettingNote_18"_s);
    ASSERT_NE(tip, nullptr);
    // Both positions are measured inside their own rows: the tip starts 4 down from the top of its
    // row, the note above it starts at 0.
    EXPECT_EQ(tip->y(), 4);
    EXPECT_EQ(item(u"mediaSettingNote_17"_s)->y(), 0) << "the compress-mode note sits on its row";

    click(u"mediaSettingsSubTab_video"_s);
    // The row of the hardware switch lies further down the page, so it is brought into view before
    // its note is looked for.
    QMetaObject::invokeMethod(findByObjectName(root.get(), u"mediaSettingsForm"_s), "positionViewAtIndex", Q_ARG(int, 9), Q_ARG(int, 4));
    settle();
    EXPECT_TRUE(shown(u"mediaSettingToggleNote_videoUseHardwareEncoder"_s));
    EXPECT_EQ(textOf(u"mediaSettingToggleNote_videoUseHardwareEncoder"_s),
              pick(u"VideoToolbox n'existe pas sous Linux : la vidéo est encodée par le logiciel."_s,
                   u"VideoToolbox does not exist on Linux: the video is encoded in software."_s));
    EXPECT_FALSE(shown(u"mediaSettingToggleNote_videoForceYUV420"_s)) << "a switch without a note draws none";
    shot(u"settings-video-hardware"_s);
    // The switch still answers: the stored choice travels with presets.
    QObject* hardware = findByObjectName(root.get(), u"mediaSettingToggle_videoUseHardwareEncoder"_s);
    ASSERT_NE(hardware, nullptr);
    // toggle() changes the state without sending the signal that a user's click sends, so the
    // signal is sent by hand; it is what gets the new choice stored.
    QMetaObject::invokeMethod(hardware, "toggle");
    QMetaObject::invokeMethod(hardware, "toggled");
    settle();
    EXPECT_TRUE(h.media->mediaAdvancedSettings().videoUseHardwareEncoder);
    EXPECT_TRUE(hardware->property("checked").toBool());
}

// A row that comes or goes with another's value leaves the form where the user scrolled it;
// another page starts at its top.
TEST_P(MediaWorkspaceQmlTest, SettingsFormKeepsItsPlaceWhenARowComesOrGoes) {
    click(u"mediaSettingsButton"_s);
    click(u"mediaSettingsSubTab_audio"_s);
    QObject* view = findByObjectName(root.get(), u"mediaSettingsForm"_s);
    ASSERT_NE(view, nullptr);
    // The position of the top is read and not taken to be 0, so the checks below hold whatever
    // origin the view uses.
    const qreal top = view->property("contentY").toReal();
    view->setProperty("contentY", top + 200);
    settle();
    click(u"mediaSettingSegment_audioVBRMode_1"_s);
    ASSERT_TRUE(shown(u"mediaSettingValue_audioVBRQuality"_s));
    // The position must be the same to the pixel both when the row appears and when it goes; a
    // form rebuilt from scratch would jump back to its top.
    EXPECT_EQ(view->property("contentY").toReal(), top + 200);
    click(u"mediaSettingSegment_audioVBRMode_0"_s);
    EXPECT_FALSE(shown(u"mediaSettingValue_audioVBRQuality"_s));
    EXPECT_EQ(view->property("contentY").toReal(), top + 200);
    click(u"mediaSettingsSubTab_video"_s);
    EXPECT_EQ(view->property("contentY").toReal(), top);
}

TEST_P(MediaWorkspaceQmlTest, PerFileSheetAppliesADraft) {
    const QString photo = h.file(u"photo.png"_s);
    h.media->addMediaInputFiles({photo});
    settle();
    click(u"mediaFileSettings_photo.png"_s);
    ASSERT_EQ(h.state.mediaPerFileSettingsPath(), photo);
    EXPECT_EQ(textOf(u"mediaPerFileName"_s), u"photo.png"_s);
    // Reset removes a file's stored override, and this file has none yet.
    EXPECT_FALSE(shown(u"mediaPerFileReset"_s));
    EXPECT_EQ(textOf(u"mediaPerFileTitle"_s), pick(u"Réglages du fichier"_s, u"File settings"_s));
    EXPECT_EQ(textOf(u"mediaPerFileNotice"_s),
              pick(u"Ces réglages s'appliquent uniquement à ce fichier. Laissez vide pour utiliser les réglages globaux."_s,
                   u"These settings apply only to this file. Leave unchanged to use global settings."_s));
    EXPECT_EQ(textOf(u"mediaSettingValue_imageMaxLongEdge"_s), u"Auto"_s);
    // Here the minus button is off at its lowest value, unlike in the general sheet, where it
    // stays on and does nothing.
    EXPECT_FALSE(enabled(u"mediaSettingMinus_imageMaxLongEdge"_s));
    EXPECT_EQ(textOf(u"mediaSettingToggle_imageConvertToGrayscaleTitle"_s), pick(u"Convertir en niveaux de gris"_s, u"Convert to grayscale"_s));
    EXPECT_FALSE(shown(u"mediaSettingToggle_imageProgressiveJPEG"_s));
    EXPECT_FALSE(shown(u"mediaSettingToggle_replaceOriginalFile"_s));
    click(u"mediaSettingPlus_imageMaxLongEdge"_s);
    EXPECT_EQ(textOf(u"mediaSettingValue_imageMaxLongEdge"_s), u"100"_s);
    // The step changed the sheet's draft only; the file gets its own settings when Apply is
    // clicked.
    EXPECT_FALSE(h.media->hasMediaPerFileSettings(photo));
    shot(u"perfile"_s);
    click(u"mediaPerFileApply"_s);
    EXPECT_TRUE(h.media->hasMediaPerFileSettings(photo));
    // The effective settings are those a file ends up with, so this shows that the override is
    // used and not merely stored.
    EXPECT_EQ(h.media->effectiveMediaSettings(photo).imageMaxLongEdge, 100);
}

// In convert mode the per-file sheet of a picture offers replace-original and no grey switch; a
// file of no known kind gets only the General rows; the badge and Reset follow the stored override.
TEST_P(MediaWorkspaceQmlTest, PerFileSheetRowsFollowModeAndKind) {
    click(u"mediaToolChip_convert"_s);
    // notes.txt is never added to the inputs; the sheet can be opened for a path on its own, and
    // the path's kind decides which rows it gets.
    const QString photo = h.file(u"photo.png"_s), notes = h.file(u"notes.txt"_s);
    h.media->addMediaInputFiles({photo});
    settle();
    h.state.openMediaPerFileSettings(photo);
    settle();
    EXPECT_FALSE(shown(u"mediaSettingToggle_imageConvertToGrayscale"_s));
    EXPECT_TRUE(shown(u"mediaSettingToggle_replaceOriginalFile"_s));
    EXPECT_EQ(textOf(u"mediaSettingToggle_replaceOriginalFileTitle"_s),
              pick(u"Remplacer l'original (écraser le fichier source)"_s, u"Replace original (overwrite source file)"_s));
    EXPECT_EQ(textOf(u"mediaSettingValue_convertImageQualityPercent"_s), u"85"_s);
    EXPECT_FALSE(shown(u"mediaPerFileCustomBadge"_s));
    shot(u"perfile-convert"_s);
    // Nothing was changed in the draft, yet Apply stores an override all the same, which is why
    // the badge and Reset are there at the next opening.
    click(u"mediaPerFileApply"_s);
    h.state.openMediaPerFileSettings(photo);
    settle();
    EXPECT_TRUE(shown(u"mediaPerFileCustomBadge"_s));
    EXPECT_EQ(textOf(u"mediaPerFileCustomBadge"_s), pick(u"Réglages personnalisés"_s, u"Custom settings"_s));
    EXPECT_TRUE(shown(u"mediaPerFileReset"_s));
    // Reset acts on the stored override at once, without Apply.
    click(u"mediaPerFileReset"_s);
    EXPECT_FALSE(h.media->hasMediaPerFileSettings(photo));

    h.state.openMediaPerFileSettings(notes);
    settle();
    EXPECT_TRUE(shown(u"mediaSettingToggle_preserveFileDates"_s));
    EXPECT_FALSE(shown(u"mediaSettingValue_imageQualityOverridePercent"_s));
    EXPECT_FALSE(shown(u"mediaSettingValue_convertImageQualityPercent"_s));
    click(u"mediaSettingsCloseIconPerFile"_s);
}

// The conversion forms' format cards and the PDF profiles' legend: information only, in both
// languages, whatever format is chosen.
TEST_P(MediaWorkspaceQmlTest, ConversionFormsShowTheirFormatCards) {
    // The three lists run in parallel, one entry per card from left to right. The key serves both
    // to build the chip's object name and to say which page failed.
    struct Expected {
        const char* subTab;
        QStringList names;
        QStringList french;
        QStringList english;
    };
    const QList<Expected> pages{
        {"image", {u"WebP"_s, u"HEIC"_s, u"AVIF"_s},
         {u"Web, petite taille, bonne qualité"_s, u"Apple, 50% vs JPEG"_s, u"Meilleure compression, plus lent"_s},
         {u"Web, small size, good quality"_s, u"Apple, 50% vs JPEG"_s, u"Best compression, slower"_s}},
        {"video", {u"MP4"_s, u"MOV"_s, u"WebM"_s},
         {u"Compatible partout, H.264"_s, u"Apple natif, édition ProRes"_s, u"Web, VP9/AV1, ouvert"_s},
         {u"Universal, H.264"_s, u"Apple native, ProRes editing"_s, u"Web, VP9/AV1, open"_s}},
        {"audio", {u"AAC"_s, u"FLAC"_s, u"OGG"_s},
         {u"Apple, efficace, universel"_s, u"Sans perte, qualité maximale"_s, u"Open source, petit fichier"_s},
         {u"Apple, efficient, universal"_s, u"Lossless, maximum quality"_s, u"Open source, small file"_s}},
    };
    h.state.setMediaSettingsTab(u"conversion"_s);
    click(u"mediaSettingsButton"_s);
    click(u"mediaSettingsTab_conversion"_s);
    for (const Expected& page : pages) {
        click(u"mediaSettingsSubTab_"_s + QString::fromUtf8(page.subTab));
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(textOf(u"mediaSettingCardName_"_s + QString::number(i)), page.names[i]) << page.subTab;
            // The expected text is picked by index from the list of the running language, since
            // pick() would need both texts written out at the call.
            EXPECT_EQ(textOf(u"mediaSettingCardText_"_s + QString::number(i)), fr() ? page.french[i] : page.english[i]) << page.subTab;
        }
        if (QString::fromUtf8(page.subTab) == u"image"_s) shot(u"conversion-image"_s);
    }
    // Choosing another default format changes nothing in the cards.
    h.state.settingsForm()->choose(u"convertAudioDefaultFormat"_s, 3);
    settle();
    EXPECT_EQ(h.media->mediaAdvancedSettings().convertAudioDefaultFormat, MediaOptimizationTargetFormat::flac);
    EXPECT_EQ(textOf(u"mediaSettingCardName_0"_s), u"AAC"_s);

    click(u"mediaSettingsTab_compression"_s);
    click(u"mediaSettingsSubTab_pdf"_s);
    // The PDF page uses the same card rows as a legend for its profiles, numbered from 0, so card
    // 1 is the middle profile and card 2 the smallest.
    EXPECT_EQ(textOf(u"mediaSettingCardName_1"_s), pick(u"Équilibré"_s, u"Balanced"_s));
    EXPECT_EQ(textOf(u"mediaSettingCardText_2"_s), pick(u"/screen — 72 DPI, taille minimale"_s, u"/screen — 72 DPI, minimum size"_s));
    EXPECT_EQ(textOf(u"mediaSettingSegment_pdfColorStrategy_1"_s), pick(u"Niveaux de gris (-60% sur scans)"_s, u"Grayscale (-60% on scans)"_s));
    // Segments are numbered from 0 too; the second one must store the grayscale strategy, whatever
    // the language of its label.
    click(u"mediaSettingSegment_pdfColorStrategy_1"_s);
    EXPECT_EQ(h.media->mediaAdvancedSettings().pdfColorStrategy, MediaPDFColorStrategy::grayscale);
    EXPECT_EQ(textOf(u"mediaSettingValue_pdfImageExportDPI"_s), u"170 DPI"_s);
    shot(u"settings-pdf"_s);
}

// The language's name becomes the end of each test's name, so a failure tells which language it
// came from. GoogleTest accepts letters, digits and underscores there and needs the names to
// differ.
INSTANTIATE_TEST_SUITE_P(Languages, MediaWorkspaceQmlTest, ::testing::Values(MediaTabLanguage{"French", true}, MediaTabLanguage{"English", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
