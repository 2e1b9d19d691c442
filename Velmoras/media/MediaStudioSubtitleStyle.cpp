// The burn-in style as the style sheet edits it: one field per write, through the style's own
// record so that every write is bounded, stored and previewed like any other.
#include "Velmoras/media/MediaStudioModel.h"

#include <QJsonValue>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Reads and edits the stored subtitle style one field at a time. The setters work on a copy,
// either of the record or of its JSON form, and pass the whole record to setMediaSubtitleStyle.
// Colours travel separately as QColor, so the four names listed here are refused by the plain
// setter and overwritten with QColor values in the map. The noBackground entry is computed from
// backgroundOpacity and has its own setter.
const QStringList& colourFields() {
    static const QStringList fields{u"textColor"_s, u"backgroundColor"_s, u"strokeColor"_s, u"shadowColor"_s};
    return fields;
}

// NaN is tested first because std::clamp would hand it back unchanged.
double unit(double value) { return std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0); }

MediaSubtitleRGBAColor* colourOf(MediaSubtitleStyle& style, const QString& field) {
    if (field == u"textColor"_s) return &style.textColor;
    if (field == u"backgroundColor"_s) return &style.backgroundColor;
    if (field == u"strokeColor"_s) return &style.strokeColor;
    if (field == u"shadowColor"_s) return &style.shadowColor;
    return nullptr;
}

}  // namespace

QVariantMap MediaStudioModel::subtitleStyleMap() const {
    QVariantMap map = m_mediaSubtitleStyle.toJson().toVariantMap();
    for (const QString& field : colourFields()) map.insert(field, subtitleStyleColor(field));
    map.insert(u"noBackground"_s, m_mediaSubtitleStyle.backgroundOpacity <= 0.001);
    return map;
}

void MediaStudioModel::setSubtitleStyleValue(const QString& field, const QVariant& value) {
    if (colourFields().contains(field) || field == u"noBackground"_s) return;
    QJsonObject json = m_mediaSubtitleStyle.toJson();
    // An unknown name is dropped here, since insert would otherwise add it as a new key.
    if (!json.contains(field)) return;
    QJsonValue written = QJsonValue::fromVariant(value);
    // A line count of 2.7 is cut to 2 before the record is parsed again.
    if (field == u"maxLines"_s && written.isDouble()) written = qint64(std::trunc(written.toDouble()));
    json.insert(field, written);
    if (const std::optional<MediaSubtitleStyle> style = MediaSubtitleStyle::fromJson(json)) setMediaSubtitleStyle(*style);
}

QColor MediaStudioModel::subtitleStyleColor(const QString& field) const {
    MediaSubtitleStyle style = m_mediaSubtitleStyle;
    const MediaSubtitleRGBAColor* c = colourOf(style, field);
    if (!c) return {};
    return QColor::fromRgbF(float(unit(c->red)), float(unit(c->green)), float(unit(c->blue)), float(unit(c->alpha)));
}

void MediaStudioModel::setSubtitleStyleColor(const QString& field, const QColor& picked) {
    MediaSubtitleStyle style = m_mediaSubtitleStyle;
    MediaSubtitleRGBAColor* c = colourOf(style, field);
    if (!c || !picked.isValid()) return;
    const QColor rgb = picked.toRgb();
    *c = {unit(rgb.redF()), unit(rgb.greenF()), unit(rgb.blueF()), unit(rgb.alphaF())};
    setMediaSubtitleStyle(style);
}

void MediaStudioModel::setSubtitleNoBackground(bool on) {
    MediaSubtitleStyle style = m_mediaSubtitleStyle;
    if (on) style.backgroundOpacity = 0;
    else if (style.backgroundOpacity <= 0.001) style.backgroundOpacity = 0.55;
    setMediaSubtitleStyle(style);
}

}  // namespace velmoras
