#pragma once

#include "Velmoras/model/RawEnum.h"

namespace velmoras {

// State of one row of the processing queue. paused: the queue was paused while the job ran.
// Raw values are the case names, compared exactly.
enum class MediaQueueItemState { queued, running, paused, done, failed, cancelled };

template <>
struct RawValues<MediaQueueItemState> {
    static constexpr std::array cases{
        RawCase{MediaQueueItemState::queued, u"queued"},
        RawCase{MediaQueueItemState::running, u"running"},
        RawCase{MediaQueueItemState::paused, u"paused"},
        RawCase{MediaQueueItemState::done, u"done"},
        RawCase{MediaQueueItemState::failed, u"failed"},
        RawCase{MediaQueueItemState::cancelled, u"cancelled"},
    };
};
static_assert(rawCasesInDeclarationOrder<MediaQueueItemState>());

}  // namespace velmoras
