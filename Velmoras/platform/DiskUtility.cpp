/*
 * Runs macOS's diskutil, reads its property-list answer as a map and derives labels from it.
 * diskutilInfo() goes through diskutilDictionary(), which passes the exit code and output to
 * diskutilInfoFromOutput(). A failed start, a timeout, a crash or unreadable output ends as no
 * value, which fileSystemDisplayName() accepts. The Linux label and the identifier reader work on
 * text alone and run no tool.
 */
#include "Velmoras/platform/DiskUtility.h"

#include "Velmoras/platform/PropertyList.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

QString infoText(const std::optional<QVariantMap>& info, const QString& key) {
    if (!info) return {};
    const QVariant value = info->value(key);
    // Only a real string counts; a number or another type reads as empty, so the caller moves on
    // to its next key.
    return value.typeId() == QMetaType::QString ? value.toString().trimmed() : QString();
}

QString expandedPath(const QString& path) {
    QString expanded = path;
    // QProcess involves no shell, so the tilde must be expanded here. Only the user's own home is
    // handled: ~/Disk is expanded, ~other/Disk stays as it is.
    if (expanded == u"~" || expanded.startsWith(u"~/")) expanded = QDir::homePath() + expanded.mid(1);
    return expanded;
}

}  // namespace

std::optional<QVariantMap> diskutilInfoFromOutput(int exitCode, const QByteArray& output) {
    if (exitCode != 0) return std::nullopt;
    const std::optional<QVariant> parsed = PropertyList::parse(output);
    if (!parsed || parsed->typeId() != QMetaType::QVariantMap) return std::nullopt;
    return parsed->toMap();
}

std::optional<QVariantMap> diskutilDictionary(const QStringList& arguments) {
    QProcess process;
    process.start(u"/usr/sbin/diskutil"_s, arguments);
    if (!process.waitForStarted(2000)) return std::nullopt;
    if (!process.waitForFinished(12000)) {
        // kill() does not wait, so the tool gets up to another second to end before the QProcess
        // is destroyed.
        process.kill();
        process.waitForFinished(1000);
        return std::nullopt;
    }
    // The exit code is meaningful only after a normal exit, so a crash is ruled out first.
    if (process.exitStatus() != QProcess::NormalExit) return std::nullopt;
    return diskutilInfoFromOutput(process.exitCode(), process.readAllStandardOutput());
}

std::optional<QVariantMap> diskutilInfo(const QString& path) {
    return diskutilDictionary({u"info"_s, u"-plist"_s, expandedPath(path)});
}

QString fileSystemDisplayName(const std::optional<QVariantMap>& info) {
    QString raw;
    for (const QString& key : {u"FilesystemType"_s, u"FilesystemName"_s, u"VolumeKind"_s, u"Content"_s}) {
        raw = infoText(info, key);
        if (!raw.isEmpty()) break;
    }
    if (raw.isEmpty()) return u"Inconnu"_s;
    const QString upper = raw.toUpper();
    if (upper.contains(u"APFS")) return u"APFS"_s;
    // Must come before the FAT test below: "EXFAT" contains "FAT" and would otherwise be labelled
    // FAT32.
    if (upper.contains(u"EXFAT")) return u"ExFAT"_s;
    if (upper.contains(u"HFS") || upper.contains(u"MAC OS EXTENDED")) return u"HFS+"_s;
    if (upper.contains(u"NTFS")) return u"NTFS"_s;
    if (upper.contains(u"MS-DOS") || upper.contains(u"FAT32") || upper.contains(u"FAT")) return u"FAT32"_s;
    return raw;
}

QString linuxFileSystemDisplayName(const QString& fileSystemType) {
    const QString type = fileSystemType.trimmed().toLower();
    if (type.isEmpty()) return u"Inconnu"_s;
    if (type == u"vfat" || type == u"msdos" || type == u"fat") return u"FAT32"_s;
    if (type == u"exfat") return u"ExFAT"_s;
    // fuseblk is what the kernel reports for block-device FUSE mounts such as those of ntfs-3g.
    if (type == u"ntfs" || type == u"ntfs3" || type == u"fuseblk") return u"NTFS"_s;
    if (type == u"hfsplus" || type == u"hfs") return u"HFS+"_s;
    if (type == u"apfs") return u"APFS"_s;
    return fileSystemType.trimmed();
}

std::optional<QString> wholeDiskIdentifier(const QString& deviceIdentifier) {
    // Anchored at the start but not at the end: disk12s3 gives disk12, while "disk" without digits
    // gives nothing.
    static const QRegularExpression wholeDisk(u"^disk[0-9]+"_s);
    const QRegularExpressionMatch match = wholeDisk.match(deviceIdentifier);
    if (!match.hasMatch()) return std::nullopt;
    return match.captured(0);
}

}  // namespace velmoras
