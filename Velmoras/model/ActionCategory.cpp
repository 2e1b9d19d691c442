/*
 * Gives each action category its colour and its symbol through two switches over the enumeration.
 * The colour is returned as a palette name or as fixed components, and iconName() passes the
 * wanted symbol through the resolver before handing it out. Neither switch has a default label, so
 * a compiler that warns about unhandled enumerators can point out a category added to the header
 * but not here. The returns after the switches serve values outside the enumeration.
 */
#include "Velmoras/model/ActionCategory.h"

#include "Velmoras/model/SymbolResolver.h"

using namespace Qt::StringLiterals;

namespace velmoras {

// Thirteen categories take a palette name, and between them they use each name except accent
// exactly once. The other nine have fixed components, so a new category that took a palette name
// other than accent would share its colour with an existing one.
AccentColor color(ActionCategory category) {
    switch (category) {
        case ActionCategory::diagnostics: return AccentColor::system(SystemColor::blue);
        case ActionCategory::cleanup: return AccentColor::system(SystemColor::orange);
        case ActionCategory::caches: return AccentColor::system(SystemColor::yellow);
        // Alpha is left at its default of 1, so this colour is written "#FF9933FF" by argbHex().
        // Being fixed, it does not change when the palette table does.
        case ActionCategory::ram: return AccentColor::srgb(0.6, 0.2, 1.0);
        case ActionCategory::snapshots: return AccentColor::system(SystemColor::teal);
        case ActionCategory::apps: return AccentColor::system(SystemColor::purple);
        case ActionCategory::finder: return AccentColor::system(SystemColor::cyan);
        case ActionCategory::power: return AccentColor::system(SystemColor::green);
        case ActionCategory::network: return AccentColor::system(SystemColor::indigo);
        case ActionCategory::security: return AccentColor::system(SystemColor::red);
        case ActionCategory::services: return AccentColor::system(SystemColor::gray);
        case ActionCategory::maintenance: return AccentColor::system(SystemColor::brown);
        case ActionCategory::tweaks: return AccentColor::system(SystemColor::pink);
        case ActionCategory::applesilicon: return AccentColor::srgb(0.0, 0.78, 0.45);
        case ActionCategory::macos26: return AccentColor::srgb(0.4, 0.6, 1.0);
        case ActionCategory::backgroundItems: return AccentColor::system(SystemColor::mint);
        case ActionCategory::storage: return AccentColor::srgb(0.9, 0.55, 0.1);
        case ActionCategory::developer: return AccentColor::srgb(0.15, 0.65, 0.55);
        case ActionCategory::display: return AccentColor::srgb(0.45, 0.35, 0.85);
        case ActionCategory::input: return AccentColor::srgb(0.1, 0.7, 0.7);
        case ActionCategory::safari: return AccentColor::srgb(0.0, 0.48, 1.0);
        case ActionCategory::timeMachine: return AccentColor::srgb(0.2, 0.7, 0.4);
    }
    // Accent has the same components as blue, so this fallback looks like diagnostics on screen
    // without comparing equal to it.
    return AccentColor::system(SystemColor::accent);
}

QString wantedIconName(ActionCategory category) {
    switch (category) {
        case ActionCategory::diagnostics: return u"stethoscope"_s;
        case ActionCategory::cleanup: return u"trash.fill"_s;
        case ActionCategory::caches: return u"archivebox.fill"_s;
        case ActionCategory::ram: return u"memorychip.fill"_s;
        case ActionCategory::snapshots: return u"clock.arrow.2.circlepath"_s;
        case ActionCategory::apps: return u"app.badge.fill"_s;
        case ActionCategory::finder: return u"folder.fill"_s;
        case ActionCategory::power: return u"bolt.fill"_s;
        case ActionCategory::network: return u"network"_s;
        case ActionCategory::security: return u"lock.shield.fill"_s;
        case ActionCategory::services: return u"gearshape.2.fill"_s;
        case ActionCategory::maintenance: return u"wrench.and.screwdriver.fill"_s;
        case ActionCategory::tweaks: return u"slider.horizontal.3"_s;
        case ActionCategory::applesilicon: return u"cpu.fill"_s;
        case ActionCategory::macos26: return u"sparkles"_s;
        case ActionCategory::backgroundItems: return u"rectangle.3.group.fill"_s;
        case ActionCategory::storage: return u"internaldrive.fill"_s;
        case ActionCategory::developer: return u"hammer.fill"_s;
        case ActionCategory::display: return u"textformat.size"_s;
        case ActionCategory::input: return u"keyboard.fill"_s;
        case ActionCategory::safari: return u"safari.fill"_s;
        case ActionCategory::timeMachine: return u"externaldrive.connected.to.line.below.fill"_s;
    }
    // This is the same name that iconName() passes as its fallback. Change the two together, or a
    // value outside the enumeration and a symbol that falls back would show different pictures.
    return u"square.grid.2x2.fill"_s;
}

QString iconName(ActionCategory category) {
    return resolvedSymbolName(wantedIconName(category), u"square.grid.2x2.fill"_s);
}

}  // namespace velmoras
