#pragma once

// What the write-fault tests need of the machine: a small memory file system of their own (so
// that a disk fills up or turns read-only for real), a child process run as an unprivileged user
// (so that a permission is refused for real, which root never meets), and a file-system seam
// that fails one named step with EIO. Mounting and changing user need root; the tests say why
// they skip where either is refused.

#include "Velmoras/vault/engine/DocumentProtectionFileSystem.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <optional>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

namespace velmoras::vaulttest {

// A memory file system of `bytes` mounted on a folder (made when missing) for the guard's life,
// open to every user (mode 0777). Unmounted, even while busy, when the guard goes.
class ScopedMemoryVolume final {
public:
    ScopedMemoryVolume(const QString& folder, qint64 bytes) : folder_(QFile::encodeName(folder)) {
        QDir().mkpath(folder);
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0777";
        if (::mount("velmoras-vault-test", folder_.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) == 0)
            mounted_ = true;
        else
            refusal_ = QStringLiteral("mounting a memory file system was refused (%1): run as root to test a full disk")
                           .arg(QString::fromLocal8Bit(std::strerror(errno)));
    }
    ~ScopedMemoryVolume() {
        if (mounted_) ::umount2(folder_.constData(), MNT_DETACH);
    }
    ScopedMemoryVolume(const ScopedMemoryVolume&) = delete;
    ScopedMemoryVolume& operator=(const ScopedMemoryVolume&) = delete;

    bool mounted() const { return mounted_; }
    const QString& refusal() const { return refusal_; }
    // Remounts the volume read-only or writable again, its content kept.
    bool setReadOnly(bool readOnly) {
        const unsigned long flags = MS_REMOUNT | MS_NOSUID | MS_NODEV | (readOnly ? MS_RDONLY : 0);
        return mounted_ && ::mount(nullptr, folder_.constData(), nullptr, flags, nullptr) == 0;
    }

private:
    QByteArray folder_;
    bool mounted_ = false;
    QString refusal_;
};

inline qint64 freeBytesOf(const QString& folder) {
    struct statvfs vfs {};
    if (::statvfs(QFile::encodeName(folder).constData(), &vfs) != 0) return -1;
    return qint64(vfs.f_bavail) * qint64(vfs.f_frsize);
}

// Takes the free space of the volume holding `folder` with one file (`path`), down to `leave`
// bytes or as near as the volume's blocks allow. True when the volume then has at most `leave`
// bytes free (the file is kept to free the space again later).
inline bool fillVolume(const QString& path, qint64 leave = 0) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const QByteArray block(64 * 1024, '\x5a');
    const QString folder = QFileInfo(path).absolutePath();
    for (;;) {
        const qint64 free = freeBytesOf(folder);
        if (free <= leave) break;
        const qint64 want = std::min<qint64>(block.size(), free - leave);
        if (::write(fd, block.constData(), std::size_t(want)) <= 0) break;
    }
    ::close(fd);
    return freeBytesOf(folder) <= leave + 4096;
}

// The unprivileged user the permission tests run as (nobody, with no group of its own).
inline constexpr uid_t unprivilegedUser = 65534;
inline constexpr gid_t unprivilegedGroup = 65534;

inline bool giveToUnprivilegedUser(const QString& path) {
    return ::chown(QFile::encodeName(path).constData(), unprivilegedUser, unprivilegedGroup) == 0;
}

// Runs `work` in a forked child that first becomes the unprivileged user (groups cleared, then
// group and user ids set for good, as setpriv --reuid --regid --clear-groups does). What the
// child wrote back, or no value when the switch was refused or the child did not end normally.
inline std::optional<QByteArray> runAsUnprivilegedUser(const std::function<QByteArray()>& work, QString* refusal = nullptr) {
    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(channel[0]);
        ::close(channel[1]);
        return std::nullopt;
    }
    constexpr int switchRefused = 77;
    if (child == 0) {
        ::close(channel[0]);
        if (::setgroups(0, nullptr) != 0 || ::setresgid(unprivilegedGroup, unprivilegedGroup, unprivilegedGroup) != 0 ||
            ::setresuid(unprivilegedUser, unprivilegedUser, unprivilegedUser) != 0 || ::geteuid() != unprivilegedUser)
            ::_exit(switchRefused);
        const QByteArray out = work();
        qsizetype done = 0;
        while (done < out.size()) {
            const ssize_t n = ::write(channel[1], out.constData() + done, std::size_t(out.size() - done));
            if (n <= 0) ::_exit(3);
            done += n;
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    QByteArray out;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(channel[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        out.append(buffer, n);
    }
    ::close(channel[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status)) return std::nullopt;
    if (WEXITSTATUS(status) == switchRefused) {
        if (refusal) *refusal = QStringLiteral("changing to the unprivileged user %1 was refused: run as root to test a refused permission")
                                    .arg(unprivilegedUser);
        return std::nullopt;
    }
    if (WEXITSTATUS(status) != 0) return std::nullopt;
    return out;
}

// Fails the `occurrence`-th (1-based) step named `name` with EIO; every other step passes.
class FailingStepFileSystem final : public DocumentProtectionFileSystem {
public:
    FailingStepFileSystem(const char* name, int occurrence) : name_(name), occurrence_(occurrence) {}
    bool step(const char* name) override {
        if (std::strcmp(name, name_) != 0) return true;
        return ++seen_ != occurrence_;
    }
    bool fired() const { return seen_ >= occurrence_; }

private:
    const char* name_;
    int occurrence_;
    int seen_ = 0;
};

}  // namespace velmoras::vaulttest
