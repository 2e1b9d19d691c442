/*
 * Builds a fake /proc tree below a temporary folder, together with desktop entries and small
 * executable scripts. add() writes a process's files from one FixtureProcess and leaves stat and
 * status to rewriteStat(), so a test can later change that struct and call rewriteStat() alone to
 * make a listed process change owner, state or start time. Paths are given relative to the root of
 * the shared FixtureTree member.
 */
#include "tests/platform/ProcFixture.h"

#include <QDir>

namespace velmoras::test {

namespace {

// The last part gets its null too, as in the kernel's cmdline and environ: {"a", "b"} gives the
// four bytes a, 0, b, 0. An empty list gives an empty file.
QByteArray joinedWithNulls(const QStringList& parts) {
    QByteArray bytes;
    for (const QString& part : parts) {
        bytes.append(part.toUtf8());
        bytes.append('\0');
    }
    return bytes;
}

QString relative(qint64 pid, const char* name) {
    return QStringLiteral("proc/%1/%2").arg(pid).arg(QString::fromUtf8(name));
}

}  // namespace

void ProcFixture::rewriteStat(const FixtureProcess& p) {
    const QString pid = QString::number(p.pid);
    // Fields 1-24 of proc(5); the command name sits between the first '(' and the last ')'.
    const QString stat = pid + QStringLiteral(" (") + p.commandName + QStringLiteral(") ") + QChar::fromLatin1(p.state) +
                         QStringLiteral(" 1 %1 %1 0 -1 %2 120 0 0 0 3 1 0 0 20 0 1 0 %3 123456 789 18446744073709551615\n")
                             .arg(pid)
                             .arg(p.flags)
                             .arg(p.startTime);
    // Start time is field 22 and the flags are field 9, so the constants between them must keep
    // their number.
    tree.writeFile(relative(p.pid, "stat"), stat.toUtf8());
    const QString uid = QString::number(p.uid);
    const QString status = QStringLiteral("Name:\t%1\nUmask:\t0022\nState:\t%2\nTgid:\t%3\nPid:\t%3\nPPid:\t1\n"
                                          "Uid:\t%4\t%4\t%4\t%4\nGid:\t%4\t%4\t%4\t%4\n")
                               .arg(p.commandName.left(15), QString(QChar::fromLatin1(p.state)), pid, uid);
    tree.writeFile(relative(p.pid, "status"), status.toUtf8());
}

void ProcFixture::add(const FixtureProcess& p) {
    rewriteStat(p);
    // The kernel keeps at most 15 bytes of a command name here.
    tree.writeFile(relative(p.pid, "comm"), p.commandName.left(15).toUtf8() + '\n');
    tree.writeFile(relative(p.pid, "cmdline"), joinedWithNulls(p.commandLine));
    tree.writeFile(relative(p.pid, "environ"), joinedWithNulls(p.environment));
    tree.writeFile(relative(p.pid, "cgroup"), p.cgroup.toUtf8() + '\n');
    if (!p.executable.isEmpty()) tree.makeSymlink(relative(p.pid, "exe"), p.executable);
    // The folder is made even without Flatpak data, so a test can put something else in it.
    tree.makeDir(relative(p.pid, "root"));
    if (p.flatpakInfo) tree.writeFile(relative(p.pid, "root/.flatpak-info"), *p.flatpakInfo);
}

void ProcFixture::remove(qint64 pid) { QDir(tree.path(QStringLiteral("proc/%1").arg(pid))).removeRecursively(); }

QString ProcFixture::writeDesktopEntry(const QString& folder, const QString& relativePath, const QString& content) {
    // The folder comes in as an absolute path, while writeFile() wants one below the root.
    return tree.writeFile(QDir(tree.root()).relativeFilePath(folder + QLatin1Char('/') + relativePath), content.toUtf8());
}

QString ProcFixture::writeExecutable(const QString& relativePath) {
    const QString path = tree.writeFile(relativePath, "#!/bin/sh\n");
    tree.setPermissions(relativePath, 0755);
    return path;
}

}  // namespace velmoras::test
