// The media workspace's screen state over real media models: the tool guard and arrows, the
// header's queue chips and job row, the manual file pane's rules, the PDF and scan panels, the
// history filter, the result card's figures and the choosers.
#include "tests/media/MediaWorkspaceTestSupport.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using namespace velmoras::test;
using F = MediaOptimizationTargetFormat;

namespace {

// The empty subclass gives the plain tests a suite of their own, since GoogleTest wants one
// fixture class per suite. The two parameterised suites further down derive from the same base.
class MediaWorkspaceStateTest : public MediaWorkspaceTest {};

// There are two ways into a tool: selectManualMode holds a speech tool back while the model is
// absent, whereas stepManualMode moves there without asking.
TEST_F(MediaWorkspaceStateTest, SpeechToolsAskForTheModelButTheArrowsDoNot) {
    // Starting from gifStudio rather than the default compress shows that a held-back pick keeps
    // the current tool and does not fall back to the first one.
    s.selectManualMode(u"gifStudio"_s);
    s.selectManualMode(u"subtitleEmbed"_s);
    EXPECT_TRUE(s.showWhisperDownloadAlert());
    EXPECT_EQ(s.pendingWhisperModeRaw(), u"subtitleEmbed"_s);
    EXPECT_EQ(s.mediaManualModeRaw(), u"gifStudio"_s);  // the previous tool stays selected
    s.dismissModelPrompt();
    EXPECT_FALSE(s.showWhisperDownloadAlert());
    EXPECT_EQ(s.mediaManualModeRaw(), u"gifStudio"_s);

    // The model is still absent here. From gifStudio two steps reach subtitleEmbed, the same tool
    // that the direct pick was refused a moment ago.
    s.stepManualMode(+1);
    s.stepManualMode(+1);
    EXPECT_EQ(s.mediaManualModeRaw(), u"subtitleEmbed"_s);
    EXPECT_FALSE(s.showWhisperDownloadAlert());

    // With the model present the pick goes straight through. transcription is the last tool, so
    // the next arrow is off and a further step stays put instead of wrapping round to compress.
    h.speechModel = true;
    s.selectManualMode(u"transcription"_s);
    EXPECT_EQ(s.mediaManualModeRaw(), u"transcription"_s);
    EXPECT_FALSE(s.nextToolEnabled());
    s.stepManualMode(+1);
    EXPECT_EQ(s.mediaManualModeRaw(), u"transcription"_s);
}

// Continue opens the waiting tool although the model is still absent, and empties the pending
// value so that it cannot be used twice.
TEST_F(MediaWorkspaceStateTest, ThePromptCanOpenThePendingTool) {
    s.selectManualMode(u"transcription"_s);
    s.continueWithPendingWhisperMode();
    EXPECT_FALSE(s.showWhisperDownloadAlert());
    EXPECT_EQ(s.mediaManualModeRaw(), u"transcription"_s);
    EXPECT_EQ(s.pendingWhisperModeRaw(), QString());
    // With no tool waiting, Continue only closes the prompt.
    s.applyManualMode(MediaManualMode::gifStudio);
    // The first Continue already emptied the pending tool. If a stale value were left, this call
    // would bring transcription back over gifStudio.
    s.continueWithPendingWhisperMode();
    EXPECT_EQ(s.mediaManualModeRaw(), u"gifStudio"_s);
}

TEST_F(MediaWorkspaceStateTest, APromptClosedWithoutItsButtonsKeepsThePendingTool) {
    s.selectManualMode(u"subtitleEmbed"_s);
    // whisperPromptClosed hides the alert and nothing more, whereas dismissModelPrompt also
    // forgets the pending tool. Mixing the two up would lose the user's pick when the prompt goes
    // away by itself.
    s.whisperPromptClosed();
    EXPECT_FALSE(s.showWhisperDownloadAlert());
    EXPECT_EQ(s.pendingWhisperModeRaw(), u"subtitleEmbed"_s);
    EXPECT_EQ(s.mediaManualModeRaw(), u"compress"_s);
    // The next pick of a speech tool replaces the waiting one.
    s.selectManualMode(u"transcription"_s);
    EXPECT_TRUE(s.showWhisperDownloadAlert());
    EXPECT_EQ(s.pendingWhisperModeRaw(), u"transcription"_s);
    // Dismissing drops the replaced pick as well, and the tool is still compress because neither
    // speech tool was ever opened.
    s.dismissModelPrompt();
    EXPECT_EQ(s.pendingWhisperModeRaw(), QString());
    EXPECT_EQ(s.mediaManualModeRaw(), u"compress"_s);
}

// compress is both the starting tool and the first in the order, so a step back is a no-op and
// does not wrap to the last tool.
TEST_F(MediaWorkspaceStateTest, FirstToolHasNoPreviousArrow) {
    EXPECT_EQ(s.mediaManualModeRaw(), u"compress"_s);
    EXPECT_FALSE(s.previousToolEnabled());
    s.stepManualMode(-1);
    EXPECT_EQ(s.mediaManualModeRaw(), u"compress"_s);
    EXPECT_TRUE(s.nextToolEnabled());
}

TEST_F(MediaWorkspaceStateTest, ToolsSetTheEngineModeAndAudioExtractionAsksForVideo) {
    s.selectManualMode(u"convert"_s);
    EXPECT_EQ(m.mediaOperationMode(), MediaOperationMode::convert);
    s.selectManualMode(u"compress"_s);
    EXPECT_EQ(m.mediaOperationMode(), MediaOperationMode::compress);
    // The asset type is put on image first, so that the change to video made by audioExtract can
    // be seen. That tool has no engine mode of its own: it runs as a conversion whose asset type
    // is video.
    m.setMediaConversionAssetType(MediaAssetType::image);
    s.selectManualMode(u"audioExtract"_s);
    EXPECT_EQ(m.mediaOperationMode(), MediaOperationMode::convert);
    EXPECT_EQ(m.mediaConversionAssetType(), MediaAssetType::video);
    // Another tool leaves the mode as it was.
    s.selectManualMode(u"pdfTools"_s);
    EXPECT_EQ(m.mediaOperationMode(), MediaOperationMode::convert);
}

TEST_F(MediaWorkspaceStateTest, HeaderChipsFollowTheQueueOnlyInTheListTools) {
    m.setMediaQueueBusy(true);
    // No panel or tool was picked, so this is the starting state: the manual panel on compress,
    // one of the tools that work on the file list.
    EXPECT_TRUE(s.showQueueChips());
    EXPECT_EQ(s.waitingChipText(), u"0"_s);
    // This test queues no rows, yet the total reads 1 and not 0.
    EXPECT_EQ(s.processedChipText(), u"0/1"_s);
    EXPECT_FALSE(s.showErrorsChip());
    // The errors chip follows the published count of failed jobs. It appears here without any
    // failed row in the queue.
    m.setMediaQueueFailedJobs(1);
    EXPECT_TRUE(s.showErrorsChip());
    EXPECT_EQ(s.errorsChipText(), u"1"_s);

    // The queue is still busy, so the chips vanish because of the panel and not because the work
    // ended. The job row stays, as the scan panel shows it too.
    s.setMediaPanelModeRaw(u"scan"_s);
    EXPECT_FALSE(s.showQueueChips());
    EXPECT_TRUE(s.showJobRow());
    // The spinner is compared with the scan flag, not with a fixed value: in the scan panel a busy
    // queue alone must not turn it.
    EXPECT_TRUE(s.showHeaderSpinner() == m.mediaScanBusy());

    s.setMediaPanelModeRaw(u"manual"_s);
    // Without the model the pick would be held back and compress would stay selected, so the
    // checks below would look at a list tool.
    h.speechModel = true;
    s.selectManualMode(u"transcription"_s);
    EXPECT_FALSE(s.showQueueChips());
    EXPECT_FALSE(s.showJobRow());
    // A scan turns the header spinner even while a tool without chips or job row is open.
    m.setMediaScanBusy(true);
    EXPECT_TRUE(s.showHeaderSpinner());
    m.setMediaScanBusy(false);
}

TEST_F(MediaWorkspaceStateTest, JobRowShowsTimesWhileBusyAndTheStatusWhenIdle) {
    // While the queue is idle the row passes on the published status text as it is, with no
    // remaining time.
    m.setMediaQueueStatusText(u"3 files done"_s);
    EXPECT_EQ(s.jobStatusText(), u"3 files done"_s);
    EXPECT_EQ(s.jobEtaText(), QString());
    EXPECT_EQ(s.pauseResumeLabel(), u"Pause"_s);
    m.setMediaQueueBusy(true);
    // 3599 seconds are 59 minutes and 59 seconds, the last value without an hours field. One
    // second more, in the ETA below, reads 1:00:00.
    m.setMediaQueueElapsedSeconds(3599);
    EXPECT_EQ(s.jobStatusText(), u"Elapsed: 59:59"_s);
    // Being busy is not enough for an ETA. It stays empty until a remaining time is published.
    EXPECT_EQ(s.jobEtaText(), QString());
    m.setMediaQueueEtaSeconds(3600);
    EXPECT_EQ(s.jobEtaText(), u"• ETA 1:00:00"_s);
    m.setMediaQueuePaused(true);
    // These getters pick their words when called, so the language change shows at once. Pausing
    // changes the button's label but leaves the elapsed time in the status line, because the queue
    // still counts as busy.
    h.french = true;
    EXPECT_EQ(s.pauseResumeLabel(), u"Reprendre"_s);
    EXPECT_EQ(s.jobStatusText(), u"Temps: 59:59"_s);
    EXPECT_FALSE(s.showOpenOutput());
    m.setMediaOutputRoot(u"/tmp/out"_s);
    // The revealed path is the output root itself, and it is passed on exactly once.
    s.openOutput();
    EXPECT_EQ(h.revealed, QStringList{u"/tmp/out"_s});
}

TEST_F(MediaWorkspaceStateTest, EmptyPaneHasNothingToStartOrClear) {
    EXPECT_FALSE(s.startEnabled());
    EXPECT_FALSE(s.clearEnabled());
    EXPECT_EQ(s.skipNote(), QString());
    EXPECT_EQ(s.filePaneBody(), u"empty"_s);
    // The button's label comes from the tool alone, so it is complete even when there is nothing
    // to start.
    EXPECT_EQ(s.startButtonLabel(), u"Start compression"_s);
}

TEST_F(MediaWorkspaceStateTest, FilterMatchingNothingEmptiesTheBodyOnly) {
    m.addMediaInputFiles(h.files({u"a.png"_s, u"b.jpg"_s}));
    EXPECT_EQ(s.filePaneBody(), u"list"_s);
    // The search narrows what the pane lists and nothing else: start and clear keep working on the
    // inputs that it hides.
    s.setMediaManualSearch(u"zzz"_s);
    EXPECT_EQ(s.filePaneBody(), u"empty"_s);
    EXPECT_TRUE(s.clearEnabled());
    EXPECT_TRUE(s.startEnabled());
    // The search text is trimmed before use. Three spaces taken literally would match neither name
    // and leave the pane empty.
    s.setMediaManualSearch(u"   "_s);
    EXPECT_EQ(s.filePaneBody(), u"list"_s);
}

TEST_F(MediaWorkspaceStateTest, AudioExtractionCountsOnlyVideos) {
    s.selectManualMode(u"audioExtract"_s);
    m.addMediaInputFiles(h.files({u"a.png"_s, u"b.jpg"_s, u"clip.mp4"_s}));
    // Of the three inputs the PNG and the JPG are counted in the note, which leaves clip.mp4 as
    // the one startable file. Skipped files do not block the start as long as one usable file
    // remains.
    EXPECT_EQ(s.skipNote(), u"2 non-video file(s) will be skipped for audio extraction."_s);
    EXPECT_EQ(s.startableCount(), 1);
    EXPECT_TRUE(s.startEnabled());
    EXPECT_EQ(s.startButtonLabel(), u"Start audio extraction"_s);
    EXPECT_EQ(s.addFilesLabel(), u"Add videos"_s);
    h.french = true;
    EXPECT_EQ(s.skipNote(), u"2 fichier(s) non vidéo seront ignorés pour l'extraction audio."_s);
}

TEST_F(MediaWorkspaceStateTest, ConversionNotesIncompatibleFilesAndCompressionDoesNot) {
    m.addMediaInputFiles(h.files({u"a.png"_s, u"doc.pdf"_s, u"notes.txt"_s}));
    s.selectManualMode(u"convert"_s);
    // Conversion takes the PNG; the PDF and the text file make up the 2.
    EXPECT_EQ(s.skipNote(), u"2 file(s) will be skipped (incompatible type)."_s);
    s.selectManualMode(u"compress"_s);
    EXPECT_EQ(s.skipNote(), QString());
    // Compression also takes the PDF, so 3 inputs less the text file give 2. The text file is left
    // out here without a note.
    EXPECT_EQ(s.startableCount(), 2);  // the text file is never startable
}

TEST_F(MediaWorkspaceStateTest, ASelectionWithoutUsableFilesCannotStart) {
    const QStringList paths = h.files({u"a.png"_s, u"notes.txt"_s});
    m.addMediaInputFiles(paths);
    // Only the text file is ticked. The PNG could start but is not ticked, so the start is judged
    // by the ticked files and not by the whole list.
    m.setMediaManualSelectedPaths({paths[1]});
    EXPECT_FALSE(s.startEnabled());
    EXPECT_TRUE(s.showRemoveSelected());
    // A busy queue blocks both starting and clearing, and the pane turns to the queue view
    // although no queue rows were published.
    m.setMediaQueueBusy(true);
    EXPECT_FALSE(s.startEnabled());
    EXPECT_FALSE(s.clearEnabled());
    EXPECT_EQ(s.filePaneBody(), u"queue"_s);
    m.setMediaQueueBusy(false);
}

TEST_F(MediaWorkspaceStateTest, BlockMenuNeedsThreeTickedFilesOfAConvertibleKind) {
    s.selectManualMode(u"convert"_s);
    const QStringList videos = h.files({u"v1.mp4"_s, u"v2.mp4"_s, u"v3.mp4"_s});
    const QStringList images = h.files({u"i1.png"_s, u"i2.png"_s, u"i3.png"_s});
    m.addMediaInputFiles(videos + images);
    // The rows are read afresh on every call, because ticks and tools change them. When no header
    // has the kind, the empty map returned reads as false for showBlockMenu.
    auto header = [this](const QString& type) {
        for (const QVariantMap& row : s.fileRows()->rows())
            if (row.value(u"rowKind"_s) == u"header"_s && row.value(u"typeRaw"_s) == type) return row;
        return QVariantMap{};
    };
    // Two ticked videos are one short of the three that the menu needs.
    m.setMediaManualSelectedPaths({videos[0], videos[1]});
    EXPECT_FALSE(header(u"video"_s).value(u"showBlockMenu"_s).toBool());
    m.setMediaManualSelectedPaths({videos[0], videos[1], videos[2], images[0], images[1], images[2]});
    EXPECT_TRUE(header(u"video"_s).value(u"showBlockMenu"_s).toBool());
    EXPECT_TRUE(header(u"image"_s).value(u"showBlockMenu"_s).toBool());
    // The six ticks are still there. Only the tool has changed, and audio extraction takes videos
    // alone, so the image card loses its menu.
    s.selectManualMode(u"audioExtract"_s);
    EXPECT_TRUE(header(u"video"_s).value(u"showBlockMenu"_s).toBool());
    EXPECT_FALSE(header(u"image"_s).value(u"showBlockMenu"_s).toBool());
    // The block target goes to the ticked files of the card.
    s.selectManualMode(u"convert"_s);
    // Both the kind and the format are passed as raw strings. The ticked videos belong to another
    // card, and webp is not meant for them.
    s.setGroupTarget(u"image"_s, u"webp"_s);
    for (const QString& p : images) EXPECT_EQ(m.manualTargetFormat(p), F::webp);
}

TEST_F(MediaWorkspaceStateTest, GroupsFollowTheKindOrderWithSortedPaths) {
    // The files are added out of order on purpose: kinds are mixed, and b.png comes before a.png.
    m.addMediaInputFiles(h.files({u"z.mp3"_s, u"b.png"_s, u"doc.pdf"_s, u"a.png"_s, u"clip.mov"_s}));
    QStringList order;
    // Headers give their kind and files their name, so one flat list checks the order of the
    // groups and the order inside each group together.
    for (const QVariantMap& row : s.fileRows()->rows())
        order << (row.value(u"rowKind"_s) == u"header"_s ? row.value(u"typeRaw"_s).toString() : row.value(u"name"_s).toString());
    EXPECT_EQ(order, (QStringList{u"image"_s, u"a.png"_s, u"b.png"_s, u"video"_s, u"clip.mov"_s, u"audio"_s, u"z.mp3"_s,
                                  u"pdf"_s, u"doc.pdf"_s}));
}

TEST_F(MediaWorkspaceStateTest, ClearAndRemoveTakeUntickedFilesToo) {
    const QStringList paths = h.files({u"a.png"_s, u"b.png"_s, u"c.png"_s});
    m.addMediaInputFiles(paths);
    m.setMediaManualSelectedPaths({paths[0]});
    // The removed file is the unticked b.png. The list must lose just that path, and the tick on
    // a.png must survive the change.
    s.removeInput(paths[1]);
    EXPECT_EQ(m.mediaSelectedInputFiles(), (QStringList{paths[0], paths[2]}));
    EXPECT_EQ(m.mediaManualSelectedPaths(), StringSet{paths[0]});  // the other tick stays
    // Clear works on the whole list, so c.png goes too although it was never ticked, and the ticks
    // are emptied along with the paths.
    s.clearInputs();
    EXPECT_TRUE(m.mediaSelectedInputFiles().isEmpty());
    EXPECT_TRUE(m.mediaManualSelectedPaths().isEmpty());
    EXPECT_TRUE(QFile::exists(paths[1]));  // list edits never touch the files
}

TEST_F(MediaWorkspaceStateTest, CustomQualityOpensTheSettingsOnceOnCompression) {
    // Starting from the presets tab makes the jump to the compression tab visible.
    s.setMediaSettingsTab(u"presets"_s);
    // Index 3 is the custom preset, and picking it opens the settings by itself.
    s.setQualityIndex(3);
    EXPECT_EQ(m.mediaQualityPreset(), MediaQualityPreset::custom);
    EXPECT_TRUE(s.mediaShowAdvancedSettings());
    EXPECT_EQ(s.mediaSettingsTab(), u"compression"_s);
    s.setMediaShowAdvancedSettings(false);
    // The preset is already custom, so picking it again changes nothing and the settings that were
    // just closed must stay closed.
    s.setQualityIndex(3);
    EXPECT_FALSE(s.mediaShowAdvancedSettings());
    s.selectManualMode(u"convert"_s);
    // The tab follows the engine mode, which picking convert has just changed.
    s.openMediaSettingsForOperationMode();
    EXPECT_EQ(s.mediaSettingsTab(), u"conversion"_s);
}

TEST_F(MediaWorkspaceStateTest, ChooserAnswersBecomeInputs) {
    s.addFilePaneInputs();
    EXPECT_EQ(s.chooserKind(), u"files"_s);
    const QStringList paths = h.files({u"a.png"_s, u"b.pdf"_s});
    // The third URL ends in .png like an image but is not a local file, so it is dropped. The two
    // local paths become inputs in the order given.
    s.answerChooser({QUrl::fromLocalFile(paths[0]), QUrl::fromLocalFile(paths[1]), QUrl(u"https://x.example/a.png"_s)});
    EXPECT_EQ(s.chooserKind(), QString());
    EXPECT_EQ(m.mediaSelectedInputFiles(), paths);

    s.selectManualMode(u"pdfTools"_s);
    s.addPDFs();
    EXPECT_EQ(s.chooserKind(), u"pdfs"_s);
    s.answerChooser({QUrl::fromLocalFile(h.file(u"c.pdf"_s)), QUrl::fromLocalFile(h.file(u"d.png"_s))});
    // The count of 2 is b.pdf from the first answer plus c.pdf from this one. The PDF list is
    // drawn from the shared inputs, while d.png is refused because this chooser takes PDFs only.
    EXPECT_EQ(m.pdfInputFiles().size(), 2);
    EXPECT_FALSE(m.mediaSelectedInputFiles().contains(h.folder + u"/d.png"_s));
}

// Each "Add" asks the desktop's chooser for several files at once, with the dialog's filters; its
// answer becomes the inputs, a cancel adds nothing, and where no chooser answers the screen's own
// multi-file chooser is wanted.
TEST_F(MediaWorkspaceStateTest, AddAsksTheDesktopChooserForSeveralFiles) {
    using Outcome = FolderPicker::Outcome;
    s.selectManualMode(u"pdfTools"_s);
    s.addPDFs();
    // This has to stop the test on failure, because constLast must not be called on an empty list.
    ASSERT_EQ(h.picker->requests.size(), 1);
    const FolderPicker::Request pdfs = h.picker->requests.constLast();
    EXPECT_TRUE(pdfs.files);
    EXPECT_TRUE(pdfs.multiple);
    EXPECT_EQ(pdfs.title, u"Select one or more PDF files."_s);
    EXPECT_EQ(pdfs.acceptLabel, u"Add"_s);
    EXPECT_EQ(pdfs.nameFilters, QStringList{u"PDF (*.pdf *.PDF)"_s});
    // While the desktop's chooser may still answer, the screen's own one must stay closed, or the
    // user would face two at once.
    EXPECT_FALSE(s.chooserFallback());
    const QStringList chosen = h.files({u"a.pdf"_s, u"b.pdf"_s});
    h.picker->answer(Outcome::chosen, chosen);
    EXPECT_EQ(m.pdfInputFiles(), chosen);
    EXPECT_EQ(s.chooserKind(), QString());

    s.addPDFs();
    // A cancel ends the request just as an answer does, so the kind is emptied. It must not be
    // taken for a missing chooser, which would open the fallback.
    h.picker->answer(Outcome::cancelled);
    EXPECT_EQ(s.chooserKind(), QString());
    EXPECT_FALSE(s.chooserFallback());
    EXPECT_EQ(m.pdfInputFiles(), chosen);

    s.selectManualMode(u"compress"_s);
    s.addFilePaneInputs();
    // Two requests came from addPDFs and the third from the file pane.
    ASSERT_EQ(h.picker->requests.size(), 3);
    EXPECT_TRUE(h.picker->requests.constLast().files && h.picker->requests.constLast().multiple);
    EXPECT_EQ(h.picker->requests.constLast().nameFilters, s.chooserFilters());
    // An unavailable chooser does not end the request: the kind stays on files while the screen's
    // own chooser takes over.
    h.picker->answer(Outcome::unavailable);
    EXPECT_EQ(s.chooserKind(), u"files"_s);
    EXPECT_TRUE(s.chooserFallback());
    // The reference is kept for the rest of the test, because the second fallback below opens this
    // same object again.
    MultiFileChooser& own = *s.fileChooser();
    ASSERT_TRUE(own.isOpen());
    EXPECT_EQ(own.title(), s.chooserTitle());
    EXPECT_EQ(own.filterNames(), (QStringList{u"All files"_s, u"Media"_s}));
    EXPECT_EQ(own.folder(), QDir::homePath());
    // Each folder is read off the main thread: its rows are there once the reading ends.
    ASSERT_TRUE(own.waitForListing());
    own.enter(h.folder);
    // These files are made while the first listing of the folder may still be running, so it may
    // or may not hold them. Going up and entering again forces a listing that starts after they
    // exist.
    const QStringList pngs = h.files({u"c.png"_s, u"d.png"_s});
    ASSERT_TRUE(own.waitForListing());
    own.goUp();
    ASSERT_TRUE(own.waitForListing());
    own.enter(h.folder);  // listed again, with the new files
    ASSERT_TRUE(own.waitForListing());
    // The files are ticked in reverse order; the checks below ask only that both arrive.
    own.toggle(pngs[1]);
    own.toggle(pngs[0]);
    // The PDFs chosen earlier are still among the inputs, so the result is measured as a growth of
    // 2 and not as a total.
    const qsizetype before = m.mediaSelectedInputFiles().size();
    // Accepting takes the same road as a desktop answer: the files become inputs, the request ends
    // and the fallback closes.
    own.accept();
    EXPECT_FALSE(s.chooserFallback());
    EXPECT_EQ(s.chooserKind(), QString());
    EXPECT_EQ(m.mediaSelectedInputFiles().size(), before + 2);
    EXPECT_TRUE(m.mediaSelectedInputFiles().contains(pngs[0]) && m.mediaSelectedInputFiles().contains(pngs[1]));

    // Closing the screen's chooser closes its own one too, without an answer.
    s.addFilePaneInputs();
    h.picker->answer(Outcome::unavailable);
    ASSERT_TRUE(own.isOpen());
    // The input count must still be before + 2 afterwards, so a cancel here adds nothing.
    s.cancelChooser();
    EXPECT_FALSE(s.chooserFallback());
    EXPECT_FALSE(own.isOpen());
    EXPECT_EQ(m.mediaSelectedInputFiles().size(), before + 2);

    // A chooser's late answer, after the user asked again, is dropped.
    s.addFilePaneInputs();
    // Taking the callback out of the picker keeps it callable after cancelChooser, so the answer
    // can arrive once its request has ended.
    FolderPicker::Done late = std::exchange(h.picker->pending, {});
    s.cancelChooser();
    late({Outcome::chosen, h.files({u"late.png"_s})});
    EXPECT_FALSE(m.mediaSelectedInputFiles().contains(h.folder + u"/late.png"_s));
}

TEST_F(MediaWorkspaceStateTest, PdfPanelMergesTickedOrAllAndFilters) {
    s.selectManualMode(u"pdfTools"_s);
    const QStringList pdfs = h.files({u"Rapport.pdf"_s, u"facture.pdf"_s});
    m.addMediaInputFiles(pdfs);
    EXPECT_TRUE(s.canMergePDFs());
    EXPECT_TRUE(s.showRemovePdfSelection()) << "nothing ticked: the merge list is every PDF";
    EXPECT_EQ(s.pdfRows()->count(), 2);
    // The search ignores case: RAPP finds Rapport.pdf and leaves out facture.pdf.
    s.setMediaPDFSearch(u"RAPP"_s);
    EXPECT_EQ(s.pdfRows()->count(), 1);
    s.setMediaPDFSearch(u"  "_s);
    EXPECT_EQ(s.pdfRows()->count(), 2);
    // Ticks take precedence over the whole list. With none, both PDFs would be merged; with one,
    // the merge has a single file and is refused.
    m.setMediaManualSelectedPaths({pdfs[0]});
    EXPECT_FALSE(s.canMergePDFs());  // one ticked PDF is not a merge
    EXPECT_TRUE(s.showRemovePdfSelection());
    s.selectPDFs(true);
    EXPECT_TRUE(s.canMergePDFs());
    // Merging asks for the destination through the save chooser; cancelling it ends the merge.
    s.mergePDFs();
    EXPECT_EQ(s.chooserKind(), u"mergeDestination"_s);
    // Only the start of the proposed name is held here; what follows the prefix is left open.
    EXPECT_TRUE(s.chooserProposedName().startsWith(u"Fusion-PDF-"_s));
    s.cancelChooser();
    EXPECT_EQ(s.chooserKind(), QString());
}

TEST_F(MediaWorkspaceStateTest, PdfSelectionButtonsActOnEveryPdfWhateverTheFilterShows) {
    s.selectManualMode(u"pdfTools"_s);
    const QStringList pdfs = h.files({u"a.pdf"_s, u"b.pdf"_s});
    const QString photo = h.file(u"photo.png"_s);
    // The photo is added so that each PDF button can be seen to leave other kinds alone.
    m.addMediaInputFiles(pdfs + QStringList{photo});
    // A filter with spaces and a line break around it lists the file it names.
    s.setMediaPDFSearch(u" a.pdf \n"_s);
    ASSERT_EQ(s.pdfRows()->count(), 1);
    // The filter still lists only a.pdf, so a tick on b.pdf can come only from the full PDF list.
    s.selectPDFs(true);
    EXPECT_EQ(m.mediaManualSelectedPaths(), (StringSet{pdfs[0], pdfs[1]})) << "All ticks the hidden PDF too";
    // The ticks are shared by the tools, so a photo ticked elsewhere may sit beside PDFs. None has
    // to take out the PDFs and keep the photo.
    m.setMediaManualSelectedPaths({pdfs[0], pdfs[1], photo});
    s.selectPDFs(false);
    EXPECT_EQ(m.mediaManualSelectedPaths(), StringSet{photo}) << "None unticks the PDFs only";
    // Only a non-PDF ticked: nothing to merge, nothing for None or Remove selection.
    EXPECT_TRUE(m.pdfFilesForMerge().isEmpty());
    EXPECT_FALSE(s.showRemovePdfSelection());
    EXPECT_FALSE(s.selectNoPDFEnabled());
    EXPECT_TRUE(s.selectAllPDFsEnabled());
    EXPECT_FALSE(s.canMergePDFs());
    // b.pdf is ticked while the filter hides it, which makes it the hidden case for Remove
    // selection.
    m.setMediaManualSelectedPaths({pdfs[1]});
    s.removeSelectedPDFs();
    EXPECT_EQ(m.pdfInputFiles(), QStringList{pdfs[0]}) << "Remove selection takes the ticked PDF, hidden by the filter or not";
    EXPECT_TRUE(m.mediaSelectedInputFiles().contains(photo));
    // Without PDF inputs All has nothing to tick.
    m.setMediaSelectedInputFiles({photo});
    // setMediaSelectedInputFiles replaced the whole list, so no PDF is left, although the photo is
    // still an input.
    EXPECT_FALSE(s.selectAllPDFsEnabled());

    // The settings button opens the compression sheet on its PDF page.
    s.setMediaSettingsSubTab(u"video"_s);
    // The sub-tab was put on video first, so the move to the PDF page is a real change. Opening
    // the settings must not start any job, hence the check of the busy flag at the end.
    s.openPDFSettings();
    EXPECT_TRUE(s.mediaShowAdvancedSettings());
    EXPECT_EQ(s.mediaSettingsTab(), u"compression"_s);
    EXPECT_EQ(s.mediaSettingsSubTab(), u"pdf"_s);
    EXPECT_FALSE(m.mediaQueueBusy());
}

TEST_F(MediaWorkspaceStateTest, CompressionRunFillsTheQueueAndTheResultCard) {
    const QStringList paths = h.files({u"a.png"_s, u"fail.png"_s});
    m.addMediaInputFiles(paths);
    s.startFilePaneJobs();
    // Both jobs are already requested when startFilePaneJobs returns; only their results have to
    // be waited for.
    EXPECT_EQ(h.takeRequests().size(), 2);
    ASSERT_TRUE(waitUntil([this] { return m.mediaShowResults(); }));
    EXPECT_EQ(s.filePaneBody(), u"results"_s);
    const MediaResultCard card = s.resultCard();
    EXPECT_EQ(card.state, u"partial"_s);
    EXPECT_EQ(card.title, u"Completed with errors"_s);
    // Saved space counts the successful result only.
    ASSERT_TRUE(card.summary);
    // Saving 500 bytes at 50% means an original of 1000 bytes. If the failed file counted as well
    // with the same size, 500 of 2000 bytes would read 25%.
    EXPECT_EQ(card.summary->caption + u' ' + card.summary->value + u' ' + card.summary->note, u"Space freed \u2212500 bytes (50%)"_s);
    // The failed file keeps a row of its own, although it adds nothing to the saved space.
    EXPECT_EQ(s.resultRows()->count(), 2);
    EXPECT_EQ(card.revealPath, paths.first() + u".out"_s) << "the footer shows the first processed file";
    EXPECT_EQ(s.queueRows()->count(), m.mediaQueueItems().size());
    // Closing the card and dropping the results are separate: the flag goes off while both results
    // stay stored.
    s.closeResults();
    EXPECT_FALSE(m.mediaShowResults());
    EXPECT_EQ(m.mediaLastResults().size(), 2) << "a new batch only hides the card; the next run replaces the results";
}

TEST_F(MediaWorkspaceStateTest, TheCardAndItsStatusOutliveLeavingTheTab) {
    h.french = true;
    const QStringList paths = h.files({u"a.png"_s, u"b.png"_s});
    m.addMediaInputFiles(paths);
    s.startFilePaneJobs();
    ASSERT_TRUE(waitUntil([this] { return m.mediaShowResults(); }));
    // The card is taken by value, so it still holds the figures from before the tab is left and
    // can be compared part by part.
    const MediaResultCard before = s.resultCard();
    EXPECT_EQ(before.title, u"Optimisation terminée"_s);
    EXPECT_EQ(m.mediaQueueStatusText(), u"Terminé: 2 succès, 0 échec(s)."_s);

    // Leaving the tab empties the queue rows, so the card has to be built from the stored results
    // and not from the queue.
    m.resetMediaOnTabLeave();
    EXPECT_TRUE(m.mediaShowResults());
    const MediaResultCard after = s.resultCard();
    EXPECT_EQ(after.title, before.title);
    EXPECT_EQ(after.chips, before.chips);
    EXPECT_EQ(after.summary, before.summary);
    EXPECT_EQ(after.rows, before.rows);
    EXPECT_EQ(s.jobStatusText(), u"Terminé: 2 succès, 0 échec(s)."_s) << "the footer still tells the last run";
    EXPECT_TRUE(m.mediaQueueItems().isEmpty()) << "the queue rows go with the tab";
    h.french = false;
    // The status was published in French, yet it reads in English now. The line of a finished run
    // is therefore worded when it is read and not kept as text.
    EXPECT_EQ(s.jobStatusText(), u"Done: 2 success, 0 failed."_s) << "the finished run's line follows the language";
    h.french = true;

    // A studio card keeps its kind: a GIF card does not turn into a conversion card.
    m.setMediaManualResultKind(MediaManualResultKind::gifStudio);
    m.resetMediaOnTabLeave();
    EXPECT_EQ(s.resultCardKind(), u"gifStudio"_s);
    // The merge card stays too.
    MediaPDFMergeResultSummary merged;
    // No merge runs here. The summary is filled in by hand, and its two source paths give the 2 in
    // the card's subtitle.
    merged.sourcePaths = {u"/d/a.pdf"_s, u"/d/b.pdf"_s};
    merged.success = true;
    m.setMediaLastPDFMergeResult(merged);
    m.setMediaShowPDFMergeResult(true);
    m.resetMediaOnTabLeave();
    EXPECT_TRUE(m.mediaShowPDFMergeResult());
    ASSERT_TRUE(s.mergeCard());
    EXPECT_EQ(s.mergeCard()->subtitle.left(5), u"2 PDF"_s);
}

// The file rows' rules by tool and kind: which rows the tool handles (the others are dimmed
// with the note), which offer a target, the extension chip, the kind's settings and the badge.
struct FileRowCase {
    // It becomes the suffix of the test's name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* name;
    // The raw mode string, passed to selectManualMode as it is.
    const char* tool;
    const char* file;
    // A usable row must have an empty note; any other row must carry the incompatible note.
    bool usable;
    bool targetMenu;
    // The chip is in upper case without the dot: a.jpg gives JPG, and a.PNG stays PNG.
    const char* extension;
    const char* settingsTab;  // where the kind's settings button opens; "" when it has none
    // In the cases below the badge follows the tool and not the file: it is set for audio
    // extraction, even on the dimmed rows.
    bool readyBadge;
};

// The base fixture takes no parameter, so the parameter interface is mixed in here.
class FileRowRulesTest : public MediaWorkspaceTest, public ::testing::WithParamInterface<FileRowCase> {};

// Returns a copy of the first row of that kind whose key holds the value, or an empty map. A copy
// does not follow the model, so a row must be looked up again after each change.
QVariantMap rowOf(const MediaWorkspaceState& state, const QString& kind, const QString& key, const QString& value) {
    for (const QVariantMap& row : state.fileRows()->rows())
        if (row.value(u"rowKind"_s) == kind && row.value(key).toString() == value) return row;
    return {};
}

TEST_P(FileRowRulesTest, RowFollowsToolAndKind) {
    const FileRowCase& c = GetParam();
    s.selectManualMode(QString::fromUtf8(c.tool));
    const QString path = h.file(QString::fromUtf8(c.file));
    m.addMediaInputFiles({path});
    const QVariantMap row = rowOf(s, u"file"_s, u"path"_s, path);
    // An empty map would read as false and as empty text, and several checks below would then pass
    // with no row at all.
    ASSERT_FALSE(row.isEmpty());
    EXPECT_EQ(row.value(u"usable"_s).toBool(), c.usable);
    EXPECT_EQ(row.value(u"incompatibleNote"_s).toString(), c.usable ? QString() : u"Type incompatible with conversion"_s);
    EXPECT_EQ(row.value(u"showTargetMenu"_s).toBool(), c.targetMenu);
    EXPECT_EQ(row.value(u"extensionLabel"_s).toString(), QString::fromUtf8(c.extension));
    EXPECT_EQ(row.value(u"showReadyBadge"_s).toBool(), c.readyBadge);
    const QString type = row.value(u"typeRaw"_s).toString();
    const QVariantMap header = rowOf(s, u"header"_s, u"typeRaw"_s, type);
    // The label's presence is compared, not its words: a header has a settings button exactly when
    // the case names a tab.
    EXPECT_EQ(header.value(u"settingsLabel"_s).toString().isEmpty(), QString::fromUtf8(c.settingsTab).isEmpty());
    // This is called for kinds without settings too, where it must leave the sheet closed and not
    // open some default page.
    s.openTypeSettings(type);
    if (QString::fromUtf8(c.settingsTab).isEmpty()) {
        EXPECT_FALSE(s.mediaShowAdvancedSettings());
    } else {
        EXPECT_TRUE(s.mediaShowAdvancedSettings());
        EXPECT_EQ(s.mediaSettingsTab(), QString::fromUtf8(c.settingsTab));
        EXPECT_EQ(s.mediaSettingsSubTab(), type);
    }
}

// Being dimmed and having settings are separate. A PDF in convert cannot be used yet still opens
// the compression settings, while notes.txt has neither. The last argument names each test after
// its case.
INSTANTIATE_TEST_SUITE_P(
    Rules, FileRowRulesTest,
    ::testing::Values(FileRowCase{"CompressImage", "compress", "a.jpg", true, false, "JPG", "compression", false},
                      FileRowCase{"CompressPdf", "compress", "a.pdf", true, false, "PDF", "compression", false},
                      FileRowCase{"CompressOtherIsDimmed", "compress", "notes.txt", false, false, "TXT", "", false},
                      FileRowCase{"ConvertImageOffersATarget", "convert", "a.PNG", true, true, "PNG", "conversion", false},
                      FileRowCase{"ConvertAudio", "convert", "a.wav", true, true, "WAV", "conversion", false},
                      FileRowCase{"ConvertPdfIsDimmed", "convert", "a.pdf", false, false, "PDF", "compression", false},
                      FileRowCase{"AudioExtractionVideo", "audioExtract", "clip.mov", true, true, "MOV", "conversion", true},
                      FileRowCase{"AudioExtractionImageIsDimmed", "audioExtract", "a.jpg", false, false, "JPG", "compression", true},
                      FileRowCase{"AudioExtractionAudioIsDimmed", "audioExtract", "a.mp3", false, false, "MP3", "compression", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MediaWorkspaceStateTest, FileRowTextsInBothLanguages) {
    s.selectManualMode(u"convert"_s);
    // 5000 bytes read as 5 KB, so sizes count 1000 bytes to the KB.
    const QString photo = h.file(u"photo.png"_s, 5000);
    const QString bare = h.file(u"README"_s);
    m.addMediaInputFiles({photo, bare});
    // The estimate arrives later than the row, so the test waits for the calibrated flag before it
    // reads the after and gain texts. The lambda looks the row up again on each try, since an
    // earlier copy would never change.
    ASSERT_TRUE(waitUntil([&] { return rowOf(s, u"file"_s, u"path"_s, photo).value(u"calibrated"_s).toBool(); }));
    QVariantMap row = rowOf(s, u"file"_s, u"path"_s, photo);
    EXPECT_EQ(row.value(u"beforeText"_s).toString(), u"5 KB"_s);
    EXPECT_FALSE(row.value(u"afterText"_s).toString().isEmpty());
    // Only the start of the text is held, because the gain depends on the estimate.
    EXPECT_TRUE(row.value(u"gainText"_s).toString().startsWith(u"Gain -"_s));
    EXPECT_EQ(rowOf(s, u"file"_s, u"path"_s, bare).value(u"extensionLabel"_s).toString(), u"?"_s) << "no extension: a question mark";
    QVariantMap header = rowOf(s, u"header"_s, u"typeRaw"_s, u"image"_s);
    EXPECT_EQ(header.value(u"typeTitle"_s).toString(), u"Image • 1"_s);
    EXPECT_EQ(header.value(u"settingsLabel"_s).toString(), u"Image settings"_s);
    EXPECT_EQ(header.value(u"settingsTooltip"_s).toString(), u"Open conversion settings for Image"_s);
    h.french = true;
    s.languageDidChange();
    // The header held so far is a copy with the English texts, so it has to be fetched again after
    // the language change.
    header = rowOf(s, u"header"_s, u"typeRaw"_s, u"image"_s);
    EXPECT_EQ(header.value(u"settingsLabel"_s).toString(), u"Réglages Image"_s);
    EXPECT_EQ(header.value(u"settingsTooltip"_s).toString(), u"Ouvrir les réglages de conversion pour Image"_s);
    EXPECT_EQ(rowOf(s, u"header"_s, u"typeRaw"_s, u"other"_s).value(u"typeTitle"_s).toString(), u"Autre • 1"_s);
    EXPECT_EQ(rowOf(s, u"file"_s, u"path"_s, bare).value(u"incompatibleNote"_s).toString(), u"Type non compatible avec la conversion"_s);
    // In audio extraction an image block's settings name conversion but open compression.
    h.french = false;
    // languageDidChange is not called this time: changing the tool is enough for the rows to come
    // back in English.
    s.selectManualMode(u"audioExtract"_s);
    header = rowOf(s, u"header"_s, u"typeRaw"_s, u"image"_s);
    EXPECT_EQ(header.value(u"settingsTooltip"_s).toString(), u"Open conversion settings for Image"_s);
    s.openTypeSettings(u"image"_s);
    EXPECT_EQ(s.mediaSettingsTab(), u"compression"_s);
}

TEST_F(MediaWorkspaceStateTest, QueueProgressRedrawsOnlyTheChangedRow) {
    // The local list is edited and published whole each time. The model has to find the changed
    // row by itself.
    MediaQueueItemList rows;
    for (int i = 0; i < 50; ++i) rows << MediaQueueItemProgress::queuedRow(u"/tmp/f%1.png"_s.arg(i), MediaAssetType::image);
    m.setMediaQueueItems(rows);
    ASSERT_EQ(s.queueRows()->count(), 50);
    int resets = 0;
    QList<int> changedRows;
    // The signals are connected after the first fill, so only what the later updates cause is
    // counted.
    QObject::connect(s.queueRows(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    // Each reported range is spread into its row numbers. A signal for rows 0 to 49 would give 50
    // entries and fail against the single 7.
    QObject::connect(s.queueRows(), &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& from, const QModelIndex& to) { for (int r = from.row(); r <= to.row(); ++r) changedRows << r; });
    rows[7].state = MediaQueueItemState::running;
    // A value that is not a number must still give a readable figure, here 0%.
    rows[7].progress = std::nan("");
    m.setMediaQueueItems(rows);
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(changedRows, QList<int>{7});
    const QVariantMap row = s.queueRows()->row(7);
    EXPECT_EQ(row.value(u"percent"_s), u"0%"_s);
    EXPECT_EQ(row.value(u"stateRaw"_s), u"running"_s);
    rows[7].progress = 1.7;
    // 75 seconds read 01:15, with the minutes padded to two digits. As the ETA of 0 is left out,
    // the combined time text equals the elapsed one.
    rows[7].elapsedSeconds = 75;
    rows[7].etaSeconds = 0;
    m.setMediaQueueItems(rows);
    // Clamped as its bar is: a full bar and 100 %.
    EXPECT_EQ(s.queueRows()->row(7).value(u"percent"_s), u"100%"_s);
    EXPECT_DOUBLE_EQ(s.queueRows()->row(7).value(u"progress"_s).toDouble(), 1.0);
    EXPECT_EQ(s.queueRows()->row(7).value(u"timeText"_s), u"T 01:15"_s);
    EXPECT_EQ(s.queueRows()->row(7).value(u"elapsedText"_s), u"T 01:15"_s);
    EXPECT_EQ(s.queueRows()->row(7).value(u"etaText"_s), QString()) << "a remaining time of 0 is not shown";
    // Percentages are rounded down: 99.9 reads 99%, so 100% does not appear before the work is
    // complete.
    rows[7].progress = 0.999;
    rows[7].elapsedSeconds = 0;
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds.
    rows[7].etaSeconds = 3725;
    m.setMediaQueueItems(rows);
    EXPECT_EQ(s.queueRows()->row(7).value(u"percent"_s), u"99%"_s);
    EXPECT_EQ(s.queueRows()->row(7).value(u"elapsedText"_s), QString()) << "no elapsed time below one second";
    EXPECT_EQ(s.queueRows()->row(7).value(u"etaText"_s), u"ETA 1:02:05"_s);
    // Half a percent reads 0%, where rounding to the nearest could give 1%.
    rows[7].progress = 0.005;
    m.setMediaQueueItems(rows);
    EXPECT_EQ(s.queueRows()->row(7).value(u"percent"_s), u"0%"_s);
}

// A published progress outside 0…1 (or not a finite number) never shows as a figure outside
// 0–100 %: the running block and the job's row clamp it where they publish it.
struct PublishedProgressCase {
    const char* name;
    double progress;
    // The clamped value expected from both the running block and the row.
    double shown;
    const char* percent;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure, not
// the raw bytes of the struct. It must stay in the same namespace as the type.
void PrintTo(const PublishedProgressCase& c, std::ostream* os) { *os << c.name; }

class PublishedProgress : public MediaWorkspaceTest, public ::testing::WithParamInterface<PublishedProgressCase> {};

TEST_P(PublishedProgress, TheRunningBlockAndTheRowsShowItWithin0To100) {
    // The same value goes in twice, once as the progress of the whole queue and once as that of a
    // single row, because each is published on its own.
    const PublishedProgressCase& c = GetParam();
    m.setMediaQueueProgress(c.progress);
    EXPECT_DOUBLE_EQ(s.queueProgress(), c.shown);
    EXPECT_EQ(s.queuePercentText(), QString::fromLatin1(c.percent));
    MediaQueueItemProgress row = MediaQueueItemProgress::queuedRow(u"/tmp/a.png"_s, MediaAssetType::image);
    row.state = MediaQueueItemState::running;
    row.progress = c.progress;
    m.setMediaQueueItems({row});
    EXPECT_DOUBLE_EQ(s.queueRows()->row(0).value(u"progress"_s).toDouble(), c.shown);
    EXPECT_EQ(s.queueRows()->row(0).value(u"percent"_s).toString(), QString::fromLatin1(c.percent));
}

// Infinity gives 0 while 1.2 gives 1, so values that are not finite are turned to 0 and not
// clamped to the nearer end. Clamping alone would show a full bar for infinity.
INSTANTIATE_TEST_SUITE_P(
    Values, PublishedProgress,
    ::testing::Values(PublishedProgressCase{"AboveOne", 1.2, 1, "100%"}, PublishedProgressCase{"Negative", -0.1, 0, "0%"},
                      PublishedProgressCase{"NotANumber", std::nan(""), 0, "0%"},
                      PublishedProgressCase{"Infinity", std::numeric_limits<double>::infinity(), 0, "0%"},
                      PublishedProgressCase{"NegativeInfinity", -std::numeric_limits<double>::infinity(), 0, "0%"},
                      PublishedProgressCase{"Half", 0.5, 0.5, "50%"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MediaWorkspaceStateTest, TheRunningBlockTakesTheQueueAsPublished) {
    // A value within range passes through unchanged, and rounding down must still give 42 and not
    // 41.
    m.setMediaQueueProgress(0.42);
    EXPECT_DOUBLE_EQ(s.queueProgress(), 0.42);
    EXPECT_EQ(s.queuePercentText(), u"42%"_s);
    // No status from the queue: the block says its own words, not ours.
    m.setMediaQueueStatusText(QString());
    EXPECT_EQ(s.queueStatusLine(), QString());
    m.setMediaQueueStatusText(u"2/5"_s);
    EXPECT_EQ(s.queueStatusLine(), u"2/5"_s);
}

TEST_F(MediaWorkspaceStateTest, QueueCountersNameEachState) {
    MediaQueueItemList rows;
    // One row is done and one has failed, and both count as processed: 2 of 5. One is running, and
    // the last two are waiting.
    const MediaQueueItemState states[] = {MediaQueueItemState::done, MediaQueueItemState::failed, MediaQueueItemState::running,
                                          MediaQueueItemState::queued, MediaQueueItemState::queued};
    for (int i = 0; i < 5; ++i) {
        rows << MediaQueueItemProgress::queuedRow(u"/tmp/q%1.png"_s.arg(i), MediaAssetType::image);
        rows.last().state = states[i];
    }
    m.setMediaQueueItems(rows);
    // The failed count is published apart from the rows, so it is set here to agree with the one
    // failed row.
    m.setMediaQueueFailedJobs(1);
    h.french = true;
    EXPECT_EQ(s.filesCounterText(), u"2 / 5 fichiers"_s);
    EXPECT_EQ(s.runningCounterText(), u"1 en cours"_s);
    EXPECT_EQ(s.waitingCounterText(), u"2 en attente"_s);
    EXPECT_EQ(s.errorsCounterText(), u"1 erreur(s)"_s);
    m.setMediaQueueProgress(std::numeric_limits<double>::infinity());
    EXPECT_EQ(s.queuePercentText(), u"0%"_s);
}

// The asset type is worked out from the path, so the file's extension decides which group the
// suggestion lands in.
MediaOptimizationSuggestion suggestion(const QString& path, qint64 original, qint64 estimated) {
    MediaOptimizationSuggestion out;
    out.path = path;
    out.assetType = mediaAssetTypeOfPath(path);
    out.originalBytes = original;
    out.estimatedBytes = estimated;
    return out;
}

TEST_F(MediaWorkspaceStateTest, ScanCacheSumsEveryGainAndFiltersTrimmed) {
    // The gains are 3000, 2000 and 0, which sum to 5000. Letting the third one count as -300 would
    // give 4700.
    m.setMediaScanSuggestions({suggestion(u"/home/u/Videos/clip.mp4"_s, 5000, 2000), suggestion(u"/home/u/Pictures/a.png"_s, 3000, 1000),
                               suggestion(u"/home/u/Pictures/big.png"_s, 100, 400)});
    EXPECT_EQ(s.cachedMediaScanTotalGain(), 5000);  // a larger estimate counts as no gain
    EXPECT_EQ(s.scanBody(), u"list"_s);
    // The search is trimmed, ignores case and looks at the folder as well: neither file name holds
    // the word, but both lie in Pictures.
    s.setMediaScanSearch(u"  pictures \n"_s);
    EXPECT_EQ(s.cachedFilteredMediaScanSuggestions().size(), 2);
    EXPECT_EQ(s.cachedMediaScanTotalGain(), 5000);  // the filter leaves the total alone
    QStringList order;
    for (const QVariantMap& row : s.suggestionRows()->rows()) order << row.value(u"rowKind"_s).toString();
    // Both matches are images and share one header. The video group loses its header along with
    // its only row.
    EXPECT_EQ(order, (QStringList{u"header"_s, u"item"_s, u"item"_s}));
    s.setMediaScanSearch(u"nothing"_s);
    EXPECT_EQ(s.scanBody(), u"empty"_s);
    // The filter still matches nothing, so this shows that a running scan takes precedence over
    // the empty view.
    m.setMediaScanBusy(true);
    EXPECT_EQ(s.scanBody(), u"scanning"_s);
    EXPECT_FALSE(s.scanEnabled());
    m.setMediaScanBusy(false);
}

// The gain of a size line has one form whatever its size: the word, a space, a hyphen, the size.
TEST_F(MediaWorkspaceStateTest, SuggestionGainsReadInOneFormAtEverySize) {
    // The gains are 2,200,000 and 28,000 bytes, one in the MB range with a decimal and one in the
    // KB range without.
    m.setMediaScanSuggestions({suggestion(u"/home/u/Videos/clip.mp4"_s, 3'200'000, 1'000'000),
                               suggestion(u"/home/u/Pictures/a.png"_s, 40'000, 12'000)});
    const auto gainOf = [&](const QString& path) {
        for (const QVariantMap& row : s.suggestionRows()->rows())
            if (row.value(u"path"_s).toString() == path) return row.value(u"gain"_s).toString();
        return QString();
    };
    EXPECT_EQ(gainOf(u"/home/u/Videos/clip.mp4"_s), u"Gain -2.2 MB"_s);
    EXPECT_EQ(gainOf(u"/home/u/Pictures/a.png"_s), u"Gain -28 KB"_s);
    h.french = true;
    // After the switch the word, the decimal sign and the unit all have to change: 2.2 MB becomes
    // 2,2 Mo.
    s.languageDidChange();
    EXPECT_EQ(gainOf(u"/home/u/Videos/clip.mp4"_s), u"Gain de -2,2 Mo"_s);
    EXPECT_EQ(gainOf(u"/home/u/Pictures/a.png"_s), u"Gain de -28 Ko"_s);
}

// Every entry gets a new id, so two entries stay distinct even when the rest of their fields are
// alike. The byte totals are fixed, as the filter test looks only at the folder and the preset.
MediaOptimizationHistoryEntry entry(const QString& root, MediaQualityPreset preset) {
    MediaOptimizationHistoryEntry e;
    e.id = QUuid::createUuid();
    e.createdAt = QDateTime::currentDateTimeUtc();
    e.outputRoot = root;
    e.preset = preset;
    e.totalOriginalBytes = 2000;
    e.totalOptimizedBytes = 500;
    return e;
}

TEST_F(MediaWorkspaceStateTest, HistoryFilterReadsFolderOrPresetTitle) {
    h.video->setMediaHistory({entry(u"/out/Velmoras-Optimized-1"_s, MediaQualityPreset::balanced),
                              entry(u"/out/other"_s, MediaQualityPreset::high)});
    EXPECT_EQ(s.historyRows()->count(), 2);
    // The word is part of the first entry's folder and is matched without regard to case. The
    // second folder does not hold it.
    s.setMediaHistorySearch(u"OPTIMIZED"_s);
    EXPECT_EQ(s.cachedFilteredMediaHistoryEntries().size(), 1);
    // Neither folder holds this word, so the match comes from the title of the preset.
    s.setMediaHistorySearch(u"balanced"_s);
    EXPECT_EQ(s.cachedFilteredMediaHistoryEntries().size(), 1);
    // The title is searched in the current language, and accents are not folded, so the accented
    // spelling finds nothing while the plain one finds the entry.
    h.french = true;
    s.setMediaHistorySearch(u"équilibre"_s);  // the French title is written without accents
    EXPECT_EQ(s.cachedFilteredMediaHistoryEntries().size(), 0);
    s.setMediaHistorySearch(u"equilibre"_s);
    EXPECT_EQ(s.cachedFilteredMediaHistoryEntries().size(), 1);
}

}  // namespace
