/*
 * Defines the stages a classification can come from and ties each to the string it is saved under.
 * The table of raw values links the two, and the hash is taken from the string.
 */
#pragma once

#include "Velmoras/model/RawEnum.h"

#include <QHashFunctions>

#include <cstdint>

namespace velmoras {

// The stage that produced a classification; stored by its raw value (the case name).
enum class SmartSortClassificationSource : std::uint8_t {
    filename,
    deterministicContent,
    keywordScore,
    mlText,
    ocrVision,
    ocrTesseract,
    avMetadata,
    foundationModel,
    spotlightHint,
    fallbackManual,
    userOverride,
};

template <>
struct RawValues<SmartSortClassificationSource> {
    using S = SmartSortClassificationSource;
    // These strings end up in saved decisions, so changing one makes records that hold the old
    // string fail to load.
    static constexpr std::array cases{
        RawCase{S::filename, u"filename"},
        RawCase{S::deterministicContent, u"deterministicContent"},
        RawCase{S::keywordScore, u"keywordScore"},
        RawCase{S::mlText, u"mlText"},
        RawCase{S::ocrVision, u"ocrVision"},
        RawCase{S::ocrTesseract, u"ocrTesseract"},
        RawCase{S::avMetadata, u"avMetadata"},
        RawCase{S::foundationModel, u"foundationModel"},
        RawCase{S::spotlightHint, u"spotlightHint"},
        RawCase{S::fallbackManual, u"fallbackManual"},
        RawCase{S::userOverride, u"userOverride"},
    };
};
// Stops the build when the table no longer lines up with the enum, so add a new case to both, at
// the same position.
static_assert(rawCasesInDeclarationOrder<SmartSortClassificationSource>());

inline size_t qHash(SmartSortClassificationSource value, size_t seed = 0) { return qHash(rawValue(value), seed); }

}  // namespace velmoras
