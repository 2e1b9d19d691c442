#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>

// macOS's disk utility (/usr/sbin/diskutil) as the disk features read it: its "-plist" answers
// and the labels and identifiers drawn from them. The readers are plain functions so that the
// macOS answers can be tested from fixtures on any system.
namespace velmoras {

// Runs /usr/sbin/diskutil with the arguments and returns its standard output and exit code.
using DiskutilRunner = std::function<std::optional<QByteArray>(const QStringList& arguments)>;

// The disk utility's answer for a query: its property list when the tool exited with 0 and the
// output's top level is a dictionary.
std::optional<QVariantMap> diskutilInfoFromOutput(int exitCode, const QByteArray& output);

// Runs "/usr/sbin/diskutil info -plist <path>" (tilde expanded) with a 12-second limit. Blocks:
// call it off the main thread.
std::optional<QVariantMap> diskutilInfo(const QString& path);

// Runs /usr/sbin/diskutil with the arguments (12-second limit) and reads a dictionary answer.
std::optional<QVariantMap> diskutilDictionary(const QStringList& arguments);

// The file-system label of the disk utility's information: the first non-empty text of
// FilesystemType, FilesystemName, VolumeKind and Content, then "APFS", "ExFAT", "HFS+", "NTFS" or
// "FAT32" when the upper-cased text names one, else the text unchanged; "Inconnu" without one.
QString fileSystemDisplayName(const std::optional<QVariantMap>& info);

// The label of a Linux file-system type (lsblk's FSTYPE): vfat "FAT32", exfat "ExFAT", ntfs and
// ntfs3 "NTFS", hfsplus "HFS+", apfs "APFS"; any other type unchanged ("ext4"); "Inconnu" when
// empty.
QString linuxFileSystemDisplayName(const QString& fileSystemType);

// "disk" and the digits at the start of a device identifier ("disk3" of "disk3s1"), or nothing
// (a path such as /dev/disk3s1 has none).
std::optional<QString> wholeDiskIdentifier(const QString& deviceIdentifier);

}  // namespace velmoras
