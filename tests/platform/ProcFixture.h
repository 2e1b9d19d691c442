#pragma once

#include "tests/support/FixtureTree.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace velmoras::test {

// One process of a fixture /proc tree.
struct FixtureProcess {
    qint64 pid = 0;
    quint32 uid = 1000;
    quint64 startTime = 5000;
    QString commandName = QStringLiteral("app");
    QStringList commandLine = {QStringLiteral("app")};
    QString executable;  // the exe link's target; empty: no link (unreadable)
    char state = 'S';
    quint64 flags = 0x00400100;
    QStringList environment;
    QString cgroup = QStringLiteral("0::/user.slice/user-1000.slice/session-2.scope");
    std::optional<QByteArray> flatpakInfo;  // root/.flatpak-info
};

// A /proc tree and XDG application folders in a temporary folder.
class ProcFixture {
public:
    QString procRoot() const { return tree.path(QStringLiteral("proc")); }
    QString userApplications() const { return tree.path(QStringLiteral("home/applications")); }
    QString systemApplications() const { return tree.path(QStringLiteral("usr/applications")); }
    QString binFolder() const { return tree.path(QStringLiteral("bin")); }

    void add(const FixtureProcess& process);
    void remove(qint64 pid);
    // Rewrites the stat and status files (start time, state, owner changes).
    void rewriteStat(const FixtureProcess& process);
    QString writeDesktopEntry(const QString& folder, const QString& relative, const QString& content);
    // An executable file (mode 0755) below the fixture root.
    QString writeExecutable(const QString& relative);

    FixtureTree tree;
};

}  // namespace velmoras::test
