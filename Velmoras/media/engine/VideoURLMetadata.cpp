/*
 * Reads the JSON yt-dlp prints about a video into a title, length, size and thumbnail, and builds
 * the arguments of the call that prints it. The output goes through parseVideoURLMetadataJSON()
 * first, and the object it finds through readVideoURLMetadata(). Numbers pass jsonIntegerValue()
 * and links httpURL(); both give nothing for a value they cannot use, so one bad field stays empty
 * and the rest is still read.
 */
#include "Velmoras/media/engine/VideoURLMetadata.h"

#include "Velmoras/media/engine/MediaVideoURLText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

std::optional<QJsonObject> objectOf(const QString& text) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    return document.object();
}

// Keeps a missing key apart from one that holds null; jsonIntegerValue() gives nothing for either.
std::optional<QJsonValue> member(const QJsonObject& object, const QString& key) {
    const auto it = object.constFind(key);
    if (it == object.constEnd()) return std::nullopt;
    return it.value();
}

std::optional<QString> httpURL(const QString& raw) {
    QString text = raw.trimmed();
    if (text.isEmpty()) return std::nullopt;
    // A link such as "//host/a.jpg" has no scheme and would fail the test below.
    if (text.startsWith(u"//"_s)) text.prepend(u"https:"_s);
    const QUrl url(text);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http"_s && scheme != u"https"_s)) return std::nullopt;
    // Encoded in full, so a space in the path becomes "%20".
    return url.toString(QUrl::FullyEncoded);
}

// |d| plus half of an overshoot, in a type wide enough for any 64-bit width (no overflow).
long double thumbnailScore(const std::optional<qint64>& width) {
    // The score is lowest at a width of 360, and too wide costs more than too narrow: 200 scores
    // 160, while 480 scores 120 + 60 = 180. An unknown width counts as 10000 and scores 9640 +
    // 4820 = 14460, behind the usual sizes.
    const long double w = width ? static_cast<long double>(*width) : 10000.0L;
    const long double d = w - 360.0L;
    long double score = std::fabs(d);
    if (d > 0) score += std::floor(d / 2.0L);
    return score;
}

}  // namespace

std::optional<QJsonObject> parseVideoURLMetadataJSON(const QString& output) {
    const QString trimmed = output.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    // The whole text is tried first, because an object laid out over several lines would be torn
    // apart by the split below.
    if (std::optional<QJsonObject> whole = objectOf(trimmed)) return whole;
    static const QRegularExpression breaks(u"[\\r\\n\\x{2028}\\x{2029}\\x{85}\\v\\f]"_s);
    const QStringList lines = trimmed.split(breaks, Qt::SkipEmptyParts);
    // From the last line back, so messages printed before the object do not matter; a line that is
    // valid JSON but not an object is passed over.
    for (auto it = lines.crbegin(); it != lines.crend(); ++it)
        if (std::optional<QJsonObject> line = objectOf(it->trimmed())) return line;
    return std::nullopt;
}

std::optional<qint64> jsonIntegerValue(const std::optional<QJsonValue>& value, JsonIntegerReading reading) {
    if (!value) return std::nullopt;
    // Both readings are 64 bits wide on this system.
    (void)reading;
    // The upper bound is exclusive: 2^63 is one more than qint64 holds, while -2^63 still fits.
    // Converting a value outside this range would be undefined.
    const auto fits = [](long double v) { return v >= -9223372036854775808.0L && v < 9223372036854775808.0L; };
    if (value->isDouble()) {
        // Qt keeps integers that fit exactly; others arrive as a double.
        const QVariant variant = value->toVariant();
        if (variant.typeId() == QMetaType::LongLong || variant.typeId() == QMetaType::Int) return variant.toLongLong();
        const double d = value->toDouble();
        if (!std::isfinite(d)) return std::nullopt;
        // Fractions are cut toward zero: a duration of 212.9 becomes 212.
        const long double t = std::trunc(static_cast<long double>(d));
        if (!fits(t)) return std::nullopt;
        return static_cast<qint64>(t);
    }
    if (value->isString()) {
        const QString text = value->toString().trimmed();
        // Strings are read more strictly than numbers: "12.5" and "1e3" give nothing, although the
        // number 12.5 gives 12. Digits beyond 64 bits pass this pattern and are refused by
        // toLongLong().
        static const QRegularExpression decimal(u"^[+-]?[0-9]+$"_s);
        if (!decimal.match(text).hasMatch()) return std::nullopt;
        bool ok = false;
        const qint64 n = text.toLongLong(&ok);
        if (!ok) return std::nullopt;
        return n;
    }
    return std::nullopt;
}

std::optional<QString> normalizedThumbnailURL(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    return httpURL(*text);
}

std::optional<QString> bestVideoURLThumbnail(const QJsonObject& metadata) {
    QList<ThumbnailCandidate> candidates;
    const QJsonValue list = metadata.value(u"thumbnails"_s);
    if (list.isArray()) {
        for (const QJsonValue& item : list.toArray()) {
            if (!item.isObject()) continue;
            const QJsonObject object = item.toObject();
            const QJsonValue url = object.value(u"url"_s);
            if (!url.isString()) continue;
            const std::optional<QString> absolute = httpURL(url.toString());
            if (!absolute) continue;
            ThumbnailCandidate candidate;
            candidate.url = *absolute;
            candidate.width = jsonIntegerValue(member(object, u"width"_s), JsonIntegerReading::integer);
            // The short key is asked only when "width" is missing or unreadable; a width of 0 is
            // kept.
            if (!candidate.width) candidate.width = jsonIntegerValue(member(object, u"w"_s), JsonIntegerReading::integer);
            candidate.preference = jsonIntegerValue(member(object, u"preference"_s), JsonIntegerReading::integer).value_or(0);
            candidates << candidate;
        }
    }
    const QJsonValue single = metadata.value(u"thumbnail"_s);
    // The single link has no width, so it scores as unknown. With preference -1 it also loses a
    // tie to a listed thumbnail of unknown width that states no preference.
    if (single.isString())
        if (const std::optional<QString> url = normalizedThumbnailURL(single.toString())) candidates << ThumbnailCandidate{*url, {}, -1};
    // min_element() on an empty list would return the end, which must not be dereferenced.
    if (candidates.isEmpty()) return std::nullopt;
    // The lower score wins, then the higher preference, then the link's text, so the choice does
    // not depend on the order of the list.
    const auto best = std::min_element(candidates.cbegin(), candidates.cend(), [](const ThumbnailCandidate& a, const ThumbnailCandidate& b) {
        const long double sa = thumbnailScore(a.width);
        const long double sb = thumbnailScore(b.width);
        if (sa != sb) return sa < sb;
        if (a.preference != b.preference) return a.preference > b.preference;
        return a.url < b.url;
    });
    return best->url;
}

VideoURLMetadata readVideoURLMetadata(const QJsonObject& metadata) {
    VideoURLMetadata out;
    const QJsonValue title = metadata.value(u"title"_s);
    // A blank title leaves the field as it was created.
    if (title.isString() && !title.toString().trimmed().isEmpty()) out.title = title.toString().trimmed();
    out.thumbnailURL = bestVideoURLThumbnail(metadata);
    out.durationSeconds = jsonIntegerValue(member(metadata, u"duration"_s), JsonIntegerReading::integer);
    out.estimatedBytes = jsonIntegerValue(member(metadata, u"filesize"_s), JsonIntegerReading::int64);
    // The approximate size serves only when no exact one can be read; an exact size of 0 counts as
    // read.
    if (!out.estimatedBytes) out.estimatedBytes = jsonIntegerValue(member(metadata, u"filesize_approx"_s), JsonIntegerReading::int64);
    return out;
}

// Each argument is a separate entry, so the link is not shell-quoted here. The site's arguments
// must stand before "--", since yt-dlp takes what follows it as links.
QStringList videoURLMetadataArguments(const QString& sourceURL) {
    QStringList arguments{u"--ignore-config"_s, u"--dump-single-json"_s, u"--skip-download"_s, u"--no-playlist"_s,
                          u"--no-warnings"_s};
    arguments << videoURLSiteArguments(sourceURL);
    arguments << u"--"_s << sourceURL;
    return arguments;
}

}  // namespace velmoras
