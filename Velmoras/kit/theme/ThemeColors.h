#pragma once

#include "Velmoras/model/AccentColor.h"

#include <QColor>
#include <QConicalGradient>
#include <QGradientStops>
#include <QList>
#include <QObject>
#include <QPalette>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velmoras {

// The theme's colours that C++ needs too (the shared fills and the system colours of the dark
// appearance) and its colour arithmetic (accent-derived gradients). QML reaches it as the
// singleton ThemeColors; the Theme singleton wraps it, and screens only ever use Theme.
class ThemeColors final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor rowFillEven READ rowFillEven CONSTANT)
    Q_PROPERTY(QColor rowFillOdd READ rowFillOdd CONSTANT)
    Q_PROPERTY(QColor iconTileFill READ iconTileFill CONSTANT)
    // The named system colours, the same palette the records' accent colours resolve to.
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QColor blue READ blue CONSTANT)
    Q_PROPERTY(QColor brown READ brown CONSTANT)
    Q_PROPERTY(QColor cyan READ cyan CONSTANT)
    Q_PROPERTY(QColor gray READ gray CONSTANT)
    Q_PROPERTY(QColor green READ green CONSTANT)
    Q_PROPERTY(QColor indigo READ indigo CONSTANT)
    Q_PROPERTY(QColor mint READ mint CONSTANT)
    Q_PROPERTY(QColor orange READ orange CONSTANT)
    Q_PROPERTY(QColor pink READ pink CONSTANT)
    Q_PROPERTY(QColor purple READ purple CONSTANT)
    Q_PROPERTY(QColor red READ red CONSTANT)
    Q_PROPERTY(QColor teal READ teal CONSTANT)
    Q_PROPERTY(QColor yellow READ yellow CONSTANT)

public:
    using QObject::QObject;

    // The dark palette of the few widget windows (the tray icon's menu, the administrator
    // prompts): the same window, text and selection colours as the screens' controls.
    static QPalette widgetPalette();

    static QColor rowFillEven();
    static QColor rowFillOdd();
    static QColor iconTileFill();

    // A named system colour as drawn in the dark appearance, the application's only one.
    static QColor systemColor(SystemColor color);
    static QColor accent() { return systemColor(SystemColor::accent); }
    static QColor blue() { return systemColor(SystemColor::blue); }
    static QColor brown() { return systemColor(SystemColor::brown); }
    static QColor cyan() { return systemColor(SystemColor::cyan); }
    static QColor gray() { return systemColor(SystemColor::gray); }
    static QColor green() { return systemColor(SystemColor::green); }
    static QColor indigo() { return systemColor(SystemColor::indigo); }
    static QColor mint() { return systemColor(SystemColor::mint); }
    static QColor orange() { return systemColor(SystemColor::orange); }
    static QColor pink() { return systemColor(SystemColor::pink); }
    static QColor purple() { return systemColor(SystemColor::purple); }
    static QColor red() { return systemColor(SystemColor::red); }
    static QColor teal() { return systemColor(SystemColor::teal); }
    static QColor yellow() { return systemColor(SystemColor::yellow); }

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
