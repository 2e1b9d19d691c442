#pragma once

#include "Velmoras/platform/RunningApplications.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QSet>

namespace velmoras {

// A settable process list that records every signal (tests). A signal to a listed process (same
// pid and start time) is delivered and, unless the pid is told to ignore it, the process leaves
// the list; a listed pid with another start time is "replaced"; an unlisted pid is "gone".
class FakeRunningApplications final : public RunningApplications {
public:
    struct SignalCall {
        qint64 pid = 0;
        quint64 startTime = 0;
        bool forced = false;  // SIGKILL rather than SIGTERM

        bool operator==(const SignalCall&) const = default;
    };

    QList<RunningApplication> list() override;
    RunningApplicationSignalResult terminate(const RunningApplication& app) override;
    RunningApplicationSignalResult forceTerminate(const RunningApplication& app) override;
    bool isRunning(const RunningApplication& app) override;

    void setApplications(QList<RunningApplication> applications);
    QList<SignalCall> signalCalls() const;
    int listCount() const;

    // Processes that stay after SIGTERM (only SIGKILL ends them).
    void setIgnoresTerminate(qint64 pid, bool ignores = true);
    // A fixed answer for a pid's signals, whatever the list says (the list is left as it is).
    void setSignalResult(qint64 pid, RunningApplicationSignalResult result);

private:
    RunningApplicationSignalResult signal(const RunningApplication& app, bool forced);

    mutable QMutex mutex_;
    QList<RunningApplication> applications_;
    QList<SignalCall> calls_;
    QSet<qint64> ignoresTerminate_;
    QHash<qint64, RunningApplicationSignalResult> fixedResults_;
    int listCount_ = 0;
};

}  // namespace velmoras
