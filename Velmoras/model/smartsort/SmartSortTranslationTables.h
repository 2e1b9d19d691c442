#pragma once

#include <array>
#include <span>

namespace velmoras {

// A French phrase or word (normalised form) and its English equivalents (unused slots null).
struct SmartSortTranslation {
    const char16_t* french;
    std::array<const char16_t*, 3> english;
};

std::span<const SmartSortTranslation> smartSortPhraseTranslationRows();
std::span<const SmartSortTranslation> smartSortWordTranslationRows();

}  // namespace velmoras
