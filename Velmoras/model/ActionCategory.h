#pragma once

#include "Velmoras/model/AccentColor.h"
#include "Velmoras/model/RawEnum.h"

#include <QHashFunctions>
#include <QString>

namespace velmoras {

// The sidebar categories of the action catalogue, in display order. The raw values are fixed
// texts (mostly French, "Background Items" English, "Diagnostic" singular) and serve as identity;
// the display titles belong to the screens.
enum class ActionCategory {
    diagnostics,
    cleanup,
    caches,
    ram,
    snapshots,
    apps,
    finder,
    power,
    network,
    security,
    services,
    maintenance,
    tweaks,
    applesilicon,
    macos26,
    backgroundItems,
    storage,
    developer,
    display,
    input,
    safari,
    timeMachine,
};

template <>
struct RawValues<ActionCategory> {
    static constexpr std::array cases{
        RawCase{ActionCategory::diagnostics, u"Diagnostic"},
        RawCase{ActionCategory::cleanup, u"Nettoyage"},
        RawCase{ActionCategory::caches, u"Caches"},
        RawCase{ActionCategory::ram, u"Mémoire RAM"},
        RawCase{ActionCategory::snapshots, u"Snapshots"},
        RawCase{ActionCategory::apps, u"Applications"},
        RawCase{ActionCategory::finder, u"Finder & UI"},
        RawCase{ActionCategory::power, u"Énergie"},
        RawCase{ActionCategory::network, u"Réseau"},
        RawCase{ActionCategory::security, u"Sécurité"},
        RawCase{ActionCategory::services, u"Services"},
        RawCase{ActionCategory::maintenance, u"Maintenance"},
        RawCase{ActionCategory::tweaks, u"Tweaks macOS"},
        RawCase{ActionCategory::applesilicon, u"Apple Silicon"},
        RawCase{ActionCategory::macos26, u"macOS 26 / Tahoe"},
        RawCase{ActionCategory::backgroundItems, u"Background Items"},
        RawCase{ActionCategory::storage, u"Stockage"},
        RawCase{ActionCategory::developer, u"Développeur"},
        RawCase{ActionCategory::display, u"Affichage & Polices"},
        RawCase{ActionCategory::input, u"Clavier & Saisie"},
        RawCase{ActionCategory::safari, u"Safari"},
        RawCase{ActionCategory::timeMachine, u"Time Machine"},
    };
};
static_assert(rawCasesInDeclarationOrder<ActionCategory>());
static_assert(caseCount<ActionCategory>() == 22);

// Hashes by raw value.
inline size_t qHash(ActionCategory category, size_t seed = 0) noexcept {
    return qHash(rawValue(category), seed);
}

// The category's accent colour: a named system colour or a fixed, fully opaque sRGB colour.
AccentColor color(ActionCategory category);

// The symbol the category wants, before resolution.
QString wantedIconName(ActionCategory category);

// The category's symbol as drawn: the wanted symbol resolved with the fallback
// "square.grid.2x2.fill".
QString iconName(ActionCategory category);

}  // namespace velmoras
