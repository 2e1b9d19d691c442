/*
 * Lets one holder at a time run a vault operation, using a non-blocking flock on a file in the
 * support folder. tryAcquire prepares the folder, opens the file, takes the lock, and only then
 * stores the descriptor in fd_. That descriptor is the whole state: isHeld tests it, and release,
 * also run by the destructor, closes it and sets it back to -1.
 */
#include "Velmoras/vault/engine/DocumentProtectionOperationLock.h"

#include "Velmoras/model/Localized.h"
#include "Velmoras/vault/engine/DocumentProtectionFileSystem.h"

#include <QDateTime>
#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace velmoras {

DocumentProtectionOperationLock::DocumentProtectionOperationLock(QString supportDirectory)
    : supportDirectory_(std::move(supportDirectory)) {}

DocumentProtectionOperationLock::~DocumentProtectionOperationLock() { release(); }

QString DocumentProtectionOperationLock::lockPath() const { return supportDirectory_ + u"/locks/operation.lock"_s; }

DocumentProtectionOperationLock::Outcome DocumentProtectionOperationLock::tryAcquire() {
    if (fd_ >= 0) return Outcome::acquired;
    if (!DocumentProtectionFileSystem::standard().makePrivateFolder(supportDirectory_ + u"/locks"_s))
        return Outcome::unavailable;
    const QByteArray path = QFile::encodeName(lockPath());
    // O_NOFOLLOW makes the open fail if the lock file is a symbolic link. O_CLOEXEC matters
    // because flock belongs to the open file: a program started meanwhile would inherit the
    // descriptor and could keep the lock alive after this process ends.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return Outcome::unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return errno == EWOULDBLOCK ? Outcome::heldElsewhere : Outcome::unavailable;
    }
    // Milliseconds are written as seconds with three decimals: 1500 becomes "1.500".
    const QByteArray line = "pid=" + QByteArray::number(qint64(::getpid())) + " ts=" +
                            QByteArray::number(double(QDateTime::currentMSecsSinceEpoch()) / 1000.0, 'f', 3) + "\n";
    // Written only once the lock is held, so a refused caller never changes the holder's line.
    // Emptying the file first keeps the tail of a longer earlier line from remaining. A failure
    // here does not cost the lock.
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, line.constData(), std::size_t(line.size()), 0);
    fd_ = fd;
    return Outcome::acquired;
}

void DocumentProtectionOperationLock::release() {
    // Makes a repeated release harmless, such as an explicit one followed by the destructor.
    if (fd_ < 0) return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

QString DocumentProtectionOperationLock::heldElsewhereText() {
    return pickLocalized(u"Une autre instance Velmoras traite déjà un chiffrement/déchiffrement."_s,
                         u"Another Velmoras instance is already processing encryption/decryption."_s);
}

QString DocumentProtectionOperationLock::unavailableText() {
    return pickLocalized(u"Impossible de préparer le verrou d'opération."_s, u"Unable to prepare operation lock."_s);
}

}  // namespace velmoras
