/*
 * Builds colours that carry either a palette name or fixed components, and turns them into numbers
 * and hexadecimal text. A named colour is looked up in the palette table at each rgba() call, and
 * argbHex() goes through rgba(), so both follow the table. Fixed components are stored as given
 * and limited to 0 to 1 only when the text is made.
 */
#include "Velmoras/model/AccentColor.h"

#include <algorithm>
#include <cmath>

namespace velmoras {

namespace {

RgbaComponents bytes(int red, int green, int blue) {
    return {red / 255.0, green / 255.0, blue / 255.0, 1.0};
}

QString hexByte(double component) {
    // NaN is replaced first because std::clamp would let it through to the rounding. A component
    // of 0.6 gives 153, written "99", and 1.7 gives "FF".
    const double clamped = std::clamp(std::isnan(component) ? 0.0 : component, 0.0, 1.0);
    const int value = static_cast<int>(std::lround(clamped * 255.0));
    return QString::number(value, 16).rightJustified(2, u'0').toUpper();
}

}  // namespace

AccentColor AccentColor::srgb(double red, double green, double blue, double alpha) {
    AccentColor color;
    color.m_components = {red, green, blue, alpha};
    return color;
}

AccentColor AccentColor::system(SystemColor named) {
    AccentColor color;
    color.m_system = named;
    color.m_components = systemColorComponents(named);
    return color;
}

RgbaComponents AccentColor::rgba() const {
    return m_system ? systemColorComponents(*m_system) : m_components;
}

QString AccentColor::argbHex() const {
    const RgbaComponents c = rgba();
    // Alpha comes first, so the system blue reads "#FF0A84FF".
    return u'#' + hexByte(c.alpha) + hexByte(c.red) + hexByte(c.green) + hexByte(c.blue);
}

RgbaComponents systemColorComponents(SystemColor color) {
    switch (color) {
        // Both names draw alike, yet the two AccentColor values stay unequal because equality
        // compares the name too.
        case SystemColor::accent:
        case SystemColor::blue: return bytes(10, 132, 255);
        case SystemColor::brown: return bytes(172, 142, 104);
        case SystemColor::cyan: return bytes(100, 210, 255);
        case SystemColor::gray: return bytes(152, 152, 157);
        case SystemColor::green: return bytes(48, 209, 88);
        case SystemColor::indigo: return bytes(94, 92, 230);
        case SystemColor::mint: return bytes(99, 230, 226);
        case SystemColor::orange: return bytes(255, 159, 10);
        case SystemColor::pink: return bytes(255, 55, 95);
        case SystemColor::purple: return bytes(191, 90, 242);
        case SystemColor::red: return bytes(255, 69, 58);
        case SystemColor::teal: return bytes(64, 200, 224);
        case SystemColor::yellow: return bytes(255, 214, 10);
    }
    return bytes(10, 132, 255);
}

}  // namespace velmoras
