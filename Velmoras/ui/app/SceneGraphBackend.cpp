/*
 * Reads the OpenGL renderer name from a throwaway offscreen context and moves Qt Quick to its
 * software renderer when that name is missing or denotes emulation, which has to happen before the
 * first Quick window exists.
 */
#include "Velmoras/ui/app/SceneGraphBackend.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>

using namespace Qt::StringLiterals;

namespace velmoras {

// Looks for a fragment in lower case, since the driver may add details: "llvmpipe (LLVM, 256
// bits)" matches.
bool SceneGraphBackend::isSoftwareRasterizer(const QString& glRenderer) {
    const QString name = glRenderer.toLower();
    return name.contains(u"llvmpipe"_s) || name.contains(u"softpipe"_s) || name.contains(u"swrast"_s) ||
           name.contains(u"software rasterizer"_s);
}

SceneGraphBackend::Choice SceneGraphBackend::chooseForThisMachine() {
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QSG_RHI_BACKEND")) return {};
    const QString platform = QGuiApplication::platformName();
    if (platform == u"offscreen"_s || platform == u"minimal"_s) return {};
    QOpenGLContext context;
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    QString renderer;
    if (context.create() && surface.isValid() && context.makeCurrent(&surface)) {
        renderer = QString::fromLatin1(reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER)));
        context.doneCurrent();
    }
    // The name stays empty when no context could be created or made current, and that counts as
    // software too.
    const bool software = renderer.isEmpty() || isSoftwareRasterizer(renderer);
    if (software) QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    return {renderer.isEmpty() ? u"(no OpenGL)"_s : renderer, software};
}

}  // namespace velmoras
