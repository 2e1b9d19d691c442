#pragma once

#include <QByteArray>

#include <optional>

namespace velmoras {

// Whether a switch's check printed that it is on: the output decoded as UTF-8 (undecodable
// output counts as empty), trimmed and lower-cased, is "1", "true" or "yes".
bool isToggleOutputOn(const QByteArray& output);

// The state a check of the Linux table printed: on for "1", "true" or "yes", off for "0",
// "false" or "no" (decoded and compared as above); no answer for anything else.
std::optional<bool> toggleOutputState(const QByteArray& output);

}  // namespace velmoras
