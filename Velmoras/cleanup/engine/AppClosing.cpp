/*
 * Works out which running applications may hold files of a cleanup, and how to name them in a log.
 * cleanupAppsToClose() maps the chosen categories to bundle ids and names,
 * runningCleanupTargetApps() matches those against the process list, and logNameList() formats the
 * matches. Both sides are compared in lower case, and a matching id or name alone is enough.
 * Nothing here closes an application; the result carries the process entries for that.
 */
#include "Velmoras/cleanup/engine/AppClosing.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras::appclosing {

namespace {

// Lower-cases everything first, then raises the first character after whitespace. Only whitespace
// starts a word, so "visual studio code" becomes "Visual Studio Code" but "zoom.us" becomes
// "Zoom.us".
QString capitalized(const QString& text) {
    QString out = text.toLower();
    bool wordStart = true;
    for (QChar& c : out) {
        if (c.isSpace()) {
            wordStart = true;
        } else {
            if (wordStart) c = c.toUpper();
            wordStart = false;
        }
    }
    return out;
}

// The suffix has 8 characters: "org.mozilla.firefox.desktop" gives "org.mozilla.firefox".
QString withoutDesktopSuffix(const QString& id) {
    return id.endsWith(u".desktop"_s) ? id.chopped(8) : id;
}

}  // namespace

TargetSets cleanupAppsToClose(const QSet<ScanCategory>& categories) {
    TargetSets sets;
    const auto add = [&sets](const QStringList& ids, const QStringList& names) {
        for (const QString& id : ids) sets.bundleIds.insert(id);
        for (const QString& name : names) sets.names.insert(name);
    };
    // Application caches include those of browsers, so that category adds this group as well as
    // the further one below.
    if (categories.contains(ScanCategory::browserCaches) || categories.contains(ScanCategory::appCaches))
        add({u"com.apple.Safari"_s, u"com.google.Chrome"_s, u"org.mozilla.firefox"_s, u"com.brave.Browser"_s,
             u"com.microsoft.edgemac"_s, u"com.operasoftware.Opera"_s, u"com.operasoftware.OperaGX"_s,
             u"company.thebrowser.Browser"_s, u"com.vivaldi.Vivaldi"_s, u"org.chromium.Chromium"_s},
            {u"safari"_s, u"google chrome"_s, u"chrome"_s, u"firefox"_s, u"brave browser"_s, u"microsoft edge"_s,
             u"opera"_s, u"opera gx"_s, u"arc"_s, u"vivaldi"_s, u"chromium"_s});
    if (categories.contains(ScanCategory::mailAttachments) || categories.contains(ScanCategory::mailEnvelope))
        add({u"com.apple.mail"_s}, {u"mail"_s});
    if (categories.contains(ScanCategory::messagesAttachments)) add({u"com.apple.MobileSMS"_s}, {u"messages"_s});
    if (categories.contains(ScanCategory::devToolsCache))
        add({u"com.microsoft.VSCode"_s, u"com.todesktop.230313mzl4w4u92"_s, u"com.getcursor.Cursor"_s,
             u"com.jetbrains.intellij"_s, u"com.jetbrains.pycharm"_s, u"com.jetbrains.WebStorm"_s,
             u"com.jetbrains.CLion"_s, u"com.jetbrains.rider"_s, u"com.jetbrains.goland"_s,
             u"com.jetbrains.datagrip"_s},
            {u"visual studio code"_s, u"vscode"_s, u"cursor"_s, u"intellij idea"_s, u"pycharm"_s, u"webstorm"_s,
             u"clion"_s, u"rider"_s, u"goland"_s, u"datagrip"_s});
    if (categories.contains(ScanCategory::appCaches))
        add({u"com.tinyspeck.slackmacgap"_s, u"com.hnc.Discord"_s, u"com.figma.Desktop"_s, u"notion.id"_s,
             u"com.spotify.client"_s, u"us.zoom.xos"_s},
            {u"slack"_s, u"discord"_s, u"figma"_s, u"notion"_s, u"spotify"_s, u"zoom.us"_s, u"zoom"_s});
    return sets;
}

QList<RunningTarget> runningCleanupTargetApps(const QList<RunningApplication>& running, const TargetSets& sets,
                                              qint64 ownPid, const QString& ownBundleId) {
    QSet<QString> ids;
    for (const QString& id : sets.bundleIds) ids.insert(id.toLower());
    QSet<QString> names;
    for (const QString& name : sets.names) names.insert(name.toLower());
    const QString own = ownBundleId.toLower();

    QList<RunningTarget> found;
    QSet<qint64> seen;
    for (const RunningApplication& app : running) {
        if (app.pid < 1 || app.pid == ownPid) continue;
        // Only applications of the desktop: helpers and background processes have no entry.
        if (!app.desktopEntryId && !app.flatpakAppId) continue;
        const QString bundleId =
            (app.flatpakAppId ? *app.flatpakAppId : withoutDesktopSuffix(app.desktopEntryId.value_or(QString())))
                .toLower();
        // An empty id never counts as this application, so an entry without one can still match by
        // name.
        if (!bundleId.isEmpty() && bundleId == own) continue;
        const QString name = app.displayName.value_or(QString()).trimmed().toLower();
        // The empty checks keep an application without an id or a name from matching an empty
        // entry in the sets.
        const bool matches = (!bundleId.isEmpty() && ids.contains(bundleId)) || (!name.isEmpty() && names.contains(name));
        if (!matches || seen.contains(app.pid)) continue;
        seen.insert(app.pid);
        // A match with an empty name must have come from the id, so the fallback is never empty
        // here.
        found.append({app.pid, name.isEmpty() ? bundleId : name, bundleId, app});
    }
    return found;
}

// Sorting comes after capitalising and goes by character codes, not by the user's locale. Several
// processes of one name give that name several times, and without the flag an empty name stays as
// an empty entry.
QString logNameList(const QList<RunningTarget>& targets, bool trimAndDropEmpty) {
    QStringList names;
    for (const RunningTarget& target : targets) {
        const QString name = trimAndDropEmpty ? target.name.trimmed() : target.name;
        if (trimAndDropEmpty && name.isEmpty()) continue;
        names.append(capitalized(name));
    }
    std::sort(names.begin(), names.end());
    return names.join(u", "_s);
}

}  // namespace velmoras::appclosing
