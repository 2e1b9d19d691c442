/*
 * Builds the list of installed applications from desktop entries and Flatpak folders, and hands
 * out the one instance the process shares. A single set of seen identifiers spans both passes of
 * list(), so an identifier appears once and the desktop entry, which carries more, wins over the
 * bare folder name. list() keeps nothing between calls and reads its sources again each time.
 */
#include "Velmoras/platform/InstalledApplications.h"

#include "Velmoras/platform/RunningApplicationsDesktopEntries.h"

#include <QDir>
#include <QMutex>
#include <QSet>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

QMutex currentMutex;
std::shared_ptr<InstalledApplications> currentApplications;

QStringList defaultFlatpakFolders() {
    return {QDir::homePath() + u"/.local/share/flatpak/app"_s, u"/var/lib/flatpak/app"_s};
}

}  // namespace

std::shared_ptr<InstalledApplications> InstalledApplications::current() {
    QMutexLocker lock(&currentMutex);
    // This is also how an empty setCurrent() restores the default: the next call finds no instance
    // and makes one.
    if (!currentApplications) currentApplications = std::make_shared<LinuxInstalledApplications>();
    return currentApplications;
}

void InstalledApplications::setCurrent(std::shared_ptr<InstalledApplications> applications) {
    QMutexLocker lock(&currentMutex);
    currentApplications = std::move(applications);
}

LinuxInstalledApplications::LinuxInstalledApplications(LinuxInstalledApplicationsOptions options)
    : options_(std::move(options)) {}

QList<InstalledApplicationEntry> LinuxInstalledApplications::list() {
    QList<InstalledApplicationEntry> result;
    QSet<QString> seen;
    RunningApplicationsDesktopEntries entries(
        options_.applicationFolders.value_or(QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)),
        {});
    entries.refresh();
    for (const RunningApplicationsDesktopEntry& entry : entries.all()) {
        QString id = entry.id;
        // Drops the 8 characters of ".desktop"; an id that is nothing else becomes empty and is
        // skipped.
        if (id.endsWith(u".desktop"_s)) id.chop(8);
        if (id.isEmpty() || seen.contains(id)) continue;
        seen.insert(id);
        result.append({id, entry.name, id});
        // A second record under the Flatpak app id lets either identifier find the application
        // when the two differ.
        if (!entry.flatpakAppId.isEmpty() && !seen.contains(entry.flatpakAppId)) {
            seen.insert(entry.flatpakAppId);
            result.append({entry.flatpakAppId, entry.name, id});
        }
    }
    for (const QString& folder : options_.flatpakAppFolders.value_or(defaultFlatpakFolders())) {
        const QStringList ids = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& id : ids) {
            if (seen.contains(id)) continue;
            seen.insert(id);
            result.append({id, QString(), QString()});
        }
    }
    return result;
}

}  // namespace velmoras
