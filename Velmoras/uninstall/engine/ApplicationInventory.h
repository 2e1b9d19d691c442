#pragma once

#include "Velmoras/model/InstalledApp.h"
#include "Velmoras/uninstall/engine/Homebrew.h"
#include "Velmoras/uninstall/engine/RunningTargetApps.h"
#include "Velmoras/uninstall/engine/UninstallCommandRunner.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace velmoras {

// Where the inventory looks. Unset folders take the system's.
struct ApplicationInventoryOptions {
    enum class Layout { macOS, freedesktop };
    Layout layout = Layout::freedesktop;
    std::shared_ptr<UninstallCommandRunner> runner;
    QString home;  // default: the user's home folder
    // macOS: the bundle roots, in order (default /Applications, ~/Applications, /System/Applications).
    std::optional<QStringList> bundleRoots;
    // Linux: the applications folders, the user's first (default XDG_DATA_HOME, XDG_DATA_DIRS).
    std::optional<QStringList> applicationFolders;
    // Linux: the user's own entries' folder (default XDG_DATA_HOME/applications): `regular`.
    std::optional<QString> userApplicationFolder;
    // Linux: where AppImages live (default ~/Applications), and the Flatpak installations.
    std::optional<QString> appImageFolder;
    std::optional<QString> userFlatpakFolder;    // default ~/.local/share/flatpak/app
    std::optional<QString> systemFlatpakFolder;  // default /var/lib/flatpak/app
    bool homebrew = true;

    static ApplicationInventoryOptions forCurrentSystem();
};

// The applications the uninstaller can remove. Blocking; run it off the main thread.
class ApplicationInventory final {
public:
    explicit ApplicationInventory(ApplicationInventoryOptions options);

    // Phase 1: the bundles (macOS) or the desktop applications, Flatpaks and AppImages (Linux),
    // unsorted, sizes through the cache (updated).
    QList<InstalledApp> collectApplications(BundleSizeCache& cache) const;
    // Phase 2: the package manager's casks and formulae merged into the list; the two counts.
    std::pair<int, int> mergeHomebrew(QList<InstalledApp>& list, BundleSizeCache& cache) const;

    // Bytes on disk of a file, or of the regular files below a folder; 0 when nothing can be
    // measured.
    static qint64 measureAppBundleSize(const QString& path);
    // By name, case ignored (locale-aware), stable.
    static void sortByName(QList<InstalledApp>& list);
    static void markRunning(QList<InstalledApp>& list, const RunningAppIdentitySets& sets);

private:
    QList<InstalledApp> collectBundles(BundleSizeCache& cache) const;
    QList<InstalledApp> collectDesktopApplications(BundleSizeCache& cache) const;

    ApplicationInventoryOptions options_;
};

}  // namespace velmoras
