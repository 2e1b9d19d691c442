/*
 * Loads and saves smart-sort records as JSON: stores, registry and move sessions in one directory,
 * and a folder index inside each organized folder. Loads go through readRecordFile, and callers
 * see only a value or none. Saves of stores, registry and indexes go through saveStore, which
 * encodes first and then lets replaceRecordFile set aside an undecodable file before writing. Move
 * sessions take another path: each gets a new file, under a name chosen while a shared mutex is
 * held.
 */
#include "Velmoras/model/smartsort/SmartSortStorage.h"

#include "Velmoras/model/JsonCoding.h"
#include "Velmoras/model/smartsort/SmartSortCustomPredictionsStore.h"
#include "Velmoras/model/smartsort/SmartSortLearnedAssociationsStore.h"
#include "Velmoras/model/smartsort/SmartSortPredictionOverridesStore.h"
#include "Velmoras/platform/AppPaths.h"
#include "Velmoras/platform/AtomicFile.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QMutex>
#include <QMutexLocker>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// The two failures differ when saving: a missing file can simply be written, while an unreadable
// one has content that must be kept aside first.
enum class FileState { missing, decoded, unreadable };

// No smart-sort record file comes near this; a larger file (an index file in a user's folder
// can be anything) is not loaded into memory and counts as unreadable.
constexpr qint64 maximumRecordFileBytes = 64LL * 1024 * 1024;

template <typename T>
std::pair<FileState, std::optional<T>> readRecordFile(const QString& path) {
    const QFileInfo info(path);
    // exists() follows links, so a dangling link reports false. The second test keeps it from
    // counting as missing; it then fails isFile() and becomes unreadable.
    if (!info.exists() && !info.isSymLink()) return {FileState::missing, std::nullopt};
    if (!info.isFile() || info.size() > maximumRecordFileBytes) return {FileState::unreadable, std::nullopt};
    const auto bytes = AtomicFile::read(path);
    if (!bytes) return {FileState::unreadable, std::nullopt};
    const auto object = json::parseObject(*bytes);
    if (!object) return {FileState::unreadable, std::nullopt};
    auto record = T::fromJson(*object);
    if (!record) return {FileState::unreadable, std::nullopt};
    return {FileState::decoded, std::move(record)};
}

// Replaces a record file whole. An existing file that does not decode as T is kept aside first.
template <typename T>
bool replaceRecordFile(const QString& path, const QByteArray& bytes) {
    if (QFileInfo(path).isDir()) return false;  // never move a folder aside in its place
    // An empty path from keepAside ends the save, so the unreadable file is not overwritten.
    if (readRecordFile<T>(path).first == FileState::unreadable && AtomicFile::keepAside(path).isEmpty()) return false;
    return AtomicFile::write(path, bytes);
}

template <typename Store>
bool saveStore(const QString& path, const Store& store) {
    // Encoding comes first, so a record that cannot be encoded leaves the existing file untouched.
    const auto bytes = json::encodePretty(store.toJson());
    return bytes && replaceRecordFile<Store>(path, *bytes);
}

// The list of a store file; empty when the file is missing or does not decode.
template <typename Store, typename List>
List loadList(const QString& path, List Store::*member) {
    List list;
    if (auto store = readRecordFile<Store>(path).second) list = std::move((*store).*member);
    return list;
}

// Shared by all SmartSortStorage objects, since several may write to the same directory.
QMutex& sessionNameMutex() {
    static QMutex mutex;
    return mutex;
}

}  // namespace

QString SmartSortStorage::defaultDirectory() { return AppPaths::bundleSupportDirectory() + u"/SmartSort"_s; }

SmartSortStorage::SmartSortStorage(QString directory) : directory_(std::move(directory)) {}

QString SmartSortStorage::pathOf(QStringView fileName) const { return directory_ + u'/' + fileName; }

QList<SmartSortCustomPrediction> SmartSortStorage::loadCustomPredictions() const {
    return loadList(pathOf(SmartSortCustomPredictionsStore::fileName), &SmartSortCustomPredictionsStore::predictions);
}

QList<SmartSortLearnedAssociation> SmartSortStorage::loadLearnedAssociations() const {
    return loadList(pathOf(SmartSortLearnedAssociationsStore::fileName), &SmartSortLearnedAssociationsStore::associations);
}

QList<SmartSortPredictionOverride> SmartSortStorage::loadPredictionOverrides() const {
    return loadList(pathOf(SmartSortPredictionOverridesStore::fileName), &SmartSortPredictionOverridesStore::overrides);
}

bool SmartSortStorage::saveCustomPredictions(const QList<SmartSortCustomPrediction>& predictions) const {
    return saveStore(pathOf(SmartSortCustomPredictionsStore::fileName), SmartSortCustomPredictionsStore{1, predictions});
}

bool SmartSortStorage::saveLearnedAssociations(const QList<SmartSortLearnedAssociation>& associations) const {
    return saveStore(pathOf(SmartSortLearnedAssociationsStore::fileName), SmartSortLearnedAssociationsStore{1, associations});
}

bool SmartSortStorage::savePredictionOverrides(const QList<SmartSortPredictionOverride>& overrides) const {
    return saveStore(pathOf(SmartSortPredictionOverridesStore::fileName), SmartSortPredictionOverridesStore{1, overrides});
}

std::optional<SmartSortRegistry> SmartSortStorage::loadRegistry() const {
    return readRecordFile<SmartSortRegistry>(pathOf(SmartSortRegistry::fileName)).second;
}

bool SmartSortStorage::saveRegistry(const SmartSortRegistry& registry) const {
    return saveStore(pathOf(SmartSortRegistry::fileName), registry);
}

QString SmartSortStorage::writeMoveSession(const QList<SmartSortMoveRecord>& records, const QDateTime& now) const {
    // Written straight to text: a session holds one record per file moved.
    std::optional<QByteArray> bytes(std::in_place);
    // Room for about 256 bytes per record plus the two brackets, 2562 for ten records; longer
    // records just make the array grow. An empty list still produces a file holding "[]".
    bytes->reserve(records.size() * 256 + 2);
    bytes->append('[');
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (i) bytes->append(',');
        // One failing record gives up the whole session before a file name is chosen, so no
        // partial file appears.
        if (!records[i].appendJson(*bytes)) return {};
    }
    bytes->append(']');
    const QString stem = pathOf(QString(u"session_"_s + json::isoDateText(now)));
    // One writer at a time picks a free name, so two sessions of one second keep both files.
    QMutexLocker lock(&sessionNameMutex());
    // The first name has no number and later ones count from 2: stem.json, stem-2.json,
    // stem-3.json. A dangling link also counts as taken.
    QString path = stem + u".json"_s;
    for (int n = 2; QFileInfo::exists(path) || QFileInfo(path).isSymLink(); ++n)
        path = stem + u'-' + QString::number(n) + u".json"_s;
    // The lock is held until the write returns, because a name counts as taken only once its file
    // exists. It covers threads of this process only.
    return AtomicFile::write(path, *bytes) ? path : QString();
}

std::optional<SmartSortFolderIndex> SmartSortStorage::readFolderIndex(const QString& folderPath) {
    return readRecordFile<SmartSortFolderIndex>(folderPath + u'/' + SmartSortFolderIndex::fileName).second;
}

bool SmartSortStorage::writeFolderIndex(const QString& folderPath, const SmartSortFolderIndex& index) {
    return saveStore(folderPath + u'/' + SmartSortFolderIndex::fileName, index);
}

// Keys are the folder paths exactly as the registry has them.
QHash<QString, SmartSortFolderIndex> SmartSortStorage::organizedFolderIndexes(const SmartSortRegistry& registry) const {
    QHash<QString, SmartSortFolderIndex> indexes;
    for (const auto& entry : registry.folders) {
        if (!QFileInfo(entry.folderPath).isDir()) continue;
        const auto index = readFolderIndex(entry.folderPath);
        // The index must agree with the registry on both name and category. A folder whose index
        // is unreadable or names another category is left out of the result.
        if (index && index->folderName == entry.folderName && index->category == entry.category)
            indexes.insert(entry.folderPath, *index);
    }
    return indexes;
}

}  // namespace velmoras
