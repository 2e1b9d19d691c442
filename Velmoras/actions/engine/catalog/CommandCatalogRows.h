#pragma once

// The rows of the reference command catalogue, as constant tables: the command, the example
// (none where it is the command itself), the risk label, the category and the description in
// both languages.

#include "Velmoras/model/ActionCategory.h"
#include "Velmoras/model/ActionRisk.h"

#include <span>

namespace velmoras::catalog {

struct CommandCatalogRow {
    const char16_t* command;
    const char16_t* example;  // nullptr: the example is the command
    ActionRisk risk;
    ActionCategory category;
    const char16_t* french;
    const char16_t* english;
};

std::span<const CommandCatalogRow> commandCatalogRows1To64();
std::span<const CommandCatalogRow> commandCatalogRows65To126();

}  // namespace velmoras::catalog
