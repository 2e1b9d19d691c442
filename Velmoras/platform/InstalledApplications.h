#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace velmoras {

// One installed application as the cleanup engine's index needs it.
struct InstalledApplicationEntry {
    // The application's identity: a desktop-entry id without ".desktop" ("org.gnome.Nautilus"),
    // a Flatpak app id, or a bundle identifier on macOS.
    QString identifier;
    QString name;      // Name= (or the bundle's name); may be empty
    QString fileName;  // the entry's file name without its suffix; may be empty

    bool operator==(const InstalledApplicationEntry&) const = default;
};

// The applications installed for the user. Implementations are thread-safe.
class InstalledApplications {
public:
    virtual ~InstalledApplications() = default;
    virtual QList<InstalledApplicationEntry> list() = 0;

    // The process-wide instance (the desktop-entry one unless replaced); empty restores it.
    static std::shared_ptr<InstalledApplications> current();
    static void setCurrent(std::shared_ptr<InstalledApplications> applications);
};

struct LinuxInstalledApplicationsOptions {
    // The XDG application folders; default: the system's (XDG_DATA_HOME, XDG_DATA_DIRS).
    std::optional<QStringList> applicationFolders;
    // Folders whose subfolders are installed Flatpak app ids; default: the user's and the
    // system's Flatpak installations.
    std::optional<QStringList> flatpakAppFolders;
};

// The Linux side: the application desktop entries (id and Name=) and the Flatpak app ids.
class LinuxInstalledApplications final : public InstalledApplications {
public:
    explicit LinuxInstalledApplications(LinuxInstalledApplicationsOptions options = {});
    QList<InstalledApplicationEntry> list() override;

private:
    LinuxInstalledApplicationsOptions options_;
};

}  // namespace velmoras
