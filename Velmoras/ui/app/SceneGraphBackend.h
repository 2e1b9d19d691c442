#pragma once

#include <QString>

namespace velmoras {

// The Qt Quick renderer for this machine. Where OpenGL is only emulated on the processor (Mesa's
// llvmpipe, softpipe or swrast: virtual machines, remote and virtual X servers), every frame
// of the OpenGL renderer rasterises the whole window on the processor, which costs several
// percent of a core on a screen that updates every second; the software renderer repaints only
// what changed. The user's own choice (QT_QUICK_BACKEND, QSG_RHI_BACKEND) is left alone.
class SceneGraphBackend final {
public:
    // True for the renderer names of processor-emulated OpenGL.
    static bool isSoftwareRasterizer(const QString& glRenderer);

    // Called once, after the application object and before the first window: switches to the
    // software renderer when this machine's OpenGL is emulated or missing.
    struct Choice {
        QString glRenderer;  // the OpenGL renderer's name; empty when none was looked at
        bool software = false;
    };
    static Choice chooseForThisMachine();
};

}  // namespace velmoras
