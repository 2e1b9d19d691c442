#pragma once

#include <QString>

#include <optional>

namespace velmoras {

// The named colours of the system palette that records refer to. The concrete components of a
// named colour belong to the palette (AccentColor::rgba), not to the record that names it.
enum class SystemColor {
    accent,  // the user's accent colour (blue by default)
    blue,
    brown,
    cyan,
    gray,
    green,
    indigo,
    mint,
    orange,
    pink,
    purple,
    red,
    teal,
    yellow,
};

// Red, green, blue and alpha components between 0 and 1 (sRGB).
struct RgbaComponents {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    bool operator==(const RgbaComponents&) const = default;
};

// An accent colour: either a named system colour or a fixed sRGB colour. Records keep the colour
// as stated (so a named colour stays named and follows the palette); the interface layer asks for
// the components or the "#AARRGGBB" text that QML colour properties accept.
class AccentColor {
public:
    // A fixed sRGB colour, fully opaque unless alpha says otherwise.
    static AccentColor srgb(double red, double green, double blue, double alpha = 1.0);
    static AccentColor system(SystemColor color);

    // Black, fully opaque.
    AccentColor() = default;

    bool isSystemColor() const { return m_system.has_value(); }
    std::optional<SystemColor> systemColor() const { return m_system; }

    // The components as drawn. Named colours take the palette of the dark appearance, the only
    // appearance of the application.
    RgbaComponents rgba() const;

    // "#AARRGGBB" in upper-case hexadecimal digits, the form QML colour properties accept.
    QString argbHex() const;

    bool operator==(const AccentColor&) const = default;

private:
    std::optional<SystemColor> m_system;
    RgbaComponents m_components;
};

// The palette's components of a named colour in the dark appearance.
RgbaComponents systemColorComponents(SystemColor color);

}  // namespace velmoras
