/*
 * Keeps the duplicate scan's settings, folder grants and results, and writes the mode and the
 * grants to the settings store. Grants are first loaded into duplicateFolderBookmarks, then
 * checked against the disk by the refresh, which publishes the folder names.
 */
#include "Velmoras/core/viewmodel/DuplicatesState.h"

#include "Velmoras/core/viewmodel/AppViewModel.h"
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace velmoras {

DuplicatesState::DuplicatesState(AppViewModel& viewModel) : FeatureState(viewModel) {
    // Direct member writes bypass the setters, so these defaults do not reach
    // persistDuplicateScanMode and overwrite a stored mode.
    m_duplicateScanMode = DuplicateScanMode::full;
    m_duplicateLocationFilter = DuplicateLocationFilter::userDocuments;
    m_duplicateMinSizeFilter = DuplicateMinSizeFilter::kb1;
}

void DuplicatesState::duplicateScanModeDidSet(const DuplicateScanMode&) { persistDuplicateScanMode(); }

void DuplicatesState::persistDuplicateScanMode() {
    SettingsStore::standard().setString(duplicateScanModeDefaultsKey, rawValue(m_duplicateScanMode));
}

void DuplicatesState::loadDuplicateFolderBookmarks() {
    duplicateFolderBookmarks.clear();
    const std::optional<QVariantMap> stored = SettingsStore::standard().dictionaryValue(duplicateFolderBookmarksDefaultsKey);
    if (!stored) return;
    // Filled aside and assigned after the loop, so a rejected map leaves the grants empty, not
    // half loaded.
    TextToData bookmarks;
    for (auto it = stored->cbegin(); it != stored->cend(); ++it) {
        if (it.value().typeId() != QMetaType::QByteArray) return;  // one foreign value voids the map
        bookmarks.insert(it.key(), it.value().toByteArray());
    }
    duplicateFolderBookmarks = bookmarks;
}

void DuplicatesState::refreshDuplicateAuthorizedFolders() {
    if (operations_.refreshDuplicateAuthorizedFolders) {
        operations_.refreshDuplicateAuthorizedFolders();
        return;
    }
    // A saved folder grant here is the folder itself: it resolves while the folder exists.
    TextToData kept;
    // Last path components for display: "/Volumes/Data/Photos" gives "Photos". Two folders of the
    // same name give two equal entries.
    QStringList names;
    for (auto it = duplicateFolderBookmarks.cbegin(); it != duplicateFolderBookmarks.cend(); ++it) {
        const QFileInfo folder(it.key());
        if (!folder.isDir()) {
            viewModel().appendLog(viewModel().localized(u"Bookmark invalide ignoré ("_s, u"Ignored invalid bookmark ("_s) + it.key() + u')');
            continue;
        }
        kept.insert(it.key(), it.value());
        names.append(folder.fileName());
    }
    // Grants whose folder is gone are dropped from memory and, through the write below, from the
    // settings, so they do not come back at the next load.
    duplicateFolderBookmarks = kept;
    QVariantMap stored;
    for (auto it = kept.cbegin(); it != kept.cend(); ++it) stored.insert(it.key(), it.value());
    SettingsStore::standard().setDictionary(duplicateFolderBookmarksDefaultsKey, stored);
    setDuplicateAuthorizedUserFolders(names);
}

void DuplicatesState::resetDuplicatesOnTabLeave() {
    // A running scan keeps its groups and progress; the scan mode, filters and folder grants
    // outlive the reset in either case.
    if (m_duplicateScanBusy) return;
    setDuplicateGroups({});
    setDuplicateKeepers({});
    setDuplicateScanProgress(0);
    setDuplicateStatusText({});
    setDuplicateLastScanDate(std::nullopt);
}

}  // namespace velmoras
