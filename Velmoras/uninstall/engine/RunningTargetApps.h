#pragma once

#include "Velmoras/model/InstalledApp.h"
#include "Velmoras/platform/RunningApplications.h"

#include <QList>
#include <QSet>
#include <QString>

namespace velmoras {

// The identities of the running regular applications (pid 1 or more), lower-cased: their
// application ids (trimmed), their bundle paths (standardised) and their names (trimmed); empty
// values left out. This program is not left out.
struct RunningAppIdentitySets {
    QSet<QString> bundleIDs;
    QSet<QString> bundlePaths;
    QSet<QString> names;
};

// A running application's id: its Flatpak app id, else its desktop-entry id without ".desktop";
// empty when it has neither.
QString runningAppBundleID(const RunningApplication& app);
// The name the user knows it by: the desktop entry's Name=, else the executable's name.
QString runningAppLocalizedName(const RunningApplication& app);
// A path standardised: "." and ".." components and redundant or trailing separators removed.
QString standardizedPath(const QString& path);

RunningAppIdentitySets runningAppIdentitySets(const QList<RunningApplication>& running);

// Whether the installed application is one of the running ones: by id (never for a package
// manager's formula), by bundle path or by name.
bool isInstalledAppRunning(const InstalledApp& app, const RunningAppIdentitySets& sets);

// The target as the matching compares it: trimmed, lower-cased id and name, standardised
// lower-cased path.
struct RunningAppTarget {
    QString bundleID;
    QString path;
    QString name;

    static RunningAppTarget of(const InstalledApp& app);
};

// Whether the running process belongs to the target: never a pid below 1 or one of
// `excludedPids` (this program and its parents); then by id, by an executable inside the
// target's folder, or by name.
bool runningAppMatchesTarget(const RunningApplication& app, const QSet<qint64>& excludedPids, const RunningAppTarget& target);

// The running processes of the target, in the list's order.
QList<RunningApplication> runningApplicationsForApp(const InstalledApp& app, const QList<RunningApplication>& running,
                                                    const QSet<qint64>& excludedPids);

// This process and its parents up to init, read from /proc (this process alone when it cannot
// be read).
QSet<qint64> ownProcessLineage();

}  // namespace velmoras
