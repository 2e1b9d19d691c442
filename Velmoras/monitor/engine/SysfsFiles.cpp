/*
 * Reads small system files, folders and links through direct POSIX calls, reporting failure by an
 * absent value, an empty list or false. The file readers build on each other: readInteger parses
 * what readLine cuts from the bytes of readFile.
 */
#include "Velmoras/monitor/engine/SysfsFiles.h"

#include <QFile>

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmoras::monitor::sysfs {

// Reads until end of file instead of asking for the size first, since /proc files commonly report
// a size of 0.
std::optional<QByteArray> readFile(const QString& path, qsizetype limit) {
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    QByteArray out;
    char buffer[8192];
    bool failed = false;
    while (out.size() < limit) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            // A signal can interrupt the read before any data arrives; that is retried, not
            // treated as a failure.
            if (errno == EINTR) continue;
            failed = true;
            break;
        }
        if (n == 0) break;
        // The last block is cut to the limit: with 10000, a full first block of 8192 leaves room
        // for 1808 bytes.
        out.append(buffer, static_cast<qsizetype>(std::min<ssize_t>(n, limit - out.size())));
    }
    ::close(fd);
    // Bytes gathered before an error are discarded, so a caller never takes a partial read for the
    // file.
    if (failed) return std::nullopt;
    return out;
}

// An empty file gives an empty string, not an absent value; readInteger has to test for both.
std::optional<QString> readLine(const QString& path) {
    const auto bytes = readFile(path, 64 * 1024);
    if (!bytes) return std::nullopt;
    const qsizetype end = bytes->indexOf('\n');
    return QString::fromUtf8(end < 0 ? *bytes : bytes->left(end)).trimmed();
}

std::optional<qint64> readInteger(const QString& path) {
    const auto line = readLine(path);
    if (!line || line->isEmpty()) return std::nullopt;
    bool ok = false;
    const qint64 value = line->toLongLong(&ok);
    if (!ok) return std::nullopt;
    return value;
}

QStringList entries(const QString& folder) {
    QStringList out;
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir) return out;
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
        out.append(QFile::decodeName(name));
    }
    ::closedir(dir);
    // readdir promises no order, so sorting keeps the result stable between calls.
    out.sort();
    return out;
}

// stat follows symbolic links, so a link whose target is gone counts as not existing.
bool exists(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0;
}

std::optional<QString> linkTarget(const QString& path) {
    char buffer[4096];
    const ssize_t n = ::readlink(QFile::encodeName(path).constData(), buffer, sizeof buffer - 1);
    if (n <= 0) return std::nullopt;
    // readlink adds no terminating zero, so the returned length sets the end of the text.
    return QFile::decodeName(QByteArray(buffer, static_cast<qsizetype>(n)));
}

}  // namespace velmoras::monitor::sysfs
