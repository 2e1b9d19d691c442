#pragma once

#include "Velmoras/model/InstalledApp.h"
#include "Velmoras/model/UninstallCandidate.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

// The uninstall tab's decisions, one plain function each: what the list pane, the rows, the
// detail pane and the sheets show. The views only draw what these return.
namespace velmoras::uninstalltab {

inline constexpr double listWidthMin = 200;
inline constexpr double listWidthMax = 500;
inline constexpr double listWidthDefault = 280;
inline constexpr int traceSearchMinLength = 3;
inline constexpr int expectedUninstallSeconds = 300;
inline const QString rollbackTriggerWord = QStringLiteral("RESTAURER");

// The list pane's width: 280 for a stored value that is not finite, else clamped to 200...500.
double resolvedListWidth(double stored);
// The width while dragging the divider: the start width moved by the translation, clamped.
double draggedListWidth(double startWidth, double translation);

// The applications whose name, bundle id and path together hold every word of the search, in
// the list's order; the whole list for a blank search.
bool appMatchesSearch(const InstalledApp& app, const QStringList& tokens);
QList<InstalledApp> filteredApps(const QList<InstalledApp>& apps, const QString& search);

// A system application: shown dimmed, locked and not selectable.
bool isProtectedAppPath(const QString& path);
// "Homebrew Cask", "Homebrew Formula", "Paquet Debian"/"Debian package", "Flatpak", or empty.
QString sourceBadge(const InstalledAppInstallSource& source, bool french);
// The card's source text: "Standard", or the badge with the package's name in parentheses.
QString installSourceText(const InstalledAppInstallSource& source, bool french);
// "N/A" below one byte, else the file-size text.
QString sizeText(qint64 bytes, bool french);
// "v" and the version, or the bundle id without a version.
QString detailLine(const InstalledApp& app);

// What the list pane shows under its header.
enum class ListContent { loading, list, empty };
ListContent listContent(bool isScanning, bool hasApps, bool hasResults);
QString emptyStateText(const QString& query, bool french);
// User-perceived characters of the trimmed query.
int graphemeCount(const QString& text);
bool traceSearchEnabled(const QString& query, bool isScanning, bool isRunning, bool uninstallBusy);

bool canUninstall(bool isRunning, bool uninstallBusy, qsizetype selectedCount);
bool detailsEnabled(qsizetype residualCount, bool isScanning, bool uninstallBusy);
// A row may start a scan: not a system application, and no removal running (a tap would cancel
// it half-way; a running scan may be replaced).
bool rowTapStartsScan(const InstalledApp& app, bool uninstallBusy, bool isScanning);

// The kind of a residual: a symbol name and a colour name ("purple" or "secondary").
struct ResidualKind {
    QString symbol;
    QString color;
    friend bool operator==(const ResidualKind&, const ResidualKind&) = default;
};
ResidualKind residualKindSymbol(const QString& path);
// The path with a leading "~" expanded, standardised.
QString normalizedResidualPath(const QString& path);

// "93%" for 0.934: truncated, never rounded.
QString percentText(double progress);
// The action row's count: "3/12 sélectionné(s)".
QString selectionCountText(qsizetype selected, qsizetype total, bool french);

// The rollback sheet's word: trimmed, upper-cased, equal to "RESTAURER", and acknowledged.
bool canConfirmRollback(bool acknowledged, const QString& token);

// The detail sheet's paths: normalised, distinct, trashable, sorted by code point.
QStringList selectableResidualPaths(const QList<UninstallCandidate>& residuals,
                                    const std::function<bool(const QString&)>& isTrashable);
// The home folder's beginning shown as "~".
QString displayPath(const QString& normalizedPath, const QString& home);

// What an application row draws as its icon: an icon file that is there as a file URL, a folder
// (a bundle) through the file-icon provider, an icon-theme name through the provider's theme
// lookup (with a neutral application symbol when the theme lacks it); empty otherwise.
QString appIconSource(const std::optional<QString>& icon);

// Drops the given paths (normalised) from a residual list and a selection; the rest keeps its
// order. Gives whether anything changed.
bool removeResidualPaths(QList<UninstallCandidate>& residuals, QSet<QString>& selection, const QStringList& paths);

}  // namespace velmoras::uninstalltab
