// Which OpenGL renderers are emulated on the processor (the Qt Quick software renderer is then
// chosen for the windows).
#include "Velmoras/ui/app/SceneGraphBackend.h"

#include <gtest/gtest.h>

using namespace velmoras;

namespace {

// The name becomes the suffix of the generated test, so it must be unique and hold just letters,
// digits or underscores.
struct RendererCase {
    const char* name;
    const char* renderer;
    bool software;
};
class SoftwareRasterizer : public testing::TestWithParam<RendererCase> {};
TEST_P(SoftwareRasterizer, TellsEmulatedOpenGLFromHardware) {
    EXPECT_EQ(SceneGraphBackend::isSoftwareRasterizer(QString::fromUtf8(GetParam().renderer)), GetParam().software);
}
// Both the llvmpipe and the amd strings contain "LLVM 15.0.6", yet the first is emulated and the
// second is hardware, so a match on LLVM alone would fail here. The virgl row counts as hardware
// too.
INSTANTIATE_TEST_SUITE_P(
    Renderers, SoftwareRasterizer,
    testing::Values(RendererCase{"llvmpipe", "llvmpipe (LLVM 15.0.6, 256 bits)", true},
                    RendererCase{"softpipe", "softpipe", true},
                    RendererCase{"swrast", "Mesa X11 swrast", true},
                    RendererCase{"windows_gdi", "GDI Generic Software Rasterizer", true},
                    RendererCase{"intel", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                    RendererCase{"amd", "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false},
                    RendererCase{"virgl", "virgl (AMD Radeon Graphics)", false},
                    RendererCase{"nvidia", "NVIDIA GeForce RTX 3060/PCIe/SSE2", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
