#pragma once

#include "Velmoras/model/RawEnum.h"

#include <QHashFunctions>

namespace velmoras {

// Risk level of an action or a repair; decides the confirmation asked before a run. The raw
// values are stored and compared exactly (the accented "é" included); the identity of a level is
// its raw value.
enum class ActionRisk { safe, advanced, aggressive };

template <>
struct RawValues<ActionRisk> {
    static constexpr std::array cases{
        RawCase{ActionRisk::safe, u"Safe"},
        RawCase{ActionRisk::advanced, u"Avancé"},
        RawCase{ActionRisk::aggressive, u"Agressif"},
    };
};
static_assert(rawCasesInDeclarationOrder<ActionRisk>());

// Hashes by raw value.
inline size_t qHash(ActionRisk risk, size_t seed = 0) noexcept {
    return qHash(rawValue(risk), seed);
}

}  // namespace velmoras
