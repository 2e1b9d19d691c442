#pragma once

#include <QString>

namespace velmoras {

// The public resolver of the network troubleshooting: its two addresses and the host name the
// resolution probe looks up (checked before use; defaults when unset or invalid).
inline const QString diagnosticsDnsPrimaryDefaultsKey = QStringLiteral("velmora.diagnostics.dnsPrimary");
inline const QString diagnosticsDnsSecondaryDefaultsKey = QStringLiteral("velmora.diagnostics.dnsSecondary");
inline const QString diagnosticsDnsProbeHostDefaultsKey = QStringLiteral("velmora.diagnostics.dnsProbeHost");

}  // namespace velmoras
