// The video-link panel: the batch test and the card's wording over result lists, then the panel
// drawn offscreen inside the media tab in French and in English (empty, jobs, busy, card). No
// download tool is found, so adding links never leaves the machine. Any QML warning fails.
#include "tests/media/MediaWorkspaceTestSupport.h"
#include "tests/support/QmlTestHelper.h"

#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using namespace velmoras::test;

namespace {

using F = MediaOptimizationTargetFormat;

// Builds the result of a link download; for mp3 the output is "/out/mp3/clip.mp3". A failed one
// has no output path but still carries its bytes, so a summary that forgot to leave failures out
// would show a wrong total.
MediaOptimizationJobResult urlResult(const QString& input, F format, bool success = true, std::optional<QString> message = {},
                                     qint64 bytes = 1000) {
    MediaOptimizationJobResult r;
    r.inputPath = input;
    r.outputPath = success ? u"/out/"_s + QString(rawValue(format)) + u"/clip."_s + QString(rawValue(format)) : QString();
    r.operationMode = MediaOperationMode::convert;
    r.targetFormat = format;
    r.success = success;
    r.errorMessage = std::move(message);
    r.optimizedBytes = bytes;
    return r;
}

struct BatchCase {
    const char* name;
    MediaJobResultList results;
    bool batch;
};

class VideoURLBatchTest : public ::testing::TestWithParam<BatchCase> {};

// A single result that does not fit is enough to turn the answer to false, whatever the others
// are.
TEST_P(VideoURLBatchTest, RecognisesOnlyLinkDownloads) {
    EXPECT_EQ(isVideoURLExtractionBatch(GetParam().results), GetParam().batch);
}

// The neighbours are a webm and an m4a link download, a pair accepted on its own in the cases
// below. A false answer can then only be due to the middle result.
MediaJobResultList withOne(MediaOptimizationJobResult odd) {
    return {urlResult(u"https://a.test/1"_s, F::webm), std::move(odd), urlResult(u"https://a.test/3"_s, F::m4a)};
}

// Link and format would pass; only the operation mode is wrong.
MediaOptimizationJobResult compressed() {
    MediaOptimizationJobResult r = urlResult(u"https://a.test/2"_s, F::mp4);
    r.operationMode = MediaOperationMode::compress;
    return r;
}

INSTANTIATE_TEST_SUITE_P(
    Lists, VideoURLBatchTest,
    ::testing::Values(BatchCase{"Empty", {}, false},
                      BatchCase{"WebmAndM4a", {urlResult(u"https://a.test/1"_s, F::webm), urlResult(u"http://a.test/2"_s, F::m4a)}, true},
                      BatchCase{"CapitalPrefix", withOne(urlResult(u"HTTPS://a.test/2"_s, F::mp4)), false},
                      BatchCase{"LocalPath", withOne(urlResult(u"/home/u/clip.mp4"_s, F::mp4)), false},
                      BatchCase{"OneCompression", withOne(compressed()), false},
                      BatchCase{"OneAvi", withOne(urlResult(u"https://a.test/2"_s, F::avi)), false},
                      BatchCase{"KeepOriginal", withOne(urlResult(u"https://a.test/2"_s, F::keepOriginal)), false}),
    [](const auto& info) { return std::string(info.param.name); });

// The panel over real media models; the download tool is never found.
struct PanelHarness : MediaWorkspaceHarness {
    // The services are replaced before a test can add a link, so no fetch starts with other ones.
    // Kind and format are then fixed to video and mp4, the starting point that the wording checks
    // below rely on.
    explicit PanelHarness(bool fr) : MediaWorkspaceHarness(fr) {
        VideoDownloadModel::Services fetches;
        // With no path for any tool a job keeps the host of its link as its title, which makes the
        // job rows predictable.
        fetches.resolveTool = [](const QString&) { return std::nullopt; };
        fetches.thumbnailCache = VideoURLThumbnailCache(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation));
        video->setServices(fetches);
        video->setMediaVideoURLOutputKind(MediaVideoURLOutputKind::video);
        video->setMediaVideoURLTargetFormat(F::mp4);
        state.applyManualMode(MediaManualMode::videoURLExtract);
    }
    VideoURLPanelState& panel() { return *state.videoURLPanel(); }
};

// The expected texts are plain UTF-8 literals because the bullet in the outputs is not ASCII; the
// test converts them before comparing.
struct CardCase {
    const char* name;
    MediaJobResultList results;
    const char* symbol;
    const char* title;
    const char* count;
    const char* outputs;  // "" when the summary box is hidden
};

class VideoURLCardTest : public ::testing::TestWithParam<CardCase> {};

// Results alone are not enough to bring up the card, so the flag that shows them is set too,
// before the lower area is read.
TEST_P(VideoURLCardTest, WordsTheBatchFromItsResults) {
    PanelHarness h(false);
    h.video->setMediaVideoURLOutputKind(MediaVideoURLOutputKind::audio);  // the choice of now does not count
    h.media->setMediaLastResults(GetParam().results);
    h.media->setMediaShowResults(true);
    VideoURLPanelState& p = h.panel();
    EXPECT_EQ(p.lowerArea(), u"results"_s);
    EXPECT_EQ(p.cardSymbol(), QString::fromUtf8(GetParam().symbol));
    EXPECT_EQ(p.cardTitle(), QString::fromUtf8(GetParam().title));
    EXPECT_EQ(p.cardCountText(), QString::fromUtf8(GetParam().count));
    const QString outputs = QString::fromUtf8(GetParam().outputs);
    EXPECT_EQ(p.showOutputs(), !outputs.isEmpty());
    if (!outputs.isEmpty()) {
        EXPECT_EQ(p.outputsText(), outputs);
    }
    // Failed results get a row as well, so the row count follows the full list and not the
    // outputs.
    EXPECT_EQ(h.panel().cardRows()->rowCount(), GetParam().results.size());
}

// One mp4 among audio files is enough for the video wording. The count includes failures, while
// the outputs do not: the partial case has two results of 1000 bytes but shows "1 • 1 KB". A
// success that carries a message keeps the title "complete" but adds no output, so the last case
// has no summary to show.
INSTANTIATE_TEST_SUITE_P(
    Batches, VideoURLCardTest,
    ::testing::Values(
        CardCase{"AllAudio",
                 {urlResult(u"https://a.test/1"_s, F::mp3, true, {}, 1000), urlResult(u"https://a.test/2"_s, F::flac, true, {}, 2000)},
                 "waveform.circle.fill", "URL audio extraction complete", "2 file(s) processed", "2 • 3 KB"},
        CardCase{"OneVideoAmongAudio",
                 {urlResult(u"https://a.test/1"_s, F::mp3), urlResult(u"https://a.test/2"_s, F::mp4)},
                 "play.circle.fill", "URL video extraction complete", "2 video(s) processed", "2 • 2 KB"},
        CardCase{"PartialCountsFailedOnes",
                 {urlResult(u"https://a.test/1"_s, F::mp4), urlResult(u"https://a.test/2"_s, F::mp4, false, u"HTTP 403"_s)},
                 "exclamationmark.triangle.fill", "URL video extraction partially complete", "2 video(s) processed", "1 • 1 KB"},
        CardCase{"NoSuccess", {urlResult(u"https://a.test/1"_s, F::m4a, false, u"gone"_s)},
                 "xmark.octagon.fill", "URL audio extraction failed", "1 file(s) processed", ""},
        CardCase{"SuccessesWithMessagesProduceNothing", {urlResult(u"https://a.test/1"_s, F::webm, true, u"kept the older file"_s)},
                 "play.circle.fill", "URL video extraction complete", "1 video(s) processed", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VideoURLPanelStateTest, FormatsFollowTheKindAndKeepOriginalReadsTheDefault) {
    PanelHarness h(true);
    VideoURLPanelState& p = h.panel();
    // Reads the choices afresh on each call, so the same lambda shows the list before and after a
    // change of kind.
    auto titles = [&p] {
        QStringList out;
        for (const QVariant& v : p.formatChoices()) out << v.toMap().value(u"title"_s).toString();
        return out;
    };
    EXPECT_EQ(titles(), (QStringList{u"MP4"_s, u"MKV"_s, u"MOV"_s, u"WEBM"_s}));
    EXPECT_EQ(p.outputNote(), u"Sortie MP4 dans le dossier Vidéos."_s);
    p.chooseOutputKind(u"audio"_s);
    EXPECT_EQ(titles(), (QStringList{u"MP3"_s, u"M4A"_s, u"AAC"_s, u"WAV"_s, u"FLAC"_s, u"OGG"_s}));
    EXPECT_EQ(p.outputKindTitle(), u"Audio seulement"_s);
    // The switch to mp3 comes later than the change of kind. Picking flac before it has landed
    // would risk the pending default overwriting the choice.
    waitUntil([&] { return h.video->mediaVideoURLTargetFormat() == F::mp3; });
    p.chooseFormat(u"flac"_s);
    EXPECT_EQ(p.formatLabel(), u"FLAC"_s);
    p.chooseOutputKind(u"video"_s);
    // The folder changes at once; the format follows on the next main-loop turn.
    EXPECT_EQ(p.outputNote(), u"Sortie FLAC dans le dossier Vidéos."_s);
    // Flac is not among the video formats, so the selection falls back to mp4 once the event loop
    // has turned.
    EXPECT_TRUE(waitUntil([&] { return h.video->mediaVideoURLTargetFormat() == F::mp4; }));
    // keepOriginal is not offered in either list, so the label shows the default of the kind
    // instead: MP4 for video and, further down, MP3 for audio.
    h.video->setMediaVideoURLTargetFormat(F::keepOriginal);
    EXPECT_EQ(p.formatLabel(), u"MP4"_s);
    h.video->setMediaVideoURLOutputKind(MediaVideoURLOutputKind::audio);
    h.video->setMediaVideoURLTargetFormat(F::keepOriginal);
    EXPECT_EQ(p.formatLabel(), u"MP3"_s);
}

TEST(VideoURLPanelStateTest, AddEmptiesBothTextsWhateverTheEngineDid) {
    PanelHarness h(false);
    VideoURLPanelState& p = h.panel();
    // Spaces, tabs and line breaks count as empty. Any other text enables the button, even without
    // a link in it, because the links are only looked for when adding.
    p.setInput(u" \n\t "_s);
    EXPECT_FALSE(p.addEnabled());
    p.setInput(u"no link here"_s);
    p.setOutputName(u"Name"_s);
    EXPECT_TRUE(p.addEnabled());
    // No link is found and no job appears, yet both fields are emptied just as after a success.
    p.addURLs();
    EXPECT_TRUE(p.input().isEmpty());
    EXPECT_TRUE(p.outputName().isEmpty());
    EXPECT_FALSE(p.hasJobs());
    p.setInput(u"https://clips.test/a"_s);
    p.setOutputName(u"Holiday"_s);
    p.addURLs();
    ASSERT_EQ(p.jobRows()->rowCount(), 1);
    EXPECT_EQ(p.jobRows()->row(0).value(u"outputName"_s).toString(), u"Holiday"_s);
    p.setInput(u"https://clips.test/a"_s);  // already listed
    // The duplicate is refused by the model, so the list stays at one row while the input is still
    // cleared.
    p.addURLs();
    EXPECT_TRUE(p.input().isEmpty());
    EXPECT_EQ(p.jobRows()->rowCount(), 1);
}

// 59 seconds give "00:59", with minutes padded to two digits, and 3600 give "1:00:00", with hours
// left unpadded. Zero and an absent duration both leave the text empty, so a row never shows
// "00:00".
TEST(VideoURLPanelStateTest, DurationLineOnlyFromOneSecond) {
    PanelHarness h(true);
    MediaVideoURLExtractionJob a, b, c, d;
    a.id = u"A"_s; a.durationSeconds = 59;
    b.id = u"B"_s; b.durationSeconds = 3600;
    c.id = u"C"_s; c.durationSeconds = 0;
    d.id = u"D"_s;
    h.video->setMediaVideoURLJobs({a, b, c, d});
    VariantRowsModel* rows = h.panel().jobRows();
    ASSERT_EQ(rows->rowCount(), 4);
    EXPECT_EQ(rows->row(0).value(u"durationText"_s).toString(), u"Durée: 00:59"_s);
    EXPECT_EQ(rows->row(1).value(u"durationText"_s).toString(), u"Durée: 1:00:00"_s);
    EXPECT_TRUE(rows->row(2).value(u"durationText"_s).toString().isEmpty());
    EXPECT_TRUE(rows->row(3).value(u"durationText"_s).toString().isEmpty());
}

// The job list is set once and not touched again, so the French text can only come from
// followLanguage rebuilding the existing row. 75 seconds read "01:15" in both languages; only the
// word in front changes.
TEST(VideoURLPanelStateTest, RowsFollowTheLanguage) {
    PanelHarness h(false);
    MediaVideoURLExtractionJob a;
    a.id = u"A"_s;
    a.durationSeconds = 75;
    h.video->setMediaVideoURLJobs({a});
    EXPECT_EQ(h.panel().jobRows()->row(0).value(u"durationText"_s).toString(), u"Duration: 01:15"_s);
    // The flag goes first because followLanguage writes the rows in the language that is current
    // when it runs.
    h.french = true;
    h.panel().followLanguage();
    EXPECT_EQ(h.panel().jobRows()->row(0).value(u"durationText"_s).toString(), u"Durée: 01:15"_s);
}

TEST(VideoURLPanelStateTest, OtherRunsResultsShowNoCard) {
    PanelHarness h(false);
    MediaOptimizationJobResult r = compressed();
    // A compression of a local file, as another media tool would leave behind. The results are
    // marked as shown, yet the panel must still read "empty".
    r.inputPath = u"/home/u/a.mp4"_s;
    h.media->setMediaLastResults({r});
    h.media->setMediaShowResults(true);
    EXPECT_EQ(h.panel().lowerArea(), u"empty"_s);
    EXPECT_FALSE(h.panel().showOutputs());
    h.panel().setInput(u"https://clips.test/b"_s);
    // Adding a link moves the panel on to its jobs even though the foreign results are still set
    // and flagged as shown.
    h.panel().addURLs();
    EXPECT_EQ(h.panel().lowerArea(), u"jobs"_s);
}

// --- Drawn ---------------------------------------------------------------------------------

class VideoURLPanelQmlTest : public MediaTabQmlFixture<PanelHarness> {
protected:
    VideoURLPanelQmlTest() : MediaTabQmlFixture(u"videourl-"_s) {}
};

// The texts for kind, format and folder come from the values the harness has set. Add is disabled
// because nothing is typed; Start and Clear are disabled because there are no jobs.
TEST_P(VideoURLPanelQmlTest, EmptyPanelOffersOnlyPasting) {
    ASSERT_TRUE(shown(u"videoURLPanel"_s));
    EXPECT_FALSE(shown(u"mediaToolUnavailable"_s));
    EXPECT_EQ(textOf(u"videoURLEmptyStateTitle"_s), pick(u"Aucune URL vidéo"_s, u"No video URL"_s));
    EXPECT_EQ(textOf(u"videoURLAddButton"_s), pick(u"Ajouter URL"_s, u"Add URL"_s));
    EXPECT_EQ(textOf(u"videoURLStartButton"_s), pick(u"Lancer l'extraction"_s, u"Start extraction"_s));
    EXPECT_EQ(textOf(u"videoURLClearButton"_s), pick(u"Vider la liste"_s, u"Clear list"_s));
    EXPECT_EQ(textOf(u"videoURLKindMenuText"_s), pick(u"Vidéo"_s, u"Video"_s));
    EXPECT_EQ(textOf(u"videoURLFormatMenuText"_s), u"MP4"_s);
    EXPECT_EQ(textOf(u"videoURLOutputNote"_s), pick(u"Sortie MP4 dans le dossier Vidéos."_s, u"MP4 output in the Videos folder."_s));
    EXPECT_FALSE(enabled(u"videoURLAddButton"_s));
    EXPECT_FALSE(enabled(u"videoURLStartButton"_s));
    EXPECT_FALSE(enabled(u"videoURLClearButton"_s));
    shot(u"empty"_s);
}

TEST_P(VideoURLPanelQmlTest, TypedLinkBecomesAJobRow) {
    QObject* field = findByObjectName(root.get(), u"videoURLInputField"_s);
    ASSERT_NE(field, nullptr);
    // Written to the drawn field and not to the panel state, so the path from the field to the
    // button is covered. settle() comes before the check so that the change can take effect.
    field->setProperty("text", u"see https://clips.test/watch?v=1"_s);
    settle();
    EXPECT_TRUE(enabled(u"videoURLAddButton"_s));
    click(u"videoURLAddButton"_s);
    EXPECT_TRUE(field->property("text").toString().isEmpty());
    ASSERT_TRUE(shown(u"videoURLJobRow_0"_s));
    // Only the link is taken from the typed sentence; the word "see" is gone from the row.
    EXPECT_EQ(textOf(u"videoURLJobSource_0"_s), u"https://clips.test/watch?v=1"_s);
    EXPECT_EQ(textOf(u"videoURLJobTitle_0"_s), u"clips.test"_s);  // the host until the metadata comes
    EXPECT_EQ(textOf(u"videoURLJobBadge_0"_s), pick(u"Prêt"_s, u"Ready"_s));
    EXPECT_FALSE(shown(u"videoURLJobDuration_0"_s));
    EXPECT_TRUE(enabled(u"videoURLStartButton"_s));
    EXPECT_TRUE(enabled(u"videoURLClearButton"_s));
    EXPECT_EQ(textOf(u"videoURLJobRemove_0"_s), pick(u"Retirer"_s, u"Remove"_s));
    shot(u"jobs"_s);
    // This was the only job, so removing it must bring back the empty state and not leave a bare
    // list.
    click(u"videoURLJobRemove_0"_s);
    EXPECT_TRUE(shown(u"videoURLEmptyState"_s));
}

// One job is listed and a second link is left in the input, so Add, Start and Clear would be
// enabled if the queue were free. Without that setup they would be disabled anyway and the test
// would prove nothing.
TEST_P(VideoURLPanelQmlTest, BusyQueueDisablesEveryInput) {
    h.panel().setInput(u"https://clips.test/a"_s);
    h.panel().addURLs();
    h.panel().setInput(u"https://clips.test/b"_s);
    h.media->setMediaQueueBusy(true);
    settle();
    EXPECT_TRUE(shown(u"videoURLQueuePane"_s));
    EXPECT_FALSE(shown(u"mediaQueuePane"_s)) << "the downloads have a queue pane of their own";
    // The queue is busy but has no items yet, which is the state that shows the preparing text.
    EXPECT_EQ(textOf(u"videoURLQueuePreparing"_s), pick(u"Préparation de la file URL…"_s, u"Preparing URL queue…"_s));
    for (const QString& name : {u"videoURLAddButton"_s, u"videoURLStartButton"_s, u"videoURLClearButton"_s,
                                u"videoURLOutputNameField"_s, u"videoURLKindMenu"_s, u"videoURLFormatMenu"_s})
        EXPECT_FALSE(enabled(name)) << name.toStdString();
    // The queue is released again so that the scene is not torn down in its busy state.
    h.media->setMediaQueueBusy(false);
    settle();
}

TEST_P(VideoURLPanelQmlTest, DownloadQueueDrawsItsOwnRows) {
    // Only job A is known by ID, so row 0 can show the job's title while row 1 has to fall back on
    // its file name.
    h.video->setMediaVideoURLQueueJobsByID({{u"A"_s, videoURLJob(u"A"_s, u"Holiday clip"_s)}});
    h.media->setMediaQueueItems(videoURLQueueRows());
    h.media->setMediaQueueProgress(0.25);
    h.media->setMediaQueueBusy(true);
    settle();
    ASSERT_TRUE(shown(u"videoURLQueuePane"_s));
    EXPECT_EQ(textOf(u"videoURLQueueTitle"_s), pick(u"Progression globale"_s, u"Global progress"_s));
    EXPECT_EQ(textOf(u"videoURLQueueStatus"_s), pick(u"Extraction vidéo URL en cours…"_s, u"URL video extraction in progress…"_s));
    // The overall progress of 0.25, which is kept apart from the 45% of the first row.
    EXPECT_EQ(textOf(u"videoURLQueuePercent"_s), u"25%"_s);
    EXPECT_FALSE(shown(u"videoURLQueuePreparing"_s));
    EXPECT_EQ(textOf(u"videoURLQueueTitle_0"_s), u"Holiday clip"_s);
    EXPECT_EQ(textOf(u"videoURLQueuePercent_0"_s), u"45%"_s);
    QObject* symbol = findByObjectName(root.get(), u"videoURLQueueSymbol_0"_s);
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->property("name").toString(), u"arrow.down.circle.fill"_s);
    EXPECT_FALSE(shown(u"videoURLQueueWaiting_0"_s));
    // The second job is not in the map: its file name, the waiting badge and no bar yet.
    EXPECT_EQ(textOf(u"videoURLQueueTitle_1"_s), u"b.mp4"_s);
    EXPECT_TRUE(shown(u"videoURLQueueWaiting_1"_s));
    EXPECT_FALSE(shown(u"videoURLQueueBar_1"_s));
    EXPECT_FALSE(shown(u"videoURLQueuePercent_1"_s));
    shot(u"queue"_s);

    // A progress line redraws the row in place: the same row object shows the new figures.
    QObject* rowBefore = findByObjectName(root.get(), u"videoURLQueueRow_0"_s);
    // The line is applied by job ID. Its "[download]" prefix is cut, and the rest becomes the
    // detail text as it stands.
    h.media->applyVideoURLProgressLine(u"A"_s, u"[download]  90.1% of 10.00MiB at 1.20MiB/s ETA 00:01"_s);
    settle();
    EXPECT_EQ(findByObjectName(root.get(), u"videoURLQueueRow_0"_s), rowBefore);
    const double moved = h.media->mediaQueueItems().at(0).progress;
    EXPECT_GT(moved, 0.456);
    // Compared with the stored progress and not with a fixed number, so the text must follow the
    // model wherever the 90.1% line has moved it.
    EXPECT_EQ(textOf(u"videoURLQueuePercent_0"_s), percentText(moved));
    EXPECT_EQ(textOf(u"videoURLQueueDetail_0"_s), u"90.1% of 10.00MiB at 1.20MiB/s ETA 00:01"_s);
    h.media->setMediaQueueBusy(false);
    settle();
}

// A job is already listed when the results arrive, so the card has to take precedence over the
// list without deleting it.
TEST_P(VideoURLPanelQmlTest, UrlBatchShowsItsCardOverTheJobs) {
    h.panel().setInput(u"https://clips.test/a"_s);
    h.panel().addURLs();
    // One audio success and one audio failure give the partial title, while the count stays at two
    // because it includes the failure.
    h.media->setMediaLastResults({urlResult(u"https://clips.test/x"_s, F::mp3), urlResult(u"https://clips.test/y"_s, F::m4a, false, u"HTTP 404"_s)});
    h.media->setMediaShowResults(true);
    settle();
    ASSERT_TRUE(shown(u"videoURLResultCard"_s));
    EXPECT_EQ(textOf(u"videoURLResultTitle"_s), pick(u"Extraction audio URL partielle"_s, u"URL audio extraction partially complete"_s));
    EXPECT_EQ(textOf(u"videoURLResultCount"_s), pick(u"2 fichier(s) traité(s)"_s, u"2 file(s) processed"_s));
    EXPECT_EQ(textOf(u"videoURLResultOutputsCaption"_s), pick(u"Fichiers audio générés"_s, u"Generated audio files"_s));
    EXPECT_EQ(textOf(u"videoURLResultNewExtraction"_s), pick(u"Nouvelle extraction audio URL"_s, u"New URL audio extraction"_s));
    // Rows are numbered from zero, so this is the message of the second, failed result.
    EXPECT_EQ(textOf(u"videoURLResultMessage_1"_s), u"HTTP 404"_s);
    shot(u"card"_s);
    click(u"videoURLResultReveal"_s);
    // Only the finished file is handed over; the failed result has an empty output path and must
    // not appear in the list.
    EXPECT_EQ(h.revealed, QStringList{u"/out/mp3/clip.mp3"_s});
    // Starting anew only hides the results. The job added at the beginning is still there and its
    // row becomes visible again.
    click(u"videoURLResultNewExtraction"_s);
    EXPECT_FALSE(h.media->mediaShowResults());
    EXPECT_TRUE(shown(u"videoURLJobRow_0"_s));
}

// Each drawn test runs once per language, and pick() takes the expected text that belongs to the
// current one.
INSTANTIATE_TEST_SUITE_P(Languages, VideoURLPanelQmlTest,
                         ::testing::Values(MediaTabLanguage{"French", true}, MediaTabLanguage{"English", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
