/*
 * Keeps the records that let sorted folders be recognised later: the about text and hidden index
 * in a folder, and the registry in the store folder. Updates load the present record, change it in
 * memory and write it back whole. The about text adds the current run to the index as it stood
 * before, so it has to be written before the index is updated, or the run is counted twice.
 * Reconciliation compares registry and indexes with the disk and repairs the paths of folders that
 * have moved.
 */
#include "Velmoras/smartsort/engine/SmartSortFolderBookkeeping.h"

#include "Velmoras/core/files/FileWalker.h"
#include "Velmoras/model/smartsort/SmartSortRegistry.h"
#include "Velmoras/model/smartsort/SmartSortStorage.h"
#include "Velmoras/model/smartsort/SmartSortText.h"
#include "Velmoras/platform/AtomicFile.h"
#include "Velmoras/smartsort/engine/SmartSortPlanner.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <memory>
#include <unicode/datefmt.h>
#include <unicode/locid.h>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Formats a date in long form with a short time, in French or American English. ISO text is the
// fallback when ICU cannot make a formatter. The formatters are per thread because an ICU
// formatter must not be used by several threads at once.
QString dateText(const QDateTime& date, bool french) {
    // Making a formatter costs far more than using one: one per language and thread.
    thread_local std::unique_ptr<icu::DateFormat> formats[2];
    auto& format = formats[french ? 1 : 0];
    if (!format)
        format.reset(icu::DateFormat::createDateTimeInstance(icu::DateFormat::kLong, icu::DateFormat::kShort,
                                                             french ? icu::Locale("fr", "FR") : icu::Locale("en", "US")));
    if (!format) return date.toLocalTime().toString(Qt::ISODate);
    icu::UnicodeString out;
    // UDate counts milliseconds since the epoch, as Qt does, so no conversion of units is needed.
    // ICU strings are UTF-16 like QString, which lets the buffer be copied as it is, with its
    // length given explicitly.
    format->format(UDate(date.toMSecsSinceEpoch()), out);
    return QString(reinterpret_cast<const QChar*>(out.getBuffer()), out.length());
}

// Pads by character count rather than by size(), since one visible character can take several
// UTF-16 units. Text that is already wide enough comes back uncut.
QString padded(const QString& text, qsizetype width) {
    const qsizetype count = smartSortCharacterCount(text);
    return count >= width ? text : text + QString(width - count, u' ');
}

// Only these four categories have titles of their own; the others show their raw value in both
// languages.
QString categoryTitle(SmartSortFileCategory category, bool french) {
    switch (category) {
    case SmartSortFileCategory::videos: return french ? u"Vidéos"_s : u"Videos"_s;
    case SmartSortFileCategory::music: return french ? u"Musique"_s : u"Music"_s;
    case SmartSortFileCategory::fonts: return french ? u"Polices"_s : u"Fonts"_s;
    case SmartSortFileCategory::other: return french ? u"À trier"_s : u"Unsorted"_s;
    default: return rawValue(category);
    }
}

}  // namespace

QString smartSortAboutFileText(SmartSortFileCategory category, const QString& folderName, qint64 movedCount,
                               const std::optional<SmartSortFolderIndex>& index, bool french, const QDateTime& now) {
    // The index does not yet contain this run, so the run is added here. An index with 120 files
    // and 3 history entries, plus 5 moved files, shows 125 files and 4 sessions; without an index
    // it shows 5 and 1. The addition saturates, so a huge stored total cannot overflow.
    const qint64 total = index ? smartSortSaturatingAdd(index->totalFilesMoved, movedCount) : movedCount;
    const qsizetype sessions = index ? index->history.size() + 1 : 1;
    // A folder without an index counts as created now.
    const QString created = dateText(index ? index->createdAt : now, french);
    const QString updated = dateText(now, french);
    const QString frame = QString(60, QChar(0x2550));
    QStringList lines;
    lines << u"╔"_s + frame + u"╗"_s;
    lines << padded(u"║  "_s + (french ? u"Dossier géré par Velmora — Tri Intelligent"_s : u"Folder managed by Velmora — Smart Sort"_s), 60) + u"║"_s;
    lines << u"╚"_s + frame + u"╝"_s << QString();
    if (french) {
        lines << u"Ce dossier est géré automatiquement par la fonctionnalité"_s << u"« Tri Intelligent » de Velmora."_s << QString();
        lines << u"📂 Catégorie      : "_s + categoryTitle(category, true) << u"📁 Dossier        : "_s + folderName
              << u"📅 Créé le        : "_s + created << u"📅 Dernière MAJ   : "_s + updated
              << u"📊 Fichiers total : "_s + QString::number(total) + u" fichier(s) déplacé(s) ici"_s
              << u"🔄 Sessions de tri: "_s + QString::number(sessions) << QString();
        lines << u"Les fichiers présents dans ce dossier ont été déplacés depuis"_s
              << u"leur emplacement d'origine pour une meilleure organisation."_s << QString();
        lines << u"⚠️  Ne supprimez pas le fichier caché .velmora-index.json"_s
              << u"    Il permet à Velmora de reconnaître ce dossier lors des"_s
              << u"    prochains tris et d'y ajouter intelligemment de nouveaux fichiers."_s << QString();
    } else {
        lines << u"This folder is automatically managed by Velmora's"_s << u"\"Smart Sort\" feature."_s << QString();
        lines << u"📂 Category       : "_s + categoryTitle(category, false) << u"📁 Folder         : "_s + folderName
              << u"📅 Created        : "_s + created << u"📅 Last updated   : "_s + updated
              << u"📊 Total files    : "_s + QString::number(total) + u" file(s) moved here"_s
              << u"🔄 Sort sessions  : "_s + QString::number(sessions) << QString();
        lines << u"Files in this folder have been moved from their original"_s << u"location for better organization."_s
              << QString();
        lines << u"⚠️  Do not delete the hidden .velmora-index.json file."_s
              << u"    It allows Velmora to recognize this folder during"_s
              << u"    future sorts and intelligently add new files to it."_s << QString();
    }
    lines << QString(61, QChar(0x2500)) << u"Velmora — https://velmoras.app"_s;
    QString text = lines.join(u'\n');
    // The history appears only when earlier sessions exist. The current run is then written as its
    // last line, from the arguments, because the index passed in ends with the run before.
    if (index && !index->history.isEmpty()) {
        const QString unit = french ? u"fichier(s)"_s : u"file(s)"_s;
        text += u"\n\n        📋 "_s + (french ? u"Historique des tris"_s : u"Sort history"_s) + u" :\n"_s;
        for (const auto& entry : index->history)
            text += u"           • "_s + dateText(entry.date, french) + u" — "_s + QString::number(entry.filesMoved) + u' ' + unit + u'\n';
        text += u"           • "_s + dateText(now, french) + u" — "_s + QString::number(movedCount) + u' ' + unit + u'\n';
    }
    return text;
}

// Reads the index from the folder itself, so it must run before smartSortUpdateFolderIndex for the
// same session.
void smartSortWriteAboutFile(const QString& folderPath, SmartSortFileCategory category, const QString& folderName,
                             qint64 movedCount, bool french, const QDateTime& now) {
    const QString text =
        smartSortAboutFileText(category, folderName, movedCount, SmartSortStorage::readFolderIndex(folderPath), french, now);
    AtomicFile::write(folderPath + u'/' + smartSortAboutFileName, text.toUtf8());
}

void smartSortUpdateFolderIndex(const QString& folderPath, SmartSortFileCategory category, const QString& folderName,
                                qint64 movedCount, const QStringList& sourceFolders, const QDateTime& now) {
    // May be empty for a folder sorted into for the first time; recordingSession receives it
    // either way.
    const auto existing = SmartSortStorage::readFolderIndex(folderPath);
    SmartSortStorage::writeFolderIndex(
        folderPath, SmartSortFolderIndex::recordingSession(existing, category, folderName, folderPath, movedCount, sourceFolders, now));
}

// A missing file is no error here: the result of the removal is ignored.
void smartSortRemoveFolderIndex(const QString& folderPath) { QFile::remove(folderPath + u'/' + SmartSortFolderIndex::fileName); }

void smartSortRecordRegistryFolder(const std::optional<QString>& storeDirectory, const QString& folderPath,
                                   SmartSortFileCategory category, std::optional<SmartSortNamePrediction> prediction,
                                   const QString& folderName, qint64 movedCount, const QDateTime& now) {
    if (!storeDirectory) return;
    const SmartSortStorage storage(*storeDirectory);
    // When no registry can be loaded, an empty one dated now takes its place, so the first
    // recorded folder also creates the registry.
    SmartSortRegistry registry = storage.loadRegistry().value_or(SmartSortRegistry{1, now, {}});
    const qsizetype before = registry.folders.size();
    registry.recordSession(folderPath, category, folderName, movedCount, now);
    // The size comparison tells a new entry from an updated one: only growth means that
    // recordSession added a folder, which is expected at the end of the list. A folder that was
    // already registered keeps the prediction it has.
    if (prediction && registry.folders.size() > before) registry.folders.last().semanticPrediction = rawValue(*prediction);
    storage.saveRegistry(registry);
}

void smartSortRemoveRegistryFolder(const std::optional<QString>& storeDirectory, const QString& folderPath,
                                   const QDateTime& now) {
    if (!storeDirectory) return;
    const SmartSortStorage storage(*storeDirectory);
    auto registry = storage.loadRegistry();
    if (!registry) return;
    // Drops all entries with exactly this path. The registry is saved with a new time even when
    // none matched, but it is not created when there was none to load.
    registry->folders.removeIf([&folderPath](const SmartSortRegistryEntry& e) { return e.folderPath == folderPath; });
    registry->lastUpdatedAt = now;
    storage.saveRegistry(*registry);
}

// Works in two passes. The first checks the registered paths and corrects indexes that name
// another path; the second walks the disk for folders that are gone from their registered place.
// The result tells only whether a missing folder was found again, so corrected indexes alone still
// give false.
bool smartSortReconcileRegistry(const std::optional<QString>& storeDirectory, const QStringList& sourceFolders,
                                const HomeFolderPaths& folders, const std::function<bool()>& isCancelled,
                                const QDateTime& now) {
    if (!storeDirectory) return false;
    // Calling an empty std::function throws, so a missing callback is replaced by one that answers
    // false.
    const std::function<bool()> cancelled = isCancelled ? isCancelled : [] { return false; };
    const SmartSortStorage storage(*storeDirectory);
    auto registry = storage.loadRegistry();
    if (!registry) return false;
    // Holds positions in registry->folders. They stay valid because entries are changed in place
    // below, never added or removed. A name may have several entries, hence the list.
    QHash<QString, QList<qsizetype>> missingByName;  // folder name -> entries, in file order
    for (qsizetype i = 0; i < registry->folders.size(); ++i) {
        const SmartSortRegistryEntry& entry = registry->folders[i];
        if (QFileInfo(entry.folderPath).isDir()) {
            auto index = SmartSortStorage::readFolderIndex(entry.folderPath);
            if (index && index->folderPath != entry.folderPath) {
                index->folderPath = entry.folderPath;
                index->lastUpdatedAt = now;
                SmartSortStorage::writeFolderIndex(entry.folderPath, *index);
            }
        } else {
            missingByName[entry.folderName].append(i);
        }
    }
    if (missingByName.isEmpty() || cancelled()) return false;

    QStringList roots = sourceFolders;
    // Only identical paths are filtered out. A root lying inside another is still walked again,
    // and the found set then keeps an entry from being matched twice.
    for (const auto f : {HomeFolder::documents, HomeFolder::desktop, HomeFolder::pictures, HomeFolder::movies,
                         HomeFolder::music, HomeFolder::downloads})
        if (!roots.contains(folders[f])) roots.append(folders[f]);
    QSet<qsizetype> found;
    qsizetype remaining = 0;
    for (const auto& list : missingByName) remaining += list.size();
    FileWalkOptions options;
    // Reads the counter by reference, so the walk can end as soon as the last missing folder is
    // found rather than covering the rest of the tree.
    options.isCancelled = [&] { return remaining == 0 || cancelled(); };
    options.prune = [](const FileEntry& folder) {
        // Hidden folders and packages are pruned, except at depth 0, so a root is not lost because
        // of its own name.
        return folder.depth > 0 && (folder.name.startsWith(u'.') || smartSortIsPackageName(folder.name));
    };
    bool changed = false;
    const FileWalker walker(options);
    for (const QString& root : roots) {
        if (remaining == 0 || cancelled()) break;
        walker.walk(root, [&](const FileEntry& entry) {
            if (!entry.isDirectory()) return;
            // The name lookup comes first because it is cheap: an index is read from disk only for
            // folders that share a name with a missing entry.
            const auto wanted = missingByName.constFind(entry.name);
            if (wanted == missingByName.cend()) return;
            const auto index = SmartSortStorage::readFolderIndex(entry.path);
            if (!index) return;
            for (const qsizetype i : *wanted) {
                if (found.contains(i)) continue;
                SmartSortRegistryEntry& registered = registry->folders[i];
                // Name and category alone could fit two different folders; the creation time tells
                // them apart. The path stored in the index is deliberately not compared, as it is
                // expected to be out of date. A folder that is back at its registered path needs
                // no change.
                if (entry.path == registered.folderPath || index->folderName != registered.folderName ||
                    index->category != registered.category || index->createdAt != registered.createdAt)
                    continue;
                SmartSortFolderIndex moved = *index;
                moved.folderPath = entry.path;
                moved.lastUpdatedAt = now;
                SmartSortStorage::writeFolderIndex(entry.path, moved);
                registered.folderPath = entry.path;
                registered.lastUpdatedAt = now;
                found.insert(i);
                --remaining;
                changed = true;
                // One folder on disk satisfies one entry. If two entries match equally, the second
                // has to wait for another folder.
                break;
            }
        });
    }
    if (changed && !cancelled()) {
        registry->lastUpdatedAt = now;
        storage.saveRegistry(*registry);
    }
    return changed;
}

}  // namespace velmoras
