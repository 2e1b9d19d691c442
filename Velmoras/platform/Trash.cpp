#include "Velmoras/platform/Trash.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

std::atomic<Trash*> currentTrash{nullptr};

Trash& freedesktopTrash() {
    static FreedesktopTrash trash;
    return trash;
}

bool writeAll(int fd, const QByteArray& bytes) {
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = EIO;
            return false;
        }
        written += n;
    }
    return true;
}

QString systemText(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

// A folder made as QDir::mkpath makes the last one of a path whose parent exists: a folder (or a
// link to one) already there is fine.
// The usual case, a folder already there, costs one stat.
bool makeFolder(const QByteArray& path) {
    struct stat st {};
    if (::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
    if (::mkdir(path.constData(), 0777) == 0) return true;
    if (errno != EEXIST) return false;
    if (::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
    errno = EEXIST;
    return false;
}

// The deletion date of an information file: local time, "YYYY-MM-DDThh:mm:ss".
QByteArray localDeletionDate() {
    const std::time_t now = std::time(nullptr);
    struct tm local {};
    char text[32];
    if (!::localtime_r(&now, &local) || std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local) == 0)
        return QDateTime::currentDateTime().toString(u"yyyy-MM-ddTHH:mm:ss"_s).toUtf8();
    return QByteArray(text);
}

// One Trash folder (with files/ and info/) and how its information files name the item.
struct TrashPlace {
    QString root;
    QString recordedPath;  // the Path= value: absolute for the home Trash, relative to a volume's top
    QString dataHome;      // the home Trash's parent, made with its own parents when missing
};

// An information file left by a move that never reached its rename: a regular file, older than
// any move still under way, whose item is missing from files/.
bool isInterruptedEntry(const QByteArray& infoPath, const QByteArray& itemPath) {
    struct stat info {};
    struct stat item {};
    if (::lstat(infoPath.constData(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    if (::lstat(itemPath.constData(), &item) == 0 || errno != ENOENT) return false;
    constexpr std::time_t settledAfterSeconds = 10;
    return std::time(nullptr) - info.st_mtim.tv_sec > settledAfterSeconds;
}

// Moves `path` into the Trash at `place` the way the freedesktop.org rules describe: the
// information file is created first, exclusively (it reserves the name), and written whole;
// then the item is renamed into files/ without replacing anything. Whatever fails, the item stays
// where it was and no information file is left. `code` receives the errno of the failure
// (EXDEV: the item lies on another volume than this Trash).
bool moveInto(const QString& path, const TrashPlace& place, QString& trashedPath, QString& error, int& code) {
    const FileFaultSeam& seam = FreedesktopTrash::faultSeam();
    const auto fail = [&](int failure, const QString& text = {}) {
        code = failure ? failure : EIO;
        error = text.isEmpty() ? systemText(code) : text + u": "_s + systemText(code);
        return false;
    };
    const QString filesDir = place.root + u"/files"_s;
    const QString infoDir = place.root + u"/info"_s;
    errno = 0;
    // The usual case, both folders there, costs two stats.
    const QByteArray filesNative = QFile::encodeName(filesDir);
    bool made = makeFolder(filesNative);
    if (!made && errno == ENOENT) {
        const QByteArray rootNative = QFile::encodeName(place.root);
        made = makeFolder(rootNative);
        if (!made && errno == ENOENT && !place.dataHome.isEmpty()) {
            if (!QDir().mkpath(place.dataHome)) {
                const int failure = errno ? errno : EACCES;
                return fail(failure, u"no writable data folder for the Trash"_s);
            }
            made = makeFolder(rootNative);
        }
        made = made && makeFolder(filesNative);
    }
    if (!made || !makeFolder(QFile::encodeName(infoDir))) return fail(errno, u"cannot create the Trash folders"_s);
    QString name = QFileInfo(path).fileName();
    if (name.isEmpty()) name = u"item"_s;
    const QByteArray info = "[Trash Info]\nPath=" + QUrl::toPercentEncoding(place.recordedPath, "/") + "\nDeletionDate=" +
                            localDeletionDate() + "\n";
    const QByteArray source = QFile::encodeName(path);
    for (int n = 1; n < 10000; ++n) {
        const QString candidate = n == 1 ? name : name + u'.' + QString::number(n);
        const QByteArray infoPath = QFile::encodeName(infoDir + u'/' + candidate + u".trashinfo"_s);
        int fd = ::open(infoPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) {
            // A move cut short (a crash between the information file and the rename) left an entry
            // that lists an item the Trash does not hold: it goes, and the name serves this item.
            if (isInterruptedEntry(infoPath, QFile::encodeName(filesDir + u'/' + candidate)) &&
                ::unlink(infoPath.constData()) == 0)
                fd = ::open(infoPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            else
                errno = EEXIST;
        }
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return fail(errno);
        }
        int failure = seam.check("info", QFile::decodeName(infoPath));
        if (failure == 0 && !writeAll(fd, info)) failure = errno;
        if (::close(fd) != 0 && failure == 0) failure = errno;
        if (failure != 0) {
            ::unlink(infoPath.constData());
            return fail(failure, u"cannot write the Trash information file"_s);
        }
        const QString target = filesDir + u'/' + candidate;
        const QByteArray targetBytes = QFile::encodeName(target);
        failure = seam.check("rename", path);
        if (failure == 0 &&
            ::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, targetBytes.constData(), RENAME_NOREPLACE) == 0) {
            trashedPath = target;
            return true;
        }
        if (failure == 0) failure = errno;
        ::unlink(infoPath.constData());
        if (failure == EEXIST) continue;  // a stray item without its information file
        return fail(failure);
    }
    return fail(EEXIST, u"no free name in the Trash"_s);
}

// The highest folder from `folder` up that lies on `device`.
QString topOnDevice(QString folder, dev_t device) {
    while (folder != u"/"_s) {
        const QString parent = QFileInfo(folder).path();
        struct stat st {};
        if (::stat(QFile::encodeName(parent).constData(), &st) != 0 || st.st_dev != device) break;
        folder = parent;
    }
    return folder;
}

// The top folder of the volume holding `path`: the highest folder above it on the same device.
QString volumeTop(const QString& path) {
    struct stat item {};
    if (::lstat(QFile::encodeName(path).constData(), &item) != 0) return {};
    return topOnDevice(QFileInfo(path).absolutePath(), item.st_dev);
}

// A folder of the user's own (never a link), created 0700 when missing.
bool ownPrivateFolder(const QString& folder, int& code) {
    const QByteArray native = QFile::encodeName(folder);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
        code = errno;
        return false;
    }
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0) {
        code = errno;
        return false;
    }
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) {
        code = EPERM;
        return false;
    }
    return true;
}

// The Trash at the top of the item's own volume: "$top/.Trash/$uid" when the volume has a shared
// ".Trash" folder (a real folder with the sticky bit), else "$top/.Trash-$uid".
bool moveIntoVolumeTrash(const QString& path, QString& trashedPath, QString& error, int& code) {
    const QString top = volumeTop(path);
    if (top.isEmpty()) {
        code = errno ? errno : ENOENT;
        error = systemText(code);
        return false;
    }
    const QString uid = QString::number(::getuid());
    const QString relative = QDir(top).relativeFilePath(QFileInfo(path).absoluteFilePath());
    struct stat shared {};
    const QString sharedTrash = top + u"/.Trash"_s;
    if (::lstat(QFile::encodeName(sharedTrash).constData(), &shared) == 0 && S_ISDIR(shared.st_mode) &&
        (shared.st_mode & S_ISVTX)) {
        int sharedCode = 0;
        if (ownPrivateFolder(sharedTrash + u'/' + uid, sharedCode) &&
            moveInto(path, {sharedTrash + u'/' + uid, relative, {}}, trashedPath, error, code))
            return true;
    }
    const QString ownTrash = top + u"/.Trash-"_s + uid;
    if (!ownPrivateFolder(ownTrash, code)) {
        error = u"cannot create the volume's Trash folder: "_s + systemText(code);
        return false;
    }
    return moveInto(path, {ownTrash, relative, {}}, trashedPath, error, code);
}

}  // namespace

Trash& Trash::current() {
    Trash* trash = currentTrash.load(std::memory_order_acquire);
    return trash ? *trash : freedesktopTrash();
}

void Trash::setCurrent(Trash* trash) { currentTrash.store(trash, std::memory_order_release); }

FileFaultSeam& FreedesktopTrash::faultSeam() {
    static FileFaultSeam seam;
    return seam;
}

QStringList FreedesktopTrash::volumeTrashFolders(const QString& path) {
    QString folder = QDir::cleanPath(path);
    struct stat st {};
    while (::stat(QFile::encodeName(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        if (folder == u"/"_s) return {};
        folder = QFileInfo(folder).path();
    }
    const QString top = topOnDevice(folder, st.st_dev);
    const QString base = top == u"/"_s ? QString() : top;
    const QString uid = QString::number(::getuid());
    return {base + u"/.Trash/"_s + uid, base + u"/.Trash-"_s + uid};
}

QString FreedesktopTrash::volumeTopOf(const QString& trash) {
    const QFileInfo trashInfo(trash);
    if (trashInfo.fileName().startsWith(u".Trash-"_s)) return trashInfo.path();
    const QFileInfo parent(trashInfo.path());
    return parent.fileName() == u".Trash"_s ? parent.path() : QString();
}

namespace {

// The Path= value of an information file, decoded; whether the file could be read at all.
std::optional<QString> recordedPathOf(const QString& infoPath, QString* date = nullptr) {
    QFile file(infoPath);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QString recorded;
    for (const QByteArray& raw : file.read(64 * 1024).split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith("Path=") && recorded.isEmpty()) recorded = QUrl::fromPercentEncoding(line.mid(5));
        if (date && line.startsWith("DeletionDate=")) *date = QString::fromUtf8(line.mid(13));
    }
    return recorded;
}

// A recorded path as a whole path: a volume Trash records it against the volume's top.
QString wholeRecordedPath(const QString& recorded, const QString& top) {
    if (!recorded.isEmpty() && !recorded.startsWith(u'/') && !top.isEmpty()) return QDir::cleanPath(top + u'/' + recorded);
    return recorded;
}

QString findEntry(const QString& originalPath, const QStringList& trashFolders, std::optional<std::pair<quint64, quint64>> item) {
    QString best;
    QString bestDate;
    for (const QString& trash : trashFolders) {
        const QString top = FreedesktopTrash::volumeTopOf(trash);
        const QFileInfoList records =
            QDir(trash + u"/info"_s).entryInfoList({u"*.trashinfo"_s}, QDir::Files | QDir::Hidden, QDir::Name);
        for (const QFileInfo& record : records) {
            QString date;
            const std::optional<QString> recorded = recordedPathOf(record.absoluteFilePath(), &date);
            if (!recorded || wholeRecordedPath(*recorded, top) != originalPath) continue;
            const QString name = record.fileName().chopped(QStringLiteral(".trashinfo").size());
            const QString entry = trash + u"/files/"_s + name;
            struct stat st {};
            if (::lstat(QFile::encodeName(entry).constData(), &st) != 0) continue;
            if (item && (quint64(st.st_dev) != item->first || quint64(st.st_ino) != item->second)) continue;
            if (best.isEmpty() || date > bestDate) {
                best = entry;
                bestDate = date;
            }
        }
    }
    return best;
}

}  // namespace

QString FreedesktopTrash::findTrashedItem(const QString& originalPath, const QStringList& trashFolders) {
    return findEntry(originalPath, trashFolders, std::nullopt);
}

QString FreedesktopTrash::findTrashedItem(const QString& originalPath, const QStringList& trashFolders, quint64 device,
                                          quint64 inode) {
    return findEntry(originalPath, trashFolders, std::pair{device, inode});
}

std::optional<TrashEntryIdentity> FreedesktopTrash::entryIdentity(const QString& trashedPath) {
    const QFileInfo entry(trashedPath);
    const QFileInfo files(entry.path());
    if (entry.fileName().isEmpty() || files.fileName() != u"files"_s) return std::nullopt;
    struct stat st {};
    if (::lstat(QFile::encodeName(trashedPath).constData(), &st) != 0) return std::nullopt;
    TrashEntryIdentity identity;
    identity.device = quint64(st.st_dev);
    identity.inode = quint64(st.st_ino);
    identity.infoPath = files.path() + u"/info/"_s + entry.fileName() + u".trashinfo"_s;
    struct stat info {};
    if (::lstat(QFile::encodeName(identity.infoPath).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    identity.infoInode = quint64(info.st_ino);
    identity.infoChangedNSecs = qint64(info.st_ctim.tv_sec) * 1000000000 + qint64(info.st_ctim.tv_nsec);
    const std::optional<QString> recorded = recordedPathOf(identity.infoPath);
    if (!recorded || recorded->isEmpty()) return std::nullopt;
    identity.recordedPath = *recorded;
    return identity;
}

QStringList FreedesktopTrash::removeOrphanRecords(const QString& originalPath, const QStringList& trashFolders) {
    QStringList removed;
    const QString name = QFileInfo(originalPath).fileName();
    if (name.isEmpty()) return removed;
    for (const QString& trash : trashFolders) {
        const QString top = volumeTopOf(trash);
        const QDir info(trash + u"/info"_s);
        const QStringList records =
            info.entryList({name + u".trashinfo"_s, name + u".*.trashinfo"_s}, QDir::Files | QDir::Hidden);
        for (const QString& record : records) {
            const QString item = record.chopped(QStringLiteral(".trashinfo").size());
            if (item != name) {
                bool numbered = false;
                item.mid(name.size() + 1).toUInt(&numbered);
                if (!numbered || !item.startsWith(name + u'.')) continue;
            }
            struct stat st {};
            if (::lstat(QFile::encodeName(trash + u"/files/"_s + item).constData(), &st) == 0) continue;
            const std::optional<QString> recorded = recordedPathOf(info.filePath(record));
            if (!recorded) continue;
            const QString whole = wholeRecordedPath(*recorded, top);
            if ((whole.isEmpty() || whole == originalPath) && QFile::remove(info.filePath(record)))
                removed.append(info.filePath(record));
        }
    }
    return removed;
}

Trash::Result FreedesktopTrash::moveToTrash(const QString& path) {
    if (path.isEmpty() || !QDir::isAbsolutePath(path)) return Result::failure(u"not an absolute path"_s, EINVAL);
    // A missing item is not looked for first: its rename fails (ENOENT) and its information file
    // is taken back, as for any failed move.

    // The home Trash lies in the generic data folder, which may not exist yet (QFile::moveToTrash
    // would then take the working folder for the Trash); the freedesktop rules allow creating it.
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataHome.isEmpty()) return Result::failure(u"no writable data folder for the Trash"_s, ENOENT);

    // The home Trash, when the item lies on the home Trash's volume; else the Trash at the top of
    // the item's own volume. QFile::moveToTrash is not used for that: on a full volume it leaves
    // an empty information file and still moves the item, which then cannot be put back.
    QString trashedPath;
    QString error;
    int code = 0;
    if (moveInto(path, {dataHome + u"/Trash"_s, QFileInfo(path).absoluteFilePath(), dataHome}, trashedPath, error, code))
        return Result::success(trashedPath);
    if (code != EXDEV) return Result::failure(error, code);
    if (moveIntoVolumeTrash(path, trashedPath, error, code)) return Result::success(trashedPath);
    return Result::failure(error, code);
}

}  // namespace velmoras
