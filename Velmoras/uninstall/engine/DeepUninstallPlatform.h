#pragma once

#include "Velmoras/uninstall/engine/DeepUninstallTypes.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace velmoras::DeepUninstallNative {

// Where the traces of an application live on one system, and what is never touched there: the
// one table the trace engine reads. The macOS table is the Library layout; the Linux one the
// per-user XDG folders. `systemRoot` prefixes every system folder ("" for the real ones), so a
// system-shaped tree in a temporary folder can stand in for the disk.
struct Platform {
    enum class Kind { macOS, freedesktop };

    Kind kind = Kind::freedesktop;
    QString systemRoot;
    // The entitlements of a bundle (macOS: codesign's dictionary); unset: none are read.
    std::function<std::optional<QVariantMap>(const QString& bundlePath)> entitlements;
    // XDG folders read from the environment when they lie inside the home folder (Linux).
    bool useXdgEnvironment = true;

    static std::shared_ptr<const Platform> macOS(QString systemRoot = {});
    static std::shared_ptr<const Platform> freedesktop(QString systemRoot = {});
    // The table of the system this program runs on.
    static std::shared_ptr<const Platform> current();

    QString system(const QString& literal) const { return systemRoot + literal; }

    // Trace roots a target must lie in; the extended profile also allows home + "/." entries.
    QStringList allowedRoots(const QString& home, ScanProfile profile) const;
    // Always protected: prefixes (Photos library on macOS; keyrings, password store, mail and
    // browser profiles, Flatpak and Trash data on Linux).
    QStringList protectedPrefixes(const QString& home) const;
    // Protected unless the identity is Photos itself (macOS).
    QStringList photosContainers(const QString& home) const;
    // Hidden names of the home folder that are never touched (compared lower-cased).
    const QSet<QString>& protectedHiddenNames() const;

    // The standard roots of the identifier scan, in order; `twoLevel` tells the ones listed two
    // levels deep.
    QStringList standardRoots(const QString& home) const;
    bool isTwoLevelRoot(const QString& root, const QString& home) const;
    // The direct candidates of one identifier, in order.
    QStringList directCandidates(const QString& home, const QString& identifier) const;
    // Folders searched for the helper programs' names.
    QStringList helperFolders(const QString& home) const;
    // Roots added by the extended profile, then the one walked deeply (empty: none).
    QStringList extendedRoots(const QString& home) const;
    QString boundedWalkRoot() const;
    // Roots of the non-strict scan, in order.
    QStringList patternRoots(const QString& home) const;
    // Launch-item folders, in scan order, and the suffix of their items.
    QStringList launchFolders(const QString& home) const;
    QString launchItemSuffix() const;
    // Folders searched for bundles matching the pattern when no bundle path is known.
    QStringList applicationSearchFolders(const QString& home) const;
    // Prefixes of other applications' bundles (never a trace unless it is the target's own).
    QStringList applicationPrefixes(const QString& home) const;
    // Prefix of the privileged helper tools (macOS), judged by the helper rule; empty elsewhere.
    QString privilegedHelperPrefix() const;
    // Prefix of the per-user temporary folders, where only whole identifiers match (macOS).
    QString temporaryFoldersPrefix() const;
    // Prefixes of the system's own applications.
    QStringList systemApplicationPrefixes() const;
    // Folders whose direct children named after the application belong to it (Linux: the XDG
    // roots and the application and autostart entry folders); empty on macOS.
    QStringList directNameRoots(const QString& home) const;
    // Linux: the user's program folders. A trace there is only ever the program an application
    // entry runs (never a name match: other programs live beside it); empty on macOS.
    QStringList programRoots(const QString& home) const;
    // Linux: the folders of application entries, the user's first; empty on macOS.
    QStringList applicationEntryFolders(const QString& home) const;
    // Linux: the user's own icon folder; empty on macOS.
    QString userIconFolder(const QString& home) const;

    // XDG folders (Linux), each inside the home folder.
    QString configHome(const QString& home) const;
    QString dataHome(const QString& home) const;
    QString cacheHome(const QString& home) const;
    QString stateHome(const QString& home) const;
};

}  // namespace velmoras::DeepUninstallNative
