#include "Velmoras/smartsort/engine/SmartSortOrganizer.h"
#include "Velmoras/smartsort/engine/SmartSortPaths.h"

#include "Velmoras/core/files/FileErrorText.h"
#include "Velmoras/core/files/FileMover.h"
#include "Velmoras/model/smartsort/SmartSortIds.h"
#include "Velmoras/model/smartsort/SmartSortRegistry.h"
#include "Velmoras/model/smartsort/SmartSortStorage.h"
#include "Velmoras/platform/AtomicFile.h"
#include "Velmoras/platform/FileTags.h"
#include "Velmoras/smartsort/engine/SmartSortFolderBookkeeping.h"
#include "Velmoras/smartsort/engine/SmartSortSafePaths.h"
#include "Velmoras/smartsort/engine/SmartSortSessionJournal.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <string>
#include <unistd.h>
#include <unordered_map>
#include <vector>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

constexpr qsizetype batchSize = 256;

// The folders that creating `folder` would add, outermost first.
QStringList missingFolders(const QString& folder) {
    QStringList missing;
    for (QString f = folder; f.size() > 1 && !smartSortPathExists(f); f = smartSortParentFolder(f)) missing.prepend(f);
    return missing;
}

// The first free name for `fileName` in `folderPath`: neither reserved nor present. `names`, when
// given, are the folder's entries as the run knows them; otherwise each name is looked at.
QString uniquePath(const QString& fileName, const QString& folderPath, const QSet<QString>& reserved,
                   const QSet<QString>* names = nullptr);

// The entries of each destination folder, read once per run and kept up to date with the run's own
// moves. A name that appears meanwhile from elsewhere is still refused by the no-replace rename,
// which then takes the next free name.
class FolderNames {
public:
    // None when the folder exists but cannot be read (its names are then looked at one by one).
    const QSet<QString>* of(const QString& folder) {
        auto it = names_.find(folder);  // node-based: what it returns stays valid as folders are added
        if (it == names_.end()) {
            std::optional<QSet<QString>> read(std::in_place);
            const UniqueFd fd(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            std::vector<std::string> entries;
            if (fd.isValid() && posixfs::readNames(fd.get(), false, entries)) {
                read->reserve(qsizetype(entries.size()));
                for (const std::string& e : entries) read->insert(QFile::decodeName(QByteArray::fromStdString(e)));
            } else if (fd.isValid() || (errno != ENOENT && errno != ENOTDIR)) {
                read.reset();
            }
            it = names_.emplace(folder, std::move(read)).first;
        }
        return it->second.has_value() ? &*it->second : nullptr;
    }
    void add(const QString& folder, const QString& name) {
        const auto it = names_.find(folder);
        if (it != names_.end() && it->second.has_value()) it->second->insert(name);
    }
    // A file the run moved out of a folder it also fills.
    void remove(const QString& folder, const QString& name) {
        const auto it = names_.find(folder);
        if (it != names_.end() && it->second.has_value()) it->second->remove(name);
    }

private:
    std::unordered_map<QString, std::optional<QSet<QString>>> names_;
};

// The tag texts of one run, in its language.
struct TagTexts {
    std::array<QString, caseCount<SmartSortFileCategory>()> categories;
    std::array<QString, caseCount<SmartSortNamePrediction>()> predictions;
    static TagTexts make() {
        TagTexts t;
        for (const auto c : allCases<SmartSortFileCategory>()) t.categories[static_cast<std::size_t>(c)] = localizedTitle(c);
        for (const auto p : allCases<SmartSortNamePrediction>())
            t.predictions[static_cast<std::size_t>(p)] = localizedFolderName(p);
        return t;
    }
};

QStringList tagsFor(const SmartSortFileItem& item, const QList<SmartSortCustomPrediction>& customs, const TagTexts& texts) {
    QStringList tags{texts.categories[static_cast<std::size_t>(item.category)]};
    if (item.semanticPrediction) {
        tags.append(texts.predictions[static_cast<std::size_t>(*item.semanticPrediction)]);
    } else if (item.customPredictionId) {
        for (const auto& c : customs)
            if (c.id == *item.customPredictionId) {
                tags.append(c.name);
                break;
            }
    }
    return tags;
}

QString journalErrorLine(const QString& path, bool fr) {
    return fr ? u"Journal du tri impossible à écrire ("_s + path + u") : organisation interrompue, les fichiers restants n'ont pas été déplacés."_s
              : u"The sort journal cannot be written ("_s + path + u"): organisation stopped, the remaining files were not moved."_s;
}

struct Planned {
    const SmartSortFileItem* item;
    QString folder;
    QString target;
    QStringList tags;
};

}  // namespace

QString smartSortUniqueDestinationPath(const QString& fileName, const QString& folderPath) {
    return uniquePath(fileName, folderPath, {});
}

namespace {

QString uniquePath(const QString& fileName, const QString& folderPath, const QSet<QString>& reserved,
                   const QSet<QString>* names) {
    const auto present = [&](const QString& path) {
        return names ? names->contains(path.mid(folderPath.size() + 1)) : smartSortPathExists(path);
    };
    const auto free = [&](const QString& path) { return !reserved.contains(path) && !present(path); };
    const QString candidate = folderPath + u'/' + fileName;
    if (free(candidate)) return candidate;
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString base = dot > 0 ? fileName.left(dot) : fileName;
    const QString extension = dot > 0 ? fileName.mid(dot + 1) : QString();
    for (qint64 n = 2;; ++n) {
        QString name = base + u" ("_s + QString::number(n) + u')';
        if (!extension.isEmpty()) name += u'.' + extension;
        const QString path = folderPath + u'/' + name;
        if (free(path)) return path;
    }
}

}  // namespace

bool smartSortAddFinderTags(const QString& path, const QStringList& tags) {
    return FileTags::add(path, tags);
}

void smartSortRemoveFinderTags(const QString& path, const QStringList& tags) {
    auto existing = FileTags::read(path);
    if (!existing) return;
    existing->removeIf([&tags](const QString& t) { return tags.contains(t); });
    FileTags::write(path, *existing);
}

void smartSortRecordFilledFolders(const QList<SmartSortMoveRecord>& records, const QList<SmartSortFileCategory>& categories,
                                  const QStringList& sourceFolders, bool french,
                                  const std::optional<QString>& storeDirectory) {
    struct Tally {
        SmartSortFileCategory category;
        qint64 count = 0;
    };
    QList<QString> order;
    QHash<QString, Tally> tally;
    for (qsizetype i = 0; i < records.size(); ++i) {
        const QString folder = smartSortParentFolder(records[i].destinationPath);
        auto it = tally.find(folder);
        if (it == tally.end()) {
            order.append(folder);
            tally.insert(folder, {categories.value(i, SmartSortFileCategory::other), 1});
        } else {
            ++it->count;
        }
    }
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const QString& folder : order) {
        const Tally& t = tally[folder];
        const QString name = smartSortLastComponent(folder);
        smartSortWriteAboutFile(folder, t.category, name, t.count, french, now);
        smartSortUpdateFolderIndex(folder, t.category, name, t.count, sourceFolders, now);
    }
    // The registry is read and written once for all the run's folders.
    if (!storeDirectory || order.isEmpty()) return;
    const SmartSortStorage storage(*storeDirectory);
    SmartSortRegistry registry = storage.loadRegistry().value_or(SmartSortRegistry{1, now, {}});
    for (const QString& folder : order) {
        const Tally& t = tally[folder];
        registry.recordSession(folder, t.category, smartSortLastComponent(folder), t.count, now);
    }
    storage.saveRegistry(registry);
}

SmartSortOrganizeOutcome smartSortOrganize(const SmartSortOrganizeRequest& request, const SmartSortOrganizeEvents& events,
                                           const std::function<bool()>& isCancelled) {
    const auto log = [&events](const QString& line, bool error) {
        if (events.log) events.log(line, error);
    };
    const auto cancelled = [&isCancelled] { return isCancelled && isCancelled(); };
    const bool fr = request.french;
    SmartSortOrganizeOutcome outcome;
    outcome.sessionId = smartSortNewId();
    std::optional<SmartSortSessionJournal> journal;
    if (request.storeDirectory) {
        QDir().mkpath(*request.storeDirectory);
        journal.emplace(*request.storeDirectory + u'/' + smartSortJournalFileName);
        if (events.journalStep) journal->journal().setWriteStepHook(events.journalStep);
        if (!journal->beginSession(outcome.sessionId, request.sourceFolders, int(request.files.size()))) {
            log(journalErrorLine(journal->journal().path(), fr), true);
            outcome.failed = int(request.files.size());
            return outcome;
        }
    }
    const TagTexts tagTexts = request.applyTags ? TagTexts::make() : TagTexts{};
    QList<SmartSortFileCategory> categories;
    const int n = int(request.files.size());
    categories.reserve(n);
    outcome.records.reserve(n);
    QSet<QString> created;  // folders made (or found) by this run
    QHash<QString, QString> canonicalFolders;
    const auto canonical = [&canonicalFolders](const QString& folder) {
        auto it = canonicalFolders.constFind(folder);
        if (it == canonicalFolders.cend()) it = canonicalFolders.insert(folder, QFileInfo(folder).canonicalFilePath());
        return *it;
    };
    QHash<QString, bool> acceptableFolders;
    const auto acceptable = [&acceptableFolders](const QString& folder) {
        auto it = acceptableFolders.constFind(folder);
        if (it == acceptableFolders.cend()) it = acceptableFolders.insert(folder, smartSortIsAcceptableStoredFolder(folder));
        return *it;
    };
    QSet<QString> touched;  // folders whose entries changed, flushed once at the end
    QString lastSourceFolder;
    QSet<QString> untagged;
    // The run's folders, opened once per batch: a folder renamed or replaced meanwhile is found
    // again by its path at the next batch.
    FolderHandles folders;
    FolderNames folderNames;
    bool stop = false;
    for (qsizetype start = 0; start < request.files.size() && !stop; start += batchSize) {
        folders.clear();
        // 1. Plan the batch: destination folders, free names.
        const qsizetype end = std::min<qsizetype>(start + batchSize, request.files.size());
        QList<Planned> planned;
        planned.reserve(end - start);
        QList<int> positions;
        positions.reserve(end - start);
        QStringList toCreate;
        QSet<QString> reserved;
        reserved.reserve(end - start);
        for (qsizetype i = start; i < end; ++i) {
            const SmartSortFileItem& item = request.files[i];
            const QString folder = item.destinationPath.isEmpty() ? destinationPath(item.category, request.folders)
                                                                  : item.destinationPath;
            const QString clean = QDir::cleanPath(folder);
            if (!acceptable(clean)) {
                log((fr ? u"Erreur création dossier "_s : u"Failed creating folder "_s) + folder + u": "_s +
                        fileErrorText(EACCES),
                    true);
                ++outcome.failed;
                continue;
            }
            // A file already in its folder stays as it is.
            const QString canonicalParent = canonical(smartSortParentFolder(item.path));
            if (!canonicalParent.isEmpty() && canonicalParent == canonical(folder)) continue;
            if (!created.contains(clean))
                for (const QString& f : missingFolders(clean))
                    if (!toCreate.contains(f)) toCreate.append(f);
            const QString target = uniquePath(item.fileName, clean, reserved, folderNames.of(clean));
            reserved.insert(target);
            planned.append({&item, clean, target,
                            request.applyTags ? tagsFor(item, request.customPredictions, tagTexts) : QStringList()});
            positions.append(int(i) + 1);
        }
        if (planned.isEmpty()) continue;
        // The journal keeps each intent's paths, tags and category (no id nor time of its own).
        QList<SmartSortJournalMove> intents;
        intents.reserve(planned.size());
        for (const Planned& p : planned)
            intents.append({{QUuid(), p.item->path, p.target, p.tags, QDateTime()}, p.item->category,
                            smartSortFileIdentityText(p.item->path)});
        std::optional<QUuid> batch;
        if (journal) {
            batch = journal->recordIntent(outcome.sessionId, intents, toCreate);
            if (!batch) {
                log(journalErrorLine(journal->journal().path(), fr), true);
                // Nothing of this batch nor of the later ones moves.
                outcome.failed += int(planned.size() + (request.files.size() - end));
                break;
            }
        }
        // 2. Move them.
        QList<SmartSortJournalMove> done;
        done.reserve(planned.size());
        for (qsizetype j = 0; j < planned.size(); ++j) {
            if (cancelled()) {
                stop = true;
                break;
            }
            Planned& p = planned[j];
            const bool known = created.contains(p.folder);
            const QStringList missing = known ? QStringList() : missingFolders(p.folder);
            if (!missing.isEmpty() && !QDir().mkpath(p.folder)) {
                log((fr ? u"Erreur création dossier "_s : u"Failed creating folder "_s) + p.folder + u": "_s +
                        fileErrorText(errno ? errno : EACCES),
                    true);
                ++outcome.failed;
                continue;
            }
            if (!missing.isEmpty()) folders.forget(p.folder);  // made just now
            for (const QString& f : missing)
                if (!created.contains(f)) {
                    created.insert(f);
                    outcome.createdFolders.append(f);
                }
            // A folder already checked or made by this run is not looked at again.
            if (missing.isEmpty() && !known && !QFileInfo(p.folder).isDir()) {
                log((fr ? u"Erreur création dossier "_s : u"Failed creating folder "_s) + p.folder + u": "_s +
                        fileErrorText(ENOTDIR),
                    true);
                ++outcome.failed;
                continue;
            }
            if (!known) created.insert(p.folder);  // known to exist from now on
            FileMoveOptions options;
            options.syncFolders = false;
            // Across devices the copy is assembled under a name the next start can find again.
            if (journal) options.temporaryName = [&outcome, &p] { return smartSortMoveTemporaryName(outcome.sessionId, p.target); };
            FileMoveResult result = FileMover::move(p.item->path, p.target, options, folders);
            while (!result.ok && result.code == EEXIST) {
                // Taken since it was planned: the next free name, recorded before the move.
                p.target = smartSortUniqueDestinationPath(p.item->fileName, p.folder);
                intents[j].record.destinationPath = p.target;
                if (journal && !journal->updateIntent(*batch, outcome.sessionId, intents, toCreate)) {
                    result = {};
                    result.error = journalErrorLine(journal->journal().path(), fr);
                    break;
                }
                result = FileMover::move(p.item->path, p.target, options, folders);
            }
            if (!result.ok) {
                log((fr ? u"Erreur déplacement "_s : u"Move error "_s) + p.item->fileName + u": "_s + result.error, true);
                ++outcome.failed;
                continue;
            }
            const QString sourceFolder = smartSortParentFolder(p.item->path);
            if (sourceFolder != lastSourceFolder) {  // most files of a run come from a few folders
                touched.insert(sourceFolder);
                lastSourceFolder = sourceFolder;
            }
            touched.insert(p.folder);
            folderNames.add(p.folder, p.target.mid(p.folder.size() + 1));
            folderNames.remove(sourceFolder, smartSortLastComponent(p.item->path));
            ++outcome.moved;
            if (request.applyTags) {
                // The move stands without its tags; the log says so once per folder.
                if (!smartSortAddFinderTags(p.target, p.tags) && !untagged.contains(p.folder)) {
                    untagged.insert(p.folder);
                    log((fr ? u"Étiquettes non écrites dans "_s : u"Tags not written in "_s) + p.folder +
                            (fr ? u" (attributs étendus indisponibles)."_s : u" (extended attributes unavailable)."_s),
                        false);
                }
                ++outcome.tagged;
            }
            SmartSortMoveRecord record{smartSortNewId(), p.item->path, p.target, p.tags, QDateTime::currentDateTimeUtc()};
            outcome.records.append(record);
            categories.append(p.item->category);
            done.append({record, p.item->category});
            if (events.moved) events.moved(positions[j], n, p.item->fileName);
        }
        // 3. The outcome. A crash before the moves reach the disk is settled from what is there.
        if (journal) journal->recordOutcome(*batch, outcome.sessionId, done, outcome.createdFolders);
        if (cancelled()) stop = true;
    }
    for (const QString& folder : touched) AtomicFile::syncDirectory(folder);
    if (request.storeDirectory) SmartSortStorage(*request.storeDirectory).writeMoveSession(outcome.records);
    // Noted before the folders' bookkeeping, so that a crash in the middle of it never has it
    // written twice for one run.
    if (journal) journal->markSettled(outcome.sessionId);
    smartSortRecordFilledFolders(outcome.records, categories, request.sourceFolders, fr, request.storeDirectory);
    if (journal) journal->finishSession(outcome.sessionId);
    return outcome;
}

}  // namespace velmoras
