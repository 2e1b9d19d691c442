#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace velmoras {

// The standard folders of the user's home, as the macOS layout names them.
enum class HomeFolder { desktop, documents, downloads, pictures, movies, music };

// Which table names them: the macOS home layout as it stands, or the freedesktop user folders
// (xdg-user-dirs) of a Linux desktop.
enum class HomeFolderLayout { macOS, xdg };

// The six folders of one home, resolved once (absolute, no trailing separator).
struct HomeFolderPaths {
    QString home;
    std::array<QString, 6> folders;  // indexed by HomeFolder

    const QString& operator[](HomeFolder folder) const { return folders[static_cast<std::size_t>(folder)]; }
    // Rewrites a path written in the macOS home layout ("<home>/Movies/Films") to this layout's
    // folder ("<XDG videos>/Films"); any other path is returned as it is.
    QString mapped(const QString& macLayoutPath) const;
    // The six folders in HomeFolder order.
    QStringList all() const { return QStringList(folders.begin(), folders.end()); }
};

// The one place where the home layout is read. On Linux the XDG table maps Pictures, Videos
// (for Movies), Music, Documents, Downloads and Desktop as xdg-user-dir answers them (the
// user-dirs.dirs file of the configuration folder, then the XDG_*_DIR environment); a folder
// that is not configured, or is configured as the home folder itself, takes the macOS name
// under home.
class HomeFolders final {
public:
    // This system's layout (xdg on Linux), unless a test forced another one.
    static HomeFolderLayout layout();
    // Tests: force a layout (none: back to this system's).
    static void setLayoutForTesting(std::optional<HomeFolderLayout> layout);

    // The folders of the current user's home in the current layout, read afresh.
    static HomeFolderPaths current();
    static HomeFolderPaths resolve(HomeFolderLayout layout, const QString& home);

    // The macOS name of a folder ("Movies").
    static QString macName(HomeFolder folder);

    // The absolute folders of a user-dirs.dirs file (XDG_VIDEOS_DIR="$HOME/Vidéos" lines, "$HOME"
    // expanded, relative values left out), by key.
    static QHash<QString, QString> readUserDirs(const QString& file, const QString& home);
};

}  // namespace velmoras
