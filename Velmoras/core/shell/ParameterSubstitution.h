#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace velmoras {

// Fills the placeholders of a catalogue command line: any name between double braces, up to the
// first closing pair ("{{DISK_TARGET_MOUNT}}", "{{a-b}}"), replaced when the map has that exact
// name. Each value is quoted for the shell context in which its placeholder stands: bare (the
// value becomes one single-quoted word), inside single quotes (every quote of the value written
// '"'"': close the quotes, a double-quoted quote, reopen) or inside double quotes ('\',
// '"', '$' and '`' escaped), also inside "$(...)" and "(...)". A placeholder in any other
// context (a comment, an ANSI-C "$'...'" string, a backquoted command) is left in place, as is a
// placeholder without a value in the map, so placeholderNames reports it and the line never runs.
QString substituteParameters(const QString& command, const QMap<QString, QString>& parameters);

// The distinct placeholder names of letters, digits and underscores still present in the
// command, sorted; empty when none is left.
QStringList placeholderNames(const QString& command);

}  // namespace velmoras
