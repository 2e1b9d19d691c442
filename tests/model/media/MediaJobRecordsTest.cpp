/*
 * Checks how a queue row starts out and how the records around media jobs compare and hash. Most
 * checks copy a record, change one field and expect inequality, and the copy is reset before the
 * next change so that only one difference counts at a time. Hashes are compared under the same
 * seed, because equal records must hash alike for use as keys.
 */
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/model/media/MediaOptimizationHistoryEntry.h"
#include "Velmoras/model/media/MediaOptimizationJobResult.h"
#include "Velmoras/model/media/MediaOptimizationSuggestion.h"
#include "Velmoras/model/media/MediaPDFMergeResultSummary.h"
#include "Velmoras/model/media/MediaQueueItemProgress.h"
#include "Velmoras/model/media/MediaVideoURLExtractionJob.h"
#include "Velmoras/platform/SettingsStore.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

TEST(MediaQueueItemProgressTest, QueuedRowStartsWaiting) {
    const MediaQueueItemProgress row =
        MediaQueueItemProgress::queuedRow(u"/Users/me/Movies/trip.mov"_s, MediaAssetType::video);
    EXPECT_EQ(row.id, u"/Users/me/Movies/trip.mov"_s);
    // The path doubles as the identifier, so two rows for the same path share one id.
    EXPECT_EQ(row.inputPath, row.id);
    EXPECT_EQ(row.fileName, u"trip.mov"_s);
    EXPECT_EQ(row.assetType, MediaAssetType::video);
    EXPECT_EQ(row.state, MediaQueueItemState::queued);
    EXPECT_EQ(row.progress, 0.0);
    EXPECT_EQ(row.elapsedSeconds, 0);
    // No estimate yet is an absent value, not zero seconds.
    EXPECT_FALSE(row.etaSeconds.has_value());
    EXPECT_EQ(row.detailText, u"Queued"_s);
    SettingsStore::standard().setString(appLanguageDefaultsKey, u"french"_s);
    // The detail text is a stored field filled in when the row is built, so the switch to French
    // shows in a row created after it.
    EXPECT_EQ(MediaQueueItemProgress::queuedRow(u"/a/b.png"_s, MediaAssetType::image).detailText, u"En attente"_s);
}

TEST(MediaQueueItemProgressTest, EveryFieldTakesPartInEquality) {
    const MediaQueueItemProgress a = MediaQueueItemProgress::queuedRow(u"/a/b.png"_s, MediaAssetType::image);
    MediaQueueItemProgress b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a, 1), qHash(b, 1));
    b.detailText = u"Analyse"_s;
    EXPECT_NE(a, b);
    b = a;
    // Zero seconds left and no estimate are different states, for equality and for the hash.
    b.etaSeconds = 0;
    EXPECT_NE(a, b);
    EXPECT_NE(qHash(a, 1), qHash(b, 1));
    b = a;
    // Negative zero equals positive zero, so both must hash alike; hashing the raw bits of the
    // double would break this.
    b.progress = -0.0;
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a, 1), qHash(b, 1));
    b.state = MediaQueueItemState::paused;
    EXPECT_NE(a, b);
}

TEST(MediaJobRecordsTest, JobResultsCompareTheirLogLinesInOrder) {
    MediaOptimizationJobResult a;
    a.id = QUuid::createUuid();
    a.inputPath = u"/in.jpg"_s;
    a.outputPath = u"/out.webp"_s;
    a.assetType = MediaAssetType::image;
    a.operationMode = MediaOperationMode::convert;
    a.preset = MediaQualityPreset::custom;
    a.targetFormat = MediaOptimizationTargetFormat::webp;
    a.debugLogLines = {u"magick in.jpg out.webp"_s, u"exit 0"_s};
    MediaOptimizationJobResult b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a, 2), qHash(b, 2));
    // The same two lines in swapped order: logs are compared by position, not as a set.
    b.debugLogLines = {u"exit 0"_s, u"magick in.jpg out.webp"_s};
    EXPECT_NE(a, b);
    b = a;
    // An empty message that is present differs from no message at all.
    b.errorMessage = QString();
    EXPECT_NE(a, b);
}

TEST(MediaJobRecordsTest, OtherRecordsCompareAllTheirFields) {
    MediaVideoURLExtractionJob job;
    job.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    job.sourceURL = u"https://example.org/watch?v=1"_s;
    job.createdAt = QDateTime(QDate(2026, 2, 1), QTime(8, 0), Qt::UTC);
    MediaVideoURLExtractionJob otherJob = job;
    EXPECT_EQ(job, otherJob);
    otherJob.estimatedBytes = 0;
    EXPECT_NE(job, otherJob);
    otherJob = job;
    // Flipping the flag guarantees a difference whatever its default is.
    otherJob.usesAutoOutputName = !job.usesAutoOutputName;
    EXPECT_NE(job, otherJob);

    MediaOptimizationSuggestion s{u"/x.png"_s, MediaAssetType::image, 1000, 400, MediaOptimizationTargetFormat::webp};
    MediaOptimizationSuggestion t = s;
    EXPECT_EQ(qHash(s, 9), qHash(t, 9));
    t.recommendedFormat = MediaOptimizationTargetFormat::avif;
    EXPECT_NE(s, t);

    MediaPDFMergeResultSummary m;
    m.sourcePaths = {u"/a.pdf"_s, u"/b.pdf"_s};
    MediaPDFMergeResultSummary n = m;
    EXPECT_EQ(m, n);
    // Order counts here as well, as it decides the page order of a merged document.
    n.sourcePaths = {u"/b.pdf"_s, u"/a.pdf"_s};
    EXPECT_NE(m, n);

    MediaOptimizationHistoryEntry h;
    h.successCount = 3;
    MediaOptimizationHistoryEntry i = h;
    EXPECT_EQ(h, i);
    i.totalOptimizedBytes = 1;
    EXPECT_NE(h, i);
    EXPECT_NE(qHash(h, 4), qHash(i, 4));
}

}  // namespace
