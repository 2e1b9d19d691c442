#pragma once

#include "Velmoras/core/parser/ResultRow.h"

#include <QList>
#include <QString>

namespace velmoras::OutputParser {

// Current network, signal band, channel and networks in range (airport -I and -s). Never empty.
QList<ResultRow> parseWiFiInfo(const QString& output);

// One row per hardware port with its address (networksetup -listallhardwareports), the current
// Wi-Fi rate and network; the generic rows under "Interfaces réseau" when none of them is found.
QList<ResultRow> parseNetworkInterfaces(const QString& output);

}  // namespace velmoras::OutputParser
