/*
 * Checks two ways of asking the system to restart, one by starting a script tool and one by a
 * D-Bus call to logind. Each route takes its launcher or sender as a function, so the tests record
 * what would be sent and choose the outcome without restarting the machine. The outcome comes back
 * through the callback given to requestRestart.
 */
#include "Velmoras/platform/SystemRestart.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace velmoras {
namespace {

TEST(SystemRestartTest, ScriptedRouteStartsOsascriptWithTheSystemEventsLine) {
    QString program;
    QStringList arguments;
    ScriptedSystemRestart restart([&](const QString& p, const QStringList& a) {
        program = p;
        arguments = a;
        return true;
    });
    // Empty until the callback runs, so a callback that was not called differs from one called
    // with false. The checks follow at once because this launcher answers before requestRestart
    // returns.
    std::optional<bool> started;
    restart.requestRestart([&](bool ok) { started = ok; });
    EXPECT_EQ(program, u"/usr/bin/osascript"_s);
    EXPECT_EQ(arguments, (QStringList{u"-e"_s, u"tell application \"System Events\" to restart"_s}));
    EXPECT_EQ(started, true);
}

TEST(SystemRestartTest, ScriptedRouteReportsALaunchFailure) {
    ScriptedSystemRestart restart([](const QString&, const QStringList&) { return false; });
    std::optional<bool> started;
    restart.requestRestart([&](bool ok) { started = ok; });
    EXPECT_EQ(started, false);
}

TEST(SystemRestartTest, ScriptedRouteWithoutTheToolFailsHere) {
    // The real launcher checks the tool first; Linux has no /usr/bin/osascript.
    if (QFileInfo::exists(ScriptedSystemRestart::program)) GTEST_SKIP() << "osascript present";
    // No launcher is passed, so this one would really start the tool; the skip above must stay
    // ahead of it.
    ScriptedSystemRestart restart;
    std::optional<bool> started;
    restart.requestRestart([&](bool ok) { started = ok; });
    EXPECT_EQ(started, false);
}

TEST(SystemRestartTest, LogindRouteAsksForAnInteractiveReboot) {
    QDBusMessage sent;
    LogindSystemRestart restart([&](const QDBusMessage& call, auto replied) {
        sent = call;
        replied(call.createReply());
    });
    std::optional<bool> started;
    restart.requestRestart([&](bool ok) { started = ok; });
    EXPECT_EQ(sent.service(), u"org.freedesktop.login1"_s);
    EXPECT_EQ(sent.path(), u"/org/freedesktop/login1"_s);
    EXPECT_EQ(sent.interface(), u"org.freedesktop.login1.Manager"_s);
    EXPECT_EQ(sent.member(), u"Reboot"_s);
    ASSERT_EQ(sent.arguments().size(), 1);
    // The one argument of Reboot is its interactive flag: true lets the system ask the user for
    // authorization instead of refusing outright.
    EXPECT_EQ(sent.arguments().first(), QVariant(true));
    EXPECT_EQ(started, true);
}

TEST(SystemRestartTest, LogindRouteReportsARefusal) {
    LogindSystemRestart restart([](const QDBusMessage& call, auto replied) {
        replied(call.createErrorReply(u"org.freedesktop.DBus.Error.AccessDenied"_s, u"denied"_s));
    });
    std::optional<bool> started;
    restart.requestRestart([&](bool ok) { started = ok; });
    EXPECT_EQ(started, false);
}

}  // namespace
}  // namespace velmoras
