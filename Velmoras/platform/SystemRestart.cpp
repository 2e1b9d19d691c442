/*
 * Sends a restart request by one of two routes, chosen at compile time by system(), and reports
 * through a callback whether it was accepted. Each route passes its request to a replaceable
 * function, so the request can be built and its outcome handled without touching the real system.
 * The scripted route calls back before requestRestart returns; the bus route normally calls back
 * later, when the reply arrives through the event loop.
 */
#include "Velmoras/platform/SystemRestart.h"

#include <QFileInfo>
#include <QProcess>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusPendingCallWatcher>
#include <QtDBus/QDBusPendingReply>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

bool launchDetached(const QString& program, const QStringList& arguments) {
    const QFileInfo info(program);
    // A missing or non-executable program is reported as false without trying to start a process.
    if (!info.isFile() || !info.isExecutable()) return false;
    return QProcess::startDetached(program, arguments);
}

void callSystemBus(const QDBusMessage& call, std::function<void(const QDBusMessage& reply)> replied) {
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        // Without a connection the caller still gets its one reply, here an error message
        // delivered before this function returns.
        replied(QDBusMessage::createError(u"org.freedesktop.DBus.Error.NoServer"_s, u"system bus unavailable"_s));
        return;
    }
    // The watcher has no parent, so it must outlive this function and delete itself once the reply
    // is handed over; deleteLater is used because its own signal is still being delivered.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), nullptr);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [watcher, replied = std::move(replied)](QDBusPendingCallWatcher*) {
                         replied(watcher->reply());
                         watcher->deleteLater();
                     });
}

}  // namespace

QStringList ScriptedSystemRestart::arguments() {
    return {u"-e"_s, u"tell application \"System Events\" to restart"_s};
}

ScriptedSystemRestart::ScriptedSystemRestart(Launcher launcher)
    : launcher_(launcher ? std::move(launcher) : Launcher(launchDetached)) {}

void ScriptedSystemRestart::requestRestart(Done done) {
    const bool started = launcher_(program, arguments());
    if (done) done(started);
}

QDBusMessage LogindSystemRestart::rebootCall() {
    QDBusMessage call = QDBusMessage::createMethodCall(u"org.freedesktop.login1"_s, u"/org/freedesktop/login1"_s,
                                                       u"org.freedesktop.login1.Manager"_s, u"Reboot"_s);
    call << true;  // interactive: the policy agent may ask for authorisation
    return call;
}

LogindSystemRestart::LogindSystemRestart(BusCall call) : call_(call ? std::move(call) : BusCall(callSystemBus)) {}

void LogindSystemRestart::requestRestart(Done done) {
    // The callback moves into the closure because the reply may come after this method has
    // returned.
    call_(rebootCall(), [done = std::move(done)](const QDBusMessage& reply) {
        // An error message, whether from the bus or made locally, has another type and so gives
        // false.
        if (done) done(reply.type() == QDBusMessage::ReplyMessage);
    });
}

std::shared_ptr<SystemRestart> SystemRestart::system() {
#ifdef Q_OS_MACOS
    static const std::shared_ptr<SystemRestart> instance = std::make_shared<ScriptedSystemRestart>();
#else
    static const std::shared_ptr<SystemRestart> instance = std::make_shared<LogindSystemRestart>();
#endif
    return instance;
}

}  // namespace velmoras
