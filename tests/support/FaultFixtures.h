#pragma once

// Faults a tool meets on a real system, given to it for one test: a small memory file system that
// fills up, a folder on a read-only mount, a step run as an unprivileged user, and a seam hook
// failing a named step. Mounting and changing user need root; where they are refused the fixture
// says why and the test skips with that reason.

#include "Velmoras/platform/FileFaultSeam.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace velmoras::test {

// A tmpfs of `bytes` mounted on `folder` (created when missing) for the object's life; unmounted
// (detached) when it goes, also when the test failed.
class MemoryVolume final {
public:
    MemoryVolume(const QString& folder, qint64 bytes);
    ~MemoryVolume();
    MemoryVolume(const MemoryVolume&) = delete;
    MemoryVolume& operator=(const MemoryVolume&) = delete;

    bool mounted() const { return mounted_; }
    // Why it could not be mounted (empty once mounted).
    const QString& skipReason() const { return skipReason_; }
    const QString& path() const { return folder_; }

    // Writes a hidden filler file until the volume is full, then gives back about
    // `leaveBytes` (rounded up to whole pages). False when the volume could not be filled.
    bool fill(qint64 leaveBytes = 0);
    // Removes the filler: the space is back.
    void freeSpace();
    qint64 freeBytes() const;
    // Remounts the volume read-only (or writable again).
    bool setReadOnly(bool readOnly);

private:
    QString folder_;
    qint64 bytes_ = 0;
    bool mounted_ = false;
    QString skipReason_;
};

// `folder` seen through a read-only bind mount of itself for the object's life: any change inside
// fails with EROFS, for root too.
class ReadOnlyFolder final {
public:
    explicit ReadOnlyFolder(const QString& folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool active() const { return active_; }
    const QString& skipReason() const { return skipReason_; }

private:
    QByteArray folder_;
    bool active_ = false;
    QString skipReason_;
};

// What a step run as the unprivileged user gave back.
struct UnprivilegedRun {
    bool ran = false;
    QString skipReason;  // why it could not run (ran false)
    int exitCode = -1;
    QByteArray report;  // what the step wrote into its report
};

// The unprivileged user the step runs as (nobody).
constexpr unsigned unprivilegedUid = 65534;
constexpr unsigned unprivilegedGid = 65534;

// A step run under a fault: 0 for success or an errno; what it writes into `report` comes back.
// Calling `faultGone` takes the fault away (and waits until it is gone), so the step can try again
// within the same run.
using FaultStep = std::function<int(QByteArray& report, const std::function<void()>& faultGone)>;

// Runs `step` in a forked child that has dropped to the unprivileged user and group (no
// supplementary groups, no capabilities), so permissions apply as they do to a user. The child's
// exit code is the step's answer; `report` comes back to the caller. When the step calls its
// `faultGone`, the child waits while this process runs `midway` (as root). The child never
// returns into the test: it leaves with _exit.
UnprivilegedRun runUnprivileged(const FaultStep& step, const std::function<void()>& midway = {});

// Lets the unprivileged user reach `path`: the execute bit for others on every folder from the
// temporary folder's root down to it (the folders QTemporaryDir makes are private).
void openPathToOthers(const QString& path);
// Gives `path` and everything below it to the unprivileged user.
bool giveToUnprivilegedUser(const QString& path);

// The SHA-256 of a file's bytes, in hex; empty when it cannot be read.
QByteArray sha256Of(const QString& path);
// Every entry below `folder` (hidden ones too), as paths relative to it, sorted.
QStringList entriesBelow(const QString& folder);

// Installs a hook on a seam for the object's life and puts the previous one back after.
class ScopedFault final {
public:
    ScopedFault(FileFaultSeam& seam, FileFaultSeam::Hook hook);
    ~ScopedFault();
    ScopedFault(const ScopedFault&) = delete;
    ScopedFault& operator=(const ScopedFault&) = delete;

    // How many times the hook failed a step.
    int failures() const { return failures_->load(); }

private:
    FileFaultSeam& seam_;
    FileFaultSeam::Hook previous_;
    std::shared_ptr<std::atomic<int>> failures_;
};

// A hook that fails the step named `step` with `code`, from its `nth` call on (1: the first).
FileFaultSeam::Hook failingStep(std::string step, int code, int nth = 1);

// The four faults a write meets, and the code each gives.
enum class WriteFault { diskFull, readOnly, permissionRefused, ioError };
const char* writeFaultName(WriteFault fault);
int writeFaultCode(WriteFault fault);  // ENOSPC, EROFS, EACCES, EIO

// A folder where a step's writes meet one fault:
//  - diskFull: a small tmpfs, filled by arm() (leaving a little room if asked);
//  - readOnly: a small tmpfs remounted read-only by arm();
//  - permissionRefused: a folder of root's (0755) that the step, run as the unprivileged user by
//    run(), may read but not change;
//  - ioError: a plain folder; arm() makes the given seam fail the named step with EIO.
// disarm() takes the fault away (frees the space, makes the volume writable, gives the folder to
// the unprivileged user, removes the hook) so a second run can finish the job.
class FaultyFolder final {
public:
    FaultyFolder(WriteFault fault, const QString& folder, qint64 volumeBytes = 256 * 1024);
    ~FaultyFolder();
    FaultyFolder(const FaultyFolder&) = delete;
    FaultyFolder& operator=(const FaultyFolder&) = delete;

    WriteFault fault() const { return fault_; }
    const QString& path() const { return folder_; }
    bool ready() const { return skipReason_.isEmpty(); }
    const QString& skipReason() const { return skipReason_; }

    // Which seam and step an ioError fault fails (from its `nth` call on).
    void setSeamStep(FileFaultSeam* seam, std::string step, int nth = 1);
    bool arm(qint64 leaveBytes = 0);
    void disarm();

    // Runs the step as the fault wants it run: as the unprivileged user for permissionRefused,
    // in this process for the others; its `faultGone` disarms the fault.
    UnprivilegedRun run(const FaultStep& step);

private:
    WriteFault fault_;
    QString folder_;
    QString skipReason_;
    std::unique_ptr<MemoryVolume> volume_;
    FileFaultSeam* seam_ = nullptr;
    std::string step_;
    int nth_ = 1;
    std::unique_ptr<ScopedFault> hook_;
};

}  // namespace velmoras::test
