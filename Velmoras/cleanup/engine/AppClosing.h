#pragma once

#include "Velmoras/model/ScanCategory.h"
#include "Velmoras/platform/RunningApplications.h"

#include <QList>
#include <QSet>
#include <QString>

namespace velmoras::appclosing {

// The applications that may hold the files of the categories being cleaned.
struct TargetSets {
    QSet<QString> bundleIds;  // as listed (compared lower-cased)
    QSet<QString> names;      // lower-case names
    bool isEmpty() const { return bundleIds.isEmpty() && names.isEmpty(); }
};

// One running application that matches the targets.
struct RunningTarget {
    qint64 pid = 0;
    QString name;      // trimmed, lower-cased; the bundle id when the application has no name
    QString bundleId;  // lower-cased, empty when none
    RunningApplication process;  // the listed process (pid and start time), for the quit request
};

TargetSets cleanupAppsToClose(const QSet<ScanCategory>& categories);

// The running regular applications matching the sets, in the system's order, one per pid,
// never this application itself. Here a desktop application is one started from a desktop
// entry (or a Flatpak): its bundle identifier is the Flatpak app id, else the desktop-entry id
// without ".desktop"; its name the entry's Name=.
QList<RunningTarget> runningCleanupTargetApps(const QList<RunningApplication>& running, const TargetSets& sets,
                                              qint64 ownPid, const QString& ownBundleId);

// Each name capitalised (first letter of every word upper-case, the rest lower-case), sorted,
// joined with ", "; with `trimAndDropEmpty` the names are trimmed and empty ones left out.
QString logNameList(const QList<RunningTarget>& targets, bool trimAndDropEmpty);

}  // namespace velmoras::appclosing
