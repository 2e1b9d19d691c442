#pragma once

#include "tests/support/FixtureTree.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmoras::test {

using namespace Qt::StringLiterals;

// Files that a walk or a removal must never reach: a folder outside the tree under test whose
// every entry (names, kinds, contents, link targets) is recorded when made and compared later.
class CanaryTree final {
public:
    CanaryTree() {
        tree_.writeFile(QStringLiteral("canary.txt"), QByteArray("canary: must survive\n").repeated(200));
        tree_.writeFile(QStringLiteral("inner/deep.bin"), QByteArray(3000, '\x5a'));
        tree_.makeSymlink(QStringLiteral("inner/self"), QStringLiteral("."));
        snapshot_ = snapshot();
    }

    QString root() const { return tree_.root(); }
    QString path(const QString& relative) const { return tree_.path(relative); }

    // Every entry as it was made: nothing removed, added, changed or replaced.
    ::testing::AssertionResult intact() const {
        const QMap<QString, QByteArray> now = snapshot();
        if (now == snapshot_) return ::testing::AssertionSuccess();
        auto failure = ::testing::AssertionFailure() << "the canary tree changed:";
        for (auto it = snapshot_.cbegin(); it != snapshot_.cend(); ++it)
            if (now.value(it.key()) != it.value()) failure << " " << it.key().toStdString();
        for (auto it = now.cbegin(); it != now.cend(); ++it)
            if (!snapshot_.contains(it.key())) failure << " +" << it.key().toStdString();
        return failure;
    }

private:
    QMap<QString, QByteArray> snapshot() const {
        QMap<QString, QByteArray> entries;
        entries.insert(QStringLiteral("."), QByteArray("dir"));
        QDirIterator it(tree_.root(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QFileInfo info(path);
            const QString relative = path.mid(tree_.root().size() + 1);
            if (info.isSymLink())
                entries.insert(relative, "link:" + QFile::encodeName(info.symLinkTarget()));
            else if (info.isDir())
                entries.insert(relative, QByteArray("dir"));
            else {
                QFile f(path);
                entries.insert(relative, f.open(QIODevice::ReadOnly) ? "file:" + f.readAll() : QByteArray("unreadable"));
            }
        }
        return entries;
    }

    FixtureTree tree_;
    QMap<QString, QByteArray> snapshot_;
};

// Whether file permissions stop this process (they do not stop root).
inline bool permissionsApply() { return ::geteuid() != 0; }

// A small tmpfs mounted on a folder for the test's duration (root only; unavailable in most
// containers, where the test is skipped).
class ScopedTmpfs final {
public:
    explicit ScopedTmpfs(const QString& folder) : folder_(QFile::encodeName(folder)) {
        mounted_ = ::geteuid() == 0 && ::mount("velmoras-test", folder_.constData(), "tmpfs", 0, "size=1m") == 0;
    }
    ~ScopedTmpfs() {
        if (mounted_) ::umount2(folder_.constData(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }

private:
    QByteArray folder_;
    bool mounted_ = false;
};

// Removes `folder` and puts a symbolic link to `target` at its path carrying, where the file
// system hands freed inode numbers out again (ext4 does), the folder's own inode number: links
// are made beside it until one gets that number, then renamed into place. Returns whether the
// link has the folder's number.
inline bool replaceFolderByLinkWithItsInode(const QString& folder, const QString& target) {
    struct stat before {};
    if (::lstat(QFile::encodeName(folder).constData(), &before) != 0) return false;
    if (!QDir(folder).removeRecursively()) return false;
    const QString parent = QFileInfo(folder).path();
    QStringList spare;
    bool reused = false;
    for (int i = 0; i < 64 && !reused; ++i) {
        const QString link = parent + u"/.swap-"_s + QString::number(i);
        if (::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) != 0) break;
        struct stat st {};
        ::lstat(QFile::encodeName(link).constData(), &st);
        if (st.st_ino == before.st_ino) {
            reused = ::rename(QFile::encodeName(link).constData(), QFile::encodeName(folder).constData()) == 0;
        } else {
            spare.append(link);
        }
    }
    for (const QString& link : std::as_const(spare)) QFile::remove(link);
    if (!reused) (void)::symlink(QFile::encodeName(target).constData(), QFile::encodeName(folder).constData());
    return reused;
}

}  // namespace velmoras::test
