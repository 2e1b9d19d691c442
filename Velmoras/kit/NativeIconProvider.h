#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace velmoras {

// The icons of files as the desktop's icon theme shows them, cached for the whole run.
class NativeIconProvider final {
public:
    enum class SystemIconKind { finder, trash };

    // The icon of what exists at `path` (a leading "~" is the home folder) at `size` × `size`
    // pixels, or none when nothing exists there (nothing is cached then). The size must be
    // finite; it is used without its fraction.
    static std::optional<QImage> fileIcon(const QString& path, double size);

    // The file manager or the user's trash; always an image.
    static QImage systemIcon(SystemIconKind kind, double size);

    // An application's icon by its icon-theme name (a desktop entry's Icon=), at `size` × `size`
    // pixels: the icon theme's picture, else the one of the pixmaps folders; none when neither
    // has it (nothing is cached then).
    static std::optional<QImage> themeIcon(const QString& name, double size);

    // "~" and "~/…" made absolute.
    static QString expandTilde(const QString& path);
};

}  // namespace velmoras
