#pragma once

#include "Velmoras/core/parser/ResultRow.h"

#include <QList>
#include <QString>

namespace velmoras::OutputParser {

// VPN configurations (scutil --nc list) and active tunnel interfaces (ifconfig). Never empty.
QList<ResultRow> parseVPNConnections(const QString& output);

// Known adware locations, code-injection plug-ins of the SIMBL family and installed
// configuration profiles, from one mixed output. Never empty.
QList<ResultRow> parseKnownMalwareChecks(const QString& output);

// The text lower-cased with diacritics and character width folded away ("Détecté" → "detecte").
QString foldedForComparison(const QString& text);

}  // namespace velmoras::OutputParser
