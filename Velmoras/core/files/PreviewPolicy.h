#pragma once

#include <QString>

namespace velmoras {

// Whether a result file may be opened with its default application for a preview. Opening a
// program would run it, so executables, scripts, desktop launchers, shared libraries and
// application bundles are shown in the file manager instead. Links are judged by their target.
class PreviewPolicy final {
public:
    PreviewPolicy() = delete;

    static bool mayOpenForPreview(const QString& path);
};

}  // namespace velmoras
