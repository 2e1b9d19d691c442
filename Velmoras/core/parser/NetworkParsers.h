#pragma once

#include "Velmoras/core/parser/ResultRow.h"

#include <QList>
#include <QString>

namespace velmoras::OutputParser {

// Public address, DNS resolvers (scutil --dns), ping latency and interface count (ifconfig) of
// the network diagnostic. Never empty.
QList<ResultRow> parseNetworkDiagnostic(const QString& output);

// Established connections, listening ports and the applications that hold connections (lsof).
// At least two rows.
QList<ResultRow> parseActiveConnections(const QString& output);

// The custom DNS configuration: its confirmation and the resolver pair it applies. At least two
// rows.
QList<ResultRow> parseCustomDNS(const QString& output);

// Capacities, responsiveness and idle latency of networkQuality. Never empty.
QList<ResultRow> parseNetworkQuality(const QString& output);

// The resolver pair the custom DNS action applies: Cloudflare's public resolver first, Google's as
// fallback.
QString customDnsPrimaryResolver();
QString customDnsFallbackResolver();

// "Mis à jour (" followed by the resolver pair and ")".
QString customDnsUpdatedValue();

}  // namespace velmoras::OutputParser
