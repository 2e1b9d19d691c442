#include "Velmoras/duplicates/engine/DuplicateScanEngine.h"

#include "Velmoras/core/files/FileWalker.h"
#include "Velmoras/core/files/UniqueFd.h"
#include "Velmoras/core/shell/Sha256HexBytes.h"
#include "Velmoras/duplicates/engine/DuplicateHashPool.h"
#include "Velmoras/model/Localized.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

struct IndexedFile {
    QString path;
    qint64 size = 0;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 modifiedMSecs = 0;
};

struct InodeKey {
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const InodeKey&) const = default;
};

struct InodeKeyHash {
    size_t operator()(const InodeKey& k) const noexcept { return std::hash<quint64>()(k.device * 1000003u ^ k.inode); }
};

bool startsWithAny(const QString& path, const QStringList& prefixes);
bool containsAny(const QString& path, const QStringList& parts);
QStringList withSlash(const QStringList& folders);

// The path filter of one scan, its folder lists made ready once for every path the walk meets.
class ExclusionRules {
public:
    ExclusionRules(DuplicateScanMode mode, DuplicateLocationFilter location, const DuplicateLocations& locations);
    // Whether the walk leaves `path` out.
    bool excludes(const QString& path) const;
    // The same for an entry named `name` in a folder the walk admitted (its path is the path
    // with "/name" taken off).
    bool excludesInAdmittedFolder(const QString& path, qsizetype nameLength) const;

private:
    DuplicateLocationFilter location_;
    QStringList anywhere_;  // excluded wherever they occur
    QStringList under_;     // excluded as prefixes, whatever the location
    QStringList userFolders_;
    QStringList libraryFolders_;
};

// Texts and fractions of the reports, one per moment of the scan.
class Reporter {
public:
    explicit Reporter(const DuplicateScanProgress& progress) : progress_(progress) {}
    void send(const QString& french, const QString& english, double fraction) {
        if (progress_) progress_(pickLocalized(french, english), fraction);
    }

private:
    const DuplicateScanProgress& progress_;
};

// The walk of phase 1: every admitted regular file of every root, each folder entered once.
// The folders right below a root are walked on several threads at once; their files are put
// together in the order a walk on one thread would have met them.
class Indexer {
public:
    Indexer(DuplicateScanMode mode, DuplicateLocationFilter location, qint64 minimumSize, const DuplicateLocations& tables,
            const std::function<bool()>& cancelled, int threads, Reporter& reporter)
        : rules_(mode, location, tables), minimumSize_(minimumSize), cancelled_(cancelled),
          threads_(threads > 0 ? threads : std::min(8, std::max(1, QThread::idealThreadCount()))), reporter_(reporter) {}

    // False when cancelled.
    bool walk(const QStringList& roots);

    std::vector<IndexedFile> files;
    std::map<qint64, std::vector<int>, std::greater<>> bySize;  // size -> files, in indexing order

private:
    // A folder right below the root, walked on its own, and the files found in it.
    struct Subtree {
        QString path;  // as walked
        InodeKey key;
        std::vector<IndexedFile> files;
        bool cancelled = false;
    };

    bool walkRoot(const QString& root);
    // Walks the subtrees on up to `threads` threads; false when cancelled.
    bool walkSubtrees(std::vector<Subtree>& subtrees, int threads);
    void walkSubtree(Subtree& subtree);
    // Whether the walk enters the folder (it is then remembered); it is visited either way.
    // `inAdmitted`: the entry is in a folder already admitted (not the root itself).
    bool admitsFolder(const FileEntry& folder, bool inAdmitted);
    void admitFile(const FileEntry& entry, bool inAdmitted, std::vector<IndexedFile>& into);
    bool excluded(const QString& shownPath, const FileEntry& entry, bool inAdmitted) const {
        return inAdmitted ? rules_.excludesInAdmittedFolder(shownPath, entry.name.size()) : rules_.excludes(shownPath);
    }
    QString shown(const QString& walked) const {
        return walkedRoot_ == shownRoot_ ? walked : shownRoot_ + walked.mid(walkedRoot_.size());
    }
    // Reports every two thousand files indexed, from the calling thread.
    void reportIndexed();
    // Whether the name is not valid UTF-8 text: it then decodes with replacement characters and
    // the decoded path no longer names the entry.
    static bool undecodable(const FileEntry& entry);
    bool hidden(const FileEntry& entry) const { return entry.depth > 0 && entry.name.startsWith(u'.'); }

    ExclusionRules rules_;
    qint64 minimumSize_;
    const std::function<bool()>& cancelled_;
    int threads_;
    Reporter& reporter_;
    std::mutex foldersMutex_;
    std::unordered_set<InodeKey, InodeKeyHash> enteredFolders_;
    quint64 rootDevice_ = 0;
    QString walkedRoot_;
    QString shownRoot_;
    std::atomic<qsizetype> indexed_{0};
    qsizetype reported_ = 0;  // files counted by the last report
    std::mutex progressMutex_;
    std::condition_variable progressed_;
};

bool Indexer::undecodable(const FileEntry& entry) {
    if (!entry.name.contains(QChar::ReplacementCharacter)) return false;
    posixfs::EntryStat st;
    if (!posixfs::statEntry(AT_FDCWD, QFile::encodeName(entry.path).constData(), st)) return true;
    return quint64(st.device) != entry.device || quint64(st.inode) != entry.inode;
}

bool Indexer::walk(const QStringList& roots) {
    for (const QString& root : roots) {
        if (cancelled_ && cancelled_()) return false;
        if (!walkRoot(root)) return false;
    }
    return !(cancelled_ && cancelled_());
}

void Indexer::reportIndexed() {
    const qsizetype indexed = indexed_.load();
    while (reported_ + 2000 <= indexed) {
        reported_ += 2000;
        const QString n = QString::number(reported_);
        reporter_.send(u"Phase 1/2: "_s + n + u" fichiers indexés"_s, u"Phase 1/2: "_s + n + u" indexed files"_s, 0.1);
    }
}

bool Indexer::admitsFolder(const FileEntry& folder, bool inAdmitted) {
    if (hidden(folder) || undecodable(folder)) return false;
    if (excluded(shown(folder.path), folder, inAdmitted)) return false;
    const InodeKey key{folder.device, folder.inode};
    // Entered only on the root's device and not at a mount point, as the walk does; remembered
    // only then: a mount point it leaves may be another root.
    posixfs::EntryStat st;
    const bool enters = folder.device == rootDevice_ &&
                        posixfs::statEntry(AT_FDCWD, QFile::encodeName(folder.path).constData(), st) && !st.mountRoot;
    std::lock_guard lock(foldersMutex_);
    if (enteredFolders_.contains(key)) return false;  // a second way into a folder already walked
    if (enters) enteredFolders_.insert(key);
    return true;
}

void Indexer::admitFile(const FileEntry& entry, bool inAdmitted, std::vector<IndexedFile>& into) {
    if (entry.depth == 0 || entry.isDirectory()) return;
    if (hidden(entry) || !entry.isRegular()) return;
    if (entry.size < minimumSize_) return;
    if (undecodable(entry)) return;
    QString path = shown(entry.path);
    if (excluded(path, entry, inAdmitted)) return;
    into.push_back({std::move(path), entry.size, entry.device, entry.inode, entry.modifiedMSecs});
    if (++indexed_ % 2000 == 0) {
        { std::lock_guard lock(progressMutex_); }
        progressed_.notify_one();
    }
}

void Indexer::walkSubtree(Subtree& subtree) {
    FileWalkOptions options;
    options.isCancelled = cancelled_;
    options.prune = [this, &subtree](const FileEntry& folder) {
        // The folder itself was admitted by the root's walk: it must still be that folder.
        if (folder.depth == 0) return InodeKey{folder.device, folder.inode} != subtree.key;
        return !admitsFolder(folder, true);
    };
    const FileWalker walker(options);
    subtree.cancelled =
        walker.walk(subtree.path, [this, &subtree](const FileEntry& entry) { admitFile(entry, true, subtree.files); })
            .cancelled;
}

bool Indexer::walkSubtrees(std::vector<Subtree>& subtrees, int threads) {
    if (threads <= 1 || subtrees.size() < 2) {
        for (Subtree& subtree : subtrees) {
            walkSubtree(subtree);
            reportIndexed();
            if (subtree.cancelled) return false;
        }
        return true;
    }
    std::atomic<std::size_t> next{0};
    std::size_t finished = 0;
    std::vector<std::thread> walkers;
    const auto work = [&] {
        for (std::size_t i = next++; i < subtrees.size(); i = next++) walkSubtree(subtrees[i]);
        {
            std::lock_guard lock(progressMutex_);
            ++finished;
        }
        progressed_.notify_one();
    };
    const std::size_t count = std::min(subtrees.size(), std::size_t(threads));
    walkers.reserve(count);
    for (std::size_t i = 0; i < count; ++i) walkers.emplace_back(work);
    {
        std::unique_lock lock(progressMutex_);
        for (;;) {
            progressed_.wait(lock, [&] { return finished == count || reported_ + 2000 <= indexed_.load(); });
            lock.unlock();
            reportIndexed();
            lock.lock();
            if (finished == count) break;
        }
    }
    for (std::thread& walker : walkers) walker.join();
    reportIndexed();
    return std::none_of(subtrees.cbegin(), subtrees.cend(), [](const Subtree& s) { return s.cancelled; });
}

bool Indexer::walkRoot(const QString& root) {
    if (root.isEmpty()) return true;
    shownRoot_ = QDir::cleanPath(QFileInfo(root).absoluteFilePath());
    walkedRoot_ = shownRoot_;
    // A root that is a link is followed (only the root): its files keep paths under the root.
    const QFileInfo info(shownRoot_);
    if (info.isSymLink()) {
        walkedRoot_ = info.canonicalFilePath();
        if (walkedRoot_.isEmpty()) return true;
    }

    // The root's own files in runs between the folders below it: run k comes before subtree k.
    std::vector<std::vector<IndexedFile>> runs(1);
    std::vector<Subtree> subtrees;
    FileWalkOptions options;
    options.isCancelled = cancelled_;
    options.prune = [this, &runs, &subtrees](const FileEntry& folder) {
        const InodeKey key{folder.device, folder.inode};
        if (folder.depth == 0) {
            rootDevice_ = folder.device;
            std::lock_guard lock(foldersMutex_);
            return !enteredFolders_.insert(key).second;  // a root already walked (or inside one)
        }
        if (!admitsFolder(folder, false)) return true;
        std::lock_guard lock(foldersMutex_);
        if (!enteredFolders_.contains(key)) return false;  // visited, not entered
        // Walked later on its own (left out of this walk).
        subtrees.push_back({folder.path, key, {}, false});
        runs.emplace_back();
        return true;
    };
    const FileWalker walker(options);
    const FileWalkSummary summary = walker.walk(walkedRoot_, [this, &runs](const FileEntry& entry) {
        admitFile(entry, false, runs.back());
        reportIndexed();
    });
    if (summary.cancelled) return false;
    if (!walkSubtrees(subtrees, threads_)) return false;

    const auto add = [this](std::vector<IndexedFile>& found) {
        for (IndexedFile& file : found) {
            bySize[file.size].push_back(int(files.size()));
            files.push_back(std::move(file));
        }
    };
    for (std::size_t i = 0; i < runs.size(); ++i) {
        add(runs[i]);
        if (i < subtrees.size()) add(subtrees[i].files);
    }
    return true;
}

// One inode among the candidates of a size: read once for all its paths.
struct Slot {
    std::vector<int> files;  // file indices, in indexing order
    bool failed = false;
    bool hasStamp = false;
    DuplicateFileStamp stamp;
    std::array<unsigned char, 32> digest{};
    bool hasCreated = false;  // the creation time seen by its read
    qint64 createdNSecs = 0;
    bool hasSha256 = false;  // the content's SHA-256 digest, taken with its last comparison
    std::array<unsigned char, 32> sha256{};
};

// A set of inodes of one size whose content is, or may be, the same.
struct Candidate {
    std::vector<int> slots;
    int waiting = 0;  // reads not answered yet
};

// A group found by the 128-bit digests, waiting for the SHA-256 digest that names it.
struct PendingGroup {
    qint64 size = 0;
    std::vector<int> slots;  // in indexing order of their first path
    std::size_t next = 0;    // the slot whose content is read for the name
};

// Phase 2: the candidates compared in stages on a pool of readers, settled and reported here.
class Comparer {
public:
    Comparer(const Indexer& index, const DuplicateScanEnvironment& environment,
             const std::shared_ptr<const DuplicateFileSource>& files, Reporter& reporter, qsizetype total)
        : index_(index), environment_(environment), reporter_(reporter), total_(total),
          pool_(environment.hashThreads > 0 ? environment.hashThreads : std::max(1, QThread::idealThreadCount()), files,
                environment.isCancelled) {}

    // False when cancelled.
    bool run(DuplicateScanResult& result);

private:
    bool cancelled() const { return environment_.isCancelled && environment_.isCancelled(); }
    void settle(std::size_t count);
    void read(int slot, DuplicateReadKind kind, int candidate, bool alsoSha256 = false);
    void answered(const DuplicateReadOutcome& outcome);
    void candidateDone(int candidate, DuplicateReadKind kind);
    void formGroup(qint64 size, std::vector<int> slots);
    void nameNext(int pending);
    void finishGroup(const PendingGroup& group, const std::array<unsigned char, 32>& sha, DuplicateScanResult& result);

    const Indexer& index_;
    const DuplicateScanEnvironment& environment_;
    Reporter& reporter_;
    const qsizetype total_;
    qsizetype compared_ = 0;
    std::vector<Slot> slots_;
    std::vector<Candidate> candidates_;
    std::vector<PendingGroup> pending_;
    std::vector<int> readCandidate_;  // slot -> candidate of its prefix/full read
    std::vector<int> readGroup_;      // slot -> pending group of its SHA-256 read
    DuplicateScanResult* result_ = nullptr;  // where named groups go, while the reads go on
    int outstanding_ = 0;
    std::vector<DuplicateReadTask> queued_;  // reads decided, handed to the pool in one go
    DuplicateHashPool pool_;
};

void Comparer::settle(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        ++compared_;
        if (compared_ % 20 == 0 || compared_ == total_) {
            const QString c = QString::number(compared_);
            const QString t = QString::number(total_);
            reporter_.send(u"Phase 2/2: "_s + c + u'/' + t + u" fichiers comparés"_s,
                           u"Phase 2/2: "_s + c + u'/' + t + u" files compared"_s,
                           0.2 + 0.78 * double(compared_) / double(std::max<qsizetype>(total_, 1)));
        }
    }
}

void Comparer::read(int slot, DuplicateReadKind kind, int owner, bool alsoSha256) {
    const Slot& s = slots_[size_t(slot)];
    const IndexedFile& first = index_.files[size_t(s.files.front())];
    DuplicateReadTask task;
    task.slot = slot;
    task.kind = kind;
    task.path = first.path;
    task.device = first.device;
    task.inode = first.inode;
    task.size = first.size;
    task.indexedMSecs = first.modifiedMSecs;
    task.hasExpected = s.hasStamp;
    task.expected = s.stamp;
    task.alsoSha256 = alsoSha256;
    if (kind == DuplicateReadKind::sha256)
        readGroup_[size_t(slot)] = owner;
    else
        readCandidate_[size_t(slot)] = owner;
    ++outstanding_;
    queued_.push_back(std::move(task));
}

void Comparer::formGroup(qint64 size, std::vector<int> slots) {
    std::size_t paths = 0;
    for (const int slot : slots) paths += slots_[size_t(slot)].files.size();
    if (paths < 2) return;
    pending_.push_back({size, std::move(slots), 0});
    const Slot& first = slots_[size_t(pending_.back().slots.front())];
    if (first.hasSha256) {
        // Read whole for its last comparison: the name is known.
        finishGroup(pending_.back(), first.sha256, *result_);
        return;
    }
    nameNext(int(pending_.size()) - 1);
}

void Comparer::nameNext(int pending) {
    PendingGroup& group = pending_[size_t(pending)];
    if (group.next >= group.slots.size()) return;  // no member could be read again: no group
    read(group.slots[group.next], DuplicateReadKind::sha256, pending);
}

void Comparer::candidateDone(int candidate, DuplicateReadKind kind) {
    const Candidate& c = candidates_[size_t(candidate)];
    const qint64 size = index_.files[size_t(slots_[size_t(c.slots.front())].files.front())].size;
    std::map<std::array<unsigned char, 32>, std::vector<int>> classes;
    for (const int slot : c.slots) {
        const Slot& s = slots_[size_t(slot)];
        if (s.failed) {
            settle(s.files.size());  // no digest: compared, in no group
            continue;
        }
        classes[s.digest].push_back(slot);
    }
    for (auto& [digest, members] : classes) {
        std::size_t paths = 0;
        for (const int slot : members) paths += slots_[size_t(slot)].files.size();
        const bool final = kind == DuplicateReadKind::full || size <= duplicatePrefixBytes || members.size() == 1;
        if (paths < 2 || final) {
            // Settled: alone with this content, or the same content as the others (hard links of
            // one inode need no further comparison).
            settle(paths);
            if (paths >= 2) formGroup(size, members);
            continue;
        }
        candidates_.push_back({members, int(members.size())});
        const int next = int(candidates_.size()) - 1;
        // The first member is the one a group of them is named by.
        for (const int slot : members) read(slot, DuplicateReadKind::full, next, slot == members.front());
    }
}

void Comparer::answered(const DuplicateReadOutcome& outcome) {
    --outstanding_;
    Slot& slot = slots_[size_t(outcome.slot)];
    if (outcome.kind == DuplicateReadKind::sha256) {
        const int pending = readGroup_[size_t(outcome.slot)];
        PendingGroup& group = pending_[size_t(pending)];
        if (outcome.ok) {
            if (!slot.hasStamp) {  // the only read of this inode
                slot.stamp = outcome.stamp;
                slot.hasStamp = true;
                slot.hasCreated = outcome.hasCreated;
                slot.createdNSecs = outcome.createdNSecs;
            }
            finishGroup(group, outcome.digest, *result_);
            return;
        }
        // The member changed or went since it was compared: it leaves the group.
        group.slots.erase(group.slots.begin() + std::ptrdiff_t(group.next));
        std::size_t paths = 0;
        for (const int s : group.slots) paths += slots_[size_t(s)].files.size();
        if (paths >= 2) nameNext(pending);
        return;
    }
    if (outcome.ok) {
        slot.digest = outcome.digest;
        slot.stamp = outcome.stamp;
        slot.hasStamp = true;
        slot.hasSha256 = outcome.hasSha256;
        slot.sha256 = outcome.sha256;
        slot.hasCreated = outcome.hasCreated;
        slot.createdNSecs = outcome.createdNSecs;
    } else {
        slot.failed = true;
    }
    const int candidate = readCandidate_[size_t(outcome.slot)];
    if (--candidates_[size_t(candidate)].waiting == 0) candidateDone(candidate, outcome.kind);
}

void Comparer::finishGroup(const PendingGroup& group, const std::array<unsigned char, 32>& sha, DuplicateScanResult& result) {
    DuplicateGroup out;
    out.hash = sha256HexBytes(QByteArray(reinterpret_cast<const char*>(sha.data()), 32)).join(QString());
    out.sizeBytes = group.size;
    QSet<QString> paths;
    for (const int slotIndex : group.slots) {
        const Slot& slot = slots_[size_t(slotIndex)];
        for (const int file : slot.files) {
            const IndexedFile& f = index_.files[size_t(file)];
            if (paths.contains(f.path)) continue;
            paths.insert(f.path);
            DuplicateFileItem item;
            item.path = f.path;
            item.sizeBytes = f.size;
            item.modifiedAt = QDateTime::fromMSecsSinceEpoch(slot.stamp.modifiedNSecs / 1000000, Qt::UTC);
            // The creation time of the inode read (all its names share it), else of what the
            // path names now.
            struct statx stx {};
            if (slot.hasCreated)
                item.createdAt = QDateTime::fromMSecsSinceEpoch(duplicateMSecsOf(slot.createdNSecs), Qt::UTC);
            else if (::statx(AT_FDCWD, QFile::encodeName(f.path).constData(), AT_SYMLINK_NOFOLLOW, STATX_BTIME, &stx) == 0 &&
                     (stx.stx_mask & STATX_BTIME))
                item.createdAt = QDateTime::fromMSecsSinceEpoch(
                    qint64(stx.stx_btime.tv_sec) * 1000 + qint64(stx.stx_btime.tv_nsec) / 1000000, Qt::UTC);
            out.items.append(item);
            result.stamps.insert(f.path, slot.stamp);
        }
    }
    if (out.items.size() < 2) return;
    std::stable_sort(out.items.begin(), out.items.end(), duplicateItemPrecedes);
    result.groups.append(out);
}

bool Comparer::run(DuplicateScanResult& result) {
    result_ = &result;
    // Candidate sizes in descending order; the inodes of each size in indexing order.
    std::unordered_map<InodeKey, int, InodeKeyHash> inodes;
    slots_.reserve(index_.files.size());
    for (const auto& [size, members] : index_.bySize) {
        if (members.size() < 2) continue;
        Candidate candidate;
        candidate.slots.reserve(members.size());
        for (const int file : members) {
            const IndexedFile& f = index_.files[size_t(file)];
            const InodeKey key{f.device, f.inode};
            int slot = -1;
            if (members.size() <= 16) {  // most sizes are shared by a few files: no table for them
                for (const int s : candidate.slots) {
                    const IndexedFile& g = index_.files[size_t(slots_[size_t(s)].files.front())];
                    if (InodeKey{g.device, g.inode} == key) {
                        slot = s;
                        break;
                    }
                }
            } else if (const auto it = inodes.find(key); it != inodes.end()) {
                slot = it->second;
            }
            if (slot < 0) {
                slot = int(slots_.size());
                slots_.push_back(Slot{});
                candidate.slots.push_back(slot);
                if (members.size() > 16) inodes.emplace(key, slot);
            }
            slots_[size_t(slot)].files.push_back(file);
        }
        inodes.clear();
        candidate.waiting = int(candidate.slots.size());
        candidates_.push_back(std::move(candidate));
    }
    readCandidate_.assign(slots_.size(), -1);
    readGroup_.assign(slots_.size(), -1);
    const std::size_t firstStage = candidates_.size();
    for (std::size_t c = 0; c < firstStage; ++c) {
        const std::vector<int> members = candidates_[c].slots;
        if (members.size() == 1) {
            // Every path is a link to one inode: one group, named by reading it once.
            candidates_[c].waiting = 0;
            settle(slots_[size_t(members.front())].files.size());
            formGroup(index_.files[size_t(slots_[size_t(members.front())].files.front())].size, members);
            continue;
        }
        for (const int slot : members) read(slot, DuplicateReadKind::prefix, int(c), slot == members.front());
    }
    std::vector<DuplicateReadOutcome> finished;
    while (outstanding_ > 0) {
        if (cancelled()) return false;
        pool_.submit(queued_);
        pool_.takeFinished(finished);
        for (const DuplicateReadOutcome& outcome : finished) answered(outcome);
    }
    if (cancelled()) return false;
    return true;
}

bool startsWithAny(const QString& path, const QStringList& prefixes) {
    return std::any_of(prefixes.cbegin(), prefixes.cend(), [&path](const QString& p) { return path.startsWith(p); });
}

bool containsAny(const QString& path, const QStringList& parts) {
    return std::any_of(parts.cbegin(), parts.cend(), [&path](const QString& p) { return path.contains(p); });
}

QStringList withSlash(const QStringList& folders) {
    QStringList out;
    for (const QString& folder : folders) out.append(folder.endsWith(u'/') ? folder : folder + u'/');
    return out;
}

std::vector<char32_t> codePoints(const QString& path) {
    const QList<uint> ucs4 = path.normalized(QString::NormalizationForm_C).toUcs4();
    return std::vector<char32_t>(ucs4.cbegin(), ucs4.cend());
}

ExclusionRules::ExclusionRules(DuplicateScanMode mode, DuplicateLocationFilter location,
                               const DuplicateLocations& locations)
    : location_(location), anywhere_(locations.alwaysExcludedSubstrings),
      under_(withSlash(locations.alwaysExcludedPrefixes)), userFolders_(withSlash(locations.userFolders)),
      libraryFolders_(withSlash(locations.libraryFolders)) {
    if (mode == DuplicateScanMode::fast) {
        if (location != DuplicateLocationFilter::userDocuments) anywhere_.append(locations.userFolderNameSubstrings());
        anywhere_.append(locations.fastExcludedSubstrings);
    }
}

bool ExclusionRules::excludes(const QString& path) const {
    if (containsAny(path, anywhere_)) return true;
    if (startsWithAny(path, under_)) return true;
    switch (location_) {
    case DuplicateLocationFilter::all:
        return false;
    case DuplicateLocationFilter::userDocuments:
        return !startsWithAny(path, userFolders_);
    case DuplicateLocationFilter::excludeLibrary:
        return startsWithAny(path, libraryFolders_);
    }
    return false;
}

bool ExclusionRules::excludesInAdmittedFolder(const QString& path, qsizetype nameLength) const {
    // The folder's path passed every rule. A prefix rule (it ends with a separator, which a name
    // holds none of) answers the same for all the folder holds, and a text can only appear anew
    // where it reaches into "/name".
    const qsizetype folderLength = path.size() - nameLength - 1;
    const QStringView view(path);
    return std::any_of(anywhere_.cbegin(), anywhere_.cend(), [&](const QString& part) {
        return view.sliced(std::clamp<qsizetype>(folderLength - part.size() + 1, 0, view.size())).contains(part);
    });
}

// Most reclaimable bytes first, then most items, then digest ascending: each group's bytes
// figured once rather than at every comparison.
void sortGroups(DuplicateScanResult& result) {
    struct Keyed {
        qint64 freed = 0;
        DuplicateGroup group;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(std::size_t(result.groups.size()));
    for (DuplicateGroup& group : result.groups) {
        const qint64 freed = duplicateRemovalFigures(group, std::nullopt, result.stamps).freedBytes;
        keyed.push_back({freed, std::move(group)});
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.freed != b.freed) return a.freed > b.freed;
        if (a.group.items.size() != b.group.items.size()) return a.group.items.size() > b.group.items.size();
        return a.group.hash < b.group.hash;
    });
    result.groups.clear();
    for (Keyed& k : keyed) result.groups.append(std::move(k.group));
}

}  // namespace

bool isExcludedFromDuplicateScan(const QString& path, DuplicateScanMode mode, DuplicateLocationFilter location,
                                 const DuplicateLocations& locations) {
    return ExclusionRules(mode, location, locations).excludes(path);
}

bool isExcludedFromDuplicateScan(const QString& path, DuplicateScanMode mode, DuplicateLocationFilter location) {
    return isExcludedFromDuplicateScan(path, mode, location, DuplicateLocations::current());
}

QDateTime duplicateRecencyDate(const DuplicateFileItem& item) {
    if (item.modifiedAt) return *item.modifiedAt;
    if (item.createdAt) return *item.createdAt;
    static const QDateTime distantPast(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
    return distantPast;
}

bool duplicateItemPrecedes(const DuplicateFileItem& a, const DuplicateFileItem& b) {
    const QDateTime da = duplicateRecencyDate(a);
    const QDateTime db = duplicateRecencyDate(b);
    if (da != db) return da > db;
    return codePoints(a.path) < codePoints(b.path);
}

bool duplicateGroupPrecedes(const DuplicateGroup& a, const DuplicateGroup& b) {
    return duplicateGroupPrecedes(a, b, {});
}

bool duplicateGroupPrecedes(const DuplicateGroup& a, const DuplicateGroup& b,
                            const QHash<QString, DuplicateFileStamp>& stamps) {
    const qint64 ra = duplicateRemovalFigures(a, std::nullopt, stamps).freedBytes;
    const qint64 rb = duplicateRemovalFigures(b, std::nullopt, stamps).freedBytes;
    if (ra != rb) return ra > rb;
    if (a.items.size() != b.items.size()) return a.items.size() > b.items.size();
    return a.hash < b.hash;
}

DuplicateRemovalFigures duplicateRemovalFigures(const DuplicateGroup& group, const QSet<QString>& removedPaths,
                                                const QHash<QString, DuplicateFileStamp>& stamps) {
    // One key per file on the disk: its device and inode, or the path itself when unknown.
    const auto storage = [&stamps](const QString& path) -> QString {
        const auto stamp = stamps.constFind(path);
        if (stamp == stamps.cend()) return u"path:"_s + path;
        return QString::number(stamp->device) + u':' + QString::number(stamp->inode);
    };
    QSet<QString> staying;
    for (const DuplicateFileItem& item : group.items)
        if (!removedPaths.contains(item.path)) staying.insert(storage(item.path));
    DuplicateRemovalFigures figures;
    QSet<QString> freed;
    for (const DuplicateFileItem& item : group.items) {
        if (!removedPaths.contains(item.path)) continue;
        ++figures.removedFiles;
        const QString key = storage(item.path);
        if (staying.contains(key) || freed.contains(key)) {
            ++figures.linkedFiles;
            continue;
        }
        freed.insert(key);
        // A sparse file frees only the blocks it holds.
        const auto stamp = stamps.constFind(item.path);
        const qint64 held = stamp != stamps.cend() && stamp->allocatedBytes >= 0 ? stamp->allocatedBytes : group.sizeBytes;
        figures.freedBytes += std::min(group.sizeBytes, held);
    }
    return figures;
}

DuplicateRemovalFigures duplicateRemovalFigures(const DuplicateGroup& group, const std::optional<QString>& keptPath,
                                                const QHash<QString, DuplicateFileStamp>& stamps) {
    if (group.items.isEmpty()) return {};
    const QString kept = keptPath ? *keptPath : group.items.first().path;
    QSet<QString> removed;
    bool keeps = false;
    for (const DuplicateFileItem& item : group.items) {
        if (item.path == kept) keeps = true;
        else removed.insert(item.path);
    }
    if (!keeps) return {};  // a kept path outside the group removes nothing
    return duplicateRemovalFigures(group, removed, stamps);
}

std::optional<QString> newestDuplicatePath(const QList<DuplicateFileItem>& items) {
    if (items.isEmpty()) return std::nullopt;
    const DuplicateFileItem* best = &items.front();
    for (qsizetype i = 1; i < items.size(); ++i) {
        const DuplicateFileItem& item = items.at(i);
        const QDateTime mine = duplicateRecencyDate(item);
        const QDateTime theirs = duplicateRecencyDate(*best);
        if (mine == theirs) {
            if (codePoints(item.path) < codePoints(best->path)) best = &item;
        } else if (theirs < mine) {
            best = &item;
        }
    }
    return best->path;
}

DuplicateScanResult scanDuplicates(const QStringList& roots, DuplicateScanMode mode, DuplicateLocationFilter location,
                                   qint64 minimumSize, const DuplicateScanProgress& progress,
                                   const DuplicateScanEnvironment& environment) {
    Reporter reporter(progress);
    const DuplicateLocations tables = environment.locations ? *environment.locations : DuplicateLocations::current();
    const std::shared_ptr<const DuplicateFileSource> files =
        environment.files ? environment.files : DuplicateFileSource::system();

    reporter.send(u"Phase 1/2: indexation des fichiers"_s, u"Phase 1/2: file indexing"_s, 0.05);
    Indexer index(mode, location, minimumSize, tables, environment.isCancelled, environment.walkThreads, reporter);
    if (!index.walk(roots)) return {};

    qsizetype total = 0;
    for (const auto& [size, members] : index.bySize)
        if (members.size() >= 2) total += qsizetype(members.size());
    if (total == 0) return {};
    const QString t = QString::number(total);
    reporter.send(u"Phase 2/2: comparaison binaire ("_s + t + u" fichiers)"_s,
                  u"Phase 2/2: binary comparison ("_s + t + u" files)"_s, 0.2);

    DuplicateScanResult result;
    {
        Comparer comparer(index, environment, files, reporter, total);
        if (!comparer.run(result)) return {};
    }
    sortGroups(result);
    reporter.send(u"Scan terminé"_s, u"Scan completed"_s, 1.0);
    return result;
}

QList<DuplicateGroup> findDuplicateGroups(const QStringList& roots, DuplicateScanMode mode,
                                          DuplicateLocationFilter location, qint64 minimumSize,
                                          const DuplicateScanProgress& progress,
                                          const DuplicateScanEnvironment& environment) {
    return scanDuplicates(roots, mode, location, minimumSize, progress, environment).groups;
}

}  // namespace velmoras
