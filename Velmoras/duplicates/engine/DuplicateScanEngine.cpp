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
#include <map>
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
class Indexer {
public:
    Indexer(DuplicateScanMode mode, DuplicateLocationFilter location, qint64 minimumSize, const DuplicateLocations& tables,
            const std::function<bool()>& cancelled, Reporter& reporter)
        : mode_(mode), location_(location), minimumSize_(minimumSize), tables_(tables), cancelled_(cancelled),
          reporter_(reporter) {}

    // False when cancelled.
    bool walk(const QStringList& roots);

    std::vector<IndexedFile> files;
    std::map<qint64, std::vector<int>, std::greater<>> bySize;  // size -> files, in indexing order

private:
    bool walkRoot(const QString& root);
    // Whether the name is not valid UTF-8 text: it then decodes with replacement characters and
    // the decoded path no longer names the entry.
    static bool undecodable(const FileEntry& entry);
    bool hidden(const FileEntry& entry) const { return entry.depth > 0 && entry.name.startsWith(u'.'); }

    DuplicateScanMode mode_;
    DuplicateLocationFilter location_;
    qint64 minimumSize_;
    const DuplicateLocations& tables_;
    const std::function<bool()>& cancelled_;
    Reporter& reporter_;
    std::unordered_set<InodeKey, InodeKeyHash> enteredFolders_;
    quint64 rootDevice_ = 0;
    QString walkedRoot_;
    QString shownRoot_;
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
    const auto shown = [this](const QString& walked) {
        return walkedRoot_ == shownRoot_ ? walked : shownRoot_ + walked.mid(walkedRoot_.size());
    };

    FileWalkOptions options;
    options.isCancelled = cancelled_;
    options.prune = [this, &shown](const FileEntry& folder) {
        const InodeKey key{folder.device, folder.inode};
        if (folder.depth == 0) {
            rootDevice_ = folder.device;
            return !enteredFolders_.insert(key).second;  // a root already walked (or inside one)
        }
        if (hidden(folder) || undecodable(folder)) return true;
        if (isExcludedFromDuplicateScan(shown(folder.path), mode_, location_, tables_)) return true;
        if (enteredFolders_.contains(key)) return true;  // a second way into a folder already walked
        // Remembered only when the walk goes in: a mount point it leaves may be another root.
        posixfs::EntryStat st;
        if (folder.device == rootDevice_ && posixfs::statEntry(AT_FDCWD, QFile::encodeName(folder.path).constData(), st) &&
            !st.mountRoot)
            enteredFolders_.insert(key);
        return false;
    };
    const FileWalker walker(options);
    const FileWalkSummary summary = walker.walk(walkedRoot_, [this, &shown](const FileEntry& entry) {
        if (entry.depth == 0 || entry.isDirectory()) return;
        if (hidden(entry) || !entry.isRegular()) return;
        if (undecodable(entry)) return;
        const QString path = shown(entry.path);
        if (isExcludedFromDuplicateScan(path, mode_, location_, tables_)) return;
        if (entry.size < minimumSize_) return;
        bySize[entry.size].push_back(int(files.size()));
        files.push_back({path, entry.size, entry.device, entry.inode, entry.modifiedMSecs});
        const qsizetype indexed = qsizetype(files.size());
        if (indexed % 2000 == 0) {
            const QString n = QString::number(indexed);
            reporter_.send(u"Phase 1/2: "_s + n + u" fichiers indexés"_s, u"Phase 1/2: "_s + n + u" indexed files"_s, 0.1);
        }
    });
    return !summary.cancelled;
}

// One inode among the candidates of a size: read once for all its paths.
struct Slot {
    std::vector<int> files;  // file indices, in indexing order
    bool failed = false;
    bool hasStamp = false;
    DuplicateFileStamp stamp;
    std::array<unsigned char, 32> digest{};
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
    void read(int slot, DuplicateReadKind kind, int candidate);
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
    std::map<int, int> readCandidate_;  // slot -> candidate of its prefix/full read
    std::map<int, int> readGroup_;      // slot -> pending group of its SHA-256 read
    std::vector<std::pair<int, std::array<unsigned char, 32>>> named_;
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

void Comparer::read(int slot, DuplicateReadKind kind, int owner) {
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
    if (kind == DuplicateReadKind::sha256)
        readGroup_[slot] = owner;
    else
        readCandidate_[slot] = owner;
    ++outstanding_;
    queued_.push_back(std::move(task));
}

void Comparer::formGroup(qint64 size, std::vector<int> slots) {
    std::size_t paths = 0;
    for (const int slot : slots) paths += slots_[size_t(slot)].files.size();
    if (paths < 2) return;
    pending_.push_back({size, std::move(slots), 0});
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
        for (const int slot : members) read(slot, DuplicateReadKind::full, next);
    }
}

void Comparer::answered(const DuplicateReadOutcome& outcome) {
    --outstanding_;
    Slot& slot = slots_[size_t(outcome.slot)];
    if (outcome.kind == DuplicateReadKind::sha256) {
        const int pending = readGroup_[outcome.slot];
        PendingGroup& group = pending_[size_t(pending)];
        if (outcome.ok) {
            if (!slot.hasStamp) {  // the only read of this inode
                slot.stamp = outcome.stamp;
                slot.hasStamp = true;
            }
            named_.emplace_back(pending, outcome.digest);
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
    } else {
        slot.failed = true;
    }
    const int candidate = readCandidate_[outcome.slot];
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
            struct statx stx {};
            if (::statx(AT_FDCWD, QFile::encodeName(f.path).constData(), AT_SYMLINK_NOFOLLOW, STATX_BTIME, &stx) == 0 &&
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
    // Candidate sizes in descending order; the inodes of each size in indexing order.
    for (const auto& [size, members] : index_.bySize) {
        if (members.size() < 2) continue;
        std::unordered_map<InodeKey, int, InodeKeyHash> inodes;
        Candidate candidate;
        for (const int file : members) {
            const IndexedFile& f = index_.files[size_t(file)];
            const auto [it, added] = inodes.try_emplace(InodeKey{f.device, f.inode}, int(slots_.size()));
            if (added) {
                slots_.push_back(Slot{});
                candidate.slots.push_back(it->second);
            }
            slots_[size_t(it->second)].files.push_back(file);
        }
        candidate.waiting = int(candidate.slots.size());
        candidates_.push_back(std::move(candidate));
    }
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
        for (const int slot : members) read(slot, DuplicateReadKind::prefix, int(c));
    }
    std::vector<DuplicateReadOutcome> finished;
    while (outstanding_ > 0) {
        if (cancelled()) return false;
        pool_.submit(queued_);
        pool_.takeFinished(finished);
        for (const DuplicateReadOutcome& outcome : finished) answered(outcome);
    }
    if (cancelled()) return false;
    for (const auto& [pending, sha] : named_) finishGroup(pending_[size_t(pending)], sha, result);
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

}  // namespace

bool isExcludedFromDuplicateScan(const QString& path, DuplicateScanMode mode, DuplicateLocationFilter location,
                                 const DuplicateLocations& locations) {
    if (containsAny(path, locations.alwaysExcludedSubstrings)) return true;
    if (startsWithAny(path, withSlash(locations.alwaysExcludedPrefixes))) return true;
    if (mode == DuplicateScanMode::fast) {
        if (location != DuplicateLocationFilter::userDocuments && containsAny(path, locations.userFolderNameSubstrings()))
            return true;
        if (containsAny(path, locations.fastExcludedSubstrings)) return true;
    }
    switch (location) {
    case DuplicateLocationFilter::all:
        return false;
    case DuplicateLocationFilter::userDocuments:
        return !startsWithAny(path, withSlash(locations.userFolders));
    case DuplicateLocationFilter::excludeLibrary:
        return startsWithAny(path, withSlash(locations.libraryFolders));
    }
    return false;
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
        figures.freedBytes += group.sizeBytes;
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
    Indexer index(mode, location, minimumSize, tables, environment.isCancelled, reporter);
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
    std::sort(result.groups.begin(), result.groups.end(), [&result](const DuplicateGroup& a, const DuplicateGroup& b) {
        return duplicateGroupPrecedes(a, b, result.stamps);
    });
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
