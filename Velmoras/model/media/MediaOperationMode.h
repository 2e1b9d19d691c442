#pragma once

#include "Velmoras/model/RawEnum.h"

namespace velmoras {

// Whether a media job compresses a file in its own format or converts it to another format.
// Raw values are the case names, compared exactly.
enum class MediaOperationMode { compress, convert };

template <>
struct RawValues<MediaOperationMode> {
    static constexpr std::array cases{
        RawCase{MediaOperationMode::compress, u"compress"},
        RawCase{MediaOperationMode::convert, u"convert"},
    };
};
static_assert(rawCasesInDeclarationOrder<MediaOperationMode>());

}  // namespace velmoras
