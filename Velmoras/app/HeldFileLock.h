#pragma once

#include <QString>

namespace velmoras {

// An advisory lock (flock) on one file, held while this object holds it. The kernel drops it when
// the holding process ends, however it ends, so a lock found free tells that its holder is gone.
// Programs this process starts never inherit it. Held per object: a second object, in this
// process or another, is refused while the first holds it.
class HeldFileLock final {
public:
    explicit HeldFileLock(QString path);
    ~HeldFileLock();  // releases the lock; the file stays
    HeldFileLock(const HeldFileLock&) = delete;
    HeldFileLock& operator=(const HeldFileLock&) = delete;

    const QString& path() const { return path_; }

    // Takes the lock, making the file (owner-only) when it does not exist. Never waits; false
    // when another holder has it or the file cannot be opened.
    bool tryAcquire();
    bool isHeld() const { return fd_ >= 0; }
    // Gives the lock up; with `removeFile` the file is removed first, while still held.
    void release(bool removeFile = false);

    // What the file at `path` tells of its holder, without making it.
    enum class Probe {
        held,     // a holder has the lock now
        free,     // nobody holds it
        missing,  // no such file
        unknown,  // the file cannot be opened or locked
    };
    static Probe probe(const QString& path);

private:
    QString path_;
    int fd_ = -1;
};

}  // namespace velmoras
