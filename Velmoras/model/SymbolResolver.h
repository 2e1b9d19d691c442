#pragma once

#include <QHash>
#include <QString>

namespace velmoras {

// Newer symbols and the older symbols of similar meaning that stand in for them when the icon
// set lacks the newer one. Built once, on first use; read-only afterwards.
const QHash<QString, QString>& symbolReplacements();

// The symbol to draw for `name`: the name itself when available; else its replacement when the
// name is in the replacement table, or the caller's fallback when it is not (a listed symbol is
// never replaced by the fallback); when that is missing too, "questionmark.circle", or "circle"
// as the last resort. Callable from any thread.
QString resolvedSymbolName(const QString& name, const QString& fallback);

}  // namespace velmoras
