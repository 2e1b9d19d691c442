#include "Velmoras/kit/QmlEngineSetup.h"

#include "Velmoras/kit/branding/BrandingImageProvider.h"

#include "Velmoras/kit/FileIconImageProvider.h"
#include "Velmoras/kit/SymbolIconSet.h"
#include "Velmoras/kit/SymbolImageProvider.h"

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
