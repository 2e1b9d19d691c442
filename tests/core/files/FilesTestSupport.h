#pragma once

#include "tests/support/FixtureTree.h"

#include <QByteArray>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QString>

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

namespace velmoras::test {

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

}  // namespace velmoras::test
