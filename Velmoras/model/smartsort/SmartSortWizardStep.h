/*
 * Ties each stage of the smart-sort wizard to a fixed integer, which also serves as its hash
 * input.
 */
#pragma once

#include "Velmoras/model/RawEnum.h"

#include <QHashFunctions>

#include <cstdint>

namespace velmoras {

// The five steps of the smart-sort wizard, with integer raw values 0 to 4.
enum class SmartSortWizardStep : std::uint8_t { chooseFolders, scanning, reviewResults, confirm, summary };

template <>
struct RawValues<SmartSortWizardStep> {
    static constexpr std::array cases{
        RawCase{SmartSortWizardStep::chooseFolders, 0}, RawCase{SmartSortWizardStep::scanning, 1},
        RawCase{SmartSortWizardStep::reviewResults, 2}, RawCase{SmartSortWizardStep::confirm, 3},
        RawCase{SmartSortWizardStep::summary, 4},
    };
};
// Stops the build if the table and the enum fall out of order.
static_assert(rawCasesInDeclarationOrder<SmartSortWizardStep>());

// The leading :: picks Qt's global overload for int, past the qHash overloads of this namespace.
inline size_t qHash(SmartSortWizardStep value, size_t seed = 0) { return ::qHash(static_cast<int>(rawValue(value)), seed); }

}  // namespace velmoras
