#pragma once

#include <QString>
#include <QStringList>
#include <QtDBus/QDBusMessage>

#include <functional>
#include <memory>

namespace velmoras {

// Asks the operating system to restart the computer. The request is started and left alone:
// nothing waits for the restart, and the running applications (this one included) are quit by
// the system. Main thread.
class SystemRestart {
public:
    // Called once, on the main thread: false when the request could not be started or the
    // system refused it; true when it was handed over (the restart itself may still not happen).
    using Done = std::function<void(bool started)>;

    virtual ~SystemRestart() = default;

    virtual void requestRestart(Done done) = 0;

    // The implementation of the system the application runs on (created on first use).
    static std::shared_ptr<SystemRestart> system();
};

// The scripting route: "/usr/bin/osascript" asking System Events to restart, started detached
// (its output and exit status are not read).
class ScriptedSystemRestart final : public SystemRestart {
public:
    // Starts a program detached; false when it could not be started.
    using Launcher = std::function<bool(const QString& program, const QStringList& arguments)>;

    static inline const QString program = QStringLiteral("/usr/bin/osascript");
    static QStringList arguments();

    explicit ScriptedSystemRestart(Launcher launcher = {});
    void requestRestart(Done done) override;

private:
    Launcher launcher_;
};

// The login manager's route: org.freedesktop.login1.Manager.Reboot on the system bus, marked
// interactive so that the desktop's policy agent may ask the user; a refused call (no
// permission, no login manager) counts as not started.
class LogindSystemRestart final : public SystemRestart {
public:
    // Sends a method call and hands its reply (or error message) to the callback on the main thread.
    using BusCall = std::function<void(const QDBusMessage& call, std::function<void(const QDBusMessage& reply)> replied)>;

    static QDBusMessage rebootCall();

    explicit LogindSystemRestart(BusCall call = {});
    void requestRestart(Done done) override;

private:
    BusCall call_;
};

}  // namespace velmoras
