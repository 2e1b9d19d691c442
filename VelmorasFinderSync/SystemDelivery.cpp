#include "VelmorasFinderSync/SystemDelivery.h"

#include "Velmoras/app/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>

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

void SystemDelivery::launchInBackground(const QUrl& url) {
    if (application_.isEmpty()) return;
    QProcess::startDetached(application_, {u"--background"_s, url.toString(QUrl::FullyEncoded)});
}

bool SystemDelivery::openWithSchemeHandler(const QUrl& url) {
    const QString opener = QStandardPaths::findExecutable(u"xdg-open"_s);
    if (opener.isEmpty()) return false;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(opener, {url.toString(QUrl::FullyEncoded)});
    if (!process.waitForFinished(30000)) return false;
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

void SystemDelivery::beep() {
    const QString player = QStandardPaths::findExecutable(u"canberra-gtk-play"_s);
    if (!player.isEmpty() && QProcess::startDetached(player, {u"-i"_s, u"bell"_s})) return;
    std::fputs("\a", stderr);
    std::fflush(stderr);
}

}  // namespace velmoras::findersync
