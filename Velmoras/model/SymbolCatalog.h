#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace velmoras {

// The symbol names the application can draw. There is no system symbol catalogue here, so the
// set is ours: the built-in names (every symbol the model's tables use, their replacements and
// the generic fallbacks) plus whatever the interface's icon set registers at start-up. Names
// that the icon set does not have stay out, so that resolvedSymbolName replaces them.
// Every function is callable from any thread.
class SymbolCatalog final {
public:
    SymbolCatalog() = delete;

    // The names known without any registration.
    static const QSet<QString>& builtInNames();

    // Adds names to the catalogue for the rest of the run (the icon set calls this once it knows
    // which symbols it ships). Empty names are ignored.
    static void registerNames(const QStringList& names);

    // Every available name: the built-in ones and the registered ones, or the override of a
    // ScopedSymbolCatalog while one is alive.
    static QSet<QString> availableNames();

    // Whether a symbol of that name can be drawn. False for the empty name.
    static bool contains(QStringView name);
};

// True when `name` is not empty and the catalogue can draw the symbol of that name.
bool isSymbolAvailable(QStringView name);

// Replaces the whole catalogue by the given names while it lives (tests). Scopes nest: the
// previous catalogue comes back when the scope ends.
class ScopedSymbolCatalog final {
public:
    explicit ScopedSymbolCatalog(const QSet<QString>& names);
    ~ScopedSymbolCatalog();

    ScopedSymbolCatalog(const ScopedSymbolCatalog&) = delete;
    ScopedSymbolCatalog& operator=(const ScopedSymbolCatalog&) = delete;

private:
    std::optional<QSet<QString>> m_previous;
};

}  // namespace velmoras
