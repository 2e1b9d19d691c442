#pragma once

#include <QString>

// The user-defaults keys of the actions tool. Readers take their key from here.

namespace velmoras {

// The HTTPS address whose plain-text answer is the caller's public IP address, used by the
// network diagnosis. Only an https address without blanks is taken; anything else means the
// default below.
inline const QString publicIPEchoURLDefaultsKey = QStringLiteral("velmora.network.publicIPEchoURL");

inline QString defaultPublicIPEchoURL() { return QStringLiteral("https://api.ipify.org"); }

}  // namespace velmoras
