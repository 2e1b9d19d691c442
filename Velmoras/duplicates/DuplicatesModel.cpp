#include "Velmoras/duplicates/DuplicatesModel.h"

#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace velmoras {

DuplicatesModel::DuplicatesModel(FeatureContext context, QObject* parent) : FeatureModel(std::move(context), parent) {
    m_duplicateScanMode = DuplicateScanMode::full;
    m_duplicateLocationFilter = DuplicateLocationFilter::userDocuments;
    m_duplicateMinSizeFilter = DuplicateMinSizeFilter::kb1;
}

void DuplicatesModel::duplicateScanModeDidSet(const DuplicateScanMode&) { persistDuplicateScanMode(); }

void DuplicatesModel::persistDuplicateScanMode() {
    SettingsStore::standard().setString(duplicateScanModeDefaultsKey, rawValue(m_duplicateScanMode));
}

void DuplicatesModel::loadDuplicateFolderBookmarks() {
    duplicateFolderBookmarks.clear();
    const std::optional<QVariantMap> stored = SettingsStore::standard().dictionaryValue(duplicateFolderBookmarksDefaultsKey);
    if (!stored) return;
    TextToData bookmarks;
    for (auto it = stored->cbegin(); it != stored->cend(); ++it) {
        if (it.value().typeId() != QMetaType::QByteArray) return;  // one foreign value voids the map
        bookmarks.insert(it.key(), it.value().toByteArray());
    }
    duplicateFolderBookmarks = bookmarks;
}

void DuplicatesModel::refreshDuplicateAuthorizedFolders() {
    if (operations_.refreshDuplicateAuthorizedFolders) {
        operations_.refreshDuplicateAuthorizedFolders();
        return;
    }
    // A saved folder grant here is the folder itself: it resolves while the folder exists.
    TextToData kept;
    QStringList names;
    for (auto it = duplicateFolderBookmarks.cbegin(); it != duplicateFolderBookmarks.cend(); ++it) {
        const QFileInfo folder(it.key());
        if (!folder.isDir()) {
            appendLog(localized(u"Bookmark invalide ignoré ("_s, u"Ignored invalid bookmark ("_s) + it.key() + u')');
            continue;
        }
        kept.insert(it.key(), it.value());
        names.append(folder.fileName());
    }
    duplicateFolderBookmarks = kept;
    QVariantMap stored;
    for (auto it = kept.cbegin(); it != kept.cend(); ++it) stored.insert(it.key(), it.value());
    SettingsStore::standard().setDictionary(duplicateFolderBookmarksDefaultsKey, stored);
    setDuplicateAuthorizedUserFolders(names);
}

void DuplicatesModel::resetDuplicatesOnTabLeave() {
    if (m_duplicateScanBusy) return;
    setDuplicateGroups({});
    setDuplicateKeepers({});
    setDuplicateScanProgress(0);
    setDuplicateStatusText({});
    setDuplicateLastScanDate(std::nullopt);
}

}  // namespace velmoras
