/*
 * Lets an installed hook decide whether a named step fails: setHook swaps the hook under the
 * mutex, and check asks it and copies a nonzero code to errno.
 */
#include "Velmoras/platform/FileFaultSeam.h"

#include <cerrno>

namespace velmoras {

int FileFaultSeam::check(std::string_view step, const QString& path) const {
    if (!armed_.load(std::memory_order_acquire)) return 0;
    std::shared_ptr<const Hook> hook;
    {
        // Only the pointer is copied under the lock; the hook runs unlocked, so it may itself call
        // setHook.
        QMutexLocker lock(&mutex_);
        hook = hook_;
    }
    if (!hook || !*hook) return 0;
    const int code = (*hook)(step, path);
    if (code != 0) errno = code;
    return code;
}

FileFaultSeam::Hook FileFaultSeam::setHook(Hook hook) {
    QMutexLocker lock(&mutex_);
    Hook previous = hook_ ? *hook_ : Hook();
    const bool armed = static_cast<bool>(hook);
    hook_ = armed ? std::make_shared<const Hook>(std::move(hook)) : nullptr;
    armed_.store(armed, std::memory_order_release);
    return previous;
}

}  // namespace velmoras
