#pragma once

#include "Velmoras/model/InstalledApp.h"
#include "Velmoras/platform/RunningApplications.h"
#include "Velmoras/uninstall/engine/RunningTargetApps.h"

#include <QSet>
#include <QString>

#include <functional>
#include <memory>

namespace velmoras {

// What quitting an application needs: the process list, the main-thread timer, the clock and,
// on macOS, the command runner for the last stage.
struct TargetAppQuitterEnvironment {
    std::shared_ptr<RunningApplications> applications;
    // Runs `body` on the main thread after `delayMs`.
    std::function<void(int delayMs, std::function<void()> body)> schedule;
    // Milliseconds of a steady clock.
    std::function<qint64()> nowMs;
    // This program and its parents: never signalled.
    QSet<qint64> excludedPids;
    // This program's executable: the last stage is skipped when it lies inside the target.
    QString ownExecutablePath;
    // macOS: the last stage runs this script as the user (result ignored) and calls `done`.
    // Unset: the last stage signals the processes whose executable lies inside the target.
    std::function<void(const QString& script, std::function<void()> done)> runScript;
};

// The polite-then-forced quitting of every running instance of an installed application:
// terminate, wait up to 1.6 s; force, wait up to 1.2 s; SIGTERM the pids, 0.35 s, SIGKILL, wait
// up to 0.9 s; last, the processes by path, then wait up to 0.8 s. Each stage ends the operation
// once the application no longer runs. Reports nothing; `done` runs once at the end.
class TargetAppQuitter final : public std::enable_shared_from_this<TargetAppQuitter> {
public:
    static void quit(const InstalledApp& app, TargetAppQuitterEnvironment environment, std::function<void()> done);

    // Polls every 0.14 s until the application no longer runs or the time (at least 0.2 s) has
    // passed; `done` receives whether it quit.
    static void waitForAppToQuit(const InstalledApp& app, double seconds, const TargetAppQuitterEnvironment& environment,
                                 std::function<void(bool quit)> done);

    // The macOS last-stage script for a standardised path: pkill -TERM, sleep 0.35, pkill -KILL,
    // the path one single-quoted word.
    static QString pathKillScript(const QString& standardizedAppPath);
    // Whether the last stage may act on the path: it has two components or more and does not
    // hold this program's executable.
    static bool mayKillByPath(const QString& standardizedAppPath, const QString& ownExecutablePath);

private:
    TargetAppQuitter(InstalledApp app, TargetAppQuitterEnvironment environment, std::function<void()> done);

    bool stillRunning() const;
    QList<RunningApplication> instances() const;
    void finish();
    void politeStage();
    void forcedStage();
    void signalStage();
    void pathStage();

    InstalledApp app_;
    TargetAppQuitterEnvironment env_;
    std::function<void()> done_;
    QList<RunningApplication> signalled_;
};

}  // namespace velmoras
