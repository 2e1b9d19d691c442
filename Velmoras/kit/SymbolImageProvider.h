#pragma once

#include <QQuickImageProvider>

namespace velmoras {

// Draws the shipped symbols for QML: "image://symbol/<name>?color=<#AARRGGBB>" renders the
// symbol's SVG in that colour at the requested size (square). Unknown names draw the
// replacement chosen by the symbol resolver.
class SymbolImageProvider final : public QQuickImageProvider {
public:
    SymbolImageProvider();
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

}  // namespace velmoras
