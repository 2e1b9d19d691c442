#pragma once

#include <QString>

namespace velmoras::test {

// The outcome of running this test program again under a session bus of its own.
struct PrivateBusRun {
    bool skipped = false;   // dbus-run-session is not installed
    bool finished = false;  // the inner run ended before the time-out
    bool exitedNormally = false;
    int exitCode = -1;
    QString output;         // standard output and error, merged
};

// Reruns this test program under `dbus-run-session` with `insideVariable` set, limited to
// `gtestFilter`, so tests that register D-Bus services never touch the user's session bus.
PrivateBusRun runUnderPrivateSessionBus(const char* insideVariable, const QString& gtestFilter, int timeoutMs);

}  // namespace velmoras::test
