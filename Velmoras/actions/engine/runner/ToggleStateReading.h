#pragma once

#include <QByteArray>

namespace velmoras {

// Whether a switch's check printed that it is on: the output decoded as UTF-8 (undecodable
// output counts as empty), trimmed and lower-cased, is "1", "true" or "yes".
bool isToggleOutputOn(const QByteArray& output);

}  // namespace velmoras
