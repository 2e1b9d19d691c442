#include "Velmoras/core/files/FileRemover.h"

#include "Velmoras/core/files/FileErrorText.h"
#include "Velmoras/core/files/UniqueFd.h"
#include "Velmoras/model/Localized.h"
#include "Velmoras/platform/Trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

using posixfs::EntryStat;

QString joinPath(const QString& parent, const QString& name) {
    return parent.endsWith(u'/') ? QString(parent + name) : QString(parent + u'/' + name);
}

QString changedText() {
    return pickLocalized(u"l'élément a changé depuis l'analyse"_s, u"the item changed since the scan"_s);
}

void finish(RemovalResult& result, RemovalOutcome outcome, const QString& error = {}) {
    result.outcome = outcome;
    result.error = error;
}

// Removes a folder and everything inside it, one open folder at a time: children are looked at
// and removed relative to their parent's descriptor, a child folder is entered only after
// checking that the opened folder is the entry that was looked at, and going back up goes
// through ".." checked against the identity remembered for the parent.
class TreeRemoval {
public:
    enum class Status { complete, incomplete, changed };

    // `stop`, when given, is raised by a sibling removal that found its tree changed: this one
    // then stops too, touching nothing more.
    TreeRemoval(RemovalResult& result, dev_t device, std::atomic<bool>* stop = nullptr)
        : result_(result), device_(device), euid_(::geteuid()), stop_(stop) {}

    // `shareSubfolders`: the folder's own subfolders are emptied on helper threads (each one
    // exactly as here, relative to this folder's descriptor) while this thread goes on.
    Status run(int parentFd, const std::string& name, const QString& path, const EntryStat& st, bool keepRoot,
               bool shareSubfolders = false);

private:
    struct Frame {
        EntryStat st;
        QString path;
        std::string nameInParent;
        std::vector<std::string> names;
        std::size_t next = 0;
        int left = 0;  // entries that stay inside this folder
    };
    class Subfolders;

    // Empties the opened folder of `root` and removes it (unless kept), from `parentFd`.
    Status drain(int parentFd, UniqueFd current, Frame root, bool keepRoot, Subfolders* share);

    void problem(const QString& path, int code) { result_.problems.append({path, code, fileErrorText(code)}); }
    void removed(const EntryStat& st) {
        ++result_.entriesRemoved;
        // A file's space only comes back with its last name; a folder's own blocks always do.
        if (st.isDirectory() || st.links <= 1) result_.bytesFreed += qint64(st.blocks) * 512;
    }
    // Opens the folder `name` of `parentFd`, checking it is the entry looked at as `st`. A folder
    // of the user's own that the user may not list or change is made accessible first.
    UniqueFd openFolder(int parentFd, const char* name, const EntryStat& st, bool& changed);

    RemovalResult& result_;
    dev_t device_;
    uid_t euid_;
    std::atomic<bool>* stop_;
};

// The subfolders of one folder, emptied and removed by a few helper threads. Each keeps its own
// tally; they are added to the folder's result in the order the subfolders were met.
class TreeRemoval::Subfolders {
public:
    Subfolders(int parentFd, dev_t device) : parentFd_(parentFd), device_(device) {}
    ~Subfolders() { wait(); }

    void add(UniqueFd fd, Frame frame) {
        auto task = std::make_unique<Task>();
        task->fd = std::move(fd);
        task->frame = std::move(frame);
        Task* raw = task.get();
        {
            std::lock_guard lock(mutex_);
            tasks_.push_back(std::move(task));
            queue_.push_back(raw);
            if (queue_.size() <= kMaxQueued) {
                if (int(threads_.size()) < helperCount()) threads_.emplace_back([this] { serve(); });
                return;
            }
            raw = queue_.front();  // enough folders held open: this thread takes one itself
            queue_.pop_front();
        }
        perform(*raw);
    }

    // Waits for every subfolder, adds their tallies to `into`; answers how many stay (not
    // entirely removed) and whether a tree changed under its removal.
    struct Outcome {
        int left = 0;
        bool changed = false;
    };
    Outcome finish(RemovalResult& into) {
        serve();
        wait();
        Outcome outcome;
        for (const std::unique_ptr<Task>& task : tasks_) {
            into.entriesRemoved += task->result.entriesRemoved;
            into.bytesFreed += task->result.bytesFreed;
            into.problems.append(task->result.problems);
            if (task->status == Status::changed) outcome.changed = true;
            if (task->status != Status::complete) ++outcome.left;
        }
        tasks_.clear();
        return outcome;
    }

private:
    static constexpr std::size_t kMaxQueued = 32;
    static int helperCount() { return int(std::clamp(std::thread::hardware_concurrency(), 1u, 4u)); }

    struct Task {
        UniqueFd fd;
        Frame frame;
        RemovalResult result;
        Status status = Status::incomplete;
    };

    void serve() {
        for (;;) {
            Task* task = nullptr;
            {
                std::lock_guard lock(mutex_);
                if (queue_.empty()) return;
                task = queue_.front();
                queue_.pop_front();
            }
            perform(*task);
        }
    }

    void perform(Task& task) {
        TreeRemoval removal(task.result, device_, &stop_);
        task.status = stop_ ? Status::changed
                            : removal.drain(parentFd_, std::move(task.fd), std::move(task.frame), false, nullptr);
        if (task.status == Status::changed) stop_ = true;
    }

    void wait() {
        for (std::thread& thread : threads_) thread.join();
        threads_.clear();
    }

    const int parentFd_;
    const dev_t device_;
    std::atomic<bool> stop_ = false;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Task>> tasks_;
    std::deque<Task*> queue_;
    std::vector<std::thread> threads_;
};

UniqueFd TreeRemoval::openFolder(int parentFd, const char* name, const EntryStat& st, bool& changed) {
    changed = false;
    UniqueFd fd = posixfs::openChildDirectory(parentFd, name);
    if (!fd.isValid() && errno == EACCES && st.owner == euid_) {
        // fchmodat refuses links with AT_SYMLINK_NOFOLLOW, so a swap for a link changes nothing.
        if (::fchmodat(parentFd, name, mode_t((st.mode & 07777) | S_IRWXU), AT_SYMLINK_NOFOLLOW) == 0)
            fd = posixfs::openChildDirectory(parentFd, name);
        else
            errno = EACCES;
    }
    if (!fd.isValid()) {
        if (errno == ELOOP || errno == ENOTDIR) changed = true;  // no longer a folder: a link or a file
        return {};
    }
    EntryStat opened;
    if (!posixfs::statOpen(fd.get(), opened) || !posixfs::sameFile(opened, st)) {
        changed = true;
        return {};
    }
    if (euid_ != 0 && opened.owner == euid_ && (opened.mode & S_IRWXU) != S_IRWXU)
        ::fchmod(fd.get(), mode_t((opened.mode & 07777) | S_IRWXU));
    return fd;
}

TreeRemoval::Status TreeRemoval::run(int parentFd, const std::string& name, const QString& path, const EntryStat& st,
                                     bool keepRoot, bool shareSubfolders) {
    bool changed = false;
    UniqueFd current = openFolder(parentFd, name.c_str(), st, changed);
    if (!current.isValid()) {
        if (changed) return Status::changed;
        problem(path, errno);
        return Status::incomplete;
    }
    Frame root{st, path, name, {}, 0, 0};
    if (!posixfs::readNames(current.get(), false, root.names)) {
        problem(path, errno);
        return Status::incomplete;
    }
    if (!shareSubfolders) return drain(parentFd, std::move(current), std::move(root), keepRoot, nullptr);
    // The helpers work from their own copy of the folder's descriptor, closed only after the
    // last of them has ended (the helpers are joined first, in reverse order).
    const UniqueFd helpersFd(::fcntl(current.get(), F_DUPFD_CLOEXEC, 0));
    if (!helpersFd.isValid()) return drain(parentFd, std::move(current), std::move(root), keepRoot, nullptr);
    Subfolders share(helpersFd.get(), device_);
    return drain(parentFd, std::move(current), std::move(root), keepRoot, &share);
}

TreeRemoval::Status TreeRemoval::drain(int parentFd, UniqueFd current, Frame root, bool keepRoot, Subfolders* share) {
    bool changed = false;
    std::vector<Frame> stack;
    stack.push_back(std::move(root));

    while (!stack.empty()) {
        if (stop_ && *stop_) return Status::changed;  // a sibling's tree changed: touch nothing more
        Frame& frame = stack.back();
        if (frame.next >= frame.names.size()) {
            if (share && stack.size() == 1) {
                const Subfolders::Outcome shared = share->finish(result_);
                if (shared.changed) return Status::changed;
                frame.left += shared.left;
            }
            Frame done = std::move(frame);
            stack.pop_back();
            if (stack.empty()) {
                current.reset();
                if (keepRoot || done.left > 0) return done.left > 0 ? Status::incomplete : Status::complete;
                if (::unlinkat(parentFd, done.nameInParent.c_str(), AT_REMOVEDIR) != 0) {
                    problem(done.path, errno);
                    return Status::incomplete;
                }
                removed(done.st);
                return Status::complete;
            }
            UniqueFd up(::openat(current.get(), "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            EntryStat upStat;
            if (!up.isValid() || !posixfs::statOpen(up.get(), upStat) || !posixfs::sameFile(upStat, stack.back().st)) {
                // The folder was moved out of the tree while being emptied: stop here.
                problem(done.path, ESTALE);
                return Status::changed;
            }
            current = std::move(up);
            Frame& parent = stack.back();
            if (done.left > 0) {
                ++parent.left;
            } else if (::unlinkat(current.get(), done.nameInParent.c_str(), AT_REMOVEDIR) == 0) {
                removed(done.st);
            } else {
                problem(done.path, errno);
                ++parent.left;
            }
            continue;
        }

        // The entry's path is only spelled out for a folder entered or a problem reported.
        const std::string& childName = frame.names[frame.next++];
        const auto childPath = [&frame, &childName] { return joinPath(frame.path, QFile::decodeName(childName.c_str())); };
        EntryStat child;
        if (!posixfs::statEntry(current.get(), childName.c_str(), child)) {
            const int code = errno;
            if (code == ENOENT) continue;  // already gone
            problem(childPath(), code);
            ++frame.left;
            continue;
        }
        if (child.device != device_ || child.mountRoot) {  // a mount point: never entered, never removed
            problem(childPath(), EXDEV);
            ++frame.left;
            continue;
        }
        if (!child.isDirectory()) {
            // One name of several: whether it was the last one (its space given back) is only
            // known once it is gone, other names being removed meanwhile on other threads.
            UniqueFd held;
            if (child.links > 1) held = UniqueFd(::openat(current.get(), childName.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
            // A symbolic link is removed as a link here: unlinkat never follows it.
            if (FileRemover::faultSeam().check("unlink", childPath()) == 0 &&
                ::unlinkat(current.get(), childName.c_str(), 0) == 0) {
                EntryStat after;
                if (held.isValid() && posixfs::statOpen(held.get(), after)) child.links = after.links + 1;
                removed(child);
            } else if (const int code = errno; code != ENOENT) {
                problem(childPath(), code);
                ++frame.left;
            }
            continue;
        }
        UniqueFd opened = openFolder(current.get(), childName.c_str(), child, changed);
        const int openError = errno;
        Frame next{child, childPath(), childName, {}, 0, 0};
        if (!opened.isValid() || !posixfs::readNames(opened.get(), false, next.names)) {
            problem(next.path, changed ? ESTALE : opened.isValid() ? errno : openError);
            ++frame.left;
            continue;
        }
        if (share && stack.size() == 1) {
            share->add(std::move(opened), std::move(next));
            continue;
        }
        current = std::move(opened);
        stack.push_back(std::move(next));
    }
    return Status::incomplete;
}

QString incompleteText(const RemovalResult& result) {
    if (result.problems.size() == 1 && result.problems.first().path == result.canonicalPath)
        return result.problems.first().message;  // the item itself could not be opened or removed
    const QString n = QString::number(result.problems.size());
    return pickLocalized(n + u" élément(s) n'ont pas pu être supprimés"_s, n + u" item(s) could not be removed"_s);
}

void tally(RemovalBatchResult& batch, const RemovalResult& result) {
    switch (result.outcome) {
    case RemovalOutcome::removed:
        ++batch.removed;
        break;
    case RemovalOutcome::trashed:
        ++batch.trashed;
        break;
    case RemovalOutcome::skippedProtected:
        ++batch.skippedProtected;
        break;
    case RemovalOutcome::changedSinceScan:
        ++batch.changedSinceScan;
        break;
    case RemovalOutcome::failed:
        ++batch.failed;
        break;
    }
    batch.bytesFreed += result.bytesFreed;
    batch.items.append(result);
}

// The item's parent folder, opened without following any link, and the item looked at in it.
// False when the result is already decided (refused, missing, changed).
struct LocatedItem {
    UniqueFd parent;
    std::string name;
    EntryStat st;
};

bool locate(const RemovalItem& item, const PathCheck& check, RemovalResult& result, LocatedItem& located) {
    result.canonicalPath = check.canonicalPath;
    if (!check.allowed()) {
        finish(result, RemovalOutcome::skippedProtected, check.reason());
        return false;
    }
    const QFileInfo info(check.canonicalPath);
    located.name = QFile::encodeName(info.fileName()).toStdString();
    located.parent = posixfs::openDirectoryNoFollow(QFile::encodeName(info.path()), true);
    if (!located.parent.isValid()) {
        // The canonical parent has no link on it; a link or a file there now means a change.
        const int code = errno;
        if (code == ELOOP || code == ENOTDIR)
            finish(result, RemovalOutcome::changedSinceScan, changedText());
        else
            finish(result, RemovalOutcome::failed, fileErrorText(code));
        return false;
    }
    if (!posixfs::statEntry(located.parent.get(), located.name.c_str(), located.st)) {
        finish(result, RemovalOutcome::failed, fileErrorText(errno));
        return false;
    }
    const FileIdentity actual = FileIdentity::current(located.st);
    if (item.expected && !item.expected->matches(actual)) {
        finish(result, RemovalOutcome::changedSinceScan, changedText());
        return false;
    }
    return true;
}

}  // namespace

FileRemover::FileRemover(FileRemoverOptions options) : options_(std::move(options)) {}

FileFaultSeam& FileRemover::faultSeam() {
    static FileFaultSeam seam;
    return seam;
}

PathCheck FileRemover::check(const QString& path) const {
    return ProtectedPaths::check(path, options_.allowedRoots, options_.homeItemsOnly);
}

RemovalResult FileRemover::trash(const RemovalItem& item) const {
    RemovalResult result;
    result.path = item.path;
    LocatedItem located;
    if (!locate(item, check(item.path), result, located)) return result;
    located.parent.reset();

    const Trash::Result moved = Trash::current().moveToTrash(result.canonicalPath);
    if (!moved.ok) {
        // Reported as it is: the item stays where it was, nothing is deleted instead.
        QString text = pickLocalized(u"la corbeille a refusé l'élément"_s, u"the Trash refused the item"_s);
        const QString reason = moved.code != 0 ? fileErrorText(moved.code) : moved.error;
        if (!reason.isEmpty()) text += u" ("_s + reason + u')';
        finish(result, RemovalOutcome::failed, text);
        return result;
    }
    result.trashedPath = moved.trashedPath;
    finish(result, RemovalOutcome::trashed);
    return result;
}

RemovalResult FileRemover::removePermanently(const RemovalItem& item) const { return removeFromDisk(item, false); }

RemovalResult FileRemover::emptyFolder(const RemovalItem& item) const { return removeFromDisk(item, true); }

RemovalResult FileRemover::removeFromDisk(const RemovalItem& item, bool keepFolder) const {
    RemovalResult result;
    result.path = item.path;
    LocatedItem located;
    if (!locate(item, check(item.path), result, located)) return result;
    const EntryStat& st = located.st;

    if (st.mountRoot) {  // a mounted volume: its contents belong to another device
        finish(result, RemovalOutcome::failed, fileErrorText(EBUSY));
        return result;
    }
    if (!st.isDirectory()) {
        if (keepFolder) {
            finish(result, RemovalOutcome::failed, fileErrorText(ENOTDIR));
            return result;
        }
        if (faultSeam().check("unlink", result.canonicalPath) != 0 ||
            ::unlinkat(located.parent.get(), located.name.c_str(), 0) != 0) {
            finish(result, RemovalOutcome::failed, fileErrorText(errno));
            return result;
        }
        ++result.entriesRemoved;
        if (st.links <= 1) result.bytesFreed = qint64(st.blocks) * 512;
        finish(result, RemovalOutcome::removed);
        return result;
    }

    TreeRemoval tree(result, st.device);
    switch (tree.run(located.parent.get(), located.name, result.canonicalPath, st, keepFolder, true)) {
    case TreeRemoval::Status::complete:
        finish(result, RemovalOutcome::removed);
        break;
    case TreeRemoval::Status::changed:
        finish(result, RemovalOutcome::changedSinceScan, changedText());
        break;
    case TreeRemoval::Status::incomplete:
        finish(result, RemovalOutcome::failed, incompleteText(result));
        break;
    }
    return result;
}

RemovalResult FileRemover::remove(const RemovalItem& item, RemovalMethod method) const {
    return method == RemovalMethod::trash ? trash(item) : removePermanently(item);
}

QString FileRemover::userTrashFilesFolderOf(const QString& path) {
    const QString canonical = ProtectedPaths::canonicalItemPath(path);
    if (canonical.isEmpty()) return {};
    const QFileInfo info(canonical);
    const QString name = info.fileName();
    if (name.isEmpty() || name == u"."_s || name == u".."_s) return {};
    const QString parent = info.path();
    // The home Trash: where the platform's Trash puts items (the generic data folder), and the
    // XDG data home's.
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty() || !dataHome.startsWith(u'/')) dataHome = QDir::homePath() + u"/.local/share"_s;
    for (const QString& base : {QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), dataHome}) {
        if (base.isEmpty()) continue;
        const QString homeFiles = ProtectedPaths::canonicalItemPath(base + u"/Trash/files"_s);
        if (!homeFiles.isEmpty() && parent == homeFiles) return parent;
    }
    const QString uid = QString::number(::getuid());
    if (parent.endsWith(u"/.Trash-"_s + uid + u"/files"_s) || parent.endsWith(u"/.Trash/"_s + uid + u"/files"_s))
        return parent;
    return {};
}

RemovalResult FileRemover::purgeTrashEntry(const QString& trashedPath, const std::optional<FileIdentity>& expected,
                                           const std::optional<TrashEntryIdentity>& record) {
    const QString filesFolder = userTrashFilesFolderOf(trashedPath);
    if (filesFolder.isEmpty()) {
        RemovalResult refused;
        refused.path = trashedPath;
        refused.canonicalPath = ProtectedPaths::canonicalItemPath(trashedPath);
        finish(refused, RemovalOutcome::skippedProtected,
               pickLocalized(u"hors de la corbeille de l'utilisateur"_s, u"outside the user's Trash"_s));
        return refused;
    }
    FileRemoverOptions options;
    options.allowedRoots = {filesFolder};
    const FileRemover remover(options);
    RemovalResult result = remover.removePermanently(RemovalItem{trashedPath, expected});
    if (result.outcome != RemovalOutcome::removed) return result;
    // The record lies beside the files folder: <Trash>/info/<name>.trashinfo.
    const QString infoFolder = QFileInfo(filesFolder).path() + u"/info"_s;
    const UniqueFd info = posixfs::openDirectoryNoFollow(QFile::encodeName(infoFolder), true);
    if (!info.isValid()) return result;
    const QString recordName = QFileInfo(result.canonicalPath).fileName() + u".trashinfo"_s;
    const QByteArray recordBytes = QFile::encodeName(recordName);
    if (record) {
        // The item's name is free now: the record there may be another entry's already.
        EntryStat st;
        if (faultSeam().check("record", joinPath(infoFolder, recordName)) != 0 ||
            !posixfs::statEntry(info.get(), recordBytes.constData(), st) || !S_ISREG(st.mode) ||
            quint64(st.inode) != record->infoInode ||
            qint64(st.changed.tv_sec) * 1000000000 + qint64(st.changed.tv_nsec) != record->infoChangedNSecs)
            return result;
    }
    ::unlinkat(info.get(), recordBytes.constData(), 0);
    return result;
}

RemovalBatchResult FileRemover::removeAll(const QList<RemovalItem>& items, RemovalMethod method) const {
    RemovalBatchResult batch;
    for (const RemovalItem& item : items) {
        if (options_.isCancelled && options_.isCancelled()) {
            batch.cancelled = true;
            break;
        }
        tally(batch, remove(item, method));
    }
    return batch;
}

RemovalBatchResult FileRemover::trashAll(const QList<RemovalItem>& items) const {
    return removeAll(items, RemovalMethod::trash);
}

RemovalBatchResult FileRemover::removeAllPermanently(const QList<RemovalItem>& items) const {
    return removeAll(items, RemovalMethod::permanent);
}

}  // namespace velmoras
