#pragma once

#include "Velmoras/model/media/MediaSubtitleHorizontalAlignment.h"
#include "Velmoras/model/media/MediaSubtitleRGBAColor.h"
#include "Velmoras/model/media/MediaSubtitleVerticalPosition.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <cstddef>
#include <optional>

namespace velmoras {

// The look of subtitles drawn into the picture. When they are drawn, the alpha of the text,
// outline and shadow colours is multiplied by the matching opacity. Always used through its
// sanitised copy. A default-built style is the default style.
struct MediaSubtitleStyle {
    QString fontName = QStringLiteral("Helvetica-Bold");
    double fontSizePercent = 5.5;  // of the frame height, 2...12
    MediaSubtitleRGBAColor textColor{1, 1, 1, 1};
    double textOpacity = 1;        // 0...1
    MediaSubtitleRGBAColor backgroundColor{0, 0, 0, 1};
    double backgroundOpacity = 0.55;  // of the caption box, 0...1
    double cornerRadius = 6;       // of the caption box, 0...30
    MediaSubtitleRGBAColor strokeColor{0, 0, 0, 1};
    double strokeOpacity = 0;      // 0...1
    double strokeWidth = 0;        // 0 draws no outline, 0...12
    MediaSubtitleRGBAColor shadowColor{0, 0, 0, 1};
    double shadowOpacity = 0.9;    // 0...1
    double shadowRadius = 2;       // blur radius, 0...12
    double shadowOffsetY = -1;     // -20...20
    MediaSubtitleVerticalPosition verticalPosition = MediaSubtitleVerticalPosition::bottom;
    MediaSubtitleHorizontalAlignment horizontalAlignment = MediaSubtitleHorizontalAlignment::center;
    double horizontalMarginPercent = 4;  // side margin, of the frame width, 0...20
    double verticalMarginPercent = 6;    // from the top or bottom edge, of the frame height, 0...30
    qint64 maxLines = 2;                 // most caption lines shown at once, 1...4

    // The font used when a style names none.
    static QString fallbackFontName();

    static MediaSubtitleStyle defaultStyle() { return MediaSubtitleStyle(); }

    // A copy with every value inside its bounds: a font name that is empty once trimmed of
    // white space and line breaks becomes the fallback font (any other name is kept exactly,
    // untrimmed); each bounded number is limited to its range, NaN giving the lower bound;
    // maxLines below 2 gives 1 and above 4 gives 4; colours and positions are copied unchanged.
    MediaSubtitleStyle sanitized() const;

    // Every field in declaration order, numbers compared numerically.
    friend bool operator==(const MediaSubtitleStyle&, const MediaSubtitleStyle&) = default;

    // The nineteen field names as keys, all required; colours as nested objects, positions as
    // their raw values, maxLines as a whole number.
    QJsonObject toJson() const;
    static std::optional<MediaSubtitleStyle> fromJson(const QJsonObject& object);

    // The stored form (compact JSON text). No value when a number is not finite: JSON cannot
    // hold it, and the previous stored style must then stay.
    std::optional<QByteArray> toJsonData() const;
    // No value when the data is no JSON object or the object does not decode.
    static std::optional<MediaSubtitleStyle> fromJsonData(const QByteArray& data);
};

std::size_t qHash(const MediaSubtitleStyle& style, std::size_t seed = 0) noexcept;

}  // namespace velmoras
