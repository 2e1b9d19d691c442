#pragma once

// The icon of an encrypted file in the file manager: its plain file's type icon with a lock
// badge (QtGui: for the targets that link it; LockBadgedIconFiles.h is the plain-Qt side).

#include <QImage>
#include <QString>

namespace velmoras {

// The icon-theme name of a file name's type, from its extension (trimmed): the content type's
// icon, or "application-octet-stream" (any data) when there is no extension or no type for it.
QString documentProtectionTypeIconName(const QString& fileName);
// That type's icon at 256 × 256 (the type's generic icon, or a drawn document, when the theme has
// none). Never a null image.
QImage documentProtectionTypeIcon(const QString& fileName);
// A new 256 × 256 image: `icon` over the whole square, then a yellow-orange badge with a thin
// dark outline in its top right corner and the theme's black lock symbol in it (the badge alone
// when the theme has no lock symbol).
QImage makeLockBadgedIcon(const QImage& icon);

}  // namespace velmoras
