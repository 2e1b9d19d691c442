#pragma once

// What the settlements of an interrupted uninstall must survive: a target deleted and made again
// at its path, given the inode number the run recorded (as ext4 does), on the temporary folder's
// own file system or on a volume that keeps no birth time.

#include "DeepUninstallTestTree.h"

#include "Velmoras/platform/Trash.h"
#include "Velmoras/uninstall/engine/DeepUninstallRemoval.h"
#include "tests/support/ReusedInodes.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QString>

#include <memory>
#include <optional>

#include <gtest/gtest.h>

namespace velmoras::test {

inline QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeContent(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(content);
}

// The fixture's home folder on the temporary folder's file system (ext4 here, which keeps birth
// times; marked as a hierarchy's top), or on a loop-mounted volume without birth time, mounted
// there before anything is written in it. `skipReason` says why the test cannot run here (empty
// when it can).
struct RemadeVolume {
    RemadeVolume(DeepUninstallTestTree& disk, bool withoutBirthTime) {
        if (withoutBirthTime) {
            volume = std::make_unique<NoBirthTimeVolume>(disk.home());
            skipReason = volume->skipReason();
        } else if (!keepsBirthTime(disk.home())) {
            skipReason = QStringLiteral("the temporary folder's file system keeps no birth time");
        } else {
            markTopOfFolderHierarchy(disk.home());
        }
    }
    std::unique_ptr<NoBirthTimeVolume> volume;
    QString skipReason;
};

// Deletes the item at `path` as `rm -rf` would and makes it again as the user would, a folder
// or a file, then writes their new settings in it ("mine", in a new settings file in the folder,
// or in the file) once it has `inode`, the number its file system gave the deleted one (see
// `remakeWithSameInode`: an item made without the number is held aside while the next is made).
// On a volume that keeps its times to the second, it is made a second later than the item at the
// path last changed.
inline bool makeAgainWithItsInode(const QString& path, bool folder, quint64 inode, bool aSecondLater) {
    return remakeWithSameInode(
        path, inode,
        [&] {
            if (folder)
                QDir(path).removeRecursively();
            else
                QFile::remove(path);
        },
        [&] {
            QFile file(folder ? QString() : path);
            if (folder ? !QDir().mkdir(path) : !file.open(QIODevice::WriteOnly)) return;
            file.close();
            if (inodeOf(path) == inode) writeContent(folder ? path + QStringLiteral("/new-settings.json") : path, "mine");
        },
        aSecondLater, 64);
}

// A record as journals wrote it before they kept birth and change times: device, inode and kind.
inline FileIdentity olderRecordOf(const QString& path) {
    const std::optional<FileIdentity> full = FileIdentity::forSettlement(path);
    FileIdentity older{full ? full->device : 0, full ? full->inode : 0};
    if (full) older.kind = full->kind;
    return older;
}

// Obsidian's AppImage with its settings folder, settings file, cache and state folders in a
// fixture's home folder, and the identity and the environment its removal runs with (no process
// to stop, the journals in the fixture's support folder). On the volume asked for (see
// RemadeVolume), when one is: nothing is written when it cannot be had, and `skipReason()` says
// why.
struct ObsidianOnDisk {
    enum class Volume { any, keepingBirthTime, withoutBirthTime };

    explicit ObsidianOnDisk(Volume on = Volume::any) {
        if (on != Volume::any) {
            volume.emplace(disk, on == Volume::withoutBirthTime);
            if (!volume->skipReason.isEmpty()) return;
        }
        image = disk.file(QStringLiteral("~/Applications/Obsidian.AppImage"), "elf");
        config = disk.folder(QStringLiteral("~/.config/md.obsidian.Obsidian"));
        disk.file(config + QStringLiteral("/settings.json"), "{}");
        settings = disk.file(QStringLiteral("~/.config/md.obsidian.Obsidian.conf"), "theme=dark\n");
        cache = disk.folder(QStringLiteral("~/.cache/md.obsidian.Obsidian"));
        disk.file(cache + QStringLiteral("/thumbs"), "t");
        state = disk.folder(QStringLiteral("~/.local/state/md.obsidian.Obsidian"));
        disk.file(state + QStringLiteral("/state"), "s");
        identity.pattern = QStringLiteral("Obsidian");
        identity.appName = QStringLiteral("Obsidian");
        identity.appPath = image;
        identity.bundleIDs = {QStringLiteral("md.obsidian.Obsidian")};
        identity.userHome = disk.home();
        env.stopProcesses = [](const DeepUninstallNative::State&) {};
        env.journalFolder = disk.tree().path(QStringLiteral("support/Uninstall"));
    }
    QString skipReason() const { return volume ? volume->skipReason : QString(); }

    DeepUninstallTestTree disk;
    std::optional<RemadeVolume> volume;
    QString image, config, settings, cache, state;
    DeepUninstallNative::Identity identity;
    DeepUninstallNative::RemovalEnvironment env;
};

// The desktop's own Trash for a scope (the tests' fake one otherwise).
class ScopedDesktopTrash {
public:
    ScopedDesktopTrash() { Trash::setCurrent(&trash_); }
    ~ScopedDesktopTrash() { Trash::setCurrent(nullptr); }
    ScopedDesktopTrash(const ScopedDesktopTrash&) = delete;
    ScopedDesktopTrash& operator=(const ScopedDesktopTrash&) = delete;

private:
    FreedesktopTrash trash_;
};

}  // namespace velmoras::test
