/*
 * Turns source folders into a list of planned items, each with a category, a predicted folder and
 * a destination; no file is moved here. For each source, Collection walks the tree and keeps the
 * admitted files in walk order, then Planning::plan fills one item per file. Both stages spread
 * their work with parallelFor, and order is kept because results go to slots fixed beforehand
 * rather than being appended. Cancellation is polled from several threads and discards the whole
 * result. smartSortCountEstimatedFiles is a separate, single-threaded pass with looser filters.
 */
#include "Velmoras/smartsort/engine/SmartSortPlanner.h"
#include "Velmoras/smartsort/engine/SmartSortPaths.h"

#include "Velmoras/core/files/FileWalker.h"
#include "Velmoras/model/Localized.h"
#include "Velmoras/model/smartsort/SmartSortFolderIndex.h"
#include "Velmoras/model/smartsort/SmartSortImageSubtype.h"
#include "Velmoras/model/smartsort/SmartSortMusicSubtype.h"
#include "Velmoras/model/smartsort/SmartSortPredictionRules.h"
#include "Velmoras/model/smartsort/SmartSortVideoSubtype.h"
#include "Velmoras/smartsort/engine/SmartSortGroupBuilder.h"
#include "Velmoras/smartsort/engine/SmartSortPlanTexts.h"
#include "Velmoras/smartsort/engine/SmartSortSafePaths.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Lower case and without the dot, as smartSortIsPackageName compares them with a lowercased
// extension.
constexpr std::array<const char16_t*, 14> packageExtensions{
    u"app",   u"bundle",        u"framework", u"rtfd",     u"photoslibrary", u"xcodeproj", u"xcworkspace",
    u"plugin", u"kext",         u"pkg",       u"mpkg",     u"lproj",         u"fcpbundle", u"logicx"};

// Converts the setting to walker depth, where the walked folder is 0 and its direct entries are 1.
// So depth1, one level of subfolders, becomes 2, and -1 means no limit.
int maxWalkDepth(SmartSortScanDepth depth) {
    switch (depth) {
    case SmartSortScanDepth::rootOnly: return 1;
    case SmartSortScanDepth::depth1: return 2;
    case SmartSortScanDepth::depth2: return 3;
    case SmartSortScanDepth::unlimited: return -1;
    }
    return 1;
}

// True for an excluded folder itself and for what lies below it. The prefixes must end in "/":
// with "/a/b" excluded, "/a/b/c.txt" matches but "/a/bc.txt" does not.
bool isExcluded(const QString& path, const QSet<QString>& excluded, const QStringList& prefixes) {
    if (excluded.contains(path)) return true;
    for (const QString& prefix : prefixes)
        if (path.startsWith(prefix)) return true;
    return false;
}

// Whether a folder already holds a smart-sort index, asked once per folder. A walk gives the
// files of a folder one after the other: the last answer is kept at hand.
class IndexedFolders {
public:
    // Whether the folder holding the file at `path` has an index.
    bool holds(const QString& path) {
        const qsizetype slash = path.lastIndexOf(u'/');
        // A slash at position 0 means the file lies directly in the root, whose name would
        // otherwise come out empty.
        const QStringView folder = slash <= 0 ? QStringView(u"/") : QStringView(path).left(slash);
        // Compares views, so a run of files from the same folder costs neither a string allocation
        // nor a hash lookup.
        if (hasLast_ && folder == QStringView(last_)) return lastAnswer_;
        last_ = folder.toString();
        hasLast_ = true;
        // Catches the return to a folder after its neighbours were visited, which the last answer
        // alone would miss.
        const auto found = known_.constFind(last_);
        if (found != known_.cend()) return lastAnswer_ = *found;
        lastAnswer_ = QFileInfo::exists(last_ + u'/' + SmartSortFolderIndex::fileName);
        known_.insert(last_, lastAnswer_);
        return lastAnswer_;
    }

private:
    // Answers are kept for the object's lifetime, so an index written during the walk may go
    // unnoticed. There is no locking: an instance belongs to one thread.
    QHash<QString, bool> known_;
    QString last_;
    bool hasLast_ = false;
    bool lastAnswer_ = false;
};

// The prune callback keeps references to `excluded` and `prefixes`, so both must outlive the
// returned options and any walker made from them.
FileWalkOptions walkOptions(SmartSortScanDepth depth, const QSet<QString>& excluded, const QStringList& prefixes,
                            const std::function<bool()>& isCancelled) {
    FileWalkOptions options;
    options.maxDepth = maxWalkDepth(depth);
    options.crossDevices = true;
    options.visitHidden = false;  // hidden files are never planned, hidden folders never entered
    options.isCancelled = isCancelled;
    options.prune = [&excluded, &prefixes](const FileEntry& folder) {
        // The starting folder is exempt: a source that is itself hidden or named like a package is
        // still walked when chosen.
        if (folder.depth == 0) return false;
        return folder.name.startsWith(u'.') || smartSortIsPackageName(folder.name) ||
               isExcluded(folder.path, excluded, prefixes);
    };
    return options;
}

// What planning one file needs besides the file: the inputs and texts worked out once per run.
struct Planning {
    // A reference: the inputs must outlive this object and stay unchanged while threads plan with
    // it.
    const SmartSortPlanInputs& inputs;
    const SmartSortPlanTexts texts;

    // Fills `item`, a fresh item (its own id kept), for the file.
    void plan(const FileEntry& entry, SmartSortFileItem& item) const;
};

// Decides in a fixed order, the first hit winning: learned association, custom prediction by
// keyword score, built-in prediction from the name, then defaults by category, subtype and date.
// It writes to nothing but `item`, so several threads may run it at once on different items.
void Planning::plan(const FileEntry& entry, SmartSortFileItem& item) const {
    item.path = entry.path;
    item.fileName = entry.name;
    const qsizetype dot = entry.name.lastIndexOf(u'.');
    // A dot at position 0 starts no extension. "report.final.PDF" gives base "report.final" and
    // extension "pdf"; "README" gives itself and an empty extension.
    const QString baseName = dot > 0 ? entry.name.left(dot) : entry.name;
    item.fileExtension = dot > 0 ? entry.name.mid(dot + 1).toLower() : QString();
    item.sizeBytes = std::max<qint64>(entry.size, 0);
    item.modifiedAt = entry.modified();
    item.category = smartSortCategoryForExtension(item.fileExtension);
    switch (item.category) {
    case SmartSortFileCategory::images: item.imageSubtype = detectSmartSortImageSubtype(item.fileName, item.fileExtension); break;
    case SmartSortFileCategory::videos: item.videoSubtype = detectSmartSortVideoSubtype(item.fileName, item.fileExtension); break;
    case SmartSortFileCategory::music: item.musicSubtype = detectSmartSortMusicSubtype(item.fileName, item.fileExtension); break;
    default: break;
    }

    std::optional<SmartSortNamePrediction> prediction;
    const SmartSortCustomPrediction* custom = nullptr;
    // The first entry with the id decides; a disabled one, or one whose folder is not acceptable,
    // gives null. The pointer leads into inputs.customPredictions, so that list must not change
    // during planning.
    const auto usableCustom = [this](const QUuid& id) -> const SmartSortCustomPrediction* {
        for (const auto& c : inputs.customPredictions)
            if (c.id == id) return c.isEnabled && smartSortIsAcceptableStoredFolder(c.destinationFolder) ? &c : nullptr;
        return nullptr;
    };
    // List order is priority. A match that points to an unusable custom prediction does not end
    // the search; later associations still get their turn.
    for (const auto& association : inputs.learnedAssociations) {
        if (!association.matches(baseName)) continue;
        if (const auto builtIn = association.targetPrediction.builtInPrediction()) {
            prediction = builtIn;
            break;
        }
        if (const auto id = association.targetPrediction.customId()) {
            if ((custom = usableCustom(*id))) break;
        }
    }
    if (!prediction && !custom) {
        qint64 best = 0;
        const SmartSortCustomPrediction* bestPrediction = nullptr;
        for (const auto& c : inputs.customPredictions) {
            if (!c.isEnabled) continue;
            const qint64 score = c.keywordScore(baseName);
            // Strictly greater, so the earlier prediction keeps a tie: scores 5, 9, 9 choose the
            // second.
            if (score > best) {
                best = score;
                bestPrediction = &c;
            }
        }
        // A score of 4 or less is too weak to count, and 5 is the lowest that does. The folder is
        // checked for the winner alone: if it is refused, the runner-up is not tried and the name
        // prediction below takes over.
        if (best > 4 && bestPrediction && smartSortIsAcceptableStoredFolder(bestPrediction->destinationFolder))
            custom = bestPrediction;
    }
    if (!prediction && !custom) prediction = smartSortPredictFromFileName(item.fileName, item.category).prediction;

    const QString& base = texts.categoryFolder(item.category);
    // A custom prediction brings its own full destination, so the category folder plays no part.
    if (custom) {
        item.predictedFolder = custom->name;
        item.destinationPath = custom->destinationFolder;
        item.customPredictionId = custom->id;
    } else if (prediction) {
        item.predictedFolder = texts.predictionFolderName(*prediction);
        item.destinationPath = texts.predictionDestination(*prediction, item.category);
        item.semanticPrediction = prediction;
    } else {
        // Taken from the base name, not from the modification time: "IMG_20240315_1012" gives
        // "2024-03", while a name without a usable date gives an empty string.
        const QString date = smartSortDateFolder(baseName);
        switch (item.category) {
        case SmartSortFileCategory::images:
            if (item.imageSubtype == SmartSortImageSubtype::screenshot) {
                item.predictedFolder = texts.screenshotsName;
                item.semanticPrediction = SmartSortNamePrediction::screenshots;
            } else if (item.imageSubtype == SmartSortImageSubtype::photo) {
                if (!date.isEmpty()) {
                    item.predictedFolder = u"Photos "_s + date;
                    // Dated photos go one level deeper than the other image folders, for example
                    // "Photos/Photos 2024-03" under the category folder.
                    item.destinationPath = base + u"/Photos/Photos "_s + date;
                    item.semanticPrediction = SmartSortNamePrediction::photosByDate;
                } else {
                    item.predictedFolder = u"Photos"_s;
                    item.destinationPath = base + u"/Photos"_s;
                }
                // Leaves the switch early because the destination is already set; the shared
                // assignment below would replace the nested path with a flat one.
                break;
            } else {
                item.predictedFolder = texts.manualSortName;
                item.semanticPrediction = SmartSortNamePrediction::manualSort;
            }
            item.destinationPath = base + u'/' + item.predictedFolder;
            break;
        case SmartSortFileCategory::videos:
            if (item.videoSubtype == SmartSortVideoSubtype::filmed) {
                if (!date.isEmpty()) {
                    item.predictedFolder = texts.filmedName + u' ' + date;
                    // The label and the last path component differ here: in English, "Filmed
                    // Videos 2024-03" is shown while the path ends in "Filmed Videos/Videos
                    // 2024-03". Do not derive one from the other.
                    item.destinationPath = base + u'/' + texts.filmedName + u'/' + texts.videosName + u' ' + date;
                } else {
                    item.predictedFolder = texts.filmedName;
                    item.destinationPath = base + u'/' + texts.filmedName;
                }
                break;
            }
            // Being downloaded outranks a date in the name, so such a video gets no month folder.
            if (item.videoSubtype == SmartSortVideoSubtype::downloaded) {
                item.predictedFolder = texts.downloadedName;
            } else if (!date.isEmpty()) {
                item.predictedFolder = texts.videosName + u' ' + date;
            } else {
                item.predictedFolder = texts.manualSortName;
                item.semanticPrediction = SmartSortNamePrediction::manualSort;
            }
            item.destinationPath = base + u'/' + item.predictedFolder;
            break;
        case SmartSortFileCategory::music:
            if (item.musicSubtype == SmartSortMusicSubtype::voiceMemo) {
                item.predictedFolder = texts.voiceMemosName;
            } else if (item.musicSubtype == SmartSortMusicSubtype::recording) {
                item.predictedFolder = texts.recordingsName;
            } else {
                item.predictedFolder = texts.manualSortName;
                item.semanticPrediction = SmartSortNamePrediction::manualSort;
            }
            item.destinationPath = base + u'/' + item.predictedFolder;
            break;
        case SmartSortFileCategory::documents:
            // Documents without a prediction go to the misc folder and, unlike unmatched images,
            // videos and music, are not marked manualSort.
            item.predictedFolder = texts.miscName;
            item.destinationPath = base + u'/' + item.predictedFolder;
            break;
        default:
            item.predictedFolder = texts.categoryTitle(item.category);
            // The remaining categories get no subfolder: the file goes straight into the category
            // folder, and the label is the category title.
            item.destinationPath = base;
            break;
        }
    }
    // Built once, on first use; C++ guards the initialization of a local static, which matters
    // because several threads run this function.
    static const QSet<QString> textDocuments{u"pdf"_s, u"docx"_s, u"doc"_s, u"rtf"_s, u"txt"_s, u"md"_s, u"csv"_s};
    item.needsContentAnalysis = item.category == SmartSortFileCategory::documents && textDocuments.contains(item.fileExtension);
    // Must come last, since it reads the two markers the branches above may have set.
    item.classificationDecision = smartSortMarkerDecision(item.customPredictionId, item.semanticPrediction);
}

}  // namespace

// Ignores case and needs text before the dot: "Photo.APP" is a package name, ".app" is not.
bool smartSortIsPackageName(const QString& folderName) {
    const qsizetype dot = folderName.lastIndexOf(u'.');
    if (dot <= 0) return false;
    const QString extension = folderName.mid(dot + 1).toLower();
    return std::any_of(packageExtensions.begin(), packageExtensions.end(),
                       [&extension](const char16_t* e) { return extension == QStringView(e); });
}

QString smartSortDateFolder(const QString& baseName) {
    // Six digits at least (a unit of a pair beyond the basic plane may be one): most names have
    // fewer and need no pattern.
    int digits = 0;
    // Just a cheap filter: the digits need not be adjacent, and the pattern below makes the real
    // decision.
    for (const QChar c : baseName)
        if ((c.isDigit() || c.isSurrogate()) && ++digits >= 6) break;
    if (digits < 6) return {};
    static const QRegularExpression pattern(u"(\\d{4})[-_.]?(\\d{2})"_s);
    // Looks at the first match alone. "9999-12 2024-03" gives nothing, because 9999 is out of
    // range and the later date is not tried.
    const QRegularExpressionMatch match = pattern.match(baseName);
    if (!match.hasMatch()) return {};
    const int year = match.captured(1).toInt();
    const QString monthDigits = match.captured(2);
    const int month = monthDigits.toInt();
    if (year < 2000 || year > 2099 || month < 1 || month > 12) return {};
    return match.captured(1) + u'-' + monthDigits;
}

QStringList directoryPrefixes(const QSet<QString>& folders) {
    QStringList prefixes;
    for (const QString& folder : folders) prefixes.append(folder.endsWith(u'/') ? folder : folder + u'/');
    // A QSet has no stable order; sorting makes the list the same for equal sets.
    prefixes.sort();
    return prefixes;
}

namespace {

// Runs `task(i, worker)` for every i below `count` on up to `threads` threads (this one
// included, worker 0), `worker` the number of the thread running it.
void parallelFor(qsizetype count, int threads, const std::function<void(qsizetype, int)>& task) {
    std::atomic<qsizetype> next{0};
    const auto worker = [&](int number) {
        for (qsizetype i = next++; i < count; i = next++) task(i, number);
    };
    std::vector<std::thread> pool;
    // No more threads than tasks: 3 tasks with 8 allowed start 2 extra ones. With no tasks this is
    // -1, the loop starts none and worker(0) returns at once.
    const int extra = int(std::min<qsizetype>(threads, count)) - 1;
    for (int t = 0; t < extra; ++t) pool.emplace_back(worker, t + 1);
    worker(0);
    for (auto& thread : pool) thread.join();
}

// hardware_concurrency() may return 0 when the number is unknown, hence the lower bound of 1.
int workerCount() { return std::clamp(int(std::thread::hardware_concurrency()), 1, 8); }

// The files of one source folder the settings admit, in the order a walk of the whole folder
// meets them. The folder's subfolders are walked side by side.
struct Collection {
    // The references are borrowed from smartSortPlanFiles, and `prefixes` must be built from the
    // same excludedFolders as in `inputs`.
    const SmartSortPlanInputs& inputs;
    const QStringList& prefixes;
    const std::function<bool()>& cancelled;
    qint64 startMSecs = 0;
    bool hasStart = false;

    // `level` is 0 for files directly in the source folder. The tests on name, path and type come
    // before the index test, which may have to touch the disk.
    bool admits(const FileEntry& entry, int level, IndexedFolders& indexed) const {
        if (entry.name.startsWith(u'.')) return false;
        if (isExcluded(entry.path, inputs.excludedFolders, prefixes)) return false;
        if (!entry.isRegular()) return false;
        const int limit = maxWalkDepth(inputs.depth);
        // The limit counts walker depth, one more than the level: rootOnly has limit 1 and admits
        // level 0, depth2 has limit 3 and admits levels 0 to 2.
        if (limit >= 0 && level > limit - 1) return false;
        // Files in a folder that already holds an index are left out of the plan.
        if (indexed.holds(entry.path)) return false;
        // A modification time of 0 counts as unknown and passes; a time equal to the start passes
        // too.
        if (hasStart && entry.modifiedMSecs != 0 && entry.modifiedMSecs < startMSecs) return false;
        const qsizetype dot = entry.name.lastIndexOf(u'.');
        // Refuses names without an extension, such as "README" or "notes.".
        if (dot <= 0 || dot == entry.name.size() - 1) return false;
        return inputs.includeUnknowns || smartSortCategoryForExtension(entry.name.mid(dot + 1)) != SmartSortFileCategory::other;
    }

    // Walks `root`, whose entries lie `offset` levels below the source folder.
    bool walk(const QString& root, int offset, int maxDepth, std::vector<FileEntry>& out,
              std::vector<FileEntry>* folders) const {
        FileWalkOptions options = walkOptions(inputs.depth, inputs.excludedFolders, prefixes, cancelled);
        // Replaces the depth set by walkOptions, because the walk of a subfolder has fewer levels
        // left than the whole scan.
        options.maxDepth = maxDepth;
        // One cache per walk, so walks running side by side share none.
        IndexedFolders indexed;
        const FileWalker walker(options);
        const FileWalkSummary summary = walker.walk(root, [&](const FileEntry& entry) {
            if (entry.depth == 0) return;
            // With `folders` given, each subfolder goes into both lists in the same order; run()
            // relies on this to pair placeholders with results.
            if (folders && entry.isDirectory()) {
                out.push_back(entry);  // a placeholder for the subfolder's own files
                folders->push_back(entry);
                return;
            }
            // Converts walker depth to level: a file directly in a subfolder has depth 1 there and
            // offset 1, which makes level 1.
            if (admits(entry, entry.depth - 1 + offset, indexed)) out.push_back(entry);
        });
        return !summary.cancelled;
    }

    // The files found, where the walks left them, and their order.
    struct Files {
        std::vector<FileEntry> top;
        std::vector<std::vector<FileEntry>> inner;
        // Points into `top` and `inner`, so fill it once both are final. Moving a Files keeps the
        // pointers valid, since moved vectors keep their buffers; a copy would still point into
        // the original.
        std::vector<const FileEntry*> order;
    };

    // Lists the top level first, walks the subfolders found there in parallel, then puts their
    // files back where each subfolder was met. Gives nullopt on cancellation, which differs from a
    // result without files.
    std::optional<Files> run(const QString& source) const {
        const int limit = maxWalkDepth(inputs.depth);
        Files files;
        if (limit == 1) {
            if (!walk(source, 0, 1, files.top, nullptr)) return std::nullopt;
            for (const FileEntry& entry : files.top) files.order.push_back(&entry);
            return files;
        }
        std::vector<FileEntry> subfolders;
        if (!walk(source, 0, 1, files.top, &subfolders)) return std::nullopt;
        // Sized before the threads start, so each task fills its own slot and the outer vector
        // does not reallocate under them.
        files.inner.resize(subfolders.size());
        std::atomic<bool> stopped{false};
        parallelFor(qsizetype(subfolders.size()), workerCount(), [&](qsizetype i, int) {
            // One level is already used up: depth2 has limit 3 and leaves 2 for the subfolder,
            // while no limit stays -1.
            if (!walk(subfolders[std::size_t(i)].path, 1, limit < 0 ? -1 : limit - 1, files.inner[std::size_t(i)], nullptr))
                stopped = true;
        });
        if (stopped || cancelled()) return std::nullopt;
        std::size_t count = 0;
        for (const auto& sub : files.inner) count += sub.size();
        files.order.reserve(count + files.top.size());
        std::size_t next = 0;
        for (const FileEntry& entry : files.top) {
            // A directory in `top` is a placeholder: it is not planned itself, and `next` advances
            // in step with the order of `subfolders`.
            if (entry.isDirectory()) {
                for (const FileEntry& inner : files.inner[next++]) files.order.push_back(&inner);
            } else {
                files.order.push_back(&entry);
            }
        }
        return files;
    }
};

}  // namespace

// Sources are handled one after the other, with the parallel work inside each. `isCancelled` is
// called from worker threads too and must allow that; `progress` is called on the calling thread
// alone.
QList<SmartSortFileItem> smartSortPlanFiles(const SmartSortPlanInputs& inputs, const SmartSortPlanProgress& progress,
                                            const std::function<bool()>& isCancelled) {
    const auto report = [&progress](const QString& text, double fraction) {
        if (progress) progress(text, fraction);
    };
    // Calling an empty std::function throws, so a missing callback becomes one that answers false.
    const std::function<bool()> cancelled = isCancelled ? isCancelled : [] { return false; };
    QList<SmartSortFileItem> items;
    const qsizetype n = inputs.sourceFolders.size();
    if (n == 0) {
        report(u"0 fichiers analysés"_s, 1.0);
        return items;
    }
    const std::optional<QDateTime> start = startDate(inputs.dateRange, inputs.now);
    const QStringList prefixes = directoryPrefixes(inputs.excludedFolders);
    // One set of texts per planning thread (see SmartSortPlanTexts::detached).
    const SmartSortPlanTexts texts = SmartSortPlanTexts::make(inputs.predictionOverrides, inputs.folders);
    std::vector<Planning> planning;
    planning.reserve(std::size_t(workerCount()));
    // Indexed by worker number below, so it needs at least as many entries as parallelFor may use
    // threads; both take workerCount(). Worker 0 can keep the original texts because it is the
    // calling thread.
    for (int t = 0; t < workerCount(); ++t) planning.push_back(Planning{inputs, t == 0 ? texts : texts.detached()});
    const Collection collection{inputs, prefixes, cancelled, start ? start->toMSecsSinceEpoch() : 0, start.has_value()};
    qint64 count = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QString& source = inputs.sourceFolders[i];
        const QString name = smartSortLastComponent(source);
        report(u"Analyse de "_s + name + u"…"_s, double(i) / double(n));
        if (!QFileInfo(source).isDir()) continue;
        if (isExcluded(source, inputs.excludedFolders, prefixes)) {
            // A skipped source still moves the fraction on, while the file count stays as it was.
            report(name + u" — "_s + QString::number(count) + u" fichiers analysés"_s, std::min(0.99, double(i + 1) / double(n)));
            continue;
        }
        const auto files = collection.run(source);
        // Cancelling also drops the items planned for earlier sources, so the caller never gets a
        // partial list.
        if (!files || cancelled()) return {};
        // Planning each file is independent of the others: in chunks, side by side, each item
        // written straight into its place in the result.
        constexpr qsizetype chunk = 256;
        const qsizetype total = qsizetype(files->order.size());
        const qsizetype base = items.size();
        items.resize(base + total);
        // Taken once, before the threads start: data() may detach the list, and workers then write
        // through the plain pointer. The next resize may invalidate it.
        SmartSortFileItem* const out = items.data() + base;
        std::atomic<bool> stopped{false};
        // Rounds up to whole chunks: 600 files make 3 tasks, covering 0 to 255, 256 to 511 and 512
        // to 599. No files make none.
        parallelFor((total + chunk - 1) / chunk, workerCount(), [&](qsizetype c, int worker) {
            // Checked once per chunk, so a worker may still finish up to 256 files after a cancel.
            if (stopped || cancelled()) {
                stopped = true;
                return;
            }
            const qsizetype end = std::min<qsizetype>(total, (c + 1) * chunk);
            for (qsizetype k = c * chunk; k < end; ++k) planning[std::size_t(worker)].plan(*files->order[std::size_t(k)], out[k]);
        });
        if (stopped || cancelled()) return {};
        // Sent after the planning of this source, not during it. The count runs across sources:
        // with 30 files before and 80 here, it reports at 50 and 100.
        if (progress)
            for (qsizetype k = 0; k < total; ++k)
                if ((count + k + 1) % 50 == 0)
                    report(name + u" — "_s + QString::number(count + k + 1) + u" fichiers…"_s,
                           std::min(0.99, (double(i) + 0.5) / double(n)));
        count += total;
        report(name + u" — "_s + QString::number(count) + u" fichiers analysés"_s, std::min(0.99, double(i + 1) / double(n)));
    }
    if (cancelled()) return {};
    report(QString::number(count) + u" fichiers analysés"_s, 1.0);
    return items;
}

// An estimate that can exceed the planned number: it neither skips folders that hold an index nor
// filters unknown kinds. Depth is enforced by the walker's limit alone, since each source is
// walked in one go.
std::optional<int> smartSortCountEstimatedFiles(const QStringList& sourceFolders, const QSet<QString>& excludedFolders,
                                                SmartSortScanDepth depth, SmartSortDateRange dateRange,
                                                const std::function<bool()>& isCancelled, const QDateTime& now) {
    const std::function<bool()> cancelled = isCancelled ? isCancelled : [] { return false; };
    const std::optional<QDateTime> start = startDate(dateRange, now);
    const qint64 startMSecs = start ? start->toMSecsSinceEpoch() : 0;
    const QStringList prefixes = directoryPrefixes(excludedFolders);
    int count = 0;
    for (const QString& source : sourceFolders) {
        if (!QFileInfo(source).isDir()) continue;
        const FileWalker walker(walkOptions(depth, excludedFolders, prefixes, cancelled));
        const FileWalkSummary summary = walker.walk(source, [&](const FileEntry& entry) {
            if (entry.depth == 0 || entry.name.startsWith(u'.') || !entry.isRegular()) return;
            if (isExcluded(entry.path, excludedFolders, prefixes)) return;
            // Same date rule as Collection::admits; change both together or the estimate drifts
            // from the scan.
            if (start && entry.modifiedMSecs != 0 && entry.modifiedMSecs < startMSecs) return;
            const qsizetype dot = entry.name.lastIndexOf(u'.');
            if (dot <= 0 || dot == entry.name.size() - 1) return;
            ++count;
        });
        // Gives up the partial count, so the caller can tell a cancelled count from a true 0.
        if (summary.cancelled) return std::nullopt;
    }
    if (cancelled()) return std::nullopt;
    return count;
}

}  // namespace velmoras
