#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace velmoras {

// The icon set the interface ships: the one table from symbol name to the SVG file that draws
// it (files in the Velmoras.Ui module's icons folder, drawn in `currentColor`).
class SymbolIconSet final {
public:
    SymbolIconSet() = delete;

    // Symbol name → file name (without folder).
    static const QHash<QString, QString>& table();
    static QStringList names();
    // The resource path of the file drawing `name` after resolution (resolvedSymbolName with
    // `fallback`); the question-mark icon when nothing matches.
    static QString resourcePathFor(const QString& name, const QString& fallback = QStringLiteral("questionmark.circle"));
    // Adds the set's names to the drawable symbols of the model (SymbolCatalog); idempotent.
    static void registerWithCatalog();
};

}  // namespace velmoras
