#pragma once

#include "Velmoras/core/shell/ChildProcess.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmoras {

// A child for the synchronous runners: started, then waited for with a time limit while both
// pipes are drained, so a child that writes more than a pipe holds is never mistaken for one
// that hangs.
class SyncProcess final {
public:
    // Starts the program with the inherited environment (plus `environment`'s entries, which
    // replace inherited ones of the same name); false (and launchError) on failure.
    // With `input`, the bytes are written to its standard input, which is then closed; without,
    // the child inherits ours.
    bool start(const QString& executable, const QStringList& arguments, const std::optional<QByteArray>& input = std::nullopt,
               const std::optional<QMap<QString, QString>>& environment = std::nullopt);

    // Waits until the child has ended and its pipes are closed, at most max(limit, 0.5 s).
    // At the limit its process group gets SIGTERM, then SIGKILL after `grace` seconds. Returns
    // true when the child itself had to be stopped. Stragglers of the group that still hold the
    // pipes at the limit are stopped the same way but do not count as a time-out.
    bool waitForExit(double limitSeconds, double graceSeconds);

    int launchError() const { return child_.launchError(); }
    pid_t pid() const { return child_.pid(); }
    bool hasExited() const { return child_.hasExited(); }
    int exitCode() const { return child_.exitCode(); }
    bool exitedBySignal() const { return child_.endedBySignal(); }
    const QByteArray& standardOutput() const { return out_; }
    const QByteArray& standardError() const { return err_; }

private:
    // Reads what is available, reaps the child when it exits. Returns once something happened or
    // `timeoutMs` passed.
    void pump(int timeoutMs);
    bool pipesOpen() const { return child_.standardOutput() >= 0 || child_.standardError() >= 0; }
    // Pumps until `done()` or until `seconds` have passed; true when done.
    template <class Done>
    bool pumpUntil(double seconds, Done done);

    ChildProcess child_;
    QByteArray out_;
    QByteArray err_;
};

}  // namespace velmoras
