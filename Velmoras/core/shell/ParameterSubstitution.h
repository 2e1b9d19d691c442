#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace velmoras {

// Fills the placeholders of a catalogue command line: a name of letters, digits and underscores
// between double braces ("{{DISK_TARGET_MOUNT}}"). Each value is quoted for the shell context in
// which its placeholder stands: bare (the value becomes one single-quoted word), inside single
// quotes (every quote of the value closed, escaped and reopened) or inside double quotes ('\',
// '"', '$' and '`' escaped), also inside "$(...)" and "(...)". A placeholder in any other
// context (a comment, an ANSI-C "$'...'" string, a backquoted command) is left in place, as is a
// placeholder without a value in the map, so placeholderNames reports it and the line never runs.
QString substituteParameters(const QString& command, const QMap<QString, QString>& parameters);

// The distinct placeholder names still present in the command, sorted; empty when none is left.
QStringList placeholderNames(const QString& command);

}  // namespace velmoras
