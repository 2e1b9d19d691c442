/*
 * Decides what the uninstall tab shows and allows, from plain values passed in. Widths, texts and
 * enabled flags are computed without any stored state, so the same arguments give the same answer
 * except where the disk, the home folder or a callback is consulted. Residual paths are normalised
 * before they are compared, so that different spellings of one path count as one. Only
 * removeResidualPaths changes its arguments; the other functions return new values.
 */
#include "Velmoras/uninstall/tab/UninstallTabRules.h"

#include "Velmoras/core/files/PathNormalization.h"
#include "Velmoras/model/ByteCountFormatter.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QUrl>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace velmoras::uninstalltab {

double resolvedListWidth(double stored) {
    // This test must come before the clamp: NaN compares false with both bounds and would pass
    // through std::clamp unchanged. An infinite value also gives the default, not the nearest
    // bound.
    if (!std::isfinite(stored)) return listWidthDefault;
    return std::clamp(stored, listWidthMin, listWidthMax);
}

double draggedListWidth(double startWidth, double translation) {
    // From 280, a translation of 300 gives 580 and is held at 500; one of -100 gives 180 and is
    // held at 200. If the sum is not finite, the start width is used instead.
    const double moved = startWidth + translation;
    if (!std::isfinite(moved)) return resolvedListWidth(startWidth);
    return std::clamp(moved, listWidthMin, listWidthMax);
}

bool appMatchesSearch(const InstalledApp& app, const QStringList& tokens) {
    // The text searched is lower case, so the tokens must be lower case already, as filteredApps
    // makes them. Words may match in different fields and in any order.
    const QString haystack = (app.name + u' ' + app.bundleID + u' ' + app.path).toLower();
    return std::all_of(tokens.cbegin(), tokens.cend(), [&haystack](const QString& t) { return haystack.contains(t); });
}

QList<InstalledApp> filteredApps(const QList<InstalledApp>& apps, const QString& search) {
    const QString trimmed = search.trimmed();
    if (trimmed.isEmpty()) return apps;
    const QStringList tokens = trimmed.toLower().split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts);
    if (tokens.isEmpty()) return apps;
    QList<InstalledApp> out;
    for (const InstalledApp& app : apps)
        if (appMatchesSearch(app, tokens)) out.append(app);
    return out;
}

bool isProtectedAppPath(const QString& path) {
    // The two system prefixes of macOS; nothing on this system is a protected application.
    return path.startsWith(u"/System/Applications/"_s) || path.startsWith(u"/System/Library/"_s);
}

QString sourceBadge(const InstalledAppInstallSource& source, bool french) {
    using Kind = InstalledAppInstallSource::Kind;
    switch (source.kind) {
    case Kind::homebrewCask: return u"Homebrew Cask"_s;
    case Kind::homebrewFormula: return u"Homebrew Formula"_s;
    case Kind::systemPackage: return french ? u"Paquet Debian"_s : u"Debian package"_s;
    case Kind::flatpak: return u"Flatpak"_s;
    case Kind::regular: break;
    }
    return {};
}

QString installSourceText(const InstalledAppInstallSource& source, bool french) {
    const QString base = sourceBadge(source, french);
    if (base.isEmpty()) return u"Standard"_s;
    if (source.token.isEmpty()) return base;
    return base + u" ("_s + source.token + u')';
}

QString sizeText(qint64 bytes, bool french) {
    if (bytes < 1) return u"N/A"_s;
    return ByteCountFormatter::fileSize(bytes, french);
}

QString detailLine(const InstalledApp& app) {
    return app.version.isEmpty() ? app.bundleID : u"v"_s + app.version;
}

ListContent listContent(bool isScanning, bool hasApps, bool hasResults) {
    // The order matters: a rescan with applications already known skips the loading state and
    // keeps the list on show. Applications that are all filtered out give the empty state, even
    // during a scan.
    if (isScanning && !hasApps) return ListContent::loading;
    if (hasResults && hasApps) return ListContent::list;
    return ListContent::empty;
}

QString emptyStateText(const QString& query, bool french) {
    if (!query.trimmed().isEmpty()) return french ? u"Aucune app trouvée."_s : u"No app found."_s;
    return french ? u"Aucune application trouvée."_s : u"No application found."_s;
}

int graphemeCount(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, trimmed);
    // Starting at position 0, each boundary reached closes one character, and -1 comes after the
    // last. "abc" has boundaries at 1, 2 and 3, so the count is 3; an "e" followed by a combining
    // accent counts once.
    int count = 0;
    while (finder.toNextBoundary() != -1) ++count;
    return count;
}

bool traceSearchEnabled(const QString& query, bool isScanning, bool isRunning, bool uninstallBusy) {
    return !isScanning && !isRunning && !uninstallBusy && graphemeCount(query) >= traceSearchMinLength;
}

bool canUninstall(bool isRunning, bool uninstallBusy, qsizetype selectedCount) {
    return !isRunning && !uninstallBusy && selectedCount > 0;
}

bool detailsEnabled(qsizetype residualCount, bool isScanning, bool uninstallBusy) {
    return residualCount > 0 && !isScanning && !uninstallBusy;
}

bool rowTapStartsScan(const InstalledApp& app, bool uninstallBusy, bool isScanning) {
    if (isProtectedAppPath(app.path)) return false;
    // Being busy alone blocks the tap, but being busy while a scan runs does not.
    return !(uninstallBusy && !isScanning);
}

QString normalizedResidualPath(const QString& path) {
    QString expanded = path;
    // mid(1) keeps the slash, so "~/x" becomes the home path followed by "/x" and "~" alone
    // becomes the home path. Forms such as "~name/x" are left unexpanded.
    if (expanded == u"~"_s || expanded.startsWith(u"~/"_s)) expanded = QDir::homePath() + expanded.mid(1);
    if (expanded.isEmpty()) return expanded;
    return QDir::cleanPath(expanded);
}

ResidualKind residualKindSymbol(const QString& path) {
    const QString p = normalizedResidualPath(path);
    const QString l = p.toLower();
    const QString purple = u"purple"_s;
    const QString secondary = u"secondary"_s;
    // Tested before the folder case, because an application bundle is itself a directory and would
    // otherwise get the folder symbol.
    if (l.endsWith(u".app"_s)) return {u"app.fill"_s, purple};
    const QFileInfo info(p);
    const bool exists = !p.isEmpty() && (info.exists() || info.isSymLink());
    if (exists && info.isDir()) return {u"folder.fill"_s, secondary};
    if (l.contains(u"/launchagents/"_s) || l.contains(u"/launchdaemons/"_s) || l.contains(u"/autostart/"_s))
        return {u"gearshape.2.fill"_s, purple};
    if (l.contains(u"/preferences/"_s) || l.endsWith(u".plist"_s)) return {u"slider.horizontal.3"_s, secondary};
    if (exists) return {u"doc.fill"_s, secondary};
    // Nothing is on disk to look at, so the last component decides: "/a/trace.log" holds a dot and
    // is drawn as a document, "/a/Trace" as a folder.
    const QString last = l.section(u'/', -1);
    return {last.contains(u'.') ? u"doc.fill"_s : u"folder.fill"_s, secondary};
}

QString percentText(double progress) {
    // A progress that is not finite counts as 0, since converting NaN to int is undefined. Values
    // outside the range are clamped, so 1.7 shows "100%" and -0.2 shows "0%".
    const double scaled = std::isfinite(progress) ? progress * 100.0 : 0.0;
    return QString::number(static_cast<int>(std::trunc(std::clamp(scaled, 0.0, 100.0)))) + u'%';
}

QString selectionCountText(qsizetype selected, qsizetype total, bool french) {
    return QString::number(selected) + u'/' + QString::number(total) + u' ' +
           (french ? u"sélectionné(s)"_s : u"selected"_s);
}

bool canConfirmRollback(bool acknowledged, const QString& token) {
    // " restaurer " is accepted after trimming and upper-casing. The word is the same in both
    // languages of the interface.
    return acknowledged && token.trimmed().toUpper() == rollbackTriggerWord;
}

QStringList selectableResidualPaths(const QList<UninstallCandidate>& residuals,
                                    const std::function<bool(const QString&)>& isTrashable) {
    QStringList out;
    QSet<QString> seen;
    for (const UninstallCandidate& c : residuals) {
        const QString q = normalizedResidualPath(c.path);
        if (q.isEmpty() || seen.contains(q)) continue;
        // Marked as seen before the trashable test, so a path listed twice is asked about once,
        // even when it is refused. "/a//b" and "/a/b/" both normalise to "/a/b" and count as one.
        // Without a callback the result is empty.
        seen.insert(q);
        if (isTrashable && isTrashable(q)) out.append(q);
    }
    // compare() is case-sensitive here, so "B" sorts before "a".
    std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) { return a.compare(b) < 0; });
    return out;
}

QString appIconSource(const std::optional<QString>& icon) {
    const QString value = icon.value_or(QString()).trimmed();
    if (value.isEmpty()) return {};
    if (value.startsWith(u'/')) {
        const QFileInfo info(value);
        if (info.isFile()) return QUrl::fromLocalFile(value).toString();
        if (info.isDir()) return u"image://fileicon/"_s + QString::fromUtf8(QUrl::toPercentEncoding(value));
        return {};
    }
    // A value with a slash that is not absolute is neither a usable file path nor a theme name, so
    // it gives no icon.
    if (value.contains(u'/')) return {};
    // Percent-encoding keeps characters such as "?" in the name from being read as the start of
    // the query that follows.
    return u"image://fileicon/theme:"_s + QString::fromUtf8(QUrl::toPercentEncoding(value)) + u"?fallback=app.dashed"_s;
}

QString displayPath(const QString& normalizedPath, const QString& home) {
    return tildeAbbreviatedPath(normalizedPath, home);
}

bool removeResidualPaths(QList<UninstallCandidate>& residuals, QSet<QString>& selection, const QStringList& paths) {
    QSet<QString> gone;
    for (const QString& p : paths) {
        const QString n = normalizedUserPath(p);
        // A path that normalises to nothing is skipped; otherwise it would match every entry that
        // also normalises to nothing.
        if (!n.isEmpty()) gone.insert(n);
    }
    if (gone.isEmpty()) return false;
    const qsizetype before = residuals.size() + selection.size();
    residuals.removeIf([&gone](const UninstallCandidate& c) { return gone.contains(normalizedUserPath(c.path)); });
    selection.removeIf([&gone](const QString& p) { return gone.contains(normalizedUserPath(p)); });
    // Entries are only ever removed above, so the two sizes added together differ from before
    // exactly when something went.
    return residuals.size() + selection.size() != before;
}

}  // namespace velmoras::uninstalltab
