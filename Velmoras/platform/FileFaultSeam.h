#pragma once

#include <QMutex>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <string_view>

namespace velmoras {

// The point through which a test makes one step of a tool's file-system work fail, as a full
// disk, a read-only volume, a refused permission or a failing disk would (ENOSPC, EROFS, EACCES,
// EIO). Each module that writes or moves the user's files owns one and asks it before each of its
// named steps; nothing is asked of the hook when none is set. Thread-safe.
class FileFaultSeam final {
public:
    // Given the step's name and the path it is about to touch: 0 lets the step run, an errno
    // fails it with that code.
    using Hook = std::function<int(std::string_view step, const QString& path)>;

    FileFaultSeam() = default;
    FileFaultSeam(const FileFaultSeam&) = delete;
    FileFaultSeam& operator=(const FileFaultSeam&) = delete;

    // 0 when the step may run; else the errno it fails with (errno is set to it as well).
    int check(std::string_view step, const QString& path) const;

    // Replaces the hook (an empty one: no faults) and returns the previous one.
    Hook setHook(Hook hook);

private:
    std::atomic<bool> armed_{false};
    mutable QMutex mutex_;
    std::shared_ptr<const Hook> hook_;
};

}  // namespace velmoras
