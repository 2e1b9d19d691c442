/*
 * Asks gsettings for the light and dark background pictures and turns the answers into local
 * paths. The process-wide instance sits behind a mutex, is created on first request and can be
 * replaced through setCurrent().
 */
#include "Velmoras/platform/DesktopPictures.h"

#include "Velmoras/platform/Volumes.h"

#include <QMutex>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

QMutex currentMutex;
std::shared_ptr<DesktopPictures> currentPictures;

}  // namespace

std::shared_ptr<DesktopPictures> DesktopPictures::current() {
    QMutexLocker lock(&currentMutex);
    if (!currentPictures) currentPictures = std::make_shared<GSettingsDesktopPictures>();
    return currentPictures;
}

void DesktopPictures::setCurrent(std::shared_ptr<DesktopPictures> pictures) {
    QMutexLocker lock(&currentMutex);
    currentPictures = std::move(pictures);
}

GSettingsDesktopPictures::GSettingsDesktopPictures(CommandRunner runCommand) : runCommand_(std::move(runCommand)) {
    // An empty std::function throws when called, so a default runner is installed when the caller
    // gives none.
    if (!runCommand_) runCommand_ = [](const QStringList& argv) { return LinuxVolumes::runCommand(argv, 3000); };
}

QString GSettingsDesktopPictures::pathFromGSettingsValue(const QByteArray& value) {
    QString text = QString::fromUtf8(value).trimmed();
    // gsettings prints a string within quotes. The length check keeps a lone quote from counting
    // as both the opening and the closing one.
    if (text.size() >= 2 && text.startsWith(u'\'') && text.endsWith(u'\'')) text = text.mid(1, text.size() - 2);
    const QUrl url(text);
    if (url.isLocalFile()) return url.toLocalFile();
    if (text.startsWith(u'/')) return text;
    return {};
}

QStringList GSettingsDesktopPictures::currentPicturePaths() {
    QStringList paths;
    for (const QString& key : QStringList{u"picture-uri"_s, u"picture-uri-dark"_s}) {
        const QString path =
            pathFromGSettingsValue(runCommand_({u"gsettings"_s, u"get"_s, u"org.gnome.desktop.background"_s, key}));
        // Both keys often name the same picture, which is then listed once.
        if (!path.isEmpty() && !paths.contains(path)) paths.append(path);
    }
    return paths;
}

}  // namespace velmoras
