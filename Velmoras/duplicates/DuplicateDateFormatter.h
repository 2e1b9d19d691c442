#pragma once

#include "Velmoras/model/MediumDateTimeFormatter.h"

namespace velmoras {

// The duplicate rows' dates use the screens' one medium date formatter.
using DuplicateDateFormatter = MediumDateTimeFormatter;

}  // namespace velmoras
