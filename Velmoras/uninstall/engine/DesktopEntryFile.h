#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace velmoras {

// The [Desktop Entry] group of a freedesktop desktop file, as the uninstaller reads it.
struct DesktopEntryFile {
    QString type;
    QString name;
    QString exec;
    QString icon;
    QString startupWMClass;
    QString flatpakAppId;  // X-Flatpak=
    bool hidden = false;
    bool noDisplay = false;

    // The file's group, or none when it cannot be read (missing, not a regular file, over 1 MiB)
    // or has no [Desktop Entry] group.
    static std::optional<DesktopEntryFile> read(const QString& path);
    static DesktopEntryFile parse(const QByteArray& content);

    // The words of Exec= with its field codes (%f, %U, ...) dropped.
    QStringList execWords() const;
    // The program Exec= starts, after an `env` wrapper (and its VAR=value words); empty for
    // `flatpak run`, whose program lives in the sandbox.
    QString program() const;
    // An application entry that the menus show.
    bool isShownApplication() const { return type == u"Application" && !hidden && !noDisplay; }
};

}  // namespace velmoras
