/*
 * Supplies the fixed colours of the dark theme and derives gradients from an accent colour by
 * multiplying its saturation and brightness. The arithmetic sits in scaledSaturationBrightness;
 * the gradient and the ring feed it their tables of factors. When it gives no value, both switch
 * entirely to an opacity ramp of the unchanged accent, so one result never mixes derived and faded
 * colours. The QML forms only repack these results as variants. Nothing but constants is kept
 * between calls, so they can come in any order.
 */
#include "Velmoras/kit/theme/ThemeColors.h"

#include <QVariantMap>

#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

double clampUnit(double value) {
    // Written as a negated comparison because a NaN fails every comparison; a test for value <=
    // 0.0 would let it through to the return below.
    if (!(value > 0.0)) return 0.0;  // NaN included
    return value > 1.0 ? 1.0 : value;
}

// The locations, fallback opacities and factors of the gradient are read with one shared index, so
// the three tables must keep the same length and order.
constexpr std::array<double, 5> kStopLocations{0.0, 0.18, 0.46, 0.74, 1.0};
constexpr std::array<double, 5> kFallbackStopOpacities{1.0, 0.96, 0.92, 0.84, 0.68};
// Each pair is a saturation factor, then a brightness factor. An accent with saturation 0.8 and
// brightness 0.7 gives 0.384 and 0.994 at the first stop, 0.816 and 0.546 at the last.
constexpr std::array<std::pair<double, double>, 5> kStopFactors{
    {{0.48, 1.42}, {0.56, 1.34}, {0.70, 1.18}, {0.86, 0.98}, {1.02, 0.78}}};
constexpr std::array<double, 4> kFallbackRingOpacities{1.0, 0.96, 0.90, 0.72};
// The ring has no table of positions: accentRingGradient spreads the colours evenly by their
// count, so adding an entry here shifts the others.
constexpr std::array<std::pair<double, double>, 4> kRingFactors{{{0.52, 1.36}, {0.64, 1.24}, {0.80, 1.06}, {1.00, 0.80}}};

QColor fadedColor(QColor c, double opacity) {
    c.setAlphaF(static_cast<float>(c.alphaF() * opacity));
    return c;
}

}  // namespace

QPalette ThemeColors::widgetPalette() {
    const QColor window = QColor::fromRgbF(0.07f, 0.09f, 0.17f);   // the sheets' background
    const QColor raised = QColor::fromRgbF(0.13f, 0.15f, 0.21f);   // menus and fields
    const QColor text = QColor::fromRgbF(1, 1, 1, 0.92f);
    const QColor disabledText = QColor::fromRgbF(0.92f, 0.92f, 0.96f, 0.3f);
    QPalette palette;
    // A colour set for one group does not reach the others, so each role is written for all three.
    // Roles not named here keep what the default palette gives them.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        palette.setColor(group, QPalette::Window, window);
        palette.setColor(group, QPalette::Base, raised);
        palette.setColor(group, QPalette::AlternateBase, window);
        palette.setColor(group, QPalette::Button, raised);
        palette.setColor(group, QPalette::ToolTipBase, QColor::fromRgbF(0.16f, 0.17f, 0.22f));
        palette.setColor(group, QPalette::ToolTipText, text);
        // Among the roles set here, only these three differ between enabled and disabled widgets.
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(group, role, disabled ? disabledText : text);
        palette.setColor(group, QPalette::PlaceholderText, disabledText);
        palette.setColor(group, QPalette::BrightText, Qt::white);
        palette.setColor(group, QPalette::Highlight, accent());
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
        palette.setColor(group, QPalette::Link, accent());
        palette.setColor(group, QPalette::Light, QColor::fromRgbF(1, 1, 1, 0.12f));
        palette.setColor(group, QPalette::Midlight, QColor::fromRgbF(1, 1, 1, 0.18f));
        palette.setColor(group, QPalette::Mid, QColor::fromRgbF(1, 1, 1, 0.3f));
        palette.setColor(group, QPalette::Dark, QColor::fromRgbF(0, 0, 0, 0.55f));
        palette.setColor(group, QPalette::Shadow, Qt::black);
    }
    return palette;
}

// The colour is built on the first call and copied out afterwards; its alpha of 0.30 lets the
// background show through the row.
QColor ThemeColors::rowFillEven() {
    static const QColor c = QColor::fromRgbF(0.12f, 0.16f, 0.24f, 0.30f);
    return c;
}

QColor ThemeColors::rowFillOdd() {
    static const QColor c = QColor::fromRgbF(0.10f, 0.14f, 0.22f, 0.24f);
    return c;
}

QColor ThemeColors::iconTileFill() {
    static const QColor c = QColor::fromRgbF(0.05f, 0.06f, 0.08f, 0.96f);
    return c;
}

QColor ThemeColors::systemColor(SystemColor color) {
    const RgbaComponents c = systemColorComponents(color);
    return QColor::fromRgbF(static_cast<float>(c.red), static_cast<float>(c.green), static_cast<float>(c.blue),
                            static_cast<float>(c.alpha));
}

std::optional<QColor> ThemeColors::scaledSaturationBrightness(const QColor& color, double s, double b) {
    if (!color.isValid()) return std::nullopt;
    const QColor rgb = color.toRgb();
    float hue = 0, saturation = 0, value = 0, alpha = 0;
    rgb.getHsvF(&hue, &saturation, &value, &alpha);
    // Qt reports hue -1 for a grey. Using 0 adds no red tint, because the grey's saturation is 0
    // and stays 0 after the multiplication.
    if (hue < 0) hue = 0;  // achromatic colours have no hue
    // Clamping flattens bright accents: brightness 0.9 times 1.42 is 1.278 and becomes 1. Alpha is
    // passed on unscaled.
    return QColor::fromHsvF(hue, static_cast<float>(clampUnit(saturation * s)), static_cast<float>(clampUnit(value * b)), alpha);
}

QGradientStops ThemeColors::accentGradientStops(const QColor& accent) {
    QGradientStops stops;
    // An invalid accent skips the loop and goes straight to the opacity ramp.
    bool derived = accent.isValid();
    for (std::size_t i = 0; i < kStopFactors.size() && derived; ++i) {
        const auto c = scaledSaturationBrightness(accent, kStopFactors[i].first, kStopFactors[i].second);
        if (!c) {
            derived = false;
            break;
        }
        stops.append({kStopLocations[i], *c});
    }
    if (derived) return stops;
    // Removes stops added before a failed conversion, since the ramp below appends a full set of
    // its own.
    stops.clear();
    for (std::size_t i = 0; i < kStopLocations.size(); ++i) stops.append({kStopLocations[i], fadedColor(accent, kFallbackStopOpacities[i])});
    return stops;
}

QList<QColor> ThemeColors::accentRingColors(const QColor& accent) {
    QList<QColor> colors;
    for (const auto& [s, b] : kRingFactors) {
        const auto c = accent.isValid() ? scaledSaturationBrightness(accent, s, b) : std::nullopt;
        if (!c) {
            // Colours already derived are dropped first, so the ring has four entries on either
            // path.
            colors.clear();
            for (double opacity : kFallbackRingOpacities) colors.append(fadedColor(accent, opacity));
            return colors;
        }
        colors.append(*c);
    }
    return colors;
}

QConicalGradient ThemeColors::accentRingGradient(const QColor& accent, const QPointF& center) {
    // Start at the top (90° in Qt's counter-clockwise angles); position p on screen clockwise is
    // 1 - p counter-clockwise.
    QConicalGradient gradient(center, 90.0);
    const QList<QColor> colors = accentRingColors(accent);
    const qsizetype n = colors.size();
    for (qsizetype i = 0; i < n; ++i) {
        // Four colours sit at 0, 1/3, 2/3 and 1 clockwise, which become 1, 2/3, 1/3 and 0 for Qt.
        // The first and last colours therefore meet at the top. The guard avoids dividing by zero
        // for a single colour.
        const double clockwise = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0.0;
        gradient.setColorAt(1.0 - clockwise, colors[i]);
    }
    return gradient;
}

QVariantList ThemeColors::gradientStops(const QColor& accent) const {
    QVariantList out;
    // QML reads the two parts by these key names, so renaming one breaks its readers.
    for (const auto& stop : accentGradientStops(accent)) out.append(QVariantMap{{u"position"_s, stop.first}, {u"color"_s, stop.second}});
    return out;
}

QVariantList ThemeColors::ringColors(const QColor& accent) const {
    QVariantList out;
    for (const QColor& c : accentRingColors(accent)) out.append(c);
    return out;
}

QColor ThemeColors::withOpacity(const QColor& color, double opacity) const { return fadedColor(color, opacity); }

QColor ThemeColors::scaled(const QColor& color, double saturationFactor, double brightnessFactor) const {
    // An invalid colour stands for the missing value here, as the QML form returns a plain colour.
    return scaledSaturationBrightness(color, saturationFactor, brightnessFactor).value_or(QColor());
}

}  // namespace velmoras
