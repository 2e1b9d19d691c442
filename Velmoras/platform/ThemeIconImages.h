#pragma once

// Pictures of the desktop's icon theme (QtGui: for the targets that link it).

#include <QImage>
#include <QString>
#include <QStringList>

namespace velmoras {

class ThemeIconImages final {
public:
    // The first of `names` the icon theme has, drawn at `pixels` × `pixels` (a non-square picture
    // centred); else a drawn document (or folder, when `folder` is set). Never a null image.
    static QImage themedImage(const QStringList& names, int pixels, bool folder);
    // A plain document (or folder) drawn at `pixels` × `pixels`, for themes without the icon.
    static QImage drawnIcon(int pixels, bool folder);
};

}  // namespace velmoras
