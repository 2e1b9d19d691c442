/*
 * Adds up the entries and regular-file bytes below a root folder, with several threads sharing one
 * stack of folders still to list. sumTree stats the root, seeds the stack with it and blocks in
 * run until the threads are joined. Each thread works through a private list of folders and keeps
 * private totals, so the mutex is needed only to exchange work, to stop and to merge the totals at
 * the end. The merged totals may be read only after run returns.
 */
#include "Velmoras/core/files/TreeTotals.h"

#include "Velmoras/core/files/UniqueFd.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace velmoras {

namespace {

// A folder still to list: its name in a parent folder kept open for it, and what the parent's
// listing saw, so that a folder swapped meanwhile is not entered.
struct Pending {
    // Shared by the sub-folders found in one listing; the descriptor closes once list has returned
    // and the last of them is dropped.
    std::shared_ptr<UniqueFd> parent;
    std::string name;
    posixfs::EntryStat st;
};

class ParallelTotals {
public:
    ParallelTotals(const TreeTotalsOptions& options, dev_t device) : options_(options), device_(device) {}

    void run(Pending root, int threads) {
        work_.push_back(std::move(root));
        std::vector<std::thread> workers;
        // The calling thread serves too, hence the count from 1: with 8 threads, 7 are started
        // here.
        for (int i = 1; i < threads; ++i) workers.emplace_back([this] { serve(); });
        serve();
        for (std::thread& worker : workers) worker.join();
    }

    TreeTotals totals() const { return totals_; }

private:
    // Each thread walks its own folders depth first and hands the oldest half of them (the
    // largest subtrees) to the shared stack whenever another thread has run out of work.
    void serve() {
        TreeTotals mine;
        std::vector<Pending> local;
        for (;;) {
            {
                std::unique_lock lock(mutex_);
                ++waiting_;
                // An empty stack alone does not mean the end, since a busy thread may still hand
                // work over; only with busy_ at 0 can no more arrive.
                ready_.wait(lock, [this] { return !work_.empty() || busy_ == 0 || stopped_; });
                --waiting_;
                if (stopped_ || work_.empty()) break;
                local.push_back(std::move(work_.back()));
                work_.pop_back();
                ++busy_;
            }
            while (!local.empty()) {
                if (options_.isCancelled && options_.isCancelled()) {
                    std::lock_guard lock(mutex_);
                    stopped_ = true;
                    mine.cancelled = true;
                    break;
                }
                Pending next = std::move(local.back());
                local.pop_back();
                list(next, mine, local);
                // waiting_ is read without the lock as a mere hint: a stale value only shares work
                // later or needlessly. With 5 folders held, the 2 oldest go and 3 stay; a single
                // one is kept.
                if (waiting_.load(std::memory_order_relaxed) > 0 && local.size() > 1) {
                    const auto half = local.begin() + std::ptrdiff_t(local.size() / 2);
                    std::lock_guard lock(mutex_);
                    work_.insert(work_.end(), std::make_move_iterator(local.begin()), std::make_move_iterator(half));
                    local.erase(local.begin(), half);
                    ready_.notify_all();
                }
            }
            local.clear();
            std::lock_guard lock(mutex_);
            --busy_;
            // The last busy thread must wake the sleepers, or they would never see busy_ at 0.
            if (busy_ == 0 || stopped_) ready_.notify_all();
        }
        std::lock_guard lock(mutex_);
        totals_.entries += mine.entries;
        totals_.regularBytes += mine.regularBytes;
        totals_.cancelled = totals_.cancelled || mine.cancelled;
        ready_.notify_all();
    }

    // Lists one folder: counts its entries and hands back the folders to enter.
    void list(const Pending& folder, TreeTotals& mine, std::vector<Pending>& found) {
        auto fd = std::make_shared<UniqueFd>(
            ::openat(folder.parent->get(), folder.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!fd->isValid()) return;
        posixfs::EntryStat opened;
        if (!posixfs::statOpen(fd->get(), opened) || !posixfs::sameFile(opened, folder.st)) return;
        // closedir closes the descriptor given to fdopendir, while fd must outlive the listing as
        // the parent of the folders found, so the stream gets a duplicate.
        const int copy = ::fcntl(fd->get(), F_DUPFD_CLOEXEC, 0);
        if (copy < 0) return;
        DIR* dir = ::fdopendir(copy);
        if (!dir) {
            ::close(copy);
            return;
        }
        while (const dirent* entry = ::readdir(dir)) {
            const char* name = entry->d_name;
            if (name[0] == '.') {
                if (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')) continue;
                if (options_.skipHidden) continue;
            }
            posixfs::EntryStat st;
            if (!posixfs::statEntry(fd->get(), name, st)) continue;
            if (st.device != device_) continue;  // another volume: left out with its contents
            ++mine.entries;
            if (S_ISREG(st.mode)) {
                mine.regularBytes += qint64(st.size);
            } else if (S_ISDIR(st.mode) && !st.mountRoot) {
                if (options_.keepOutOf && options_.keepOutOf(name)) continue;
                found.push_back({fd, name, st});
            }
        }
        ::closedir(dir);
    }

    // Held by reference, so the options must outlive the walk; their callbacks may run on several
    // threads at once.
    const TreeTotalsOptions& options_;
    const dev_t device_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::vector<Pending> work_;  // taken from the back: depth first, few folders held open
    int busy_ = 0;
    std::atomic<int> waiting_ = 0;  // threads waiting for work
    bool stopped_ = false;
    TreeTotals totals_;
};

}  // namespace

std::optional<TreeTotals> sumTree(const QString& root, const TreeTotalsOptions& options) {
    if (root.isEmpty()) return std::nullopt;
    // cleanPath drops a trailing slash, with which the stat below would follow a root that is a
    // link.
    const QString rootPath = QDir::cleanPath(QFileInfo(root).absoluteFilePath());
    const QByteArray native = QFile::encodeName(rootPath);
    posixfs::EntryStat st;
    if (!posixfs::statEntry(AT_FDCWD, native.constData(), st) || !st.isDirectory()) return std::nullopt;
    TreeTotals totals;
    if (options.isCancelled && options.isCancelled()) {
        totals.cancelled = true;
        return totals;
    }
    // hardware_concurrency may return 0 when the count is unknown, hence at least 1.
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    const int threads = options.threads > 0 ? options.threads : std::min(cores, 8);
    ParallelTotals walk(options, st.device);
    // AT_FDCWD is negative, so UniqueFd never closes it, and openat ignores it for the absolute
    // root path.
    walk.run({std::make_shared<UniqueFd>(AT_FDCWD), native.toStdString(), st}, threads);
    return walk.totals();
}

}  // namespace velmoras
