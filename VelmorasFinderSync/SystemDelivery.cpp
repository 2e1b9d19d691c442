#include "VelmorasFinderSync/SystemDelivery.h"

#include "Velmoras/app/SingleInstance.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QVariantMap>

#include <cerrno>
#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace velmoras::findersync {

namespace {

QString findApplication() {
    const QString beside = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(u"Velmoras"_s);
    if (QFileInfo(beside).isExecutable()) return beside;
    for (const QString& name : {u"Velmoras"_s, u"velmoras"_s})
        if (const QString found = QStandardPaths::findExecutable(name); !found.isEmpty()) return found;
    return {};
}

}  // namespace

SystemDelivery::SystemDelivery(QString application) : application_(application.isEmpty() ? findApplication() : std::move(application)) {}

bool SystemDelivery::sendToRunningInstance(const QUrl& url, bool activate) {
    const QJsonObject request{{u"urls"_s, QJsonArray{url.toString(QUrl::FullyEncoded)}},
                              {u"services"_s, QJsonArray{}},
                              {u"activate"_s, activate}};
    // Any answer means a running instance took the address; what it made of it is its business.
    return SingleInstance().sendToRunningInstance(request).has_value();
}

bool SystemDelivery::launchInBackground(const QUrl& url) {
    if (application_.isEmpty()) {
        std::fputs("VelmorasFinderSync: the Velmoras program was not found\n", stderr);
        return false;
    }
    if (QProcess::startDetached(application_, {u"--background"_s, url.toString(QUrl::FullyEncoded)})) return true;
    std::fprintf(stderr, "VelmorasFinderSync: %s could not be started\n", QFile::encodeName(application_).constData());
    return false;
}

bool SystemDelivery::openWithSchemeHandler(const QUrl& url) {
    const QString opener = QStandardPaths::findExecutable(u"xdg-open"_s);
    if (opener.isEmpty()) return false;
    // In a desktop session xdg-open hands the address to the desktop and returns at once; without
    // one it runs the scheme's handler itself and returns only when the handler ends, that is
    // when the application quits. So the hand-off is settled by whichever comes first: the
    // opener's exit status, or an application listening on its socket (it then has the address
    // on its command line). The opener runs in a session of its own and outlives this program.
    const QByteArray program = QFile::encodeName(opener);
    const QByteArray address = url.toString(QUrl::FullyEncoded).toUtf8();
    char* argv[] = {const_cast<char*>(program.constData()), const_cast<char*>(address.constData()), nullptr};
    posix_spawnattr_t attributes;
    if (::posix_spawnattr_init(&attributes) != 0) return false;
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, program.constData(), nullptr, &attributes, argv, environ);
    ::posix_spawnattr_destroy(&attributes);
    if (spawned != 0) return false;
    const SingleInstance instance;
    QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        int status = 0;
        const pid_t ended = ::waitpid(pid, &status, WNOHANG);
        if (ended == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (ended < 0 && errno != EINTR) return false;
        if (instance.isInstanceListening(100)) return true;
        QThread::msleep(50);
    }
    return false;
}

void SystemDelivery::tell(const QString& title, const QString& body) {
    std::fprintf(stderr, "VelmorasFinderSync: %s\n", body.toUtf8().constData());
    QDBusInterface notifications(u"org.freedesktop.Notifications"_s, u"/org/freedesktop/Notifications"_s,
                                 u"org.freedesktop.Notifications"_s, QDBusConnection::sessionBus());
    if (!notifications.isValid()) return;
    notifications.call(u"Notify"_s, u"Velmoras"_s, 0u, u"velmoras"_s, title, body, QStringList{}, QVariantMap{}, -1);
}

void SystemDelivery::beep() {
    const QString player = QStandardPaths::findExecutable(u"canberra-gtk-play"_s);
    if (!player.isEmpty() && QProcess::startDetached(player, {u"-i"_s, u"bell"_s})) return;
    std::fputs("\a", stderr);
    std::fflush(stderr);
}

}  // namespace velmoras::findersync
