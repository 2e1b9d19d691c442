#pragma once

#include <QColor>
#include <QConicalGradient>
#include <QGradientStops>
#include <QList>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velmoras {

// The theme's colour arithmetic: accent-derived gradients and the shared fills. QML reaches it
// as the singleton ThemeColors; the Theme singleton wraps it.
class ThemeColors final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor rowFillEven READ rowFillEven CONSTANT)
    Q_PROPERTY(QColor rowFillOdd READ rowFillOdd CONSTANT)
    Q_PROPERTY(QColor iconTileFill READ iconTileFill CONSTANT)

public:
    using QObject::QObject;

    static QColor rowFillEven();
    static QColor rowFillOdd();
    static QColor iconTileFill();

    // The colour with its saturation and brightness multiplied (each clamped to 0...1; a value
    // not above 0, NaN included, becomes 0), same hue and alpha. No value for an invalid colour.
    static std::optional<QColor> scaledSaturationBrightness(const QColor& color, double saturationFactor,
                                                            double brightnessFactor);
    // Five stops at 0, 0.18, 0.46, 0.74 and 1: light and washed-out to deep and dark; an
    // opacity ramp of the accent when it cannot be converted.
    static QGradientStops accentGradientStops(const QColor& accent);
    // Four colours for a ring that starts and ends at the top, going clockwise.
    static QList<QColor> accentRingColors(const QColor& accent);
    // The ring as a conical gradient centred on `center` (Qt turns counter-clockwise: the
    // colours are laid out so that on screen they run clockwise from the top).
    static QConicalGradient accentRingGradient(const QColor& accent, const QPointF& center);

    // QML forms: lists of {position, color} and of colours.
    Q_INVOKABLE QVariantList gradientStops(const QColor& accent) const;
    Q_INVOKABLE QVariantList ringColors(const QColor& accent) const;
    // The colour at a fraction of its opacity (QML passes colours as texts too).
    Q_INVOKABLE QColor withOpacity(const QColor& color, double opacity) const;
    Q_INVOKABLE QColor scaled(const QColor& color, double saturationFactor, double brightnessFactor) const;
};

}  // namespace velmoras
