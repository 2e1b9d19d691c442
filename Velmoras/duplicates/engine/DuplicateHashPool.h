#pragma once

#include "Velmoras/duplicates/engine/DuplicateFileSource.h"

#include <QString>

#include <array>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace velmoras {

// What a read of one candidate file computes.
enum class DuplicateReadKind {
    prefix,  // a 128-bit digest of the first 4 KiB (the whole file when it is no larger)
    full,    // a 128-bit digest of the whole file, in 1 MiB reads
    sha256,  // the SHA-256 digest of the whole file, in 1 MiB reads
};

inline constexpr qint64 duplicatePrefixBytes = 4096;
inline constexpr qint64 duplicateChunkBytes = 1048576;

// One read of one inode: the file is opened by `path` and must still be the regular file the
// walk saw (device, inode, size, modification to the millisecond) and, once `expected` is set,
// exactly that stamp; it must keep its size and modification until the read ends.
struct DuplicateReadTask {
    int slot = -1;
    DuplicateReadKind kind = DuplicateReadKind::prefix;
    QString path;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 indexedMSecs = 0;
    bool hasExpected = false;
    DuplicateFileStamp expected;
    // A full read (or a prefix read that covers the whole file) also gives the SHA-256 digest
    // of the content, so that a group it ends in needs no further read for its name.
    bool alsoSha256 = false;
};

struct DuplicateReadOutcome {
    int slot = -1;
    DuplicateReadKind kind = DuplicateReadKind::prefix;
    bool ok = false;  // false: no digest (unreadable, changed, or cancelled)
    std::array<unsigned char, 32> digest{};  // 16 bytes used by the 128-bit digests
    DuplicateFileStamp stamp;  // what the file was during the read
    bool hasCreated = false;   // the file's creation time, when its file system keeps one
    qint64 createdNSecs = 0;
    bool hasSha256 = false;    // the task asked for it and the read succeeded
    std::array<unsigned char, 32> sha256{};
};

// Reads one file as the task says. Blocking; safe on any thread.
DuplicateReadOutcome runDuplicateRead(const DuplicateReadTask& task, const DuplicateFileSource& files,
                                      const std::function<bool()>& isCancelled, std::vector<char>& buffer);

// The readers of one scan: threads of its own that take read tasks in the order given and hand
// back their outcomes in the order they finish. Destroying it waits for the reads in progress
// (which stop at their next read once cancelled) and drops the tasks not started.
class DuplicateHashPool final {
public:
    DuplicateHashPool(int threads, std::shared_ptr<const DuplicateFileSource> files, std::function<bool()> isCancelled);
    ~DuplicateHashPool();
    DuplicateHashPool(const DuplicateHashPool&) = delete;
    DuplicateHashPool& operator=(const DuplicateHashPool&) = delete;

    // Queues the tasks, in order.
    void submit(std::vector<DuplicateReadTask>& tasks);
    // Every read finished since the last call, in the order they finished; waits for at least
    // one. Only call it while a submitted read is unanswered.
    void takeFinished(std::vector<DuplicateReadOutcome>& out);

private:
    void work();

    std::shared_ptr<const DuplicateFileSource> files_;
    std::function<bool()> isCancelled_;
    std::mutex mutex_;
    std::condition_variable tasksReady_;
    std::condition_variable outcomesReady_;
    std::deque<DuplicateReadTask> tasks_;
    std::vector<DuplicateReadOutcome> outcomes_;
    bool stopping_ = false;
    int idle_ = 0;  // readers waiting for tasks
    std::size_t readers_ = 1;
    std::vector<std::thread> threads_;
};

}  // namespace velmoras
