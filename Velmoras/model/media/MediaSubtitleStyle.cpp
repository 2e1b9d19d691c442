/*
 * Limits, stores, reloads and hashes the look of burned-in subtitles. Saving turns the style into
 * a JSON object and then into compact text; loading runs the same path backwards and yields no
 * style as soon as one step fails. Neither direction limits the numbers, so a loaded style still
 * has to go through sanitized() before it is used for drawing. The field list is repeated by hand
 * in the writer, the reader and the hash, and a new field has to be added to each of them.
 */
#include "Velmoras/model/media/MediaSubtitleStyle.h"

#include "Velmoras/model/JsonCoding.h"
#include "Velmoras/model/media/MediaRecordHasher.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Limits value to lower...upper: with 2 and 12, 15 gives 12, 1 gives 2 and 5.5 stays. Infinities
// end at the bound on their side.
double bounded(double value, double lower, double upper) {
    // NaN needs its own test: both range comparisons are false for it, so it would otherwise be
    // returned unchanged.
    if (std::isnan(value) || value < lower) return lower;
    if (value > upper) return upper;
    return value;
}

// The nested colour object under key; no value when it is missing or does not decode.
std::optional<MediaSubtitleRGBAColor> readColor(const QJsonObject& object, QStringView key) {
    // A missing object and one with a bad component both end as no value, which makes fromJson
    // reject the whole style.
    const auto nested = json::readObject(object, key);
    if (!nested) return std::nullopt;
    return MediaSubtitleRGBAColor::fromJson(*nested);
}

}  // namespace

QString MediaSubtitleStyle::fallbackFontName() {
    return u"Helvetica-Bold"_s;
}

MediaSubtitleStyle MediaSubtitleStyle::sanitized() const {
    // Starts from a full copy, so fields not named below, the colours and positions, carry over as
    // they are. Each limit reads the original's own field, so the order of the lines does not
    // matter.
    MediaSubtitleStyle s = *this;
    // Trimming serves only the test: a name of blanks is replaced, while " Arial " keeps its
    // blanks.
    if (s.fontName.trimmed().isEmpty()) s.fontName = fallbackFontName();
    s.fontSizePercent = bounded(fontSizePercent, 2, 12);
    s.textOpacity = bounded(textOpacity, 0, 1);
    s.backgroundOpacity = bounded(backgroundOpacity, 0, 1);
    s.cornerRadius = bounded(cornerRadius, 0, 30);
    s.strokeOpacity = bounded(strokeOpacity, 0, 1);
    s.strokeWidth = bounded(strokeWidth, 0, 12);
    s.shadowOpacity = bounded(shadowOpacity, 0, 1);
    s.shadowRadius = bounded(shadowRadius, 0, 12);
    // The one range here that reaches below zero, so a NaN offset becomes -20, not 0.
    s.shadowOffsetY = bounded(shadowOffsetY, -20, 20);
    s.horizontalMarginPercent = bounded(horizontalMarginPercent, 0, 20);
    s.verticalMarginPercent = bounded(verticalMarginPercent, 0, 30);
    // Whole numbers need no NaN test: 0 and -3 give 1, 3 stays 3, and 9 gives 4.
    s.maxLines = maxLines < 2 ? 1 : (maxLines > 4 ? 4 : maxLines);
    return s;
}

QJsonObject MediaSubtitleStyle::toJson() const {
    // These keys must match the ones fromJson reads, letter for letter, or a saved style no longer
    // loads. QJsonObject sorts its keys, so the order of entries here has no effect on the stored
    // text.
    return QJsonObject{
        {u"fontName"_s, fontName},
        {u"fontSizePercent"_s, fontSizePercent},
        {u"textColor"_s, textColor.toJson()},
        {u"textOpacity"_s, textOpacity},
        {u"backgroundColor"_s, backgroundColor.toJson()},
        {u"backgroundOpacity"_s, backgroundOpacity},
        {u"cornerRadius"_s, cornerRadius},
        {u"strokeColor"_s, strokeColor.toJson()},
        {u"strokeOpacity"_s, strokeOpacity},
        {u"strokeWidth"_s, strokeWidth},
        {u"shadowColor"_s, shadowColor.toJson()},
        {u"shadowOpacity"_s, shadowOpacity},
        {u"shadowRadius"_s, shadowRadius},
        {u"shadowOffsetY"_s, shadowOffsetY},
        {u"verticalPosition"_s, json::rawJson(verticalPosition)},
        {u"horizontalAlignment"_s, json::rawJson(horizontalAlignment)},
        {u"horizontalMarginPercent"_s, horizontalMarginPercent},
        {u"verticalMarginPercent"_s, verticalMarginPercent},
        {u"maxLines"_s, maxLines},
    };
}

std::optional<MediaSubtitleStyle> MediaSubtitleStyle::fromJson(const QJsonObject& o) {
    const auto fontName = json::readString(o, u"fontName");
    const auto fontSizePercent = json::readDouble(o, u"fontSizePercent");
    const auto textColor = readColor(o, u"textColor");
    const auto textOpacity = json::readDouble(o, u"textOpacity");
    const auto backgroundColor = readColor(o, u"backgroundColor");
    const auto backgroundOpacity = json::readDouble(o, u"backgroundOpacity");
    const auto cornerRadius = json::readDouble(o, u"cornerRadius");
    const auto strokeColor = readColor(o, u"strokeColor");
    const auto strokeOpacity = json::readDouble(o, u"strokeOpacity");
    const auto strokeWidth = json::readDouble(o, u"strokeWidth");
    const auto shadowColor = readColor(o, u"shadowColor");
    const auto shadowOpacity = json::readDouble(o, u"shadowOpacity");
    const auto shadowRadius = json::readDouble(o, u"shadowRadius");
    const auto shadowOffsetY = json::readDouble(o, u"shadowOffsetY");
    const auto verticalPosition = json::readRaw<MediaSubtitleVerticalPosition>(o, u"verticalPosition");
    const auto horizontalAlignment = json::readRaw<MediaSubtitleHorizontalAlignment>(o, u"horizontalAlignment");
    const auto horizontalMarginPercent = json::readDouble(o, u"horizontalMarginPercent");
    const auto verticalMarginPercent = json::readDouble(o, u"verticalMarginPercent");
    const auto maxLines = json::readInt64(o, u"maxLines");
    // All or nothing: one absent or undecodable field rejects the style instead of falling back to
    // that field's default. Adding a required key therefore also turns away text stored without
    // it.
    if (!fontName || !fontSizePercent || !textColor || !textOpacity || !backgroundColor || !backgroundOpacity ||
        !cornerRadius || !strokeColor || !strokeOpacity || !strokeWidth || !shadowColor || !shadowOpacity ||
        !shadowRadius || !shadowOffsetY || !verticalPosition || !horizontalAlignment || !horizontalMarginPercent ||
        !verticalMarginPercent || !maxLines)
        return std::nullopt;
    // Begins with the default style, and the lines below overwrite all nineteen fields. A field
    // forgotten here would quietly load as its default, although its key had been read and
    // checked.
    MediaSubtitleStyle s;
    s.fontName = *fontName;
    s.fontSizePercent = *fontSizePercent;
    s.textColor = *textColor;
    s.textOpacity = *textOpacity;
    s.backgroundColor = *backgroundColor;
    s.backgroundOpacity = *backgroundOpacity;
    s.cornerRadius = *cornerRadius;
    s.strokeColor = *strokeColor;
    s.strokeOpacity = *strokeOpacity;
    s.strokeWidth = *strokeWidth;
    s.shadowColor = *shadowColor;
    s.shadowOpacity = *shadowOpacity;
    s.shadowRadius = *shadowRadius;
    s.shadowOffsetY = *shadowOffsetY;
    s.verticalPosition = *verticalPosition;
    s.horizontalAlignment = *horizontalAlignment;
    s.horizontalMarginPercent = *horizontalMarginPercent;
    s.verticalMarginPercent = *verticalMarginPercent;
    s.maxLines = *maxLines;
    return s;
}

std::optional<QByteArray> MediaSubtitleStyle::toJsonData() const {
    // Sanitising first does not rule out an absent result: sanitized() copies colours unchanged,
    // so a component that is not finite can remain.
    return json::encodeCompact(toJson());
}

std::optional<MediaSubtitleStyle> MediaSubtitleStyle::fromJsonData(const QByteArray& data) {
    const auto object = json::parseObject(data);
    // Text that is no JSON object and an object that fails to decode give the same empty result,
    // so the caller cannot tell them apart.
    if (!object) return std::nullopt;
    return fromJson(*object);
}

std::size_t qHash(const MediaSubtitleStyle& s, std::size_t seed) noexcept {
    MediaRecordHasher h(seed);
    h.add(s.fontName).add(s.fontSizePercent);
    // The hasher has no overload for colours, so each is hashed by itself with the same seed and
    // its result mixed in at the field's place in declaration order.
    h.addHash(qHash(s.textColor, seed)).add(s.textOpacity);
    h.addHash(qHash(s.backgroundColor, seed)).add(s.backgroundOpacity).add(s.cornerRadius);
    h.addHash(qHash(s.strokeColor, seed)).add(s.strokeOpacity).add(s.strokeWidth);
    h.addHash(qHash(s.shadowColor, seed)).add(s.shadowOpacity).add(s.shadowRadius).add(s.shadowOffsetY);
    h.add(s.verticalPosition).add(s.horizontalAlignment);
    h.add(s.horizontalMarginPercent).add(s.verticalMarginPercent).add(s.maxLines);
    return h.value();
}

}  // namespace velmoras
