#pragma once

#include <QString>
#include <QStringList>

namespace velmoras {

// The icon-theme names that show a file as the desktop shows it, best first: folders are
// "folder", launchers (.desktop files) their own Icon= entry, other files their content type's
// icon, then its generic icon, then "application-x-executable" for programs or
// "text-x-generic". Nothing exists at the path: an empty list.
class FileIconNames final {
public:
    static QStringList forPath(const QString& path);

    // The Icon= value of a launcher's [Desktop Entry] group, or an empty text.
    static QString desktopEntryIcon(const QString& desktopFilePath);
};

}  // namespace velmoras
