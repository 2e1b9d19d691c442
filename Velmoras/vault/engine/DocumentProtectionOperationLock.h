#pragma once

#include <QString>

namespace velmoras {

// The vault's cross-process lock: an advisory lock (flock) on locks/operation.lock in the support
// folder. The kernel drops it when its holder ends, however it ends, so a lock is never stale
// and the file is never deleted; its content ("pid=… ts=…") is only informative. Held per
// object: a second object, in this process or another, is refused while the first holds it.
class DocumentProtectionOperationLock final {
public:
    explicit DocumentProtectionOperationLock(QString supportDirectory);
    ~DocumentProtectionOperationLock();
    DocumentProtectionOperationLock(const DocumentProtectionOperationLock&) = delete;
    DocumentProtectionOperationLock& operator=(const DocumentProtectionOperationLock&) = delete;

    enum class Outcome { acquired, heldElsewhere, unavailable };
    // Never waits. Acquiring again while held answers `acquired`.
    Outcome tryAcquire();
    void release();
    bool isHeld() const { return fd_ >= 0; }

    QString lockPath() const;
    // The texts a refused command shows.
    static QString heldElsewhereText();
    static QString unavailableText();

private:
    QString supportDirectory_;
    int fd_ = -1;
};

}  // namespace velmoras
