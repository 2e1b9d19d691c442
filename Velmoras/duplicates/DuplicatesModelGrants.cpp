// The folder grants of the full scan mode.
#include "Velmoras/duplicates/DuplicatesModel.h"

#include "Velmoras/core/files/PathNormalization.h"
#include "Velmoras/duplicates/engine/DuplicateFolderBookmark.h"
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"

#include <QCollator>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

bool pathExists(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

}  // namespace

// The map is emptied first and filled from a local copy at the end, so a missing or rejected
// setting leaves no grants instead of old or partial ones. Nothing is resolved or published here.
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

void DuplicatesModel::writeDuplicateFolderBookmarks() {
    QVariantMap stored;
    for (auto it = duplicateFolderBookmarks.cbegin(); it != duplicateFolderBookmarks.cend(); ++it)
        stored.insert(it.key(), it.value());
    SettingsStore::standard().setDictionary(duplicateFolderBookmarksDefaultsKey, stored);
}

void DuplicatesModel::authorizeDuplicateUserFolders() { setDuplicateGrantSheetShown(true); }

// A start waits only when no grant resolved, so resuming it normally ends in continueStart's
// access message, which also clears the busy state.
void DuplicatesModel::cancelDuplicateUserFolderGrant() {
    setDuplicateGrantSheetShown(false);
    appendLog(localized(u"Autorisation dossiers utilisateur annulée."_s, u"User-folder authorization cancelled."_s), true);
    resumePendingStart();
}

// Adds to the existing grants; choosing an already granted folder replaces its saved bytes. A
// folder that fails is skipped and the others are still stored.
void DuplicatesModel::grantDuplicateUserFolders(const QStringList& paths) {
    setDuplicateGrantSheetShown(false);
    TextToData bookmarks = duplicateFolderBookmarks;
    int stored = 0;
    for (const QString& chosen : paths) {
        const QString path = normalizedUserPath(chosen);
        if (path.isEmpty() || !pathExists(path)) continue;  // vanished since it was chosen
        const Result<QByteArray, QString> bookmark = DuplicateFolderBookmark::create(path);
        if (!bookmark) {
            // French in both languages.
            appendLog(u"Bookmark impossible pour "_s + path + u": "_s + bookmark.error(), true);
            continue;
        }
        bookmarks.insert(path, bookmark.value());
        ++stored;
    }
    duplicateFolderBookmarks = bookmarks;
    writeDuplicateFolderBookmarks();
    // Publishes the folder names from the new map, so it has to follow the assignment above.
    refreshDuplicateAuthorizedFolders();
    if (stored == 0) {
        appendLog(localized(u"Aucun dossier utilisateur enregistré."_s, u"No user folder saved."_s), true);
    } else {
        const QString n = QString::number(stored);
        appendLog(localized(u"Accès dossiers utilisateur enregistré ("_s + n + u")."_s, u"User-folder access saved ("_s + n + u")."_s));
    }
    // Comes last because the resumed start resolves the grants that were just stored.
    resumePendingStart();
}

// Builds a new map holding just the grants that still work, keyed by the path each one resolves to
// now, so a folder that moved gets a new key. Entries left out of it are gone from the store as
// well.
QStringList DuplicatesModel::resolveDuplicateFolderBookmarks() {
    TextToData kept;
    QStringList folders;
    const auto invalid = [this](const QString& key, const QString& reason) {
        appendLog(localized(u"Bookmark invalide ignoré ("_s, u"Ignored invalid bookmark ("_s) + key + u"): "_s + reason, true);
    };
    for (auto it = duplicateFolderBookmarks.cbegin(); it != duplicateFolderBookmarks.cend(); ++it) {
        const Result<DuplicateFolderBookmark::Resolved, QString> resolved = DuplicateFolderBookmark::resolve(it.value());
        if (!resolved) {
            invalid(it.key(), resolved.error());
            continue;
        }
        // A grant that resolves without a path falls back to the path it was saved under.
        const QString path = normalizedUserPath(resolved.value().path.isEmpty() ? it.key() : resolved.value().path);
        if (path.isEmpty() || !pathExists(path)) continue;  // the folder went (or moved): dropped silently
        QByteArray bytes = it.value();
        // A stale grant still resolved, but its bytes are replaced by fresh ones for the current
        // path; if that fails, the grant is dropped.
        if (resolved.value().stale) {
            const Result<QByteArray, QString> renewed = DuplicateFolderBookmark::create(path);
            if (!renewed) {
                invalid(it.key(), renewed.error());
                continue;
            }
            bytes = renewed.value();
        }
        // Two keys may resolve to one folder: the map then keeps the bytes of the later one, and
        // the list names the folder once.
        kept.insert(path, bytes);
        if (!folders.contains(path)) folders.append(path);
    }
    // Replaced after the loop, which iterates over the old map.
    duplicateFolderBookmarks = kept;
    writeDuplicateFolderBookmarks();
    QCollator collator;
    // Puts "alpha" before "Beta", where a plain comparison would put capitals first.
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(folders.begin(), folders.end(),
              [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return folders;
}

// Publishes the last path component, so "/home/x/Documents" shows as "Documents". Resolving also
// cleans up the saved grants.
void DuplicatesModel::refreshDuplicateAuthorizedFolders() {
    QStringList names;
    for (const QString& folder : resolveDuplicateFolderBookmarks()) names.append(QFileInfo(folder).fileName());
    setDuplicateAuthorizedUserFolders(names);
}

}  // namespace velmoras
