#pragma once

#include <algorithm>

#include <QString>
#include <QStringList>

namespace velmoras {

inline const QString documentProtectionEncryptedSuffix = QStringLiteral(".vlmrcrypt");

// The one normalisation of a path entering the vault: "~" expanded, "//" collapsed once from the
// left, white space trimmed, "." and ".." resolved lexically.
QString normalizeDocumentProtectionPath(const QString& path);
bool hasDocumentProtectionEncryptedSuffix(const QString& path);

// The vault's support folder: VLMR_DP_SUPPORT_DIR (normalised) when set, else
// Velmoras/DocumentProtection in the user's data folder. Not created here.
QString documentProtectionSupportDirectory();
// The older location, only ever read and cleaned.
QString legacyDocumentProtectionSupportDirectory();
// The support folder the user's own vault uses (the override left aside).
QString defaultDocumentProtectionSupportDirectory();
// Whether `path` (normalised, then resolved through links where it exists) lies inside the
// support folder or is that folder.
bool isInsideDocumentProtectionSupportDirectory(const QString& path);
// The same for any of these folders (each normalised and resolved alike).
bool isInsideAnyDocumentProtectionFolder(const QString& path, const QStringList& folders);
// The vault's own folders besides a given support folder: the current support folder and the
// legacy one. No walk enters them and no path inside them is ever an input.
QStringList documentProtectionOwnFolders(const QString& supportDirectory = {});

// The text that recognises one file or folder however it is written: "~" expanded, made absolute
// and standard, links resolved, lower-cased. Keys are compared exactly.
QString documentProtectionPathKey(const QString& path);

// Where a decrypted file goes: beside the encrypted file, under the stored name when it is a
// plain name (not empty, ".", ".." and without "/" or NUL), else under the encrypted file's own
// name without ".vlmrcrypt".
QString documentProtectionDecryptedTargetPath(const QString& encryptedPath, const QString& storedName);

// The regular files of a folder tree (hidden entries skipped, links never followed, other
// devices not entered, the vault's own folders and `excludedFolders` never entered), normalised
// and sorted case-insensitively (stable). `rootMissing`, when given, tells whether the folder
// itself could not be opened (it was not there, or was not a folder).
QStringList listDocumentProtectionFolderFiles(const QString& folder, const QStringList& excludedFolders = {},
                                              bool* rootMissing = nullptr);
QStringList listDocumentProtectionEncryptedFiles(const QString& folder, const QStringList& excludedFolders = {});
// The order of vault paths on screen and on disk: localised, case-insensitive, stable.
void sortDocumentProtectionPaths(QStringList& paths);
template <typename Item, typename PathOf>
void sortDocumentProtectionItemsByPath(QList<Item>& items, PathOf pathOf);
// The file's path below the folder, or its last component when it does not lie below it.
QString documentProtectionRelativePath(const QString& file, const QString& folder);

// The comparison behind both sorts: true when `a` goes before `b`.
bool documentProtectionPathPrecedes(const QString& a, const QString& b);

template <typename Item, typename PathOf>
void sortDocumentProtectionItemsByPath(QList<Item>& items, PathOf pathOf) {
    std::stable_sort(items.begin(), items.end(),
                     [&](const Item& a, const Item& b) { return documentProtectionPathPrecedes(pathOf(a), pathOf(b)); });
}

}  // namespace velmoras
