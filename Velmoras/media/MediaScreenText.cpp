/*
 * Turns the media workspace's enums, counts, durations and paths into the words, symbol names and
 * numbers its panels draw. The functions keep no state between calls: a caller passes a value,
 * plus the language flag where the wording differs, and gets a finished result back. Some build on
 * others, so percentText relies on clampedFraction for its range, and mediaQueueCounts tallies
 * through countMediaQueueState, which also serves alone to move one item between counters. Only
 * mediaThumbnailSource goes to the disk, because it checks a file before giving out its address.
 */
#include "Velmoras/media/MediaScreenText.h"
#include "Velmoras/model/Localized.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QUrl>

#include <cmath>

using namespace Qt::StringLiterals;

namespace velmoras {

QString mediaManualModeTitle(MediaManualMode mode, bool french) {
    switch (mode) {
        case MediaManualMode::compress: return pick(french, u"Compresser"_s, u"Compress"_s);
        case MediaManualMode::convert: return pick(french, u"Convertir"_s, u"Convert"_s);
        case MediaManualMode::pdfTools: return pick(french, u"Traitement PDF"_s, u"PDF Processing"_s);
        case MediaManualMode::audioExtract: return pick(french, u"Extraire audio"_s, u"Extract audio"_s);
        case MediaManualMode::videoURLExtract: return pick(french, u"Extraire vidéo URL"_s, u"Extract video URL"_s);
        case MediaManualMode::gifStudio: return u"GIF Studio"_s;
        case MediaManualMode::iconComposer: return u"Icon Composer"_s;
        case MediaManualMode::subtitleEmbed: return pick(french, u"Sous-titres"_s, u"Subtitles"_s);
        case MediaManualMode::transcription: return u"Transcription"_s;
    }
    // The switch has no default, so a compiler that warns about unhandled enum values points here
    // when a mode is added. A value outside the enum gets an empty title.
    return {};
}

QString mediaManualModeIcon(MediaManualMode mode) {
    switch (mode) {
        case MediaManualMode::compress: return u"arrow.down.right.and.arrow.up.left"_s;
        case MediaManualMode::convert: return u"arrow.triangle.2.circlepath"_s;
        case MediaManualMode::pdfTools: return u"doc.on.doc"_s;
        case MediaManualMode::audioExtract: return u"waveform.and.mic"_s;
        case MediaManualMode::videoURLExtract: return u"play.rectangle.on.rectangle"_s;
        case MediaManualMode::gifStudio: return u"film.stack"_s;
        case MediaManualMode::iconComposer: return u"app.fill"_s;
        case MediaManualMode::subtitleEmbed: return u"captions.bubble.fill"_s;
        case MediaManualMode::transcription: return u"text.bubble.fill"_s;
    }
    return u"arrow.triangle.2.circlepath"_s;
}

bool mediaManualModeNeedsSpeechModel(MediaManualMode mode) {
    return mode == MediaManualMode::subtitleEmbed || mode == MediaManualMode::transcription;
}

QString formatClockDuration(qint64 seconds) {
    // Clamping first keeps a negative remainder out of the fields below. 3599 gives "59:59" and
    // 3600 gives "1:00:00", with the hours left unpadded.
    const qint64 s = std::max<qint64>(seconds, 0);
    if (s < 3600) return QString::asprintf("%02lld:%02lld", (s % 3600) / 60, s % 60);
    return QString::asprintf("%lld:%02lld:%02lld", s / 3600, (s % 3600) / 60, s % 60);
}

double clampedFraction(double value) {
    // NaN compares false with everything, so it needs the isfinite test. Positive infinity also
    // ends as 0 and not as 1, while a finite 1.7 becomes 1.
    if (!std::isfinite(value) || value < 0) return 0;
    return std::min(value, 1.0);
}

QString percentText(double fraction) {
    // Truncating keeps "100%" back until the fraction really reaches 1: 0.999 shows "99%". Binary
    // rounding can cost a point too, as 0.29 * 100 comes out just under 29 and shows "28%".
    return QString::number(static_cast<int>(std::trunc(clampedFraction(fraction) * 100))) + u'%';
}

// The hyphen is written here, so savingText must come without a sign of its own.
QString mediaGainText(const QString& word, const QString& savingText) { return word + u" -"_s + savingText; }

// A state change takes two calls, -1 with the old state and +1 with the new one. Total and errors
// are left alone, and a failed or cancelled item counts as processed.
void countMediaQueueState(MediaQueueCounts& counts, MediaQueueItemState state, int delta) {
    switch (state) {
        case MediaQueueItemState::queued: counts.waiting += delta; break;
        case MediaQueueItemState::running: counts.running += delta; break;
        case MediaQueueItemState::done:
        case MediaQueueItemState::failed:
        case MediaQueueItemState::cancelled: counts.processed += delta; break;
        case MediaQueueItemState::paused: break;
    }
}

MediaQueueCounts mediaQueueCounts(const MediaQueueItemList& items, int failedJobs) {
    MediaQueueCounts counts;
    for (const MediaQueueItemProgress& item : items) countMediaQueueState(counts, item.state, +1);
    // An empty queue reports a total of 1, so a progress ratio can divide by it. The errors come
    // from the caller's job count, not from the failed items in the list.
    counts.total = items.isEmpty() ? 1 : static_cast<int>(items.size());
    counts.errors = failedJobs;
    return counts;
}

bool mediaTextMatchesFilter(const QString& text, const QString& filter) {
    const QString query = filter.trimmed();
    return query.isEmpty() || text.contains(query, Qt::CaseInsensitive);
}

bool mediaPathMatchesFilter(const QString& path, const QString& filter) {
    const QString query = filter.trimmed();
    if (query.isEmpty()) return true;
    // Folder names count as well: the filter "holiday" keeps /holiday/a.png.
    return QFileInfo(path).fileName().contains(query, Qt::CaseInsensitive) || path.contains(query, Qt::CaseInsensitive);
}

QString mediaAssetTypeTitle(MediaAssetType type, bool french) {
    switch (type) {
        case MediaAssetType::image: return u"Image"_s;
        case MediaAssetType::video: return u"Video"_s;
        case MediaAssetType::audio: return u"Audio"_s;
        case MediaAssetType::pdf: return u"PDF"_s;
        case MediaAssetType::other: return pick(french, u"Autre"_s, u"Other"_s);
    }
    return {};
}

QString mediaAssetTypeIcon(MediaAssetType type) {
    switch (type) {
        case MediaAssetType::image: return u"photo"_s;
        case MediaAssetType::video: return u"film"_s;
        case MediaAssetType::audio: return u"music.note"_s;
        case MediaAssetType::pdf: return u"doc.richtext"_s;
        case MediaAssetType::other: return u"questionmark.folder"_s;
    }
    return u"doc.fill"_s;
}

QString mediaQualityPresetTitle(MediaQualityPreset preset, bool french) {
    switch (preset) {
        case MediaQualityPreset::high: return u"Optimal"_s;
        case MediaQualityPreset::balanced: return pick(french, u"Equilibre"_s, u"Balanced"_s);
        case MediaQualityPreset::aggressive: return pick(french, u"Agressif"_s, u"Aggressive"_s);
        case MediaQualityPreset::custom: return pick(french, u"Personnalisee"_s, u"Custom"_s);
    }
    return {};
}

QString mediaQueueItemStateTitle(MediaQueueItemState state, bool french) {
    switch (state) {
        case MediaQueueItemState::queued: return pick(french, u"En attente"_s, u"Waiting"_s);
        case MediaQueueItemState::running: return pick(french, u"En cours"_s, u"Running"_s);
        case MediaQueueItemState::paused: return u"Pause"_s;
        case MediaQueueItemState::done: return pick(french, u"Terminé"_s, u"Done"_s);
        case MediaQueueItemState::failed: return pick(french, u"Échec"_s, u"Failed"_s);
        case MediaQueueItemState::cancelled: return pick(french, u"Annulé"_s, u"Cancelled"_s);
    }
    return {};
}

// The label is the raw value in capitals, the same in both languages, so a new format needs no
// entry here.
QString mediaTargetFormatLabel(MediaOptimizationTargetFormat format) {
    return QString(rawValue(format)).toUpper();
}

int mediaWordCount(const QString& text) {
    int words = 0;
    bool inWord = false;
    for (const QChar c : text) {
        const bool space = c.isSpace();
        // A word is counted at its first character after white space or the start, so runs of
        // spaces add nothing: "a  b" gives 2. A lone punctuation mark counts as a word.
        if (!space && !inWord) ++words;
        inWord = !space;
    }
    return words;
}

bool isAudioExtractionBatch(const MediaJobResultList& results) {
    if (results.isEmpty()) return false;
    for (const MediaOptimizationJobResult& r : results) {
        if (r.assetType != MediaAssetType::video || r.operationMode != MediaOperationMode::convert) return false;
        // The made-up name "x." plus the format lets mediaAssetTypeOfPath judge the target as it
        // would a file. One result that is not a video converted to audio turns the whole batch
        // down.
        if (mediaAssetTypeOfPath(u"x."_s + QString(rawValue(r.targetFormat))) != MediaAssetType::audio) return false;
    }
    return true;
}

QString mediaThumbnailSource(const std::optional<QString>& localPath, const std::optional<QString>& remoteURL,
                             const QString& ownFolder) {
    if (localPath) {
        const QString trimmed = localPath->trimmed();
        const QString folder = QDir::cleanPath(ownFolder);
        if (!trimmed.isEmpty() && !folder.isEmpty()) {
            const QFileInfo info(trimmed);
            const QString canonical = info.canonicalFilePath();
            // Both paths are resolved through links and ".." before they are compared, so a link
            // in the folder that points elsewhere does not match. The slash added to the folder
            // keeps a sibling such as thumbs2 from passing as thumbs. A path that does not exist
            // resolves to an empty text and is skipped.
            const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
            // A file that holds no readable image falls through to the web address.
            if (!canonical.isEmpty() && !canonicalFolder.isEmpty() && info.isFile() &&
                canonical.startsWith(canonicalFolder + u'/') && QImageReader(canonical).canRead())
                return QUrl::fromLocalFile(canonical).toString();
        }
    }
    if (remoteURL) {
        // Strict parsing refuses a malformed address where the default mode would try to repair
        // it. Plain http ends in the empty text.
        const QUrl url(*remoteURL, QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        if (url.isValid() && scheme == u"https"_s && !url.host().isEmpty())
            return url.toString();
    }
    return {};
}

}  // namespace velmoras
