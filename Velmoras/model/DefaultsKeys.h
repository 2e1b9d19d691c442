/*
 * Defines each settings key as one shared inline string, then gathers the addresses of the view
 * model's keys in allViewModelDefaultsKeys, so code can walk the table without copying a string.
 * Inline linkage gives each key a single object across all translation units, which lets an
 * address in the table match the key used elsewhere. The table is written by hand: a new key is
 * not part of it until its address is added there too. Seven of the keys declared here stay
 * outside it: the three for the speech model, the one for the systemd units and the three for the
 * document vault.
 */
#pragma once

#include <QString>

// The user-defaults keys of the view model's persisted settings. Every reader and writer takes
// its key from here; no key is spelled at its point of use.

namespace velmoras {

// The quoted text is what identifies a stored value, while the C++ name can change freely. Editing
// the text makes a value saved under the old spelling unreachable unless it is migrated. All texts
// but the two biometric ones start with "velmora.", without the final s of the namespace.
inline const QString uninstallExtendedScanDefaultsKey = QStringLiteral("velmora.uninstall.extendedScan");
inline const QString appLanguageDefaultsKey = QStringLiteral("velmora.ui.language");
inline const QString diagnosticSelectedDiskDefaultsKey = QStringLiteral("velmora.diagnostics.selectedDisk");
// The last segment, scanMode, is also used by the antimalware key. Only the middle segment,
// duplicates or antimalware, keeps the two settings apart.
inline const QString duplicateScanModeDefaultsKey = QStringLiteral("velmora.duplicates.scanMode");
inline const QString duplicateFolderBookmarksDefaultsKey = QStringLiteral("velmora.duplicates.folderBookmarks");
inline const QString selectedRecoverySourceDefaultsKey = QStringLiteral("velmora.recovery.selectedSource");
// This and recoveryDestinationPathDefaultsKey are two separate entries, selectedDestination and
// destinationPath. Writing one leaves the other as it was.
inline const QString selectedRecoveryDestinationDefaultsKey = QStringLiteral("velmora.recovery.selectedDestination");
inline const QString recoveryDestinationPathDefaultsKey = QStringLiteral("velmora.recovery.destinationPath");
inline const QString autoUpdateChecksDefaultsKey = QStringLiteral("velmora.update.autoCheck");
inline const QString smartSortExcludedFoldersDefaultsKey = QStringLiteral("velmora.smartsort.excludedFolders");
inline const QString smartSortApplyTagsDefaultsKey = QStringLiteral("velmora.smartsort.applyTags");
inline const QString smartSortMLEnabledDefaultsKey = QStringLiteral("velmora.smartsort.mlEnabled");
inline const QString smartSortLocalAIEnabledDefaultsKey = QStringLiteral("velmora.smartsort.localAIEnabled");
// The stored text ends in Enabled although the C++ name does not, so a search for one spelling
// will not find the other.
inline const QString smartSortEnhancedOCRPackDefaultsKey = QStringLiteral("velmora.smartsort.enhancedOCRPackEnabled");
// Where the speech model comes from, and what it must be: its SHA-256 (hex) and size in bytes,
// checked before it is installed when set.
inline const QString mediaWhisperModelURLDefaultsKey = QStringLiteral("velmora.media.whisper.modelURL");
// The speech model's URL, digest and size keys are all left out of allViewModelDefaultsKeys. Code
// that walks that table to read, reset or copy settings therefore does not reach them and has to
// name them itself.
inline const QString mediaWhisperModelSHA256DefaultsKey = QStringLiteral("velmora.media.whisper.modelSHA256");
inline const QString mediaWhisperModelBytesDefaultsKey = QStringLiteral("velmora.media.whisper.modelBytes");
inline const QString mediaScanFoldersDefaultsKey = QStringLiteral("velmora.media.scanFolders");
inline const QString mediaCompressMergedPDFOutputDefaultsKey = QStringLiteral("velmora.media.pdf.compressMergedOutput");
inline const QString mediaOperationModeDefaultsKey = QStringLiteral("velmora.media.operationMode");
// The text says convertAssetType where the name says ConversionAssetType. The stored spelling is
// the one that has to stay fixed.
inline const QString mediaConversionAssetTypeDefaultsKey = QStringLiteral("velmora.media.convertAssetType");
// From here to the presets key, the texts share the prefix "velmora.media.advanced.", which keeps
// them apart from the general media settings.
inline const QString mediaAdvancedStripMetadataDefaultsKey = QStringLiteral("velmora.media.advanced.stripMetadata");
inline const QString mediaAdvancedImageMaxLongEdgeDefaultsKey = QStringLiteral("velmora.media.advanced.imageMaxLongEdge");
inline const QString mediaAdvancedVideoPresetDefaultsKey = QStringLiteral("velmora.media.advanced.videoPreset");
inline const QString mediaAdvancedAudioBitrateDefaultsKey = QStringLiteral("velmora.media.advanced.audioBitrate");
inline const QString mediaAdvancedCompressionBoostDefaultsKey = QStringLiteral("velmora.media.advanced.compressionBoost");
inline const QString mediaAdvancedImageQualityOverrideDefaultsKey = QStringLiteral("velmora.media.advanced.imageQualityOverride");
inline const QString mediaAdvancedVideoCRFOverrideDefaultsKey = QStringLiteral("velmora.media.advanced.videoCRFOverride");
// Stored separately from the image limit above: imageMaxLongEdge and videoMaxLongEdge are
// independent entries, so changing one does not affect the other.
inline const QString mediaAdvancedVideoMaxLongEdgeDefaultsKey = QStringLiteral("velmora.media.advanced.videoMaxLongEdge");
inline const QString mediaAdvancedVideoMaxFPSDefaultsKey = QStringLiteral("velmora.media.advanced.videoMaxFPS");
inline const QString mediaAdvancedAudioSampleRateDefaultsKey = QStringLiteral("velmora.media.advanced.audioSampleRate");
inline const QString mediaAdvancedAudioForceMonoDefaultsKey = QStringLiteral("velmora.media.advanced.audioForceMono");
inline const QString mediaAdvancedPDFImageDpiDefaultsKey = QStringLiteral("velmora.media.advanced.pdfImageDpi");
inline const QString mediaAdvancedPreserveDatesDefaultsKey = QStringLiteral("velmora.media.advanced.preserveDates");
inline const QString mediaAdvancedRemoveAudioTrackDefaultsKey = QStringLiteral("velmora.media.advanced.removeAudioTrack");
inline const QString mediaAdvancedReplaceOriginalDefaultsKey = QStringLiteral("velmora.media.advanced.replaceOriginal");
inline const QString mediaAdvancedPresetsDefaultsKey = QStringLiteral("velmora.media.advanced.presets");
// The segment is spelled videoUrl here and in the next key, unlike the URL of the C++ names.
// QString comparison is case-sensitive, so the two spellings are different keys.
inline const QString mediaVideoURLOutputKindDefaultsKey = QStringLiteral("velmora.media.videoUrl.outputKind");
inline const QString mediaVideoURLTargetFormatDefaultsKey = QStringLiteral("velmora.media.videoUrl.targetFormat");
// The v1 suffix is part of the key. Changing it starts a new entry, and a value stored under the
// old one is no longer found by this name.
inline const QString mediaSubtitleStyleDefaultsKey = QStringLiteral("velmora.media.subtitle.style.v1");
inline const QString antimalwareScreenDefaultsKey = QStringLiteral("velmora.antimalware.screen");
inline const QString antimalwareScanModeDefaultsKey = QStringLiteral("velmora.antimalware.scanMode");
// The text ends in scanRootPath, and that of the next key in singleFilePath. The C++ names drop
// the Path.
inline const QString antimalwareScanRootDefaultsKey = QStringLiteral("velmora.antimalware.scanRootPath");
inline const QString antimalwareSingleFileDefaultsKey = QStringLiteral("velmora.antimalware.singleFilePath");
inline const QString antimalwareScanProfileDefaultsKey = QStringLiteral("velmora.antimalware.scanProfile");
// Stored as scanDMGEnabled, with a suffix that the name lacks.
inline const QString antimalwareScanDMGDefaultsKey = QStringLiteral("velmora.antimalware.scanDMGEnabled");
// Belongs to the "velmora.ui." group with the language key, although it is declared among the
// antimalware keys. The table keeps it in this same position.
inline const QString menuBarEnabledDefaultsKey = QStringLiteral("velmora.ui.menubar.enabled");
// The last entry of allViewModelDefaultsKeys. The keys declared below this one are not in the
// table.
inline const QString antimalwareRulesManifestURLDefaultsKey = QStringLiteral("velmora.antimalware.rulesManifestURL");
// The systemd user units the memory tab switched off (so they stay listed to be switched back on);
// a key of the Linux side, outside the view model's table.
inline const QString startupDisabledUserUnitsDefaultsKey = QStringLiteral("velmora.memory.disabledUserUnits");
// The document vault's stored-password flags (not part of the view model's settings list).
inline const QString documentProtectionRecoveryURLDefaultsKey = QStringLiteral("velmora.documentProtection.recovery.url");
// This key and the next have no "velmora." prefix. Code that picks out settings by that prefix
// misses both, and adding the prefix here would orphan flags already stored.
inline const QString documentProtectionBiometricNeverAskDefaultsKey = QStringLiteral("documentProtectionBiometricNeverAsk");
inline const QString documentProtectionBiometricFallbackStorageDefaultsKey =
    QStringLiteral("documentProtectionBiometricFallbackStorage");

// All 45 keys, in table order.
inline const QString* const allViewModelDefaultsKeys[] = {
    &uninstallExtendedScanDefaultsKey,
    &appLanguageDefaultsKey,
    &diagnosticSelectedDiskDefaultsKey,
    &duplicateScanModeDefaultsKey,
    &duplicateFolderBookmarksDefaultsKey,
    &selectedRecoverySourceDefaultsKey,
    &selectedRecoveryDestinationDefaultsKey,
    &recoveryDestinationPathDefaultsKey,
    &autoUpdateChecksDefaultsKey,
    &smartSortExcludedFoldersDefaultsKey,
    &smartSortApplyTagsDefaultsKey,
    &smartSortMLEnabledDefaultsKey,
    &smartSortLocalAIEnabledDefaultsKey,
    &smartSortEnhancedOCRPackDefaultsKey,
    &mediaScanFoldersDefaultsKey,
    &mediaCompressMergedPDFOutputDefaultsKey,
    &mediaOperationModeDefaultsKey,
    &mediaConversionAssetTypeDefaultsKey,
    &mediaAdvancedStripMetadataDefaultsKey,
    &mediaAdvancedImageMaxLongEdgeDefaultsKey,
    &mediaAdvancedVideoPresetDefaultsKey,
    &mediaAdvancedAudioBitrateDefaultsKey,
    &mediaAdvancedCompressionBoostDefaultsKey,
    &mediaAdvancedImageQualityOverrideDefaultsKey,
    &mediaAdvancedVideoCRFOverrideDefaultsKey,
    &mediaAdvancedVideoMaxLongEdgeDefaultsKey,
    &mediaAdvancedVideoMaxFPSDefaultsKey,
    &mediaAdvancedAudioSampleRateDefaultsKey,
    &mediaAdvancedAudioForceMonoDefaultsKey,
    &mediaAdvancedPDFImageDpiDefaultsKey,
    &mediaAdvancedPreserveDatesDefaultsKey,
    &mediaAdvancedRemoveAudioTrackDefaultsKey,
    &mediaAdvancedReplaceOriginalDefaultsKey,
    &mediaAdvancedPresetsDefaultsKey,
    &mediaVideoURLOutputKindDefaultsKey,
    &mediaVideoURLTargetFormatDefaultsKey,
    &mediaSubtitleStyleDefaultsKey,
    &antimalwareScreenDefaultsKey,
    &antimalwareScanModeDefaultsKey,
    &antimalwareScanRootDefaultsKey,
    &antimalwareSingleFileDefaultsKey,
    &antimalwareScanProfileDefaultsKey,
    &antimalwareScanDMGDefaultsKey,
    &menuBarEnabledDefaultsKey,
    &antimalwareRulesManifestURLDefaultsKey,
};

}  // namespace velmoras
