#pragma once

#include <QString>
#include <QStringList>

namespace velmoras {

// The folder tables of the duplicate finder for one system: the roots a scan may start from and
// the path rules of the scan filter. macOS has fixed tables; on Linux the user folders are the
// XDG ones and the Trash, volume and library rules name their Linux places.
struct DuplicateLocations {
    QString home;  // the home folder, without trailing separator
    // Scanned by every scan that exists (macOS: /Applications, /Users/Shared, ~/Applications,
    // ~/Library; Linux: none).
    QStringList baseRoots;
    // The user's document folders, in this order: Desktop, Documents, Downloads, Movies (Linux:
    // Videos), Music, Pictures. A Linux folder that is not set, or set to the home folder
    // itself, is left out.
    QStringList userFolders;
    // Excluded wherever they occur in a path, for every scan.
    QStringList alwaysExcludedSubstrings;
    // Excluded as path prefixes (with a trailing separator) for every scan: Linux's home Trash.
    QStringList alwaysExcludedPrefixes;
    // Excluded in fast mode for any location.
    QStringList fastExcludedSubstrings;
    // Excluded by the excludeLibrary location, as path prefixes with a trailing separator
    // (macOS: ~/Library; Linux: the XDG data, config, cache and state homes).
    QStringList libraryFolders;

    // The fast mode's "/name/" rule for locations other than userDocuments: one "/<name>/"
    // text per user folder.
    QStringList userFolderNameSubstrings() const;

    // The tables of the system this runs on.
    static DuplicateLocations current();
    static DuplicateLocations forMacOS(const QString& home);
    // Linux tables from the XDG folders (user-dirs.dirs, the XDG base folders) and the given home.
    static DuplicateLocations forLinux(const QString& home);
};

}  // namespace velmoras
