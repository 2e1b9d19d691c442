/*
 * Decides whether a file on disk is still the one a Debian package installed, by comparing its MD5
 * sum with the sum dpkg recorded. The path is resolved to its canonical form, the owner and mode
 * of the file and its folder are checked, and the sum is looked up in the package lists; the file
 * is hashed only when a recorded sum was found. The process-wide verifier sits in one shared slot,
 * which is read and replaced under a mutex.
 */
#include "Velmoras/platform/PackageFileVerifier.h"

#include <QByteArrayMatcher>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStringList>

#include <openssl/evp.h>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

QMutex standardLock;
std::shared_ptr<PackageFileVerifier>& standardVerifier() {
    static std::shared_ptr<PackageFileVerifier> verifier;
    return verifier;
}

// Owned by root, and neither group- nor world-writable.
bool isRootOwnedAndSealed(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return false;
    return info.st_uid == 0 && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

QString md5OfFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    if (!context) return {};
    EVP_DigestInit_ex(context, EVP_md5(), nullptr);
    QByteArray chunk;
    for (;;) {
        // Reading in pieces of 1 MiB keeps the memory use flat however large the program file is.
        chunk = file.read(1 << 20);
        if (chunk.isEmpty()) break;
        EVP_DigestUpdate(context, chunk.constData(), static_cast<size_t>(chunk.size()));
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(context, digest, &length);
    EVP_MD_CTX_free(context);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), static_cast<qsizetype>(length)).toHex());
}

// The names under which dpkg may have recorded a path: with merged /usr, packages may list
// bin/x for a file that lives in /usr/bin/x, and the other way round.
QStringList recordedNames(const QString& canonicalPath) {
    // The lists name files without the leading slash, so it is cut off. "/usr/bin/ls" gives
    // "usr/bin/ls" and, with the four characters of "usr/" removed, "bin/ls"; "/bin/ls" gives
    // "bin/ls" and "usr/bin/ls".
    QString relative = canonicalPath.mid(1);
    QStringList names{relative};
    for (const QString& top : {u"bin/"_s, u"sbin/"_s, u"lib/"_s, u"lib64/"_s, u"lib32/"_s, u"libx32/"_s}) {
        if (relative.startsWith(u"usr/"_s + top)) names << relative.mid(4);
        else if (relative.startsWith(top)) names << u"usr/"_s + relative;
    }
    return names;
}

}  // namespace

std::shared_ptr<PackageFileVerifier> PackageFileVerifier::standard() {
    QMutexLocker lock(&standardLock);
    auto& verifier = standardVerifier();
    // Also reached after setStandard was given an empty pointer, which thereby brings the dpkg
    // verifier back.
    if (!verifier) verifier = std::make_shared<DpkgFileVerifier>();
    return verifier;
}

void PackageFileVerifier::setStandard(std::shared_ptr<PackageFileVerifier> verifier) {
    QMutexLocker lock(&standardLock);
    standardVerifier() = std::move(verifier);
}

DpkgFileVerifier::DpkgFileVerifier(QString databaseDirectory) : database_(std::move(databaseDirectory)) {}

QString DpkgFileVerifier::recordedChecksum(const QString& canonicalPath) const {
    if (!canonicalPath.startsWith(u'/')) return {};
    QList<QByteArray> needles;
    // A list line is the sum, two spaces, the name and a newline. Including both separators makes
    // the search match a whole name, not the beginning of a longer one.
    for (const QString& name : recordedNames(canonicalPath)) needles << "  " + QFile::encodeName(name) + '\n';
    const QStringList lists = QDir(database_).entryList({u"*.md5sums"_s}, QDir::Files, QDir::Name);
    for (const QString& listName : lists) {
        QFile list(database_ + u'/' + listName);
        if (!list.open(QIODevice::ReadOnly)) continue;
        const QByteArray content = list.readAll();
        for (const QByteArray& needle : needles) {
            qsizetype at = content.indexOf(needle);
            while (at >= 0) {
                // On the first line lastIndexOf finds nothing and gives -1, so the line starts at
                // 0.
                const qsizetype lineStart = content.lastIndexOf('\n', at) + 1;
                // Exactly 32 characters, the length of an MD5 sum in hex, must precede the match.
                // This rejects a hit inside a file name that itself contains two spaces; the
                // search then goes on behind it.
                if (at - lineStart == 32) return QString::fromLatin1(content.mid(lineStart, 32)).toLower();
                at = content.indexOf(needle, at + 1);
            }
        }
    }
    return {};
}

bool DpkgFileVerifier::isIntactPackagedFile(const QString& path) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty() || !QFileInfo(canonical).isFile()) return false;
    // The folder counts as well, because whoever may write to it could put another file in place
    // of this one.
    if (!isRootOwnedAndSealed(canonical) || !isRootOwnedAndSealed(QFileInfo(canonical).absolutePath())) return false;
    const QString recorded = recordedChecksum(canonical);
    if (recorded.isEmpty()) return false;
    // The recorded sum is not empty here, so the empty text md5OfFile gives for a file it cannot
    // open never counts as a match.
    return md5OfFile(canonical) == recorded;
}

bool FakePackageFileVerifier::isIntactPackagedFile(const QString& path) {
    ++calls_;
    return paths_.contains(path);
}

void FakePackageFileVerifier::vouchFor(const QString& path) { paths_ << path; }

}  // namespace velmoras
