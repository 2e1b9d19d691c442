#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>

namespace velmoras::test {

// What became of a run of this test program that was meant to be killed where it stands.
struct KilledChild {
    bool started = false;
    bool reachedKillPoint = false;  // it printed "KILL-POINT" and was killed there
    bool ended = false;             // it was gone within 20 s of the kill
    QProcess::ExitStatus exitStatus = QProcess::NormalExit;
    QByteArray output;
};

// Runs this test program again with only `childFilter`, handing it `request` in the file
// `requestPath` named by the environment variable `requestVariable`. The child prints "KILL-POINT"
// where it wants to be killed (or `finishedMarker` when it ran to its end); it is killed with
// SIGKILL the moment it says so. The request file is removed afterwards.
KilledChild runChildUntilItsKillPoint(const QString& requestPath, const QJsonObject& request, const char* requestVariable,
                                      const QString& childFilter, const QByteArray& finishedMarker, int waitMs);

}  // namespace velmoras::test
