/*
 * Brings about real write failures for tests and takes them away again. FaultyFolder ties the
 * parts together: it is built, checked for a skip reason, armed, and then runs a step, which may
 * call back to have the fault removed and try again. Full and read-only volumes come from
 * MemoryVolume, I/O errors from a ScopedFault hook, and refused permissions from a forked child
 * that has given up root. The helpers at file level prepare ownership and access, or compare files
 * and folders before and after.
 */
#include "tests/support/FaultFixtures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <grp.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace velmoras::test {

namespace {

QByteArray native(const QString& path) { return QFile::encodeName(path); }

QString systemError(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

QString fillerPath(const QString& folder) { return folder + u"/.velmoras-test-filler"_s; }

// Carries on after short writes and interrupted calls until every byte is out. On failure errno is
// still that of the failing write, which fill() relies on.
bool writeAllTo(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

}  // namespace

// --- MemoryVolume ----------------------------------------------------------------------------

MemoryVolume::MemoryVolume(const QString& folder, qint64 bytes) : folder_(QDir::cleanPath(folder)), bytes_(bytes) {
    // Without root the object still exists but stays unmounted, with the reason kept for the test
    // to skip on.
    if (::geteuid() != 0) {
        skipReason_ = u"mounting a memory file system needs root"_s;
        return;
    }
    QDir().mkpath(folder_);
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
    if (::mount("velmoras-fault", native(folder_).constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) != 0) {
        skipReason_ = u"cannot mount a memory file system here: "_s + systemError(errno);
        return;
    }
    mounted_ = true;
}

MemoryVolume::~MemoryVolume() {
    // Detaching takes the mount out of the tree at once even when files on it are still open,
    // where a plain unmount would fail as busy.
    if (mounted_) ::umount2(native(folder_).constData(), MNT_DETACH);
}

bool MemoryVolume::fill(qint64 leaveBytes) {
    if (!mounted_) return false;
    const QByteArray filler = native(fillerPath(folder_));
    // Appending lets a repeated fill() add to the filler that is already there.
    const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    static const std::string page(4096, '\xa5');
    // Whole pages first, then whatever single bytes still fit.
    while (writeAllTo(fd, page.data(), page.size())) {
    }
    // errno must be read here, before another call can change it. Any cause other than a full
    // volume, such as a read-only one, makes fill() report failure.
    bool full = errno == ENOSPC;
    while (full && ::write(fd, page.data(), 1) == 1) {
    }
    if (full && leaveBytes > 0) {
        struct stat st {};
        ::fstat(fd, &st);
        // Rounds up to whole pages: 5000 bytes asked for give (5000 + 4095) / 4096 = 2 pages, so
        // the filler shrinks by 8192 bytes. The shrink stops at an empty filler.
        const qint64 pages = (leaveBytes + 4095) / 4096;
        full = ::ftruncate(fd, std::max<off_t>(0, st.st_size - off_t(pages * 4096))) == 0;
    }
    ::close(fd);
    return full;
}

void MemoryVolume::freeSpace() { ::unlink(native(fillerPath(folder_)).constData()); }

qint64 MemoryVolume::freeBytes() const {
    struct statvfs st {};
    if (::statvfs(native(folder_).constData(), &st) != 0) return -1;
    // f_bavail counts blocks of f_frsize bytes and leaves out blocks reserved for root. A failed
    // query gives -1, which cannot be mistaken for a full volume's 0.
    return qint64(st.f_bavail) * qint64(st.f_frsize);
}

bool MemoryVolume::setReadOnly(bool readOnly) {
    if (!mounted_) return false;
    const QByteArray options = "size=" + QByteArray::number(bytes_);
    // A remount replaces the mount flags, so the ones from the first mount are given again;
    // leaving them out would drop them.
    const unsigned long flags = MS_REMOUNT | MS_NOSUID | MS_NODEV | (readOnly ? MS_RDONLY : 0);
    return ::mount("velmoras-fault", native(folder_).constData(), "tmpfs", flags, options.constData()) == 0;
}

// --- ReadOnlyFolder --------------------------------------------------------------------------

ReadOnlyFolder::ReadOnlyFolder(const QString& folder) : folder_(native(QDir::cleanPath(folder))) {
    if (::geteuid() != 0) {
        skipReason_ = u"a read-only mount needs root"_s;
        return;
    }
    // Two calls are needed because the kernel ignores the read-only flag when a bind mount is
    // created. The second call changes only this mount, not the file system below it. If it fails,
    // the bind mount is taken down again.
    if (::mount(folder_.constData(), folder_.constData(), nullptr, MS_BIND, nullptr) != 0) {
        skipReason_ = u"cannot bind-mount the folder here: "_s + systemError(errno);
        return;
    }
    if (::mount(nullptr, folder_.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        skipReason_ = u"cannot make the bind mount read-only here: "_s + systemError(errno);
        ::umount2(folder_.constData(), MNT_DETACH);
        return;
    }
    active_ = true;
}

ReadOnlyFolder::~ReadOnlyFolder() {
    if (active_) ::umount2(folder_.constData(), MNT_DETACH);
}

// --- unprivileged steps ----------------------------------------------------------------------

UnprivilegedRun runUnprivileged(const FaultStep& step, const std::function<void()>& midway) {
    UnprivilegedRun run;
    if (::geteuid() != 0) {
        run.skipReason = u"changing to an unprivileged user needs root"_s;
        return run;
    }
    // report: child -> parent; paused: child -> parent (one byte per faultGone call); resume:
    // parent -> child.
    int report[2], paused[2], resume[2];
    // Three pipes carry the step's report, its pause signals and the answers that let it go on.
    if (::pipe2(report, O_CLOEXEC) != 0 || ::pipe2(paused, O_CLOEXEC) != 0 || ::pipe2(resume, O_CLOEXEC) != 0) {
        run.skipReason = u"no pipe: "_s + systemError(errno);
        return run;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        run.skipReason = u"cannot fork: "_s + systemError(errno);
        for (const int fd : {report[0], report[1], paused[0], paused[1], resume[0], resume[1]}) ::close(fd);
        return run;
    }
    if (child == 0) {
        ::close(report[0]);
        ::close(paused[0]);
        ::close(resume[1]);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The order matters: groups go first and the user id last, because once root is given up
        // the process may no longer change its groups. Setting the real, effective and saved ids
        // together leaves no way back. Exit code 125 tells the parent that this failed.
        if (::setgroups(0, nullptr) != 0 || ::setresgid(unprivilegedGid, unprivilegedGid, unprivilegedGid) != 0 ||
            ::setresuid(unprivilegedUid, unprivilegedUid, unprivilegedUid) != 0)
            ::_exit(125);
        // Sends one byte and then blocks until the parent has run midway and answered. If the
        // parent closes its end instead, read() returns 0 and the wait ends as well.
        const std::function<void()> faultGone = [&] {
            const char byte = 'p';
            (void)writeAllTo(paused[1], &byte, 1);
            char answer = 0;
            while (::read(resume[0], &answer, 1) < 0 && errno == EINTR) {
            }
        };
        QByteArray text;
        // The step runs on the child's copy of memory, so changes it makes to captured variables
        // do not reach the test. Only the report, the exit code and changes to files do.
        const int code = step(text, faultGone);
        (void)writeAllTo(report[1], text.constData(), size_t(text.size()));
        ::_exit(code & 0xff);
    }
    ::close(report[1]);
    ::close(paused[1]);
    ::close(resume[0]);
    // Each pause of the child: run `midway`, then let it go on. The pipe ends when the child does.
    for (;;) {
        char byte = 0;
        const ssize_t n = ::read(paused[0], &byte, 1);
        if (n < 0 && errno == EINTR) continue;
        // A result of 0 means that the last write end is closed. This works because the parent has
        // closed its own copy; otherwise the loop would wait forever after the child's exit.
        if (n <= 0) break;
        if (midway) midway();
        const char go = 'g';
        (void)writeAllTo(resume[1], &go, 1);
    }
    ::close(paused[0]);
    ::close(resume[1]);
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(report[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        run.report.append(buffer, n);
    }
    ::close(report[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // 125 is taken as the failed change of user, so a step must not use it as its own answer.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 125) {
        run.skipReason = u"the child could not change to the unprivileged user"_s;
        return run;
    }
    run.ran = true;
    // A child ended by a signal is reported as a shell does it: SIGKILL (9) gives 137.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

void openPathToOthers(const QString& path) {
    // Climbs from the path itself to just below the root, so it expects an absolute path: /tmp/a/b
    // opens /tmp/a/b, /tmp/a and /tmp. Only the execute bit is added, which lets others pass
    // through a folder but not list it.
    QString current = QDir::cleanPath(path);
    while (!current.isEmpty() && current != u"/"_s) {
        struct stat st {};
        if (::stat(native(current).constData(), &st) == 0 && S_ISDIR(st.st_mode))
            ::chmod(native(current).constData(), (st.st_mode & 07777) | S_IXOTH);
        current = QFileInfo(current).path();
    }
}

bool giveToUnprivilegedUser(const QString& path) {
    // lchown changes a link itself and not its target, so files outside the tree keep their owner.
    // For the same reason a link to a folder is not walked into. In the loop below the call stands
    // before "&& ok", so one failure does not stop the rest from being handed over.
    bool ok = ::lchown(native(path).constData(), unprivilegedUid, unprivilegedGid) == 0;
    if (!QFileInfo(path).isDir() || QFileInfo(path).isSymLink()) return ok;
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) ok = ::lchown(native(it.next()).constData(), unprivilegedUid, unprivilegedGid) == 0 && ok;
    return ok;
}

// --- checks ----------------------------------------------------------------------------------

QByteArray sha256Of(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // A read error partway also gives an empty result, never the hash of a part of the file.
    if (!hash.addData(&file)) return {};
    return hash.result().toHex();
}

QStringList entriesBelow(const QString& folder) {
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Cuts off the folder and the slash after it: for /tmp/x, the entry /tmp/x/a/b becomes
        // a/b. The folder must therefore be given without a trailing slash.
        const QString relative = path.mid(folder.size() + 1);
        // The filler of MemoryVolume is left out so that listings taken before and after a fill
        // compare equal.
        if (QFileInfo(path).fileName() != u".velmoras-test-filler"_s) entries.append(relative);
    }
    entries.sort();
    return entries;
}

// --- seam hooks ------------------------------------------------------------------------------

ScopedFault::ScopedFault(FileFaultSeam& seam, FileFaultSeam::Hook hook)
    : seam_(seam), failures_(std::make_shared<std::atomic<int>>(0)) {
    // The closure holds its own reference to the counter and does not touch this object. The
    // counter is atomic so that steps may fail on several threads at once.
    previous_ = seam_.setHook([hook = std::move(hook), failures = failures_](std::string_view step, const QString& path) {
        const int code = hook(step, path);
        if (code != 0) ++*failures;
        return code;
    });
}

// Nested faults on one seam must end in reverse order of creation, or an older hook would be put
// back too late.
ScopedFault::~ScopedFault() { seam_.setHook(std::move(previous_)); }

FileFaultSeam::Hook failingStep(std::string step, int code, int nth) {
    // Shared, because a std::function may be copied and all copies must go on with the same count.
    auto calls = std::make_shared<std::atomic<int>>(0);
    return [step = std::move(step), code, nth, calls](std::string_view name, const QString&) {
        if (name != step) return 0;
        // Only calls of the named step are counted. With nth 3 the first two pass, and the third
        // and each later one fail.
        return ++*calls >= nth ? code : 0;
    };
}

// --- the four faults --------------------------------------------------------------------------

const char* writeFaultName(WriteFault fault) {
    switch (fault) {
        case WriteFault::diskFull: return "diskFull";
        case WriteFault::readOnly: return "readOnly";
        case WriteFault::permissionRefused: return "permissionRefused";
        case WriteFault::ioError: return "ioError";
    }
    return "?";
}

int writeFaultCode(WriteFault fault) {
    switch (fault) {
        case WriteFault::diskFull: return ENOSPC;
        case WriteFault::readOnly: return EROFS;
        case WriteFault::permissionRefused: return EACCES;
        case WriteFault::ioError: return EIO;
    }
    return 0;
}

FaultyFolder::FaultyFolder(WriteFault fault, const QString& folder, qint64 volumeBytes)
    : fault_(fault), folder_(QDir::cleanPath(folder)) {
    switch (fault) {
        case WriteFault::diskFull:
        case WriteFault::readOnly:
            volume_ = std::make_unique<MemoryVolume>(folder_, volumeBytes);
            // A failed mount is passed on here, which makes ready() false.
            skipReason_ = volume_->skipReason();
            break;
        case WriteFault::permissionRefused:
            if (::geteuid() != 0) {
                skipReason_ = u"running a step as an unprivileged user needs root"_s;
                break;
            }
            // The mode is set explicitly after this because the one mkpath gives depends on the
            // umask. The path is then opened, so that the step is refused at the folder itself and
            // not on the way to it.
            QDir().mkpath(folder_);
            ::chmod(native(folder_).constData(), 0755);
            openPathToOthers(folder_);
            break;
        case WriteFault::ioError:
            QDir().mkpath(folder_);
            break;
    }
}

FaultyFolder::~FaultyFolder() {
    // The hook goes before the volume. It refers to the seam, so the seam must live at least until
    // here.
    hook_.reset();
    volume_.reset();
}

void FaultyFolder::setSeamStep(FileFaultSeam* seam, std::string step, int nth) {
    // For an ioError fault this must come before arm(), which fails without a seam. A hook already
    // installed keeps its old values.
    seam_ = seam;
    step_ = std::move(step);
    nth_ = nth;
}

bool FaultyFolder::arm(qint64 leaveBytes) {
    switch (fault_) {
        case WriteFault::diskFull: return volume_ && volume_->fill(leaveBytes);
        case WriteFault::readOnly: return volume_ && volume_->setReadOnly(true);
        // Nothing to do: the folder already belongs to root, and run() supplies the user who is
        // refused.
        case WriteFault::permissionRefused: return true;
        case WriteFault::ioError:
            if (!seam_) return false;
            hook_ = std::make_unique<ScopedFault>(*seam_, failingStep(step_, EIO, nth_));
            return true;
    }
    return false;
}

void FaultyFolder::disarm() {
    switch (fault_) {
        case WriteFault::diskFull:
            if (volume_) volume_->freeSpace();
            break;
        case WriteFault::readOnly:
            if (volume_) volume_->setReadOnly(false);
            break;
        case WriteFault::permissionRefused:
            // Hands over the folder with its contents. Later runs find it writable, as nothing
            // here gives it back to root.
            giveToUnprivilegedUser(folder_);
            break;
        case WriteFault::ioError:
            hook_.reset();
            break;
    }
}

UnprivilegedRun FaultyFolder::run(const FaultStep& step) {
    // Here disarm() runs in the parent, which is still root; the child has no right to change the
    // owner. For the other faults the step calls it directly in this process.
    if (fault_ == WriteFault::permissionRefused) return runUnprivileged(step, [this] { disarm(); });
    UnprivilegedRun run;
    run.ran = true;
    run.exitCode = step(run.report, [this] { disarm(); });
    return run;
}

}  // namespace velmoras::test
