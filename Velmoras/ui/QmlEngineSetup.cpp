#include "Velmoras/ui/QmlEngineSetup.h"

#include "Velmoras/ui/branding/BrandingImageProvider.h"

#include "Velmoras/ui/FileIconImageProvider.h"
#include "Velmoras/ui/SymbolIconSet.h"
#include "Velmoras/ui/SymbolImageProvider.h"

#include <QQmlEngine>
#include <QQuickStyle>

namespace velmoras {

void configureQuickStyle() {
    // The screens draw their own look; the Basic style has no platform theming to fight.
    QQuickStyle::setStyle(QStringLiteral("Basic"));
}

void configureQmlEngine(QQmlEngine& engine) {
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    SymbolIconSet::registerWithCatalog();
    engine.addImageProvider(QStringLiteral("symbol"), new SymbolImageProvider);
    engine.addImageProvider(QStringLiteral("fileicon"), new FileIconImageProvider);
    engine.addImageProvider(QStringLiteral("branding"), new BrandingImageProvider);
}

}  // namespace velmoras
