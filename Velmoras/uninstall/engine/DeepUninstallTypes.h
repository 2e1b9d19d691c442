#pragma once

#include "Velmoras/core/files/FileIdentity.h"
#include "Velmoras/core/shell/CommandResult.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace velmoras::DeepUninstallNative {

// Which roots a trace scan covers: the standard ones, or also the per-user temporary folders and
// the hidden folders of the home folder.
enum class ScanProfile { fast, extended };

QString rawValue(ScanProfile profile);
// Exact, case-sensitive: "fast" or "extended".
std::optional<ScanProfile> scanProfileFromRaw(const QString& raw);

// What the caller knows about the application whose traces are wanted.
struct Identity {
    QString pattern;
    QString appPath;
    QString appName;
    QStringList bundleIDs;
    QString userHome;
    bool strictIdentity = true;
    bool allowFuzzyPattern = false;
    ScanProfile scanProfile = ScanProfile::fast;
    // Targets an earlier run of this application chose and journalled but did not reach (it was
    // interrupted): the application's own, whatever is left of its identity (its entry may be
    // gone), still subject to the roots and protected paths of every target. One counts only
    // while its path names the item the run recorded (`approvedIdentities`, as its journal keeps
    // them: with the birth time, or the change time, that tells an item made again there since):
    // whatever was made there since is not the application's by this rule.
    QStringList approvedTargets;
    QHash<QString, FileIdentity> approvedIdentities;
};

struct Platform;

// An insertion-ordered set of texts: the list keeps first insertions, never a text twice.
struct OrderedTextSet {
    QSet<QString> set;
    QStringList list;

    // True when the text was new.
    bool insert(const QString& text) {
        if (set.contains(text)) return false;
        set.insert(text);
        list.append(text);
        return true;
    }
    bool contains(const QString& text) const { return set.contains(text); }
};

// The platform table's folders for one run's home folder and profile, read once.
struct RunFolders {
    QStringList allowedRoots;
    QStringList protectedPrefixes;
    QStringList photosContainers;
    QStringList directNameRoots;
    QStringList applicationPrefixes;
    QStringList launchFolders;
    QStringList systemApplicationPrefixes;
    QString launchItemSuffix;
    QString privilegedHelperPrefix;
    QString temporaryFoldersPrefix;
};

// The working record of one scan or removal run.
struct State {
    Identity identity;
    std::shared_ptr<const Platform> platform;
    QStringList bundleIDs;
    OrderedTextSet executables;
    OrderedTextSet nameHints;
    OrderedTextSet helperPaths;
    OrderedTextSet targets;
    OrderedTextSet removeTargets;
    // Single files of the trace roots that are the application's own whatever their names
    // (Linux: the program its entry runs from the home folder, its icons, the entries that
    // launch an AppImage).
    OrderedTextSet ownedFiles;
    int launchdMatched = 0;
    // Lower-cased names that make a direct child of a per-user root the application's own
    // (desktop id, window class, a trace search's key); filled by identification on Linux.
    QSet<QString> directNames;
    // Folder listings of this run (by depth and folder): the disk does not change during a scan.
    QHash<QString, QStringList> listingCache;
    QHash<QString, QStringList> lowerListingCache;  // the same listings lower-cased
    RunFolders folders;
    // The matchable identifiers, kept while `bundleIDs` keeps its length (it only grows).
    mutable QStringList matchableCache;
    mutable qsizetype matchableFor = -1;
};

// Receives each journal line with whether it is an error line; called on the run's thread, in
// write order.
using LineCallback = std::function<void(const QString& line, bool isError)>;

// A mode's result: the journal as a command result, and its paths (scan: the targets).
struct ModeResult {
    CommandResult result;
    QStringList paths;
};

}  // namespace velmoras::DeepUninstallNative
