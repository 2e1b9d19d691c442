#pragma once

#include <QQuickImageProvider>

namespace velmoras {

// File icons for QML: "image://fileicon/<percent-encoded path>?size=N&fallback=<symbol>&tint=<colour>"
// draws the icon of what exists at the path, N × N pixels (the requested size wins when given).
// When nothing exists there, the fallback symbol is drawn in the tint at 58 % of the size,
// centred. "image://fileicon/system:finder" and "system:trash" give the file manager and the
// user's trash.
class FileIconImageProvider final : public QQuickImageProvider {
public:
    FileIconImageProvider();
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

}  // namespace velmoras
