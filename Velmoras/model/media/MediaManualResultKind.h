#pragma once

#include "Velmoras/model/RawEnum.h"

namespace velmoras {

// Which studio tool produced the result card on show.
// Raw values are the case names, compared exactly.
enum class MediaManualResultKind { gifStudio, iconComposer };

template <>
struct RawValues<MediaManualResultKind> {
    static constexpr std::array cases{
        RawCase{MediaManualResultKind::gifStudio, u"gifStudio"},
        RawCase{MediaManualResultKind::iconComposer, u"iconComposer"},
    };
};
static_assert(rawCasesInDeclarationOrder<MediaManualResultKind>());

}  // namespace velmoras
