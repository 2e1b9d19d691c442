#include "Velmoras/core/files/FileWalker.h"

#include "Velmoras/core/files/FileErrorText.h"
#include "Velmoras/core/files/UniqueFd.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmoras {

namespace {

FileType typeOf(mode_t mode) {
    if (S_ISREG(mode)) return FileType::regular;
    if (S_ISDIR(mode)) return FileType::directory;
    if (S_ISLNK(mode)) return FileType::symlink;
    return FileType::other;
}

FileEntry makeEntry(const QString& path, const QString& name, int depth, const posixfs::EntryStat& st) {
    FileEntry e;
    e.path = path;
    e.name = name;
    e.depth = depth;
    e.type = typeOf(st.mode);
    e.size = qint64(st.size);
    e.allocatedSize = qint64(st.blocks) * 512;
    e.modifiedMSecs = qint64(st.modified.tv_sec) * 1000 + qint64(st.modified.tv_nsec) / 1000000;
    e.device = quint64(st.device);
    e.inode = quint64(st.inode);
    if (st.hasBorn) e.bornNSecs = qint64(st.born.tv_sec) * 1000000000 + qint64(st.born.tv_nsec);
    e.linkCount = quint64(st.links);
    e.permissions = quint32(st.mode & 07777);
    e.ownerId = quint32(st.owner);
    return e;
}

QString childPath(const QString& parent, const QString& name) {
    return parent.endsWith(u'/') ? QString(parent + name) : QString(parent + u'/' + name);
}

// A folder being listed: its identity (to find it again), its path, the names still to visit
// and, while it is one of the last few folders entered, its open descriptor.
struct Frame {
    posixfs::EntryStat st;
    QString path;
    int depth = 0;
    std::vector<std::string> names;
    std::size_t next = 0;
    UniqueFd fd;
};

// Folders kept open on the way down, so that going back up needs no lookup; above them a folder
// is found again through ".." of its child.
constexpr std::size_t keptOpenFolders = 8;

class Walk {
public:
    Walk(const FileWalkOptions& options, const FileWalker::Visit& visit) : options_(options), visit_(visit) {}

    FileWalkSummary run(const QString& root);

private:
    bool cancelled() {
        if (options_.isCancelled && options_.isCancelled()) summary_.cancelled = true;
        return summary_.cancelled;
    }
    void report(const QString& path, int code) {
        ++summary_.errors;
        if (options_.onError) options_.onError(FileWalkError{path, code, fileErrorText(code)});
    }
    bool pruned(const FileEntry& e) const { return e.isDirectory() && options_.prune && options_.prune(e); }
    void visit(const FileEntry& e) {
        ++summary_.visited;
        if (visit_) visit_(e);
    }
    bool mayEnter(const FileEntry& e, const posixfs::EntryStat& st, bool isRoot) const {
        if (options_.maxDepth >= 0 && e.depth >= options_.maxDepth) return false;
        return isRoot || options_.crossDevices || (st.device == rootDevice_ && !st.mountRoot);
    }
    // Opens and lists the folder `name` of `parentFd`, checking it is still the entry just looked
    // at. False (reported) when it cannot be entered.
    bool open(int parentFd, const char* name, const QString& path, const posixfs::EntryStat& st, UniqueFd& fd,
              std::vector<std::string>& names);
    // Opens the folder of the frame on top of the stack again after leaving its child `child`.
    bool climb(std::vector<Frame>& stack, const UniqueFd& child);

    const FileWalkOptions& options_;
    const FileWalker::Visit& visit_;
    FileWalkSummary summary_;
    dev_t rootDevice_ = 0;
};

bool Walk::open(int parentFd, const char* name, const QString& path, const posixfs::EntryStat& st, UniqueFd& fd,
                std::vector<std::string>& names) {
    fd = UniqueFd(::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.isValid()) {
        report(path, errno);
        return false;
    }
    posixfs::EntryStat opened;
    if (!posixfs::statOpen(fd.get(), opened) || !posixfs::sameFile(opened, st)) {
        report(path, ESTALE);
        return false;
    }
    if (!posixfs::readNames(fd.get(), options_.sorted, names)) {
        report(path, errno);
        return false;
    }
    return true;
}

bool Walk::climb(std::vector<Frame>& stack, const UniqueFd& child) {
    UniqueFd up(::openat(child.get(), "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    posixfs::EntryStat st;
    if (up.isValid() && posixfs::statOpen(up.get(), st) && posixfs::sameFile(st, stack.back().st)) {
        stack.back().fd = std::move(up);
        return true;
    }
    // The child was moved elsewhere meanwhile: find the folder again by its path, and accept it
    // only if it is still the same folder (a folder given up on leaves its parent, which may
    // still be open).
    while (!stack.empty()) {
        const Frame& frame = stack.back();
        if (frame.fd.isValid()) return true;
        UniqueFd again(::open(QFile::encodeName(frame.path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (again.isValid() && posixfs::statOpen(again.get(), st) && posixfs::sameFile(st, frame.st)) {
            stack.back().fd = std::move(again);
            return true;
        }
        report(frame.path, ESTALE);
        stack.pop_back();
    }
    return false;
}

FileWalkSummary Walk::run(const QString& root) {
    if (root.isEmpty()) {
        report(root, ENOENT);
        return summary_;
    }
    const QString rootPath = QDir::cleanPath(QFileInfo(root).absoluteFilePath());
    const QByteArray native = QFile::encodeName(rootPath);
    if (cancelled()) return summary_;

    posixfs::EntryStat st;
    if (!posixfs::statEntry(AT_FDCWD, native.constData(), st)) {
        report(rootPath, errno);
        return summary_;
    }
    rootDevice_ = st.device;
    const QString rootName = rootPath == u'/' ? rootPath : QFileInfo(rootPath).fileName();
    const FileEntry rootEntry = makeEntry(rootPath, rootName, 0, st);
    if (pruned(rootEntry)) return summary_;
    visit(rootEntry);
    if (!rootEntry.isDirectory() || !mayEnter(rootEntry, st, true)) return summary_;

    std::vector<Frame> stack;
    {
        Frame frame{st, rootPath, 0, {}, 0, {}};
        if (!open(AT_FDCWD, native.constData(), rootPath, st, frame.fd, frame.names)) return summary_;
        stack.push_back(std::move(frame));
    }

    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next >= frame.names.size()) {
            const UniqueFd child = std::move(frame.fd);
            stack.pop_back();
            if (stack.empty()) break;
            if (!stack.back().fd.isValid() && !climb(stack, child)) break;
            continue;
        }
        if (cancelled()) break;
        const int current = frame.fd.get();
        const std::string& name = frame.names[frame.next++];
        if (!options_.visitHidden && name[0] == '.') continue;
        const int depth = frame.depth + 1;

        posixfs::EntryStat child;
        if (!posixfs::statEntry(current, name.c_str(), child)) {
            // Gone since the listing: nothing to visit.
            if (errno != ENOENT) report(childPath(frame.path, QFile::decodeName(name.c_str())), errno);
            continue;
        }
        const QString decoded = QFile::decodeName(name.c_str());
        const QString path = childPath(frame.path, decoded);
        const FileEntry entry = makeEntry(path, decoded, depth, child);
        if (pruned(entry)) continue;
        visit(entry);
        if (!entry.isDirectory() || !mayEnter(entry, child, false)) continue;

        Frame next{child, path, depth, {}, 0, {}};
        if (!open(current, name.c_str(), path, child, next.fd, next.names)) continue;
        // The folder this many levels up is found again through ".." when its turn comes.
        if (stack.size() >= keptOpenFolders) stack[stack.size() - keptOpenFolders].fd.reset();
        stack.push_back(std::move(next));
    }
    return summary_;
}

}  // namespace

FileWalker::FileWalker(FileWalkOptions options) : options_(std::move(options)) {}

FileWalkSummary FileWalker::walk(const QString& root, const Visit& visit) const {
    Walk walk(options_, visit);
    return walk.run(root);
}

}  // namespace velmoras
