#pragma once

#include "Velmoras/core/shell/ShellExecutor.h"
#include "Velmoras/core/shell/ShellRun.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>
#include <optional>

namespace velmoras::detail {

struct ShellRunState;

// What an executor's background work needs of it: the running-process slot and the paths of the
// programs. Held by shared pointer by the executor and by every run and administrator sequence
// it started, so work that outlives its executor (a test's own executor, destroyed while a run
// or a password prompt is still under way) never reaches freed memory.
struct ExecutorState {
    std::mutex processLock;
    std::shared_ptr<ShellRunState> runningProcess;

    mutable std::mutex pathsLock;
    QString shellPath;
    QString sudoPath;

    QString currentShellPath() const {
        std::lock_guard lock(pathsLock);
        return shellPath;
    }
    QString currentSudoPath() const {
        std::lock_guard lock(pathsLock);
        return sudoPath;
    }
};

// The streaming runner behind ShellExecutor::runProcess, on the executor's state.
ShellRun startStreamedProcess(const std::shared_ptr<ExecutorState>& executor, const QString& executable,
                              const QStringList& arguments, const std::optional<QMap<QString, QString>>& environment,
                              LineHandler onOutput, const QString& failurePrefix,
                              bool emitOutput);

// "<prefix> : <description>" in French, "<prefix>: <description>" in English.
QString launchFailureText(const QString& prefix, const QString& description);

}  // namespace velmoras::detail
