#pragma once

#include "Velmoras/platform/PropertyList.h"

#include "Velmoras/cleanup/engine/ScanContext.h"
#include "Velmoras/model/ScanItem.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace velmoras {

// The installed applications as the cleanup scans match names against them.
struct InstalledApplicationIndex {
    QSet<QString> bundleIdentifiers;  // case kept
    QHash<QString, QString> names;    // lower-cased name -> identifier
};

// macOS: the bundles directly in /Applications and ~/Applications; Linux: the desktop entries
// and Flatpak ids of the context's InstalledApplications.
InstalledApplicationIndex installedApplicationIndex(const ScanContext& context);

// Folders of ~/Library/Application Support (Linux: ~/.var/app) named like an identifier that no
// installed application claims, 30 days old and at least 1 MiB (category appSupportResidue).
QList<ScanItem> scanAppSupportResidueItems(const ScanContext& context);

// macOS bundles.
struct BundleInfo {
    QString identifier;
    QVariantMap info;  // Contents/Info.plist
};
std::optional<BundleInfo> readBundle(const QString& bundlePath);
QStringList findApplicationBundles(const ScanContext& context, const QString& root);
bool isAppleSignedCode(const ScanContext& context, const QString& path);
bool isSystemApplication(const ScanContext& context, const QString& bundlePath);

// Unused localisations of other makers' applications (category unusedLanguages, macOS).
QSet<QString> languageCodeVariants(const QString& name);
QList<ScanItem> scanUnusedLanguageItems(const ScanContext& context);

// Leftovers of removed applications (category ghostApps, macOS).

bool isProtectedLaunchLabel(const QString& label);
bool isSystemExecutablePath(const QString& programPath, const QString& home);
bool isAppleComponent(const ScanContext& context, const QString& name, const QString& folderPath);
QList<ScanItem> scanGhostAppItems(const ScanContext& context);

}  // namespace velmoras
