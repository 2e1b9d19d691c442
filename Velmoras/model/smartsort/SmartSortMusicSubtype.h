/*
 * Defines the kinds of audio file, ties each to a French raw string, and declares the function
 * that picks one.
 */
#pragma once

#include "Velmoras/model/RawEnum.h"

#include <QHashFunctions>

#include <QString>

#include <cstdint>

namespace velmoras {

// What kind of sound an audio file holds, told by its name.
enum class SmartSortMusicSubtype : std::uint8_t { voiceMemo, recording, music, general };

template <>
struct RawValues<SmartSortMusicSubtype> {
    static constexpr std::array cases{
        RawCase{SmartSortMusicSubtype::voiceMemo, u"Mémo vocal"},
        RawCase{SmartSortMusicSubtype::recording, u"Enregistrement"},
        RawCase{SmartSortMusicSubtype::music, u"Musique"},
        RawCase{SmartSortMusicSubtype::general, u"Audio"},
    };
};
// Stops the build if the table and the enum fall out of step.
static_assert(rawCasesInDeclarationOrder<SmartSortMusicSubtype>());

// Hashes the raw string, so the result does not depend on an enumerator's position.
inline size_t qHash(SmartSortMusicSubtype value, size_t seed = 0) { return qHash(rawValue(value), seed); }

SmartSortMusicSubtype detectSmartSortMusicSubtype(const QString& fileName, const QString& fileExtension);

}  // namespace velmoras
