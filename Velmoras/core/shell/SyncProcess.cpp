#include "Velmoras/core/shell/SyncProcess.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <poll.h>
#include <unistd.h>

namespace velmoras {

namespace {

// Reads one chunk; false at end of file or on error (the descriptor is then closed by the caller).
bool readChunk(int fd, QByteArray& into) {
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            into.append(buffer, n);
            return true;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) return true;
        return false;
    }
}

}  // namespace

bool SyncProcess::start(const QString& executable, const QStringList& arguments, const std::optional<QByteArray>& input,
                        const std::optional<QMap<QString, QString>>& environment) {
    ChildProcess::Options options;
    options.executable = executable;
    options.arguments = arguments;
    options.environment = environment;
    options.pipeStandardInput = input.has_value();
    if (!child_.start(options)) return false;
    if (input) {
        child_.writeStandardInput(*input);  // a child that does not read it is its own affair
        child_.closeStandardInput();
    }
    return true;
}

void SyncProcess::pump(int timeoutMs) {
    pollfd fds[3];
    int count = 0;
    int outIndex = -1, errIndex = -1, exitIndex = -1;
    if (child_.standardOutput() >= 0) {
        outIndex = count;
        fds[count++] = {child_.standardOutput(), POLLIN, 0};
    }
    if (child_.standardError() >= 0) {
        errIndex = count;
        fds[count++] = {child_.standardError(), POLLIN, 0};
    }
    const bool exitKnown = child_.exitDescriptor() >= 0;
    if (!child_.hasExited() && exitKnown) {
        exitIndex = count;
        fds[count++] = {child_.exitDescriptor(), POLLIN, 0};
    }
    // Without an exit descriptor the child is polled every 20 ms.
    if (!child_.hasExited() && !exitKnown) timeoutMs = std::min(timeoutMs, 20);
    if (count == 0) {
        if (timeoutMs > 0) ::usleep(static_cast<useconds_t>(timeoutMs) * 1000);
    } else {
        const int ready = ::poll(fds, static_cast<nfds_t>(count), timeoutMs);
        if (ready > 0) {
            if (outIndex >= 0 && fds[outIndex].revents && !readChunk(child_.standardOutput(), out_)) child_.closeStandardOutput();
            if (errIndex >= 0 && fds[errIndex].revents && !readChunk(child_.standardError(), err_)) child_.closeStandardError();
        }
    }
    if (!child_.hasExited()) child_.tryReap();
    (void)exitIndex;
}

template <class Done>
bool SyncProcess::pumpUntil(double seconds, Done done) {
    QElapsedTimer clock;
    clock.start();
    const qint64 budget = static_cast<qint64>(seconds * 1000.0);
    while (!done()) {
        const qint64 left = budget - clock.elapsed();
        if (left <= 0) return done();
        pump(static_cast<int>(std::min<qint64>(left, 1000)));
    }
    return true;
}

bool SyncProcess::waitForExit(double limitSeconds, double graceSeconds) {
    const double limit = std::max(limitSeconds, 0.5);
    const auto finished = [this] { return child_.hasExited() && !pipesOpen(); };
    if (pumpUntil(limit, finished)) return false;

    const pid_t group = child_.pid();
    const bool childStillRuns = !child_.hasExited();
    ChildProcess::signalGroup(group, SIGTERM);
    if (!pumpUntil(graceSeconds, finished)) {
        ChildProcess::signalGroup(group, SIGKILL);
        // SIGKILL cannot be refused: wait for the child, draining meanwhile.
        while (!child_.hasExited()) pump(10);
        // Whatever the killed group left in the pipes; a holder outside the group cannot keep
        // the caller waiting for long.
        pumpUntil(0.5, [this] { return !pipesOpen(); });
    }
    return childStillRuns;
}

}  // namespace velmoras
